#pragma once

#include <optional>
#include <vector>

#include "cad/geometry/shape.h"

namespace torvik {

/// One segment of a polyline, straight or bulged.
struct PolylineEdge {
    Vertex from{};
    Point to{};

    /// Nothing for a straight segment.
    std::optional<ArcShape> arc() const;
};

std::vector<PolylineEdge> edgesOf(const PolylineShape& polyline);

/// Points along a curve, close enough to draw it by. An arc's include its extremes, so its extents are exact.
std::vector<Point> trace(const ArcShape& arc);
std::vector<Point> trace(const EllipseShape& ellipse);
std::vector<Point> trace(const PolylineEdge& edge);
std::vector<Point> trace(const PolylineShape& polyline);
std::vector<Point> trace(const LeaderShape& leader);
std::vector<Point> smoothCurveThrough(const std::vector<Point>& knots);

/// The length along a line, arc or polyline, or round a circle or ellipse; 0 for what has none.
double lengthOf(const Shape& shape);

/// The area inside a circle, an ellipse or a polyline with its bulges; an open one counts as closed.
double areaOf(const Shape& shape);

struct CrossingRule {
    /// A run of bars ends on its outline, so there a touch counts. At an opening it does not.
    bool countTouchingEnds = true;
    bool extendSegment = false;
};

/// Where the segment meets the shape, each place once, in order from the segment's start.
std::vector<Point> crossingsOf(const Shape& shape, Segment segment, CrossingRule rule = {});

/// The distance to the nearest point between the segment's ends.
double distanceToSegment(Point point, Segment segment);

} // namespace torvik
