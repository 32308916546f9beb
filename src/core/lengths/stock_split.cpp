/*
 * Splits a run of bar into whole stock bars and one closing short bar, and words the result for
 * notes. cover() does the division; stockLapSplit() adds the lap to the leftover and then makes
 * room for hooks. stockLapSplitFull() first tries to join the leftover to the last stock bar and
 * falls back on stockLapSplit(). stockLapSplitHooked() works on a finished split and reads its
 * overflow, so it must come after them, with the same run.
 */
#include "core/lengths/stock_split.h"

#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// Reached when the lap is almost as long as the stock: a gain of 1 on a run of 20000 would ask for
// more bars than this.
constexpr std::int64_t tooManyBars = 10000;

// Stock this short is cut to suit, so a hook needs no piece of its own. Both figures count in the job's own unit.
constexpr Length shortStock = 720;
// In an imperial job, at 48 quarters to the foot, this is 10 feet and the figure above 15 feet.
constexpr Length veryShortStock = 480;

/// The whole stock bars of a run and the length that they leave uncovered.
struct Covering {
    int bars = 0;
    Length leftover = 0;
    bool gaveUp = false;
};

// Each bar after the first gains its length less one lap. A run of 2880 quarters from stock of 960
// with a lap of 96 gains 864 a bar: 2784 / 864 gives 3 bars and leaves 192.
Covering cover(const StockRun& run) {
    if (run.stock <= 0 || run.stock > run.length) return {0, run.length};
    const std::int64_t gain = std::int64_t{run.stock} - run.lap;
    const std::int64_t beyondLap = std::int64_t{run.length} - run.lap;
    // The gain is tested first, as a lap equal to the stock would divide by zero. A run of exactly
    // one stock length does not count as given up.
    if (gain <= 0 || beyondLap / gain >= tooManyBars) return {0, run.length, run.length > run.stock};
    return {narrowToInt32(beyondLap / gain), narrowToInt32(beyondLap % gain)};
}

void makeRoomForHooks(StockSplit& split, const StockRun& run, Units units) {
    if (run.hook1 <= 0 && run.hook2 <= 0) return;
    if (split.shortLength > 0) {
        const bool exceedsStock = std::int64_t{run.hook1} + split.shortLength + run.hook2 > run.stock;
        if (run.stock > shortStock && exceedsStock) split.overflow = split.shortLength;
    } else if (split.fullBars == 0) {
        return;
    } else if (run.stock <= veryShortStock) {
        // The last stock bar is handed over as the short bar at its full length, so the run stays
        // covered.
        --split.fullBars;
        split.shortLength = run.stock;
    } else if (run.lap > 0) {
        split.shortLength = run.lap;
    } else {
        const Length hookPiece = units.imperial() ? 2 * quartersPerFoot : 750;
        // Holds one piece's length below zero, even when two hooks double the short bar: -96
        // beside 192 in an imperial job.
        split.overflow = -hookPiece;
        split.shortLength = run.hook1 > 0 && run.hook2 > 0 ? 2 * hookPiece : hookPiece;
    }
}

/// Small bars from stock under 31 feet may run over by 5 feet, a #6 by 6 feet.
bool shopJoinsLeftover(const StockRun& run, Length leftover, int barSize, Units units, const Shop& shop) {
    if (!shop.settings.shortBarMerge || run.hook1 != 0 || run.hook2 != 0) return false;
    const int size = sizeModeConvert(barSize, units);
    const Length longestLeftover = (size == 6 ? 6 : 5) * quartersPerFoot;
    // Both lengths are compared in quarters, so metric jobs follow the same limits. A leftover of
    // exactly 5 feet still joins; stock of exactly 31 feet does not.
    return size >= 3 && size <= 6 && lenToQuarters(leftover, units) <= longestLeftover &&
           lenToQuarters(run.stock, units) < 31 * quartersPerFoot;
}

} // namespace

StockSplit stockLapSplit(const StockRun& run, Units units) {
    const Covering covering = cover(run);
    StockSplit split{.fullBars = covering.bars, .gaveUp = covering.gaveUp};
    if (covering.leftover > 0) {
        // The short bar needs a lap only where there is a stock bar to lap onto. The 192 left over
        // above become 288 with the lap of 96.
        split.shortLength = narrowToInt32(std::int64_t{covering.leftover} + (covering.bars > 0 ? run.lap : 0));
    }
    makeRoomForHooks(split, run, units);
    return split;
}

StockSplit stockLapSplitFull(const StockRun& run, LeftoverRule rule, Units units, const Shop& shop) {
    const Covering covering = cover(run);
    if (covering.bars > 0 && covering.leftover > 0) {
        // No lap is added, since the last bar simply grows. In the same run, 3 bars and 192 become
        // 2 bars and one of 1152.
        const Length joined = narrowToInt32(std::int64_t{run.stock} + covering.leftover);
        const bool joins = rule.longestBar > 0 ? joined <= rule.longestBar
                                               : shopJoinsLeftover(run, covering.leftover, rule.barSize, units, shop);
        if (joins) return {.fullBars = covering.bars - 1, .shortLength = joined};
    }
    return stockLapSplit(run, units);
}

StockSplit stockLapSplitHooked(StockSplit split, const StockRun& run) {
    if (run.hook1 <= 0 || split.shortLength <= 0 || run.hook1 >= run.stock) return split;
    const Length stockLessHook = run.stock - run.hook1;
    // The short bar must have room for both hooks within one stock length. It takes over what the
    // hook displaces, so the total holds: 3 bars of 960 and a short 288 with a hook of 96 become 2
    // bars, 864 and 384.
    if (split.fullBars > 0 && split.overflow == 0 && split.shortLength <= std::int64_t{stockLessHook} - run.hook2) {
        --split.fullBars;
        split.hookedStock = stockLessHook;
        split.shortLength += run.hook1;
    } else if (split.fullBars == 0 && split.overflow > stockLessHook) {
        split.hookedStock = stockLessHook;
        split.shortLength = 0;
    }
    return split;
}

std::string stockLengthText(Length stock, Units units, const Shop& shop) {
    if (stock <= 0) return " stock";
    if (units.metric()) return "x" + (stock % 1000 == 0 ? std::to_string(stock / 1000) + "m" : std::to_string(stock));
    if (stock % quartersPerFoot == 0) return "x" + std::to_string(stock / quartersPerFoot) + "'";
    // The grid form is padded, and without the trim blanks could part the x from the number.
    return "x" + trimNulls(lenTextWithMarks(lenText(stock, units, shop), shop));
}

std::string shortPieceText(Length shortLength, bool hooked, Units units, const Shop& shop) {
    if (hooked || !shop.settings.shortBarLengthText) return " SHORT";
    return "x" + trimNulls(lenTextShortInches(shortLength, units, shop));
}

} // namespace torvik
