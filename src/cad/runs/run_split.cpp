#include "cad/runs/run_split.h"

#include "core/lengths/stock_split.h"
#include "core/numbers/rounding.h"

namespace torvik {

RunSplit runStockSplit(const RunSplitRequest& request, Units units, const Shop& shop) {
    const double divisor = units.imperial() ? quartersPerInch : 1;
    const auto stored = [divisor](double drawn) { return roundHalfEven(roundHalfEven(drawn) * divisor); };
    const StockRun run{stored(request.length), stored(request.stock), stored(request.lap), stored(request.hook1),
                       stored(request.hook2)};
    const LeftoverRule rule{.barSize = request.barSize,
                            .longestBar = request.shortMaximum > 0 ? roundHalfEven(request.shortMaximum * divisor) : 0};
    StockSplit split = stockLapSplitFull(run, rule, units, shop);
    if (request.hookOnStock) split = stockLapSplitHooked(split, run);
    const auto drawn = [divisor](Length length) { return static_cast<double>(roundHalfEven(length / divisor)); };
    RunSplit result{.fullBars = split.fullBars,
                    .shortLength = drawn(split.shortLength),
                    .endBar = drawn(split.hookedStock),
                    .hookAdjustment = drawn(split.overflow)};
    if (result.shortLength < 1) result = {.fullBars = result.fullBars, .hookAdjustment = result.hookAdjustment};
    return result;
}

double offsetOrDefault(double value, Units units) {
    if (value >= 0) return value;
    return units.imperial() ? 2 : 50;
}

} // namespace torvik
