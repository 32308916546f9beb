#pragma once

#include "cad/geometry/plane.h"
#include "core/numbers/rounding.h"

namespace torvik {

// Angles that detailers type are turned with the trade's value of pi, and their drawings agree with it.
constexpr double detailingRadians(double degrees) {
    return degrees * tradePi / 180;
}
constexpr double detailingDegrees(double radians) {
    return radians * 180 / tradePi;
}

/// Less than a millionth of a drawing unit apart.
bool nearlyEqual(double a, double b);
bool nearlyEqualTol(double a, double b, double tolerance);

/// A segment of no length counts as vertical, and not as horizontal.
bool isVertical(Segment segment);
bool isHorizontal(Segment segment);

/// The point at that distance from the start towards the end.
Point pointAlongSegment(Segment segment, double length);

/// The segment moved sideways: up when it is horizontal, otherwise towards larger X.
Segment offsetSegment(Segment segment, double offset);

/// The distance to the whole line through the segment, beyond its ends too.
double pointToSegmentMeasure(Point point, Segment segment);

bool segmentsPerpendicular(Segment first, Segment second);

} // namespace torvik
