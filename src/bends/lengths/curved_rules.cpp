/*
 * Works out lengths, radii, chords, rises and turns from one another for arcs, half circles and
 * spirals, and writes them back into the bar's working dimensions. A table pairs types with rules
 * and is tried from the top; every rule in it stops the derivation, so only the first match is
 * applied. The two rules for a single arc can hand the bar to each other, changing its code and
 * leaving a notice for the caller to show. Several rules fill only empty letters, so there the
 * order of the steps decides which given letter the others follow.
 */
#include "bends/lengths/curved_rules.h"

#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/repeating_runs.h"
#include "bends/lengths/arc.h"
#include "bends/lengths/arc_with_legs.h"
#include "bends/lengths/spirals.h"
#include "core/numbers/geometry.h"
#include "core/sizes/nominal_diameter.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using enum Then;

// Types 9 and 37 are one arc (length B, radius R) under and over half a circle, and change into each other.
Then longArc(Derivation& bar);

/// O is the chord and H the rise.
Then shortArc(Derivation& bar) {
    WorkingDims& d = bar.dims;
    completeArc(d, B, R, O, H);
    // An arc of exactly half a circle is kept here and by longArc alike, so neither type changes
    // at the boundary. Above it the bar goes over once: with such a B, longArc takes a branch that
    // stops and never hands it back.
    if (!d.given(B, R) || d[B] <= tradePi * d[R]) return Stop;

    bar.notices.push_back(LengthNotice::ArcOverHalfCircle);
    bar.code = arcTypeName(bar.shop);
    return longArc(bar);
}

/// O and H are the out-to-out width and height, found through the part of the circle that the bar leaves open.
Then longArc(Derivation& bar) {
    WorkingDims& d = bar.dims;
    const double radius = d[R];
    const double diameter = 2 * radius;
    double length = d[B];
    // Without a length, H alone can give it, but only between R and 2R, where the bar is more than
    // half a circle. The open gap then rises by 2R - H: R = 100 and H = 150 leave a gap 50 high,
    // about 209 long, so B is about 628 - 209 = 419.
    if (length == 0 && radius < d[H] && d[H] < diameter) {
        length = tradePi * diameter - solveArcInt({.radius = radius, .rise = diameter - d[H]}).length;
        d.set(B, length);
    }
    if (length == 0 || radius == 0) return Stop;

    if (length >= tradePi * radius) {
        // The gap is what the full circumference leaves after B. Since the bar passes the widest
        // point of the circle, O is the whole diameter, and H is the diameter less the rise of the
        // gap.
        const Arc gap = arcChordAndRise(tradePi * diameter - length, radius);
        if (gap.chord / 2 > radius) return Stop;
        d.set(O, diameter);
        d.setRoundedDown(H, diameter - gap.rise);
        return Stop;
    }
    // These codes keep their type, and their O and H, even when the arc is under half a circle.
    if (is37abcType(bar.code)) return Stop;

    bar.notices.push_back(LengthNotice::ArcUnderHalfCircle);
    bar.code = "9";
    return shortArc(bar);
}

// 9A, 9F and 9FX have rows of their own further down the table. 9C and 9D pass this test too, and
// are kept from it only by the row above it.
bool isShortArc(const BendCode& code) {
    return code.number() == 9 && !code.isAnyCase("9A 9F 9FX");
}

// The types differ only in the letters for arc length and chord; R and H mean the same in each.
template <Dim ArcLength, Dim Chord>
Then plainArc(Derivation& bar) {
    completeArc(bar.dims, ArcLength, R, Chord, H);
    return Stop;
}

/// A 9FX is J arcs in a row, with a flat D between each two.
Then rowOfArcs(Derivation& bar) {
    WorkingDims& d = bar.dims;
    completeArc(d, C, R, O, H);
    // Each arc is counted with a flat D, so one D too many is taken off again. With 3 arcs, O =
    // 40, D = 10 and A = E = 20, K is 3 * 50 + 20 - 10 + 20 = 180. J holds its count in multiples
    // of countUnit, hence the division.
    d.set(K, d[J] / countUnit(bar.units) * (d[O] + d[D]) + d[A] - d[D] + d[E]);
    return Stop;
}

Then loopWithSlope(Derivation& bar) {
    if (!bar.code.isAnyCase("13B")) deriveType13Dims(bar.dims, bar.barDiameter());
    return Stop;
}

Then legWithArc(Derivation& bar) {
    deriveType32Dims(bar.dims);
    return Stop;
}

Then roundEndedTie(Derivation& bar) {
    WorkingDims& d = bar.dims;
    // The added half turns rounding down into rounding to the nearest: R = 6 gives 18.85 + 0.5, so
    // 19.
    if (d.empty(C) && d.given(R)) d.setRoundedDown(C, d[R] * tradePi + 0.5);
    if (d.empty(R) && d.given(C)) d.setRoundedDown(R, d[C] / tradePi + 0.5);
    return Stop;
}

Then arcOfS33(Derivation& bar) {
    WorkingDims& d = bar.dims;
    if (!d.empty(C) || !d.given(H, D, R)) return Stop;
    // The arc turns through 180 degrees less the angle whose cosine is H / D. With H = 10, D = 20
    // and R = 30 that is 120 degrees, and C is 62.8 rounded down.
    const double degrees = arcCosine(d[H] / d[D]) * 180 / tradePi;
    d.setRoundedDown(C, (180 - degrees) / 180 * (d[R] * tradePi));
    return Stop;
}

