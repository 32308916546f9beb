#include "cad/runs/structure_runs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "barlist/functions/generation.h"
#include "cad/geometry/segments.h"
#include "cad/runs/run_split.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

constexpr double pi = 3.14159;

double divisorOf(Units units) {
    return units.imperial() ? 4.0 : 1.0;
}

double whole(double value) {
    return roundHalfEven(value);
}

/// Where each rectangular code keeps its inputs; 0 for one that it has not.
struct RectangularInputs {
    FunctionCode code;
    int clearance;
    int spacing;
    int quantity;
    int stock;
    int lap;
    int hook1;
    int hook2;
    int widthHook1;
    int widthHook2;
};

constexpr std::array<RectangularInputs, 5> rectangularInputs{{
    {FunctionCode::Line, 9, 3, 6, 4, 5, 7, 8, 0, 0},
    {FunctionCode::Grid, 10, 3, 0, 4, 5, 6, 7, 8, 9},
    {FunctionCode::Grix, 14, 3, 0, 4, 5, 6, 7, 8, 9},
    {FunctionCode::Cmuv, 2, 4, 5, 0, 7, 0, 0, 0, 0},
    {FunctionCode::Vary, 8, 4, 7, 5, 6, 9, 10, 0, 0},
}};

/// The run state of one direction of a rectangular code, in drawing units.
struct Direction {
    Point a, b, c, d;
    double clearance = 0;
    double setIn = 0;
    double stock = 0;
    double lap = 0;
    double hook1 = 0;
    double hook2 = 0;
    int count = 0;
    double spacing = 0;
    int size = 0;
    RunSplit split{};
};

class RectangularLaying {
public:
    RectangularLaying(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop)
        : work_(line, release_, units, shop), outline_(outline), units_(units), shop_(shop),
          divisor_(divisorOf(units)) {
        for (const RectangularInputs& row : rectangularInputs)
            if (row.code == work_.code) inputs_ = row;
    }

    LaidRuns layOut();

private:
    int input(int number) const { return number == 0 ? 0 : work_.input(number); }
    double drawn(int number) const { return input(number) / divisor_; }
    RunSplit split(double length, double stock, double lap, double hook1, double hook2, bool hookOnStock,
                   int size) const {
        return runStockSplit({.length = whole(length),
                              .stock = whole(stock),
                              .lap = whole(lap),
                              .hook1 = hook1,
                              .hook2 = hook2,
                              .hookOnStock = hookOnStock,
                              .barSize = size},
                             units_, shop_);
    }
    void varyingBar(Direction& run, int k);
    void lay(Direction& run, int direction, double barLength);

    ReleaseRecord release_{};
    Generation work_;
    const RunOutline& outline_;
    const Units units_;
    const Shop& shop_;
    const double divisor_;
    RectangularInputs inputs_{};
    LaidRuns laid_{};
    double barLength_ = 0;
};

void RectangularLaying::varyingBar(Direction& run, int k) {
    run.clearance = drawn(8);
    const double c = run.clearance;
    const double f = run.setIn;
    const Length netSpan = roundHalfEven(input(3) - 2 * (c + f) * divisor_);
    run.count = work_.fcnBarCount(netSpan, input(4), 7);
    if (run.count > 1) run.spacing = (drawn(3) - 2 * (c + f)) / (run.count - 1);
    const double t = std::max(0.0, (c + f + (k - 1) * run.spacing) * divisor_);
    const double share = input(3) != 0 ? t / input(3) : 0;
    barLength_ = std::floor(drawn(1) - 2 * c + share * (input(2) - input(1)) / divisor_ + 0.5);
    run.stock = drawn(5);
    run.lap = drawn(6);
    run.hook1 = whole(drawn(9));
    run.hook2 = whole(drawn(10));
    run.split = split(barLength_, run.stock, run.lap, run.hook1, run.hook2, false, 0);
}

