#include "cad/runs/range_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "cad/geometry/curves.h"
#include "cad/geometry/segments.h"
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

// A bar line that meets a corner is tried again this far aside, in turn.
constexpr std::array<double, 5> nudges{0, 0.1, -0.1, 0.2, -0.2};
constexpr double shortenedEnd = 0.1;
constexpr double sidePass = 1.0;
constexpr std::size_t mostCrossings = 200;

/// Compared after rounding to a millionth, so that lengths worked out two ways agree.
double settled(double value) {
    return std::round(value * 1e6) / 1e6;
}
bool same(double a, double b) {
    return settled(a) == settled(b);
}

double along(Point point, int direction) {
    return direction == 1 ? point.x : point.y;
}

void sortRows(CrossingRows& rows, int direction) {
    std::stable_sort(rows.begin(), rows.end(),
                     [direction](Point a, Point b) { return along(a, direction) < along(b, direction); });
}

/// The segment moved across its direction.
Segment nudged(Segment bar, int direction, double by) {
    const Point step = direction == 1 ? Point{0, by} : Point{by, 0};
    return {bar.start + step, bar.end + step};
}

bool isIgnored(const RangeArea& area, const Handle& handle) {
    return std::ranges::find(area.ignored, handle) != area.ignored.end();
}

/// Whether the stretch, wherever a nudge may move it, could meet the opening.
bool mayMeet(const CrossingRows& rows, std::size_t at, const RangeOpening& opening) {
    if (opening.box.empty()) return true;
    const double reach = nudges.back() < 0 ? -nudges.back() : nudges.back();
    return Box::around(rows[at], rows[at + 1]).grown(reach + shortenedEnd).touches(opening.box);
}

/// The crossings of one stretch with one opening; nothing while the count stays odd.
std::vector<Point> stretchCrossings(CrossingRows& rows, std::size_t at, const Shape& opening, int direction) {
    const CrossingRule rule{.countTouchingEnds = false};
    const Point original = rows[at];
    for (std::size_t retry = 0; retry < nudges.size(); ++retry) {
        const double offset = nudges[retry];
        Point low = rows[at];
        Point high = rows[at + 1];
        if (direction == 1) {
            low.y = high.y = original.y + offset;
            (low.x > high.x ? high.x : low.x) += shortenedEnd;
        } else {
            low.x = high.x = original.x + offset;
            (low.y > high.y ? high.y : low.y) += shortenedEnd;
        }
        std::vector<Point> found = crossingsOf(opening, {low, high}, rule);
        if (found.size() % 2 == 0) return found;
        // The stretch stays where the last try left it.
        const double moved = direction == 1 ? low.y : low.x;
        (direction == 1 ? rows[at].y : rows[at].x) = moved;
        (direction == 1 ? rows[at + 1].y : rows[at + 1].x) = moved;
    }
    return {};
}

/// One pass over the openings; the number of crossings that it inserted.
int cutPass(CrossingRows& rows, const RangeArea& area, int direction) {
    int total = 0;
    for (const RangeOpening& opening : area.openings) {
        if (isIgnored(area, opening.handle)) continue;
        for (std::size_t at = 0; at + 1 < rows.size(); at += 2) {
            if (!mayMeet(rows, at, opening)) continue;
            std::vector<Point> found = stretchCrossings(rows, at, opening.shape, direction);
            if (found.size() < 2) continue;
            total += static_cast<int>(found.size());
            for (Point& point : found) point.z = -1;
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at + 1), found.begin(), found.end());
            sortRows(rows, direction);
            if (rows.size() > mostCrossings) break;
            at = static_cast<std::size_t>(-2);
        }
    }
    return total;
}

CrossingRows sidePassRows(Point first, Point second, int direction, int pass) {
    CrossingRows rows{first, second};
    if (pass == 1) return rows;
    const double offset = pass == 2 ? -sidePass : sidePass;
    for (Point& row : rows) {
        (direction == 1 ? row.y : row.x) = (direction == 1 ? first.y : first.x) + offset;
        row.z = 0;
    }
    return rows;
}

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

