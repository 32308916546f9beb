#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/legs/leg.h"
#include "bends/legs/measured_bar.h"

#include <optional>
#include <string_view>

namespace torvik {

/// More repeats than any bar has: such dimensions are not drawn.
inline constexpr int mostRepeats = 10'000;

/// The flat bars whose middle repeats: trusses, cranked stirrups, rows of arcs and spirals seen from the side.
inline constexpr CodeList repeatingTypes = "3A 3B 3C 3D 3F 15 S4A S4B S4C 9FX SP T99";

/// The legs of one of them, untrimmed and in the bar's own unit; nothing when its repeats do not come out.
std::optional<LegSequence> repeatingLegs(const BendCode& code, const MeasuredBar& bar, Units units);

} // namespace torvik
