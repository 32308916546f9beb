/*
 * Answers questions about the shape of a picked polyline: its vertices, whether it is closed or a
 * rectangle, and where its lowest corner lies. Most of them accept just light-weight polylines and
 * treat other entities as having no vertices.
 */
#include "cad/adapter/queries.h"

#include <algorithm>
#include <cmath>

#include "cad/geometry/segments.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

// Stands in for the slope of a vertical edge, where the division would be by zero.
constexpr double verticalSlope = 999999;

double slopeBetween(Point from, Point to) {
    return to.x == from.x ? verticalSlope : (to.y - from.y) / (to.x - from.x);
}

std::vector<Point> outlineVertices(const Entity& entity) {
    return entity.kind == EntityKind::LightWeightPolyline ? polylineVertices(entity) : std::vector<Point>{};
}

} // namespace

std::vector<Point> polylineVertices(const Entity& entity) {
    std::vector<Point> points;
    if (const auto* polyline = std::get_if<PolylineShape>(&entity.shape))
        for (const Vertex& vertex : polyline->vertices) points.push_back(vertex.at);
    return points;
}

int lwPolylineVertexCount(const Entity& entity) {
    return countOf(outlineVertices(entity));
}

bool isPolylineClosed(const Entity& entity) {
    return entity.kind == EntityKind::LightWeightPolyline && std::get<PolylineShape>(entity.shape).closed;
}

bool isRectanglePolyline(const Entity& entity) {
    const std::vector<Point> corners = outlineVertices(entity);
    if (corners.size() != 4) return false;
    const auto side = [&](std::size_t from) { return Segment{corners[from], corners[(from + 1) % 4]}; };
    // Three right angles force the fourth. Whether the polyline is closed is not tested.
    return segmentsPerpendicular(side(0), side(1)) && segmentsPerpendicular(side(1), side(2)) &&
           segmentsPerpendicular(side(2), side(3));
}

int polylineVertexCountAny(const Entity& entity) {
    return entity.kind == EntityKind::Polyline3D ? 0 : countOf(polylineVertices(entity));
}

LowestVertex polylineLowestVertex(const Entity& entity) {
    const std::vector<Point> points = outlineVertices(entity);
    if (points.empty()) return {};
    const auto lowest =
        std::ranges::min_element(points, {}, [](const Point& point) { return std::pair(point.y, point.x); });
    // The neighbours wrap round the ends of the list, as in a closed outline.
    const double toNext = slopeBetween(*lowest, lowest + 1 == points.end() ? points.front() : lowest[1]);
    const double toPrevious = slopeBetween(*lowest, lowest == points.begin() ? points.back() : lowest[-1]);
    // Prefers the edge that does not fall to the right. A rectangle turned by 30 degrees has
    // slopes of about 0.58 and -1.73 here and gives 30; an upright one has 0 and the vertical
    // value and gives 0.
    const double slope = toNext < 0 ? toPrevious : toPrevious < 0 ? toNext : std::min(toNext, toPrevious);
    return {*lowest, slope == verticalSlope ? 90 : detailingDegrees(std::atan(slope))};
}

} // namespace torvik
