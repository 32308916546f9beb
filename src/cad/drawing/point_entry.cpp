#include "cad/drawing/point_entry.h"

#include <cmath>

#include "cad/dxf/record.h"
#include "core/text/text.h"

namespace torvik {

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

Point orthogonalTo(Point base, Point point) {
    return std::abs(point.x - base.x) >= std::abs(point.y - base.y) ? Point{point.x, base.y} : Point{base.x, point.y};
}

} // namespace torvik
