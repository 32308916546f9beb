#include "support/barlist_bench.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr Length fiveFeet = 240;
constexpr Length tenFeet = 480;

struct UnionRecutList : testing::Test, BarlistBench {
    std::vector<Page> printRecutList() {
        return print(BarlistStyle::Landscape, [](PrintoutChoices& c) { c.kind = BarlistKind::UnionRecut; });
    }
};

// Two sizes and TOTALS in the summary put the list's headings on row 31, with 13 lines to a block.
TEST_F(UnionRecutList, RecutLinesShowWhatTheyAreCutFromAndInto) {
    BarlineRecord recut = straightLine(12, "5", fiveFeet, "A1");
    recut.k9 = 2;
    recut.rcShopLen = tenFeet;
    BarlineRecord remnant = straightLine(3, "5", fiveFeet, "A2");
    remnant.rcCode = "r";
    request.lines = {recut, remnant, straightLine(100, "4", tenFeet, "S1")};
    const std::vector<Page> pages = printRecutList();
    ASSERT_EQ(pages.size(), 1U);
    const Page& page = pages[0];

    EXPECT_EQ(rowAt(page, 8.4), "Sheet No.:|1 of 1");
    EXPECT_EQ(rowAt(page, 31), "QTY|SIZE|LNGTH|MARK|LBS|TYP|----RECUT TO----");
    // 2 bars of 10 feet weigh 20.86 pounds, 21 as lines are weighed; a length under 10 feet stands one place
    // further right.
    EXPECT_EQ(rowAt(page, 33), "2|5|10-00|A1|21|12  @    5-00");
    EXPECT_EQ(rowAt(page, 35), "USE|5|REMS|A2|0|3  @    5-00");
    EXPECT_EQ(rowAt(page, 37), "");
    EXPECT_EQ(rowAt(page, 39), "100|4|10-00|S1|668");
    EXPECT_TRUE(rowAt(page, 27).starts_with("TOTALS|115|")) << rowAt(page, 27);
}

// With one size the headings stand on row 29, which leaves 14 lines to a block on the first page.
TEST_F(UnionRecutList, LaterPagesHoldTwentyThreeLinesToABlock) {
    request.lines.assign(28 + 46 + 1, straightLine(1, "4", tenFeet, "S1"));
    const std::vector<Page> pages = printRecutList();
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_EQ(std::ranges::count(textsOf(pages[0]), "S1"), 2 * 14);
    EXPECT_EQ(std::ranges::count(textsOf(pages[1]), "S1"), 46);
    EXPECT_EQ(rowAt(pages[2], 13), "1|4|10-00|S1|7");
    EXPECT_EQ(rowAt(pages[2], 8.4), "Sheet No.:|3 of 3");
}

} // namespace
} // namespace torvik
