#pragma once

namespace torvik {

/// In radians. An argument that rounding has carried beyond ±1 counts as ±1.
double arcCosine(double x);
double arcSine(double x);

double distance2d(double x1, double y1, double x2, double y2);
double distance3d(double x1, double y1, double z1, double x2, double y2, double z2);

/// Ends included, whichever of them is the larger.
constexpr bool isBetween(double x, double a, double b) {
    return (a <= x && x <= b) || (b <= x && x <= a);
}

} // namespace torvik
