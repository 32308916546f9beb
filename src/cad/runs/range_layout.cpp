/*
 * Turns a range's function line and outline into pieces of bar, the vertical ones before the
 * horizontal. For each direction it settles spacing, count, laps and clearances, steps bar lines
 * across the outline's box, cuts them at the outline and the openings, and splits what remains by
 * the stock length. Snapping and grouping compare pieces with one another, so they wait until a
 * direction is complete. Piece numbers, first-piece flags and run counts carry over from one
 * direction to the next, so the order of the two matters.
 */
#include "cad/runs/range_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "cad/geometry/segments.h"
#include "cad/runs/range_crossings.h"
#include "cad/runs/range_grouping.h"
#include "cad/runs/run_split.h"
#include "core/error.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/nominal_diameter.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// What one direction of a range is laid with.
struct DirectionSetUp {
    int direction = 2;
    double startClear = 0;
    double endClear = 0;
    double firstSetBack = 0;
    double lastSetBack = 0;
    double spacing = 0;
    int count = 0;
    int size = 0;
    double diameter = 0;
    double stock = 0;
    double lap = 0;
    double shortMaximum = 0;
    Segment firstEdge{}; ///< Positions advance along it,
    Segment farEdge{};   ///< and each bar runs from it to this one.
};

// Each side does two jobs: it holds back the ends of the bars that run towards it, and the
// outermost of the bars that run along it.
struct Clearances {
    double general = 0;
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};

// Serves for one layout: its counters and flags start fresh only when it is constructed, and it
// keeps references to the line, the area and the shop, which must outlive it.
class RangeLaying {
public:
    RangeLaying(const BarlineRecord& line, const RangeArea& area, Units units, const Shop& shop)
        : line_(line), area_(area), units_(units), shop_(shop), divisor_(units.imperial() ? 4.0 : 1.0),
          unitsPerInch_(units.imperial() ? 4.0 : 25.0) {}

    RangeLayout layOut();

private:
    int input(int number) const { return line_.dfInputs.at(number); }
    // Imperial inputs are in quarter inches and the drawing is in inches, so an input of 50 is
    // 12.5 drawn; metric inputs pass unchanged.
    double drawn(int number) const { return input(number) / divisor_; }

    /// Bars need laps where the stock that they are cut from is shorter than the outline. The verticals are cut from
    /// the horizontals' stock unless they have their own, and a blank stock lays each bar in one piece.
    bool lapsNeeded(int direction) const {
        const double stock = direction == 2 && input(10) > 0 ? drawn(10) : drawn(2);
        return stock > 0 && stock < (direction == 1 ? area_.box.width() : area_.box.height());
    }

    double inches(double count) const { return count * unitsPerInch_ / divisor_; }

    Clearances clearances() const;
    DirectionSetUp setUp(int direction, const Clearances& clear, RangeDirection& out) const;
    void layDirection(const DirectionSetUp& setUp, RangeDirection& out);
    void cross(const DirectionSetUp& setUp, Segment bar, int position, RangeDirection& out);
    void addPieces(const DirectionSetUp& setUp, const CrossingRows& rows, int position, RangeDirection& out);
    std::string labelText() const;
    std::string lengthText(Length length) const {
        return trimNulls(lenTextShortInches(length, units_, shop_)) + lenUnitSuffix(units_);
    }
    std::string sizeText(int size) const { return barSizeText(std::to_string(size), units_, shop_); }

    const BarlineRecord& line_;
    const RangeArea& area_;
    const Units units_;
    const Shop& shop_;
    const double divisor_;
    const double unitsPerInch_;

    bool firstPiece_ = true;
    bool firstHorizontalPiece_ = false;
    bool horizontalDirection_ = false;
    int pieceNumber_ = 0;
    std::map<int, double> lastLengthOfRow_{};
    std::map<int, int> repeatsOfRow_{};
    RangeLayout layout_{};
};

Clearances RangeLaying::clearances() const {
    Clearances clear{drawn(12), drawn(13), drawn(14), drawn(15), drawn(16)};
    // The general clearance fills in only when all four sides are zero. One side that is set makes
    // the zeros of the other three count as real: with 8 in input 12 and 12 in input 13, an
    // imperial range has 3 on the left and nothing on the other sides.
    if (input(13) == 0 && input(14) == 0 && input(15) == 0 && input(16) == 0)
        clear.left = clear.right = clear.bottom = clear.top = clear.general;
    return clear;
}

