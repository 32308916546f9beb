#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/legs/shape_row.h"

#include <optional>
#include <vector>

namespace torvik {

/// Every row of every family.
std::vector<const ShapeRow*> allShapeRows();

/// Whether the tables have a row of that use for the code, whatever the dimensions.
bool hasShapeRow(const BendCode& code, ShapeUse use);

/// The legs of a built-in type, untrimmed and in the bar's own unit.
/// Nothing when the type has no row, or when its dimensions make no such bar.
std::optional<LegSequence> builtInLegs(const BendCode& code, ShapeUse use, const MeasuredBar& bar);

/// The legs `letters` with the bends that follow them. A bend that comes out negative is straight.
LegSequence layOutLegs(std::string_view letters, std::initializer_list<Bend> bends, const MeasuredBar& bar,
                       const ShapeTerms& terms = {});

} // namespace torvik
