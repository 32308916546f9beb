/*
 * Runs the report of estimated against produced tons and the chart of weights by size on lists
 * saved in a test store, and checks the text that reaches the viewer. Comparison holds the one job
 * and saves the lists, and the two fixtures built on it script the answers to each report's boxes.
 * A test first stores its releases and lists, then queues the answers, then runs the report. The
 * results are read by column position, so a change of layout moves the expected slices too.
 */
#include "print/reports/comparison_reports.h"

#include "core/files/data_paths.h"
#include "core/settings/preferences.h"
#include "print/reports/summary_totals.h"
#include "report_fixture.h"
#include "support/stored_release.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::Contains;
using testing::HasSubstr;

struct Comparison : ReportFixture {
    // This is a copy: a field set on job afterwards does not reach the reports, so the tests
    // change jobs[0] instead.
    Comparison() { jobs.push_back(job); }

    // The path alone names the release, since the header is saved with an empty release record.
    // Any kind but Detailing is saved in Barlisting mode.
    void putList(std::string_view release, ListKind kind, const std::vector<BarlineRecord>& lines) {
        test.store.saveBarList(releaseListPath(release, kind, settings), {job, {}}, lines,
                               kind == ListKind::Detailing ? ProgramMode::Detailing : ProgramMode::Barlisting);
    }

    JobsInHand inHand() { return {jobs, jobs[0], 1}; }

    // Finds the first match in the first text shown, or nullptr. The pointer is into the viewer's
    // own lines, so it must not be kept past a change to them; at(0) throws if the report showed
    // nothing.
    const std::string* lineStarting(const std::string& start) {
        for (const std::string& line : viewer.shown.at(0))
            if (line.starts_with(start)) return &line;
        return nullptr;
    }

    std::vector<JobRecord> jobs;
    JobReportMemory memory;
};

struct FabVersusEstimate : Comparison {
    // Refusing the .DET files leaves the production lists to be weighed, so the tests store theirs
    // as ListKind::Barlisting.
    void askStandard() {
        prompter.answer("standard Comparison Report", Answer::Yes)
            .answer("this report compares all Production barlist", Answer::Ok)
            .type("Enter Starting Job Line #", "1")
            .type("Enter Ending Job Line #", "1")
            .type("Enter Starting Order Date", "ALL")
            .answer("Detailing Files (.DET)", Answer::No)
            .type("Unshipped, Shipped, or All", "A");
    }
};

TEST_F(FabVersusEstimate, ComparesTheProductionListsWithTheNamedEstimate) {
    // The job names its estimate without folder or extension; the list saved below as E1234.DAT in
    // the ESTIMATE folder is the one it finds.
    jobs[0].jobCompareToThisEs = "E1234";
    test.store.saveBarList(dataFolder(settings, "ESTIMATE") + "E1234.DAT", {job, {}}, std::vector{tenFootBars(100)},
                           ProgramMode::Estimating);
    putReleases({release("1234-1")});
    putList("1234-1", ListKind::Barlisting, {tenFootBars(10)});
    askStandard();
    declinePrinting("Estimated Tons Versus Production Barlists Comparison Report");
    runFabVersusEstimate(inHand(), memory, desk);

    EXPECT_THAT(viewer.shown.at(0), Contains(HasSubstr("For All Jobs")));
    EXPECT_THAT(viewer.shown.at(0), Contains(HasSubstr("** Shipped & Unshipped **   For All Order Dates")));
    // 1043 pounds estimated, 104 made: .5 and .1 tons, .5 to go.
    const std::string* total = lineStarting("Total");
    ASSERT_TRUE(total);
    // Three columns of 8 characters. The last is not the difference of the two printed figures, .5
    // - .1 = .4: 1043 - 104 = 939 pounds are .47 tons, which round to .5.
    EXPECT_EQ(total->substr(12, 24), "      .5      .1      .5");
}

TEST_F(FabVersusEstimate, AnEstimateNameThatReachesOutOfItsFolderIsNotFound) {
    jobs[0].jobCompareToThisEs = "..\\E1234";
    putReleases({release("1234-1")});
    putList("1234-1", ListKind::Barlisting, {tenFootBars(10)});
    askStandard();
    prompter.answer("Estimating Job Comparison file not found!", Answer::Ok);
    declinePrinting("Estimated Tons Versus Production Barlists Comparison Report");
    runFabVersusEstimate(inHand(), memory, desk);
    // The last question is the offer to print, so the warning is the one before it. The report
    // goes on after the warning, and a box added between the two would shift this index.
    const Question& warning = prompter.questions.at(prompter.questions.size() - 2);
    EXPECT_THAT(warning.text, HasSubstr("..\\E1234 Estimating Job Comparison file not found!"));
}

