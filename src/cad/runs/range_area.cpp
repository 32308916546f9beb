#include "cad/runs/range_area.h"

#include <algorithm>
#include <cstdio>

#include "cad/adapter/queries.h"
#include "cad/adapter/tags.h"
#include "core/error.h"

namespace torvik {
namespace {

std::optional<Point> referencePoint(const Entity& entity) {
    if (const auto* polyline = std::get_if<PolylineShape>(&entity.shape)) {
        if (!polyline->closed || polyline->form == PolylineForm::Spatial || polyline->vertices.empty())
            return std::nullopt;
        if (entity.kind == EntityKind::LightWeightPolyline) return polylineLowestVertex(entity).at;
        return polyline->vertices.front().at;
    }
    if (const auto* circle = std::get_if<CircleShape>(&entity.shape)) return circle->centre;
    if (const auto* ellipse = std::get_if<EllipseShape>(&entity.shape)) return ellipse->centre;
    return std::nullopt;
}

bool within(Point point, const Box& box) {
    return point.x >= box.left && point.x <= box.right && point.y >= box.bottom && point.y <= box.top;
}

std::string handleText(std::int32_t number) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%X", static_cast<unsigned>(number));
    return text.data();
}

} // namespace

RangeArea rangeAreaOf(const Drawing& drawing, const Handle& outline, const BarlineRecord& functionLine) {
    const std::optional<Entity> picked = drawing.find(outline);
    if (!picked) throw Error("The outline of the range", "it is no longer in the drawing");
    const auto* polyline = std::get_if<PolylineShape>(&picked->shape);
    const bool straight =
        polyline && std::ranges::all_of(polyline->vertices, [](const Vertex& v) { return v.bulge == 0; });
    RangeArea area{.outline = picked->shape,
                   .box = drawing.bounds(outline),
                   .rectangle = straight && isRectanglePolyline(*picked)};
    for (std::size_t slot = 1; slot < functionLine.dim.slots.size(); ++slot)
        if (functionLine.dim.slots.at(slot) > 0) area.ignored.push_back(handleText(functionLine.dim.slots.at(slot)));
    for (const Handle& handle : drawing.entities()) {
        if (handle == outline) continue;
        const std::optional<Entity> entity = drawing.find(handle);
        if (!entity) continue;
        const std::optional<Point> at = referencePoint(*entity);
        if (!at || !within(*at, area.box) || isBarInSection(drawing, handle)) continue;
        area.openings.push_back({handle, entity->shape, drawing.bounds(handle)});
    }
    return area;
}

} // namespace torvik
