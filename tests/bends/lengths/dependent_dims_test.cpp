/*
 * Checks the dimensions that are worked out from the ones typed: sides of triangles, overall
 * lengths, curves, and those of custom types. Each table row gives a bend type, the typed
 * dimensions and the expected changes, and the whole set is compared, so an unwanted change fails
 * as well. Most rows go through computeBarLineLengths; the last test asks for one dimension
 * directly. Numbers are quarter inches.
 */
#include "bends/lengths/compute_line.h"
#include "core/shop.h"
#include "support/bent_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using enum Dim;

// An empty list of changes says that the typed dimensions must come back untouched.
struct Case {
    const char* code;
    std::string typed;
    const char* changes;
};

void expectDerived(std::initializer_list<Case> cases, const Shop& shop = {}) {
    for (const Case& c : cases) {
        const ComputeResult result = computeBarLineLengths(bentLine(c.code, dimsOf(c.typed), "8"), imperialUnits, shop);
        // The changes are appended to the typed text, so a letter named in both takes the later
        // value; O0 expects a typed O to be cleared.
        EXPECT_EQ(result.line.dim, dimsOf(c.typed + ' ' + c.changes)) << c.code << ' ' << c.typed;
    }
}

TEST(DependentDims, TrianglesGetTheirMissingSide) {
    // A slope is rounded up, 5.1 to 6, and a leg down, 99.99 to 99. A typed side that contradicts
    // the others is replaced, as H10 by 8, but E10 with H7 and K7 stays because 9.9 is close
    // enough. In type 74 half of K is the leg: 30 and 40 give 50.
    expectDerived({
        {"T48", "H30 K40", "E50"},
        {"T48", "E50 H30", "K40"},
        {"T48", "H5 K1", "E6"},
        {"T48", "E100 K1", "H99"},
        {"T48", "E10 H10 K6", "H8"},
        {"T48", "E10 H7 K7", ""},
        {"T62", "O3 E4 C13 H5 R8 J15", "B5 K12 D17"},
        {"T44", "H3 K4 B13 R5 O100", "C5 J12 G132"},
        {"74", "K60 H40", "C50 D50"},
        {"25B", "A7 J40 C50 H30", "A0 K60 E42"},
        {"T18", "O100 H40 J80", "D100"},
        {"T18", "H40 J80 D100", "O100"},
        {"T1A", "A16 B40 C60", "D40 E60 F40"},
        {"T21", "B76 C76", "D38 E62"}, // the measured 14 inches, 5 steps of a quarter, and a half
        {"T4", "H76 K76", "B62 C62 D62 E62"},
        {"T4", "B62 D62 K76", "H78"}, // the root of (2 x 54.49)^2 - 76^2
    });
}

TEST(DependentDims, OverallLengthsFollowFromTheLegs) {
    // Some rows take two steps. In the first, O110 less the flats B, D and F leaves 80 for two
    // cranks, so K is 40, and C50 with K40 then gives H30. In the second, H5 and E13 give K12, and
    // O is 20 + 12 + 30.
    expectDerived({
        {"3", "B10 C50 D10 E50 F10 O110", "K40 H30"},
        {"3", "D20 F30 H5 E13", "K12 O62"},
        {"3", "D20 H30 K40", ""}, // no first crank without a B
        {"3A", "B10 C50 D20 E15 H30", "K40 J115"},
        {"S4B", "D60 E20", "J80"},
        {"4A", "B10 C5 D20 F30 K3", "E5 H4 R66"},
        {"4A", "B10 F30 K3 R66", "D20"},
        {"6A", "B10 C50 D20 H30", "K40 J50 O70"},
        {"7", "A9 C50 D20 E50 H30", "K40 O100"},
        {"7C", "D10 E50 H30", "J40 O50"},
        {"14X", "B10 F10 D100 H30 K30 O200", "C58 E58"},
        {"14", "B50 C100 D50 H30", "K30 O180"},
        {"19", "B50 H30 C100 D13 K5", "F40 J12 O152"},
        {"22A", "B10 C13 D10 F10 H5", "O42"},
        {"22A", "B10 C13 D10 F10 O42", "O0"},
        {"35B", "C603 O600", ""}, // within 1 % the typed O stands
        {"35B", "C700 O600", "O700"},
        {"S25", "B5 J10 K10", "O5"},
        {"S34", "D100 B50 H30 O136", ""},
        {"S34", "D100 B50 H30 O130", "O140"},
        {"T46", "D11 J3", "O12"},
        {"T50", "D100 E50 J20", "O131"},
        {"T3F", "O100", "H31 K31 C38"},
        {"12A", "C10 E10", ""},
    });
}

