/*
 * Lays bars inside a circular outline in two ways: as a mat of parallel chords, in one direction
 * or both, and as bars radiating from inner radii around the centre. Both functions read the
 * line's numbered inputs in stored units, floor and split each bar's length in those units, and
 * divide by runDivisor for the coordinates and sizes that go into the drawing. An outline of
 * another kind gives an empty result.
 */
#include "cad/runs/structure_runs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cad/geometry/segments.h"
#include "cad/runs/run_measures.h"
#include "cad/runs/run_split.h"
#include "core/lengths/bar_count.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

/// The full circle's sample ends with the first bar past this, in degrees.
constexpr double radialSample = 30;

} // namespace

LaidRuns circularSlabRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop) {
    if (outline.kind != RunOutline::Kind::Circle) return {};
    const auto in = [&line](int number) { return line.dfInputs.at(number); };
    const double divisor = runDivisor(units);
    const Point centre = outline.placement.base;
    // Input 1 is a diameter here, so the clearance comes off twice; radialRuns treats its input 1
    // as a radius and takes it off once.
    const double clear = in(1) - 2.0 * in(5);
    const double r = clear / 2;
    const int spacing = in(2);
    // Measured from the first bar, half a spacing off centre, to the clear edge: a diameter of 240
    // with clearance 3 and spacing 12 gives 120 - 6 - 3 = 111.
    const Length halfSpan = roundHalfEven(in(1) / 2.0 - spacing * 0.5 - in(5));
    const int n = 2 * barCountForSpan(halfSpan, spacing);
    const double hook = wholeUnits(in(6) / divisor);
    const bool centreBar = in(10) == 1;
    const int size = barSizeNumber(line.szGr.trimmed());
    const double diameter = lengthToDrawingUnits(size, units);
    LaidRuns laid;
    if (clear <= spacing) return laid;
    const bool eachWay = in(8) == 2 || line.req >= 2;
    for (int i = 1; i <= n / 2; ++i) {
        if (mostRunPairs(shop) < i) continue;
        const double d = centreBar ? (i - 1.0) * spacing : (i - 0.5) * spacing;
        // A bar beyond the clear circle gets no chord, which also keeps the square root's argument
        // from going negative. With r = 117 and d = 6 the chord is 233.69, floored to 233 for
        // cutting.
        const double chord = d <= r ? 2 * std::sqrt(r * r - d * d) : 0;
        const double length = std::floor(chord);
        if (length == 0) continue;
        // Cut as the chord's bar line is, to the whole stored unit.
        const RunSplit split = runStockSplitStored(
            {.length = length, .stock = in(3) * 1.0, .lap = in(4) * 1.0, .hook1 = in(6) * 1.0, .hook2 = in(6) * 1.0},
            units, shop);
        // The drawn ends use the unfloored chord, so they land on the clear circle; the split and
        // the line length use the floored one.
        const double half = chord / divisor / 2;
        const double off = d / divisor;
        const auto run = [&](Segment bar) {
            laid.runs.push_back({BarRun{.bar = bar,
                                        .lineLength = lineLengthDrawn(length, units, shop),
                                        .stock = in(3) / divisor,
                                        .lap = in(4) / divisor,
                                        .fullBars = split.fullBars,
                                        .shortLength = split.shortLength,
                                        .endBar = split.endBar,
                                        .startHook = hook,
                                        .endHook = hook,
                                        .size = size,
                                        .diameter = diameter,
                                        .spacing = spacing / divisor},
                                 1});
        };
        // With a centre bar the first offset is 0, so the mirrored bar would lie exactly on top of
        // it.
        const bool once = centreBar && i == 1;
        run({{centre.x - half, centre.y + off}, {centre.x + half, centre.y + off}});
        if (!once) run({{centre.x - half, centre.y - off}, {centre.x + half, centre.y - off}});
        // The circle is the same both ways, so the crossing bars reuse the same offset and half
        // chord.
        if (!eachWay) continue;
        run({{centre.x + off, centre.y - half}, {centre.x + off, centre.y + half}});
        if (!once) run({{centre.x - off, centre.y - half}, {centre.x - off, centre.y + half}});
    }
    return laid;
}