void RectangularLaying::lay(Direction& run, int direction, double barLength) {
    const FunctionCode code = work_.code;
    const bool vary = code == FunctionCode::Vary;
    const CadSettings& cad = shop_.cad;
    const int most = vary ? cad.varyRunBarsDrawn : cad.runBarsDrawn;
    const double c = run.clearance;
    const double setBack = offsetOrDefault(c + run.setIn, units_);
    const double diameter = lengthToDrawingUnits(run.size, units_);
    const bool oneStandsForAll = cad.runLabelSingle && cad.runBarsDrawn == 1 && code != FunctionCode::Vary;
    for (int position = 1; position <= run.count && position <= most; ++position) {
        const double t = setBack + (position - 1) * run.spacing;
        const Point p = pointAlongSegment({run.a, run.b}, t);
        Point q = pointAlongSegment({run.c, run.d}, t);
        if (distance(p, q) <= 2 * c) continue;
        if (vary) q.x = p.x;
        if (vary) varyingBar(run, position);
        const Point start = pointAlongSegment({p, q}, c);
        const Point end = pointAlongSegment({q, p}, c);
        const bool cmuv = code == FunctionCode::Cmuv;
        BarRun bar{.bar = {start, end},
                   .stock = run.stock,
                   .lap = run.lap,
                   .fullBars = run.split.fullBars,
                   .shortLength = run.split.shortLength,
                   .endBar = cmuv ? 0 : run.split.endBar,
                   .startHook = cmuv ? 0 : run.hook1,
                   .endHook = cmuv ? whole(drawn(9)) : run.hook2,
                   .size = run.size,
                   .diameter = diameter,
                   .spacing = run.spacing};
        int quantity = 1;
        if (oneStandsForAll) {
            bar.barsShown = run.count;
            quantity = run.count;
            const double across = cmuv || direction == 2 ? start.x : start.y;
            if (run.count > 1) bar.rangeEnd = (run.count - 1) * run.spacing + across;
        }
        (void)barLength;
        laid_.runs.push_back({bar, quantity});
    }
}

