/*
 * Small geometry for sketches: a segment that measures points against itself, and a box that grows
 * around points.
 */
#pragma once

#include "core/numbers/point.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvik {

struct SketchSegment {
    Point from;
    Point to;

    double length() const { return std::hypot(to.x - from.x, to.y - from.y); }
    Point at(double share) const { return from + (to - from) * share; }
    // The lower limit avoids a division by zero: a segment without length has the direction (0,
    // 0).
    Point direction() const { return (to - from) * (1 / std::max(length(), 1e-9)); }
    Point normal() const { return {-direction().y, direction().x}; }
    /// How far a point lies along the segment from its start, and how far to the side of its normal.
    double along(Point point) const { return direction().x * (point.x - from.x) + direction().y * (point.y - from.y); }
    double beside(Point point) const { return normal().x * (point.x - from.x) + normal().y * (point.y - from.y); }
    double distanceTo(Point point) const {
        // Beyond an end, the distance is to that end. From (0,0)-(10,0) the point (13,4) is 3 past
        // the end and 4 aside, so 5 away.
        return std::hypot(along(point) - std::clamp(along(point), 0.0, length()), beside(point));
    }
};

struct SketchBounds {
    // Starts inside out, so the first point sets both corners. Size and centre mean nothing until
    // a point is added.
    Point low{HUGE_VAL, HUGE_VAL};
    Point high{-HUGE_VAL, -HUGE_VAL};

    void add(const std::vector<Point>& points) {
        for (const Point point : points) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    Point size() const { return high - low; }
    Point centre() const { return (low + high) * 0.5; }
};

} // namespace torvik
