/*
 * Reduces a bent bar to its view from above: the length of the one leg that lies in the plane and
 * the way each end turns out of it. A table gives the bend codes a length formula and up to two
 * end legs. bendDirectionCode finds the row, evaluates its formula on the line's dimensions and
 * converts the result to millimetres. A code without a row, or a length that is not positive,
 * gives no directions at all.
 */
#include "bends/catalogue/plan_view.h"

#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/dim_formula.h"
#include "core/lengths/conversion.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/barline_record.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using Dims = const WorkingDims&;

/// A leg that leaves the plane when the bar has it.
struct TurnedEnd {
    // This default is only a filler: with the direction None, the result is None whatever A holds.
    Dim leg = A;
    EndDirection direction = EndDirection::None;

    // The table says what a type can have, the dimensions what this bar has: type 1 with A = 24
    // and G = 0 turns up at its first end only.
    EndDirection of(const Dimensions& dims) const { return dims[leg] > 0 ? direction : EndDirection::None; }
};

// Also holds the first place in rows where only the second end turns, such as type 36. The two
// places must not be swapped, because PlanView reports the ends separately.
constexpr TurnedEnd flat;
constexpr TurnedEnd up(Dim leg) {
    return {leg, EndDirection::Up};
}
constexpr TurnedEnd down(Dim leg) {
    return {leg, EndDirection::Down};
}

// The ends default to flat, so a row with just a formula is a bar whose ends stay in the plane.
struct PlanRow {
    CodeList codes;
    DimFormula length;
    TurnedEnd first = flat;
    TurnedEnd second = flat;
};

/// The radius of a full loop of the length C.
double loopRadius(Dims d) {
    // The circumference divided by two pi, cut down to a whole unit before other legs are added to
    // it. If tradePi is 3.14, a C of 1000 gives 159.
    return std::trunc(d[C] * 0.5 / tradePi);
}