struct Clearances {
    double general = 0;
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};

class RangeLaying {
public:
    RangeLaying(const BarlineRecord& line, const RangeArea& area, Units units, const Shop& shop)
        : line_(line), area_(area), units_(units), shop_(shop), divisor_(units.imperial() ? 4.0 : 1.0),
          unitsPerInch_(units.imperial() ? 4.0 : 25.0) {}

    RangeLayout layOut();

private:
    int input(int number) const { return line_.dfInputs.at(number); }
    double drawn(int number) const { return input(number) / divisor_; }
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
    const double extent = across - offsetOrDefault(set.firstSetBack, units_) - offsetOrDefault(set.lastSetBack, units_);
    // An outline far larger than any slab, or one that the drawing gives no size, would lay more bars than memory
    // holds.
    constexpr double mostBarsAcross = 100'000;
    if (!std::isfinite(extent) || (spacing > 0 && !(extent / spacing <= mostBarsAcross)))
        throw Error("Range", "the outline is too large to lay bars across at this spacing");
    const int symmetric = input(32);
    const bool spread = horizontal ? symmetric == 1 || symmetric == 3 : symmetric == 2 || symmetric == 3;
    if (spread) {
        const int count = barCountForSpanReal(roundHalfEven(extent), spacing);
        if (count > 1) spacing = extent / (count - 1);
    }
    set.count = barCountForSpanReal(roundHalfEven(extent), spacing);
    set.spacing = spacing;
    if (set.count == 0) {
        set.count = 2;
        set.spacing = extent;
    }
    out.spacingText = trimNulls(lenTextShortInches(spacingInput, units_, shop_));

    set.size = !horizontal && input(8) != 0 ? input(8) : barSizeNumber(line_.szGr.trimmed());
    set.diameter = lengthToDrawingUnits(set.size, units_);
    set.stock = drawn(2);
    set.lap = drawn(3);
    if (!horizontal && input(10) > 0) set.stock = drawn(10);
    if (!horizontal && input(11) > 0) set.lap = drawn(11);
    out.lapText = trimNulls(lenTextShortInches(roundHalfEven(set.lap * divisor_), units_, shop_));
    const double lapMaximum = drawn(horizontal ? 18 : 19);
    out.lapAllowance = lapMaximum > set.lap ? lapMaximum - set.lap : 0;
    set.shortMaximum = drawn(horizontal ? 29 : 30);
    if (set.shortMaximum <= set.stock) set.shortMaximum = 0;
    out.lapNeeded = horizontal ? drawn(2) < box.width() : drawn(10) < box.height();

    const Point a{box.left, box.bottom};
    const Point d{box.right, box.top};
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
    lastLengthOfRow_.clear();
    repeatsOfRow_.clear();
    const int far = input(26);
    const bool fromFarSide = set.direction == 2 ? far == 1 || far == 3 : far == 2 || far == 3;
    const double gap = 2 * unitsPerInch_ / divisor_;
    const double across = set.direction == 1 ? area_.box.height() : area_.box.width();
    const double first = offsetOrDefault(set.firstSetBack, units_);
    const double last = offsetOrDefault(set.lastSetBack, units_);
    double previous = 0;
    for (int position = 1; position <= set.count; ++position) {
        double t = 0;
        const bool closing = position == set.count;
        if (fromFarSide)
            t = closing ? first : across - last - (position - 1) * set.spacing;
        else
            t = closing ? across - last : first + (position - 1) * set.spacing;
        if (closing && std::abs(t - previous) <= gap) continue;
        previous = t;
        const Point p = pointAlongSegment(set.firstEdge, t);
        const Point q = pointAlongSegment(set.farEdge, t);
        if (distance(p, q) <= set.startClear + set.endClear) continue;
        cross(set, {p, q}, position, out);
    }
}

