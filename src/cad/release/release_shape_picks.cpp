/*
 * Lets the user pick a point or an entity, and describes a picked entity as a PickedShape: its
 * handle and the measures it had at that moment. pickShape() uses measured() both for testing
 * candidates and for its result, so a caller's test sees the same fields as the caller. The
 * methods that take a PickedShape go back to the drawing by its handle, and the measures in it are
 * not renewed when the entity changes.
 */
#include "cad/release/release_drawing_link.h"

#include "cad/adapter/picks.h"
#include "cad/adapter/queries.h"
#include "cad/adapter/tags.h"
#include "cad/geometry/curves.h"
#include "cad/geometry/segments.h"
#include "cad/geometry/shape.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"

// Picking a shape or a point in the drawing, and measuring, closing and erasing what was picked.
namespace torvik {
namespace {

PickedShape::Kind pickedKindOf(EntityKind kind) {
    switch (kind) {
    case EntityKind::Line: return PickedShape::Kind::Line;
    case EntityKind::Arc: return PickedShape::Kind::Arc;
    case EntityKind::Circle: return PickedShape::Kind::Circle;
    case EntityKind::LightWeightPolyline: return PickedShape::Kind::LwPolyline;
    case EntityKind::Polyline: return PickedShape::Kind::Polyline;
    default: return PickedShape::Kind::Other;
    }
}

// A polyline goes by its flag alone: one that ends on its first vertex without the flag is open.
// An ellipse needs a full turn, so half an ellipse is open.
bool isClosedOutline(const Entity& entity) {
    if (const auto* polyline = std::get_if<PolylineShape>(&entity.shape)) return polyline->closed;
    if (const auto* ellipse = std::get_if<EllipseShape>(&entity.shape)) return ellipse->sweep >= fullTurn;
    return entity.kind == EntityKind::Circle;
}

void measurePolyline(PickedShape& shape, const Entity& entity, const std::vector<Vertex>& vertices) {
    shape.vertexCount = countOf(vertices);
    // A single vertex has no edge to measure; everything but the count keeps its default.
    if (vertices.size() < 2) return;
    shape.firstBulge = vertices[0].bulge;
    // The straight distance, even where a bulge makes the edge an arc: from (0,0) to (3,4) it is 5
    // either way.
    shape.firstChord = distance(vertices[0].at, vertices[1].at);
    const LowestVertex lowest = polylineLowestVertex(entity);
    shape.lowestVertex = lowest.at;
    shape.lowestEdgeAngle = lowest.angle;
}

PickedShape measured(const Entity& entity, const Box& bounds) {
    PickedShape shape{.handle = entity.handle,
                      .kind = pickedKindOf(entity.kind),
                      .name = entity.name,
                      .closed = isClosedOutline(entity),
                      .width = bounds.width(),
                      .height = bounds.height(),
                      .area = areaOf(entity.shape)};
    const auto measureRound = [&shape](const auto& round) {
        shape.center = round.centre;
        shape.radius = round.radius;
    };
    // Shapes without a case of their own, ellipses among them, fall to the empty last one and get
    // no centre or radius.
    std::visit(ShapeCases{[&](const ArcShape& arc) { measureRound(arc); },
                          [&](const CircleShape& circle) { measureRound(circle); },
                          [&](const PolylineShape& polyline) { measurePolyline(shape, entity, polyline.vertices); },
                          [](const auto&) {}},
               entity.shape);
    return shape;
}

} // namespace

std::optional<Point> ReleaseDrawingLink::pickPoint(std::string_view prompt, std::optional<Point> base) {
    // Has to be a named local: it lasts until the pick has returned, where a temporary would end
    // on this line.
    const ScreenAside aside(*this);
    return cadPickPoint(drawing(), prompt, base);
}

std::optional<PickedShape> ReleaseDrawingLink::pickShape(std::string_view prompt, const ShapeTest& wanted) {
    const ScreenAside aside(*this);
    EntityTest wantedEntity;
    if (wanted) {
        // Holds `wanted` by reference, which is enough because the test is used only during the
        // pick below.
        wantedEntity = [this, &wanted](const Handle& handle) {
            const std::optional<Entity> entity = drawing().find(handle);
            return entity && wanted(measured(*entity, drawing().bounds(handle)));
        };
    }
    const std::optional<PickedEntity> picked = cadPickEntity(drawing(), prompt, wantedEntity);
    const std::optional<Entity> entity = picked ? drawing().find(picked->handle) : std::nullopt;
    // A cancelled pick and an entity that can no longer be found look the same to the caller.
    if (!entity) return std::nullopt;
    return measured(*entity, drawing().bounds(entity->handle));
}

double ReleaseDrawingLink::shapeLength(const PickedShape& shape) {
    const std::optional<Entity> entity = drawing().find(shape.handle);
    // Zero stands for an entity that is gone, so callers cannot tell it from one without length.
    return entity ? pickedEntityLength(*entity, workstation_.shop.cad, workstation_.prompter) : 0;
}

std::vector<double> ReleaseDrawingLink::enclosedAreas(const PickedShape& shape) {
    std::vector<double> areas;
    // The search goes by the shape's bounding box, not by its outline.
    for (const Handle& handle : drawing().entitiesInside(drawing().bounds(shape.handle))) {
        const std::optional<Entity> entity = drawing().find(handle);
        // The shape lies within its own bounds and would otherwise be listed among the areas it
        // encloses.
        if (handle == shape.handle || !entity || !isClosedOutline(*entity)) continue;
        // Bars drawn in section can be closed outlines as well, but they are not openings.
        if (!isBarInSection(drawing(), handle)) areas.push_back(areaOf(entity->shape));
    }
    return areas;
}

bool ReleaseDrawingLink::closePolyline(const PickedShape& shape) {
    // Two vertices enclose nothing when closed. Only polylines have their vertices counted in
    // measured().
    if (shape.vertexCount < 3) return false;
    drawing().setClosed(shape.handle, true);
    return true;
}

void ReleaseDrawingLink::eraseShape(const PickedShape& shape) {
    // Drawing a new outline may already have taken an earlier one of the same call away.
    if (drawing().find(shape.handle)) drawing().erase(shape.handle);
}

} // namespace torvik
