/*
 * Splits the runs of straight and masonry verticals into stock bars, and turns a mesh area into a
 * quantity of sheets or rolls. The two vertical generators work out a net run length, let splitRun
 * divide it and append lines from the resulting StockSplit. The masonry one first lists the bars
 * of a single cell and multiplies by the cells at the end, so the lines must already be there.
 * Mesh has no runs: its quantity goes onto the function line itself. Some answers are written back
 * into work.input on the way, where later steps read them.
 */
#include <algorithm>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/runs.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

/// A mason would rather lift one longer bar than splice a stub onto the last lift.
void joinStubToLastLift(StockSplit& split, const StockRun& run, const Generation& work) {
    // The short bar overlaps the last full one by the lap, so only what lies beyond the lap is
    // added. With stock 120, lap 24 and a short bar of 40, the stub is 16 and the joined bar 136.
    // At least two full bars are needed, so one bar of stock length is left after the join.
    if (split.fullBars <= 1 || split.shortLength <= 0) return;
    const Settings& settings = work.shop.settings;
    const Length stub = checkedFigure(std::int64_t{split.shortLength} - run.lap);
    const Length joined = checkedFigure(std::int64_t{run.stock} + stub);
    const auto within = [&](Length length, std::int64_t inches) {
        return lenToQuarters(length, work.units) <= inches * quartersPerInch;
    };
    // A maximum length in the settings limits the whole joined bar; without one, the threshold
    // limits only the stub. Both settings are in inches, so the lengths are compared in quarter
    // inches whatever the units.
    if (settings.stockMergeMaxLength > 0 ? within(joined, settings.stockMergeMaxLength)
                                         : within(stub, settings.runMergeThreshold)) {
        --split.fullBars;
        split.shortLength = joined;
    }
}

std::string liftNote(const Generation& work) {
    const std::string spacing = work.input(4) > 0 ? "@" + spacingText(work, work.input(4)) : "";
    return replaceAll("CMU Verts" + spacing + " LAP " + wholeUnitsText(work, work.input(7)), "mm", "");
}

/// The lines list one cell's bars and Rq counts the cells, as far as that column holds the number.
void multiplyByCells(Generation& work, int cells) {
    constexpr int largestRq = 999;
    // A blank Rq counts as one. With an Rq of 3, 300 cells give 900, which fits the column; with
    // an Rq of 4 they give 1200, so the quantities are multiplied by 300 instead.
    const std::int64_t rq = std::int64_t{cells} * std::max(work.functionLine.req, 1);
    if (work.units.estimating() || rq > largestRq) {
        work.multiplyQuantities(cells);
    } else {
        for (BarlineRecord& line : work.lines) line.req = checkedFigure(rq);
    }
    // One quantity can stand for the function only when there is a single line; with several, the
    // function line shows zero.
    if (work.units.estimating() && !work.lines.empty())
        work.functionLine.qty = work.lines.size() == 1 ? work.lines.front().qty : 0;
}

} // namespace

void generateColv(Generation& work) {
    const Length clearance = work.input(7);
    const int count = work.fcnBarCount(lessBothEnds(work.input(2), clearance), work.input(3), {2, 3, 6});
    const StockRun run{lessBothEnds(work.input(1), clearance), work.input(4), work.input(5)};
    if (run.length <= 0) work.noBarsBecause(work.leavesNothing(1, ", less the clearances, leaves no bar."));
    appendRuns(work, work.functionLine, {run, splitRun(work, run), count}, "", "");
}

void generateCmuv(Generation& work) {
    work.input(8) = std::max(work.input(8), 1);
    const std::int64_t barsInCell = work.input(8);
    const std::int64_t lift = work.input(6);
    const Length lap = work.input(7);
    // Each stock bar is a lift plus the lap that stands above it for the next bar. A blank lift
    // leaves the stock length at zero.
    const StockRun run{checkedFigure(std::int64_t{work.input(1)} - work.input(2)),
                       lift > 0 ? checkedFigure(lift + lap) : 0, lap};
    if (run.length <= 0) work.noBarsBecause(work.leavesNothing(1, ", less " + work.inputLabel(2) + ", leaves no bar."));
    StockSplit split = splitRun(work, run);
    joinStubToLastLift(split, run, work);

    int cells = work.fcnBarCount(work.input(3), work.input(4), {3, 4, 5});
    // A wall shorter than one spacing still gets a cell at each end when the count comes back as
    // zero.
    if (cells == 0 && work.input(3) > 0 && work.input(3) < work.input(4)) cells = 2;
    if (cells < 1) return;

    const Length hook = std::max(work.input(9), 0);
    // The hook goes on the top line, which is made from the short bar. When the run ends in a
    // whole bar, that bar is moved there: three full bars and no short one become two full bars
    // and a top bar of stock length. This follows the joining of the stub, so a joined bar is the
    // one hooked.
    if (hook > 0 && split.shortLength == 0) {
        split.shortLength = split.fullBars > 0 ? run.stock : lap;
        split.fullBars = std::max(split.fullBars - 1, 0);
    }
    runLineAppend(work, work.functionLine, {barsInCell * split.fullBars, run.stock, liftNote(work)});
    runLineAppend(work, work.functionLine,
                  {barsInCell * split.shortBars(), split.shortLength, "TOP CMU Vert Bars", hook, 0,
                   hookAnglesOfCode(work.input(10))});
    multiplyByCells(work, cells);
}

void generateMesh(Generation& work) {
    const auto netFeet = [&](int input) {
        // Held at zero so that two sides below zero cannot multiply into an area above zero.
        const Length net = std::max(lessBothEnds(work.input(input), work.input(4)), 0);
        return 1.0 * lenToQuarters(net, work.units) / quartersPerFoot;
    };
    const double area = netFeet(1) * netFeet(2) * (work.input(3) / 100.0 + 1);
    for (const int side : {1, 2}) {
        if (netFeet(side) <= 0) work.noBarsBecause(work.leavesNothing(side, ", less the clearances, leaves no mesh."));
    }
    // A tenth of a square foot over does not open another sheet.
    const auto piecesOf = [&](double squareFeet) {
        // With 50 square feet to a sheet, 210 gives 4.198 + 1, so 5 sheets, while 200.05 gives
        // 3.999 + 1, so 4. An unknown sheet or roll size gives zero pieces instead of a division
        // by zero.
        return squareFeet > 0 ? checkedFigure(floorToInt64((area - 0.1) / squareFeet + 1)) : 0;
    };
    const int material = materialIndex(work.functionLine.szGr, work.units, work.shop);
    // Both counts are stored as answers, and an R in the size then picks which of them becomes the
    // quantity.
    work.input(6) = piecesOf(meshSheetSqFt(material, work.shop));
    work.input(7) = piecesOf(meshRollSqFt(material, work.shop));
    const bool rolls = contains(work.functionLine.szGr, 'R');
    work.functionLine.qty = work.input(rolls ? 7 : 6);
    if (work.functionLine.qty <= 0 && netFeet(1) > 0 && netFeet(2) > 0) {
        work.noBarsBecause(area <= 0 ? work.notAboveZero(3)
                                     : "neither the materials table nor the preferences give " +
                                           work.functionLine.szGr.trimmed() + " the square feet of a " +
                                           (rolls ? "roll." : "sheet."));
    }
    if (work.functionLine.qty > 0) work.derivedLineAppend(work.functionLine.qty);
}

} // namespace torvik
