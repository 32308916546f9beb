#pragma once

#include <string>

#include "core/lengths/units.h"

namespace torvik {

struct Shop;

/// One run of bar, to be made of stock lengths lapped end to end.
struct StockRun {
    Length length = 0;
    Length stock = 0;
    Length lap = 0;
    Length hook1 = 0;
    Length hook2 = 0;
};

/// The bars of one run.
struct StockSplit {
    int fullBars = 0;
    Length shortLength = 0; ///< The closing bar, its lap included; 0 when the run ends on a stock bar.
    /// Positive: the short bar and the hooks together exceed a stock bar. Negative: for want of a lap, the hooks
    /// got a piece of the usual length.
    Length overflow = 0;
    Length hookedStock = 0; ///< A stock bar that carries the first hook, less that hook.
    /// No number of stock bars covers the run: the lap is as long as the stock, or it would take thousands.
    /// The whole run then stands as the short bar.
    bool gaveUp = false;

    constexpr int shortBars() const { return shortLength > 0 ? 1 : 0; }
};

/// When the leftover may lengthen the last stock bar instead of lapping onto it.
struct LeftoverRule {
    int barSize = 0;       ///< By the shop's rule for short bars of this size; 0 for never.
    Length longestBar = 0; ///< When given, decides instead: whenever the bar stays within this.
};

/// As many whole stock bars as fit, and a short bar for what is left.
StockSplit stockLapSplit(const StockRun& run, Units units);

StockSplit stockLapSplitFull(const StockRun& run, LeftoverRule rule, Units units, const Shop& shop);

/// Moves the first hook onto a stock bar where that spares a separate hooked piece.
StockSplit stockLapSplitHooked(StockSplit split, const StockRun& run);

/// The stock length as it follows a count in a note: "x20'", "x12m", or " stock" when there is none.
std::string stockLengthText(Length stock, Units units, const Shop& shop);

/// The closing bar as it follows a count in a note: " SHORT", or its length where the shop prefers that.
std::string shortPieceText(Length shortLength, bool hooked, Units units, const Shop& shop);

} // namespace torvik
