/*
 * Runs two reports on a job's releases, the job-releases report and the shipper report, from
 * scripted answers to the text file, and for the first one also to the printed page. Each has a
 * fixture that holds the releases and queues the usual answers; a test adds what is special to it,
 * calls run() and then reads the file, the viewer or the prompter's record. The answers have to be
 * queued before run(), along with a release pick where the test declines to include all the
 * releases.
 */
#include "print/reports/release_reports.h"

#include "report_fixture.h"
#include "support/rule_clearance.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// The weights are shipped straight, shipped bent, unshipped straight and unshipped bent. The first
// release thus has 1500 pounds shipped and 500 unshipped, and of its 400 epoxy pounds 100 are
// shipped and 300 are not. The estimate's 5000 pounds have to stay out of the totals: the other
// two releases make 2000 + 3000 = 5000, and counting the estimate would give 10000.
struct ReleasesReport : ReportFixture {
    ReleasesReport() {
        ReleaseRecord footings = release("1234-1", "FOOTINGS");
        footings.dwgNo = "D1";
        footings.dateOrdered = "3/15/26";
        setWeights(footings, 1000, 500, 200, 300);
        footings.epoxyTotalLbs = 400;
        footings.epoxyTotalLbsShipp = 100;
        ReleaseRecord estimate = release("1234-EST", "TAKEOFF");
        setWeights(estimate, 5000, 0, 0, 0);
        ReleaseRecord walls = release("1234-WALLS-A", "WALLS");
        setWeights(walls, 3000, 0, 0, 0);
        releases = {footings, estimate, walls};
    }

    void run() { runJobReleasesReport(releases, job, desk); }

    /// Screen lines `first` to `last` of all the releases, in tons or pounds, by their material usage and their
    /// numbers where asked; up to the export's question.
    ScriptedPrompter& askForLines(const char* first, const char* last, bool tons = false, bool lineNumbers = true) {
        // Returns the prompter so that the caller can chain its own export answer. Showing
        // material usage leaves out the question about sorting by a note, which comes up when the
        // notes are shown instead.
        return prompter.answer("Include All releases", Answer::Yes)
            .answer("Show Tons rather than Lbs", tons ? Answer::Yes : Answer::No)
            .answer("Show Material Usage rather than 2 Notes", Answer::Yes)
            .answer("Show Line Numbers", lineNumbers ? Answer::Yes : Answer::No)
            .answer("Show 'Revision'", Answer::No)
            .type("FIRST LINE #", first)
            .type("LAST LINE #", last);
    }

    /// Screen lines 1 to 3 in pounds, by their numbers and material usage, and no export.
    void askForLinesOneToThree() { askForLines("1", "3").answer("Export Job-Releases Report to File", Answer::No); }

    std::vector<ReleaseRecord> releases;
};

// A release number too long for its column loses its front: of 1234-WALLS-A the last six
// characters stay, followed by two points. The order date 3/15/26 is filled up to 03/15/26.
TEST_F(ReleasesReport, ListsEachScreenLineAndSplitsTheTotalsIntoCoatedAndUncoated) {
    askForLinesOneToThree();
    declinePrinting("Printout Report For This Job");
    run();

    const std::vector<std::string> lines = reportFile();
    ASSERT_EQ(lines.size(), 10U);
    EXPECT_EQ(lines[0], lineWith(75, {{2, "JOB 1234 RELEASES: HARBOR BRIDGE"}, {57, "03-17-2026   PAGE 1"}}));
    EXPECT_EQ(lines[1], lineWith(75, {{2, "Contractor: OAK BUILDERS"}}));
    EXPECT_EQ(
        lines[3],
        lineWith(75, {{6, "REL #"}, {15, "RELEASES"}, {46, "DWG"}, {54, "ORD.DATE"}, {63, "   LBS"}, {70, "  UNSH"}}));
    EXPECT_EQ(lines[5], lineWith(75, {{1, "   1"},
                                      {6, "1234-1"},
                                      {15, "FOOTINGS"},
                                      {46, "D1"},
                                      {54, "03/15/26"},
                                      {62, "   2000"},
                                      {69, "    500"}}));
    // An estimate release keeps its line, so that the numbers stay those of the screen.
    EXPECT_EQ(lines[6], lineWith(75, {{1, "   2"}, {62, "      0"}, {69, "      0"}}));
    EXPECT_EQ(lines[7], lineWith(75, {{1, "   3"}, {6, "ALLS-A.."}, {15, "WALLS"}, {62, "   3000"}, {69, "      0"}}));
    EXPECT_EQ(lines[8], "");
    // Uncoated shipped 4500 - 100, unshipped 500 - 300; epoxy 100 and 300.
    EXPECT_EQ(
        lines[9],
        lineWith(75, {{2, "BS=4400 BU=200 ES=100 EU=300 TS=4500"}, {55, "TOT"}, {59, "    5000"}, {68, "     500"}}));
    EXPECT_EQ(viewer.views.at(0).title, "Job-Release Report");
}

