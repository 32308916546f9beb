/*
 * Turns the inputs of one column storey into bar lines, and into paths and labels for the bars.
 * The constructor lays out this storey and the one above in shared coordinates. Then laidOut()
 * pairs their bars, sends each lower bar down a continuing or an ending route, adds dowels for
 * unpaired upper bars, merges like lines and hands out labels. The bar being worked on is named by
 * source_, which must be set before a route runs, because the routes write kind and path through
 * current() and store the source beside each line.
 */
#include "barlist/functions/columns/vertical_bars.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "barlist/functions/columns/bar_positions.h"
#include "barlist/functions/generation.h"
#include "bends/catalogue/standard_hooks.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/numbers/geometry.h"
#include "core/numbers/point.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

using enum Dim;
using Kind = ColumnBarKind;

constexpr int mostBarsOnFace = 200;
// Height for each unit of sideways offset in a crank: an offset of 10 takes 60 of height.
constexpr double crankSlope = 6;

/// The bars of one storey, in the coordinates of the lower one.
struct Storey {
    ColumnSection section;
    std::vector<ColumnBarPosition> bars{};
    int firstSize = 0, secondSize = 0;

    int sizeOf(const ColumnBarPosition& bar) const { return bar.secondBar ? secondSize : firstSize; }

    /// In proportion to the area of the bars.
    double steel() const {
        // Sizes come from sizeOf() and not from the bars' own size field, which is still 0 when
        // laidOut() compares the storeys.
        double sum = 0;
        for (const ColumnBarPosition& bar : bars) sum += std::pow(sizeOf(bar), 2);
        return sum;
    }
};

std::vector<ColumnBarPosition> layOut(const ColumnSection& section, Units units) {
    // Checked before the layout, which divides by one less than the number of bars on a face.
    if (std::min(section.n, section.m) < 2 || std::max(section.n, section.m) > mostBarsOnFace)
        refuseInputs("N and M count the bars on a face of the column, corners included: from 2 to 200.");
    return colmBarPositions(section, units);
}

/// The length of a leg that climbs from one point to the next.
Length leg(Point from, Point to) {
    // A distance is never negative, so without this test a leg that runs downwards would come out
    // as an ordinary length.
    if (to.z < from.z) refuseInputs("The storey is too low for these vertical bars.");
    return checkedFigure(roundHalfEven64(distance3d(from.x, from.y, from.z, to.x, to.y, to.z)));
}

bool isHook(int answer) {
    return answer == 90 || answer == 91;
}

/// The bar that a line was made for, before like lines are merged.
struct LineSource {
    bool above = false; ///< A dowel, for a bar of the column above.
    int index = 0;
};

/// What a line is, whatever its quantity.
std::string identityOf(BarlineRecord line, Units units) {
    // Works on a copy. With the quantity cleared, a merged line can be matched with the single-bar
    // lines that went into it.
    line.qty = 0;
    return lineIdentity(line, units);
}

class ColumnVerticals {
public:
    ColumnVerticals(const ColmInputs& column, Units units, const Shop& shop)
        : column_(column), units_(units), shop_(shop), inch_(units.imperial() ? quartersPerInch : mmPerInch),
          floor_(column.floorToFloor), dx_(1.0 * column.nextOffset.right - column.nextOffset.left),
          dy_(1.0 * column.nextOffset.top - column.nextOffset.bottom) {
        // Without a beam the clearance is 0, which spaces the bars evenly, whatever clearance the
        // inputs hold.
        const Length beam = isBlank(column.wBeam) ? 0 : column.wBeamClearance;
        const int tie = column.ties.size;
        below_ = {{column.x, column.y, column.n, column.m, column.secondQuantity, column.tieClearance, tie, beam},
                  {},
                  column.first.size,
                  column.second.size};
        above_ = {{column.nextX, column.nextY, column.nextN, column.nextM, column.nextSecondQuantity,
                   column.tieClearance, tie, beam},
                  {},
                  column.first.nextSize,
                  column.second.nextSize};
        below_.bars = layOut(below_.section, units);
        // Counts that add up to 2 or less mean that there is no column above. Any larger sum must
        // pass layOut(): 1 and 1 leave the storey empty, while 1 and 4 are refused. The sum is
        // taken in 64 bits so that it can't overflow.
        if (std::int64_t{column.nextN} + column.nextM > 2) above_.bars = layOut(above_.section, units);
        // Kept from before the shift, so that labelled() can give back the exact coordinates
        // without the rounding of adding and subtracting the offsets.
        aboveLaidOut_ = above_.bars;
        for (ColumnBarPosition& bar : above_.bars) {
            bar.x += dx_;
            bar.y += dy_;
        }
    }

