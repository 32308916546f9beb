/*
 * Runs the weight per size report and the release listing on two jobs and a handful of releases,
 * and checks what they show, write and remember. JobListings fills in the jobs' stored weight
 * totals, from which the first report's expected figures come; ReleaseListing adds releases with
 * different tag dates and queues the answers to the listing's boxes. The answers are queued before
 * the report runs. The listing is read back as lines from its report file, with the offer to print
 * declined.
 */
#include "print/reports/job_listing_reports.h"

#include "report_fixture.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::Contains;
using testing::HasSubstr;

struct JobListings : ReportFixture {
    // The second job starts as a copy of the first, and setTotal() then overwrites the same cells,
    // so none of the first job's weights remain in it. The totals are 1000 + 500 = 1500 pounds for
    // job 1234 and 2000 for 5678, 3500 together.
    JobListings() {
        setTotal(job, 1000, 0, 500, 0);
        JobRecord second = job;
        second.jobNumber = "5678";
        second.jobName = "PIER";
        setTotal(second, 2000, 0, 0, 0);
        jobs = {job, second};
    }

    // Takes shipped straight, shipped bent, unshipped straight and unshipped bent pounds, in that
    // order. Row 5 gets the straight weights alone, so it agrees with the total row just as long
    // as both bent weights are 0, as they are in the calls here.
    static void setTotal(JobRecord& record, int a, int b, int c, int d) {
        WeightTotals& weights = record.weightTotals;
        weights.at(WeightTotals::totalRow, WeightColumn::ShippedStraight) = a;
        weights.at(WeightTotals::totalRow, WeightColumn::ShippedBent) = b;
        weights.at(WeightTotals::totalRow, WeightColumn::UnshippedStraight) = c;
        weights.at(WeightTotals::totalRow, WeightColumn::UnshippedBent) = d;
        weights.at(5, WeightColumn::ShippedStraight) = a;
        weights.at(5, WeightColumn::UnshippedStraight) = c;
    }

    JobsInHand inHand(int line = 1) { return {jobs, jobs[line - 1], line}; }

    std::vector<JobRecord> jobs;
    JobReportMemory memory;
};

TEST_F(JobListings, WeightPerSizeShowsTheJobAndThenAllJobs) {
    // The two offers to print follow the order of the tables: the job in hand first, then all
    // jobs.
    declinePrinting("Printout 'Wt Per Size' Report For Job 1234");
    declinePrinting("Printout 'Wt Per Size' Report For ALL Jobs");
    runJobWeightPerSize(inHand(), memory, desk);

    ASSERT_EQ(viewer.shown.size(), 2U);
    EXPECT_EQ(viewer.shown[0][0], "Job 1234  HARBOR BRIDGE");
    EXPECT_THAT(viewer.shown[0], Contains(HasSubstr("1500")));
    EXPECT_EQ(viewer.shown[1][0], "**** ALL JOBS **** TOTALS FOLLOW");
    EXPECT_THAT(viewer.shown[1], Contains(HasSubstr("3500")));
}

TEST_F(JobListings, WeightPerSizeAsksForKilogramsOfAMetricSizedJob) {
    // This size mode brings up the question about kilograms, which the test before runs without.
    jobs[0].szIsh = "S";
    prompter.answer("Show Kg rather than Lbs", Answer::Yes);
    declinePrinting("For Job 1234");
    declinePrinting("For ALL Jobs");
    runJobWeightPerSize(inHand(), memory, desk);
    EXPECT_THAT(viewer.shown[0], Contains(HasSubstr("KG.")));
    // 1500 pounds are 680.4 kilograms.
    EXPECT_THAT(viewer.shown[0], Contains(HasSubstr("680")));
}

TEST_F(JobListings, WeightPerSizeNeedsAJobOnTheLine) {
    // An empty job number counts as no job. The report stops before the table of all jobs too,
    // although the second job still has weights.
    jobs[0].jobNumber = "";
    runJobWeightPerSize(inHand(), memory, desk);
    EXPECT_TRUE(prompter.told("No Job selected -- Please click on a job"));
    EXPECT_TRUE(viewer.shown.empty());
}

struct ReleaseListing : JobListings {
    // Of these releases, 1234-1 alone has a tag date inside the range that askThrough() types.
    // HOLD is text rather than a date, and 12/01/26 lies after the end of the range, 3/31/26.
    ReleaseListing() {
        ReleaseRecord tagged = release("1234-1", "FOOTINGS");
        tagged.dateTagged = "03/01/26";
        tagged.orderNo = "PO7";
        tagged.inputBy = "JTK";
        setWeights(tagged, 999, 0, 0, 0);
        ReleaseRecord untagged = release("1234-2", "WALLS");
        untagged.dateTagged = "HOLD";
        setWeights(untagged, 1200, 0, 0, 0);
        ReleaseRecord late = release("1234-3", "SLAB");
        late.dateTagged = "12/01/26";
        putReleases({tagged, untagged, late, release("1234-EST")});
    }

