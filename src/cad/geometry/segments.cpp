/*
 * Sorts segments into vertical, horizontal and slanted within a millionth of a unit, and builds
 * direction, offset, distance and squareness on that sorting. Vertical is tested first, so the
 * slanted formulas see only segments that differ in both X and Y.
 */
#include "cad/geometry/segments.h"

#include <cmath>

namespace torvik {
namespace {

double slopeOf(Segment segment) {
    return (segment.end.y - segment.start.y) / (segment.end.x - segment.start.x);
}

// The two early returns keep the division from meeting a zero length, since what is left differs
// by at least 1e-6 in X. A segment of no length gives {0, -1}.
Point directionOf(Segment segment) {
    const auto& [start, end] = segment;
    if (isVertical(segment)) return {0, start.y < end.y ? 1.0 : -1.0};
    if (isHorizontal(segment)) return {start.x < end.x ? 1.0 : -1.0, 0};
    return (end - start) * (1 / distance(start, end));
}

} // namespace

bool nearlyEqual(double a, double b) {
    return nearlyEqualTol(a, b, 1e-6);
}

bool nearlyEqualTol(double a, double b, double tolerance) {
    return std::abs(b - a) < tolerance;
}

bool isVertical(Segment segment) {
    return nearlyEqual(segment.start.x, segment.end.x);
}

bool isHorizontal(Segment segment) {
    return !isVertical(segment) && nearlyEqual(segment.start.y, segment.end.y);
}

Point pointAlongSegment(Segment segment, double length) {
    return segment.start + directionOf(segment) * length;
}

Segment offsetSegment(Segment segment, double offset) {
    const Point side = leftOf(directionOf(segment));
    // The left side depends on which way the segment was drawn, so the sign is turned to make the
    // result independent of that. From (10,0) to (0,0), left is (0,-1); an offset of 2 becomes -2,
    // and the shift is (0,2), up.
    const bool backwards = isHorizontal(segment) ? side.y < 0 : side.x < 0;
    const Point shift = side * (backwards ? -offset : offset);
    return {segment.start + shift, segment.end + shift};
}

double pointToSegmentMeasure(Point point, Segment segment) {
    return std::abs(cross(directionOf(segment), point - segment.start));
}

bool segmentsPerpendicular(Segment first, Segment second) {
    if (isVertical(first)) return nearlyEqual(second.start.y, second.end.y);
    if (isHorizontal(first)) return isVertical(second);
    // A slanted first segment cannot be square to an upright or level one, and slopeOf would give
    // infinity or 1/0 here. Otherwise slopes such as 2 and -0.5 pass: 2 + 1/-0.5 is 0.
    if (second.start.x == second.end.x || second.start.y == second.end.y) return false;
    return std::abs(slopeOf(first) + 1 / slopeOf(second)) < 0.001;
}

} // namespace torvik
