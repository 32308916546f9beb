/*
 * Builds polylines from points and joins separate pieces into one bent bar. The adding functions
 * funnel into addInForm, which applies closing, turning, width and bulges in one place and tags
 * the result. Joining works the other way round: it reads entities back from the drawing, reduces
 * each to its single edge and adds a new polyline without a tag.
 */
#include "cad/adapter/polylines.h"

#include <algorithm>

#include "cad/adapter/tags.h"
#include "cad/geometry/segments.h"
#include "core/settings/cad_settings.h"

namespace torvik {
namespace {

/// A hook's far end this close to the bar's X or Y is squared up with it.
constexpr double hookSnap = 0.5;

Handle addInForm(Drafting& drafting, const NewPolyline& wanted, PolylineForm form, CallTag tag) {
    PolylineShape shape = polylineThrough(wanted.points, form);
    shape.closed = wanted.close && wanted.points.size() > 2;
    // A negative width counts as 0, and the preference can turn widths off altogether.
    const double width = drafting.cad.polylineWidths ? std::max(wanted.width, 0.0) : 0;
    for (std::size_t i = 0; i < shape.vertices.size(); ++i) {
        Vertex& vertex = shape.vertices[i];
        // This turn comes before the one about the base. Its pivot is the first point as given, so
        // it stays fixed while the vertices move.
        if (wanted.angle != 0)
            vertex.at = Transform::rotate(wanted.points.front(), detailingRadians(wanted.angle))(vertex.at);
        vertex.at = Transform::rotate(wanted.base, detailingRadians(wanted.angleAboutBase))(vertex.at);
        if (form == PolylineForm::Spatial) continue;
        vertex.startWidth = vertex.endWidth = width;
        // Missing bulges leave the vertex as it was built, and surplus ones are ignored.
        if (i < wanted.bulges.size()) vertex.bulge = wanted.bulges[i];
    }
    return addTagged(drafting, shape, tag);
}

// Gives nothing for a handle that finds no entity, for another kind of shape, for a spatial
// polyline and for any vertex count but two.
std::optional<PolylineEdge> onlyEdgeOf(const Drawing& drawing, const Handle& handle) {
    const auto entity = drawing.find(handle);
    const auto* polyline = entity ? std::get_if<PolylineShape>(&entity->shape) : nullptr;
    if (!polyline || polyline->form == PolylineForm::Spatial || polyline->vertices.size() != 2) return std::nullopt;
    return edgesOf(*polyline).front();
}

/// The hook's far end, with the bulge that the hook has when it runs from there to the joint.
Vertex farEndOf(const PolylineEdge& hook, Point joint) {
    // The hook may have been drawn in either direction, so the end nearer the joint decides.
    // Reading an arc backwards flips the sign of its bulge.
    const bool runsToJoint = distance(joint, hook.to) < distance(joint, hook.from.at);
    Vertex end = runsToJoint ? Vertex{hook.from.at, hook.from.bulge} : Vertex{hook.to, -hook.from.bulge};
    // With the joint at X 10, a far end at 10.3 moves to 10, which makes the hook's chord exactly
    // vertical.
    if (nearlyEqualTol(end.at.x, joint.x, hookSnap)) end.at.x = joint.x;
    if (nearlyEqualTol(end.at.y, joint.y, hookSnap)) end.at.y = joint.y;
    return end;
}

} // namespace

Handle cadAddPolyline(Drafting& drafting, const NewPolyline& polyline, CallTag tag) {
    return addInForm(drafting, polyline, PolylineForm::LightWeight, tag);
}

Handle cadAddPolylineFromPoints(Drafting& drafting, const std::vector<Point>& points, double angle, double width,
                                int callNo) {
    return cadAddPolyline(drafting, {.points = points, .width = width, .close = true, .angle = angle}, {callNo});
}

Handle cadAdd3dPolyline(Drafting& drafting, const NewPolyline& polyline, CallTag tag) {
    // A single Z other than 0 makes the whole bar spatial. The test is exact, without a tolerance.
    const bool flat = std::ranges::all_of(polyline.points, [](const Point& point) { return point.z == 0; });
    return addInForm(drafting, polyline, flat ? PolylineForm::Heavy : PolylineForm::Spatial, tag);
}

Handle cadAddHalfCircle(Drafting& drafting, Segment chord, double width, int callNo) {
    Handle entity =
        cadAddPolyline(drafting, {.points = {chord.start, chord.end}, .bulges = {-1}, .width = width}, {callNo});
    setEntityColourByKind(drafting, entity, DrawingKind::Bars);
    return entity;
}

std::optional<Handle> buildPolylineFromEdges(Drawing& drawing, const Handle& first, const Handle& middle,
                                             const Handle& last) {
    const auto before = onlyEdgeOf(drawing, first);
    const auto bar = onlyEdgeOf(drawing, middle);
    const auto after = onlyEdgeOf(drawing, last);
    // A blank hook handle means that there is no hook, but a handle that does not lead to a usable
    // edge stops the whole join.
    if (!bar || (!first.empty() && !before) || (!last.empty() && !after)) return std::nullopt;

    PolylineShape joined = polylineThrough({bar->from.at, bar->to});
    if (before) joined.vertices.insert(joined.vertices.begin(), farEndOf(*before, bar->from.at));
    if (after) {
        const Vertex end = farEndOf(*after, bar->to);
        // A bulge belongs to the vertex where its edge starts, here the end of the bar. The hook
        // now runs away from the joint, hence the minus. Set it before the push, which changes
        // what back() is.
        joined.vertices.back().bulge = -end.bulge;
        joined.vertices.push_back({end.at});
    }
    return drawing.add(joined);
}

} // namespace torvik