DirectionSetUp RangeLaying::setUp(int direction, const Clearances& clear, RangeDirection& out) const {
    const Box& box = area_.box;
    DirectionSetUp set{.direction = direction};
    const bool horizontal = direction == 1;
    set.startClear = horizontal ? clear.left : clear.bottom;
    set.endClear = horizontal ? clear.right : clear.top;
    set.firstSetBack = horizontal ? clear.bottom : clear.left;
    set.lastSetBack = horizontal ? clear.top : clear.right;

    const int spacingInput = !horizontal && input(9) != 0 ? input(9) : input(1);
    double spacing = spacingInput / divisor_;
    const double across = horizontal ? box.height() : box.width();
    // What lies between the first and last bar. `layDirection` passes the set-backs through the
    // same default, and the two must agree or the bars would not fill this extent.
    const double extent = across - offsetOrDefault(set.firstSetBack, units_) - offsetOrDefault(set.lastSetBack, units_);
    // An outline far larger than any slab, or one that the drawing gives no size, would lay more bars than memory
    // holds.
    constexpr double mostBarsAcross = 100'000;
    // The comparison is negated so that a quotient that is not a number is refused as well. This
    // has to come before the count is taken.
    if (!std::isfinite(extent) || (spacing > 0 && !(extent / spacing <= mostBarsAcross)))
        throw Error("Range", "the outline is too large to lay bars across at this spacing");
    const int symmetric = input(32);
    const bool spread = horizontal ? symmetric == 1 || symmetric == 3 : symmetric == 2 || symmetric == 3;
    // Spreading evens out the gaps: if 12 gives 11 bars over an extent of 115, the spacing becomes
    // 115 / 10 = 11.5. The count is then taken again from the new spacing.
    if (spread) {
        const int count = barCountForSpanReal(roundHalfEven(extent), spacing);
        if (count > 1) spacing = extent / (count - 1);
    }
    set.count = barCountForSpanReal(roundHalfEven(extent), spacing);
    set.spacing = spacing;
    // Too little room for a count still gets two bars, one at each set-back, with the whole extent
    // between them.
    if (set.count == 0) {
        set.count = 2;
        set.spacing = extent;
    }
    // The text keeps the spacing that was asked for, even when spreading has changed the one that
    // is laid.
    out.spacingText = trimNulls(lenTextShortInches(spacingInput, units_, shop_));

    set.size = !horizontal && input(8) != 0 ? input(8) : barSizeNumber(line_.szGr.trimmed());
    set.diameter = lengthToDrawingUnits(set.size, units_);
    set.stock = drawn(2);
    set.lap = drawn(3);
    if (!horizontal && input(10) > 0) set.stock = drawn(10);
    if (!horizontal && input(11) > 0) set.lap = drawn(11);
    out.lapText = trimNulls(lenTextShortInches(roundHalfEven(set.lap * divisor_), units_, shop_));
    const double lapMaximum = drawn(horizontal ? 18 : 19);
    // How far a lap may grow when splices are grouped: a lap of 24 with a maximum of 30 leaves 6.
    // A maximum that is blank or below the lap leaves nothing.
    out.lapAllowance = lapMaximum > set.lap ? lapMaximum - set.lap : 0;
    set.shortMaximum = drawn(horizontal ? 29 : 30);
    if (set.shortMaximum <= set.stock) set.shortMaximum = 0;
    out.lapNeeded = lapsNeeded(direction);

    const Point a{box.left, box.bottom};
    const Point d{box.right, box.top};
    // Both edges start from the same side and run the same way, so one distance along each gives
    // the two ends of a bar that is square to them.
    if (horizontal) {
        set.firstEdge = {a, {box.left, box.top}};
        set.farEdge = {{box.right, box.bottom}, d};
    } else {
        set.firstEdge = {a, {box.right, box.bottom}};
        set.farEdge = {{box.left, box.top}, d};
    }
    return set;
}

