/*
 * Checks what bendDeductionCompute takes off a bar's length for its bends. Most tests call of(),
 * which turns a text such as "B48 C96" into dimensions and adds the fixture's units and shop; a
 * test changes settings, pin tables or units first and then calls it again. Imperial lengths are
 * in quarter inches, so a result of 16 is 4 inches. Changes inside a test add up from line to
 * line, so the order of its statements matters.
 */
#include "bends/deduction/deduction.h"

#include "core/shop.h"
#include "sample_bars.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr std::string_view allLegs = "A24 B96 C96 D96 E96 F96 G24 H24 J24 K24 O24";
// O1010 is B50, four pitches of J200, a closing crank of K30 + D50 + K30 = 110, and F50. That
// makes five cranks of four bends, the 20 expected below; O1011 fits no whole number of pitches.
constexpr std::string_view truss = "B50 C42 D50 F50 H30 K30 J200 O1010";

/// Without pin tables: square bends take the built-in values, and the others a pin of 3 inches.
class BendDeduction : public testing::Test {
protected:
    BendDeduction() { settings.roundCutLengthsToInch = settings.smallBarsClassTwo = true; }

    Deduction of(const BendCode& code, int size, std::string_view dims = allLegs, Length tag = 400) const {
        return bendDeductionCompute(code, size, dimsOf(dims), tag, units, shop);
    }

    Shop shop;
    // Refers into shop, so a change made through it reaches the next call of of().
    Settings& settings = shop.settings;
    Units units;
};

// Most results here are rounded down to a whole inch: four bends at 1.2 are 4.8 inches, which
// gives 4 inches or 16 quarters. Down also means down below zero, so -1.5 becomes -2. Hooks are
// counted but cost nothing, which is why t1 has 5 bends and deducts for 3.
TEST_F(BendDeduction, ByTypeAndSize) {
    struct Case {
        std::string_view code;
        int size;
        std::string_view dims;
        Length quarters;
        int bends;
        const char* why;
    };
    // The products that are whole, such as 10 x 1.7, must not end a hair below 17 in binary
    // fractions, or rounding down would lose an inch and give 64.
    const Case cases[] = {
        {"17", 5, "B48 C96", 4, 1, "1.8 rounded down"},
        {"17", 3, allLegs, 4, 2, "small bar: 2 x 0.9"},
        {"17", 12, allLegs, 36, 2, "as a #11: 2 x 4.8"},
        {"17", 19, allLegs, 0, 2, "beyond the pin table"},
        {"1", 5, allLegs, 0, 2, "hooks deduct nothing"},
        {"t1", 4, allLegs, 12, 5, "3 x 1.2"},
        {"B15", 5, allLegs, 68, 10, "10 x 1.7 is a whole 17"},
        {"T2", 8, allLegs, 56, 5, "5 x 2.8 is a whole 14"},
        {"T54", 4, allLegs, 40, 9, "a fixed count: 9 x 1.2"},
        {"T23", 4, "C1 D1", 8, 2, "2 x 1.2"},
        {"26", 4, allLegs, 16, 4, "4 x 1.2"},
        {"19", 8, "B100 C9 D100 H71 K71", 4, 2, "2 x 0.893 at 45 degrees"},
        {"34", 8, "B100 C9 D100 H71 J71", 4, 2, "135 degrees as 45"},
        {"T12", 8, "B9 C9 D9 H9 K9", 0, 2, "135 degrees as half of 45, twice"},
        {"T7F", 4, "A9 B100 C9 D100 E9 G9 H50 J50", 24, 5, "5 x 1.2 and 2 x 0.286"},
        {"3A", 8, truss, 68, 20, "20 x 0.893"},
        {"3A", 8, "B50 C42 D50 F50 H30 K30 J200 O1011", 0, 0, "uneven pitches"},
        {"S4C", 4, "A9 B9 D50 J100 O250 R96", 40, 9, "8 + 2, less the partial crank"},
        {"SPR", 4, "A96 B480", 56, 12, "12 x 1.2"},
        {"9FX", 4, "J144", 36, 6, "6 x 1.5"},
        {"9", 5, "B100 H20 R100", 0, 1, "never"},
        {"T3", 5, allLegs, 0, 0, "no legs"},
        {"A", 6, "A24 B96", 16, 1, "2.2 and a coupler of 2"},
        {"C", 6, "C96", -8, 0, "-1.5 rounded down"},
        {"UP", 7, "A96", 28, 0, "2 x 3.5"},
        {"555", 4, "A96 B9", -10, 0, "2 x -1.18 to the half inch"},
        {"LK9", 4, "A96", 0, 0, "nothing"},
    };
    for (const Case& c : cases) {
        const Deduction deduction = of(c.code, c.size, c.dims);
        EXPECT_EQ(deduction.length, c.quarters) << c.code << ": " << c.why;
        EXPECT_EQ(deduction.bendCount, c.bends) << c.code << ": " << c.why;
    }
}

