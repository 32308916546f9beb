#pragma once

#include "barlist/sort/sort_run.h"

namespace torvik {

/// Merges each run of identical neighbours into one of its lines, which takes their quantity, and returns the lines
/// that are left. Lines whose size/grade is not on file are dropped.
LineOrder accumulateLines(const LineOrder& lines, const SortRun& run);

} // namespace torvik
