/*
 * Adds lines, rectangles, circles, ellipses and leaders to the drawing, ties them to their call
 * and puts them on the layer of their kind. Lines, and so rectangles, go through addOrReport,
 * which turns a refusal into messages and an empty result. The other shapes go through addOnLayer,
 * where an Error from the drawing passes on to the caller.
 */
#include "cad/adapter/shapes.h"

#include <algorithm>
#include <cmath>

#include "cad/adapter/tags.h"
#include "cad/drawing/point_entry.h"
#include "cad/geometry/segments.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/settings/cad_settings.h"

namespace torvik {
namespace {

constexpr double ringRatio = 0.33;

Handle addOnLayer(Drafting& drafting, const Shape& shape, CallTag tag, DrawingKind kind, std::string_view suffix = {}) {
    Handle entity = addTagged(drafting, shape, tag, suffix);
    setEntityLayerByKind(drafting, entity, kind);
    return entity;
}

} // namespace

std::optional<Handle> addOrReport(Drafting& drafting, const Shape& shape, std::string_view what) {
    try {
        return drafting.drawing.add(shape);
    } catch (const Error& error) {
        drafting.prompter.tell({"", error.what()});
        drafting.prompter.tell({"", "error adding " + std::string(what) + "."});
        return std::nullopt;
    }
}

bool cadAddLine(Drafting& drafting, Segment line, CallTag tag, DrawingKind kind) {
    // Checked before the line is drawn, so that a refused number leaves no untagged line behind.
    requireCallNumber(tag.callNo);
    const auto entity = addOrReport(drafting, LineShape{line.start, line.end}, "line");
    if (!entity) return false;
    tagEntityWithCallNo(drafting, *entity, tag);
    setEntityLayerByKind(drafting, *entity, kind);
    return true;
}

// The sides do not run head to tail: two start at `corner` and two at `opposite`. From (0,0) and
// (4,3), the second side runs from (4,3) down to (4,0).
std::array<Segment, 4> rectangleSides(Point corner, Point opposite) {
    const Point across{opposite.x, corner.y};
    const Point above{corner.x, opposite.y};
    return {Segment{corner, across}, Segment{opposite, across}, Segment{opposite, above}, Segment{corner, above}};
}

bool cadAddRectangle(Drafting& drafting, Point corner, Point opposite, CallTag tag, DrawingKind kind) {
    // A negative number becomes 0, which draws the sides without a tag.
    tag.callNo = std::max(tag.callNo, 0);
    bool complete = true;
    // The call stands before the `&&`, so the remaining sides are still drawn after one has
    // failed.
    for (const Segment& side : rectangleSides(corner, opposite))
        complete = cadAddLine(drafting, side, tag, kind) && complete;
    return complete;
}

EllipseShape ringShape(Point centre, double semiMajorAxis) {
    return {centre, {semiMajorAxis, 0}, ringRatio};
}

Handle cadAddCircle(Drafting& drafting, CircleShape circle, CallTag tag, DrawingKind kind, bool notAnOpening) {
    return addOnLayer(drafting, circle, tag, kind, notAnOpening ? notAnOpeningSuffix : "");
}

Handle cadAddEllipse(Drafting& drafting, Point centre, double semiMajorAxis, CallTag tag, DrawingKind kind) {
    return addOnLayer(drafting, ringShape(centre, semiMajorAxis), tag, kind);
}

std::vector<Point> straightenedLeader(std::vector<Point> points) {
    // Each point is straightened from its predecessor as already corrected, so the order matters.
    // The first point stays where it is.
    for (std::size_t i = 1; i < points.size(); ++i) points[i] = straightenedFrom(points[i - 1], points[i]);
    return points;
}

Handle cadAddLeader(Drafting& drafting, const std::vector<Point>& points, double arrowSize, bool exact, CallTag tag,
                    DrawingKind kind) {
    // The drawing's own arrow size wins only if the setting asks for it and it is above 0.
    // Otherwise the caller's size counts, with a negative one taken as 0.
    const double drawingArrowSize =
        drafting.cad.leaderArrowSize ? drafting.drawing.variable(DrawingVariable::ArrowSize) : 0;
    const LeaderShape leader{exact ? points : straightenedLeader(points),
                             drawingArrowSize > 0 ? drawingArrowSize : std::max(arrowSize, 0.0),
                             drafting.cad.leaderAlternate};
    return addOnLayer(drafting, leader, tag, kind);
}

} // namespace torvik