LaidRuns radialRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop) {
    if (outline.kind != RunOutline::Kind::Circle) return {};
    const auto in = [&line](int number) { return line.dfInputs.at(number); };
    const double divisor = runDivisor(units);
    std::int32_t r1 = in(6);
    std::int32_t r2 = in(7);
    std::int32_t r3 = in(8);
    // Three swaps put the radii in descending order: 2, 5, 8 becomes 8, 5, 2. The sorted copies
    // serve only the test for the standard pattern; the bars read inputs 6 to 8 as entered.
    if (r1 < r3) std::swap(r1, r3);
    if (r2 < r3) std::swap(r2, r3);
    if (r1 < r2) std::swap(r1, r2);
    const double outer = in(1);
    const double clearance = in(5);
    const double clearRadius = roundHalfEven(outer - clearance);
    const auto near = [clearRadius](double value, double share) {
        return std::abs(value - share * clearRadius) <= 0.15 * clearRadius;
    };
    // For a clear radius of 100, the largest inner radius must lie within 35 to 65 and the middle
    // one within 10 to 40.
    const bool standard = r1 > 0 && r2 > 0 && r3 > 0 && clearRadius > 0 && r1 > r2 && near(clearRadius - r1, 0.5) &&
                          near(clearRadius - r2, 0.75);
    const int part = in(9);
    // A part below 5 degrees, or of 360 and more, counts as the full circle.
    const bool partCircle = part >= 5 && part < 360;
    int rings = (in(6) > 0) + (in(7) > 0) + (in(8) > 0);
    if (rings == 0) rings = 1;
    const int size = barSizeNumber(line.szGr.trimmed());
    const double diameter = lengthToDrawingUnits(size, units);
    const Point centre = outline.placement.base;
    const int count = barCountForSpan(roundHalfEven((outer - clearance) * 2 * runPi), in(2));
    LaidRuns laid;
    for (int k = 1; k <= count; ++k) {
        // Cycles through 1 to rings: with three rings the bars take 1, 2, 3, 1 and so on. The
        // standard pattern instead repeats 1, 3, 2, 3, so every second bar starts at input 8.
        int kind = k - (k - 1) / rings * rings;
        if (standard) kind = std::array{3, 1, 3, 2}.at(static_cast<std::size_t>(k % 4));
        const double length = std::floor(outer - in(5 + kind) - clearance);
        const double turn = (k - 1.0) / count * 360;
        // A bar of no length is not laid, but its turn still counts for the stop test at the end
        // of the loop.
        if (length != 0) {
            const RunSplit split =
                runStockSplitStored({.length = length, .stock = in(3) * 1.0, .lap = in(4) * 1.0}, units, shop);
            const double inner = in(5 + kind) / divisor;
            // Only the start is rotated about the centre. The segment runs along x, and the bar's
            // angle travels separately in turn.
            const Point start{centre.x + inner * std::cos(detailingRadians(turn)),
                              centre.y + inner * std::sin(detailingRadians(turn))};
            // The bar runs outward from its inner radius, as long as the line's bar is.
            laid.runs.push_back({BarRun{.bar = {start, {start.x + length / divisor, start.y}},
                                        .lineLength = lineLengthDrawn(length, units, shop),
                                        .turn = turn,
                                        .stock = in(3) / divisor,
                                        .lap = in(4) / divisor,
                                        .fullBars = split.fullBars,
                                        .shortLength = split.shortLength,
                                        .size = size,
                                        .diameter = diameter,
                                        .spacing = in(2) / divisor},
                                 1});
        }
        // Tested after laying, so the bar that reaches the limit is included. With 40 bars the
        // step is 9 degrees: the sample keeps 0, 9, 18, 27 and 36, while a part of 90 ends with
        // the bar at 90.
        if (partCircle ? turn >= part : turn > radialSample) break;
    }
    return laid;
}

} // namespace torvik
