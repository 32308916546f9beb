#include <gmock/gmock.h>

#include "cad/callout/callout_layout.h"
#include "core/shop.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

/// Every character as wide as the text is high.
double squareLetters(std::string_view text, double height) {
    return static_cast<double>(text.size()) * height;
}

struct Layouts : testing::Test {
    CalloutLayout layOut(const std::string& file, std::vector<int> callNos, Point at, bool newPick, int format = 1) {
        table = readCalloutTable(file);
        const CalloutLayoutInput input{.table = table,
                                       .callNos = std::move(callNos),
                                       .ownCallNo = 5,
                                       .format = format,
                                       .newPickPt = newPick,
                                       .at = at,
                                       .textHeight = 1,
                                       .lineCoating = [](LineNo) { return std::optional<std::string>{""}; }};
        return layOutCallout(input, squareLetters, shop);
    }

    Shop shop = starterShop();
    CalloutTable table;
};

MATCHER_P2(At, x, y, "") {
    return std::abs(arg.x - x) < 0.01 && std::abs(arg.y - y) < 0.01;
}

TEST_F(Layouts, BoxedTitledTable) {
    const CalloutLayout laid = layOut("1\r\nBARS\r\n , \r\nQTY,SIZE\r\n12,#5\r\n", {0, 5}, {0, 0}, true);
    // Columns of 3 and 4 letters, each one "X" wider, times 1.05.
    EXPECT_NEAR(laid.totalWidth, 1.05 * 4 + 1.05 * 5, 1e-9);
    ASSERT_EQ(laid.texts.size(), 5U);
    // Boxes move the table one letter right; the title is centred over it, 1.5 high.
    EXPECT_THAT(laid.texts[0].at, At(1 + 9.45 / 2 - 3, -(2.25 / 6 + 1.5)));
    EXPECT_EQ(laid.texts[0].height, 1.5);
    EXPECT_THAT(laid.texts[1].at, At(1.15, -2.25 - 1.5 + 0.25));
    EXPECT_THAT(laid.texts[4].at, At(1 + 4.2 + 0.15, -2.25 - 3 + 0.25));
    ASSERT_EQ(laid.boxes.size(), 3U);
    EXPECT_THAT(laid.boxes[1].corner, At(0, -2.25));
    EXPECT_THAT(laid.boxes[1].opposite, At(10.45, -3.75));
    ASSERT_EQ(laid.lines.size(), 1U); // one column line for the whole run of one call
    EXPECT_THAT(laid.lines[0].start, At(1 + 4.2 - 0.5, -2.25));
    EXPECT_EQ(laid.lines[0].callNo, 5);
    ASSERT_FALSE(laid.placements.empty());
    EXPECT_THAT(laid.placements[0].at, At(1, 0));
    EXPECT_TRUE(laid.placements[0].force && laid.placements[0].keepHeading);
}

// A redraw at the point that the first drawing recorded lands where the first drawing did: nothing creeps.
TEST_F(Layouts, ARedrawAtTheRecordedPointMovesNothing) {
    for (const std::string file : {"1\r\nBARS\r\n , \r\nQTY,SIZE\r\n12,#5\r\n",
                                   "0\r\nBARS\r\n , \r\nQTY,SIZE\r\n12,#5\r\n", "0\r\n\r\n12,#5\r\n"}) {
        const CalloutLayout first = layOut(file, {0, 5}, {0, 0}, true);
        const CalloutLayout again = layOut(file, {0, 5}, first.placements[0].at, false);
        ASSERT_EQ(first.texts.size(), again.texts.size()) << file;
        for (std::size_t i = 0; i < first.texts.size(); ++i) {
            EXPECT_THAT(again.texts[i].at, At(first.texts[i].at.x, first.texts[i].at.y)) << file << " text " << i;
        }
    }
    // Without boxes a title lifts the table by its height, and a table without one by a text height.
    EXPECT_THAT(layOut("0\r\nBARS\r\n , \r\nA,B\r\n", {0, 5}, {0, 0}, true).placements[0].at, At(0, 1.5));
    EXPECT_THAT(layOut("0\r\n\r\nA,B\r\n", {5}, {0, 0}, true).placements[0].at, At(0, 1));
}

TEST_F(Layouts, WideRowsWidenTheLastColumnAndBreakTheColumnLines) {
    const std::string wide(41, 'W');
    const CalloutLayout laid = layOut("1\r\nT\r\n , \r\nA,B\r\n" + wide + "\r\nC,D\r\n", {0, 5, 5, 5}, {0, 0}, true);
    EXPECT_NEAR(laid.totalWidth, 42, 1e-9); // the wide text with one "X" more
    EXPECT_EQ(laid.lines.size(), 2U);       // one line above the wide row, one below
}

TEST_F(Layouts, TwoCallsRecordTheirOwnBoxes) {
    const CalloutLayout laid = layOut("1\r\n\r\n12,#5\r\n4,#6\r\n", {5, 7}, {0, 0}, true);
    EXPECT_FALSE(laid.singleCall);
    EXPECT_THAT(laid.distinctCalls, testing::ElementsAre(5, 7));
    const auto of7 = std::ranges::find_if(laid.placements, [](const CalloutPlacement& p) { return p.callNo == 7; });
    ASSERT_NE(of7, laid.placements.end());
    EXPECT_TRUE(of7->force);
    EXPECT_FALSE(of7->keepHeading);
    EXPECT_NEAR(of7->yAdjust, -1.5 / 6, 1e-9);
    EXPECT_NEAR(of7->width, laid.totalWidth, 1e-9);
    EXPECT_EQ(laid.lines.size(), 2U); // a set for each row
}

TEST_F(Layouts, ABrokenScheduleStandsSideBySide) {
    std::string file = "1\r\nS\r\n , \r\nA,B\r\n";
    for (int row = 1; row <= 12; ++row) file += "1,2\r\n";
    table = readCalloutTable(file);
    const CalloutLayoutInput input{
        .table = table, .documentationOnly = true, .at = {0, 0}, .scheduleBreakRows = 5, .textHeight = 1};
    const CalloutLayout laid = layOutCallout(input, squareLetters, shop);
    ASSERT_EQ(laid.texts.size(), 1U + 13 * 2);
    // Row 7 (the sixth data row) opens the second schedule, level with row 2 of the first.
    const LaidText& row2 = laid.texts[1 + 2];
    const LaidText& row7 = laid.texts[1 + 12];
    EXPECT_NEAR(row7.at.y, row2.at.y - 0.25, 1e-9);
    EXPECT_NEAR(row7.at.x, 1 + laid.totalWidth + 3 + 0.15, 1e-9);
    EXPECT_EQ(row7.callNo, 0);
}

} // namespace
} // namespace torvik
