/*
 * Lays the bars of a hexagonal or octagonal pad: first a mat of horizontal and vertical bars, then
 * bars along the edges. The polygon is worked out from one of three given measures, placed from
 * its base point, and only then shrunk by the clearance, so every bar lies on the reduced shape.
 * PadBars collects the runs, and its current size and diameter apply to whatever is added next,
 * which is why they are changed between mat and edges.
 */
#include "cad/runs/structure_runs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cad/runs/run_measures.h"
#include "cad/runs/run_split.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

/// A straight bar of a pad, split into stock lengths without hooks.
struct PadBars {
    const BarlineRecord& line;
    Units units;
    const Shop& shop;
    double divisor;
    // Read by add at the moment of each call, so both must be set before the bars they belong to.
    int size = 0;
    double diameter = 0;
    LaidRuns laid{};

    // The points arrive in drawing units, but length, spacing and lap arrive in stored units. The
    // split takes its lap from input 6; the lap passed in is only recorded on the run.
    void add(Point start, Point end, double length, double turn, double spacing, double lap) {
        const auto in = [this](int number) { return line.dfInputs.at(number); };
        // Cut to the whole stored unit, as the bar's line is.
        const RunSplit split =
            runStockSplitStored({.length = wholeUnits(length), .stock = in(5) * 1.0, .lap = in(6) * 1.0}, units, shop);
        laid.runs.push_back({BarRun{.bar = {start, end},
                                    .lineLength = lineLengthDrawn(length, units, shop),
                                    .turn = turn,
                                    .turnEachPiece = true,
                                    .stock = in(5) / divisor,
                                    .lap = lap / divisor,
                                    .fullBars = split.fullBars,
                                    .shortLength = split.shortLength,
                                    .size = size,
                                    .diameter = diameter,
                                    .spacing = spacing / divisor,
                                    .labelled = false},
                             1});
    }
};

} // namespace

