/*
 * Changes a bar line's length by a drag on its drawing. For a bent line the pick is matched to the
 * nearest drawn segment, the segment to a leg of the prepared section path, and the leg's letter
 * to the dimension that is changed; a straight line changes its tag length. The drag gives an
 * unsigned amount, and the user may be asked for its sign. Every refusal returns before the line
 * is written, so a refused edit leaves it as it was.
 */
#include "cad/bentbar/stretch_edit.h"

#include "cad/bentbar/bent_bar.h"
#include "cad/geometry/segments.h"
#include "core/doors/prompter.h"
#include "core/lengths/drawn_length.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvik {
namespace {

constexpr std::string_view zeroStretch = "The Length increase/decrease you just specified is zero!";
constexpr std::string_view noLegOfItsOwn =
    "The part of the bar you picked is a bend, an arc or a chord: it has no dimension of its own to stretch.";

/// How far the point lies beside a range of one coordinate, or 0 within it.
double besideRange(double at, double first, double second) {
    // The two ends may come in either order: between 20 and 10, a point at 25 lies 5 beside the
    // range.
    if (at >= std::min(first, second) && at <= std::max(first, second)) return 0;
    return std::min(std::abs(at - first), std::abs(at - second));
}

/// The dimension of the picked leg of a bent line's drawing, if it has one.
std::optional<Dim> pickedDimension(const BarlineRecord& line, Point pick, const std::vector<Point>& vertices,
                                   Units units, const Shop& shop) {
    const std::optional<NearestSegment> nearest = nearestPolylineSegment(vertices, pick);
    const std::optional<BendPath> path = bentBarGeometryText(line, units, shop);
    if (!nearest || !path || path->spatial()) return std::nullopt;
    // The path is rebuilt as a section, so segment numbers fit only if the vertices come from a
    // bar drawn in section with the same line and preferences.
    const std::optional<PreparedBar> prepared = prepareBentBar(line, *path, BarView::Section, units, shop);
    // Segments count from 1. A drawing with more segments than the path has legs can yield a
    // number past the end, which is refused before it is used as an index.
    if (!prepared || nearest->segment > countOf(prepared->path.legs)) return std::nullopt;
    const PathLeg& leg = prepared->path.legs[static_cast<std::size_t>(nearest->segment - 1)];
    if (leg.form == LegForm::Arc || leg.letter == chordLetter) return std::nullopt;
    return dimOfLetter(leg.letter);
}

} // namespace

std::optional<NearestSegment> nearestPolylineSegment(const std::vector<Point>& vertices, Point point) {
    std::optional<NearestSegment> nearest;
    // A segment whose measure is not below this limit is never chosen, so the result can be empty
    // even with enough vertices.
    double best = 999999;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const Point first = vertices[i];
        const Point second = vertices[i + 1];
        // Upright and level segments are measured to their endless line; the step below accounts
        // for their ends.
        double measure = nearlyEqual(first.x, second.x)   ? std::abs(point.x - first.x)
                         : nearlyEqual(first.y, second.y) ? std::abs(point.y - first.y)
                                                          : pointToSegmentMeasure(point, {first, second});
        // For a level segment from 0 to 10 and a point at x 25, one unit above it, the line is 1
        // away but the end is 15 away, so 15 counts. Without this, a distant segment in line with
        // the pick would win.
        measure = std::max({measure, besideRange(point.x, first.x, second.x), besideRange(point.y, first.y, second.y)});
        // The strict comparison keeps the earlier of two equally near segments.
        if (measure < best) {
            best = measure;
            nearest = NearestSegment{static_cast<int>(i) + 1, distance(first, second)};
        }
    }
    return nearest;
}

StretchOutcome barStretchEdit(Point pick, const std::vector<Point>& vertices, BarlineRecord& line, Point base,
                              Point displacement, Units units, const Shop& shop, Prompter& prompter) {
    const int scale = units.imperial() ? quartersPerInch : 1;
    const bool bent = lineIsBent(line);
    std::optional<Dim> dim;
    if (bent) {
        // The pick is resolved first, so the user is not asked about a decrease for a leg that
        // cannot be changed.
        dim = pickedDimension(line, pick, vertices, units, shop);
        if (!dim) return {false, std::string(noLegOfItsOwn)};
    }

    // Stored dimensions count quarter inches or millimetres, so a drag of 2.3 inches gives 9.2 and
    // becomes 9 quarters.
    int amount = roundHalfEven(distance({base.x, base.y}, {displacement.x, displacement.y}) * scale);
    const bool leftOrDown = displacement.x < base.x || (displacement.x == base.x && displacement.y < base.y);
    // The distance has no sign, so a decrease comes from this answer alone; a drag to the right or
    // straight up lengthens without a question.
    if (leftOrDown && prompter.askYes({"Bar Stretch Edit", "Decrease length?"})) amount = -amount;
    if (amount == 0) return {false, std::string(zeroStretch)};

    if (bent) {
        // The sum is taken in 64 bits so that it cannot overflow before the two range checks.
        const std::int64_t stretched = std::int64_t{line.dim[*dim]} + amount;
        // A dimension of 40 shortened by 9 becomes 31; shortened by 40 it would vanish, and that
        // is refused as well.
        if (stretched <= 0)
            return {false, "The Length decrease you just specified is longer than the original bar dimension!"};
        // Too large a result is refused with an empty message, so a caller must look at `done` and
        // not at the text.
        if (stretched > std::numeric_limits<Length>::max()) return {false, {}};
        line.dim[*dim] = static_cast<Length>(stretched);
        return {true, {}};
    }
    const std::int64_t stretched = std::int64_t{line.tagLen} + amount;
    if (stretched <= 0)
        return {false, "The Length decrease you just specified is longer than the original bar length!"};
    // Dividing by the scale brings the sum back to inches or millimetres, from which the tag
    // length is rounded under the shop's settings.
    line.tagLen = lengthToStoredRounded(static_cast<double>(stretched) / scale, units, shop.settings);
    return {true, {}};
}

} // namespace torvik