    // Moves the bars out of the object, hence callable only on one that is being given up.
    ColumnVerticalBars laidOut() && {
        const bool sameSection = column_.x == column_.nextX && column_.y == column_.nextY;
        // No dowels when the section stays the same and the steel below is at least that above.
        const bool dowelled = column_.dowelEmbedment >= 1 && !(sameSection && below_.steel() >= above_.steel());
        // Pairing decides the route of each bar, and alignSecondBars() follows its links. Both
        // must come before the loops, because the second-bar flags settle sizes, laps and starting
        // heights.
        pairBars();
        alignSecondBars();
        for (int i = 0; i < countOf(below_.bars); ++i) {
            ColumnBarPosition& bar = below_.bars[i];
            bar.size = below_.sizeOf(bar);
            if (bar.size < 1) continue;
            source_ = {false, i};
            bar.partner ? continuingBar(bar, above_.bars[*bar.partner]) : endingBar(i);
        }
        for (int j = 0; j < countOf(above_.bars); ++j) {
            // The size of an upper bar is stored only in this loop, so the routes of the lower
            // bars ask above_.sizeOf() instead.
            ColumnBarPosition& upper = above_.bars[j];
            upper.size = above_.sizeOf(upper);
            source_ = {true, j};
            if (dowelled && !upper.partner && upper.size >= 1) dowel(upper);
        }
        return labelled();
    }

private:
    double reach() const { return 3 * inch_; }
    double diameter(int size) const { return lengthToInternalUnits(size, units_); }
    bool isSmall(int size) const { return countWithinLimit(size, units_.sizes == SizeMode::Imperial); }
    Length hookOf(int size) const { return standardHookDim(A, "2", size, false, units_, shop_); }
    const ColmInputs::Verticals& groupOf(const ColumnBarPosition& bar) const {
        return bar.secondBar ? column_.second : column_.first;
    }
    Point foot(const ColumnBarPosition& bar) const { return {bar.x, bar.y, 1.0 * groupOf(bar).startAboveFloor}; }
    Length lapOf(const ColumnBarPosition& bar) const {
        // A second group without a lap of its own borrows that of the first.
        return groupOf(bar).lap != 0 ? groupOf(bar).lap : column_.first.lap;
    }

    /// The height at which a bar ends that laps `upper` by `lap`.
    double topFor(const ColumnBarPosition& upper, Length lap) const {
        // Second bars count only if the column has bars besides its four corners. Without them, a
        // positive projection overrides the lap: with the floor at 480, a projection of 100 ends
        // the bar at 580. With no projection, a lap of 120 that starts 8 above the floor ends it
        // at 608.
        const bool hasSecondBars = column_.secondQuantity != 0 && below_.section.barCount() > 4;
        if (!hasSecondBars && column_.projection > 0) return floor_ + column_.projection;
        return floor_ + groupOf(upper).lapAboveNextFloor + lap;
    }

    /// Each bar takes the nearest free bar above, if that is within reach.
    void pairBars() {
        if (above_.bars.empty()) return;
        const std::vector<int> upperOrder = colmBarVisitOrder(above_.section);
        // A bar above that has been taken is not offered again, so the visit order affects the
        // result: corners choose first.
        for (const int i : colmBarVisitOrder(below_.section)) {
            ColumnBarPosition& bar = below_.bars[i];
            double nearest = HUGE_VAL;
            for (const int j : upperOrder) {
                const ColumnBarPosition& upper = above_.bars[j];
                const double apart = distance2d(bar.x, bar.y, upper.x, upper.y);
                // At equal distances the earlier bar in the visit order stays chosen, and a bar
                // exactly at the reach still qualifies. Partner 0 counts as taken, because the
                // test is on the optional and not on its value.
                if (upper.partner || apart >= nearest || apart > reach()) continue;
                nearest = apart;
                bar.partner = j;
            }
            if (bar.partner) {
                // Claimed only after the search, since bar.partner may have moved on to nearer
                // bars several times.
                above_.bars[*bar.partner].partner = i;
                bar.kind = Kind::Continues;
            }
        }
    }

    /// Where both storeys have as many second bars and all of them continue, they continue into each other.
    void alignSecondBars() {
        const auto allowed = [](const Storey& storey) {
            return std::min(storey.section.secondQuantity, countOf(storey.bars) - 4);
        };
        // An empty storey above gives -4 here, which never equals a positive count below.
        if (allowed(below_) <= 0 || allowed(below_) != allowed(above_)) return;
        // Changes a copy, so that a second bar without a partner can abandon the attempt and leave
        // the flags above as they were laid out. The copy keeps the partner links.
        std::vector<ColumnBarPosition> aligned = above_.bars;
        for (ColumnBarPosition& bar : aligned) bar.secondBar = false;
        for (const ColumnBarPosition& bar : below_.bars) {
            if (!bar.secondBar) continue;
            if (!bar.partner) return;
            aligned[*bar.partner].secondBar = true;
        }
        above_.bars = std::move(aligned);
    }

