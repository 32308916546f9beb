#pragma once

#include <optional>
#include <vector>

#include "cad/adapter/drafting.h"

namespace torvik {

struct NewPolyline {
    std::vector<Point> points{};
    std::vector<double> bulges{}; ///< By vertex; it may be shorter or longer than the points.
    double width = 0;
    bool close = false; ///< Two points stay open all the same.
    /// Degrees. It is turned about its first vertex, and then about the base point.
    double angle = 0;
    Point base{};
    double angleAboutBase = 0;
};

// Unless it says so, none of these sets a colour or a layer.

/// A light-weight polyline.
Handle cadAddPolyline(Drafting& drafting, const NewPolyline& polyline, CallTag tag);

/// A closed outline, turned about its first vertex.
Handle cadAddPolylineFromPoints(Drafting& drafting, const std::vector<Point>& points, double angle, double width,
                                int callNo);

/// A bent bar: a 3-D polyline, without width or bulges, when any point leaves the plane, and else a heavy 2-D one.
Handle cadAdd3dPolyline(Drafting& drafting, const NewPolyline& polyline, CallTag tag);

/// A half circle of bar, clockwise from the chord's start, in the bars' colour and layer.
Handle cadAddHalfCircle(Drafting& drafting, Segment chord, double width, int callNo);

/// Joins a bar's straight piece with the hooks before and after it, either of which may be blank, into a new
/// polyline. Nothing unless each piece is a polyline of two vertices.
std::optional<Handle> buildPolylineFromEdges(Drawing& drawing, const Handle& first, const Handle& middle,
                                             const Handle& last);

} // namespace torvik
