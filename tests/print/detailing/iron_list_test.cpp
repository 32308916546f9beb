#include "print/detailing/detailing_printout.h"
#include "print/detailing/iron_list.h"
#include "support/barlist_bench.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr Length tenFeet = 480;

BarlineRecord noted(int quantity, std::string_view size, std::string_view note) {
    BarlineRecord line = straightLine(quantity, size, tenFeet, "");
    line.comment = note;
    return line;
}

// Pieces sort by their first bed position, none first; a cell keeps the last quantity and the total adds them all;
// only "XP" and "SP" notes give a bar a suffix.
TEST(IronListSummary, HoldsEachBarOfEachPieceInBedOrder) {
    const std::vector<BarlineRecord> lines{
        noted(4, "5", "XP12-A"),     noted(6, "5", "XP12-A"),      noted(1, "8", "XP12-B,10-3"),
        noted(2, "4", "SP12-B,W_"),  noted(1, "6", "XL12-B,10-3"), noted(3, "5", "XI7-C"),
        noted(1, "4", "PM,12-A,12"), noted(1, "4", "PM,12-B,3"),   noted(1, "4", "PM,12-B,4"),
    };
    const IronListSummary summary = ironListSummary(lines);
    ASSERT_EQ(summary.pieces.size(), 3U);
    EXPECT_EQ(summary.pieces[0].mark, "C");
    EXPECT_EQ(summary.pieces[0].positions, "");
    EXPECT_EQ(summary.pieces[1].mark, "B");
    EXPECT_EQ(summary.pieces[1].positions, "3-4");
    EXPECT_EQ(summary.pieces[2].mark, "A");
    EXPECT_EQ(summary.pieces[2].number, "12");

    ASSERT_EQ(summary.bars.size(), 4U);
    const std::vector<std::string> texts{summary.bars[0].text, summary.bars[1].text, summary.bars[2].text,
                                         summary.bars[3].text};
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "8@@10-3", "4@@W_", "6"}));
    EXPECT_EQ(summary.bars[0].cells, (std::vector<std::string>{"3", "", "6"}));
    EXPECT_EQ(summary.bars[0].total, 13);
    EXPECT_EQ(summary.bars[2].cells[1], "2");
}

TEST(IronListSummary, HeadingListsAndBedPositions) {
    std::vector<BarlineRecord> lines{noted(1, "4", "PM,1-A,3"), noted(1, "4", "PM,1-A,5"), noted(1, "4", "PM,1-A,4"),
                                     noted(1, "4", "PM,1-A,9"), noted(1, "4", "PM,1-A,0"), noted(1, "4", "PM,1-A,101")};
    EXPECT_EQ(piecePositionRange(lines, "a"), "3-5");
    EXPECT_EQ(piecePositionRange(lines, "B"), "");
    lines[0].structure = "WALL01A";
    lines[1].structure = "wall01B";
    lines[2].structure = "COL";
    EXPECT_EQ(structureCodeList(lines), "WALL01,COL");
    lines[3].comment = "XP22-B";
    EXPECT_EQ(commentNumberList(lines), "1,22");
}

TEST(IronListGrid, TheBlockTakesWholePictureRowsFromTheTop) {
    const std::pair<int, IronGridRows> cases[] = {{3, {0, 7}}, {5, {0, 7}}, {8, {2, 5}}, {2, {-1, 8}}, {30, {10, -3}}};
    for (const auto& [block, rows] : cases) {
        EXPECT_EQ(ironGridRows(block).blockShare, rows.blockShare) << block;
        EXPECT_EQ(ironGridRows(block).rows, rows.rows) << block;
    }
}

struct IronListPrintout : testing::Test, BarlistBench {
    std::vector<Page> print() {
        shop.settings.pieceMarkMode = true;
        return printDetailing(DetailingLayout::Landscape);
    }
};

