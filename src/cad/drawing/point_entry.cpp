/*
 * Turns typed text into points and brings picked points onto the level or the plumb through an
 * earlier point.
 */
#include "cad/drawing/point_entry.h"

#include <cmath>

#include "cad/dxf/record.h"
#include "cad/geometry/segments.h"
#include "core/text/text.h"

namespace torvik {

// "@10,5" from a base of 100,200 gives 110,205. Three numbers are refused like any other text.
std::optional<Point> parseTypedPoint(std::string_view typed, Point base) {
    typed = trimmedView(typed);
    const bool relative = typed.starts_with('@');
    const std::vector<std::string> numbers = split(typed.substr(relative ? 1 : 0), ',');
    if (numbers.size() != 2) return std::nullopt;
    const auto x = readCoordinate(numbers[0]);
    const auto y = readCoordinate(numbers[1]);
    if (!x || !y) return std::nullopt;
    return Point{*x, *y} + (relative ? base : Point{});
}

Point straightenedFrom(Point previous, Point point) {
    const bool sameX = nearlyEqual(point.x, previous.x);
    const bool sameY = nearlyEqual(point.y, previous.y);
    // Settled first, since a point straight above or below would otherwise divide by zero.
    if (sameX || sameY) return {sameX ? previous.x : point.x, sameY ? previous.y : point.y};
    const double degrees = detailingDegrees(std::atan(std::abs((point.y - previous.y) / (point.x - previous.x))));
    // From 0,0 the point 100,20 lies at about 11 degrees and becomes 100,0, while 100,30 at about
    // 17 stays as it is.
    return {degrees > 75 ? previous.x : point.x, degrees < 15 ? previous.y : point.y};
}

Point orthogonalTo(Point base, Point point) {
    // On a tie the point goes onto the level.
    return std::abs(point.x - base.x) >= std::abs(point.y - base.y) ? Point{point.x, base.y} : Point{base.x, point.y};
}

} // namespace torvik