    /// The bar that lines are being made for.
    ColumnBarPosition& current() { return source_.above ? above_.bars[source_.index] : below_.bars[source_.index]; }

    // Grows lines_ and sources_ together, since labelled() matches them by index. The returned
    // reference lasts only until the next append, which may move the lines. Each line starts with
    // a quantity of one, before merging.
    BarlineRecord& append(const std::string& size, std::string_view note, std::optional<LineSource> source) {
        BarlineRecord& line = lines_.emplace_back();
        sources_.push_back(source);
        line.qty = 1;
        line.szGr = size;
        line.comment = note;
        return line;
    }

    // For a line of the current bar, which takes the label of that line in the end.
    BarlineRecord& append(int size, std::string_view note) { return append(std::to_string(size), note, source_); }

    /// The current bar runs straight from `from` to `to`.
    void straightBar(int size, std::string_view note, Point from, Point to, Kind kind) {
        current().kind = kind;
        current().points = {from, to};
        append(size, note).tagLen = leg(from, to);
    }

    void bentBar(int size, std::string_view note, std::string_view type, const Dimensions& legs) {
        BarlineRecord& line = append(size, note);
        line.typ = type;
        line.dim = legs;
    }

    /// Straight up from `start`, then sloping over to `crankTop`, then straight up to the height `top`.
    void crankedBar(int size, std::string_view note, Point start, Point crankTop, double top, double offset,
                    Kind kind) {
        // The foot of the slope is found downwards from its top. If the storey is too low for the
        // crank, this point falls below the start and leg() refuses. C is measured between the
        // points, while H is the offset as passed in.
        const Point crankFoot{start.x, start.y, crankTop.z - crankSlope * offset};
        const Point end{crankTop.x, crankTop.y, top};
        ColumnBarPosition& bar = current();
        bar.kind = kind;
        bar.points = {start, crankFoot, crankTop, end};
        bar.crankOffset = offset;
        bentBar(size, note, "3",
                {{B, leg(start, crankFoot)},
                 {C, leg(crankFoot, crankTop)},
                 {D, leg(crankTop, end)},
                 {H, roundHalfEven(offset)}});
    }

    /// Towards the middle of the column along x, from where `bar` stands.
    double inwards(const ColumnBarPosition& bar) const { return bar.x <= column_.x / 2.0 ? 1 : -1; }

    void continuingBar(const ColumnBarPosition& bar, const ColumnBarPosition& upper) {
        const int size = below_.sizeOf(bar);
        const int upperSize = above_.sizeOf(upper);
        // Tested before a height is worked out, since this lap is a marker and not a length.
        if (lapOf(upper) == couplerLap) return coupledBar(bar, upper);
        const double top = topFor(upper, lapOf(upper));
        // The bar may lean, as it runs from its own foot to the place of the bar above.
        if (column_.noCrank) return straightBar(size, "", foot(bar), {upper.x, upper.y, top}, Kind::Continues);

        constexpr std::string_view note = "VB lap w/above bar";
        // A quarter inch of space plus the thickness of the upper bar: 1.25 inches for a bar 1
        // inch thick.
        const double besideUpper = (inch_ / 4 + diameter(upperSize)) * inwards(bar);
        if (isSmall(size)) {
            // A bar right under its bar above is set beside it.
            const double x = upper.x == bar.x ? bar.x + besideUpper : bar.x;
            return straightBar(size, note, {x, bar.y, foot(bar).z}, {x, upper.y, top}, Kind::Projects);
        }
        // Second bars ignore this setting and finish their crank where the lap above the floor
        // begins.
        const bool belowFloor = column_.crankBelowNextFloor >= 1 && !bar.secondBar;
        const double crankTop =
            belowFloor ? floor_ - column_.crankBelowNextFloor : floor_ + groupOf(upper).lapAboveNextFloor;
        // The offset adds both diameters to the distance in plan: 4, 4 and 2 give 10, so the slope
        // takes 60 of height.
        crankedBar(size, note, foot(bar), {upper.x + besideUpper, upper.y, crankTop}, top,
                   diameter(size) + diameter(upperSize) + distance2d(bar.x, bar.y, upper.x, upper.y), Kind::Continues);
    }