// Rows are 240 twips and the title stands on row 3. The boxes start on row 5, so that the column headings of row 6
// stand in one as the release lines of rows 8 to 10 and the totals of row 12 do; the title and the contractor do not.
// A box reaches from half a row above its line to one and a half below, but stops 26 twips above a neighbouring row
// with text, where the next box starts: the headings from 1320 to 1800, the releases from 1800 to 9 x 240 - 26 = 2134,
// to 10 x 240 - 26 = 2374 and to 2760 over the blank row 11, and the totals from 2760 to 3240. No rule comes within a
// cell's margin of a text.
TEST_F(ReleasesReport, ThePrintoutBoxesItsLinesFromTheColumnHeadingsDownClearOfEachOther) {
    askForLinesOneToThree();
    prompter.answer("Printout Report For This Job", Answer::Yes);
    run();

    ASSERT_EQ(printer.documents.size(), 1U);
    const Page& page = printer.documents[0].pages.at(0);
    EXPECT_THAT(boxEdges(page),
                ElementsAre(Pair(1320, 1800), Pair(1800, 2134), Pair(2134, 2374), Pair(2374, 2760), Pair(2760, 3240)));
    EXPECT_THAT(textsAtRules(page, cellMargin - 1), IsEmpty());
}

// Each release weighs 999 pounds, 0.4995 tons, which rounds to 0, so adding the printed tons would
// give 0 in place of 13. A page takes 25 releases: they fill lines[5] to lines[29], the form feed
// follows, and the 26th release opens page 2. Without the screen numbers the release numbers move
// from column 6 to column 2.
TEST_F(ReleasesReport, TonsComeFromTheSummedPoundsAndTwentySixLinesTakeTwoPages) {
    releases.clear();
    for (int n = 1; n <= 26; ++n) {
        releases.push_back(release("1234-" + std::to_string(n)));
        setWeights(releases.back(), 999, 0, 0, 0);
    }
    askForLines("1", "26", true, false).answer("Export Job-Releases Report to File", Answer::No);
    declinePrinting("Printout Report For This Job");
    run();

    const std::vector<std::string> lines = reportFile();
    EXPECT_EQ(lines[5], lineWith(75, {{2, "1234-1"}, {63, "     0"}, {70, "     0"}}));
    EXPECT_EQ(lines[30], "\f");
    EXPECT_THAT(lines[31], testing::EndsWith("   PAGE 2"));
    // 26 x 999 = 25974 pounds: 13 tons, though every line shows 0.
    EXPECT_THAT(lines.back(), testing::HasSubstr("TOTALS     13      0"));
}

// A metric job brings the question about metric weight, and picked releases take the place of the
// first and last line questions. Unlike tons, which are rounded, kilograms are cut: 500 / 2.2046 =
// 226.8 prints as 226.
TEST_F(ReleasesReport, PicksReleasesAndShowsKilogramsOfAMetricJob) {
    job.lenIm = "M";
    ReleaseSelection picked;
    picked.numbers = {"1234-1"};
    picked.listedCount = 3;
    dialogs.releasePicks.push_back(picked);
    prompter.answer("Include All releases", Answer::No)
        .answer("Show metric weight instead of imperial weight", Answer::Yes)
        .answer("Show Metric Tons rather than Kg", Answer::No)
        .answer("Show Material Usage rather than 2 Notes", Answer::No)
        .answer("Sort by Note #1", Answer::No)
        .answer("Show Line Numbers", Answer::No)
        .answer("Show 'Revision'", Answer::No)
        .answer("Export Job-Releases Report to File", Answer::No);
    declinePrinting("Printout Report For This Job");
    run();

    EXPECT_THAT(dialogs.captions, ElementsAre("Select Releases for Releases Report"));
    const std::vector<std::string> lines = reportFile();
    EXPECT_EQ(lines[0].substr(0, 37), " JOB 1234 Selected Releases: HARBOR B");
    EXPECT_EQ(lines[3].substr(62, 6), "    KG");
    // 2000 and 500 pounds are 907.2 and 226.8 kilograms; the fraction is dropped.
    EXPECT_EQ(lines[5], lineWith(75, {{2, "1234-1"}, {46, "D1"}, {54, "03/15/26"}, {62, "    907"}, {69, "    226"}}));
    // The second question is the first one after the pick, so its title can already give the
    // number of releases chosen.
    EXPECT_EQ(prompter.questions.at(1).title, "Releases report for job 1234 - 1 Selected Releases");
}

