/*
 * Lays out the bars of a four-sided outline as runs to draw, in one direction or, for Grid and
 * Grix, in two that cross. For each direction layOut turns the stored inputs into drawing units,
 * picks the sides that the bars span, splits the bar into stock pieces, and counts and spaces the
 * bars. It then hands them to lay, which adds one run for each bar drawn. A Direction carries the
 * figures between these steps, while the bar length and the growing result are members that the
 * steps share.
 */
#include "cad/runs/structure_runs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "barlist/functions/generation.h"
#include "cad/geometry/segments.h"
#include "cad/runs/run_measures.h"
#include "cad/runs/run_split.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_rounding.h"
#include "core/records/release_record.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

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

// Input numbers in the order of the fields above. layOut takes clearance and spacing from here,
// but its switch and varyingBar write their input numbers out, so a renumbered input has to change
// in both places.
constexpr std::array<RectangularInputs, 5> rectangularInputs{{
    {FunctionCode::Line, 9, 3, 6, 4, 5, 7, 8, 0, 0},
    {FunctionCode::Grid, 10, 3, 0, 4, 5, 6, 7, 8, 9},
    {FunctionCode::Grix, 14, 3, 0, 4, 5, 6, 7, 8, 9},
    {FunctionCode::Cmuv, 2, 4, 5, 0, 7, 0, 0, 0, 0},
    {FunctionCode::Vary, 8, 4, 7, 5, 6, 9, 10, 0, 0},
}};

/// The run state of one direction of a rectangular code, in drawing units.
struct Direction {
    // Bars start on side a-b and end on side c-d. Both are listed in the same sense, so equal
    // distances from a and c give the two ends of one bar.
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
          divisor_(runDivisor(units)) {
        for (const RectangularInputs& row : rectangularInputs)
            if (row.code == work_.code) inputs_ = row;
    }

    LaidRuns layOut();

private:
    int input(int number) const { return number == 0 ? 0 : work_.input(number); }
    double drawn(int number) const { return input(number) / divisor_; }
    /// In drawing units; the bar is cut as its line is, to the whole stored unit.
    RunSplit split(double length, double stock, double lap, double hook1, double hook2, bool hookOnStock,
                   int size) const {
        return runStockSplitStored({.length = length * divisor_,
                                    .stock = stock * divisor_,
                                    .lap = lap * divisor_,
                                    .hook1 = hook1 * divisor_,
                                    .hook2 = hook2 * divisor_,
                                    .hookOnStock = hookOnStock,
                                    .barSize = size},
                                   units_, shop_);
    }
    void varyingBar(Direction& run, int k);
    void lay(Direction& run, int direction);

    // Stays ahead of work_, whose constructor receives it: members are built in the order of their
    // declaration.
    ReleaseRecord release_{};
    Generation work_;
    const RunOutline& outline_;
    const Units units_;
    const Shop& shop_;
    const double divisor_;
    RectangularInputs inputs_{};
    LaidRuns laid_{};
    // In drawing units. layOut sets it for a direction and varyingBar for each bar; it has to be
    // current before lay builds a run.
    double barLength_ = 0;
};

// Finds bar k, counted from 1, by interpolating its length between inputs 1 and 2 across the span
// in input 3. Count and spacing come first because the bar's place depends on them. With inputs of
// 2000, 3000 and 1000 mm, clearance 50, no set-in and a spacing of 300, bar 2 stands at 350, its
// share is 0.35 and its length is 2000 - 100 + 350 = 2250.
void RectangularLaying::varyingBar(Direction& run, int k) {
    run.clearance = drawn(8);
    const double c = run.clearance;
    const double f = run.setIn;
    const Length netSpan = roundHalfEven(input(3) - 2 * (c + f) * divisor_);
    run.count = work_.fcnBarCount(netSpan, input(4), {3, 4, 7});
    if (run.count > 1) run.spacing = (drawn(3) - 2 * (c + f)) / (run.count - 1);
    // Bar 0 would stand one spacing before the first; where that falls below zero, it takes the
    // length at input 1 less the clearances.
    const double t = std::max(0.0, (c + f + (k - 1) * run.spacing) * divisor_);
    const double share = input(3) != 0 ? t / input(3) : 0;
    // Cut down to the whole stored unit, and rounded as the shop rounds lengths, as the line of the bar is.
    constexpr double arithmeticSlack = 1e-6;
    // The slack keeps a length that floating point left at 2249.9999999 from being cut to 2249.
    const double stored = input(1) - 2 * c * divisor_ + share * (input(2) - input(1));
    barLength_ = roundLenIfSet(checkedFigure(floorToInt64(stored + arithmeticSlack)), units_, shop_) / divisor_;
    run.stock = drawn(5);
    run.lap = drawn(6);
    run.hook1 = wholeUnits(drawn(9));
    run.hook2 = wholeUnits(drawn(10));
    run.split = split(barLength_, run.stock, run.lap, run.hook1, run.hook2, false, 0);
}

