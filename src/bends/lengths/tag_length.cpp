/*
 * Finds the length of bar that a shape needs from its lettered dimensions. A shop's own type is
 * tried first, then the table of leg sums, then the rules for types that also depend on the bar's
 * diameter, the units or the shop's settings; a type that none of these names gets the sum of its
 * legs A to G. The rules work in floating point and are brought to a whole length at the end.
 * tagLength then applies the job's rounding, and hands back an absent result before that step.
 */
#include "bends/lengths/tag_length.h"

#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/dim_formula.h"
#include "bends/catalogue/repeating_runs.h"
#include "bends/lengths/spirals.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/formula.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using Dims = const WorkingDims&;

struct TagRow {
    CodeList codes;
    // Either a weighted sum of dimensions or a function of them, which the rows with a sloped leg
    // need because a square root is no sum.
    DimFormula length;
};

// The sloped leg over two offsets, left unrounded so that the caller rounds once: 30 and 40 give
// 50.
double diagonal(Dims d, Dim width, Dim height) {
    return std::sqrt(d[width] * d[width] + d[height] * d[height]);
}

// Types whose tag length is not simply A to G added up.
constexpr TagRow tagRows[] = {
    {"84", A + B + C},
    {"10C", 2 * (A + B) + C},
    {"S4D", B + C + D + E + F + G + K},
    {"555 LK9 LKX LKY LKZ", A},
    {"HJ T48", A + B + C + D + E},
    {"T15", A + G + 2 * O + H},
    {"9F", A + 4 * B + 2 * C + D + E},
    {"T43 T45", B + E + 2 * (A + C + D)},
    {"T53", B + 2 * (C + D + E + G)},
    {"S24 S25", B + 2 * (C + D)},
    {"S23", 2 * (A + B + C) + D},
    {"S32", 2 * (A + B + C + D) + E},
    {"S9E", A + B + C + D + E + F + G + J + R},
    {"T31 T33", A + B + C + D + 2 * E + F + G},
    {"T87 T88 T90", 2 * A + B + C + D + E + F + G},
    {"T91", A + B + C + D + E + F + G + O},
    {"T89 T92", 2 * A + B + C + E + F + G},
    {"T20", A + 3 * B + 2 * C + D + 2 * E + 3 * F + G + J},
    {"T38 T39", 2 * A + 2 * B + C + D + E + F + G},
    {"T40", 2 * A + C + D + E + F + G},
    {"T34 T55", A + B + C + D + E + F + G + J},
    {"T21 T54", A + 2 * B + 2 * C + D + 4 * E + G},
    {"3E", 2 * A + B + 4 * C + D + E + F + G},
    {"T62", A + B + C + D},
    {"T93", 2 * A + B + E + G + H + K + O},
    {"UX", 2 * A + B},
    {"T28", A + 2 * B + 4 * C + D + E + G},
    {"B1", A + 4 * B + 4 * C + D + E + F + G + H + J},
    {"B2", A + B + 2 * C + 3 * D + E + F + G + H + J},
    {"B2A", A + B + 2 * C + 3 * D + E + F + G + H + J + K + O},
    {"B3", A + 2 * B + 5 * C + D + E + F + G + H + J + K},
    {"B4", A + B + 4 * C + D + E + F + G},
    {"B5", A + 3 * B + C + 3 * D + E + G},
    {"B5A", A + 3 * B + C + 3 * D + E + F + G + K},
    {"B6", A + B + C + D + E + F + G + J},
    {"B7", 2 * A + B + 5 * C + D + E + F + G},
    {"B8", 2 * A + 2 * B + C + 6 * D + 2 * E + 2 * F + G},
    {"B9", 2 * A + 2 * B + C + 7 * D + E + 3 * F + 2 * G},
    {"B10", 2 * A + 8 * B + C + D + E + F + G + H + 2 * J + K + R},
    {"B11", A + B + 2 * C + D + E + 2 * F + G + H},
    {"B12", A + B + C + 3 * D + 2 * E + F + G + H + K},
    {"B13", A + 4 * B + C + 5 * D + E + F + G + H + J + K},
    {"B14", A + B + 3 * C + 2 * D + E + G},
    {"B15", A + B + C + D + E + F + G + H + J + K + O},
    {"B16 B19", A + 2 * B + C + 2 * D + E + F + G + H},
    {"B17", A + B + 2 * C + D + E + F + G + J},
    {"B18", A + B + C + D + E + F + G + H + J + K + O + R},
    {"T3C", A + 5 * C + G},
    {"T3D", A + 6 * C + G},
    {"T3E", A + 7 * C + G},
    {"T3F T3J", A + 8 * C + G},
    {"T3K", A + 4 * (B + C) + G},
    {"T3L T3P", A + 4 * C + 2 * (B + D) + G},
    {"T3M", A + 2 * B + 4 * C + G},
    {"T3N", A + 4 * C + D + G},

    // With a half circle or a diagonal.
    {"T42", tradePi* H + 2 * (O - H) + K},
    {"T44", tradeHalfPi* O + 2 * (A + B + C)},
    {"T46", [](Dims d) { return (A + B + C + D).of(d) + diagonal(d, F, R); }},
    {"T52", [](Dims d) { return (A + B + C + D).of(d) + diagonal(d, F, J); }},
    {"T50", [](Dims d) { return tradePi * d[J] + roundHalfEven((A + B + C + D + E).of(d) + diagonal(d, F, R)); }},
    {"T57 T67", A + B + C + D + E + G + tradeHalfPi* J},
    {"T61", B + C + D + E + tradeHalfPi* J},
    {"T56 T66", A + B + C + D + G + tradeHalfPi* J},
    {"S19 DTS", B + C + tradeHalfPi* A},
    {"S20 S21", A + B + D + G + tradeHalfPi* C},
};

