/*
 * Works out how many stock bars a number of equal bar runs takes, from four values typed in one
 * box. The calculator splits the answer at its commas, turns the pieces into a StockRun and leaves
 * the arithmetic to stockBarsForRuns. The prompt, the proposed defaults and the indexes into the
 * answer share one order: stock, lap, runs, run length.
 */
#include "bends/entry/stock_quantity.h"

#include "core/doors/prompter.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/stock_and_lap.h"
#include "core/text/pieces.h"

namespace torvik {
namespace {

constexpr std::string_view prompt =
    "This will compute the total quantity of stock bars required given the following 4 values:\n\n"
    "The Stock length (example 40-0)\n\n"
    "The Lap length (example 2-6)\n\n"
    "The Total quantity of bar runs (example 10)\n\n"
    "The Length of one bar run (example 9000-0)\n\n\n"
    "First, click to the Right in the box below\n"
    "so that you do not erase the defaults, \n"
    "then enter/modify your 4 values (separate with commas):";

// A line without a bar size borrows a usual one for the job's size mode, so that stock and lap can
// still be proposed.
std::string proposal(const BarlineRecord& line, Units units, const Shop& shop) {
    const std::string_view usualSize = units.sizes == SizeMode::Imperial     ? "4"
                                       : units.sizes == SizeMode::HardMetric ? "15"
                                                                             : "13";
    const int size = leadingWholeNumber(line.szGr.blank() ? usualSize : line.szGr.raw());
    const StockLap usual = stockAndLapOfSize(size, units, shop);
    return trimNulls(lenText(usual.stock, units, shop)) + " , " + trimNulls(lenText(usual.lap, units, shop)) +
           " , 1 , 9000-0 ";
}

} // namespace

std::optional<int> stockBarsForRuns(const StockRun& run, int runs, Units units) {
    // A stock length of 0 must stop here, as it is the divisor below.
    if (run.stock <= 0 || run.length <= 0 || runs < 1) return std::nullopt;
    const StockSplit split = stockLapSplit(run, units);
    if (split.gaveUp) return std::nullopt;
    const std::int64_t closingPieces = std::int64_t{runs} * split.shortLength;
    // The closing pieces are added up and divided by the stock length, rounding up. Ten runs of 3
    // full bars and a piece of 200, with stock of 480, give 30 + 2000 / 480, so 35.
    const std::int64_t bars = std::int64_t{runs} * split.fullBars + (closingPieces + run.stock - 1) / run.stock;
    // A total that changes when narrowed does not fit an int and is refused.
    if (bars < 1 || bars != narrowToInt32(bars)) return std::nullopt;
    return narrowToInt32(bars);
}

std::optional<int> stockQuantityCalculator(const BarlineRecord& line, const ReleaseRecord& release, Units units,
                                           const Shop& shop, Prompter& prompter) {
    const std::vector<std::string> values =
        splitList(',', prompter.inputOrEmpty({"Stock Quantity: Enter your 4 values", std::string(prompt),
                                              proposal(line, units, shop), Asked::ByCommand}));
    std::optional<int> bars;
    // A cancelled box gives no four values either, and so ends in the error sound.
    if (values.size() == 4) {
        const EntryBar bar = entryBarOf(line, release, units);
        // Only the lap may be a lap code or a number of diameters; it is turned into ordinary
        // length text before being read like the others.
        const std::string lap = evaluateLengthEntry(trimNulls(values[1]), bar, true, units, shop, prompter);
        const StockRun run{lengthOfText(values[3], units, shop), lengthOfText(values[0], units, shop),
                           lengthOfText(lap, units, shop)};
        bars = stockBarsForRuns(run, leadingWholeNumber(values[2]), units);
    }
    if (!bars) prompter.playErrorSound();
    return bars;
}

} // namespace torvik
