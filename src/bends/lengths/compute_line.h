#pragma once

#include "bends/lengths/length_notice.h"
#include "core/lengths/units.h"
#include "core/records/barline_record.h"

#include <optional>
#include <vector>

namespace torvik {

class Prompter;
struct Shop;

struct ComputeResult {
    BarlineRecord line;
    bool badTriangle = false; ///< an offset was not shorter than its sloped leg
    std::vector<LengthNotice> notices;
};

/// Brings a line up to date: the dimensions that follow from the others, the tag length and the cut length.
/// Lengths typed by hand stay. Shows nothing; a doubtful count of spiral turns is replaced unless `mayChangeTurns`
/// is given and refuses.
[[nodiscard]] ComputeResult computeBarLineLengths(const BarlineRecord& line, Units units, const Shop& shop,
                                                  const SpiralTurnsQuestion& mayChangeTurns = {});

/// The same for a line that the detailer is working on: asks about spiral turns and shows the notices.
[[nodiscard]] ComputeResult computeBarLine(const BarlineRecord& line, Units units, const Shop& shop,
                                           Prompter& prompter);

/// What one dimension would be if it were left to follow from the others; nothing when it does not follow.
std::optional<Length> deriveDimension(const BarlineRecord& line, Dim wanted, Units units, const Shop& shop);

/// What limits an arc bar on a truck, in quarter-inches: the rise of a plain arc, the width O of any other type.
/// The line must have been computed. 0 for an incomplete arc.
Length arcDimOfLine(const BarlineRecord& line, Units units);

} // namespace torvik