// The summary's rows stand two apart from 8, the straight table's headings two rows below the block.
// The bars come sorted and accumulated: bent marks print once with the quantity of all their lines, the straight
// bars by size, and equal straight bars are merged.
TEST_F(IronListPrintout, PrintsTheSummaryTheGridAndTheMergedStraightBars) {
    request.release.note[0] = "bed 4";
    BarlineRecord bent = bentBars(2, "5", "B5", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}});
    bent.comment = "XP12-A";
    BarlineRecord more = bent;
    more.qty = 3;
    BarlineRecord stock = straightLine(6, "5", tenFeet, "S1");
    stock.comment = "STK 20FT";
    const BarlineRecord other = straightLine(4, "5", tenFeet, "S2");
    BarlineRecord critical = straightLine(1, "4", tenFeet, "S3");
    critical.comment = "CR ONLY";
    critical.req = 3; // three sets of one bar
    BarlineRecord hidden = straightLine(9, "6", tenFeet, "S4");
    hidden.comment = "XR";
    BarlineRecord shown = straightLine(2, "8", tenFeet, "S5");
    shown.commentExpanded = "BOXROOM SIDE";
    request.lines = {bent, stock, more, other, critical, hidden, shown};
    const std::vector<Page> pages = print();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(pageShows(pages[0], "BED 4 - IRON LIST"));
    EXPECT_TRUE(shop.settings.detailingLandscape) << "the next printout starts from the iron list again";
    // A note without a dash names a piece of its own; those pieces have no bed positions, so they keep their order.
    const std::vector<RowOnPage> rows{
        {0, 8, "LOCATION|PIECE MARK"},
        {0, 9.2, "5"},
        {0, 10, "5|A"},
        {0, 12, "XR"},
        {0, 14, "STK 20FT"},
        {0, 16, "CR ONLY"},
        {0, 18, "TOTALS|5"},
        {0, 22, "Note|Size|Rebar Length|Qty"},
        {0, 24, "8|10-00|2"},
        {0, 26, "STOCK|5|10-00|10"},
        {0, 28, "CRITICAL|4|10-00|3"},
        {0, 30, ""},
    };
    EXPECT_EQ(rowsAt(pages, rows, rowAt), rows);
    EXPECT_TRUE(pageShows(pages[0], "Received By:"));
    const std::vector<TextOp> texts = pages[0].all<TextOp>();
    EXPECT_EQ(std::ranges::count(texts, "B5", &TextOp::text), 1);
    const auto turned = std::ranges::find_if(texts, [](const TextOp& text) { return text.font.angle == 900; });
    ASSERT_NE(turned, texts.end());
    EXPECT_EQ(turned->text, "5");
}

// Under a block of seven rows (one piece) the grid has six rows of three columns, so the 19th mark starts page 2,
// where the block is gone and the rows stand one higher; the straight bars follow on the page where the pictures end.
TEST_F(IronListPrintout, AFullGridGoesOnOnTheNextPageAndTheStraightBarsFollow) {
    for (int n = 1; n <= 22; ++n) {
        const std::string mark = (n < 10 ? "B0" : "B") + std::to_string(n);
        BarlineRecord bent = bentBars(1, "5", mark, "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}});
        bent.comment = "XP12-A";
        request.lines.push_back(bent);
    }
    request.lines.push_back(straightLine(6, "5", tenFeet, "S1"));
    const std::vector<Page> pages = print();
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(pageShows(pages[0], "B18"));
    EXPECT_FALSE(pageShows(pages[0], "B19"));
    EXPECT_TRUE(pageShows(pages[1], "B19"));
    EXPECT_FALSE(pageShows(pages[1], "LOCATION"));
    EXPECT_EQ(rowAt(pages[1], 8), "Note|Size|Rebar Length|Qty");
    EXPECT_EQ(rowAt(pages[1], 10), "5|10-00|6");
    const std::vector<TextOp> texts = pages[1].all<TextOp>();
    const auto mark = std::ranges::find(texts, "B19", &TextOp::text);
    ASSERT_NE(mark, texts.end());
    EXPECT_NEAR(mark->at.y / twipsPerInch, 2.8 - 0.65 + 0.3, 1e-6);
}

// Each stretch between page breaks is sorted on its own, so the break still parts the bars that stood before it from
// those after it; the accessories of the whole list stand behind the last bars.
TEST_F(IronListPrintout, ABreakKeepsItsPlaceWhileTheOtherLinesGoBehindTheBars) {
    BarlineRecord marker;
    marker.code = "C";
    marker.commentExpanded = "`>";
    request.lines = {straightLine(2, "4", tenFeet, "S1"), accessoryItems(10, "CHAIRS", 5),
                     straightLine(3, "8", tenFeet, "S2"), marker,
                     straightLine(1, "4", 384, "S3"),     straightLine(4, "6", tenFeet, "S4")};
    const std::vector<Page> pages = print();
    ASSERT_EQ(pages.size(), 2U);
    const std::vector<RowOnPage> rows{
        {0, 16, "8|10-00|3"}, {0, 18, "4|10-00|2"}, {0, 20, ""},
        {1, 10, "6|10-00|4"}, {1, 12, "4|8-00|1"},  {1, 14, "ACC|10"},
    };
    EXPECT_EQ(rowsAt(pages, rows, rowAt), rows);
}

} // namespace
} // namespace torvik