LaidRuns RectangularLaying::layOut() {
    if (outline_.kind != RunOutline::Kind::Polyline || outline_.vertices.size() < 4) return {};
    const FunctionCode code = work_.code;
    const std::vector<Point>& v = outline_.vertices;
    const bool twoWays = code == FunctionCode::Grid || code == FunctionCode::Grix;
    int orientation = 0;
    for (int direction = 1; direction <= (twoWays ? 2 : 1); ++direction) {
        if (direction == 2) orientation = orientation == 1 ? 2 : 1;
        Direction run;
        const Length clearance = input(inputs_.clearance);
        Length length = direction == 2 ? input(2) - 2 * clearance : input(1) - 2 * clearance;
        if (code == FunctionCode::Cmuv) length = input(1) - clearance;
        int setInSpacing = input(inputs_.spacing);
        if (code == FunctionCode::Grix && direction == 2 && input(11) != 0) setInSpacing = input(11);
        const Length setIn = code == FunctionCode::Cmuv ? 0 : firstBarOffset(code, setInSpacing, shop_);
        run.clearance = clearance / divisor_;
        barLength_ = length / divisor_;
        run.setIn = setIn / divisor_;
        if (code == FunctionCode::Vary) varyingBar(run, 0);
        if (direction == 1 && orientation == 0) {
            const double e1 = std::abs(barLength_ - distance(v[0], v[1]));
            const double e2 = std::abs(barLength_ - distance(v[2], v[1]));
            orientation = e2 > e1 ? 1 : 2;
        }
        if (orientation == 1) {
            run.a = v[0], run.b = v[3], run.c = v[1], run.d = v[2];
        } else {
            run.a = v[0], run.b = v[1], run.c = v[3], run.d = v[2];
        }
        run.size = barSizeNumber(work_.functionLine.szGr.trimmed());
        const double c = run.clearance;
        const double f = run.setIn;
        switch (code) {
        case FunctionCode::Line: {
            run.stock = drawn(4);
            run.lap = drawn(5);
            run.hook1 = whole(drawn(7));
            run.hook2 = whole(drawn(8));
            run.split = split(barLength_, run.stock, run.lap, run.hook1, run.hook2, input(12) == 1, run.size);
            // Counted in the job's own units, as the bar lines are.
            const Length net = roundHalfEven(input(2) - 2 * (c + f) * divisor_);
            run.count = work_.fcnBarCount(net, input(3), 6);
            if (run.count > 1) {
                if (input(2) == 0) work_.input(2) = units_.imperial() ? 48 : 300;
                run.spacing = (drawn(2) - 2 * (c + f)) / (run.count - 1);
            }
            break;
        }
        case FunctionCode::Grid:
        case FunctionCode::Grix: {
            if (direction == 1) {
                run.stock = drawn(4);
                run.lap = drawn(5);
            } else if (code == FunctionCode::Grix) {
                if (input(10) > 0) run.size = input(10);
                run.stock = input(12) > 0 ? drawn(12) : drawn(4);
                run.lap = input(13) > 0 ? drawn(13) : drawn(5);
            } else {
                run.stock = drawn(4);
                run.lap = drawn(5);
            }
            run.hook1 = whole(drawn(direction == 1 ? 6 : 8));
            run.hook2 = whole(drawn(direction == 1 ? 7 : 9));
            run.split = split(barLength_, run.stock, run.lap, run.hook1, run.hook2, false, run.size);
            const int spacing = direction == 2 && code == FunctionCode::Grix && input(11) > 0 ? input(11) : input(3);
            const int span = direction == 1 ? input(2) : input(1);
            run.count = barCountForSpan(roundHalfEven(span - 2 * (c + f) * divisor_), spacing);
            if (run.count > 1) run.spacing = (span / divisor_ - 2 * (c + f)) / (run.count - 1);
            break;
        }
        case FunctionCode::Cmuv: {
            run.stock = (input(6) + input(7)) / divisor_;
            run.lap = drawn(7);
            run.split = split(barLength_, run.stock, run.lap, 0, 0, false, 0);
            if (input(9) > 0 && run.split.shortLength == 0 && run.lap > 0) run.split.shortLength = whole(run.lap);
            if (run.stock > 0 && run.split.fullBars > 1 && run.split.shortLength > 0) {
                const Settings& settings = shop_.settings;
                const double shortBar = run.split.shortLength;
                const bool merges = settings.stockMergeMaxLength > 0
                                        ? lenToQuarters(roundHalfEven((run.stock + shortBar - run.lap) * divisor_),
                                                        units_) <= settings.stockMergeMaxLength * 4
                                        : lenToQuarters(roundHalfEven((shortBar - run.lap) * divisor_), units_) <=
                                              settings.runMergeThreshold * 4;
                if (merges) {
                    --run.split.fullBars;
                    run.split.shortLength = whole(shortBar - run.lap + run.stock);
                }
            }
            const Length net = roundHalfEven(input(3) - 2 * c * divisor_);
            run.count = work_.fcnBarCount(net, input(4), 5);
            if (input(3) > 0 && run.count == 0 && input(3) < input(4)) run.count = 2;
            if (run.count > 1) run.spacing = (drawn(3) - 2 * c) / (run.count - 1);
            run.a.y -= c;
            run.b.y = run.a.y;
            run.c.y -= c;
            run.d.y = run.c.y;
            break;
        }
        case FunctionCode::Vary: varyingBar(run, 1); break;
        default: return {};
        }
        if (run.count > 0) lay(run, direction, barLength_);
    }
    return std::move(laid_);
}

/// The full circle's sample ends with the first bar past this, in degrees.
constexpr double radialSample = 30;

double mostPairs(const Shop& shop) {
    const int most = shop.cad.varyRunBarsDrawn < 1 ? 999999 : shop.cad.varyRunBarsDrawn;
    return std::floor(most / 2.0 + 0.5);
}

} // namespace

LaidRuns rectangularRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop) {
    return RectangularLaying(line, outline, units, shop).layOut();
}

