/*
 * Completes a circular arc from two of its four measures. solveArc reduces three given measures to
 * two and hands each pair to its own solver; four of the pairs have a closed formula, while length
 * with rise and length with chord go through the stepwise search in bestAngle. Zero means missing
 * throughout, so a solver that finds no arc returns just the two measures it was given.
 * solveArcInt rounds only after everything is solved.
 */
#include "bends/lengths/arc.h"

#include "bends/catalogue/working_dims.h"
#include "core/numbers/rounding.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvik {
namespace {

// Gives the smaller of the two possible rises, so the arc is at most a half circle: radius 5 and
// chord 8 give 5 - 3 = 2. The max keeps the root from becoming NaN when the chord is a hair over
// the diameter.
double riseOverChord(double radius, double chord) {
    return radius - std::sqrt(std::max(radius * radius - chord * chord / 4, 0.0));
}

// In radians; the chord must not be 0. Chord 8 and rise 2 give 4 * atan(0.5), about 1.85.
double centralAngle(double chord, double rise) {
    return 4 * std::atan(rise / (chord / 2));
}

Arc arcFromRadiusAndRise(double radius, double rise) {
    // A rise equal to the radius, a half circle, is left unsolved too.
    if (rise <= 0 || rise >= radius) return {.radius = radius, .rise = rise};
    const double chord = 2 * std::sqrt(radius * radius - (radius - rise) * (radius - rise));
    return {centralAngle(chord, rise) * radius, radius, chord, rise};
}

Arc arcFromRadiusAndChord(double radius, double chord) {
    if (chord / 2 > radius) return {.radius = radius, .chord = chord};
    const double rise = riseOverChord(radius, chord);
    return {centralAngle(chord, rise) * radius, radius, chord, rise};
}

Arc arcFromChordAndRise(double chord, double rise) {
    const double angle = centralAngle(chord, rise);
    // Also holds beyond a half circle, where the tangent turns negative: chord 8 gives radius 5
    // for a rise of 2 and for a rise of 8.
    const double radius = (chord / 2) / std::tan(angle / 2) + rise;
    return {angle * radius, radius, chord, rise};
}

/// The central angle up to 179 degrees with the least error; of equals the smallest.
template <class ErrorAt>
std::optional<double> bestAngle(int stepsPerDegree, ErrorAt errorAt) {
    std::optional<double> best;
    double leastError = largestSearchError;
    for (int step = 1; step <= 179 * stepsPerDegree; ++step) {
        const double angle = static_cast<double>(step) / stepsPerDegree * tradePi / 180;
        const double error = errorAt(angle);
        // The strict comparison keeps the smallest of equal angles and passes over a NaN error.
        if (error < leastError) {
            leastError = error;
            best = angle;
        }
    }
    return best;
}

Arc arcFromLengthAndRise(double length, double rise) {
    const Arc unsolved{.length = length, .rise = rise};
    if (length * tradeHalfPi <= rise) return unsolved;
    const auto angle = bestAngle(16, [&](double trial) {
        const double radius = length / trial;
        return std::abs(rise - arcChordAndRise(length, radius).rise) +
               std::abs(length - arcFromRadiusAndRise(radius, rise).length);
    });
    // With a rise of at least the radius, arcFromRadiusAndRise would give no chord.
    if (!angle || rise >= length / *angle) return unsolved;
    const double radius = length / *angle;
    return {length, radius, arcFromRadiusAndRise(radius, rise).chord, rise};
}

Arc arcFromLengthAndChord(double length, double chord) {
    const auto angle =
        bestAngle(8, [&](double trial) { return std::abs(chord - 2 * (length / trial) * std::sin(trial / 2)); });
    if (!angle) return {.length = length, .chord = chord};
    const double radius = length / *angle;
    return {length, radius, chord, radius - (chord / 2) / std::tan(*angle / 2)};
}

int measuresTyped(const Arc& arc) {
    return (arc.length != 0) + (arc.radius != 0) + (arc.chord != 0) + (arc.rise != 0);
}

} // namespace

Arc arcChordAndRise(double length, double radius) {
    if (radius == 0) return {.length = length};
    const double chord = 2 * radius * std::sin(length / (2 * radius));
    return {length, radius, chord, riseOverChord(radius, chord)};
}

Arc solveArc(Arc arc) {
    if (measuresTyped(arc) == 3) (arc.rise != 0 ? arc.rise : arc.chord) = 0;
    if (measuresTyped(arc) != 2) return arc;

    // Negative measures count as typed but match no pair, so such an arc falls through unchanged.
    if (arc.length > 0 && arc.rise > 0) return arcFromLengthAndRise(arc.length, arc.rise);
    if (arc.length > 0 && arc.chord > 0) return arcFromLengthAndChord(arc.length, arc.chord);
    if (arc.length > 0 && arc.radius > 0) return arcChordAndRise(arc.length, arc.radius);
    if (arc.radius > 0 && arc.rise > 0) return arcFromRadiusAndRise(arc.radius, arc.rise);
    if (arc.radius > 0 && arc.chord > 0) return arcFromRadiusAndChord(arc.radius, arc.chord);
    if (arc.chord > 0 && arc.rise > 0) return arcFromChordAndRise(arc.chord, arc.rise);
    return arc;
}

Arc solveArcInt(const Arc& arc) {
    Arc solved = solveArc(arc);
    for (double* measure : {&solved.length, &solved.radius, &solved.chord, &solved.rise}) {
        const auto whole = nearestLength(*measure);
        // One measure that does not fit discards the whole solution, so rounded and typed values
        // are never mixed.
        if (!whole) return arc;
        *measure = *whole;
    }
    return solved;
}

} // namespace torvik
