#pragma once

#include "core/numbers/point.h"

#include <limits>
#include <numbers>

namespace torvik {

constexpr double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
constexpr double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
/// The direction a quarter turn counter-clockwise.
constexpr Point leftOf(Point direction) {
    return {-direction.y, direction.x};
}

inline constexpr double fullTurn = 2 * std::numbers::pi;

double distance(Point a, Point b);
/// Radians, counter-clockwise from the X axis.
double angleOf(Point direction);
Point unitVector(double radians);
/// The same angle, from 0 up to a full turn.
double normalisedAngle(double radians);

struct Segment {
    Point start{};
    Point end{};

    bool operator==(const Segment&) const = default;
};

/// Extents. A new box is empty, and grows around what is added.
struct Box {
    double left = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();

    static Box around(Point a, Point b);

    void add(Point point);
    void add(const Box& other);
    bool empty() const { return left > right; }
    double width() const { return empty() ? 0 : right - left; }
    double height() const { return empty() ? 0 : top - bottom; }
    Point centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
    Box grown(double margin) const { return {left - margin, bottom - margin, right + margin, top + margin}; }
    /// Edges count as inside.
    bool contains(const Box& other) const;
    bool touches(const Box& other) const {
        return other.left <= right && other.right >= left && other.bottom <= top && other.top >= bottom;
    }

    bool operator==(const Box&) const = default;
};

/// A mapping of the plane, given by where it takes the two axes and the origin.
struct Transform {
    Point xAxis{1, 0};
    Point yAxis{0, 1};
    Point origin{};
    double zScale = 1;

    static Transform move(Point by);
    static Transform rotate(Point about, double radians);
    static Transform scale(Point about, double factor);
    static Transform mirror(Segment axis);

    Point operator()(Point point) const { return direction(point) + origin; }
    Point direction(Point vector) const;
    double angle(double radians) const;
    /// How much longer a length along X becomes.
    double factor() const;
    bool mirrors() const { return cross(xAxis, yAxis) < 0; }
    /// This mapping followed by `next`.
    Transform then(const Transform& next) const;
};

} // namespace torvik
