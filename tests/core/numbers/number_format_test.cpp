/*
 * Checks how numbers become text by a picture of # and 0, in fields of fixed width and as tons,
 * and how whole numbers are read back from text. A picture sets the least number of digits and
 * never cuts the whole part, while the fixed fields keep their width by cutting or by changing to
 * millions.
 */
#include "core/numbers/number_format.h"

#include "core/numbers/whole_numbers.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(NumberFormat, FollowsThePicture) {
    const struct {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {1234567, "##,###,##0", "1,234,567"},
        {0, "##,###,##0", "0"},
        {0, "####", ""},
        {0.5, "###.00", ".50"},
        {1.005, "0.00", "1.01"},
        {999.96, "#,###.0", "1,000.0"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.2, "0", "0"},
        {12345, "##", "12345"},
        {7, "\\-00", "-07"},
        {1.5, "0.0##", "1.5"},
        {12, "#.##", "12."},
        {5, "00 ", "05 "},
        {0.00004, "0.0000", "0.0000"},
        {12.25, "", "12.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumberText(c.value, c.picture), c.text) << c.picture;
}

TEST(NumberFormat, FixedFieldsCutOrSwitchToMillions) {
    EXPECT_EQ(formatNumberRight(12, "####"), "  12");
    EXPECT_EQ(formatNumberRight(123456, "0000"), "3456");
    EXPECT_EQ(numberField(1234.6, 6), "  1234");
    EXPECT_EQ(numberField(999999, 6), "999999");
    // The M takes one of the six places. 12345678 is 12.346 million at three decimals, which is
    // then cut to 12.34 to fit.
    EXPECT_EQ(numberField(1234567, 6), "1.235M");
    EXPECT_EQ(numberField(12345678, 6), "12.34M");
    EXPECT_EQ(numberField(100, 2), "M");
}

TEST(NumberFormat, TonsAreWholeExceptInAnEstimate) {
    EXPECT_EQ(weightTonsText(0, false), "");
    // A quarter of a ton already shows as 1, because whole tons are rounded up. A negative weight
    // has its minus sign behind the number.
    EXPECT_EQ(weightTonsText(500, false), "1");
    EXPECT_EQ(weightTonsText(-3000, false), "2-");
    EXPECT_EQ(weightTonsText(1000, true), ".6");
    EXPECT_EQ(weightTonsText(3000, true), "1.6");
}

// Text outside -32000 to 32000 gives 0, and halves go to the even number. A comma ends the number,
// but a letter or a second point makes the whole text count as 0. Rounding down goes toward
// negative infinity, so -7 becomes -10.
TEST(WholeNumbers, AreReadOnlyFromNumericTextInRange) {
    const std::pair<const char*, int> cases[] = {{"1,000", 1}, {" -32000 ", -32000}, {"32001", 0},
                                                 {"12.5", 12}, {"13.5", 14},         {"1e2", 100},
                                                 {"12a", 0},   {"1.2.3", 0},         {"", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(integerFromText(text), value) << text;
    EXPECT_EQ(leadingWholeNumber("5E12"), 0);
    EXPECT_EQ(roundUpMultiple(25, 10), 30);
    EXPECT_EQ(roundUpMultiple(20, 10), 20);
    EXPECT_EQ(roundDownToFive(-7), -10);
}

} // namespace
} // namespace torvik
