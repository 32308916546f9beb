/*
 * Checks the texts that name a list's longest bars and its widest bent bar, in the list's own
 * units and in the other.
 */
#include "barlist/totals/longest_bars.h"
#include "core/shop.h"
#include "support/bent_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

BarlineRecord straight(std::string_view size, Length length) {
    BarlineRecord line = bentLine("", {}, size);
    line.tagLen = length;
    return line;
}

TEST(LongestBars, TheFirstOfTheLongestIsNamedAndSpiralsAreNot) {
    const Shop shop;
    const std::vector lines = {bentLine("SP", dimsOf("A4800")), bentLine("3", dimsOf("B900 O300")),
                               bentLine("2", dimsOf("A120 B480")), straight("6", 480)};
    // 480 quarter inches are 10-00, or 3048 mm. The B of the type 2 bar ties with the straight bar
    // after it, and the earlier line is named. Neither the spiral's 4800 nor the B of 900 on the
    // type 3 line wins.
    EXPECT_EQ(longestBarText(lines, " stock", imperialUnits, shop), "Longest bar is:  size 5, type 2  , 10-00  stock");
    EXPECT_EQ(longBarsText(lines, LengthUnit::Metric, false, "", imperialUnits, shop),
              "Long bar is:  size 16 mm, type 2  , 3048 mm");
    EXPECT_EQ(longestBarText({}, " stock", imperialUnits, shop), "");
}

TEST(LongestBars, MetricBarsAreShownInFeetToo) {
    const Shop shop;
    const std::vector lines = {straight("16", 12000)};
    // 12000 mm are 472.44 inches, or 1890 quarter inches: 39 feet, 4 inches and 2 quarters,
    // written 39-042.
    EXPECT_EQ(longestBarText(lines, "", softMetricUnits, shop),
              "Longest bar is:  size 16, Straight,  12000mm  (39-042)");
    EXPECT_EQ(longBarsText(lines, LengthUnit::Imperial, true, "", softMetricUnits, shop),
              "Long bar is:  size #5, Str, 39-042");
    // A list without a bent bar gives an empty text.
    EXPECT_EQ(widestBentBarText(lines, false, softMetricUnits, shop), "");
}

// A hard-metric bar is named as the job names its sizes, not as a bar of so many millimetres.
TEST(LongestBars, AHardMetricBarKeepsItsOwnName) {
    const Shop shop;
    const std::vector lines = {straight("15", 12000)};
    EXPECT_EQ(longBarsText(lines, LengthUnit::Metric, false, "", hardMetricUnits, shop),
              "Long bar is:  size 15m, Str, 12000 mm");
    EXPECT_EQ(longBarsText(lines, LengthUnit::Imperial, true, "", hardMetricUnits, shop),
              "Long bar is:  size #5, Str, 39-042");
}

TEST(LongestBars, TheHighestArcStandsBeforeTheWidestBar) {
    std::vector lines = {bentLine("9", dimsOf("O900 H48")), bentLine("T1", dimsOf("B96 C144"))};
    lines[1].mark = "501";
    // The arc's H of 48 quarter inches is 1-00. The T1 bar is as wide as the smaller of its B and
    // C, 96 or 2-00.
    EXPECT_EQ(widestBentBarText(lines, false, imperialUnits, Shop{}),
              "Largest h (arc):  size 5  type 9     1-00    Widest Bent Bar:  Mark=501   type=T1    Width= 2-00 ");
}

} // namespace
} // namespace torvik
