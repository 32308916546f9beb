/*
 * Compares the three ways of rounding halves, the limits of the integer conversions, and the
 * reading and writing of plain number text. The values are chosen so that no two rounding rules
 * agree on all of them.
 */
#include "core/numbers/rounding.h"

#include "core/numbers/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torvik {
namespace {

TEST(Rounding, EachRuleTreatsHalvesItsOwnWay) {
    const struct {
        double value;
        int even, up, away;
    } cases[] = {{12.5, 12, 13, 13}, {13.5, 14, 14, 14}, {-2.5, -2, -2, -3}, {-3.5, -4, -3, -4}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.even) << c.value;
        EXPECT_EQ(roundHalfUp(c.value), c.up) << c.value;
        EXPECT_EQ(roundHalfAway(c.value), c.away) << c.value;
    }
}

// Converting a double that is out of range to an integer is undefined in C++, so the functions
// must clamp first and turn NaN into 0.
TEST(Rounding, StopsAtTheEndsOfTheRange) {
    EXPECT_EQ(floorToInt(1e300), INT32_MAX);
    EXPECT_EQ(roundHalfEven64(-1e300), INT64_MIN);
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
    EXPECT_EQ(narrowToInt16(40000), INT16_MAX);
}

// Blanks inside a number are skipped, D works as an exponent letter like E, and an exponent
// without digits is ignored. Overflow gives 0, not infinity.
TEST(NumberText, ReadsAsFarAsTheTextIsANumber) {
    const std::pair<const char*, double> cases[] = {
        {" 1 2.5x", 12.5}, {"1,000", 1}, {"-.5", -0.5}, {"+7", 7}, {"5E2", 500}, {"48D", 48},
        {"4d1", 40},       {"5E-", 5},   {"E5", 0},     {"", 0},   {"5E999", 0}, {"3.", 3},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(leadingNumber(text), value) << text;
}

TEST(NumberText, WritesNoMoreDigitsThanItNeeds) {
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(numberText(12), "12");
    EXPECT_EQ(signedNumberText(9.75), " 9.75");
    EXPECT_EQ(signedNumberText(-0.5), "-.5");
}

} // namespace
} // namespace torvik