TEST_F(FabVersusEstimate, TheBidItemReportTakesAJobNumberThatIsOnTheScreen) {
    // Answering No to the standard report leads to the bid item one. The one job in hand is 1234,
    // so 9999 is not found and the report ends there, with no further box scripted.
    prompter.answer("standard Comparison Report", Answer::No)
        .answer("this SAC report compares", Answer::Ok)
        .type("Enter the Job Number below", "9999");
    runFabVersusEstimate(inHand(), memory, desk);
    EXPECT_TRUE(prompter.told("Must cancel. Job not found: 9999"));
    EXPECT_EQ(prompter.errorSounds(), 1);
}

struct SizeBendChart : Comparison {
    // Queues the boxes of the whole chart, with all dates, all materials and pounds. The argument
    // is typed as it stands at the stock length box, such as "20" or "20,20".
    void askUpTo(const std::string& stockLengths) {
        prompter.type("Enter Starting Job Line #", "1")
            .type("Enter Ending Job Line #", "1")
            .type("Enter Starting Order Date", "ALL")
            .type("Enter Starting tag Date", "ALL")
            .type("Enter Starting Delivery Date", "ALL")
            .type("Unshipped, Shipped, or All", "")
            .type("If you choose a particular material", "ALL")
            .answer("Show Tons rather than Lbs", Answer::No)
            .answer("Show Bar Line Counts", Answer::No)
            .answer("Show Stock Length Columns", Answer::Yes)
            .type("Enter from 1 to 4 Stock Lengths", stockLengths)
            .answer("Show Rebar Only", Answer::No)
            .type("To exclude any release with a particular letter", "")
            .answer("Include all releases for job 1234", Answer::Yes);
        declinePrinting("Totals Chart by Size/Bending Report");
    }
};

TEST_F(SizeBendChart, MovesStraightBarsOfAStockLengthIntoItsFirstColumnOnly) {
    BarlineRecord twenty = tenFootBars(5);
    // Lengths are counted in quarter inches. The new length turns five bars of 10 feet into five
    // of 20, while the other line keeps 10 feet and matches no stock length.
    twenty.tagLen = 20 * quartersPerFoot;
    putReleases({release("1234-1")});
    putList("1234-1", ListKind::Detailing, {twenty, tenFootBars(3)});
    askUpTo("20,20");
    runSizeBendChart(inHand(), memory, desk);

    // The lengths typed are kept as the default, repeated value included.
    EXPECT_EQ(settings.defaultStockLengths, "20,20");
    const std::string* row = lineStarting("#5");
    ASSERT_TRUE(row);
    // 8 pieces in all; the 5 of 20 feet (104 pounds) in the first stock column, none in the second; 3 left straight.
    EXPECT_EQ(row->substr(14, 17), "      8       135");
    EXPECT_EQ(row->substr(34, 17), "      5       104");
    // The slice spans both the count and the weight of the second stock column, yet a single 0 is
    // left after trimming: a column without pieces prints no weight.
    EXPECT_EQ(trimNulls(row->substr(54, 18)), "0");
    EXPECT_EQ(row->substr(74, 17), "      3        31");
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST_F(SizeBendChart, ASubtractedReleaseTakesItsStockBarsOutOfTheStockColumn) {
    // The stock lengths are stored as a preference, which applies the preference file again.
    storePreference(test.workstation, &Settings::rsReleaseSubtract, true);
    BarlineRecord twenty = tenFootBars(5);
    twenty.tagLen = 20 * quartersPerFoot;
    BarlineRecord returned = twenty;
    // The returned list holds a positive quantity. What marks it for subtraction is the RS in its
    // release number, together with the preference set above.
    returned.qty = 2;
    putReleases({release("1234-1"), release("1234-2RS_")});
    putList("1234-1", ListKind::Detailing, {twenty});
    putList("1234-2RS_", ListKind::Detailing, {returned});
    askUpTo("20");
    runSizeBendChart(inHand(), memory, desk);

    const std::string* row = lineStarting("#5");
    ASSERT_TRUE(row);
    EXPECT_EQ(trimNulls(row->substr(14, 7)), "3");
    // 5 - 2 = 3, as in the total. Were the return taken from the total alone, this column would
    // still show 5 and the bars left over would no longer come to 0.
    EXPECT_EQ(trimNulls(row->substr(34, 7)), "3");
    EXPECT_EQ(trimNulls(row->substr(54, 7)), "0");
}

} // namespace
} // namespace torvik
