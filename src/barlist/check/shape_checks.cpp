/*
 * Checks that the dimensions of a bent bar fit together for its bend type. checkShape walks the
 * shapeChecks table from the top and runs the rows that name the type, plus the one row that is
 * open to all types, until a check returns End. Many checks have the bar work out some letters
 * from the others and compare the results with those given, within a small tolerance. Others
 * compare letters directly or look for a missing partner. The last six rows return End even when
 * they find no fault, which stops the whole line check for their types.
 */
#include "barlist/check/shape_checks.h"

#include "barlist/check/triangle_checks.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <cmath>
#include <fmt/core.h>

namespace torvik {
namespace {

using enum CheckFlow;
using enum Dim;

CheckFlow bendTypeFault(const CheckedLine& bar, std::string_view ending, std::string title = {}) {
    return bar.fault(fmt::format("Warning: Bend type {}{}", bar.line.typ.trimmed(), ending), std::move(title));
}

CheckFlow typeFault(const CheckedLine& bar, std::string_view ending) {
    return bar.fault(fmt::format("Warning: Type {}{}", bar.type.text(), ending));
}

CheckFlow arcFault(const CheckedLine& bar) {
    return bar.fault("Warning: Inconsistent arc bar dimensions!");
}

CheckFlow checkSomeHook(CheckedLine& bar) {
    return bar.given(A) || bar.given(G) ? GoOn : bendTypeFault(bar, " with both hooks equal to zero!");
}

CheckFlow checkHalfSide(CheckedLine& bar) {
    // The check needs both letters and allows 2 inches either way. With B at 40 inches, a D of 22
    // passes and one of 23 does not.
    if (!bar.given(B, D) || std::abs(bar[B] / 2 - bar[D]) <= 2 * bar.inchUnits()) return GoOn;
    return bendTypeFault(bar, "\n\n the D dimension should be approximately half of B!");
}

/// Whether the side of a diamond tie is half an inch or more off what its diagonals H and K make it.
bool t4BadTriangle(const CheckedLine& bar) {
    if (!bar.given(B, C, D, E, H, K)) return false;
    // One side is enough to compare, because checkDiamondTie has already found all four equal. The
    // limit is half an inch in both systems: 2 quarter inches or 12.7 mm.
    return std::abs(bar.rederived({B, C, D, E})[B] - bar[B]) >= (bar.units.imperial() ? 2 : 12.7);
}

CheckFlow checkDiamondTie(CheckedLine& bar) {
    if (bar[A] == 0 || bar[G] == 0) return bendTypeFault(bar, " with hook(s) equal to zero!");
    const bool sidesDiffer = bar[B] != bar[C] || bar[C] != bar[D] || bar[D] != bar[E];
    // A diagonal must be shorter than two sides laid end to end. With sides of 10, an H or K of 20
    // is already too wide.
    const bool tooWide = bar.given(B, D) && std::max(bar[H], bar[K]) >= bar[B] + bar[D];
    if (sidesDiffer || tooWide) return bar.fault("Warning: Invalid T4 inputs!");
    if (!t4BadTriangle(bar)) return GoOn;
    // With the triangle warning off, a bad triangle ends the line check without a message, so
    // later checks do not see the bar.
    if (bar.shop.settings.noTriangleWarning) return End;
    return bar.fault("Warning: T4 has Bad right triangle! Please check the bend dimensions");
}

CheckFlow checkQuarterCircle(CheckedLine& bar) {
    if (bar.given(R, H) && bar[H] < bar[R])
        return bendTypeFault(bar, "\n\n the H dimension should be at least as large as the R dimension!");
    // C is held against a quarter of the circle of radius R. An R of 40 asks for a C of about 40 x
    // 3.14 x 2 / 4 = 62.8.
    if (bar.given(C, R) && bar.exceeds(bar[R] * tradePi * 2 / 4 - bar[C], 1))
        return bendTypeFault(bar, "\n\n the C and R dimensions are incompatible!\n\nC should = 2 x 3.14 x R / 4");
    return GoOn;
}

CheckFlow checkRoundBottomLegs(CheckedLine& bar) {
    // The test for zero is needed apart from the one for half of O: with O at zero, half of it is
    // zero too, and empty legs would pass.
    if (bar[H] != 0 && bar[K] != 0 && std::min(bar[H], bar[K]) >= bar[O] / 2) return GoOn;
    return bendTypeFault(bar,
                         "\n\n Both H and K must be non-zero,\nand both H and K must be at least half as long as the "
                         "'O' dimension!\n\nPlease Check H and K\n\n",
                         bar.caption() + " WARNING! Check H and K");
}

/// An arc's rise H and its other offset must follow from its length and radius.
CheckFlow checkArcOffsets(const CheckedLine& bar, Dim offset) {
    // All four letters are needed, as the two offsets are worked out afresh and compared with
    // those given. An arc that lacks one of them passes here.
    if (!bar.given(B, offset, H, R)) return GoOn;
    const Dimensions work = bar.rederived({offset, H});
    return bar.exceeds(work[offset] - bar[offset], 1) || bar.exceeds(work[H] - bar[H], 1) ? arcFault(bar) : GoOn;
}

CheckFlow checkArcEnd(CheckedLine& bar) {
    return checkArcOffsets(bar, K);
}

CheckFlow checkArc(CheckedLine& bar) {
    return checkArcOffsets(bar, O);
}

/// An arc of more than half a circle is judged by the small arc that would close it.
CheckFlow checkMajorArc(CheckedLine& bar) {
    if (!bar.given(B, O, H, R)) return GoOn;
    // This is what is left of the full circle. With R at 100 and B at 400 quarter inches, 628 -
    // 400 leaves 228 for the closing arc.
    const Length rest = roundHalfEven(2 * tradePi * bar[R] - bar[B]);
    BarlineRecord closing = bar.line;
    closing.typ = "9";
    // A remainder of 10 inches or less is treated as an arc of 1 inch. That also covers a B longer
    // than the full circle, whose remainder would be negative.
    closing.dim[B] = rest <= 10 * bar.inchUnits() ? bar.inchUnits() : rest;
    closing.dim[O] = 0;
    closing.dim[H] = 0;
    // The closing arc is computed as type 9 with O and H cleared, and its rise must match O less H
    // of the bar itself.
    return bar.exceeds(bar.computed(closing).dim[H] - (bar[O] - bar[H]), 1) ? arcFault(bar) : GoOn;
}

CheckFlow checkHairpin(CheckedLine& bar) {
    // C is worked out again when all five letters are there. An R of zero does not get this far
    // and is caught by the next test.
    if (bar.given(B, C, H, K, R) && bar.exceeds(bar.rederived({C})[C] - bar[C], 2))
        return bar.fault("Warning: Type 13 or 13A or 13B or 13C - Inconsistent bar dimensions!");
    if (bar.given(B, C) && bar[R] == 0)
        return bar.fault("Warning: For Types 13, 13A, 13B, 13C - both C and R must be non-zero!");
    return GoOn;
}

CheckFlow checkOppositeSides(CheckedLine& bar) {
    // Type 26 may leave E empty, but an E that is given must equal C. Types 25 and 26 are both
    // free to have B differ from D.
    const bool endsDiffer = bar[C] != bar[E] && !(bar.type.is("26") && bar[E] == 0);
    const bool sidesDiffer = bar[B] != bar[D] && !bar.type.is("25 26");
    return endsDiffer || sidesDiffer ? typeFault(bar, ", Opposite sides are not equal!") : GoOn;
}

CheckFlow checkHalfCircle(CheckedLine& bar) {
    if (!bar.given(B, O) && !bar.given(R)) return End;
    // B is kept and O worked out if B is given; otherwise B is the one worked out. R is worked out
    // in both cases.
    const Dimensions work = bar.rederived({bar.given(B) ? O : B, R});
    double offBy = 0;
    // The differences are added up before the test, so an O that is off by 1 and an R that is off
    // by 2 count as 3 against the limit of 2.
    for (const Dim letter : {B, O, R}) offBy += std::abs(bar[letter] - work[letter]);
    return bar.exceeds(offBy, 2) ? typeFault(bar, ", Invalid Bend Dimensions. Please check B,R,O dimensions!") : End;
}

CheckFlow checkRoundStirrupHeight(CheckedLine& bar) {
    // An O given with H at zero counts as too low. With both empty there is nothing to compare and
    // the bar passes.
    const bool tooLow = (bar.given(O) || bar.given(H)) && bar[O] / 2 > bar[H];
    return tooLow ? typeFault(bar, ", Invalid Bend Dimensions. H can not be less than half of O!") : End;
}

CheckFlow checkTwoRises(CheckedLine& bar) {
    // H goes with C and K with E. A rise is asked for when its partner is given, so a bar without
    // E may leave K empty.
    const bool missing = (bar[H] == 0 && bar.given(C)) || (bar[K] == 0 && bar.given(E));
    return missing ? typeFault(bar, ", Missing Bend Dimension. H and/or K is missing!") : End;
}

bool slopeLacksOffset(const CheckedLine& bar) {
    // A sloped D needs both offsets, so one of the two is not enough.
    return bar.given(D) && (bar[H] == 0 || bar[K] == 0);
}

CheckFlow checkOptionalSlope(CheckedLine& bar) {
    // The slope may be left out as a whole, but not in part: D, H and K are either all there or
    // all empty. checkSlopedTie, in contrast, accepts H or K without D.
    const bool missing = slopeLacksOffset(bar) || (bar[D] == 0 && (bar.given(H) || bar.given(K)));
    return missing ? typeFault(bar, ", Missing Bend Dimension. D or H or K is missing!") : End;
}

CheckFlow checkSlopedTie(CheckedLine& bar) {
    return slopeLacksOffset(bar) ? typeFault(bar, ", Missing Bend Dimension. H and/or K is missing!") : End;
}

CheckFlow checkTwoSlopes(CheckedLine& bar) {
    // The rise must be less than its slope, so an H of 12 with a B of 12 is a bad triangle. An
    // empty slope is not judged here but by lacksOne, which gives the message about a missing
    // letter.
    const auto tooSteep = [&](Dim slope, Dim rise) { return bar.given(slope) && bar[rise] >= bar[slope]; };
    const auto lacksOne = [&](Dim slope, Dim rise) {
        return (bar[rise] == 0 && bar.given(slope)) || (bar[slope] == 0 && bar.given(rise));
    };
    if (tooSteep(B, H) || tooSteep(D, K)) return typeFault(bar, ": Bad right triangle! Please check bend dimensions!");
    if (lacksOne(B, H) || lacksOne(D, K))
        return typeFault(bar, ", Missing Bend Dimension. One or more of B,H,D,K is missing!");
    return End;
}

struct ShapeCheck {
    std::string_view codes; ///< Empty for every type.
    CheckFlow (*run)(CheckedLine&);
};

// One type can stand in several rows, and the rows run in this order. T1 is checked for a hook,
// then for its triangles, then for equal opposite sides, and a check that returns End keeps the
// later ones from running.
constexpr ShapeCheck shapeChecks[] = {
    {"T1 T1A T1B S1 S2 S2A S2B S2C S3 S3B S4 S5 S6 S7 S7A S7B S8 S9", checkSomeHook},
    {"T21 T54", checkHalfSide},
    {"T4 T4A", checkDiamondTie},
    {"11", checkQuarterCircle},
    {"S12 S16", checkRoundBottomLegs},
    {"", checkRightTriangles},
    {"9C 9D", checkArcEnd},
    {"9 9B 9M 9E 9G 9H", checkArc},
    {"37 9A 37A 37B 37C", checkMajorArc},
    {"13 13A 13B 13C", checkHairpin},
    {"T1 T1A T2 T6 25 26", checkOppositeSides},
    {"10", checkHalfCircle},
    {"S11", checkRoundStirrupHeight},
    {"22 22A", checkTwoRises},
    {"21", checkOptionalSlope},
    {"T7 T7A T7C", checkSlopedTie},
    {"14", checkTwoSlopes},
};

} // namespace

CheckFlow checkShape(CheckedLine& bar) {
    if (!bar.bent()) return GoOn;
    for (const ShapeCheck& check : shapeChecks) {
        // The End is passed on to checkBarLine, so it stops the rest of the line check as well as
        // this table.
        if ((check.codes.empty() || bar.type.is(check.codes)) && check.run(bar) == End) return End;
    }
    return GoOn;
}

} // namespace torvik