// A negative dimension counts as 0, so legs of 10, -5 and 20 add up to 30.
double givenLegs(Dims d, std::initializer_list<Dim> legs) {
    double sum = 0;
    for (const Dim leg : legs) sum += std::max(d[leg], 0.0);
    return sum;
}

/// Multiples of 4 in metric jobs too, as the lengths on file have it.
double wholeInch(double length) {
    // Halves go up: 10 / 4 + 0.5 is 3, so 10 becomes 12, while 9 becomes 8.
    return 4 * std::floor(length / 4 + 0.5);
}

double hoopLength(const BendCode& code, Dims d, double diameter, const Shop& shop) {
    // With the setting on, the circle is measured at O less one bar diameter, which is the centre
    // line of a bar whose outside width is O.
    const double circle = tradePi * (shop.settings.t3CircleLessBar ? d[O] - diameter : d[O]);
    // Only the plain T3 leaves A out of its length; its variants add it, and G and K count for all
    // of them.
    return wholeInch(circle + (code.is("T3") ? 0 : d[A]) + d[G] + d[K]);
}

/// A U with a round bottom of the width O and sides of the heights H and `otherSide`.
double roundStirrupLength(Dims d, Dim otherSide, double diameter) {
    // The half circle takes O / 2 of the height of each side, so a side shorter than that cannot
    // make the shape and the length is 0.
    if (!d.given(O) || 2 * d[H] < d[O] || 2 * d[otherSide] < d[O]) return 0;
    // Subtracting O removes O / 2 from both sides, and the arc is measured at the width O less one
    // diameter. With O 40, both sides 60, a diameter of 2 and no A or G, that is 80 of straight
    // bar plus 38 times half pi, with the fraction dropped.
    return std::floor((A + G + H + otherSide - O).of(d) + tradeHalfPi * (d[O] - diameter));
}

/// The legs of a repeating bar that lie outside its pitches.
DimSum endLegs(const BendCode& code) {
    if (code.is("3D")) return A + B + C + F + G;
    if (code.is("S4B")) return A + B + C + D + E + F + G;
    if (code.is("S4C")) return A + B + D + F + G;
    return A + B + 2 * C + D + F + G;
}