// Two runs share this test. The cancelled pick sounds one error, checked before the second run
// starts; the range 3 to 2 then ends the report before the export question. The final checks cover
// both runs, as neither may leave a file or open the viewer.
TEST_F(ReleasesReport, EndsQuietlyOnACancelledSelectionOrAReversedRange) {
    dialogs.releasePicks.push_back(std::nullopt);
    prompter.answer("Include All releases", Answer::No);
    run();
    EXPECT_EQ(prompter.errorSounds(), 1);

    askForLines("3", "2");
    run();
    EXPECT_FALSE(test.disk.info(settings.reportFile));
    EXPECT_TRUE(viewer.shown.empty());
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

struct ShipperReport : ReportFixture {
    // Puts the whole weight into shipped straight; a test that needs another split calls
    // setWeights again, which replaces it.
    static ReleaseRecord shipped(std::string_view number, std::string_view shipper, int pounds) {
        ReleaseRecord record = release(number, "SLAB");
        record.shipperNo = shipper;
        setWeights(record, pounds, 0, 0, 0);
        return record;
    }

    void run() {
        // The callback counts the saves, so a test can tell a report that saved the releases from
        // one that was cancelled before.
        runShipperReport(releases, job, desk, [this] { ++saves; });
    }

    // The column choices exclude each other: separate shipped and unshipped columns bring the
    // TAGGED question in place of the light and heavy one, and FOR APPROVAL is asked when neither
    // split is chosen. The questions about tons and subtotals come afterwards and are left to the
    // tests, since the light and heavy layout has no subtotals question.
    void askColumns(bool separate, bool lightHeavy, bool controlCode = false) {
        prompter.answer("Include separate Shipped and Unshipped", separate ? Answer::Yes : Answer::No);
        if (separate)
            prompter.answer("Print TAGGED and UNTAGGED", Answer::No);
        else
            prompter.answer("Include separate Light and Heavy", lightHeavy ? Answer::Yes : Answer::No);
        prompter.answer("Print Control Code", controlCode ? Answer::Yes : Answer::No)
            .answer("Print Order #", Answer::No);
        if (!separate && !lightHeavy) prompter.answer("Print FOR APPROVAL", Answer::No);
    }

    // This report offers the printout before the export, the other way round from the job-releases
    // report.
    void finish() {
        declinePrinting("Shipper report for job 1234");
        prompter.answer("Export to File", Answer::No);
    }

    std::vector<ReleaseRecord> releases;
    int saves = 0;
};

// The releases are given with shipper B first, so the expected order needs a sort by shipper.
// Within A, 1234-2 stays ahead of 1234-3. The shipper stands at the start of a release line, which
// lets the loop pick out these lines and skip headings and subtotals.
TEST_F(ShipperReport, OrdersByShipperWithASubtotalAfterEachGroup) {
    releases = {shipped("1234-1", "B", 1000), shipped("1234-2", "A", 2000), shipped("1234-3", "A", 3000)};
    prompter.answer("Include all releases", Answer::Yes);
    askColumns(false, false);
    prompter.answer("Show Tons rather than Lbs", Answer::No).answer("Include subtotals", Answer::Yes);
    finish();
    run();

    EXPECT_EQ(saves, 1);
    const std::vector<std::string> lines = reportFile();
    std::vector<std::string> order;
    for (const std::string& line : lines)
        if (line.starts_with("A ") || line.starts_with("B ")) order.push_back(line.substr(24, 6));
    EXPECT_THAT(order, ElementsAre("1234-2", "1234-3", "1234-1"));
    EXPECT_EQ(lines[4].substr(90, 8), "   2000 ");
    // The subtotals and the total end in column 97, as the release totals do.
    EXPECT_EQ(lines[8], lineWith(110, {{76, "SUBTOTALS"}, {90, "    5000"}}));
    EXPECT_EQ(lines[12], lineWith(110, {{76, "SUBTOTALS"}, {90, "    1000"}}));
    EXPECT_EQ(lines.back(), lineWith(110, {{79, "TOTALS"}, {90, "    6000"}}));
    // The subtotals question came once, at the end of the first group.
    EXPECT_EQ(std::count_if(prompter.questions.begin(), prompter.questions.end(),
                            [](const Question& q) { return q.text.starts_with("Include subtotals"); }),
              1);
}

// Straight is 1500 + 500 = 2000 and bent is 2000 + 1000 = 3000 pounds. The light part is the 1000
// recorded on the release, and the heavy part is the rest of the bent weight, 2000.
TEST_F(ShipperReport, SplitsLightAndHeavyBentFromStraight) {
    ReleaseRecord release = shipped("1234-1", "S1", 1500);
    setWeights(release, 1500, 2000, 500, 1000);
    release.lightBentTotalLbs = 1000;
    releases = {release};
    prompter.answer("Include all releases", Answer::Yes);
    askColumns(false, true);
    prompter.answer("Show Tons rather than Lbs", Answer::No);
    finish();
    run();

    // Copied into a string because reportFile() returns a vector that is gone after this
    // statement; a reference to its element would dangle.
    const std::string line = reportFile()[4];
    EXPECT_EQ(line.substr(85, 7), "   5000");  // total
    EXPECT_EQ(line.substr(93, 7), "   2000");  // straight
    EXPECT_EQ(line.substr(102, 7), "   1000"); // light
    EXPECT_EQ(line.substr(110, 7), "   2000"); // heavy
    // Each total ends under its column.
    const std::string totals = reportFile().back();
    // Read one character earlier and one wider than the release's figure, but ending at the same
    // place: 84 + 8 = 85 + 7 = 92.
    EXPECT_EQ(totals.substr(84, 8), "    5000");
    EXPECT_EQ(totals.substr(93, 7), "   2000");
    EXPECT_EQ(totals.substr(101, 8), "    1000");
    EXPECT_EQ(totals.substr(109, 8), "    2000");
}

// Each column is rounded from its own pounds, so the printed figures need not add up: 4000 pounds
// in all give 2 tons, 3000 shipped give 1.5 and print as 2, and 1000 unshipped give 0.5 and print
// as 1.
TEST_F(ShipperReport, ShowsShippedAndUnshippedTonsApart) {
    ReleaseRecord release = shipped("1234-1", "S1", 0);
    setWeights(release, 3000, 0, 1000, 0);
    releases = {release};
    prompter.answer("Include all releases", Answer::Yes);
    askColumns(true, false);
    prompter.answer("Show Tons rather than Lbs", Answer::Yes).answer("Include subtotals", Answer::No);
    finish();
    run();

    const std::vector<std::string> lines = reportFile();
    EXPECT_EQ(lines[2].substr(101, 6), "  SHPD");
    EXPECT_EQ(lines[4].substr(91, 6), "     2");
    EXPECT_EQ(lines[4].substr(101, 6), "     2");
    EXPECT_EQ(lines[4].substr(111, 6), "     1");
}

// A note counts as a control code when it has exactly one point, with characters on both sides of
// it, and no blank; it is then printed in capitals. "ABC." ends in its point, "1.2.3" has two and
// "A B.C" has a blank, so these leave the column empty. Each pass queues a full set of answers,
// since each one runs the report anew.
TEST_F(ShipperReport, TakesAControlCodeFromTheLastNoteThatHasOnePointInside) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.5A", "12.5A"}, {"abc.d", "ABC.D"}, {"ABC.", ""}, {"1.2.3", ""}, {"A B.C", ""}};
    for (const auto& [note, code] : cases) {
        ReleaseRecord record = shipped("1234-1", "S1", 100);
        record.note[3] = note;
        record.dateToDeliver = "04/01/26";
        releases = {record};
        prompter.answer("Include all releases", Answer::Yes);
        askColumns(false, false, true);
        prompter.answer("Show Tons rather than Lbs", Answer::No).answer("Include subtotals", Answer::No);
        finish();
        run();
        EXPECT_EQ(trimNulls(reportFile()[4].substr(14, 10)), code) << note;
    }
}

