#pragma once

#include "barlist/sort/key_order.h"
#include "barlist/sort/sort_run.h"

#include <string>
#include <string_view>

namespace torvik {

/// What orders the lines so that identical ones are neighbours. `position` counts the lines from 1.
SortKey mergingKey(const BarlineRecord& line, int position, const SortRun& run);

/// The order that the options ask for. `allMarksNumeric` has the marks compared as numbers.
LineOrder orderAsChosen(const LineOrder& lines, bool allMarksNumeric, const SortRun& run);

/// A mark with its number lined up behind its letters: "AB000012" for "AB12".
std::string dotMarkKey(std::string_view mark);

} // namespace torvik