    /// Each end stops half an inch short, inside its coupler.
    void coupledBar(const ColumnBarPosition& bar, const ColumnBarPosition& upper) {
        const int size = below_.sizeOf(bar);
        const int upperSize = above_.sizeOf(upper);
        const std::string coupler = size == upperSize
                                        ? "COUPLER"
                                        : "#" + std::to_string(size) + "-#" + std::to_string(upperSize) + " TRAN CPLR";
        const Point gap{0, 0, inch_ / 2};
        straightBar(size, column_.noCrank ? "" : "VB use " + coupler, foot(bar) + gap,
                    Point{upper.x, upper.y, topFor(upper, 0)} - gap, Kind::Continues);
        // The coupler is a line of its own without a source, so no bar takes a label from it.
        if (!column_.noCrank) append("ACC", coupler, std::nullopt).accDesc = coupler;
    }

    bool outsideColumnAbove(const ColumnBarPosition& bar) const {
        // The reach counts from the tie line of the column above, not from its face. With a tie
        // clearance of 1.5 inches the margin is 1.5, so a bar up to that far outside the face
        // still projects. In the top storey each bar counts as outside and stops.
        const double margin = reach() - column_.tieClearance;
        return above_.bars.empty() || bar.x < dx_ - margin || bar.x > dx_ + column_.nextX + margin ||
               bar.y < dy_ - margin || bar.y > dy_ + column_.nextY + margin;
    }

    /// How far the column above steps at the faces of a bar; nothing when that is more than a crank can follow.
    std::optional<double> faceOffset(int position) const {
        // How far each face moves from this column to the one above. Going from 24 wide to 20 with
        // dx_ at 2, the low x face moves by 2 and the high one by 2 + 20 - 24 = -2. A corner takes
        // the larger movement of its two faces, regardless of sign.
        const std::pair<ColumnFace, double> steps[] = {{ColumnFace::LowY, dy_},
                                                       {ColumnFace::HighY, dy_ + column_.nextY - column_.y},
                                                       {ColumnFace::LowX, dx_},
                                                       {ColumnFace::HighX, dx_ + column_.nextX - column_.x}};
        double offset = 0;
        for (const auto& [face, step] : steps) {
            if (columnBarOnFace(face, position, below_.section)) offset = std::max(offset, std::abs(step));
        }
        return offset <= reach() ? std::optional(offset) : std::nullopt;
    }

    void endingBar(int position) {
        const ColumnBarPosition& bar = below_.bars[position];
        if (outsideColumnAbove(bar)) return stoppingBar(bar);
        const int size = below_.sizeOf(bar);
        const double top = floor_ + column_.projection;
        constexpr std::string_view note = "VB proj abv FF";
        const std::optional<double> step = faceOffset(position);
        // An empty step must leave here, because the crank below reads its value.
        if (!step || shop_.settings.columnSmallBarPath || isSmall(size))
            return straightBar(size, note, foot(bar), {bar.x, bar.y, top}, Kind::Projects);
        const double offset = diameter(size) + diameter(column_.ties.size) + *step;
        // Shifts along x only, towards the column above. A bar already within its width keeps its
        // x.
        const double over = bar.x < dx_ ? offset : bar.x > dx_ + column_.nextX ? -offset : 0;
        crankedBar(size, note, foot(bar), {bar.x + over, bar.y, floor_}, top, offset, Kind::Projects);
        current().cranked = true;
    }

    /// Where a hook of `answer` (90 or 91) ends, from `at`: 90 turns towards the middle of the column, 91 away.
    Point hookEnd(Point at, int answer, Length hook) const {
        // In a column 24 wide, a hook of 8 at x 20 ends at 12 for answer 90 and at 28 for 91.
        const double towards = (answer == 90 ? 1 : -1) * (at.x > column_.x / 2.0 ? -1 : 1);
        return {at.x + towards * hook, at.y, at.z};
    }

