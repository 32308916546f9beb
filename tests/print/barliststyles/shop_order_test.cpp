/*
 * Checks how a shop order is grouped, paged and headed. The fixture's two bar lines go into a
 * plan, while the tag rows are made by hand. The groups come from those tags and the closing
 * weights from the plan's lines; the page tests draw on a canvas and read its text back by row.
 */
#include "print/barliststyles/shop_order.h"
#include "support/barlist_bench.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Lengths count quarter inches: 10 feet x 12 x 4 = 480.
constexpr Length tenFeet = 480;

// Kinds 2, 3 and 7 differ only in row[9], so that field alone can part their groups.
TagRow tag(int number, std::string_view mark, int kind) {
    TagRow row;
    row[1] = std::to_string(number);
    row[2] = "12";
    row[3] = "5";
    row[4] = "10-00";
    row[5] = mark;
    row[6] = kind == 1 ? "STR" : "17";
    row[7] = "125";
    row[9] = std::to_string(kind);
    return row;
}

struct ShopOrder : testing::Test, BarlistBench {
    ShopOrder() { request.lines = {straightLine(12, "5", tenFeet, "A1"), straightLine(100, "4", tenFeet, "S1")}; }

    PlannedBarlist planned() const {
        return {shop, disk, request.job, request.release, request.lines, {}, {}, {imperialUnits}};
    }
};

TEST_F(ShopOrder, GroupsTheTagsByKindAndEndsWithTheWeightsBySize) {
    const std::vector<TagRow> tags{tag(1, "L1", 3), tag(2, "S1", 1), tag(3, "L2", 3), tag(4, "H1", 2), tag(5, "X", 7)};
    const std::vector<TagRow> grouped = groupShopOrderRows(tags, planned());
    std::vector<std::string> marks;
    for (const TagRow& row : grouped) marks.push_back(row[5]);
    // Kind 7 has no group, so tag X is dropped. After the blank row come column 5 of the weight
    // headings, #4, #5 and TOT.
    const std::vector<std::string> expected{
        "Type: Straight", "S1", "Type: Heavy", "H1", "Type: Light", "L1", "L2", "", "Heavy", "", "", ""};
    EXPECT_EQ(marks, expected);
    // 100 #4 of 10 feet weigh 668 pounds, 12 #5 125.
    EXPECT_EQ(grouped.back()[1], "TOT");
    // The sum is 668 + 125 from the plan; the five tags at 125 each would give 625.
    EXPECT_EQ(trimNulls(grouped.back()[3]), "793");
    EXPECT_EQ(trimNulls(grouped.back()[7]), "793");
}

// The rows start on row 27, 25 to a block; a row shows its bend type under "Bend" and its length under "Length".
TEST_F(ShopOrder, FiftyRowsFillAPageAndTheFirstAloneCarriesTheTagCount) {
    std::vector<TagRow> tags;
    // The Type row makes these 57 rows: it fills the left block with tags 1 to 24, tags 25 to 49
    // fill the right one, and 50 to 56 go to page two.
    for (int n = 1; n <= 56; ++n) tags.push_back(tag(n, n == 1 ? "B_12" : "S" + std::to_string(n), 1));
    Canvas canvas;
    layOutShopOrder(canvas, planned(), tags);
    const Document& document = canvas.document();
    ASSERT_EQ(document.pageCount(), 2);
    const Page& first = document.pages[0];
    EXPECT_EQ(rowAt(first, 25), "Item|Qty|Size|Bend|Mark|Length|LBS|Item|Qty|Size|Bend|Mark|Length|LBS");
    EXPECT_TRUE(rowAt(first, 27).starts_with("Type: Straight|25|12|5|S25|")) << rowAt(first, 27);
    EXPECT_TRUE(rowAt(first, 29).starts_with("1|12|5|B12|10-00|125|")) << rowAt(first, 29);
    EXPECT_TRUE(pageShows(first, "# Tags: 56"));
    EXPECT_TRUE(pageShows(first, "Page 1 of 2"));
    const Page& second = document.pages[1];
    EXPECT_EQ(rowAt(second, 25), "Item|Qty|Size|Bend|Mark|Length|LBS");
    EXPECT_FALSE(pageShows(second, "# Tags: 56"));
    EXPECT_TRUE(pageShows(second, "Page 2 of 2"));
}

// Printed for kilograms, the order still weighs in the job's own unit; one customer gives the city for the second
// location line.
TEST_F(ShopOrder, TheOrderFormKeepsToTheJob) {
    request.job.location2 = "NORTH YARD";
    request.job.cityStZip = "PORT ELLIS";
    PlannedBarlist list = planned();
    list.units.pounds = false;
    const auto firstPage = [&] {
        Canvas canvas;
        layOutShopOrder(canvas, list, {});
        return canvas.document().pages.at(0);
    };
    EXPECT_EQ(rowAt(firstPage(), 25), "Item|Qty|Size|Bend|Mark|Length|LBS");
    EXPECT_TRUE(rowAt(firstPage(), 12.5).starts_with("NORTH YARD|DATE WANTED")) << rowAt(firstPage(), 12.5);
    // The list was planned before this flag is set, so the next layout must read the shop itself,
    // not a copy of it.
    shop.variants.customerStyleDropInchZero = true;
    EXPECT_TRUE(rowAt(firstPage(), 12.5).starts_with("PORT ELLIS|DATE WANTED")) << rowAt(firstPage(), 12.5);
}

} // namespace
} // namespace torvik
