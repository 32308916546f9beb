/*
 * Checks lap lengths read from short codes, the test for what counts as such a code, and the
 * splitting of a long run into stock bars. Imperial lengths are quarter-inches throughout, metric
 * ones millimetres. The split tests build on one sum: bars joined end to end cover their total
 * length less one lap per joint.
 */
#include "core/lengths/laps.h"

#include <gtest/gtest.h>

#include "core/lengths/stock_split.h"
#include "core/shop.h"
#include "support/function_lines.h"

namespace torvik {
namespace {

TEST(LapLength, FollowsTheDevelopmentLengthRules) {
    // Expected laps in inches. Zero stands for a code that gives no lap, through its size, its
    // letters or its last number.
    const std::pair<const char*, int> inches[] = {
        {"3AO13", 17},    {"7AO14", 42},   {"18AO18", 76}, {"3AT13E", 28}, {"3AO13E", 25},   {"3AO16", 12},
        {"3BO16", 16},    {"5 at 13", 36}, {"5AT13X", 36}, {"10AT17", 59}, {"14AT26E", 168}, {"14BT13", 121},
        {"11BO28E", 139}, {"3C", 12},      {"9C", 34},     {"11C", 43},    {"14C", 0},       {"12AT13", 0},
        {"5AT1", 0},      {"5AT19", 0},    {"5AX13", 0},   {"5", 0},
    };
    for (const auto& [code, expected] : inches)
        EXPECT_EQ(lapLength(code, 4, false, imperialUnits), expected * 4) << code;
}

TEST(LapLength, TakesSizeAndCoatingFromTheLineInItsOwnSizeMode) {
    // Without a size in the code, the line's 5 is used. The coating raises the lap from the 36
    // inches of 5AT13 to 47.
    EXPECT_EQ(lapLength("AT13", 5, true, imperialUnits), 47 * 4);
    // Metric size 16 is the #5 bar: 36 x 25.4 = 914.4, given as 914.
    EXPECT_EQ(lapLength("AT13", 16, false, softMetricUnits), 914);
    EXPECT_EQ(lapLength("16C", 16, false, softMetricUnits), 0);
}

TEST(LapCode, IsToldFromOtherEntries) {
    // Only the form is judged: 12AT13 passes here although no lap length exists for it.
    for (const char* code : {"C", "5c", "11C", "AT13", "12AT13", "5 bo 28e"}) EXPECT_TRUE(lapCodeIsValid(code)) << code;
    for (const char* other : {"", "5", "12C", "5CE", "2C", "5AT1", "LAP?", "48D"})
        EXPECT_FALSE(lapCodeIsValid(other)) << other;
}

TEST(StockSplit, CoversTheRunWithStockBarsAndOneShortBar) {
    struct Case {
        const char* name;
        StockRun run;
        int fullBars;
        Length shortLength;
        Length overflow = 0;
        bool gaveUp = false;
    };
    // In the first case two bars of 40 feet and one of 15 make 95, and two laps of 2-06 bring that
    // back to 90. In the fifth, a lap as long as the stock would gain nothing per bar, so the
    // split gives up and returns the run uncut. The fourth and fifth numbers of a run are its
    // hooks.
    const Case cases[] = {
        {"leftover and a lap", {feet(90), feet(40), feet(2, 6)}, 2, feet(15)},
        {"ends on a stock bar", {feet(38), feet(20), feet(2)}, 2, 0},
        {"shorter than the stock", {feet(12), feet(20), feet(2)}, 0, feet(12)},
        {"no stock", {feet(70), 0, 0}, 0, feet(70)},
        {"lap as long as the stock", {feet(50), feet(20), feet(20)}, 0, feet(50), 0, true},
        {"hook needs a lap piece", {feet(38), feet(20), feet(2), 40}, 2, feet(2)},
        {"hooks without a lap", {feet(40), feet(20), 0, 40, 40}, 2, feet(4), -feet(2)},
        {"hook on very short stock", {feet(18), feet(10), feet(2), 40}, 1, feet(10)},
        {"hook overflows the stock", {feet(19, 6), feet(20), feet(2), 40}, 0, feet(19, 6), feet(19, 6)},
    };
    for (const Case& c : cases) {
        const StockSplit split = stockLapSplit(c.run, imperialUnits);
        EXPECT_EQ(std::tuple(split.fullBars, split.shortLength, split.overflow, split.gaveUp),
                  std::tuple(c.fullBars, c.shortLength, c.overflow, c.gaveUp))
            << c.name;
    }
}

TEST(StockSplit, JoinsASmallLeftoverOnlyWhereTheShopAllows) {
    Shop shop;
    // Two stock bars cover 38 feet; the remaining 5-06 and a lap give a short bar of 7-06. Joined
    // to the stock bar before it, that is 7-06 + 20 - 2 = 25-06.
    const StockRun run{feet(43, 6), feet(20), feet(2)};
    const auto shortBar = [&](LeftoverRule rule) {
        return stockLapSplitFull(run, rule, imperialUnits, shop).shortLength;
    };
    EXPECT_EQ(shortBar({.barSize = 6}), feet(7, 6));
    // Enough on its own to allow joining, as 25-06 stays under 26 feet.
    EXPECT_EQ(shortBar({.longestBar = feet(26)}), feet(25, 6));
    // The lambda holds the shop by reference, so this reaches the calls below. Size 6 now joins,
    // size 5 still does not.
    shop.settings.shortBarMerge = true;
    EXPECT_EQ(shortBar({.barSize = 6}), feet(25, 6));
    EXPECT_EQ(shortBar({.barSize = 5}), feet(7, 6));
}

} // namespace
} // namespace torvik
