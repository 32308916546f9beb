/*
 * Checks how bar lines are summed into the production totals and how those totals are printed.
 * addProductionLine adds a line to a table addressed by row, column and measure, and
 * writeProductionReport turns the table into text. The fixture supplies an empty table, length
 * breaks of 10 and 20 feet and six class breaks; the last test goes the whole way from stored bar
 * lists through scripted answers to the file and the printer.
 */
#include "print/reports/production_report.h"

#include "core/lengths/length_entry.h"
#include "report_fixture.h"
#include "support/rule_clearance.h"
#include "support/stored_release.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::HasSubstr;

// Blanks after the commas and one trailing comma are accepted. Five or seven numbers, a letter, or
// two equal neighbours such as 35,35 give an empty result, so a caller has to test it before
// taking the value.
TEST(ClassBreaks, AreSixNumbersEachAboveTheOneBefore) {
    const std::pair<const char*, bool> cases[] = {
        {"30,35,40,45,50,55", true},  {"5,10,15,20,25,30", true},      {"30, 35, 40, 45, 50, 55", true},
        {"30,35,40,45,50,55,", true}, {"30,35,40,45,50,55,60", false}, {"30,35,35,45,50,55", false},
        {"30,35,40,45,50", false},    {"A,35,40,45,50,55", false},
    };
    for (const auto& [typed, accepted] : cases) EXPECT_EQ(readClassBreaks(typed).has_value(), accepted) << typed;
}

struct Production : ReportFixture {
    Production() {
        breaks.lengths = {parseLen("10-00", imperialUnits, test.shop).value,
                          parseLen("20-00", imperialUnits, test.shop).value};
        breaks.classes = *readClassBreaks("30,35,40,45,50,55");
    }

    ProductionTotals totals;
    ProductionBreaks breaks;
    BundlingTable noBundles{};
};

// The third index picks the measure: 1 for tons, 2 for pieces, 3 for feet. The weight is rounded
// to whole pounds before it is divided, hence 209 / 2000 and not 208.6 / 2000. Row 20 gathers the
// same sums as the row passed in, but the batch count in column 9 stays 0 there.
TEST_F(Production, AddsAStraightLineToItsColumnsAndItsTagStatistics) {
    BarlineRecord line = tenFootBars(10);
    line.tagLen = 20 * quartersPerFoot;
    addProductionLine(totals, line, 5, 1, breaks, noBundles, imperialUnits, test.shop);

    // 10 bars of 20 feet weigh 208.6 pounds, taken whole: 209.
    for (const int row : {5, 20})
        for (const int column : {1, 2, 7, 24}) {
            EXPECT_DOUBLE_EQ(totals.at(row, column, 1), 209.0 / 2000) << row << "," << column;
            EXPECT_EQ(totals.at(row, column, 2), 10);
            EXPECT_EQ(totals.at(row, column, 3), 200);
        }
    EXPECT_EQ(totals.at(5, 4, 2), 0);
    EXPECT_EQ(totals.at(5, 9, 1), 1);
    EXPECT_DOUBLE_EQ(totals.at(5, 10, 1), 209.0 / 2000);
    EXPECT_DOUBLE_EQ(totals.at(5, 11, 1), 209.0 / 2000);
    EXPECT_EQ(totals.at(5, 12, 1), 20);
    EXPECT_EQ(totals.at(5, 13, 1), 20);
    EXPECT_EQ(totals.at(5, 14, 1), 20);
    EXPECT_EQ(totals.at(20, 9, 1), 0);
}

// The factor -1 turns the sums negative, while the count in column 9 still rises by 1. The
// ten-foot length goes to column 7 and leaves column 6 at 0; the twenty-foot line of the test
// above also went to column 7, so a length equal to either break belongs to the middle class.
TEST_F(Production, SubtractsASubtractedReleaseButStillCountsItsTags) {
    BarlineRecord line = tenFootBars(10);
    line.typ = "2";
    line.dim[Dim::A] = 48;
    addProductionLine(totals, line, 5, -1, breaks, noBundles, imperialUnits, test.shop);
    EXPECT_EQ(totals.at(5, 4, 2), -10);
    EXPECT_EQ(totals.at(5, 6, 2), 0);
    EXPECT_EQ(totals.at(5, 7, 2), -10);
    // One dimension is no bend.
    EXPECT_EQ(totals.at(5, 16, 2), -10);
    EXPECT_EQ(totals.at(5, 9, 1), 1);
}

