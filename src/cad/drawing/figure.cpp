/*
 * Turns shapes into straight strokes and lettering, and answers picks and window selections from
 * the result. Figure::add hands a shape to a visitor that traces it in its own coordinates, maps
 * the points through the placement and grows two boxes on the way, one for the extents and one for
 * the ink. The pick functions use the extents as a quick sieve and measure real distances only for
 * figures that pass it. They also rely on the scene listing its figures bottom first, so that a
 * tie goes to the one on top.
 */
#include "cad/drawing/figure.h"

#include <algorithm>

#include "cad/geometry/curves.h"

namespace torvik {
namespace {

/// The outline of a wide segment. Its width goes evenly from that at the start to that at the end.
std::vector<Point> bandAlong(const PolylineEdge& edge) {
    const std::vector<Point> middle = trace(edge);
    if (middle.size() < 2) return middle;
    const auto arc = edge.arc();
    const std::size_t last = middle.size() - 1;
    // One side runs forward through the first half of the band and the other comes back through
    // the second, so that the points go round the outline. A straight edge of two points gives
    // four corners.
    std::vector<Point> band(2 * middle.size());
    for (std::size_t i = 0; i <= last; ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(last);
        // Halfway along an edge that widens from 2 to 4 the width is 3, so each side lies 1.5 from
        // the middle line.
        const double width = edge.from.startWidth + (edge.from.endWidth - edge.from.startWidth) * share;
        // On an arc the width lies along the radius through each point; on a straight edge one
        // direction serves for both ends.
        const Point across = arc ? middle[i] - arc->centre : leftOf(edge.to - edge.from.at);
        const Point half = unitVector(angleOf(across)) * (width / 2);
        band[i] = middle[i] + half;
        band[band.size() - 1 - i] = middle[i] - half;
    }
    return band;
}

std::vector<Point> arrowHead(const LeaderShape& leader, Point towards) {
    const Point tip = leader.points.front();
    const Point shaft = unitVector(angleOf(towards - tip)) * leader.arrowSize;
    // The barbs stand a sixth of the length to either side: an arrow of size 6 is 6 long and 2
    // wide at its back.
    const Point barb = leftOf(shaft) * (1.0 / 6);
    return {tip, tip + shaft + barb, tip + shaft - barb};
}

/// Adds each kind of shape to a figure.
struct Sketcher {
    Figure& figure;
    const Transform& placement;
    int colour;

    void operator()(const LineShape& line) const { openStroke({line.start, line.end}); }
    void operator()(const ArcShape& arc) const { openStroke(trace(arc)); }
    // A circle goes through stroke rather than openStroke because it has no ends to offer as end
    // points.
    void operator()(const CircleShape& circle) const {
        stroke(trace(ArcShape{circle.centre, circle.radius, 0, fullTurn}));
    }
    void operator()(const EllipseShape& ellipse) const { stroke(trace(ellipse)); }
    void operator()(const BlockShape&) const {}

    void operator()(const OtherShape& other) const {
        openStroke(other.outline);
        for (const std::vector<Point>& edge : other.hatchEdges) openStroke(edge);
    }

    void operator()(const PolylineShape& polyline) const {
        stroke(trace(polyline));
        // Every vertex can be picked as an end point, not only the first and the last.
        for (const Vertex& vertex : polyline.vertices) figure.endPoints.push_back(placement(vertex.at));
        for (const PolylineEdge& edge : edgesOf(polyline))
            if (edge.from.startWidth > 0 || edge.from.endWidth > 0) fill(bandAlong(edge));
    }

    void operator()(const LeaderShape& leader) const {
        const std::vector<Point> path = trace(leader);
        openStroke(path);
        // The head points along the traced path, not towards the leader's second point, so it
        // follows the path as it is drawn.
        if (path.size() > 1 && leader.arrowSize > 0) fill(arrowHead(leader, path[1]));
    }

    void operator()(const TextShape& text) const {
        for (Lettering& line : layOutText(text)) {
            line.placement = line.placement.then(placement);
            // Both frames must be taken before the line is moved into the figure, and after the
            // placement has been applied to it.
            for (const Point& corner : line.frame()) figure.box.add(corner);
            for (const Point& corner : line.inkedFrame()) figure.inked.add(corner);
            figure.texts.push_back({std::move(line), colour});
        }
    }

    // Takes points in the shape's own coordinates and maps them here. Points that are mapped
    // already would be placed twice.
    void stroke(std::vector<Point> points) const {
        if (points.empty()) return;
        for (Point& point : points) {
            point = placement(point);
            figure.box.add(point);
            figure.inked.add(point);
        }
        figure.strokes.push_back({std::move(points), colour});
    }

    void openStroke(std::vector<Point> points) const {
        if (points.empty()) return;
        figure.endPoints.push_back(placement(points.front()));
        figure.endPoints.push_back(placement(points.back()));
        stroke(std::move(points));
    }

