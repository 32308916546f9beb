#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lengths/units.h"

namespace torvik {

/// A mark for each of `count` varying bars, from the first mark to the last: 601 to 612, 1A1 to 1E1, or B5-001 with
/// no last mark. `requested` bars were asked for; `count` is smaller when some of them share a line.
std::vector<std::string> varyMarkInterpolate(std::string_view firstMark, std::string_view lastMark, int count,
                                             int requested, Units units);

} // namespace torvik
