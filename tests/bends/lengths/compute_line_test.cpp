/*
 * Runs whole bar lines through the computation that fills in dimensions, tag length and cut
 * length, and checks what it changes, keeps or asks about. The tag length is the sum along the
 * bar, and the cut length is that less what the bends take up. Some corrections go through the
 * prompter, while computeBarLineLengths does the work without one. Imperial lengths are in quarter
 * inches and metric ones in millimetres. The last test feeds in awkward numbers just to see that
 * nothing throws.
 */
#include "bends/catalogue/bent_bar_width.h"
#include "bends/catalogue/plan_view.h"
#include "bends/lengths/compute_line.h"
#include "bends/lengths/missing_dimension.h"
#include "support/bent_line.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using enum Dim;

class ComputeLine : public testing::Test {
protected:
    // Takes the line by const reference and returns a computed copy, so a test can run the same
    // input again after changing the shop.
    BarlineRecord computed(const BarlineRecord& line, Units units = imperialUnits) {
        return computeBarLine(line, units, shop, prompter).line;
    }

    std::pair<Length, Length> lengths(const BarlineRecord& line, Units units = imperialUnits) {
        const BarlineRecord result = computed(line, units);
        return {result.tagLen, result.cutLen};
    }

    Shop shop = starterShop();
    ScriptedPrompter prompter;
};

TEST_F(ComputeLine, TheCutLengthIsTheTagLengthLessTheBends) {
    const BarlineRecord line = bentLine("17", dimsOf("B48 C192 D48"));
    EXPECT_EQ(lengths(line), std::pair(288, 276));
    // The legs add up to 290, and the tag is rounded up to a whole inch, 292. The deduction of 12
    // then comes off the rounded tag.
    EXPECT_EQ(lengths(bentLine("17", dimsOf("B48 C194 D48"))), std::pair(292, 280));
    EXPECT_EQ(lengths(bentLine("17", dimsOf("B300 C1200 D300"), "16"), softMetricUnits), std::pair(1800, 1724));

    shop.settings.noBendDeduction = true;
    EXPECT_EQ(lengths(line), std::pair(288, 288));
}

TEST_F(ComputeLine, TheBendsTakeNoMoreThanTheBarHas) {
    // The special code M of a #4 bar adds 2 inches to its bends; with no dimension given the bar has no length yet.
    EXPECT_EQ(lengths(bentLine("M", {}, "4")), std::pair(0, 0)) << "not a cut length of -0-02";
    // A #8 hooked at both ends, 1 inch each way: 3 inches of tag, and 2 x 2.8 inches of square bends.
    EXPECT_EQ(lengths(bentLine("17", dimsOf("B4 C4 D4"), "8")), std::pair(12, 0));
}

TEST_F(ComputeLine, TheDeductionFollowsThePinsInEveryKindOfJob) {
    // Of a #8 bar with two square bends, and of one with a single bend of 60 degrees.
    const auto deductions = [&](Units units) {
        const auto of = [&](const char* code, const char* imperialDims, const char* metricDims) {
            const Dimensions dims = dimsOf(units.imperial() ? imperialDims : metricDims);
            const auto [tag, cut] =
                lengths(bentLine(code, dims, units.sizes == SizeMode::Imperial ? "8" : "25"), units);
            return tag - cut;
        };
        return std::pair(of("17", "B48 C192 D48", "B300 C1200 D300"), of("19", "B200 C400 H173", "B1270 C2540 H1100"));
    };
    // Deductions are rounded down to whole inches: 5.6 becomes 5, which is 20, and 1.32 becomes 1,
    // which is 4. The metric jobs below get those same 5 inches and 1 inch as 127 and 25 mm.
    EXPECT_EQ(deductions(imperialUnits), std::pair(20, 4)) << "2 x 2.8 inches, and 1.32 on a pin of 3";
    EXPECT_EQ(deductions(softMetricUnits), std::pair(127, 25));
    EXPECT_EQ(deductions(hardMetricUnits), std::pair(127, 25));

    // Column 7 is the #8 bar. Square bends hold their deduction in inches, while the pin is in
    // quarter inches, so 80 means 20 inches.
    shop.pins.pinSizes90[0][7] = 3.3F;
    shop.pins.pinSizes[0][7] = 80;
    EXPECT_EQ(deductions(imperialUnits), std::pair(24, 8)) << "2 x 3.3 inches, and 2.23 on a pin of 20";
    EXPECT_EQ(deductions(hardMetricUnits), std::pair(152, 51));

    shop.pins = {};
    // The shop now lists its own metric sizes, so the columns follow that list, and column 1 below
    // is size 25. Its entries are read in millimetres: 2 x 62.5 = 125.
    shop.cutOptions = {true, {"20", "25"}};
    EXPECT_EQ(deductions(hardMetricUnits), std::pair(0, 32)) << "no built-in square bends, and a pin of 50 mm";
    shop.pins.pinSizes90[0][1] = 62.5F;
    shop.pins.pinSizes[0][1] = 150;
    EXPECT_EQ(deductions(hardMetricUnits), std::pair(125, 37));
    EXPECT_EQ(deductions(imperialUnits), std::pair(16, 4)) << "the same, rounded down to inches";
}

