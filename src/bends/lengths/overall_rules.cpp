/*
 * Derives the overall length O, and for some types a pitch, an offset or a missing leg, from the
 * legs of the bar. Types whose O is a plain sum are looked up in one table; the others go through
 * a list of rules tried in order. Sloped legs count by their level run, found from the slope and
 * its rise. Some rules replace a typed O and others only fill an empty one, so a new type must be
 * placed with that in mind. These rules run after the triangles are completed and only for types
 * that no curved rule has taken.
 */
#include "bends/lengths/overall_rules.h"

#include "bends/catalogue/dim_formula.h"
#include "bends/lengths/triangle_completion.h"
#include "core/shop.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using enum Then;

struct OverallRow {
    CodeList codes;
    DimSum overall;
};

// These sums replace O even when it was typed, though deriveTypeDims puts a typed O back when the
// two differ by no more than one percent. A 7C with D = 100, K = 20 and J = 30 gets 150.
constexpr OverallRow overallSums[] = {
    {"3E", B + D + E + F + G + 4 * K}, {"7C 7D", D + K + J},     {"12", C + K + E},        {"12C", C + K},
    {"33A", B + D + F + K + R},        {"33B", B + D + K + R},   {"35 35B", C + K + F},    {"35A", C + K + F + J},
    {"S9E", C + E + G + 2 * K},        {"S24", B + 2 * (J + K)}, {"S25", B + 2 * (J - K)},
};

// Returns Stop so that a rule can end with this call. An overall of 0 clears O.
Then setOverall(Derivation& bar, double overall) {
    bar.dims.set(O, overall);
    return Stop;
}

/// For types whose typed O stands: fills an empty one when the `needed` letters are given.
template <class... Letters>
Then fillOverall(Derivation& bar, const DimSum& overall, Letters... needed) {
    // Stops in either case, so a missing letter does not send the bar on to a later rule.
    return bar.dims.empty(O) && bar.dims.given(needed...) ? setOverall(bar, overall.of(bar.dims)) : Stop;
}

// The slope must be at least as long as the rise, or the root is taken of a negative number;
// callers compare the two first. A slope of 50 with a rise of 30 runs 40.
double runOver(const WorkingDims& d, Dim slope, Dim rise) {
    return std::sqrt(d[slope] * d[slope] - d[rise] * d[rise]);
}

Then overallOfS34(Derivation& bar) {
    const WorkingDims& d = bar.dims;
    double overall = d[D];
    for (const auto& [slope, rise] : {std::pair{B, H}, {C, J}, {E, R}, {F, K}}) {
        // A slope no longer than its rise makes no triangle and adds nothing. Each run is rounded
        // by itself before it is added.
        if (d[slope] > std::abs(d[rise])) overall += roundHalfEven(runOver(d, slope, rise));
    }
    // A typed O up to 4 away stands: with a sum of 140, 143 is kept and 145 is replaced.
    return std::abs(overall - d[O]) > 4 ? setOverall(bar, overall) : Stop;
}

Then askedDimOfT53(Derivation& bar) {
    WorkingDims& d = bar.dims;
    // Both letters are worked out only on request, so an ordinary computation of the line changes
    // nothing here. With G = 60 and O = 100, an asked A is 20.
    if (bar.wanted == O) return fillOverall(bar, B + 2 * (J + K), B, J, K);
    if (bar.wanted == A && d.empty(A) && d.given(O) && d[O] / 2 < d[G]) d.set(A, 2 * d[G] - d[O]);
    return Stop;
}

/// A T3F is a regular octagon of the width O, with sides C and corners cut off by H and K.
Then octagon(Derivation& bar) {
    WorkingDims& d = bar.dims;
    if (d.given(O) && d.empty(C, H, K)) {
        // In a regular octagon the corner offset is the width divided by 2 + root 2, about 3.414.
        // Half a bar diameter is added before rounding down: O = 100 with a number 4 bar gives 1 +
        // 29.29, so H = 30.
        d.setRoundedDown(H, bar.barDiameter() / 2 + d[O] / 3.414);
        d.set(K, d[H]);
        // C takes what the rounded offsets leave, so that C + 2H is still exactly O: here 40.
        d.set(C, d[O] - 2 * d[H]);
    } else if (d.given(O, C) && d.empty(H, K)) {
        d.set(H, (d[O] - d[C]) / 2);
        d.set(K, d[H]);
    } else if (d[H] == d[K]) {
        // Without a typed O the sum is used only if both offsets agree, because it counts K twice.
        fillOverall(bar, C + 2 * K, C, H);
    }
    return Stop;
}