void RangeLaying::layDirection(const DirectionSetUp& set, RangeDirection& out) {
    // Lengths and repeats are kept by row number, which both directions use. Left in place, the
    // last vertical piece would be compared with the first horizontal one.
    lastLengthOfRow_.clear();
    repeatsOfRow_.clear();
    const int far = input(26);
    // Input 26 turns the laying round: 1 starts the verticals from the right, 2 the horizontals
    // from the top, and 3 does both.
    const bool fromFarSide = set.direction == 2 ? far == 1 || far == 3 : far == 2 || far == 3;
    const double gap = 2 * unitsPerInch_ / divisor_;
    const double across = set.direction == 1 ? area_.box.height() : area_.box.width();
    const double first = offsetOrDefault(set.firstSetBack, units_);
    const double last = offsetOrDefault(set.lastSetBack, units_);
    double previous = 0;
    for (int position = 1; position <= set.count; ++position) {
        double t = 0;
        const bool closing = position == set.count;
        // The last position ignores the spacing and sits at the opposite set-back, so the
        // remainder falls in the final gap. Across 100 with set-backs of 3, a spacing of 12 and 9
        // positions, the bars go at 3, 15 and so on to 87, then at 97. From the far side they go
        // at 97, 85 and so on to 13, then at 3.
        if (fromFarSide)
            t = closing ? first : across - last - (position - 1) * set.spacing;
        else
            t = closing ? across - last : first + (position - 1) * set.spacing;
        // A closing bar within two inches of the one before it (50 in metric) is left out: after a
        // bar at 96, one at 97 adds nothing.
        if (closing && std::abs(t - previous) <= gap) continue;
        previous = t;
        const Point p = pointAlongSegment(set.firstEdge, t);
        const Point q = pointAlongSegment(set.farEdge, t);
        if (distance(p, q) <= set.startClear + set.endClear) continue;
        cross(set, {p, q}, position, out);
    }
}

void RangeLaying::cross(const DirectionSetUp& set, Segment bar, int position, RangeDirection& out) {
    // Recorded before the outline is tried, so a position is kept even when its line crosses
    // nothing and makes no piece.
    layout_.positions.push_back(bar);
    CrossingRows rows = outlineCrossings(area_.outline, bar, set.direction);
    if (rows.empty()) return;
    if (!area_.openings.empty()) cutAtOpenings(rows, area_, set.direction);
    addPieces(set, rows, position, out);
}

