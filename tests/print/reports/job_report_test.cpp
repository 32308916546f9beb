/*
 * Runs the job report from scripted answers to its text file, printed pages and viewer titles, and
 * compares these with expected lines and box edges. The fixture holds two jobs of known weights;
 * its helpers queue the answers to the opening and layout questions, and run() passes the jobs,
 * the remembered choices and the desk to runJobReport. A test therefore queues its answers and
 * stores its releases and bar lists before run(), and looks at the results afterwards. GoogleTest
 * builds a new fixture for each test, so changed jobs do not carry over.
 */
#include "print/reports/job_report.h"

#include "print/reports/summary_totals.h"
#include "report_fixture.h"
#include "support/rule_clearance.h"
#include "support/stored_release.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

// The range is fitted to the 57 lines given: in 3,500 the last becomes 57, and in 9,4 the first
// lies past the last and falls back to 1. A number missing beside the comma gives the full range,
// so ",5" does not mean up to 5. "0,0" becomes 1 to 0, which holds no line.
TEST(JobRange, ReadsTheFirstAndLastLine) {
    struct Case {
        const char* typed;
        int first;
        int last;
    };
    for (const Case& c : {Case{"7", 7, 7}, Case{"3,500", 3, 57}, Case{"9,4", 1, 4}, Case{"0,0", 1, 0},
                          Case{",5", 1, 57}, Case{"5,", 1, 57}, Case{"2,9", 2, 9}}) {
        const JobRange range = parseJobRange(c.typed, 57);
        EXPECT_FALSE(range.pick) << c.typed;
        EXPECT_EQ(range.first, c.first) << c.typed;
        EXPECT_EQ(range.last, c.last) << c.typed;
    }
    EXPECT_TRUE(parseJobRange("s", 57).pick);
}

// The seconds are cut off and not rounded, so 0:07:59 stays at 12:07. Hours 0 and 12 both print as
// 12, told apart by AM and PM. Month, day and hour take no leading zero, but the minutes do.
TEST(ReportTimeStamp, IsTheGeneralDateAndTimeWithoutItsSeconds) {
    EXPECT_EQ(reportTimeStamp({2026, 3, 5, 0, 7, 59}), "3/5/2026 12:07 AM");
    EXPECT_EQ(reportTimeStamp({2026, 12, 12, 16, 2, 17}), "12/12/2026 4:02 PM");
    EXPECT_EQ(reportTimeStamp({2026, 1, 31, 12, 0, 0}), "1/31/2026 12:00 PM");
}

// The weights lie close to half a ton, so the printed tons show on which side the rounding falls.
// jobs holds copies of job, so a test that wants another job in the report has to change jobs.
struct JobReport : ReportFixture {
    JobReport() {
        setJobWeights(job, 12, 1001);
        JobRecord second = job;
        second.jobNumber = "5678";
        second.jobName = "PIER";
        second.startDate = "01/05/26";
        setJobWeights(second, 1000, 999);
        jobs = {job, second};
    }

    static void setJobWeights(JobRecord& record, int shipped, int unshipped) {
        record.weightTotals.at(WeightTotals::totalRow, WeightColumn::ShippedStraight) = shipped;
        record.weightTotals.at(WeightTotals::totalRow, WeightColumn::UnshippedStraight) = unshipped;
    }

    /// The questions up to the lines, for production lists weighed by their tags.
    void askTagged(const std::string& sort = "0", const std::string& lines = "1,2") {
        // The weights question is scripted twice because "x" is no choice there and brings the
        // question back; "t" then shows that lower case is accepted. Answer D brings no 'TAGGED'
        // question, so the delivery date test scripts its own answers.
        prompter.answer("Report on Production Barlists (.dat)", Answer::Yes)
            .type("Weights based on Tagged or Delivery Date?", "x")
            .type("Weights based on Tagged or Delivery Date?", "t")
            .answer("Print 'TAGGED'", Answer::No)
            .type("Sort jobs for this report?", sort)
            .type("Enter job start line, end line", lines);
    }