TEST_F(BendDeduction, RoundsAsTheShopSays) {
    // Two bends of a #6 are 4.4 inches.
    EXPECT_EQ(of("17", 6, allLegs, 401).length, 16);
    // The tag length takes part in the rounding: 402 quarters are 100.5 inches, and the same 4.4
    // inches now give 3 instead of 4.
    EXPECT_EQ(of("17", 6, allLegs, 402).length, 12);
    settings.deductionRoundNearest = true;
    EXPECT_EQ(of("17", 6).length, 16);
    EXPECT_EQ(of("17", 6, allLegs, 403).length, 20);
    settings.roundCutLengthsToInch = false;
    // Without whole inches the step is half an inch: 4.4 goes to 4.5, or 18 quarters, and when
    // rounding down to 4, or 16.
    EXPECT_EQ(of("17", 6).length, 18);
    settings.deductionRoundNearest = false;
    EXPECT_EQ(of("17", 6).length, 16);
}

TEST_F(BendDeduction, FollowsTheOtherSettings) {
    settings.smallBarsClassTwo = false;
    EXPECT_EQ(of("17", 3).length, 12);
    settings.pieceMarkMode = true;
    EXPECT_EQ(of("36", 8, "B9 C100 H71").length, 8);
    settings.halfTurnDeductionAdjust = 2;
    EXPECT_EQ(of("1", 5).length, -4);
    settings.specialCodeDeduction = 2;
    EXPECT_EQ(of("A", 8, "A24 B96").length, 17) << "2.8 + 1.5, not rounded to the inch";
    settings.noSpecialCodeAllowance = true;
    EXPECT_EQ(of("A", 8, "A24 B96").length, 11);
    settings.noDeductionTypes = "S3,T2";
    EXPECT_EQ(of("t2", 5).length, 0);
}

TEST_F(BendDeduction, TakesTheNearestPinAndTheShopsSquareBends) {
    // Pin entries are in quarter inches, so 15 reads back as 3.75 inches. Sizes 7 and 4 both end
    // up with it, not with the 24 below, which would be 6 inches.
    shop.pins.pinSizes[0][4] = 15;
    shop.pins.pinSizes[0][7] = 24;
    EXPECT_EQ(of("17", 7).pinDiameter, 3.75);
    EXPECT_EQ(of("17", 4).pinDiameter, 3.75);
    EXPECT_EQ(of("T2", 4).pinDiameter, 3);
    EXPECT_EQ(of("T58", 8).pinClass, 1);

    // 2.8F lies slightly under 2.8, so 300 times it is just short of 840 and plain rounding down
    // would give 839. The 14400 quarters make 300 bends, one for each 48.
    shop.pins.pinSizes90[1][3] = 2.8F;
    EXPECT_EQ(of("SPR", 4, "B14400").length, 840 * 4) << "300 bends lose nothing to single precision";
}

TEST_F(BendDeduction, OfAMetricBarIsWholeInchesConverted) {
    units = softMetricUnits;
    // The deduction is 3 whole inches, which are 76.2 mm and come out as 76.
    EXPECT_EQ(of("17", 16, "B300 C900 D300", 1502).length, 76);
}

TEST_F(BendDeduction, OfACustomTypeMayBeNegative) {
    shop.customBendTypes = {customType("T20", "AB", {"AB=PI/2", "", "", "", "", "", "", "", "", "[0-04-]"})};
    EXPECT_EQ(of("T20", 4).length, -12) << "1.2 - 4 rounded down";
}

TEST_F(BendDeduction, WithTheCuttingOptionWorksInMillimetres) {
    // The place of a size in this list is its row: 16 is second, so its pin is entry [0][1]. Size
    // 13 is not listed and gets 4, one past the last row.
    shop.cutOptions = {true, {"10", "16", "20", "25"}};
    shop.pins.pinSizes90[0][1] = 40;
    units = softMetricUnits;
    EXPECT_EQ(barSizeRowIndex("13", shop), 4);
    EXPECT_EQ(of("17", 16).length, 80);
    EXPECT_EQ(of("17", 32).length, 0);
    EXPECT_EQ(of("A", 16, "A200 B900").length, 65) << "40 and the inch of a #5 coupler";
    units = units.with(LengthUnit::Imperial);
    EXPECT_EQ(of("17", 16).length, 12) << "80 mm rounded down to inches";
    settings.deductionRoundNearest = true;
    settings.roundCutLengthsToInch = false;
    // A conversion error could tip -1.5 to the upper side and give -1 inch; -8 quarters are the
    // expected -2.
    EXPECT_EQ(of("C", 22, "C96").length, -8) << "-1.5 inches is still an exact half after the way through millimetres";
}

} // namespace
} // namespace torvik