Then trussPitch(Derivation& bar) {
    WorkingDims& d = bar.dims;
    // A match stops here, so these types never reach the crank rule for numbers 3 and 4 and keep
    // their O.
    if (d.empty(J) && !d.empty(C) && !d.empty(K) && !d.empty(E)) d.set(J, d[D] + 2 * d[K] + d[E]);
    return Stop;
}

Then crankedStirrupPitch(Derivation& bar) {
    WorkingDims& d = bar.dims;
    if (d.empty(J) && !d.empty(D)) d.set(J, d[D] + d[E]);
    return Stop;
}

/// K for each of the cranks C and E that the bar has.
double crankRuns(const WorkingDims& d) {
    return (d.given(C) ? d[K] : 0) + (d.given(E) ? d[K] : 0);
}

/// A 4A keeps its overall length in R.
Then type4A(Derivation& bar) {
    WorkingDims& d = bar.dims;
    // With an end leg F the bar has a second crank, taken to equal the first unless E is typed.
    if (d.given(F)) d.fillFrom(E, C);
    if (d.empty(R)) {
        d.set(R, d[B] + d[D] + d[F] + crankRuns(d));
    } else {
        // Once R holds a value D follows from it, and a D typed later is overwritten. R = 200, B =
        // F = 40 and K = 20 give D = 80.
        d.set(D, d[R] - d[B] - d[F] - 2 * d[K]);
    }
    return Stop;
}

Then overallOf4C(Derivation& bar) {
    const WorkingDims& d = bar.dims;
    return setOverall(bar, (R + B + D + F + J).of(d) + roundHalfEven(d.run(C, H)) + roundHalfEven(d.run(E, K)));
}

Then reachOf6A(Derivation& bar) {
    WorkingDims& d = bar.dims;
    // This is the one rule in the list that goes on: a 6A still needs its O from the crank rule
    // for number 6, so it must stand before that row.
    if (d.empty(J) && d.given(B, K)) d.set(J, d[B] + d[K]);
    return GoOn;
}

Then overallOf7B(Derivation& bar) {
    const WorkingDims& d = bar.dims;
    if (!d.empty(O)) return Stop;
    // An E equal to C counts as a second crank with the same run K. D = 100 and K = 30 give 160
    // with both cranks, 130 with C alone.
    return setOverall(bar, d[D] + (d.given(C) ? (d[E] == d[C] ? 2 : 1) * d[K] : 0));
}

/// Trusses and offset bars, whose cranks C and E both rise by H.
Then overallOfCranks(Derivation& bar) {
    const WorkingDims& d = bar.dims;
    const bool truss = bar.typeNumber() <= 4;
    // A first crank shorter than its rise makes no triangle, and O is left alone. A truss that has
    // only its second crank is let through.
    if (d[C] < d[H] && !(truss && d.empty(C) && d[E] >= d[H])) return Stop;

    const double flats = d[B] + d[D] + d[F];
    const bool secondCrank = d.given(E) && d[E] >= d[H];
    // A given K is used as the run instead of working it out from H. Only a truss with both cranks
    // counts it twice.
    if (d.given(K)) return setOverall(bar, flats + (truss && secondCrank && !d.empty(C) ? 2 : 1) * d[K]);
    // A crank with neither K nor H has no known run, so O is cleared rather than given a sum that
    // leaves it out.
    if (d.empty(H) && (d.given(C) || d.given(E))) return setOverall(bar, 0);
    return setOverall(bar, flats + (d.given(C) ? runOver(d, C, H) : 0) + (secondCrank ? runOver(d, E, H) : 0));
}

/// Types 22 and 23, whose crank C rises by H and whose crank E by K.
Then overallOfUnequalCranks(Derivation& bar) {
    const WorkingDims& d = bar.dims;
    if (d[C] < d[H]) return Stop;
    // As with equal cranks, a crank without its rise clears O.
    if ((d.given(C) && d.empty(H)) || (d.given(E) && d.empty(K))) return setOverall(bar, 0);
    const double secondRun = d.given(E) && d[E] >= d[K] ? runOver(d, E, K) : 0;
    return setOverall(bar, d[B] + d[D] + d[F] + runOver(d, C, H) + secondRun);
}