LaidRuns circularSlabRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop) {
    if (outline.kind != RunOutline::Kind::Circle) return {};
    const auto in = [&line](int number) { return line.dfInputs.at(number); };
    const double divisor = divisorOf(units);
    const Point centre = outline.placement.base;
    const double clear = in(1) - 2.0 * in(5);
    const double r = clear / 2;
    const int spacing = in(2);
    const Length halfSpan = roundHalfEven(in(1) / 2.0 - spacing * 0.5 - in(5));
    const int n = 2 * barCountForSpan(halfSpan, spacing);
    const double hook = whole(in(6) / divisor);
    const bool centreBar = in(10) == 1;
    const int size = barSizeNumber(line.szGr.trimmed());
    const double diameter = lengthToDrawingUnits(size, units);
    LaidRuns laid;
    if (clear <= spacing) return laid;
    const bool eachWay = in(8) == 2 || line.req >= 2;
    for (int i = 1; i <= n / 2; ++i) {
        if (mostPairs(shop) < i) continue;
        const double d = centreBar ? (i - 1.0) * spacing : (i - 0.5) * spacing;
        const double chord = d <= r ? 2 * std::sqrt(r * r - d * d) : 0;
        const double length = std::floor(chord);
        if (length == 0) continue;
        const RunSplit split = runStockSplit({.length = whole(length / divisor),
                                              .stock = whole(in(3) / divisor),
                                              .lap = whole(in(4) / divisor),
                                              .hook1 = hook,
                                              .hook2 = hook},
                                             units, shop);
        const double half = chord / divisor / 2;
        const double off = d / divisor;
        const auto run = [&](Segment bar) {
            laid.runs.push_back({BarRun{.bar = bar,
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
        const bool once = centreBar && i == 1;
        run({{centre.x - half, centre.y + off}, {centre.x + half, centre.y + off}});
        if (!once) run({{centre.x - half, centre.y - off}, {centre.x + half, centre.y - off}});
        if (!eachWay) continue;
        run({{centre.x + off, centre.y - half}, {centre.x + off, centre.y + half}});
        if (!once) run({{centre.x - off, centre.y - half}, {centre.x - off, centre.y + half}});
    }
    return laid;
}

LaidRuns radialRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop) {
    if (outline.kind != RunOutline::Kind::Circle) return {};
    const auto in = [&line](int number) { return line.dfInputs.at(number); };
    const double divisor = divisorOf(units);
    std::int32_t r1 = in(6);
    std::int32_t r2 = in(7);
    std::int32_t r3 = in(8);
    if (r1 < r3) std::swap(r1, r3);
    if (r2 < r3) std::swap(r2, r3);
    if (r1 < r2) std::swap(r1, r2);
    const double outer = in(1);
    const double clearance = in(5);
    const double clearRadius = roundHalfEven(outer - clearance);
    const auto near = [clearRadius](double value, double share) {
        return std::abs(value - share * clearRadius) <= 0.15 * clearRadius;
    };
    const bool standard = r1 > 0 && r2 > 0 && r3 > 0 && clearRadius > 0 && r1 > r2 && near(clearRadius - r1, 0.5) &&
                          near(clearRadius - r2, 0.75);
    const int part = in(9);
    const bool partCircle = part >= 5 && part < 360;
    int rings = (in(6) > 0) + (in(7) > 0) + (in(8) > 0);
    if (rings == 0) rings = 1;
    const int size = barSizeNumber(line.szGr.trimmed());
    const double diameter = lengthToDrawingUnits(size, units);
    const Point centre = outline.placement.base;
    const int count = barCountForSpan(roundHalfEven((outer - clearance) * 2 * pi), in(2));
    LaidRuns laid;
    for (int k = 1; k <= count; ++k) {
        int kind = k - (k - 1) / rings * rings;
        if (standard) kind = std::array{3, 1, 3, 2}.at(static_cast<std::size_t>(k % 4));
        const double length = std::floor(outer - in(5 + kind) - clearance);
        const double turn = (k - 1.0) / count * 360;
        if (length != 0) {
            const RunSplit split = runStockSplit(
                {.length = whole(length / divisor), .stock = whole(in(3) / divisor), .lap = whole(in(4) / divisor)},
                units, shop);
            const double inner = in(5 + kind) / divisor;
            const Point start{centre.x + inner * std::cos(detailingRadians(turn)),
                              centre.y + inner * std::sin(detailingRadians(turn))};
            // The bar runs outward from its inner radius, as long as the line's bar is.
            laid.runs.push_back({BarRun{.bar = {start, {start.x + length / divisor, start.y}},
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
        if (partCircle ? turn >= part : turn > radialSample) break;
    }
    return laid;
}

namespace {

/// A straight bar of a pad, split into stock lengths without hooks.
struct PadBars {
    const BarlineRecord& line;
    Units units;
    const Shop& shop;
    double divisor;
    int size = 0;
    double diameter = 0;
    LaidRuns laid{};

    void add(Point start, Point end, double length, double turn, double spacing, double lap) {
        const auto in = [this](int number) { return line.dfInputs.at(number); };
        const RunSplit split = runStockSplit(
            {.length = whole(length / divisor), .stock = whole(in(5) / divisor), .lap = whole(in(6) / divisor)}, units,
            shop);
        laid.runs.push_back({BarRun{.bar = {start, end},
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
    const double divisor = divisorOf(units);
    const double a = octagon ? pi / 8 : pi / 6;
    double radius = in(1);
    double side = in(2);
    const double clearance = in(3);
    const double spacing = in(4);
    const double edgeLap = in(10);
    double across = in(11);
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
    const Point centre{base.x + side / divisor / 2, base.y + across / divisor / 2};
    apothem -= clearance;
    side = 2 * apothem * std::tan(a);
    radius = std::sqrt((side / 2) * (side / 2) + apothem * apothem);

    PadBars pad{line, units, shop, divisor};
    pad.size = barSizeNumber(line.szGr.trimmed());
    pad.diameter = lengthToDrawingUnits(pad.size, units);
    pad.laid.placement = outline.placement;
    const double mp = mostPairs(shop);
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
        for (double y = 0.5 * spacing; ++n <= mp && y <= apothem; y += spacing)
            horizontalPair(y, 2 * (radius - y / std::tan(pi / 3)));
        const int k = floorToInt((side / 2 - 0.5 * spacing) / spacing) + 1;
        const double full = 2 * apothem;
        if (full == 0) edges = false;
        n = 0;
        bool ended = !edges;
        for (int j = 1; j <= k && !ended; ++j) {
            if (++n > mp)
                ended = true;
            else
                verticalPair((j - 0.5) * spacing, full);
        }
        for (double x = (k + 0.5) * spacing; !ended && x <= radius; x += spacing) {
            if (++n > mp) break;
            const double h = (x - side / 2) * std::tan(pi / 3);
            verticalPair(x, 2 * (apothem - h));
        }
    } else if (spacing > 0) {
        const bool centreBars = in(13) == 1;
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
            if (x > apothem) x = apothem;
            if (++n > mp) break;
            const double h = (x - side / 2) / std::tan(pi / 4);
            four(x, 2 * (apothem - h));
            if (x == apothem) break;
        }
    }
    if (!edges || in(8) == 0) return std::move(pad.laid);

    pad.size = in(8);
    pad.diameter = lengthToDrawingUnits(pad.size, units);
    const double sideLength = whole(side);
    const double halfBar = whole(side / 2 + edgeLap / 2);
    const double ad = apothem / divisor;
    const double s = sideLength / divisor;
    const double r = radius / divisor;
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
        lay({{{xc - s / 2, yc + ad}, {xc + s / 2, yc + ad}, 0},
             {{xc - s / 2, yc - ad}, {xc + s / 2, yc - ad}, 120},
             {{xc + s / 2, yc - ad}, {xc - s / 2, yc - ad}, -120}},
            sideLength);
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

std::optional<RunLayout> runLayoutOf(FunctionCode code) {
    switch (code) {
    case FunctionCode::Line:
    case FunctionCode::Grid:
    case FunctionCode::Grix:
    case FunctionCode::Cmuv:
    case FunctionCode::Vary: return rectangularRuns;
    case FunctionCode::Circ: return circularSlabRuns;
    case FunctionCode::Radi: return radialRuns;
    case FunctionCode::Hexa:
    case FunctionCode::Octa: return polygonPadRuns;
    default: return std::nullopt;
    }
}

} // namespace torvik