    void stoppingBar(const ColumnBarPosition& bar) {
        const int size = below_.sizeOf(bar);
        const Point top{bar.x, bar.y, floor_ - column_.topClearance};
        // Worked out before the hooks are looked at, so a storey too low is refused with or
        // without them.
        const Length length = leg(foot(bar), top);
        const Length hook = hookOf(size);
        constexpr std::string_view note = "VB term below FF";
        if (!isHook(column_.topHook) && !isHook(column_.bottomHook))
            return straightBar(size, note, foot(bar), top, Kind::Stops);
        ColumnBarPosition& stopping = current();
        stopping.kind = Kind::Stops;
        stopping.points = {foot(bar), top};
        if (isHook(column_.topHook)) stopping.points.push_back(hookEnd(top, column_.topHook, hook));
        // The path runs from foot to top, so the bottom hook goes in at the front.
        if (isHook(column_.bottomHook))
            stopping.points.insert(stopping.points.begin(), hookEnd(foot(bar), column_.bottomHook, hook));
        // Two hooks that turn the same way make a type 2, opposite ones a type 8. With a single
        // hook, leg A is the hook when it is at the top, and the long leg when it is at the
        // bottom.
        if (isHook(column_.topHook) && isHook(column_.bottomHook)) {
            bentBar(size, note, column_.topHook == column_.bottomHook ? "2" : "8", {{A, hook}, {B, length}, {G, hook}});
        } else if (isHook(column_.topHook)) {
            bentBar(size, note, "2", {{A, hook}, {B, length}});
        } else {
            bentBar(size, note, "2", {{A, length}, {B, hook}});
        }
    }

    /// Outside the ties of the column below, a dowel has only the beam or slab to stand in.
    void dowel(const ColumnBarPosition& upper) {
        const int size = above_.sizeOf(upper);
        const double cover = column_.tieClearance;
        const double slab = column_.ties.slabDepth;
        const bool outside =
            upper.x < cover || upper.x > column_.x - cover || upper.y < cover || upper.y > column_.y - cover;
        // With a cover of 6, a slab of 32 and an embedment of 48, an outside dowel is hooked, as
        // 48 - 6 = 42 reaches past the slab, and its depth is 32 - 6 = 26. Outside with no slab,
        // the depth is -6, so the dowel starts 6 above the floor.
        const bool hooked = outside && slab > 0 && column_.dowelEmbedment - cover >= slab;
        const double depth = hooked ? slab - cover : outside && slab <= 0 ? -cover : column_.dowelEmbedment;
        const Point from{upper.x, upper.y, floor_ - depth};
        const Point to{upper.x, upper.y, topFor(upper, lapOf(upper))};
        constexpr std::string_view note = "VB dowel bar";
        if (!hooked) return straightBar(size, note, from, to, Kind::Dowel);
        current().kind = Kind::Dowel;
        current().points = {from, to, to};
        bentBar(size, note, "2", {{A, hookOf(size)}, {B, leg(from, to)}});
    }

    /// Like lines merged, each numbered as its label, which the bars that made it take too.
    ColumnVerticalBars labelled() {
        std::vector<BarlineRecord> merged = lines_;
        mergeIdenticalLines(merged, units_);
        std::unordered_map<std::string, std::string> labels;
        for (std::size_t i = 0; i < merged.size(); ++i) {
            // Couplers get no label but still use up a number: a bar, a coupler and another bar
            // give labels 1 and 3.
            if (lineIsAcc(merged[i])) continue;
            merged[i].detLabel = std::to_string(i + 1);
            labels.try_emplace(identityOf(merged[i], units_), merged[i].detLabel.trimmed());
        }
        for (std::size_t k = 0; k < lines_.size(); ++k) {
            if (!sources_[k]) continue;
            const auto label = labels.find(identityOf(lines_[k], units_));
            if (label == labels.end()) continue;
            // Points source_ back at the bar that the line was made for, so that current() reaches
            // it.
            source_ = *sources_[k];
            current().label = label->second;
        }
        for (std::size_t j = 0; j < above_.bars.size(); ++j) {
            above_.bars[j].x = aboveLaidOut_[j].x;
            above_.bars[j].y = aboveLaidOut_[j].y;
        }
        return {std::move(merged), std::move(below_.bars), std::move(above_.bars)};
    }

    // Held by reference, like the shop, so both must outlive this object.
    const ColmInputs& column_;
    Units units_;
    const Shop& shop_;
    double inch_;
    double floor_;   ///< The height of the next floor.
    double dx_, dy_; ///< Where the column above begins.
    Storey below_, above_;
    std::vector<ColumnBarPosition> aboveLaidOut_; ///< Where the bars above stand in their own column.
    LineSource source_;
    std::vector<BarlineRecord> lines_;               ///< As made, one a bar or coupler.
    std::vector<std::optional<LineSource>> sources_; ///< The bar of each line; none for a coupler.
};

} // namespace

ColumnVerticalBars colmVerticalBarsLaidOut(const ColmInputs& column, Units units, const Shop& shop) {
    return ColumnVerticals(column, units, shop).laidOut();
}

std::vector<BarlineRecord> colmVerticalBars(const ColmInputs& column, Units units, const Shop& shop) {
    return colmVerticalBarsLaidOut(column, units, shop).lines;
}

} // namespace torvik
