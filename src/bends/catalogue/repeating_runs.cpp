/*
 * Counts how often a repeated bend pattern fits along a bar. The fixed legs are taken off the
 * overall length O, and the rest is divided by the pitch J. A bar that ends on a partial crank
 * gets corrections, which come out as 0 for other bars, so the callers can add them without
 * asking.
 */
#include "bends/catalogue/repeating_runs.h"

#include "core/numbers/rounding.h"

namespace torvik {

using enum Dim;

int countUnit(Units units) {
    return units.metric() ? 1 : quartersPerFoot;
}

// Dividing as floating point lets a fraction round instead of being cut off: an imperial 96 is 2,
// and 72, or 1.5, also becomes 2.
int countHeldIn(Length dimension, Units units) {
    return roundHalfEven(static_cast<double>(dimension) / countUnit(units));
}

// The match is exact: the count 2 in R is 2 in a metric job and 96 quarter-inches in an imperial
// one.
bool hasRepeatPitch(const BendCode& code, const Dimensions& dims, Units units) {
    return (isThreeSeriesType(code) || isS4abcType(code)) && dims[R] == 2 * countUnit(units) && dims[F] == 0 &&
           dims[G] == 0;
}

// The leg that holds the run depends on the type; 3D and S4A have none and give 0 even with the
// mark in R.
int crankRunDim(const BendCode& code, const Dimensions& dims, Units units) {
    if (!hasRepeatPitch(code, dims, units)) return 0;
    if (code.is("S4B")) return dims[E];
    if (code.is("S4C")) return dims[D];
    return code.is("3A 3B 3C 3F 15") ? dims[K] : 0;
}

std::int64_t repeatRunLength(const BendCode& code, const Dimensions& dims, Units units) {
    if (!hasRepeatPitch(code, dims, units)) return 0;
    const std::int64_t slope = dims[C];
    if (code.isAnyCase("S4B")) return slope + dims[E];
    return code.isAnyCase("S4C") ? slope + dims[D] : slope;
}

// For an S4B with a partial crank, the run added back is E itself, so only D comes off O.
std::int64_t repeatingSpan(const BendCode& code, const Dimensions& dims, Units units) {
    const std::int64_t overall = dims[O];
    const int crankRun = crankRunDim(code, dims, units);
    if (code.is("S4A")) return overall - dims[B] - dims[D] - dims[F];
    if (code.is("S4B")) return overall - dims[D] - dims[E] + crankRun;
    if (code.is("S4C")) return overall - dims[D] + crankRun;
    if (code.is("3D")) return overall - dims[B] - dims[K] - dims[F];
    const std::int64_t afterFirstCrank = overall - dims[B] - dims[K] - dims[D];
    // Without a partial crank, K and F come off as well. With O 200, B 20, K 10, D 15 and F 20,
    // the span is 155 with the crank and 125 without.
    return crankRun > 0 ? afterFirstCrank : afterFirstCrank - dims[K] - dims[F];
}

bool isSingleCrank(const BendCode& code, const Dimensions& dims) {
    return dims[C] > 0 && dims[D] > 0 && dims[E] == 0 && (code.is("S4A") || dims[K] > 0);
}

int pitchCount(const BendCode& code, const Dimensions& dims, Units units) {
    const bool threeSeries = isThreeSeriesType(code);
    const std::int64_t pitch = dims[J];
    // Leaving on a zero pitch also protects the division below.
    if (pitch == 0 || !(threeSeries || code.is("S4A S4B S4C"))) return 0;

    // Unlike its tag length, the count of an S4B takes the partial crank off the span.
    const int partialCrank = code.is("S4B") ? crankRunDim(code, dims, units) : 0;
    const std::int64_t span = repeatingSpan(code, dims, units) - partialCrank;
    // A bar too short for one pitch still counts as 1 if its legs form a single crank.
    if (span < pitch && !code.is("S4B S4C")) return isSingleCrank(code, dims) ? 1 : 0;

    const std::int64_t pitches = span / pitch;
    if (pitches * pitch != span - partialCrank) return 0;
    // A three-series bar counts one more than its pitches: a span of 120 at a pitch of 40 gives 4,
    // where an S4A gives 3.
    return narrowToInt32(threeSeries ? pitches + 1 : pitches);
}

} // namespace torvik