    // The script branches as the questions do: tenths come up when tons are shown, and the dates
    // and blank lines when releases are shown. A change to the report's questions has to be
    // matched here.
    void askLayout(bool releases, bool tons, Answer printing = Answer::No) {
        prompter.answer("Show Only Jobs With Unshipped Tonnage", Answer::No)
            .answer("Show All Releases also", releases ? Answer::Yes : Answer::No)
            .answer("Show Contractor Name", Answer::No)
            .answer("Show Job Name", Answer::Yes)
            .answer("Show Tons rather than Lbs", tons ? Answer::Yes : Answer::No);
        if (tons) prompter.answer("Show Tenths of Tons", Answer::No);
        prompter.answer("Show Start Date rather than Contact", Answer::No);
        if (releases)
            prompter.answer("Show Order and Delivery Dates", Answer::No)
                .answer("Eliminate blank lines between releases?", Answer::No);
        prompter.answer("Show the Millcut Report", Answer::No).answer("Export Job Report to File", Answer::No);
        prompter.answer("Printout Report For All Jobs", printing);
    }

    void run() { runJobReport(JobsInHand{jobs, job, 1, sortScreen}, memory, desk); }

    std::vector<JobRecord> jobs;
    JobReportMemory memory;
    // Empty unless a test sets it. Calling an empty std::function throws, so a test whose answer
    // sorts the jobs has to fill it before run().
    std::function<std::vector<JobRecord>(JobSortOrder)> sortScreen;
};

// Columns in lineWith count from 1. Exactly half a ton rounds up: the second job's 1000 shipped
// pounds print as 1, its 999 unshipped as 0.
TEST_F(JobReport, TakesTheJobsOwnWeightsAndRoundsTheirTons) {
    askTagged();
    prompter.type("Use a range of Tag Dates or Delivery Dates", "ALL").type("Select Material", "ALL");
    askLayout(false, true);
    run();

    const std::vector<std::string> lines = reportFile();
    EXPECT_EQ(lines[0], lineWith(75, {{2, "3/17/2026 10:30 AM"}, {27, "CONTRACT SUMMARY REPORT"}, {70, "PAGE 1"}}));
    EXPECT_EQ(lines[1], lineWith(75, {{14, "For All Job Lines    Weights Based on Tags Printed"}}));
    EXPECT_EQ(
        lines[2],
        lineWith(75,
                 {{6, "JOB #"}, {15, "CONTRACTS"}, {46, "CONTACT"}, {56, "  TONS"}, {63, "  UNSH"}, {70, "  SHPD"}}));
    // 12 shipped and 1001 unshipped pounds: 0 and 1 tons, 1 in all.
    EXPECT_EQ(
        lines[4],
        lineWith(75,
                 {{1, "   1"}, {6, "1234"}, {15, "HARBOR BRIDGE"}, {56, "     1"}, {63, "     1"}, {70, "     0"}}));
    EXPECT_EQ(lines[6],
              lineWith(75, {{1, "   2"}, {6, "5678"}, {15, "PIER"}, {56, "     1"}, {63, "     0"}, {70, "     1"}}));
    // 1012 shipped and 2000 unshipped: the totals come from the summed pounds.
    EXPECT_EQ(lines.back(), lineWith(75, {{47, "TOTALS"}, {56, "     2"}, {63, "     1"}, {70, "     1"}}));
}