TEST_F(ComputeLine, LengthsTypedByHandStay) {
    BarlineRecord line = bentLine("17", dimsOf("B48 C192 D48"));
    line.tagLen = 400;
    line.cutLen = 300;
    line.tagLenEntered = true;
    // The typed tag stays, and the cut length follows from it: 400 - 12. A typed cut length, tried
    // next, stays as well, but the tag is then worked out from the legs again.
    EXPECT_EQ(lengths(line), std::pair(400, 388));

    line.tagLenEntered = false;
    line.cutLenEntered = true;
    EXPECT_EQ(lengths(line), std::pair(288, 300));

    line.cutLenEntered = false;
    line.typ = "ZZ";
    // Neither length is marked as typed, but ZZ has no formula to replace them, so the stored
    // values remain.
    EXPECT_EQ(lengths(line), std::pair(400, 300));
}

TEST_F(ComputeLine, AStraightBarTakesItsCutLengthAsItsTag) {
    BarlineRecord line = bentLine("", {});
    line.cutLen = 3000;
    line.cutLenEntered = true;
    EXPECT_EQ(computed(line).tagLen, 3000);
    // Once the tag has taken over the length, the mark on the cut length is dropped.
    EXPECT_FALSE(computed(line).cutLenEntered);
}

TEST_F(ComputeLine, MetricRoundingComesBeforeTheTagAndSparesCounts) {
    shop.settings.metricRound5mm = true;
    // The legs drop to 300, 1200 and 300 before they are added; unrounded they would come to 1812.
    // The cut length goes from 1724 down to 1720.
    EXPECT_EQ(lengths(bentLine("17", dimsOf("B304 C1204 D304"), "16"), softMetricUnits), std::pair(1800, 1720));

    const BarlineRecord truss =
        computed(bentLine("3A", dimsOf("B100 C70 D100 E50 K50 O750 R2"), "16"), softMetricUnits);
    // R is a count here, and rounding it to a multiple of 5 would lose it.
    EXPECT_EQ(truss.dim[R], 2);
    EXPECT_EQ(truss.tagLen, 850);
}

TEST_F(ComputeLine, AnArcChangesTypeAtHalfACircle) {
    // Half a circle of radius 10 is 31.4 long. B20 is less than that, but 37A keeps its type
    // without a message, whereas a 37 becomes a 9. B40 is more, so a 9 becomes a 37.
    EXPECT_EQ(computed(bentLine("37A", dimsOf("B20 R10"))).typ.trimmed(), "37A");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(computed(bentLine("37", dimsOf("B20 R10"))).typ.trimmed(), "9");
    EXPECT_EQ(computed(bentLine("9", dimsOf("B40 R10"))).typ.trimmed(), "37");
    ASSERT_EQ(prompter.messages.size(), 2U);
    EXPECT_EQ(prompter.messages[1].text,
              "   ARCLENGTH OVER HALF THE CIRCUMFERENCE:    \n   MUST CHANGE FROM TYPE 9 TO TYPE 37        ");

    shop.settings.alternateBendSet = true;
    EXPECT_EQ(computed(bentLine("9", dimsOf("B40 R10"))).typ.trimmed(), "9A");
}

TEST_F(ComputeLine, TheArcDimensionIsTheRiseOrTheWidth) {
    const auto arcDim = [&](const char* code, const char* dims, Units units = imperialUnits) {
        return arcDimOfLine(computed(bentLine(code, dimsOf(dims)), units), units);
    };
    EXPECT_EQ(arcDim("9", "B100"), 0);
    // The rise of 254 mm comes back as 40 quarter inches, even though the job is metric.
    EXPECT_EQ(arcDim("9", "R1000 H254", softMetricUnits), 40);
    // Type 9B gives the width instead: 2 x the root of 100^2 - 80^2.
    EXPECT_EQ(arcDim("9B", "R100 H20"), 120);
}

