/*
 * Keeps the inverse sine and cosine from giving NaN just outside their range, and measures
 * distances with std::hypot, which avoids overflow in the squares.
 */
#include "core/numbers/geometry.h"

#include <algorithm>
#include <cmath>

namespace torvik {

double arcCosine(double x) {
    return std::acos(std::clamp(x, -1.0, 1.0));
}

double arcSine(double x) {
    return std::asin(std::clamp(x, -1.0, 1.0));
}

double distance2d(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

double distance3d(double x1, double y1, double z1, double x2, double y2, double z2) {
    return std::hypot(x2 - x1, y2 - y1, z2 - z1);
}

} // namespace torvik