// Rows are 240 twips. The title stands on row 3 without a box; the caption of row 4, the column headings of row 5, the
// jobs of rows 7 and 9 and the totals of row 12 stand in one each. A box reaches from half a row above its line to one
// and a half below, but stops 26 twips above a neighbouring row with text, where the next box starts: the caption from
// 4 x 240 - 26 = 934 under the title to 5 x 240 - 26 = 1174, the headings from there to 1560 over the blank row 6, the
// jobs from 1560 to 2040 and to 2520, and the totals from 2760 to 3240. No rule comes within a cell's margin of a text.
TEST_F(JobReport, ThePrintoutBoxesEachLineUnderTheTitleClearOfItsNeighbours) {
    askTagged();
    prompter.type("Use a range of Tag Dates or Delivery Dates", "ALL").type("Select Material", "ALL");
    askLayout(false, true, Answer::Yes);
    run();

    ASSERT_EQ(printer.documents.size(), 1U);
    // Printed rows run three ahead of the text file's indexes: the title, lines[0] there, stands
    // on row 3, and the first job, lines[4], on row 7.
    const Page& page = printer.documents[0].pages.at(0);
    EXPECT_THAT(boxEdges(page),
                ElementsAre(Pair(934, 1174), Pair(1174, 1560), Pair(1560, 2040), Pair(2040, 2520), Pair(2760, 3240)));
    EXPECT_THAT(textsAtRules(page, cellMargin - 1), IsEmpty());
}

// The delivery date overrides the releases' own split. setWeights takes shipped straight and bent,
// then unshipped straight and bent, so the first release holds 300 shipped and 700 unshipped
// pounds yet prints 1000 shipped, and the second holds 10 shipped yet prints them as unshipped.
// The job line sums its releases to 1010 and ignores the job's own 12 and 1001.
TEST_F(JobReport, WeighsReleasesByTheirDeliveryDate) {
    ReleaseRecord delivered = release("1234-1", "FOOTINGS");
    delivered.dateToDeliver = "03/16/26";
    setWeights(delivered, 100, 200, 300, 400);
    ReleaseRecord early = release("1234-2", "WALLS");
    early.dateToDeliver = "12/31/99";
    setWeights(early, 10, 0, 0, 0);
    putReleases({delivered, early});
    jobs.resize(1);
    prompter.answer("Report on Production Barlists (.dat)", Answer::Yes)
        .type("Weights based on Tagged or Delivery Date?", "D")
        .type("Sort jobs for this report?", "")
        .type("Enter job start line, end line", "1")
        .type("Use a range of Tag Dates or Delivery Dates", "")
        .type("Select Material", "ALL");
    askLayout(true, false);
    run();

    // substr counts from 0, so offset 46 is column 47 of lineWith; three fields of 9 with a blank
    // between them make 29 characters.
    const std::vector<std::string> lines = reportFile();
    EXPECT_THAT(lines[1], HasSubstr("For All Job Lines    Weights Based on Delivery Date"));
    // The release delivered yesterday counts wholly as shipped; the one of 1999 as unshipped.
    EXPECT_EQ(lines[4].substr(46, 29), "     1010        10      1000");
    EXPECT_EQ(
        lines[6],
        lineWith(
            75,
            {{1, "   -"}, {6, "1234-1"}, {15, "FOOTINGS"}, {47, "     1000"}, {57, "        0"}, {67, "     1000"}}));
    EXPECT_EQ(lines[8].substr(46, 29), "       10        10         0");
}

// The callback swaps the jobs without looking at their dates, so the expected order shows that the
// report keeps what the callback returns and does no sorting of its own.
TEST_F(JobReport, SortsTheScreenForTheReport) {
    sortScreen = [this](JobSortOrder order) {
        EXPECT_EQ(order, JobSortOrder::StartDate);
        return std::vector<JobRecord>{jobs[1], jobs[0]};
    };
    askTagged("3");
    prompter.type("Use a range of Tag Dates or Delivery Dates", "ALL").type("Select Material", "ALL");
    askLayout(false, false);
    run();

    const std::vector<std::string> lines = reportFile();
    EXPECT_EQ(lines[4].substr(5, 4), "5678");
    EXPECT_EQ(lines[6].substr(5, 4), "1234");
}

