#include "core/text/text_lines.h"
#include "print/barliststyles/check_list.h"
#include "support/barlist_bench.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr Length tenFeet = 480;

std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

class CheckList : public testing::Test, public BarlistBench {
protected:
    std::vector<Page> printCheckList(Answer withEmptyLines = Answer::No) {
        if (std::ranges::any_of(request.lines, [](const BarlineRecord& line) { return line.qty == 0; }))
            prompter.answer("Include lines with QTY=0 ?", withEmptyLines);
        prompter.answer("Printing For Checklist", Answer::Yes);
        return print(BarlistStyle::Schedules, [](PrintoutChoices& choices) { choices.checkList = true; });
    }

    std::vector<std::string> file() const { return textLines(disk.read(checkListPath(shop))); }
};

// Columns from 1: the line 1-3, the quantity 4-8, the size from 10, the tag length ending at 24, the cut length at
// 31, the mark right after it from 32, the type from 42 and the dimensions from 46, four to a line.
TEST_F(CheckList, EachLineHasItsFieldsUnderTheirHeadings) {
    BarlineRecord hooked =
        bentBars(12, "5", "A1", "17", tenFeet,
                 {{Dim::A, 48}, {Dim::B, 96}, {Dim::C, 384}, {Dim::D, 60}, {Dim::E, 120}, {Dim::G, 144}});
    hooked.cutLen = 472;
    hooked.holdDims = 2; // B is bent in the field
    BarlineRecord deleted;
    request.lines = {hooked, straightLine(100, "4", tenFeet, "S1"), deleted};
    const std::vector<Page> pages = printCheckList(Answer::Yes);
    ASSERT_EQ(pages.size(), 1U);

    const std::vector<std::string> lines = file();
    ASSERT_GE(lines.size(), 14U);
    EXPECT_EQ(lines[0], "");
    const std::string date = "Tuesday, Mar 17 2026 10:30 AM";
    // The release is named as on the other lists, without the extension of its file.
    EXPECT_EQ(lines[1], " Page 1  Checklist Printout Release 1234-5" + blanks(80 - 42 - 29) + date);
    EXPECT_EQ(lines[2], blanks(7) + "Job Name: RIVER BRIDGE" + blanks(80 - 29));
    EXPECT_EQ(lines[3].substr(35), "PIER 2 FOOTING" + blanks(32 - 14) + "Detailer: " + blanks(3));
    EXPECT_EQ(lines[5], "LIN  QTY SZ/GR   LENGTH CUTLEN    MARK   TYP ----------- DIMENSIONS ------------");
    EXPECT_EQ(lines[6], std::string(80, '*'));

    // A dimension keeps the feet field of its length; a marked one has no colon and its whole mark.
    EXPECT_EQ(lines[8], "  1   12 5" + blanks(8) + "10-00 " + blanks(1) + " 9-10 " + "A1 " + blanks(7) + "17" +
                            blanks(2) + "A: 1-00  " + "B 2-00 FB" + "C: 8-00  " + "D: 1-03  ");
    EXPECT_EQ(lines[9], blanks(45) + "E: 2-06  G: 3-00  ");
    EXPECT_EQ(lines[10], "  2  100 4" + blanks(8) + "10-00 " + blanks(1) + "10-00 " + "S1 " + blanks(7));
    EXPECT_EQ(lines[11], "  3  ** RECORD DELETED **");

    // 12 #5 of 10 feet weigh 125.16 pounds and 100 #4 668.
    EXPECT_EQ(lines[13], blanks(23) + "IMPERIAL WEIGHT SUMMARY (LBS)");
    // One empty line stands between the sizes and the totals.
    ASSERT_TRUE(lines.end()[-2].empty() && !lines.end()[-3].empty());
    const std::string totals = lines.back();
    EXPECT_EQ(totals.substr(0, 42), "TOTALS" + blanks(8) + "    112" + "    793" + "    100" + "    668");
    EXPECT_TRUE(totals.find("     12    125") != std::string::npos) << totals;
}

TEST_F(CheckList, ALegShorterThanAFootKeepsTheBlankFeetOfItsLength) {
    request.lines = {bentBars(4, "5", "B7", "2", 528, {{Dim::A, 40}, {Dim::B, 440}})};
    printCheckList();
    const std::string line = file().at(8);
    ASSERT_GE(line.size(), 45U);
    EXPECT_EQ(line.substr(31), "B7 " + blanks(7) + "2" + blanks(3) + "A:  -10  B: 9-02  ");
}

TEST_F(CheckList, IsPrintedWithoutTheRulesOfTheReports) {
    shop.settings.textPrintRules = true;
    request.lines.assign(3, straightLine(1, "4", tenFeet));
    const std::vector<Page> pages = printCheckList();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(pages[0].all<RectangleOp>().empty());
    EXPECT_FALSE(pages[0].all<TextOp>().empty());
}

TEST_F(CheckList, TheFortySixthLineStartsANewPageAndTheQuestionComesOnlyWithEmptyLines) {
    request.lines.assign(46, straightLine(1, "4", tenFeet));
    const std::vector<Page> pages = printCheckList();
    EXPECT_TRUE(prompter.questions.size() == 1);
    ASSERT_EQ(pages.size(), 2U);

    const std::vector<std::string> lines = file();
    const auto feed = std::ranges::find(lines, "\f");
    ASSERT_NE(feed, lines.end());
    EXPECT_EQ(feed - lines.begin(), 8 + 45);
    EXPECT_TRUE(feed[1].starts_with(" Page 2  Checklist Printout"));
    EXPECT_TRUE(feed[8].starts_with(" 46    1 4"));
}

TEST_F(CheckList, LinesWithoutBarsAreLeftOutUnlessWanted) {
    request.lines = {straightLine(0, "4", tenFeet), straightLine(2, "4", tenFeet)};
    printCheckList(Answer::No);
    EXPECT_TRUE(file()[8].starts_with("  1    2 4"));
    printCheckList(Answer::Yes);
    EXPECT_TRUE(file()[8].starts_with("  1    0 4"));
}

} // namespace
} // namespace torvik