// The formulas are kept unevaluated until a line supplies its dimensions. Codes stand in capitals,
// since the lookup uses the upper-case code. Dividing a leg by tradeRootTwo gives the run of a leg
// that slopes at 45 degrees. Lambdas serve where a square root or the loop radius is needed: in
// type 39, a B of 50 with an H of 30 covers 40 in plan, and the two slopes together cover 80.
constexpr PlanRow planRows[] = {
    {"2A 2D 2E", B, up(A)},
    {"2B", B, down(A)},
    {"1 2 T5 T9 T9A T17", B, up(A), up(G)},
    {"8 24 24A", B, up(A), down(G)},
    {"18", B, up(A), down(C)},
    {"36", B, flat, up(C)},
    {"S6 T1A T1B T6 T7 T7A T7B T7C T7G T8 T12 T13 T14 T27 T32 T34 T55 T89 T92 B2 B2A", C},
    {"20A", C, flat, down(D)},
    {"21", C, down(A)},
    {"12A", C, up(A), down(D)},
    {"B14", C, up(A), up(G)},
    {"S3 S9", C, down(A), down(G)},
    {"17 S10", C, up(B), up(D)},
    {"20", C, up(B), down(D)},
    {"T1 T2 T7E T7F T45 B1 B7 B8 B9 B12", B},
    {"25 26 26A 26C S9C S27 T10 T11 T19 T29 T30 T31 T38 B5 B5A B6 H12 H16 T46 T50 T52", D},
    {"41", D, flat, down(G)},
    {"82A", D, up(B), up(F)},
    {"T28 T33 T35 T36 T43 T53 T59 T60 B19", E},
    {"T7D B4 T47", F},
    {"B3 B11 B16", G},
    {"9 9A 9B 9E 9G 9H 9M 37 37A 37B 37C 19 35A 4C S4B S4C S9E S11 S19 S24 S25 DTS T3 T3A T3B T3G T3H "
     "T3K T3L T3P T15 T42",
     O},
    {"33B", O, flat, down(F)},
    {"13 13A 13B 13C", O, flat, up(G)},
    {"35B", O, flat, down(J)},
    {"12", O, up(A)},
    {"6D 6E 11 12C", O, down(A)},
    {"3E", O, down(A), down(A)},
    {"10", O, down(A), down(C)},
    {"32", O, up(A), up(D)},
    {"14", O, up(A), up(E)},
    {"10A", O, down(A), down(E)},
    {"3B 4B 5B 7B 22A", O, up(A), up(G)},
    {"5 6 7A", O, down(A), up(G)},
    {"3 3A 3C 3D 3F 4 4A 5A 6A 6F 7 7C 7D 15 22 23 23A 27 S4A", O, down(A), down(G)},
    {"26B 9C 9D 9FX T61 S9D T4 T4A T26", K},
    {"6B 6C", B + K + D},
    {"T57 T56 T67 T66 T9B", B + K},
    {"T62", A + O + H + R},
    {"T93 B15", O},
    {"74A", K + E},
    {"9F", A + D + E + 2 * O},
    {"10C", [](Dims d) { return loopRadius(d) + d[B] + d[K]; }},
    {"TR1 TR2", O + E},
    {"35", O + J},
    {"36A", B + D - K},
    {"36B", B + D + F - K},
    {"39", [](Dims d) { return 2 * std::sqrt(d[B] * d[B] - d[H] * d[H]) + d[A] + d[D] + d[G]; }},
    {"40", R + D},
    {"42", larger(D, F)},
    {"43", larger(B, D)},
    {"45", larger(B, D + F)},
    {"45A", larger(A + C, E + G)},
    {"46", larger(B, D + F + K)},
    {"S26", larger(E, B + K + J)},
    {"46B 46C", C + O + E},
    {"48C", K + C},
    {"49", A + R + D},
    {"71", larger(B, K)},
    {"72 75", B + D},
    {"72A", B + D + K},
    {"74", B + K + E},
    {"74D", A + K + R + G},
    {"74E", K + R},
    {"83", B + H + K},
    {"84", K + B + E},
    {"S2B S9Q", K + C + G},
    {"S2C", K + C + R},
    {"S3B", 2 * K - C},
    {"S4", A + C + G},
    {"S4D", C + E + G},
    {"S4E", B + D + F},
    {"S5", C + G},
    {"S5A", D + F},
    {"S5B", larger(H + E, C)},
    {"S5C", larger(D + K, B)},
    {"S9H", larger(A, C + K + E + R + G)},
    {"S9K", A + C},
    {"S9L", C},
    {"S9M S2D", A + C + K},
    {"S9N", D + K + F},
    {"S9P", D + R + G},
    {"S9F S9J S20", A + K + G},
    {"S9T S9U", C + R},
    {"S12", A + O + G},
    {"S16", O + G},
    {"S22 S30", R},
    {"S23", D},
    {"S31", A + 2 * R},
    {"S32", E},
    {"T3C T3D T3E T3F T3J", C + 2 * K},
    {"T3M", B + 2 * K},
    {"T3N", D + 2 * K},
    {"T5B", B + E},
    {"T18", larger(O, B + K)},
    {"T20", larger(B, F)},
    {"T21 T54", larger(B, C)},
    {"T37 S28 S29", K + B},
    {"T39 T40 T90", K + D},
    {"T41 T64 T87 T88 T91", K + C},
    {"T44", 2 * (K + J) + O},
    {"B10", J},
    {"B13", B},
    {"B18", O + E - G},
    {"H13 H14 H15", H + D},
    {"T51 T63", E + K},
    {"SP1 S33", H},
    {"S9S", D + H},
    {"16", C + K, flat, down(D)},
    {"34", C + K + F, up(B), up(D)},
    {"T24", G + K + C, flat, down(A)},
    {"S9R", A + C + E, flat, down(G)},
    {"T48", [](Dims d) { return loopRadius(d) + d[D] + d[K]; }, down(A)},
    {"S2A", C + G, down(A)},
    {"12B", B + D, up(A)},
    {"47", C + E, up(A)},
    {"74C", K + R + G, up(A)},
    {"T58", K + R + D, up(A)},
    {"T5A", B + E, up(A)},
    {"48A 48B", K + R, down(A), down(D)},
    {"72B 72C", B + D + F, up(A), up(E)},
    {"S1", A / tradeRootTwo + C + G / tradeRootTwo, down(A), down(G)},
    {"S2", G / tradeRootTwo + C, down(A), down(G)},
    {"S7 S7A", 2 * J + C, down(A), down(G)},
    {"S8", C + J, down(A), down(G)},
    {"S9A", K, down(A), down(G)},
    {"S9B S9G", D + K, down(A), down(G)},
    {"T22", A / tradeRootTwo + 2 * K + C + G / tradeRootTwo, down(A), down(G)},
    {"T23", A / tradeRootTwo + K + C, down(A), down(G)},
    {"S7B", C + A, down(A)},
    {"S21", K, up(A), up(G)},
    {"B17", 2 * K + F, down(A), down(J)},
    {"48", C + K, down(B)},
    {"74B", K, up(B), up(E)},
    {"82", D + H + K, up(B), up(F)},
    {"T25", G / tradeRootTwo + K + C, down(G)},
};

} // namespace

// The result has three forms: a length of 0 for an unknown type, a length below 1 without
// directions for a bar in one plane, and otherwise millimetres with both ends.
PlanView bendDirectionCode(const BarlineRecord& line, Units units) {
    const PlanRow* row = findRow(planRows, BendCode(line.typ).upper());
    if (!row) return {};
    // A formula that yields no value is treated like a length of 0.
    const int length = row->length.of(line.dim).value_or(0);
    // This length is returned unconverted, in the job's own unit, so only the fact that it is
    // below 1 carries meaning.
    if (length <= 0) return {length};
    // Imperial dimensions are held in quarter-inches, hence the division by 4: 96 quarters are 24
    // inches, or 609.6 and so 610 millimetres. A single quarter still gives 6, so it is not
    // mistaken for a bar in one plane.
    const int millimetres = units.metric() ? length : nearestOrZero(length * mmPerInch / 4);
    return {millimetres, row->first.of(line.dim), row->second.of(line.dim)};
}

} // namespace torvik
