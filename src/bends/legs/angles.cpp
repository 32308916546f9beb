/*
 * Converts between lengths and whole degrees for the shape tables, where each function chooses its
 * own rounding and answers 0 for most input that makes no angle.
 */
#include "bends/legs/angles.h"

#include "core/numbers/geometry.h"
#include "core/numbers/rounding.h"

#include <cmath>

namespace torvik {
namespace {

constexpr double degreesPerRadian = 180 / tradePi;

} // namespace

int wholeDegrees(double radians) {
    return roundHalfEven(radians * degreesPerRadian);
}

int wholeDegreesDown(double radians) {
    return floorToInt(radians * degreesPerRadian);
}

int legAngle(int leg, int rise) {
    // Keeps the divisor below above 0: leg 10 with rise 10 counts as rise 9 and gives 64 degrees.
    if (rise == leg) --rise;
    if (rise <= 0 || rise > leg) return 0;
    return roundHalfUp(std::atan(rise / otherSide(leg, rise)) * degreesPerRadian);
}

int riseAngle(int leg, int rise) {
    return leg == 0 ? 0 : wholeDegrees(arcSine(static_cast<double>(rise) / leg));
}

int arcSweep(int length, int radius) {
    return radius == 0 ? 0 : wholeDegrees(static_cast<double>(length) / radius);
}

double otherSide(double hypotenuse, double side) {
    return side < hypotenuse ? std::sqrt(hypotenuse * hypotenuse - side * side) : 0;
}

int slopedLength(int run, int rise) {
    return floorToInt(std::sqrt(static_cast<double>(run) * run + static_cast<double>(rise) * rise));
}

int squareToChord(int sweepDegrees) {
    // A sweep of 60 leaves 60 on either side, together a half turn.
    return roundHalfEven((180 - sweepDegrees) * 0.5);
}

} // namespace torvik
