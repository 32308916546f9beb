#include "cad/runs/run_split.h"

#include "core/lengths/length_rounding.h"
#include "core/lengths/stock_split.h"
#include "core/numbers/rounding.h"

namespace torvik {

namespace {

/// `run` is in stored units; `drawn` turns a stored length into the drawing's.
template <typename ToDrawn>
RunSplit splitIntoPieces(const StockRun& run, const RunSplitRequest& request, Length longest, Units units,
                         const Shop& shop, ToDrawn drawn) {
    const LeftoverRule rule{.barSize = request.barSize, .longestBar = longest};
    StockSplit split = stockLapSplitFull(run, rule, units, shop);
    if (request.hookOnStock) split = stockLapSplitHooked(split, run);
    RunSplit result{.fullBars = split.fullBars,
                    .shortLength = drawn(split.shortLength),
                    .endBar = drawn(split.hookedStock),
                    .hookAdjustment = drawn(split.overflow)};
    // A run that ends on a stock bar has no closing bar, nor a hooked bar before it.
    if (split.shortLength < 1) result = {.fullBars = result.fullBars, .hookAdjustment = result.hookAdjustment};
    return result;
}

double divisorOf(Units units) {
    return units.imperial() ? quartersPerInch : 1;
}

} // namespace

RunSplit runStockSplit(const RunSplitRequest& request, Units units, const Shop& shop) {
    const double divisor = divisorOf(units);
    const auto stored = [divisor](double drawn) { return roundHalfEven(roundHalfEven(drawn) * divisor); };
    const StockRun run{stored(request.length), stored(request.stock), stored(request.lap), stored(request.hook1),
                       stored(request.hook2)};
    const Length longest = request.shortMaximum > 0 ? roundHalfEven(request.shortMaximum * divisor) : 0;
    RunSplit result = splitIntoPieces(run, request, longest, units, shop, [divisor](Length length) {
        return static_cast<double>(roundHalfEven(length / divisor));
    });
    // A closing bar shorter than a drawing unit is none.
    if (result.shortLength < 1) result = {.fullBars = result.fullBars, .hookAdjustment = result.hookAdjustment};
    return result;
}

RunSplit runStockSplitStored(const RunSplitRequest& request, Units units, const Shop& shop) {
    const double divisor = divisorOf(units);
    const auto whole = [](double stored) { return roundHalfEven(stored); };
    const StockRun run{whole(request.length), whole(request.stock), whole(request.lap), whole(request.hook1),
                       whole(request.hook2)};
    const Length longest = request.shortMaximum > 0 ? whole(request.shortMaximum) : 0;
    RunSplit result =
        splitIntoPieces(run, request, longest, units, shop, [divisor](Length length) { return length / divisor; });
    // The closing bar is as long as its line, which the shop may round to the inch.
    if (result.shortLength > 0)
        result.shortLength = roundLenIfSet(roundHalfEven(result.shortLength * divisor), units, shop) / divisor;
    return result;
}

double offsetOrDefault(double value, Units units) {
    if (value >= 0) return value;
    return units.imperial() ? 2 : 50;
}

} // namespace torvik