void RangeLaying::cross(const DirectionSetUp& set, Segment bar, int position, RangeDirection& out) {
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

    for (std::size_t s = 0; s + 1 < n; s += 2) {
        const Point unmovedStart = rows[s];
        const Point unmovedEnd = rows[s + 1];
        const bool startAtOpening = unmovedStart.z != 0;
        const bool endAtOpening = unmovedEnd.z != 0;
        const Segment stretch{{unmovedStart.x, unmovedStart.y}, {unmovedEnd.x, unmovedEnd.y}};
        if (distance(stretch.start, stretch.end) <= 0) continue;
        const Point start = pointAlongSegment(stretch, s == 0 ? set.startClear : openingClear);
        const Point end = pointAlongSegment({stretch.end, stretch.start}, s + 2 == n ? set.endClear : openingClear);
        const double moved = distance(start, end);
        double length = moved;
        const double startAt = along(start, direction);
        const double endAt = along(end, direction);
        // Ends that have passed each other leave no bar.
        if (startAt >= along(unmovedEnd, direction) || endAt <= along(unmovedStart, direction) || startAt > endAt)
            length = 0;
        if (set.startClear >= 0 && set.endClear >= 0 && openingClear >= 0) {
            const double low = horizontal ? box.left : box.bottom;
            const double high = horizontal ? box.right : box.top;
            if (startAt > high || endAt > high || startAt < low || endAt < low) length = 0;
        }
        if ((imperial && length < shortest) || (!imperial && length * 0.03937 < shortest)) continue;

        const double splitStartHook = startAtOpening ? openingHook : edgeStartHook;
        const double splitEndHook = endAtOpening ? openingHook : edgeEndHook;
        const double whole = std::floor(length + 0.002);
        const RunSplit split = runStockSplit({.length = whole,
                                              .stock = std::round(set.stock),
                                              .lap = std::round(set.lap),
                                              .hook1 = static_cast<double>(roundHalfEven(splitStartHook)),
                                              .hook2 = static_cast<double>(roundHalfEven(splitEndHook)),
                                              .shortMaximum = set.shortMaximum,
                                              .hookOnStock = input(34) == 1},
                                             units_, shop_);

        const int row = static_cast<int>(s) + 1;
        int& repeats = repeatsOfRow_[row];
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
        const bool hooksAtOpenings = !horizontal || openingHook != 0;
        if (hooksAtOpenings && startAtOpening && endAtOpening) {
            piece.startHook = piece.endHook = openingHook;
            piece.hookKind = openingKind;
        } else if (hooksAtOpenings && startAtOpening) {
            piece.startHook = openingHook;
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
        if (s == 0) (horizontal ? counts.horizontalRuns : counts.verticalRuns) += 1;
    }
}

std::string RangeLaying::labelText() const {
    const int lineSize = barSizeNumber(line_.szGr.trimmed());
    const bool verticalOnly = input(17) == 1;
    const bool horizontalOnly = input(17) == 2;
    const bool verticalLap = input(10) / divisor_ < area_.box.height();
    const bool horizontalLap = input(2) / divisor_ < area_.box.width();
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
    for (int direction = 2; direction >= 1; --direction) {
        const bool skipped = (direction == 1 && input(17) == 1) || (direction == 2 && input(17) == 2);
        if (direction == 2 && skipped) firstPiece_ = false;
        if (!skipped) {
            RangeDirection out{.direction = direction};
            const DirectionSetUp set = setUp(direction, clear, out);
            layDirection(set, out);
            snapShortBars(out.pieces, tolerance);
            if (groupEndSplices(out.pieces, out.lapAllowance, units_)) layout_.endSpliceGrouped = true;
            groupRepeatedPieces(out.pieces, longest, area_.openings.empty(), shop_.cad.rangRunBarsDrawn, units_);
            layout_.directions.push_back(std::move(out));
        }
        firstHorizontalPiece_ = true;
        horizontalDirection_ = true;
    }
    return layout_;
}

/// The coordinate along which a list's pieces stand side by side.
double across(const RangePiece& piece, bool vertical) {
    return vertical ? piece.ends.start.x : piece.ends.start.y;
}

bool splicesAlike(const RangePiece& a, const RangePiece& b, int pass, double allowance, bool vertical, Units units) {
    const auto bar = [pass](const RangePiece& piece) { return pass == 1 ? piece.endBar : piece.shortLength; };
    const auto extension = [pass](const RangePiece& piece) {
        return pass == 1 ? piece.endBarExtension : piece.shortBarExtension;
    };
    const double reach = units.imperial() ? 24 : 600;
    const double apart = std::abs(bar(a) - bar(b));
    return extension(a) == 0 && extension(b) == 0 && a.row == b.row && a.fullBars == b.fullBars &&
           same(a.startHook, b.startHook) && same(a.endHook, b.endHook) &&
           std::abs(vertical ? a.ends.start.y - b.ends.start.y : a.ends.start.x - b.ends.start.x) < reach &&
           bar(a) > 0 && bar(b) > 0 && settled(apart) > 0 && apart < allowance;
}

} // namespace

