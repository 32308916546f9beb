#pragma once

#include <vector>

#include "cad/dxf/record.h"
#include "cad/geometry/shape.h"

// The curves that a record holds as runs of repeated groups.
namespace torvik {

/// Counter-clockwise from one angle to the other; equal angles go all the way round.
double sweepBetween(double start, double end);

/// Those of a light-weight polyline, in its own plane.
std::vector<Vertex> readVertices(const DxfRecord& record);

/// Points along a spline. One that gives no sound knots is shown by its fit points, or else by its control points.
std::vector<Point> traceSpline(const DxfRecord& record);

/// Points along each edge of a hatch's boundaries and islands. Its pattern is not read.
std::vector<std::vector<Point>> readHatchEdges(const DxfRecord& hatch);

} // namespace torvik