Then quarterCircle(Derivation& bar) {
    WorkingDims& d = bar.dims;
    // R must be settled before H and O, which both add it to a straight leg. H is only filled in
    // when empty, whereas O is replaced each time.
    if (d.empty(C) && d.given(R)) d.setRoundedDown(C, tradeHalfPi * d[R]);
    if (d.empty(R) && d.given(C)) d.setRoundedDown(R, d[C] / tradeHalfPi);
    if (d.empty(H) && d[B] + d[R] > 0) d.set(H, d[B] + d[R]);
    d.set(O, d[D] + d[R]);
    return Stop;
}

Then roundBottomStirrup(Derivation& bar) {
    WorkingDims& d = bar.dims;
    // In this order a lone R gives O and then B in one pass. B is half the circumference on the
    // width O: O = 20 gives about 31.4.
    if (d.empty(R) && d.given(O)) d.set(R, d[O] / 2);
    if (d.empty(O) && d.given(R)) d.set(O, 2 * d[R]);
    if (d.empty(B) && d.given(O)) d.set(B, tradeHalfPi * d[O]);
    if (d.empty(O) && d.given(B)) d.set(O, d[B] / tradeHalfPi);
    return Stop;
}

Then halfCircleOf10C(Derivation& bar) {
    WorkingDims& d = bar.dims;
    if (d.empty(C) && d.given(R)) d.setRoundedDown(C, tradePi * d[R]);
    if (d.empty(R) && d.given(C)) d.setRoundedDown(R, d[C] / tradePi);
    return Stop;
}

Then halfCircle(Derivation& bar) {
    WorkingDims& d = bar.dims;
    // O comes before B as the source of R, so where both are typed R is half of O.
    if (d.empty(R) && d.given(O)) d.setRoundedDown(R, d[O] / 2);
    if (d.empty(R) && d.given(B)) d.setRoundedDown(R, d[B] / tradePi);
    if (d.empty(B) && d.given(R)) d.setRoundedDown(B, tradePi * d[R]);
    if (d.empty(O) && d.given(R)) d.set(O, 2 * d[R]);

    // This serves a B so short that its radius rounds down to nothing: B = 3 leaves R empty, and O
    // becomes about 1.9.
    const double diameter = 2 * d[B] / tradePi;
    if (d.empty(O) && d.given(B)) d.set(O, diameter);
    if (!d.given(R) && !d.given(O)) {
        d.set(O, diameter);
        d.set(R, diameter / 2);
    }
    return Stop;
}

Then spiral(Derivation& bar) {
    constexpr double mostTurnsHeld = 32000;
    WorkingDims& d = bar.dims;
    if (!d.given(A, B, C)) return Stop;

    const double turns = spiralTurns(d.values(), bar.units);
    // Typed turns are kept when they agree with the computed ones or when the question is refused.
    // Without a question they are replaced unasked.
    if (!d.empty(D)) {
        if (!spiralTurnsDiffer(d.values(), bar.units)) return Stop;
        // D holds turns in multiples of countUnit; the question is put in plain whole turns.
        const auto count = [&](double held) { return truncateToInt(held / countUnit(bar.units)); };
        if (bar.mayChangeTurns && !bar.mayChangeTurns(count(d[D]), count(turns))) return Stop;
    }
    // The limit is compared with the value as D holds it, before any division by countUnit. At the
    // limit D becomes 0, and the notice tells the detailer why.
    if (turns >= mostTurnsHeld) bar.notices.push_back(LengthNotice::TooManyTurns);
    d.set(D, turns < mostTurnsHeld ? turns : 0);
    return Stop;
}

/// The height of a rectangular spiral: its flat turns lie bar on bar.
Then rectangularSpiral(Derivation& bar) {
    WorkingDims& d = bar.dims;
    const double unit = countUnit(bar.units);
    // The bar number is the imperial one even in metric jobs, so the size mode must be overridden
    // here. Turns A and J add one bar diameter each; turns B, D and F add C, E and G each.
    const double diameter = lengthToDrawingUnits(bar.barNumber, bar.units.with(SizeMode::Imperial));
    d.set(O, diameter * (d[A] + d[J]) / unit + d[B] / unit * d[C] + d[D] / unit * d[E] + d[F] / unit * d[G]);
    return Stop;
}

// Order matters: 9C and 9D must come before the general test for type 9, and 10C before the number
// 10.
constexpr DerivationRule curvedRules[] = {
    {{"9C 9D"}, plainArc<B, K>},
    {{.family = isShortArc}, shortArc},
    {{"9A", "37"}, longArc},
    {{"9F", "80 81"}, plainArc<C, O>},
    {{"9FX"}, rowOfArcs},
    {{"10C"}, halfCircleOf10C},
    {numbered("10"), halfCircle},
    {numbered("11"), quarterCircle},
    {numbered("13"), loopWithSlope},
    {numbered("32"), legWithArc},
    {{"S12 S16"}, roundBottomStirrup},
    {{"S33"}, arcOfS33},
    {{"T36 T59 T60"}, roundEndedTie},
    {{.family = isRoundSpiralType}, spiral},
    {{"SPR"}, rectangularSpiral},
};

} // namespace

// GoOn means that no row matched, and only then does the caller go on to the overall rules.
Then deriveCurvedDims(Derivation& bar) {
    return applyRules(curvedRules, bar);
}

} // namespace torvik