/// The letters of a trough: a flat between two slopes that rise by H and K, each followed by an end leg.
struct Trough {
    Dim leftEnd, leftSlope, flat, rightSlope, rightEnd;
    Dim spare; ///< holds the run of the slopes for the moment
    DimSum levelLegs;
};

Then slopesOrOverall(Derivation& bar, const Trough& trough) {
    WorkingDims& d = bar.dims;
    // K must be filled before the test below, which needs both rises.
    if (d.given(trough.rightSlope)) d.fillFrom(K, H);

    const bool slopeMissing = d.empty(trough.leftSlope) || d.empty(trough.rightSlope);
    if (!slopeMissing || !d.given(trough.leftEnd, trough.rightEnd, trough.flat, H, K) || d[O] <= d[trough.flat]) {
        // The usual case: O is the level legs plus the run of each slope.
        return setOverall(bar, trough.levelLegs.of(d) + d.run(trough.leftSlope, H) + d.run(trough.rightSlope, K));
    }
    // With a slope missing, O beyond the flat is shared equally by the two runs. O = 200 and a
    // flat of 100 leave 50 each, which with a rise of 120 makes a slope of 130.
    d.set(trough.spare, (d[O] - d[trough.flat]) / 2);
    rightTriangleCompletion(bar, {trough.leftSlope, H, trough.spare});
    rightTriangleCompletion(bar, {trough.rightSlope, K, trough.spare});
    // The spare letter only carried the run into the triangles; left in place, it would be stored
    // as a dimension of the bar.
    d.set(trough.spare, 0);
    return Stop;
}

Then type14(Derivation& bar) {
    if (bar.code.is("14X")) return slopesOrOverall(bar, {B, C, D, E, F, R, A + D + G});
    // Only the leg C is level in a plain 14, so its ends A and E do not count towards O. A 14X is
    // settled before the shop setting is looked at.
    return bar.shop.settings.alternateBendSet ? Stop : slopesOrOverall(bar, {A, B, C, D, E, F, C});
}

Then overallOfType19(Derivation& bar) {
    const WorkingDims& d = bar.dims;
    if (bar.shop.settings.customerStyle101) return Stop;
    // The sum of C, F and J serves only an empty O. In other cases O is replaced by C and the runs
    // of the slopes B and D.
    if (d.empty(O) && d.given(C, F, J)) return setOverall(bar, d[C] + d[F] + d[J]);
    return setOverall(bar, d[C] + d.run(B, H) + d.run(D, K));
}

// Single codes stand before the families whose number they share.
constexpr DerivationRule overallRules[] = {
    {{"S34"}, overallOfS34},
    {{"T46"}, [](Derivation& bar) { return fillOverall(bar, D + 0.5 * J, D, J); }},
    {{"T50"}, [](Derivation& bar) { return fillOverall(bar, D / tradeRootTwo + E + 0.5 * J, D, E, J); }},
    {{"T53"}, askedDimOfT53},
    {{"TR1 TR2 RLY"}, [](Derivation& bar) { return fillOverall(bar, B + K + D, B, K, D); }},
    {{"T3K T3L T3P"}, [](Derivation& bar) { return fillOverall(bar, B + 2 * K, B, C, H); }},
    {{"T3F"}, octagon},
    {{.family = isThreeSeriesType}, trussPitch},
    {{.family = isS4abcType}, crankedStirrupPitch},
    {{"4A"}, type4A},
    {{"4C"}, overallOf4C},
    {{"6A"}, reachOf6A},
    {{"7B"}, overallOf7B},
    {numbered("3 4 5 6 27 33"), overallOfCranks},
    {numbered("7"), [](Derivation& bar) { return setOverall(bar, bar.dims[D] + crankRuns(bar.dims)); }},
    {numbered("14"), type14},
    {numbered("19"), overallOfType19},
    {numbered("22 23"), overallOfUnequalCranks},
};

} // namespace

void deriveOverallDims(Derivation& bar) {
    // The sums are looked up by exact code first, since codes such as 7C or 33A would otherwise
    // fall to the rule for their number.
    if (const OverallRow* row = findRow(overallSums, bar.code)) {
        setOverall(bar, row->overall.of(bar.dims));
    } else {
        applyRules(overallRules, bar);
    }
}

} // namespace torvik
