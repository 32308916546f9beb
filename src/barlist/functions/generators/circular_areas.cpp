/*
 * Covers a circle with straight bars in two patterns. generateCirc steps outward from the centre
 * line in parallel rows and gives each row the length of its chord. generateRadi counts bars along
 * the outer edge and shares them among up to three starting distances from the centre. Both turn a
 * length into a StockRun, split it with splitRun and hand it to appendRuns, and both adjust the
 * quantity of the function line along the way.
 */
#include <algorithm>
#include <cmath>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/rings.h"
#include "barlist/functions/steps/runs.h"
#include "core/lengths/bar_count.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

/// The bars of a CIRC line at one distance from the centre line: one at each side of it, or the one upon it.
void appendChords(Generation& work, double distance, double chord, int count) {
    const Length hook = work.input(6);
    // The chord is rounded down, so the bar does not grow past the circle.
    const StockRun run{checkedFigure(floorToInt64(chord)), work.input(3), work.input(4), hook, hook};
    const LappedRuns runs{run, splitRun(work, run), count, hookAnglesOfCode(work.input(7))};
    const std::string offset = lengthText(work, roundHalfEven(distance));
    const std::string note = distance == 0 ? "@ center line" : offset + " off of center";
    const std::string endNote = (distance == 0 ? "@ ctr" : offset + " off ctr") + " Lap w/above";
    appendRuns(work, work.functionLine, runs, note, runs.split.fullBars > 0 ? endNote : note);
}

/// Whether the bars start at about a half and a quarter of the radius, where the circle has half and a quarter of
/// its outer length.
bool runProportionCheck(double radius, const std::array<Length, 3>& starts) {
    constexpr double tolerance = 0.15;
    // With a radius of 100, starts of 60, 30 and 5 pass, while 70 in place of 60 fails, being 0.2
    // off the half.
    return radius > 0 && starts[2] > 0 && starts[0] > starts[1] && std::abs(starts[0] / radius - 0.5) < tolerance &&
           std::abs(starts[1] / radius - 0.25) < tolerance;
}

/// How many of the radial bars begin at each of `starts`, the outermost first.
std::array<int, 3> radialShares(int count, Length radius, const std::array<Length, 3>& starts) {
    // Relies on `starts` being in descending order, so that a zero here means a single group and a
    // zero in the last place means two.
    if (starts[1] == 0) return {count, 0, 0};
    if (starts[2] == 0) return {count / 2, count - count / 2, 0};
    // Of 25 bars in the right proportions 12, 6 and 7 are dealt out, otherwise 8, 8 and 9. The
    // last group takes the remainder, so the shares add up to `count`.
    const int shortest = count / (runProportionCheck(radius, starts) ? 2 : 3);
    const int middle = (count - shortest) / 2;
    return {shortest, middle, count - shortest - middle};
}

} // namespace

void generateCirc(Generation& work) {
    const Length spacing = work.input(2);
    // Without a spacing the circle would be spanned by the two bars beside its centre line.
    if (spacing <= 0) refuseNoBars(work.notAboveZero(2));
    const double radius = lessBothEnds(work.input(1), work.input(5)) / 2.0;
    const bool fits = spacing < 2 * radius;
    const int positions = std::max(barCountForSpan(roundHalfEven(radius - spacing / 2.0), spacing), fits ? 1 : 0);
    // A provisional figure of two bars a position; the loop takes back the pairs that fall outside
    // the circle.
    work.functionLine.qty = 2 * checkedRunCount(positions);
    if (!fits) {
        work.noBarsBecause(radius <= 0 ? work.leavesNothing(1, ", less the clearances, leaves no bar.")
                                       : work.inputLabel(2) + " is as wide as the circle inside the clearances.");
        return;
    }

    const bool eachWay = work.input(8) == 2;
    const int layers = std::max(work.input(9), 1);
    if (!work.units.estimating()) {
        work.appendHeading("spac @ " + spacingText(work, spacing) + (eachWay || layers > 1 ? " 1/2 EW" : " one-way,") +
                           " place from center to ext edge");
    }
    const bool centreBar = work.input(10) == 1;
    for (int position = 0; position < positions; ++position) {
        // At a spacing of 12 the rows lie 6, 18 and 30 from the centre line, or 0, 12 and 24 with
        // a bar upon it.
        const double distance = (position + (centreBar ? 0 : 0.5)) * spacing;
        // Beyond the radius the square root below would be taken of a negative number, and at the
        // radius the chord is 0.
        if (distance >= radius) {
            work.functionLine.qty -= 2;
            continue;
        }
        // A radius of 50 and a distance of 30 give a chord of 80.
        appendChords(work, distance, 2 * std::sqrt(radius * radius - distance * distance),
                     centreBar && position == 0 ? 1 : 2);
    }
    work.multiplyQuantities(std::int64_t{layers} * (eachWay ? 2 : 1));
}

void generateRadi(Generation& work) {
    const int degrees = sectorDegrees(work.input(9));
    const Length radius = checkedFigure(std::int64_t{work.input(1)} - work.input(5));
    // 0 degrees stands for the full circle; 90 takes a quarter of the circumference.
    const double outerEdge = (degrees > 0 ? degrees / 360.0 : 1) * 2 * radius * tradePi;
    const int count = barCountForSpan(checkedFigure(roundHalfEven64(outerEdge)), work.input(2));
    if (count == 0) {
        work.noBarsBecause(work.input(1) <= 0   ? work.notAboveZero(1)
                           : work.input(2) <= 0 ? work.notAboveZero(2)
                           : radius <= 0        ? work.inputLabel(1) + ", less the clearance, leaves no bar."
                                                : work.inputLabel(2) + " is wider than the outer edge is long.");
    }

    std::array starts{work.input(6), work.input(7), work.input(8)};
    // Shares and starts are paired by index from here on, the greatest start, and so the shortest
    // bar, first.
    std::ranges::sort(starts, std::greater());
    const std::array<int, 3> shares = radialShares(count, radius, starts);
    work.functionLine.qty = starts[1] == 0 ? count : 0;
    for (std::size_t group = 0; group < starts.size(); ++group) {
        if (shares[group] < 1) continue;
        const StockRun run{checkedFigure(std::int64_t{radius} - starts[group]), work.input(3), work.input(4)};
        const LappedRuns runs{run, splitRun(work, run), shares[group]};
        if (runs.hasStockAndShort()) work.functionLine.qty = 0;
        appendRuns(work, work.functionLine, runs, "", "");
    }
}

} // namespace torvik