// The batch count follows the line's rounded weight: the 209 pounds further up make one batch,
// while 2877 feet at 1.043 pounds a foot make 3001 pounds and two.
TEST_F(Production, ALineOfTheWeightLimitMakesTwoBatches) {
    BarlineRecord line = tenFootBars(1);
    line.tagLen = 2877 * quartersPerFoot; // 1 bar of 2877 feet: 3000.7 pounds, taken whole as 3001
    addProductionLine(totals, line, 5, 1, breaks, noBundles, imperialUnits, test.shop);
    EXPECT_EQ(totals.at(5, 9, 1), 2);
}

TEST_F(Production, AnEmptyReportShowsItsZeroForms) {
    ProductionChoices choices;
    choices.jobs = {"1234"};
    const std::string text = writeProductionReport(totals, choices, breaks, imperialUnits, test.shop);
    const std::vector<std::string> lines = textLines(text);
    EXPECT_EQ(lines[0], lineWith(75, {{21, "Production Report Tons:  Job 1234"}}));
    EXPECT_THAT(lines[1], HasSubstr("No Date Range"));
    // The second %ofTot heading is a character shorter than its figures and starts one column
    // later, so both end in column 48.
    EXPECT_EQ(lines[3], lineWith(75, {{1, "Size"},
                                      {9, "    Tons"},
                                      {17, "  StrTot"},
                                      {25, "  %ofTot"},
                                      {33, "  BntTot"},
                                      {42, " %ofTot"},
                                      {49, "    <10'"},
                                      {57, "  >10<20"},
                                      {65, "    >20'"}}));
    EXPECT_EQ(lines[4], lineWith(75, {{1, "   3"},
                                      {9, "       -"},
                                      {17, "       -"},
                                      {25, "       -"},
                                      {33, "       -"},
                                      {41, "       -"},
                                      {49, "       -"},
                                      {57, "       -"},
                                      {65, "       -"}}));
    // Table 2 shows its zeros.
    EXPECT_EQ(lines[19].substr(0, 16), "   3          .0");
}

// The date range and the units, here pieces, come from memory, so the script has no question for
// them. The release outside the range holds the line twice, so letting it in would print 30 pieces
// and not 10. The blank answer to the breaks question takes the default breaks, which are then
// remembered.
TEST_F(Production, ReadsTheChosenJobsReleasesWithinTheDateRange) {
    ReleaseRecord inRange = release("1234-1");
    inRange.dateToDeliver = "03/10/26";
    ReleaseRecord outside = release("1234-2");
    outside.dateToDeliver = "04/10/26";
    putReleases({inRange, outside});
    BarlineRecord line = tenFootBars(10);
    test.store.saveBarList(barListPath("1234-1"), {job, inRange}, std::vector{line});
    test.store.saveBarList(barListPath("1234-2"), {job, outside}, std::vector{line, line});
    std::vector<JobRecord> jobs{job};
    JobReportMemory memory;
    memory.production.dateRange[0] = "03/01/26";
    memory.production.dateRange[1] = "03/31/26";
    memory.production.units = 2;
    dialogs.jobPicks.push_back(std::vector<std::string>{"1234"});
    prompter.type("Enter 6 length breaks", "").answer("Production Report", Answer::Yes);
    runProductionReport({jobs, job, 1}, memory, desk);

    const std::vector<std::string> lines = reportFile();
    EXPECT_THAT(lines[1], HasSubstr("-AND- a Delivery Date Range of   03/01/26 thru 03/31/26"));
    // Only the 10 pieces of the release in the range, all straight and of 10 feet.
    EXPECT_EQ(lines[6].substr(0, 32), "   5          10      10  100.0%");
    EXPECT_EQ(memory.productionClassBreaks, "30,35,40,45,50,55");
    // Every second row is boxed with the next from row 3 down: the first box, of rows 4 and 5, starts 36 twips above
    // row 4, at 4 x 240 - 36. No rule comes within a cell's margin of a text.
    ASSERT_EQ(printer.documents.size(), 1U);
    const Page& page = printer.documents[0].pages.at(0);
    const std::vector<RectangleOp> bands = page.all<RectangleOp>();
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands[0].box.top, 924);
    EXPECT_THAT(textsAtRules(page, cellMargin - 1), testing::IsEmpty());
}

} // namespace
} // namespace torvik