void RangeLaying::addPieces(const DirectionSetUp& set, const CrossingRows& rows, int position, RangeDirection& out) {
    const int direction = set.direction;
    const std::size_t n = rows.size();
    const double openingClear = drawn(12);
    const Box& box = area_.box;
    const bool imperial = units_.imperial();
    const double shortest = shop_.cad.runLengthThreshold - 1;
    const bool horizontal = direction == 1;
    const double edgeStartHook = drawn(horizontal ? 4 : 6);
    const double edgeEndHook = drawn(horizontal ? 5 : 7);
    const int edgeKind = input(20);
    const double openingHook = drawn(horizontal ? 21 : 23);
    const int openingKind = input(horizontal ? 22 : 24);
    const int repeatCount = shop_.cad.rangRunBarsDrawn;

    // Crossings come in pairs, where bar begins and where it stops, so four crossings make two
    // pieces with a gap between them. A last crossing without a partner is passed over.
    for (std::size_t s = 0; s + 1 < n; s += 2) {
        const Point unmovedStart = rows[s];
        const Point unmovedEnd = rows[s + 1];
        const bool startAtOpening = unmovedStart.z != 0;
        const bool endAtOpening = unmovedEnd.z != 0;
        const Segment stretch{{unmovedStart.x, unmovedStart.y}, {unmovedEnd.x, unmovedEnd.y}};
        if (distance(stretch.start, stretch.end) <= 0) continue;
        // Only the first start and the last end of the whole bar line take the side clearances;
        // the ends between them take the general one. The end is measured backwards, by turning
        // the stretch round.
        const Point start = pointAlongSegment(stretch, s == 0 ? set.startClear : openingClear);
        const Point end = pointAlongSegment({stretch.end, stretch.start}, s + 2 == n ? set.endClear : openingClear);
        const double moved = distance(start, end);
        double length = moved;
        const double startAt = alongDirection(start, direction);
        const double endAt = alongDirection(end, direction);
        // Ends that have passed each other leave no bar.
        if (startAt >= alongDirection(unmovedEnd, direction) || endAt <= alongDirection(unmovedStart, direction) ||
            startAt > endAt)
            length = 0;
        // A negative clearance carries bars beyond the box on purpose, so ends outside it rule a
        // piece out only when no clearance is negative.
        if (set.startClear >= 0 && set.endClear >= 0 && openingClear >= 0) {
            const double low = horizontal ? box.left : box.bottom;
            const double high = horizontal ? box.right : box.top;
            if (startAt > high || endAt > high || startAt < low || endAt < low) length = 0;
        }
        // The limit is in inches, one below the shop's threshold, and metric lengths are converted
        // for it: a threshold of 12 drops pieces under 11 inches, or about 279 mm. With a
        // threshold above 1 this also drops the pieces set to zero above.
        if ((imperial && length < shortest) || (!imperial && length * 0.03937 < shortest)) continue;

        const double splitStartHook = startAtOpening ? openingHook : edgeStartHook;
        const double splitEndHook = endAtOpening ? openingHook : edgeEndHook;
        // Stock is split in whole units. The small addition keeps a length such as 119.999 from
        // falling to 119, while 119.6 still becomes 119.
        const double whole = std::floor(length + 0.002);
        const RunSplit split = runStockSplit({.length = whole,
                                              .stock = std::round(set.stock),
                                              .lap = std::round(set.lap),
                                              .hook1 = static_cast<double>(roundHalfEven(splitStartHook)),
                                              .hook2 = static_cast<double>(roundHalfEven(splitEndHook)),
                                              .shortMaximum = set.shortMaximum,
                                              .hookOnStock = input(34) == 1},
                                             units_, shop_);

        // Rows are odd numbers, 1, 3, 5, because each start is followed by its end among the
        // crossings.
        const int row = static_cast<int>(s) + 1;
        int& repeats = repeatsOfRow_[row];
        // Compares with the latest piece of the same row, not with the first of the series, so
        // lengths that drift by less than one unit at a time still count as like. With 3 bars to
        // draw, the first three have repeats of 0, 1 and 2, and the fourth reaches 3 and is marked
        // as a repeat.
        repeats = std::abs(moved - lastLengthOfRow_[row]) < 1.0 ? repeats + 1 : 0;
        ++pieceNumber_;

        RangePiece piece{.ends = {start, end},
                         .length = length,
                         .stock = set.stock,
                         .lap = set.lap,
                         .fullBars = split.fullBars,
                         .shortLength = split.shortLength,
                         .size = set.size,
                         .diameter = set.diameter,
                         .repeat = repeatCount > 1 && repeats >= repeatCount,
                         .endBar = split.endBar,
                         .startHook = startAtOpening ? 0 : edgeStartHook,
                         .endHook = endAtOpening ? 0 : edgeEndHook,
                         .spacing = set.spacing,
                         .firstOfLine = firstPiece_,
                         .firstOfSecondDirection = firstHorizontalPiece_,
                         .secondDirection = horizontalDirection_,
                         .pieceNumber = pieceNumber_,
                         .position = position,
                         .row = row,
                         .hookAdjustment = split.hookAdjustment,
                         .hookKind = edgeKind};
        // Ends at openings were given no hook above. Verticals take the opening's hook and kind
        // even when that hook is zero; horizontals take them only when it is not, and otherwise
        // keep the edge kind.
        const bool hooksAtOpenings = !horizontal || openingHook != 0;
        if (hooksAtOpenings && startAtOpening && endAtOpening) {
            piece.startHook = piece.endHook = openingHook;
            piece.hookKind = openingKind;
        } else if (hooksAtOpenings && startAtOpening) {
            piece.startHook = openingHook;
            // When the kinds at the two ends differ, `hookKind` holds the one at the start and
            // `otherHookKind` the one at the end. That is why the kinds change places here but not
            // in the branch for an opening at the end.
            if (piece.hookKind != openingKind) {
                piece.mixedHooks = true;
                piece.otherHookKind = piece.hookKind;
                piece.hookKind = openingKind;
            }
        } else if (hooksAtOpenings && endAtOpening) {
            piece.endHook = openingHook;
            if (piece.hookKind != openingKind) {
                piece.mixedHooks = true;
                piece.otherHookKind = openingKind;
            }
        }
        // Gives back the fraction that the whole-unit split dropped, to the nearest quarter and at
        // most 0.75: a length of 100.4 leaves 0.4, which adds 0.5. The lower bound of zero covers
        // a length that was just lifted to the next whole.
        if (input(35) == 1 && imperial && piece.shortLength > 0) {
            const double fraction = std::max(0.0, length - whole);
            const double g = fraction + 0.125;
            piece.shortLength += fraction == 0 ? 0 : g < 0.25 ? 0 : g < 0.5 ? 0.25 : g < 0.75 ? 0.5 : 0.75;
        }
        out.pieces.push_back(piece);
        firstPiece_ = false;
        firstHorizontalPiece_ = false;
        lastLengthOfRow_[row] = moved;

        RangeRunCounts& counts = layout_.counts;
        (horizontal ? counts.horizontalPieces : counts.verticalPieces) += 1;
        // Pieces are all counted, but a run only with its piece in row 1, so a bar that one
        // opening cuts in two counts as one run and two pieces.
        if (s == 0) (horizontal ? counts.horizontalRuns : counts.verticalRuns) += 1;
    }
}