    // The box asks whether to show only releases with a tag date, so withoutTagDate is answered
    // the other way round: true types No. Both offers to replace the order number are refused,
    // which keeps the ORDER# column in the listing.
    void askThrough(bool withoutTagDate, const std::string& detailer, bool tons) {
        prompter.type("Enter Starting Job Line #", "1")
            .type("Enter Ending Job Line #", "1")
            .answer("Show Only Releases With a Tag Date", withoutTagDate ? Answer::No : Answer::Yes)
            .type("Enter Starting Tag Date", "1/1/26")
            .type("Enter Ending Tag Date", "3/31/26")
            .type("Enter Starting Order Date", "all")
            .answer("Print Fab Date instead of Order #", Answer::No)
            .answer("Print Tag Date instead of Order #", Answer::No)
            .type("Enter Starting Delivery Date", "ALL")
            .type("Enter Starting Fab Date", "ALL")
            .answer("Show Tons rather than Lbs", tons ? Answer::Yes : Answer::No)
            .type("just one detailer", detailer)
            .answer("Show Shipper #", Answer::No)
            .answer("Show Delivery Date", Answer::No)
            .answer("Export Releases Report to File", Answer::No);
        declinePrinting("Printout Releases Report");
    }
};

TEST_F(ReleaseListing, ListsTheReleasesTaggedInTheRange) {
    askThrough(false, "ALL", false);
    runReleaseListing(inHand(), memory, desk);

    const std::vector<std::string> lines = reportFile();
    // Nine lines leave room for one release, at index 6; the others are filtered out.
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_THAT(lines[0], HasSubstr("RELEASE LISTING FROM 01/01/26 THRU 03/31/26"));
    EXPECT_THAT(lines[0], testing::EndsWith("PAGE 1"));
    EXPECT_EQ(
        lines[4],
        lineWith(78,
                 {{1, "JOB#"}, {10, "RLS NO."}, {23, "ORDER#"}, {32, "CUSTOMER"}, {41, "DESCRIPTION"}, {75, " LBS"}}));
    EXPECT_EQ(
        lines[6],
        lineWith(78, {{1, "1234"}, {10, "1234-1"}, {23, "PO7"}, {32, "OAK BUIL"}, {41, "FOOTINGS"}, {71, "     999"}}));
    // The total's field is one character wider than the rows', 9 from column 70 against 8 from
    // column 71, so both end in column 78.
    EXPECT_EQ(lines[8], lineWith(78, {{63, "TOTALS"}, {70, "      999"}}));
}

TEST_F(ReleaseListing, TakesReleasesWithoutATagDateOnRequestAndShowsTons) {
    askThrough(true, "ALL", true);
    runReleaseListing(inHand(), memory, desk);

    const std::vector<std::string> lines = reportFile();
    // 999 pounds are 0 tons and 1200 are 1; together they are 1.
    EXPECT_EQ(lines[6].substr(72, 6), "     0");
    // Index 9 is column 10, as lineWith() counts columns from 1. The release tagged HOLD is listed
    // now that a tag date is not required.
    EXPECT_EQ(lines[7].substr(9, 6), "1234-2");
    // At 2000 pounds a ton, 999 pounds are .4995 and round down, 1200 are .6 and round up, and the
    // sum of 2199 is 1.0995.
    EXPECT_EQ(lines[7].substr(72, 6), "     1");
    EXPECT_EQ(lines.back(), lineWith(78, {{67, "TOTALS"}, {73, "     1"}}));
}

TEST_F(ReleaseListing, NarrowsToOneDetailerAndRemembersTheRanges) {
    askThrough(false, "jtk", false);
    runReleaseListing(inHand(), memory, desk);
    // The heading repeats the detailer as typed, in small letters, though the release has JTK.
    EXPECT_THAT(reportFile()[0], HasSubstr("THRU 03/31/26 jtk"));
    // A date is remembered in its full form, 1/1/26 as 01/01/26, while the word for all dates
    // stays as it was typed.
    EXPECT_EQ(memory.releaseListing.tagDateFrom, "01/01/26");
    EXPECT_EQ(memory.releaseListing.orderDateFrom, "all");
}

TEST_F(ReleaseListing, AListingWithNoReleaseStillSaysWhatItIs) {
    askThrough(false, "XYZ", false);
    runReleaseListing(inHand(), memory, desk);

    const std::vector<std::string> lines = reportFile();
    // The heading, an empty line and the totals.
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_THAT(lines[0], HasSubstr("RELEASE LISTING FROM 01/01/26 THRU 03/31/26 XYZ"));
    EXPECT_THAT(lines[4], HasSubstr("RLS NO."));
    // The total is printed as 0 rather than left blank.
    EXPECT_EQ(lines.back(), lineWith(78, {{63, "TOTALS"}, {70, "        0"}}));
}

TEST_F(ReleaseListing, RefusesAnEndLineBeforeTheStart) {
    // Both lines hold a job, so it is their order that is refused. No later box is scripted,
    // because the listing must end here.
    prompter.type("Enter Starting Job Line #", "2").type("Enter Ending Job Line #", "1");
    runReleaseListing(inHand(), memory, desk);
    EXPECT_EQ(prompter.errorSounds(), 1);
    EXPECT_TRUE(viewer.shown.empty());
}

} // namespace
} // namespace torvik