CrossingRows outlineCrossings(const Shape& outline, Segment bar, int direction) {
    std::vector<Point> found;
    for (const double offset : nudges) {
        found = crossingsOf(outline, nudged(bar, direction, offset), {.countTouchingEnds = true});
        if (found.size() % 2 == 0) break;
    }
    if (found.size() % 2 != 0) found.pop_back();
    CrossingRows rows;
    for (const Point& point : found) rows.push_back({point.x, point.y, 0});
    sortRows(rows, direction);
    return rows;
}

void cutAtOpenings(CrossingRows& rows, const RangeArea& area, int direction) {
    if (rows.size() != 2) {
        cutPass(rows, area, direction);
        return;
    }
    const Point first = rows[0];
    const Point second = rows[1];
    std::array<int, 3> totals{};
    for (int pass = 1; pass <= 3; ++pass) {
        rows = sidePassRows(first, second, direction, pass);
        totals.at(pass - 1) = cutPass(rows, area, direction);
        if (pass == 1 && totals[0] == 0) return;
    }
    int chosen = 1;
    if (totals[1] < totals[0] && totals[1] < totals[2]) chosen = 2;
    if (totals[2] < totals[0] && totals[2] < totals[1]) chosen = 3;
    if (chosen == 3) return;
    rows = sidePassRows(first, second, direction, chosen);
    cutPass(rows, area, direction);
}

void snapShortBars(std::vector<RangePiece>& pieces, double tolerance) {
    if (tolerance <= 0) return;
    for (RangePiece& piece : pieces) {
        const double v = piece.shortLength;
        if (v <= 0 || piece.snapped) continue;
        const int row = piece.row;
        const auto candidate = [&](const RangePiece& other) {
            return other.shortLength > 0 && !other.snapped && settled(std::abs(v - other.shortLength)) <= tolerance &&
                   other.row == row;
        };
        double m = v;
        for (const RangePiece& other : pieces)
            if (candidate(other) && other.shortLength < v) m = other.shortLength;
        for (RangePiece& other : pieces) {
            if (!candidate(other)) continue;
            other.shortLength = m;
            other.snapped = true;
        }
    }
}

bool groupEndSplices(std::vector<RangePiece>& pieces, double lapAllowance, Units units) {
    if (lapAllowance <= 0 || pieces.empty()) return false;
    const bool vertical = nearlyEqual(pieces.front().ends.start.x, pieces.front().ends.end.x);
    const std::size_t n = pieces.size();
    bool grouped = false;
    for (int pass = 1; pass <= 2; ++pass) {
        const auto bar = [pass](const RangePiece& piece) { return pass == 1 ? piece.endBar : piece.shortLength; };
        const auto extension = [pass](RangePiece& piece) -> double& {
            return pass == 1 ? piece.endBarExtension : piece.shortBarExtension;
        };
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (pieces[i].fullBars <= 0 || extension(pieces[i]) != 0) continue;
            for (std::size_t j = i + 1; j < n; ++j) {
                const double reach = 5 * pieces[i].spacing - 1;
                if (std::abs(across(pieces[j], vertical) - across(pieces[i], vertical)) > reach) break;
                if (!splicesAlike(pieces[i], pieces[j], pass, lapAllowance, vertical, units)) continue;
                std::size_t last = 0;
                std::size_t longest = i;
                for (std::size_t k = i + 1; k < n; ++k) {
                    if (!splicesAlike(pieces[i], pieces[k], pass, lapAllowance, vertical, units)) break;
                    last = k;
                    if (bar(pieces[longest]) < bar(pieces[k])) longest = k;
                }
                if (last == 0) continue;
                for (std::size_t k = i; k <= last; ++k) {
                    const double d = std::abs(bar(pieces[longest]) - bar(pieces[k]));
                    if (settled(d) > 0 && d < lapAllowance) {
                        extension(pieces[k]) = d;
                        grouped = true;
                    }
                }
                i = last;
                break;
            }
        }
    }
    return grouped;
}