    void fill(std::vector<Point> points) const {
        stroke(std::move(points));
        figure.strokes.back().filled = true;
    }
};

double distanceToPath(Point point, const std::vector<Point>& path) {
    double nearest = distance(point, path.front());
    for (std::size_t i = 1; i < path.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(point, {path[i - 1], path[i]}));
    return nearest;
}

// Counts the edges that cross the level of the point on one side of it; an odd count means inside.
// The outline must have a point, and is closed from its last point to its first.
bool encloses(const std::vector<Point>& outline, Point point) {
    bool inside = false;
    Point from = outline.back();
    for (const Point& to : outline) {
        // An end exactly on the level counts as not above it, so a side running through y 0, 5 and
        // 10 is crossed once, not twice, at level 5.
        if ((from.y > point.y) != (to.y > point.y) && (cross(to - from, point - from) > 0) == (to.y > from.y))
            inside = !inside;
        from = to;
    }
    return inside;
}

double distanceToArea(Point point, const std::vector<Point>& outline) {
    return encloses(outline, point) ? 0 : distanceToPath(point, outline);
}

} // namespace

void Figure::add(const Shape& shape, const Transform& placement, int colour) {
    std::visit(Sketcher{*this, placement, colour}, shape);
}

// Infinite for a figure without strokes or texts, so no pick reaches it. Inside a filled stroke or
// a line of letters the distance is 0.
double Figure::distanceTo(Point point) const {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Stroke& stroke : strokes)
        nearest = std::min(nearest, (stroke.filled ? distanceToArea : distanceToPath)(point, stroke.points));
    for (const FigureText& text : texts)
        nearest = std::min(nearest, distanceToArea(point, text.lettering.inkedFrame()));
    return nearest;
}

Box inkedBox(const Figure& figure) {
    double letterHeight = 0;
    // The tallest lettering sets the margin for the whole figure; without lettering the box stays
    // as it is.
    for (const FigureText& text : figure.texts)
        letterHeight = std::max(letterHeight, distance({}, text.lettering.placement.direction({0, 1})));
    return letterHeight > 0 ? figure.inked.grown(letterHeight) : figure.inked;
}

// For a figure that moved, call it with the old state and with the new one: both count as painted
// and inked, but only the new one as drawn.
void ChangedArea::add(const Figure& figure, bool asItIs) {
    painted.add(inkedBox(figure));
    inked.add(figure.inked);
    if (asItIs) drawn.add(figure.inked);
}

Box extentsOf(const Scene& scene) {
    Box extents;
    for (const Figure* figure : scene.figures()) extents.add(figure->inked);
    return extents;
}

std::optional<Handle> entityNear(const Scene& scene, Point point, double reach, const EntityTest& wanted) {
    const Box aperture = Box::around(point, point).grown(reach);
    std::optional<Handle> nearest;
    std::optional<Handle> nearestWanted;
    // Kept apart from `reach`, which shrinks with any entity. With a reach of 10, an unwanted
    // entity at 2 does not keep a wanted one at 6 from being found, and the wanted one is
    // returned.
    double reachWanted = reach;
    for (const Figure* figure : scene.figures()) {
        if (figure->backdrop || !aperture.touches(figure->box)) continue;
        const double gap = figure->distanceTo(point);
        // Equal gaps replace the earlier find, so the figure drawn later, on top, wins.
        if (gap <= reach) {
            reach = gap;
            nearest = figure->handle;
        }
        // The test comes last, so it is asked only about entities that could still become the
        // nearest wanted one.
        if (wanted && gap <= reachWanted && wanted(figure->handle)) {
            reachWanted = gap;
            nearestWanted = figure->handle;
        }
    }
    return nearestWanted ? nearestWanted : nearest;
}

// Unlike entityNear, this does not pass over backdrops: the ends of a hatch's edges can be picked.
std::optional<Point> endPointNear(const Scene& scene, Point point, double reach) {
    const Box aperture = Box::around(point, point).grown(reach);
    std::optional<Point> nearest;
    for (const Figure* figure : scene.figures()) {
        if (!aperture.touches(figure->box)) continue;
        for (const Point& end : figure->endPoints) {
            if (const double gap = distance(point, end); gap <= reach) {
                reach = gap;
                nearest = Point{end.x, end.y};
            }
        }
    }
    return nearest;
}

std::vector<Handle> entitiesInWindow(const Scene& scene, const Box& window, WindowMeasure measure) {
    std::vector<Handle> handles;
    // A text "AB" with two blanks after it, 1 high, inks 1.8 but extends 3.6, so a window 2 wide
    // can take it by Ink and not by Extents.
    for (const Figure* figure : scene.figures())
        if (window.contains(measure == WindowMeasure::Ink ? figure->inked : figure->box))
            handles.push_back(figure->handle);
    return handles;
}

} // namespace torvik
