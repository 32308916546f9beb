/*
 * Works out the turns and the bar length of round and rectangular spirals. Turn counts are stored
 * scaled by countUnit, so they are multiplied by it when produced and divided by it before use.
 * The check compares the turns held in D with the count from height and pitch, while the lengths
 * take the stored turns as they are.
 */
#include "bends/lengths/spirals.h"

#include "bends/catalogue/dim_formula.h"
#include "bends/catalogue/repeating_runs.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;

/// One turn as 360 straight chords, which is how the lengths on file were measured.
double pitchedTurn(double diameter, double pitch) {
    const double chord = diameter * std::sin(tradePi / 360);
    return 360 * std::hypot(chord, pitch / 360);
}

} // namespace

double spiralTurns(const Dimensions& dims, Units units) {
    const WorkingDims d(dims);
    // Adding 0.999 before the floor counts a part turn as a whole one: A 100 at C 30 gives 3.33,
    // so 4 turns, and 7 with the spare ones. Without a pitch the result is 0, which also avoids
    // the division.
    return d.given(C) ? (std::floor(d[A] / d[C] + 0.999) + 3) * countUnit(units) : 0;
}

bool spiralTurnsDiffer(const Dimensions& dims, Units units) {
    if (dims[A] == 0) return false;
    const double turns = spiralTurns(dims, units);
    const double difference = std::abs(dims[D] - turns);
    return std::floor(difference / countUnit(units)) > 3 || (turns > 0 && dims[D] > 0 && difference / turns > 0.4);
}

double spiralLength(const Dimensions& dims, Units units) {
    const WorkingDims d(dims);
    const double turns = roundHalfEven(d[D] / countUnit(units));
    if (turns <= 2) return tradePi * d[B] * turns;
    return 2 * tradePi * d[B] + (turns - 2) * pitchedTurn(d[B], d[C]);
}

double rectSpiralLength(const Dimensions& dims, Units units) {
    const WorkingDims d(dims);
    const double unit = countUnit(units);
    const auto climb = [&](Dim turns, Dim pitch) {
        // A turn climbs its whole pitch along one side H: with H 40 and a pitch of 30 that side
        // becomes 50 long, so the turn adds 10.
        return d[turns] / unit * (std::sqrt(d[H] * d[H] + d[pitch] * d[pitch]) - d[H]);
    };
    return climb(B, C) + climb(D, E) + climb(F, G) + (A + B + D + F + J).of(d) / unit * 2 * (d[H] + d[K]);
}

} // namespace torvik