void groupRepeatedPieces(std::vector<RangePiece>& pieces, LongestPieces& longest, bool noOpenings, int repeatCount,
                         Units units) {
    const double reach = units.imperial() ? 24 : 600;
    const double inch = units.imperial() ? 1 : 25;
    const double twoInches = 2 * inch;
    if (longest.vertical == 0 && longest.horizontal == 0) {
        for (const RangePiece& piece : pieces) {
            if (nearlyEqual(piece.ends.start.x, piece.ends.end.x))
                longest.vertical = std::max(longest.vertical, std::abs(piece.ends.start.y - piece.ends.end.y));
            else
                longest.horizontal = std::max(longest.horizontal, std::abs(piece.ends.start.x - piece.ends.end.x));
        }
    }
    const std::size_t n = pieces.size();
    for (std::size_t i = 0; i < n; ++i) {
        RangePiece& first = pieces[i];
        if (first.repeat) continue;
        const int p = first.position;
        int c = 1;
        first.barsRepresented = 1;
        const bool vertical = nearlyEqual(first.ends.start.x, first.ends.end.x);
        const auto lengthwise = [vertical](Point point) { return vertical ? point.y : point.x; };
        const auto crosswise = [vertical](Point point) { return vertical ? point.x : point.y; };
        for (std::size_t j = i + 1; j < n; ++j) {
            RangePiece& other = pieces[j];
            const double otherLength = std::abs(lengthwise(other.ends.start) - lengthwise(other.ends.end));
            const bool fullLength = nearlyEqualTol(otherLength, vertical ? longest.vertical : longest.horizontal, 1.0);
            const bool inLine = fullLength || noOpenings ||
                                (std::abs(lengthwise(first.ends.start) - lengthwise(other.ends.start)) < reach &&
                                 std::abs(lengthwise(first.ends.end) - lengthwise(other.ends.end)) < reach);
            const bool matches =
                p + c <= other.position && !other.repeat && same(first.startHook, other.startHook) &&
                same(first.endHook, other.endHook) && first.hookKind == other.hookKind &&
                first.mixedHooks == other.mixedHooks &&
                same(first.shortLength + first.shortBarExtension, other.shortLength + other.shortBarExtension) &&
                (first.snapped || other.snapped || same(first.length, other.length)) &&
                same(first.hookAdjustment, other.hookAdjustment) && same(first.endBar, other.endBar) &&
                first.fullBars == other.fullBars && same(first.stock, other.stock) && inLine;
            bool absorbed = false;
            if (matches) {
                const double allowance = noOpenings || j + 1 == n ? first.spacing - inch : twoInches;
                const double gap =
                    std::abs(std::abs(crosswise(other.ends.start) - crosswise(first.ends.start)) - c * first.spacing);
                if (settled(gap) <= allowance) {
                    ++c;
                    if (c > repeatCount) {
                        other.repeat = true;
                        first.barsRepresented = c - repeatCount + 1;
                        first.lastBarAt = crosswise(other.ends.start);
                        absorbed = true;
                    }
                }
            }
            if (absorbed) continue;
            const bool across = !same(lengthwise(first.ends.start), lengthwise(other.ends.start)) &&
                                !same(lengthwise(first.ends.end), lengthwise(other.ends.end));
            if (!(across && p + c >= other.position)) break;
        }
    }
}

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
