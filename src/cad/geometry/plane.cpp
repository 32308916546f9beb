/*
 * Holds the plane arithmetic that the curve and drawing code builds on: distances, angles, boxes
 * and transforms. A transform keeps the images of the x and y directions plus an origin, so
 * directions are mapped without the origin and points with it. Rotation, scaling and mirroring set
 * their axes first and then let keepingStill choose the origin.
 */
#include "cad/geometry/plane.h"

#include "core/numbers/geometry.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

// Replaces the origin so that the point maps to itself, whatever the axes do.
Transform keepingStill(Point point, Transform transform) {
    transform.origin = point - transform.direction(point);
    return transform;
}

} // namespace

double distance(Point a, Point b) {
    return distance2d(a.x, a.y, b.x, b.y);
}

double angleOf(Point direction) {
    return std::atan2(direction.y, direction.x);
}

Point unitVector(double radians) {
    return {std::cos(radians), std::sin(radians)};
}

double normalisedAngle(double radians) {
    // fmod keeps the sign of its input, so -90 degrees stays -90 here and becomes 270 below.
    const double rest = std::fmod(radians, fullTurn);
    // A rest a hair below 0 comes back as the whole turn once the turn is added: that is 0 too.
    const double turned = rest < 0 ? rest + fullTurn : rest;
    return turned >= fullTurn ? 0 : turned;
}

Box Box::around(Point a, Point b) {
    Box box;
    box.add(a);
    box.add(b);
    return box;
}

void Box::add(Point point) {
    add(Box{point.x, point.y, point.x, point.y});
}

void Box::add(const Box& other) {
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

// Shared edges count as inside; an empty box is inside none.
bool Box::contains(const Box& other) const {
    return !other.empty() && other.left >= left && other.right <= right && other.bottom >= bottom && other.top <= top;
}

Transform Transform::move(Point by) {
    return {.origin = by};
}

Transform Transform::rotate(Point about, double radians) {
    const Point x = unitVector(radians);
    return keepingStill(about, {.xAxis = x, .yAxis = leftOf(x)});
}

Transform Transform::scale(Point about, double factor) {
    return keepingStill(about, {.xAxis = {factor, 0}, .yAxis = {0, factor}, .zScale = factor});
}

Transform Transform::mirror(Segment axis) {
    // Mirroring turns the x direction by twice the axis's angle. For an axis at 45 degrees, x maps
    // to (0, 1) and y to (1, 0).
    const Point x = unitVector(2 * angleOf(axis.end - axis.start));
    return keepingStill(axis.start, {.xAxis = x, .yAxis = leftOf(x) * -1});
}

Point Transform::direction(Point vector) const {
    return {xAxis.x * vector.x + yAxis.x * vector.y, xAxis.y * vector.x + yAxis.y * vector.y, zScale * vector.z};
}

double Transform::angle(double radians) const {
    // A mirrored angle runs the other way: across that axis, 30 degrees becomes 90 - 30 = 60.
    return normalisedAngle(angleOf(xAxis) + (mirrors() ? -radians : radians));
}

double Transform::factor() const {
    return distance({}, xAxis);
}

// This transform acts first. Moving by (1, 0) and then doubling about the origin gives the origin
// (2, 0); the other order gives (1, 0).
Transform Transform::then(const Transform& next) const {
    return {next.direction(xAxis), next.direction(yAxis), next(origin), zScale * next.zScale};
}

} // namespace torvik