LaidRuns polygonPadRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop) {
    if (outline.kind != RunOutline::Kind::Polyline) return {};
    const auto in = [&line](int number) { return line.dfInputs.at(number); };
    const bool octagon = functionCodeOf(line) == FunctionCode::Octa;
    const double divisor = runDivisor(units);
    // Half the angle that one side spans at the centre: 22.5 degrees for the octagon, 30 for the
    // hexagon, which is the shape for any other function code.
    const double a = octagon ? runPi / 8 : runPi / 6;
    double radius = in(1);
    double side = in(2);
    const double clearance = in(3);
    const double spacing = in(4);
    const double edgeLap = in(10);
    double across = in(11);
    // The width across flats takes precedence over the side, and the side over the radius.
    // Clearing the side makes the next step derive it from the new radius: a hexagon 100 across
    // gets a radius and a side of 57.74.
    if (across > 0) {
        radius = 0.5 * across / std::cos(a);
        side = 0;
    }
    if (side > 0)
        radius = 0.5 * side / std::sin(a);
    else
        side = 2 * std::sin(a) * radius;
    double apothem = std::sqrt(radius * radius - (side / 2) * (side / 2));
    if (across == 0) across = 2 * radius * std::cos(a);
    const Point base = outline.placement.base;
    // The base point is the left end of the bottom side. This must use the full side and width,
    // before the clearance is taken off.
    const Point centre{base.x + side / divisor / 2, base.y + across / divisor / 2};
    apothem -= clearance;
    // Side and radius follow from the reduced apothem: a hexagon's apothem of 50 less a clearance
    // of 3 gives 47, and both become 54.27.
    side = 2 * apothem * std::tan(a);
    radius = std::sqrt((side / 2) * (side / 2) + apothem * apothem);

    PadBars pad{line, units, shop, divisor};
    pad.size = barSizeNumber(line.szGr.trimmed());
    pad.diameter = lengthToDrawingUnits(pad.size, units);
    pad.laid.placement = outline.placement;
    const double mp = mostRunPairs(shop);
    const double lap = in(6);
    const auto horizontalPair = [&](double offset, double length) {
        const double half = length / (2 * divisor);
        for (const double sign : {1.0, -1.0})
            pad.add({centre.x - half, centre.y + sign * offset / divisor},
                    {centre.x + half, centre.y + sign * offset / divisor}, length, 0, spacing, lap);
    };
    const auto verticalPair = [&](double offset, double length) {
        const double half = length / (2 * divisor);
        for (const double sign : {1.0, -1.0})
            pad.add({centre.x + sign * offset / divisor, centre.y - half},
                    {centre.x + sign * offset / divisor, centre.y + half}, length, 0, spacing, lap);
    };
    // A spacing of nothing lays no mat; the edge bars follow all the same.
    bool edges = true;
    if (spacing > 0 && !octagon) {
        int n = 0;
        // The hexagon narrows away from its middle by y / tan 60 degrees at each end. At the
        // apothem the length comes down to the side itself.
        for (double y = 0.5 * spacing; ++n <= mp && y <= apothem; y += spacing)
            horizontalPair(y, 2 * (radius - y / std::tan(runPi / 3)));
        // Counts the vertical bars on one half that end on the flat top and bottom. A side of
        // 54.27 at spacing 12 gives 2, at 6 and 18; the next, at 30, meets the sloping sides and
        // is shortened by the loop after.
        const int k = floorToInt((side / 2 - 0.5 * spacing) / spacing) + 1;
        const double full = 2 * apothem;
        // When the clearance leaves no depth, the edge bars are dropped along with the vertical
        // ones.
        if (full == 0) edges = false;
        n = 0;
        bool ended = !edges;
        for (int j = 1; j <= k && !ended; ++j) {
            if (++n > mp)
                ended = true;
            else
                verticalPair((j - 0.5) * spacing, full);
        }
        // The count n carries on from the flat part, so the limit on pairs covers both parts
        // together.
        for (double x = (k + 0.5) * spacing; !ended && x <= radius; x += spacing) {
            if (++n > mp) break;
            const double h = (x - side / 2) * std::tan(runPi / 3);
            verticalPair(x, 2 * (apothem - h));
        }
    } else if (spacing > 0) {
        const bool centreBars = in(13) == 1;
        // With bars on the centre lines the offsets start at 0, otherwise at half a spacing. For a
        // side of 40 at spacing 12 both give 2: offsets 0 and 12, or 6 and 18.
        const int k =
            centreBars ? floorToInt((side / 2) / spacing) + 1 : floorToInt((side / 2 - 0.5 * spacing) / spacing) + 1;
        const double full = 2 * apothem;
        if (full == 0) edges = false;
        int n = 0;
        bool ended = !edges;
        const auto four = [&](double offset, double length) {
            horizontalPair(offset, length);
            verticalPair(offset, length);
        };
        for (int j = 1; j <= k && !ended; ++j) {
            if (++n > mp)
                ended = true;
            else
                four(centreBars ? (j - 1.0) * spacing : (j - 0.5) * spacing, full);
        }
        for (double x = centreBars ? k * spacing : (k + 0.5) * spacing; !ended && x <= apothem + 0.5 * spacing;
             x += spacing) {
            // A bar due up to half a spacing past the edge is pulled back onto it. With an apothem
            // of 50 and spacing 12, the one due at 54 is laid at 50, with the length of the side.
            if (x > apothem) x = apothem;
            if (++n > mp) break;
            const double h = (x - side / 2) / std::tan(runPi / 4);
            four(x, 2 * (apothem - h));
            if (x == apothem) break;
        }
    }
    // A member of a local object is not moved implicitly on return, so without the explicit move
    // the runs would be copied.
    if (!edges || in(8) == 0) return std::move(pad.laid);

    // Input 8 is the size of the edge bars, and 0 means there are none. The new diameter must be
    // in place before w is worked out from it.
    pad.size = in(8);
    pad.diameter = lengthToDrawingUnits(pad.size, units);
    const double sideLength = wholeUnits(side);
    // Two such bars, one from each end of a side, cover it and overlap by the edge lap, apart from
    // the rounding.
    const double halfBar = wholeUnits(side / 2 + edgeLap / 2);
    const double ad = apothem / divisor;
    const double s = sideLength / divisor;
    const double r = radius / divisor;
    // Half the side less half a bar diameter, which starts a bar that much short of the corner.
    const double w = (side / divisor - pad.diameter) / 2;
    const double xc = centre.x;
    const double yc = centre.y;
    struct Edge {
        Point start;
        Point end;
        double turn;
    };
    const auto lay = [&](const std::vector<Edge>& edgeBars, double length) {
        for (const Edge& edge : edgeBars) pad.add(edge.start, edge.end, length, edge.turn, 0, edgeLap);
    };
    if (!octagon) {
        // Full-length bars on three alternate sides: the top, the lower left and the lower right.
        // Each turn is about the bar's start, so 120 from the lower left corner leads up to the
        // left corner.
        lay({{{xc - s / 2, yc + ad}, {xc + s / 2, yc + ad}, 0},
             {{xc - s / 2, yc - ad}, {xc + s / 2, yc - ad}, 120},
             {{xc + s / 2, yc - ad}, {xc - s / 2, yc - ad}, -120}},
            sideLength);
        // The other three sides take lapped bars from both ends. Turns of 3 and 57 in place of 0
        // and 60 set one bar 3 degrees off the other, so the two do not coincide along the lap.
        lay({{{xc - s / 2, yc + ad}, {xc + s / 2, yc + ad}, 240},
             {{xc - w, yc + ad}, {xc + w, yc + ad}, 240},
             {{xc + w, yc + ad}, {xc - w, yc + ad}, 120},
             {{xc - s / 2, yc - ad}, {xc + s / 2, yc - ad}, 3},
             {{xc - r, yc}, {xc - r + s, yc}, 57},
             {{xc + s / 2, yc - ad}, {xc - s / 2, yc - ad}, 0},
             {{xc + r, yc}, {xc + r - s, yc}, -57}},
            halfBar);
    } else {
        const double half = s / 2;
        lay({{{xc - half, yc + ad}, {xc + half, yc + ad}, 0},
             {{xc - half, yc - ad}, {xc + half, yc - ad}, 0},
             {{xc + ad, yc - half}, {xc + ad, yc + half}, 0},
             {{xc - ad, yc - half}, {xc - ad, yc + half}, 0}},
            sideLength);
        // At 1, two of the bars starting from the vertical sides follow their sloping side at
        // exactly 45 degrees; otherwise they stand 2 degrees off it.
        const bool first = in(12) == 1;
        lay({{{xc - w, yc + ad}, {xc + w, yc + ad}, 225},
             {{xc + w, yc + ad}, {xc - w, yc + ad}, 135},
             {{xc - w, yc - ad}, {xc + w, yc - ad}, 135},
             {{xc + w, yc - ad}, {xc - w, yc - ad}, -135},
             {{xc + ad, yc - w}, {xc + ad, yc + w}, 133},
             {{xc + ad, yc + w}, {xc + ad, yc - w}, first ? 225.0 : 227.0},
             {{xc - ad, yc - w}, {xc - ad, yc + w}, first ? -135.0 : -133.0},
             {{xc - ad, yc + w}, {xc - ad, yc - w}, 133}},
            halfBar);
    }
    return std::move(pad.laid);
}

} // namespace torvik