// The pick comes before the save, so cancelling it leaves the releases unsaved.
TEST_F(ShipperReport, ACancelledSelectionNeitherSavesNorReports) {
    releases = {shipped("1234-1", "S1", 100)};
    dialogs.releasePicks.push_back(std::nullopt);
    prompter.answer("Include all releases", Answer::No);
    run();
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(prompter.errorSounds(), 1);
    EXPECT_TRUE(viewer.shown.empty());
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

// The fixture declared further up is usable here because an unnamed namespace reopened in the same
// translation unit is the same namespace. The failed write has to be reported with the full path
// as typed and must not end the report: the printing question is still scripted after it.
TEST_F(ReleasesReport, AFailedExportIsNamedAndThePrintoutStillOffered) {
    test.disk.failWritesTo("EXPORT.TXT");
    askForLines("1", "3")
        .answer("Export Job-Releases Report to File", Answer::Yes)
        .type("Enter File Name to Export", "C:\\QUENRA\\SYSTEM\\misc\\EXPORT.TXT");
    declinePrinting("Printout Report For This Job");
    run();
    EXPECT_TRUE(prompter.told("The report could not be exported to C:\\QUENRA\\SYSTEM\\misc\\EXPORT.TXT"));
    EXPECT_FALSE(test.disk.has("C:\\QUENRA\\SYSTEM\\misc\\EXPORT.TXT"));
}

} // namespace
} // namespace torvik
