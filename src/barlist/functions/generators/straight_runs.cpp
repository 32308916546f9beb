#include <fmt/core.h>

#include <algorithm>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/runs.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

/// How the note of a line's stock bars is worded; a mat has less room for it.
struct RunWording {
    std::string side;
    std::string word;
    std::string spacing;
};

/// "11 runs @ 12", Lap 24"" on the stock bars, and what a run is made of on its closing bars.
void appendDescribedRuns(Generation& work, const BarlineRecord& source, const LappedRuns& runs,
                         const RunWording& wording) {
    const bool lapped = std::int64_t{runs.count} * runs.split.fullBars > 1 || runs.hasStockAndShort();
    std::string note = wording.side;
    if (work.shop.variants.customerStyleStockRuns) {
        note = "Stock";
    } else if (lapped || !work.shop.settings.runCountSingle) {
        note += std::to_string(runs.count) + wording.word + (runs.count > 1 ? "s" : "");
    }
    if (runs.count > 1) note += wording.spacing;
    if (lapped) note = withLapText(work, note, runs.run.lap);
    appendRuns(work, source, runs, note, runs.hasStockAndShort() ? "1 run=" + runMakeUpText(work, runs) : note);
}

/// A closing bar up to `rounding` is raised to it, and a longer one becomes a whole stock bar.
void roundClosingBar(LappedRuns& runs, Length rounding) {
    StockSplit& split = runs.split;
    if (rounding <= 0 || runs.run.hook1 > 0 || runs.run.hook2 > 0 || split.shortLength <= 0) return;
    if (split.shortLength <= rounding) {
        split.shortLength = rounding;
    } else if (split.shortLength <= runs.run.stock) {
        ++split.fullBars;
        split.shortLength = 0;
    }
}

/// The bars of a mat that run along one of its sides.
struct MatDirection {
    BarlineRecord source;
    Length along = 0;
    Length across = 0;
    Length spacing = 0;
    Length stock = 0;
    Length lap = 0;
    Length hook1 = 0;
    Length hook2 = 0;
    /// The inputs of the side that they run along and of their spacing, to be named when they make no bars.
    int alongInput = 0;
    int spacingInput = 0;
};

/// A mat without the bars of one way is no mat: the answer that leaves them out is named.
void appendMatDirection(Generation& work, const MatDirection& bars, Length clearance, HookAngles angles) {
    const std::string way = "along the " + std::string(bars.alongInput == 1 ? "length" : "width");
    if (bars.spacing <= 0) refuseNoBars(work.notAboveZero(bars.spacingInput, bars.spacing), way);
    const int count = work.barCountAtLeastOne(work.netSpan(bars.across, clearance, bars.spacing), bars.spacing);
    const StockRun run{lessBothEnds(bars.along, clearance), bars.stock, bars.lap, bars.hook1, bars.hook2};
    if (run.length <= 0)
        refuseNoBars(work.leavesNothing(bars.alongInput, ", less the clearances, leaves no bar."), way);
    const std::string side = bars.along < bars.across ? "SW " : bars.along > bars.across ? "LW " : "";
    appendDescribedRuns(work, bars.source, {run, splitRun(work, run, barSizeNumber(bars.source.szGr)), count, angles},
                        {side, "run", "@" + shortLengthText(work, bars.spacing)});
}

/// The lengths of the runs of a VARY line, the longest first.
std::vector<Length> varyingLengths(const Generation& work, int count) {
    const double longest = work.input(1);
    const double fall = longest - work.input(2);
    const double clearance = work.input(8);
    const double setIn = clearance + firstBarOffset(work.code, work.input(4), work.shop);
    // Without a span the runs are spread over as much as their lengths differ.
    const bool spanGiven = work.input(3) >= 1;
    const double span = spanGiven ? work.input(3) : fall;
    const double step = count > 1 ? (spanGiven ? span - 2 * setIn : span) / (count - 1) : 0;

    constexpr double arithmeticSlack = 1e-6;
    std::vector<Length> lengths;
    for (int i = 0; i < count; ++i) {
        const double fallen = span != 0 ? (setIn + i * step) / span * fall : 0;
        const Length length = checkedFigure(floorToInt64(longest - 2 * clearance - fallen + arithmeticSlack));
        lengths.push_back(roundLenIfSet(length, work.units, work.shop));
    }
    return lengths;
}

std::string varyHeading(const Generation& work, const LappedRuns& longest, int count) {
    std::string heading;
    if (const Length spacing = work.input(4); spacing != 0) {
        heading = "Spacing " + atSpacingText(work, spacing);
        if (longest.split.fullBars > 0) heading += ", Lap " + shortLengthText(work, longest.run.lap) + "  ";
        heading += " ";
    }
    return heading + std::to_string(count) + " Different Run Lengths: ";
}

} // namespace

