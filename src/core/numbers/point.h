#pragma once

namespace torvik {

/// A place in the drawing, in inches or millimetres. Only bars drawn in 3-D leave the plane.
struct Point {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const Point&) const = default;
};

constexpr Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Point operator*(Point a, double factor) {
    return {a.x * factor, a.y * factor, a.z * factor};
}

} // namespace torvik