// Counts the pitches J in the span, gives each one 2 * C + D + E, adds the end legs and takes off
// the run that repeatRunLength reports. Type 3D has no such run taken off.
double repeatingBarLength(const BendCode& code, Dims d, Units units) {
    const Dimensions& dims = d.values();
    const std::int64_t span = repeatingSpan(code, dims, units);
    // The test for 0 must come first because the remainder divides by J. The span has to be a
    // whole number of pitches: 120 at J 40 makes 3, while 130 leaves 10 over and gives 0.
    if (dims[J] == 0 || span % dims[J] != 0) return 0;
    // After the remainder test, a span below a positive pitch holds no pitch at all. Only S4B, S4C
    // and single cranks may be like that; their length is then the end legs less the partial run.
    if (span < dims[J] && !code.is("S4B S4C") && !isSingleCrank(code, dims)) return 0;

    const std::int64_t pitches = span / dims[J];
    const std::int64_t partialCrank = code.is("3D") ? 0 : repeatRunLength(code, dims, units);
    return endLegs(code).of(d) + static_cast<double>(pitches) * (2 * C + D + E).of(d) -
           static_cast<double>(partialCrank);
}

double customLength(const CustomBendTypeRecord& custom, const Dimensions& dims) {
    // The formula is stored in two parts that are trimmed and joined without a space, so it may be
    // split between any two terms. When both are blank, the plain sum of A to G stands in.
    const std::string formula = trimUpper(custom.tagFormulaPart1) + trimUpper(custom.tagFormulaPart2);
    return evaluateFormula(formula.empty() ? "A+B+C+D+E+F+G" : formula, dims);
}

/// The types whose length depends on more than their dimensions, and those that only add their legs.
double untabledLength(const BendCode& code, Dims d, double diameter, Units units, const Shop& shop) {
    const bool alternateSet = shop.settings.alternateBendSet;
    if (code.is("46") && alternateSet) return (A + B + C + D + G).of(d);
    if (code.is("19 34")) return givenLegs(d, {A, B, C, D, E});
    if (code.is("35 35A 35B")) return givenLegs(d, {A, B, C, D, E}) + (alternateSet ? 0 : d[J]);
    if (code.is("CX") && shop.settings.pieceMarkMode) return wholeInch(d[A] + tradePi * d[B]);
    // J holds the number of arcs, and D lies between arcs, so there is one D fewer than arcs. For
    // 3 arcs, 3 * (2B + C + D) - D comes to 6B + 3C + 2D, plus the ends A and E.
    if (code.is("9FX")) return d[J] / countUnit(units) * (2 * B + C + D).of(d) + d[A] - d[D] + d[E];
    if (code.is("S11")) return roundStirrupLength(d, H, diameter);
    if (code.is("S12 S16")) return roundStirrupLength(d, K, diameter);
    if (code.is("T3 T3A T3B T3G T3H")) return hoopLength(code, d, diameter, shop);
    // The fraction of a spiral is dropped here, before tagFormula takes the nearest length, so
    // 1200.9 counts as 1200 and not 1201.
    if (code.is("SP T99")) return std::floor(spiralLength(d.values(), units));
    if (code.is("SPS")) return std::floor(spiralLength(d.values(), units) + d[E] + d[F]);
    if (code.is("SPR")) return std::floor(rectSpiralLength(d.values(), units));
    if (isThreeSeriesType(code) || code.is("S4A S4B S4C")) return repeatingBarLength(code, d, units);
    return givenLegs(d, {A, B, C, D, E, F, G});
}

} // namespace

// The shop's types are looked up before the table, so one that shares its code with a built-in
// type takes its place. A table row yields its optional length directly, while the other two paths
// give a double that nearestLength converts.
std::optional<Length> tagFormula(const BendCode& code, const Dimensions& dims, double diameter, Units units,
                                 const Shop& shop) {
    if (const CustomBendTypeRecord* custom = findCustomType(code, shop)) {
        return nearestLength(customLength(*custom, dims));
    }
    if (const TagRow* row = findRow(tagRows, code)) return row->length.of(dims);
    return nearestLength(untabledLength(code, WorkingDims(dims), diameter, units, shop));
}

std::optional<Length> tagLength(const BendCode& code, const Dimensions& dims, std::string_view sizeText, Units units,
                                const Shop& shop) {
    // The diameter matters only to the T3 hoops and to the round-bottomed S11, S12 and S16; the
    // other types ignore it.
    const auto length = tagFormula(code, dims, barDiameter(barSizeNumber(sizeText), units), units, shop);
    if (!length) return std::nullopt;
    return roundLenIfSet(*length, units, shop);
}

} // namespace torvik