TEST_F(ComputeLine, DoubtfulSpiralTurnsAreChangedOnlyWithConsent) {
    // Turns are kept as feet in an imperial job, 48 for each, so D480 is 10 turns. Height over
    // pitch is 4800 / 24 = 200, and 3 more turns make 203, or 9744.
    const BarlineRecord spiral = bentLine("SP", dimsOf("A4800 B96 C24 D480"));
    prompter.answer("turns from  10 to 203", Answer::No).answer("Spiral Turns Appear Incorrect", Answer::Yes);
    EXPECT_EQ(computed(spiral).dim[D], 480);
    const BarlineRecord corrected = computed(spiral);
    EXPECT_EQ(corrected.dim[D], 9744);
    EXPECT_EQ(corrected.cutLen, corrected.tagLen);
    // Without a prompter nobody can be asked, and the turns are corrected straight away.
    EXPECT_EQ(computeBarLineLengths(spiral, imperialUnits, shop).line.dim[D], 9744);

    // 663 + 3 = 666 turns are still accepted; one more is refused with a message, and D stays
    // empty.
    EXPECT_EQ(computed(bentLine("SP", dimsOf("A663 B96 C1"))).dim[D], 666 * 48);
    EXPECT_EQ(computed(bentLine("SP", dimsOf("A664 B96 C1"))).dim[D], 0);
    EXPECT_TRUE(prompter.told("TOO MANY TURNS"));
}

TEST_F(ComputeLine, AnOffsetLongerThanItsSlopeIsReported) {
    // A side as long as the slope leaves no third side, so equal lengths are already bad.
    EXPECT_TRUE(computeBarLineLengths(bentLine("T48", dimsOf("E10 K10")), imperialUnits, shop).badTriangle);
    EXPECT_FALSE(computeBarLineLengths(bentLine("T48", dimsOf("E10 K9")), imperialUnits, shop).badTriangle);
}

TEST_F(ComputeLine, AHoleInTheRunOfLegsIsAMissingDimension) {
    // A leg may be left out at the end of the run but not before one that is given: T5 passes with
    // A alone and fails with A and G. A negative entry such as B-1 counts as given. Type 5 passes
    // without its C when H and K are there.
    const struct {
        const char* code;
        const char* dims;
        bool missing;
    } cases[] = {
        {"T5", "A9", false},     {"T5", "A9 G9", true},    {"T5", "G9", true},           {"T5", "A9 B-1 G9", false},
        {"S5C", "C9 D9", false}, {"S5C", "B9 D9", true},   {"82", "F9", false},          {"T3", "A9 G9", false},
        {"17", "B9 D9", true},   {"S1", "A9 B9 G9", true}, {"T1", "A9 B9 C9 G9", false}, {"5", "B9 D9 H3 K4", false},
    };
    for (const auto& [code, dims, missing] : cases) {
        EXPECT_EQ(missingBendDimCheck(bentLine(code, dimsOf(dims)), imperialUnits, shop), missing)
            << code << ' ' << dims;
    }
    shop.settings.extraDimCheck = false;
    EXPECT_FALSE(missingBendDimCheck(bentLine("T5", dimsOf("G9")), imperialUnits, shop));
}

TEST_F(ComputeLine, NoDimensionsMakeItFail) {
    // Zero is listed three times so that many dimensions stay empty, as on real lines; the two
    // extremes provoke overflow.
    constexpr std::array awkward = {0, 0, 0, 1, -7, 96, 500, INT32_MAX, INT32_MIN};
    std::uint32_t seed = 1;
    for (const char* series : {"", "S", "T"}) {
        for (int number = 1; number < 100; ++number) {
            for (const char* suffix : {"", "", "", "A", "B", "C", "D", "F", "X"}) {
                BarlineRecord line = bentLine(series + std::to_string(number) + suffix, {});
                for (const Dim letter : allDims) {
                    // A fixed seed and unsigned arithmetic, which wraps by definition, give the
                    // same lines on every run. The index comes from the upper bits because the low
                    // bits of such a generator repeat quickly.
                    seed = seed * 1664525 + 1013904223;
                    line.dim[letter] = awkward[(seed >> 16) % awkward.size()];
                }
                // The computed line is passed on to the width and direction functions, so they
                // meet derived values too. Their results do not matter here, only that no
                // exception escapes.
                EXPECT_NO_THROW({
                    line = computeBarLineLengths(line, imperialUnits, shop).line;
                    bentBarWidth(line, softMetricUnits, shop);
                    bendDirectionCode(line, imperialUnits);
                }) << line.typ.trimmed();
            }
        }
    }
}

} // namespace
} // namespace torvik
