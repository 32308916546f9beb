#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct Shop;

/// One run of bar cut into stock lengths, in whole drawing units.
struct RunSplit {
    int fullBars = 0;
    double shortLength = 0; ///< The closing bar, its lap included.
    double endBar = 0;      ///< A stock bar that carries the first hook, less that hook; 0 for none.
    double hookAdjustment = 0;
};

/// What a run of bars in the drawing is made of. The lengths are whole drawing units, and so are the results.
struct RunSplitRequest {
    double length = 0;
    double stock = 0;
    double lap = 0;
    double hook1 = 0;
    double hook2 = 0;
    double shortMaximum = 0; ///< A leftover that keeps the last stock bar within this joins it; 0 for never.
    bool hookOnStock = false;
    int barSize = 0; ///< Lets the shop join a small leftover to the last stock bar, by its rule for this size.
};

/// Splits in the job's own units, so that the shop's stock rules see what a bar list would.
RunSplit runStockSplit(const RunSplitRequest& request, Units units, const Shop& shop);

/// The same for a run whose lengths are whole stored units, as its bar line has them: the pieces come back in
/// drawing units unrounded, so that the bar is drawn as long as its line says.
RunSplit runStockSplitStored(const RunSplitRequest& request, Units units, const Shop& shop);

/// A set-back typed as negative stands for 2 inches, or 50 mm.
double offsetOrDefault(double value, Units units);

} // namespace torvik