TEST(DependentDims, CurvesFollowFromTheirRadius) {
    // For type 9 the half angle comes from 1 - 20/100 = 0.8, which gives an arc of 128.7 and a
    // chord of 120. The quarter circle of type 11 is 157 long, and its legs add 10 and 20 to the
    // radius. In the first SP row 4810 / 24 is rounded up to 201 turns; 3 more make 204, and 204 x
    // 48 = 9792.
    expectDerived({
        {"9", "R100 H20", "B129 O120"},
        {"9C", "R100 H20", "B129 K120"},
        {"37", "R100 H180", "B499 O200 H179"},
        {"9FX", "A24 D48 E24 J96 O480", "K1056"},
        {"10", "B314", "R99 O198"},
        {"10C", "R100", "C314"},
        {"11", "B10 D20 R100", "C157 H110 O120"},
        {"13", "B200 C236 D50 R100",
         "K172 H274 O150"}, // 45.2 degrees past the quarter: 29.6 + 142.0; 71.0 + 100 + 102.9
        {"13B", "B100 C236 D50 R100", ""},
        {"32", "B50 R200 O150", "C102 K101 J6 H25 O147"},
        {"S12", "B157", "O100"},
        {"S12", "R25", "O50 B79"},
        {"S33", "D100 H50 R30", "C62"},
        {"T60", "R48", "C151"},
        {"SP", "A4810 B96 C24", "D9792"},
        {"SP", "A480 B96 C24 D1200", ""},
        {"SPR", "A96 B48 C2", "O4"},
    });
}

TEST(DependentDims, FollowTheShopsChoices) {
    Shop shop;
    // The settings are switched on together, so the rows hold for the combination and do not show
    // which setting causes which result.
    shop.settings.alternateBendSet = true;
    shop.settings.customerStyle101 = true;
    shop.settings.pieceMarkMode = true;
    shop.settings.t1GFromA = true;
    CustomBendTypeRecord& custom = shop.customBendTypes.emplace_back();
    custom.typeCode = "Q1";
    custom.rightTriangles[0] = "CHK";
    // B needs an A that only the third formula supplies, from the C of the triangle: C50, then A5,
    // then B10. The order of the formulas must therefore not matter. The result for X leaves the
    // dimensions as they are.
    custom.dimFormulas[0] = "B=A*2";
    custom.dimFormulas[1] = "X=A+B";
    custom.dimFormulas[2] = "a=c/10";
    expectDerived({{"46", "H3 K4", "D5"},
                   {"T11", "H3 K4", "C5"},
                   {"14", "B50 C100 H30", ""},
                   {"19", "H3 K4", "B5 D5"},
                   {"CX", "B10", "C31"},
                   {"T2", "A16", "G16"},
                   {"Q1", "H30 K40", "C50 A5 B10"}},
                  shop);
}

TEST(DependentDims, OneThatIsAskedForIsWorkedOutAnew) {
    const auto derive = [](const char* code, const char* dims, Dim wanted) {
        return deriveDimension(bentLine(code, dimsOf(dims)), wanted, imperialUnits, Shop{});
    };
    // The typed B7 is ignored, and B is what remains of O: 100 - 30 - 20. With O50 nothing
    // remains, and the answer is no value rather than 0.
    EXPECT_EQ(derive("27", "B7 D30 K20 O100", B), 50);
    EXPECT_EQ(derive("27", "B7 D30 K20 O50", B), std::nullopt);
    // Two steps: O less the three flats gives a run of 40, and with the slope C50 the height is
    // 30.
    EXPECT_EQ(derive("6D", "B10 C50 D10 F10 O70", H), 30);
    EXPECT_EQ(derive("3", "H30 K40", C), 50);
    EXPECT_EQ(derive("T53", "G80 O100", A), 60);
    // Nothing else on a type 17 determines D, so even a typed D gives no value.
    EXPECT_EQ(derive("17", "B10 C20 D10", D), std::nullopt);
}

} // namespace
} // namespace torvik
