#pragma once

#include <optional>

#include "bends/entry/length_entry.h"
#include "core/lengths/stock_split.h"

namespace torvik {

/// The stock bars that `runs` like runs take, their closing pieces being cut from stock bars of their own.
/// Nothing when the figures make no run.
std::optional<int> stockBarsForRuns(const StockRun& run, int runs, Units units);

/// The QS command: asks for stock, lap, runs and run length, and gives the line's new quantity.
/// Nothing, after the error sound, for an answer that is cancelled or of no use.
std::optional<int> stockQuantityCalculator(const BarlineRecord& line, const ReleaseRecord& release, Units units,
                                           const Shop& shop, Prompter& prompter);

} // namespace torvik