// Declining the .dat lists turns the report to the detailing lists and shortens the script: it has
// no weights basis, date range, millcut or export question.
TEST_F(JobReport, ReadsTheDetailingListsOfAMetricJobInPounds) {
    jobs.resize(1);
    jobs[0].lenIm = "M";
    jobs[0].szIsh = "S";
    BarlineRecord bars;
    bars.qty = 10;
    bars.szGr = "16";
    bars.tagLen = 3000;
    putReleases({release("1234-1")});
    test.store.saveBarList(releaseListPath("1234-1", ListKind::Detailing, settings), {jobs[0], {}}, std::vector{bars});
    prompter.answer("Report on Production Barlists (.dat)", Answer::No)
        .type("Sort jobs for this report?", "0")
        .type("Enter job start line, end line", "1")
        .type("Select Material", "ALL")
        .answer("Show All Releases also", Answer::No)
        .answer("Show Contractor Name", Answer::No)
        .answer("Show Job Name", Answer::No)
        .answer("Show Tons rather than Lbs", Answer::No)
        .answer("Show Start Date rather than Contact", Answer::No);
    declinePrinting("Printout Report For All Jobs");
    run();

    const std::vector<std::string> lines = reportFile();
    EXPECT_THAT(lines[0], HasSubstr("CONTRACT SUMMARY REPORT - DETAILING"));
    // The list's kilograms in pounds; no unshipped columns.
    const double kilograms = std::stod(trimNulls(lines[4].substr(46, 9))) / 2.2046;
    EXPECT_GT(kilograms, 0);
    EXPECT_EQ(trimNulls(lines[4].substr(56)), "");
}

// A blank range ends the report at once, so no later question is scripted.
TEST_F(JobReport, StopsOnABlankLineAnswer) {
    askTagged("0", "");
    run();
    EXPECT_TRUE(viewer.shown.empty());
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

// The least weight is held against the whole line and not against one bar: 10 bars of 20 feet at
// 1.043 pounds a foot make 208.6, though one such bar weighs 20.86. The 2 bars of 10 feet also
// come to just 20.86.
TEST_F(JobReport, MillcutListsTheLinesThatReachTheLeastWeight) {
    BarlineRecord twenty = tenFootBars(10);
    twenty.tagLen = 20 * quartersPerFoot;
    putReleases({release("1234-1")});
    // The job weights are asked for from the .dat lists, yet the millcut lines come from this
    // detailing list.
    test.store.saveBarList(releaseListPath("1234-1", ListKind::Detailing, settings), {job, {}},
                           std::vector{twenty, tenFootBars(2)});
    jobs.resize(1);
    askTagged("0", "1");
    prompter.type("Use a range of Tag Dates or Delivery Dates", "ALL").type("Select Material", "ALL");
    prompter.answer("Show Only Jobs With Unshipped Tonnage", Answer::No)
        .answer("Show All Releases also", Answer::No)
        .answer("Show Contractor Name", Answer::No)
        .answer("Show Job Name", Answer::No)
        .answer("Show Tons rather than Lbs", Answer::No)
        .answer("Show Start Date rather than Contact", Answer::No)
        .answer("Show the Millcut Report", Answer::Yes)
        .answer("print ONLY The Millcut Report", Answer::Yes)
        .answer("CUT LENGTHS instead of TAG LENGTHS", Answer::No)
        .answer("combine barlines if they are identical", Answer::No)
        .answer("Exclude all Barlines which have been Tagged?", Answer::No)
        .type("To exclude all lines which are less than a certain weight", "100")
        .answer("Export Job Report to File", Answer::No);
    declinePrinting("Printout Report For All Jobs");
    run();

    const std::vector<std::string> lines = reportFile();
    EXPECT_THAT(lines[0], HasSubstr("MILLCUT REPORT - DETAILING"));
    EXPECT_THAT(lines[0], testing::EndsWith("PAGE 1"));
    ASSERT_EQ(lines.size(), 6U);
    // 10 bars of 20 feet weigh 208.6 pounds; the 2 of 10 feet are below 100 and left out.
    EXPECT_EQ(lines[4],
              lineWith(75, {{3, "      10"}, {15, "       5"}, {27, "   20-00"}, {55, "1234-1"}, {68, "     209"}}));
    EXPECT_EQ(viewer.views.at(0).title, "Millcut Report");
}

} // namespace
} // namespace torvik