void RectangularLaying::lay(Direction& run, int direction) {
    const FunctionCode code = work_.code;
    const bool vary = code == FunctionCode::Vary;
    const CadSettings& cad = shop_.cad;
    const int most = vary ? cad.varyRunBarsDrawn : cad.runBarsDrawn;
    const double c = run.clearance;
    const double setBack = offsetOrDefault(c + run.setIn, units_);
    const double diameter = lengthToDrawingUnits(run.size, units_);
    // The one bar drawn then carries the whole count. Bars of Vary differ in length, so none can
    // stand for the rest.
    const bool oneStandsForAll = cad.runLabelSingle && cad.runBarsDrawn == 1 && code != FunctionCode::Vary;
    for (int position = 1; position <= run.count && position <= most; ++position) {
        const double t = setBack + (position - 1) * run.spacing;
        const Point p = pointAlongSegment({run.a, run.b}, t);
        Point q = pointAlongSegment({run.c, run.d}, t);
        // The clearances would use up the bar or make its ends cross. Its position still counts,
        // so later bars keep their places.
        if (distance(p, q) <= 2 * c) continue;
        if (vary) q.x = p.x;
        // Has to precede the run below, which takes this bar's length and split from it.
        if (vary) varyingBar(run, position);
        const Point start = pointAlongSegment({p, q}, c);
        const Point end = pointAlongSegment({q, p}, c);
        const bool cmuv = code == FunctionCode::Cmuv;
        BarRun bar{.bar = {start, end},
                   .lineLength = lineLengthDrawn(barLength_ * divisor_, units_, shop_),
                   .stock = run.stock,
                   .lap = run.lap,
                   .fullBars = run.split.fullBars,
                   .shortLength = run.split.shortLength,
                   .endBar = cmuv ? 0 : run.split.endBar,
                   .startHook = cmuv ? 0 : run.hook1,
                   .endHook = cmuv ? wholeUnits(drawn(9)) : run.hook2,
                   .size = run.size,
                   .diameter = diameter,
                   .spacing = run.spacing};
        int quantity = 1;
        if (oneStandsForAll) {
            bar.barsShown = run.count;
            quantity = run.count;
            const double across = cmuv || direction == 2 ? start.x : start.y;
            // Coordinate of the last bar: 5 bars spaced 12 from 100 give 4 * 12 + 100 = 148.
            if (run.count > 1) bar.rangeEnd = (run.count - 1) * run.spacing + across;
        }
        laid_.runs.push_back({bar, quantity});
    }
}

// Gives an empty result unless the outline is a polyline of at least four vertices, as the sides
// come from the first four. The length has to be known before the orientation is chosen, and the
// sides before the switch, since Cmuv moves them.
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
            // The bars run along whichever of the first two sides is nearer their length. A bar of
            // 96 against sides of 100 and 40 differs by 4 and 56, so it runs along the first.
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
            run.hook1 = wholeUnits(drawn(7));
            run.hook2 = wholeUnits(drawn(8));
            run.split = split(barLength_, run.stock, run.lap, run.hook1, run.hook2, input(12) == 1, run.size);
            // Counted in the job's own units, as the bar lines are.
            const Length net = roundHalfEven(input(2) - 2 * (c + f) * divisor_);
            run.count = work_.fcnBarCount(net, input(3), {2, 3, 6});
            if (run.count > 1) {
                // A span of zero can still have a count above one. The working record then gets 12
                // inches (48 quarters) or 300 mm, as the spacing below would otherwise not be
                // positive.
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
            run.hook1 = wholeUnits(drawn(direction == 1 ? 6 : 8));
            run.hook2 = wholeUnits(drawn(direction == 1 ? 7 : 9));
            run.split = split(barLength_, run.stock, run.lap, run.hook1, run.hook2, false, run.size);
            const int spacing = direction == 2 && code == FunctionCode::Grix && input(11) > 0 ? input(11) : input(3);
            const int span = direction == 1 ? input(2) : input(1);
            run.count = barCountForSpan(roundHalfEven(span - 2 * (c + f) * divisor_), spacing);
            // Spreads the bars evenly over what the offsets leave: 10 bars over 3000 with c + f =
            // 150 stand 2700 / 9 = 300 apart.
            if (run.count > 1) run.spacing = (span / divisor_ - 2 * (c + f)) / (run.count - 1);
            break;
        }
        case FunctionCode::Cmuv: {
            run.stock = (input(6) + input(7)) / divisor_;
            run.lap = drawn(7);
            run.split = split(barLength_, run.stock, run.lap, 0, 0, false, 0);
            if (input(9) > 0 && run.split.shortLength == 0 && run.lap > 0) run.split.shortLength = run.lap;
            // Joins the closing bar to the last stock bar where the shop's limit allows, keeping
            // at least one full bar. The reach is unchanged: with stock 240 and lap 30, three full
            // bars and a closing 50 cover 3 * 210 + 50 = 680, as do two and a closing 260.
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
                    run.split.shortLength = shortBar - run.lap + run.stock;
                }
            }
            const Length net = roundHalfEven(input(3) - 2 * c * divisor_);
            run.count = work_.fcnBarCount(net, input(4), {3, 4, 5});
            // A span narrower than one spacing still gets two bars when the count came out as 0.
            if (input(3) > 0 && run.count == 0 && input(3) < input(4)) run.count = 2;
            if (run.count > 1) run.spacing = (drawn(3) - 2 * c) / (run.count - 1);
            run.a.y -= c;
            run.b.y = run.a.y;
            run.c.y -= c;
            run.d.y = run.c.y;
            break;
        }
        // Sets the count and spacing that lay needs before its first bar; lay then repeats the
        // call for each bar.
        case FunctionCode::Vary: varyingBar(run, 1); break;
        default: return {};
        }
        if (run.count > 0) lay(run, direction);
    }
    // Empties the member, so an object can lay out once.
    return std::move(laid_);
}

} // namespace

LaidRuns rectangularRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop) {
    return RectangularLaying(line, outline, units, shop).layOut();
}

} // namespace torvik