void generateLine(Generation& work) {
    const Length spacing = work.input(3);
    const Length clearance = work.input(9);
    LappedRuns runs{
        .run = {lessBothEnds(work.input(1), clearance), work.input(4), work.input(5), work.input(7), work.input(8)},
        .split = {},
        .count = work.fcnBarCountAlt(work.netSpan(work.input(2), clearance, spacing), spacing, {2, 3, 6}),
        .angles = hookAnglesOfCode(work.input(10)),
    };
    if (runs.count < 1) return;
    if (runs.run.length <= 0) refuseNoBars(work.leavesNothing(1, ", less the clearances, leaves no bar."));
    runs.split = splitRun(work, runs.run, barSizeNumber(work.functionLine.szGr));
    if (work.input(12) == 1) runs.split = stockLapSplitHooked(runs.split, runs.run);
    if (runs.split.hookedStock > 0) {
        runLineAppend(work, work.functionLine,
                      {runs.count, runs.split.hookedStock, "stock bar w/hook", runs.run.hook1, 0, runs.angles});
        runs.run.hook1 = 0;
    }
    roundClosingBar(runs, work.input(11));
    appendDescribedRuns(work, work.functionLine, runs, {"", " run", spacing != 0 ? atSpacingText(work, spacing) : ""});
    if (work.shop.cad.runDescriptions) stockWordsNote(work.lines, lengthText(work, work.input(1)) + ", ");
}

void generateGrid(Generation& work) {
    const auto in = [&](int number) { return work.input(number); };
    const MatDirection lengthwise{work.functionLine, in(1), in(2), in(3), in(4), in(5), in(6), in(7), 1, 3};
    MatDirection widthwise{work.functionLine, in(2), in(1), in(3), in(4), in(5), in(8), in(9), 2, 3};
    const bool grix = work.code == FunctionCode::Grix;
    if (grix && in(10) > 0) widthwise.source.szGr = std::to_string(in(10));
    if (grix && in(11) != 0) widthwise.spacing = in(11);
    if (grix && in(11) != 0) widthwise.spacingInput = 11;
    if (grix && in(12) > 0) widthwise.stock = in(12);
    if (grix && in(13) > 0) widthwise.lap = in(13);

    work.functionLine.qty = 0;
    const Length clearance = in(grix ? 14 : 10);
    const HookAngles angles = hookAnglesOfCode(in(grix ? 15 : 11));
    appendMatDirection(work, lengthwise, clearance, angles);
    appendMatDirection(work, widthwise, clearance, angles);
    if (const int layers = in(grix ? 16 : 12); layers > 1) work.multiplyQuantities(layers);
}

void generateVary(Generation& work) {
    // A length typed below zero is no end of the area, and would make runs of its far side no bars.
    for (const int end : {1, 2}) {
        if (work.input(end) < 0) refuseNoBars(work.notAboveZero(end));
    }
    const int count =
        work.fcnBarCount(work.netSpan(work.input(3), work.input(8), work.input(4)), work.input(4), {3, 4, 7});
    checkedRunCount(count);
    if (work.input(1) < work.input(2)) std::swap(work.input(1), work.input(2));
    if (work.input(1) <= 0) work.noBarsBecause(work.blankAnswers({1, 2}));

    // Where the area tapers to nothing, or the clearances take a run's whole length, that run is no bar: it is left
    // out, and the heading and the run numbers count only the runs that are made.
    std::vector<Length> lengths = varyingLengths(work, count);
    std::erase_if(lengths, [](Length length) { return length <= 0; });
    if (count > 0 && lengths.empty() && work.input(1) > 0)
        work.noBarsBecause(work.inputLabel(1) + ", less the clearances, leaves no bar.");
    const int made = countOf(lengths);

    int number = 0;
    for (const Length length : lengths) {
        const StockRun run{length, work.input(5), work.input(6), work.input(9), work.input(10)};
        const LappedRuns runs{run, splitRun(work, run), 1, hookAnglesOfCode(work.input(11))};
        if (++number == 1) work.appendHeading(varyHeading(work, runs, made));
        const std::string note = fmt::format("Run #{} of {}", number, made);
        appendRuns(work, work.functionLine, runs, note,
                   runs.hasStockAndShort() ? "run=" + runMakeUpText(work, runs) : note);
        work.functionLine.qty = 0;
    }
}

void generateMlen(Generation& work) {
    const Length clearance = work.input(10);
    const int count = work.fcnBarCount(lessBothEnds(work.input(1), clearance), work.input(2), {1, 2, 3});
    if (count < 1) return;
    std::int64_t sum = 0;
    for (int part = 4; part <= 9; ++part) sum += work.input(part);
    const Length length = lessBothEnds(checkedFigure(sum), clearance);
    if (length <= 0) {
        const std::vector<int> parts{4, 5, 6, 7, 8, 9};
        const bool blank = std::ranges::all_of(parts, [&](int part) { return work.input(part) <= 0; });
        refuseNoBars(blank ? work.blankAnswers(parts)
                           : work.inputLabel(4) + " to " + work.inputLabel(9) + ", less the clearances, leave no bar.");
    }
    runLineAppend(work, work.functionLine, {count, length, "", work.input(11)});

    // An estimate prices bending as light or heavy, not by shape.
    if (!work.units.estimating() && !work.functionLine.typ.blank()) return;
    if (work.input(12) == 2) work.lines.back().typ = "L";
    if (work.input(12) == 3) work.lines.back().typ = "H";
}

} // namespace torvik