std::string RangeLaying::labelText() const {
    const int lineSize = barSizeNumber(line_.szGr.trimmed());
    const bool verticalOnly = input(17) == 1;
    const bool horizontalOnly = input(17) == 2;
    const bool verticalLap = lapsNeeded(2);
    const bool horizontalLap = lapsNeeded(1);
    // When both directions share spacing, size and lap, one text serves for both. A blank vertical
    // size or lap counts as shared, because the verticals then take the line's own.
    const bool alike = input(1) == input(9) && !verticalOnly && !horizontalOnly &&
                       (input(3) == input(11) || input(11) == 0) && (lineSize == input(8) || input(8) == 0);
    const int verticalSize = input(8) != 0 ? input(8) : lineSize;
    const int verticalLapLength = input(11) != 0 ? input(11) : input(3);
    std::string text = "Structure below: ";
    if (alike) text += " " + sizeText(lineSize) + " Spac";
    if (!alike && !horizontalOnly) text += " Verts " + sizeText(verticalSize);
    // The verticals are labelled with the spacing that they are laid at.
    if (!horizontalOnly) text += " @ " + lengthText(input(9) != 0 ? input(9) : input(1)) + " ";
    if (!horizontalOnly && verticalLap) text += "  Lap " + lengthText(verticalLapLength) + " ";
    // A shared lap is written once: the line above has already given it if the verticals need
    // laps.
    if (alike && horizontalLap && !verticalLap) text += "  Lap " + lengthText(input(3)) + " ";
    const bool both = !alike && !verticalOnly && !horizontalOnly;
    if (both) text += "   ";
    if (!alike && !verticalOnly) text += " Horz " + sizeText(lineSize) + " @ " + lengthText(input(1)) + " ";
    if (!alike && !verticalOnly && horizontalLap) text += "  Lap " + lengthText(input(3)) + " ";
    return text;
}

RangeLayout RangeLaying::layOut() {
    layout_.label = labelText();
    const Clearances clear = clearances();
    LongestPieces longest;
    const double tolerance =
        shop_.cad.runPassDistance > 0 ? shop_.cad.runPassDistance * (units_.imperial() ? 1.0 : 25.4) : 0;
    // Verticals must come first, since the flags set at the end of the loop mark whatever follows
    // as the second direction.
    for (int direction = 2; direction >= 1; --direction) {
        const bool skipped = (direction == 1 && input(17) == 1) || (direction == 2 && input(17) == 2);
        // Without verticals, the first horizontal piece heads the second direction but not the
        // line.
        if (direction == 2 && skipped) firstPiece_ = false;
        if (!skipped) {
            RangeDirection out{.direction = direction};
            const DirectionSetUp set = setUp(direction, clear, out);
            layDirection(set, out);
            // The steps build on each other: short bars are evened out before splices are matched,
            // and repeated pieces are sought once the lengths have settled. `longest` is handed on
            // from the verticals to the horizontals.
            snapShortBars(out.pieces, tolerance);
            if (groupEndSplices(out.pieces, out.lapAllowance, units_)) layout_.endSpliceGrouped = true;
            groupRepeatedPieces(out.pieces, longest, area_.openings.empty(), shop_.cad.rangRunBarsDrawn, units_);
            layout_.directions.push_back(std::move(out));
        }
        // Set even when the verticals were skipped, so horizontals laid alone are still told apart
        // from verticals.
        firstHorizontalPiece_ = true;
        horizontalDirection_ = true;
    }
    return layout_;
}

} // namespace

RangeLayout layOutRange(const BarlineRecord& line, const RangeArea& area, Units units, const Shop& shop) {
    return RangeLaying(line, area, units, shop).layOut();
}

std::string rangeRunSummary(const RangeRunCounts& counts, const Shop& shop) {
    if (!shop.cad.runCountReport) return "";
    if (counts.verticalRuns < 1 && counts.horizontalRuns < 1) return "";
    const std::string breakLine = "\r\n";
    std::string text;
    if (counts.verticalRuns > 0) {
        text += std::to_string(counts.verticalRuns) + " Vertical Runs" + breakLine;
        // The second count appears only when it differs: 10 runs in 14 pieces give two lines, 10
        // runs in 10 pieces give one.
        if (counts.verticalRuns < counts.verticalPieces)
            text += std::to_string(counts.verticalPieces) + " Vertical Runs (considering openings)" + breakLine;
    }
    if (counts.horizontalRuns > 0) {
        if (counts.verticalRuns > 0) text += breakLine + breakLine;
        text += std::to_string(counts.horizontalRuns) + " Horizontal Runs" + breakLine;
        if (counts.horizontalRuns < counts.horizontalPieces)
            text += std::to_string(counts.horizontalPieces) + " Horizontal Runs (considering openings)" + breakLine;
    }
    return text;
}

} // namespace torvik
