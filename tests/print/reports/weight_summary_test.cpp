/*
 * Checks the weight summary reports along two paths. Some tests store bar lists, script the
 * prompter's answers, run a whole report through `desk` and read what the recording printer kept;
 * the answers must be laid ready before the run. Others total bar lines with `totalSummaryLines`,
 * hand the result to `layOutWeightSummary` and measure where the texts stand. Both read a page as
 * a grid, rows in eighths and columns in tenths of an inch. Most expected weights come from
 * ten-foot #5 bars of 10.43 pounds, with tons as (pounds + 1) / 2000 to three decimals.
 */
#include "print/reports/job_weight_reports.h"
#include "print/reports/summary_totals.h"
#include "print/reports/weight_summary_labels.h"
#include "print/reports/weight_summary_pages.h"

#include "barlist/totals/totals.h"
#include "core/lengths/conversion.h"
#include "core/materials/material_lookup.h"
#include "print/page/text_metrics.h"
#include "report_fixture.h"
#include "support/stored_release.h"

#include <gmock/gmock.h>

#include <map>

namespace torvik {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// The texts of every page, each with the row of the eighth-inch grid it stands on.
std::vector<std::pair<int, std::string>> rowsOf(const Document& document) {
    // The cast drops the fraction, so a text that starts anywhere within an eighth of an inch
    // counts for that row. The pages run on into one list, and a row number alone does not tell
    // which page it came from.
    std::vector<std::pair<int, std::string>> rows;
    for (const Page& page : document.pages)
        for (const TextOp& op : page.all<TextOp>())
            rows.emplace_back(static_cast<int>(op.at.y / twipsPerEighth), op.text);
    return rows;
}

// The texts of one row in the order drawn, which need not be the order from left to right. Pages
// count from 0, and rows are cut down to whole eighths as in `rowsOf`. Matches against the result
// are of whole texts, blanks included.
std::vector<std::string> textsOnRow(const Document& document, int page, int row) {
    std::vector<std::string> texts;
    for (const TextOp& op : document.pages.at(page).all<TextOp>())
        if (static_cast<int>(op.at.y / twipsPerEighth) == row) texts.push_back(op.text);
    return texts;
}

// Uses the same filter and order as `textsOnRow`, so the edge at an index belongs to the text at
// that index there. The edges are in twips; callers divide by `twipsPerTenth` or multiply their
// expectation by it.
std::vector<double> leftEdgesOnRow(const Document& document, int page, int row) {
    std::vector<double> edges;
    for (const TextOp& op : document.pages.at(page).all<TextOp>())
        if (static_cast<int>(op.at.y / twipsPerEighth) == row) edges.push_back(op.at.x);
    return edges;
}

// The constructor puts a copy of `job` into `jobs`. A test that changes `job` afterwards leaves
// that copy as it was, and has to fill `jobs` again if the report should see the change in the
// list.
struct WeightSummary : ReportFixture {
    WeightSummary() { jobs.push_back(job); }

    /// A production list of so many ten-foot #5 bars, of 10.43 pounds each.
    void putProductionList(std::string_view release, int pieces) {
        // The path and the mode both name Barlisting, which keeps this list apart from the one at
        // `barListPath` that the detailing and order tests store for the same release.
        test.store.saveBarList(releaseListPath(release, ListKind::Barlisting, settings), {job, {}},
                               std::vector{tenFootBars(pieces)}, ProgramMode::Barlisting);
    }

    // The number is the place of the job in `jobs`, counted from 1: here the fixture's own job
    // stands first. The test that reports on a job other than the current one passes its second
    // job with 2 instead.
    JobsInHand inHand() { return {jobs, job, 1}; }

    std::vector<JobRecord> jobs;
    // Handed to the job, order and tracking runs. Each test gets a new fixture, so nothing
    // remembered in one run reaches another test.
    JobReportMemory memory;
};

TEST_F(WeightSummary, TotalsTheJobsProductionListsAndSubtractsAnRsRelease) {
    settings.rsReleaseSubtract = true;
    // Three releases but only two lists: 1234-3 is left without one to bring up the message about
    // a missing list.
    putReleases({release("1234-1"), release("1234-2RS_"), release("1234-3")});
    putProductionList("1234-1", 10);
    putProductionList("1234-2RS_", 4);
    prompter.answer("Job Tracking Report?", Answer::No)
        .type("For a particular Job #", "1234")
        .answer("Detailing Files (.DET)", Answer::No)
        .answer("Include all releases", Answer::Yes);
    runJobWeightSummary(inHand(), memory, desk);

    // An ASSERT, because the lines below index the first document and would read past the end if
    // nothing had been printed.
    ASSERT_EQ(printer.documents.size(), 1U);
    // The release without a production list is named, not taken for one of nought.
    EXPECT_TRUE(prompter.told("This has no list, so the report holds nothing of it:\n1234-3"));
    const Document& summary = printer.documents[0];
    EXPECT_EQ(printer.dialogs.at(0).dialogTitle, "***  BARLISTING (.dat)  ***      Weight Summary Report");
    EXPECT_THAT(textsOnRow(summary, 0, 1), Contains("Job: 1234  "));
    // The release without a list still counts among the three, although it adds no weight.
    EXPECT_THAT(textsOnRow(summary, 0, 5), Contains("All  3 Releases Included"));
    EXPECT_THAT(textsOnRow(summary, 0, 9), Contains("** TOTALS PAGE (LBS) **"));
    // Each line weighs whole pounds: 104 less 42 is 62, and (62 + 1) / 2000 tons.
    const std::vector<std::string> totalRow = textsOnRow(summary, 0, 13 + 8);
    // The kind headings stand on row 13 and the materials begin four rows below. With a single
    // material the total row comes four rows further, on 21.
    EXPECT_THAT(totalRow, Contains("Total .032 Tons"));
    // This figure shows that the rounding comes before the subtraction: 104.3 less 41.72 is 62.58,
    // which would round to 63. The tons could not show it, for (63 + 1) / 2000 is .032 as well.
    EXPECT_THAT(totalRow, Contains("62"));
    EXPECT_THAT(totalRow, Contains("100"));
    // The one material row, straight: 100 % of its weight.
    const std::vector<std::string> materialRow = textsOnRow(summary, 0, 13 + 4);
    // With no bent bars the weight of the straight ones equals the total weight, so the same
    // figure stands twice in the row.
    EXPECT_EQ(std::count(materialRow.begin(), materialRow.end(), "62"), 2);
    // A one-page summary has no page number.
    EXPECT_THAT(rowsOf(summary), Not(Contains(std::pair<int, std::string>{3, "Page 1"})));
}

// Works on the totals alone, without prompts or pages. The same line is totalled once by
// `totalBarList`, in the job's own unit, and once for the summary, and the two results are
// compared.
TEST_F(WeightSummary, AMetricJobsWeightsBecomePoundsButItsFeetStay) {
    job.lenIm = "M";
    job.szIsh = "S";
    BarlineRecord line;
    line.qty = 3;
    line.szGr = "16";
    // A length of 3048 millimetres is ten feet.
    line.tagLen = 3048;
    const BarlistTotals kilograms = totalBarList(std::vector{line}, unitsFromHeader(job), test.shop,
                                                 {.estimateStyleTotals = true, .allCoatingColumns = true});
    const BarlistTotals pounds = totalSummaryLines({line}, {}, job, {}, 1, test.shop);
    const int material = materialIndex("16", unitsFromHeader(job), test.shop);
    // Guards the comparison below: with no weight at all, nought times 2.2046 would equal nought
    // and prove nothing.
    ASSERT_NE(kilograms.of(material).weight, 0);
    EXPECT_DOUBLE_EQ(pounds.of(material).weight, kilograms.of(material).weight * 2.2046);
    EXPECT_EQ(pounds.of(material).pieces, 3);
    // Only the weight is multiplied. A factor applied to the whole record would change the feet
    // too and fail here.
    EXPECT_EQ(pounds.of(material).feet, kilograms.of(material).feet);
}

TEST_F(WeightSummary, ReadsTheDetailingListsOnRequestAndNeverSubtractsThem) {
    settings.rsReleaseSubtract = true;
    putReleases({release("1234-2RS_")});
    // The list is stored at `barListPath` only, so a report that looked for a production list
    // would find none for this release.
    test.store.saveBarList(barListPath("1234-2RS_"), {job, {}}, std::vector{tenFootBars(4)});
    prompter.answer("Job Tracking Report?", Answer::No)
        .type("For a particular Job #", "1234")
        .answer("Detailing Files (.DET)", Answer::Yes)
        .answer("Include all releases", Answer::Yes);
    runJobWeightSummary(inHand(), memory, desk);

    // Four bars weigh 41.72 pounds, 42 in whole pounds, and (42 + 1) / 2000 is .0215, shown as
    // .022. The weight is added although the release is an RS one and the setting is on.
    EXPECT_THAT(textsOnRow(printer.documents.at(0), 0, 13 + 8), Contains("Total .022 Tons"));
}

TEST_F(WeightSummary, OrderReportFindsTheOrderInTwoReleasesOfAJob) {
    ReleaseRecord first = release("1234-1");
    // Order numbers are compared whole, but without regard to case or trailing blanks: a1 and "A1
    // " both answer to A1, while A12, which merely begins with it, does not.
    first.orderNo = "a1";
    ReleaseRecord second = release("1234-2");
    second.orderNo = "A1 ";
    ReleaseRecord other = release("1234-3");
    other.orderNo = "A12";
    putReleases({first, second, other});
    // The program's own lists count; a production list beside one does not.
    for (const char* name : {"1234-1", "1234-2", "1234-3"})
        test.store.saveBarList(barListPath(name), {job, {}}, std::vector{tenFootBars(10)});
    // Fifty pieces here would be plain to see in the result, which must stay at 10 + 10 = 20.
    putProductionList("1234-2", 50);
    prompter.type("For a particular Order #", "A1")
        .type("Print a Weight Summary Report for Order #", "12")
        .answer("Print Total Pieces Quantity", Answer::Yes);
    runOrderWeightSummary(inHand(), memory, desk);

    EXPECT_TRUE(prompter.told("was found associated with 2 different releases"));
    const Document& summary = printer.documents.at(0);
    EXPECT_THAT(textsOnRow(summary, 0, 1), Contains("Job: 1234   OAK BUILDERS"));
    // The two releases found are named side by side, and 1234-3 with its order A12 is not among
    // them.
    EXPECT_THAT(textsOnRow(summary, 0, 5), Contains("HARBOR BRIDGE   1234-1  1234-2"));
    EXPECT_THAT(textsOnRow(summary, 0, 15), Contains("Qty"));
    // 20 pieces, 104 pounds a line.
    EXPECT_THAT(textsOnRow(summary, 0, 13 + 8), Contains("20"));
    // Two lines of 104 whole pounds make 208. The unrounded weights, 104.3 twice, would come to
    // 208.6 and print as 209.
    EXPECT_THAT(textsOnRow(summary, 0, 13 + 8), Contains("208"));
}

TEST_F(WeightSummary, OrderReportTellsOfAnOrderThatNoReleaseHas) {
    putReleases({release("1234-1")});
    prompter.type("For a particular Order #", "Z9")
        .type("Print a Weight Summary Report for Order #", "")
        .answer("Search ALL Jobs", Answer::Yes)
        .answer("Print Total Pieces Quantity", Answer::No);
    runOrderWeightSummary(inHand(), memory, desk);
    // The search through all jobs was accepted and found nothing either. The user is told so, and
    // no empty summary goes to the printer.
    EXPECT_TRUE(prompter.told("Order Z9 Not Found"));
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(WeightSummary, TrackingReportPrintsEachJobAndTheGrandTotalsWithTicks) {
    // One job line, from 1 to 1, is enough for both kinds of page. Among the answers, 9 lies
    // outside 0 to 8, so the question comes again under the refusing message and takes the 0.
    putReleases({release("1234-1")});
    putProductionList("1234-1", 10);
    prompter.answer("You will select one", Answer::Ok)
        .type("Enter Starting Job Line #", "1")
        .type("Enter Ending Job Line #", "1")
        .type("Limit Report to a Range", "9")
        .type("A number from 0 to 8, please: 9 is none of them.", "0")
        .answer("Detailing Files (.DET)", Answer::No)
        .type("Unshipped, Shipped, or All", "A")
        .answer("Print Total Pieces Quantity", Answer::No)
        .answer("Show Rebar Only", Answer::No)
        .answer("print ONLY the Grand Totals", Answer::No);
    runJobTrackingReport(inHand(), memory, desk);

    // One document for the single job and one for the grand totals, because the question about
    // printing only the grand totals was answered No.
    ASSERT_EQ(printer.documents.size(), 2U);
    EXPECT_EQ(printer.dialogs[0].dialogTitle, "***  Job 1234  ***      Job Tracking Report - Barlisting");
    EXPECT_EQ(printer.dialogs[1].dialogTitle, "GRAND TOTALS Job Tracking Report - Barlisting");
    EXPECT_THAT(textsOnRow(printer.documents[0], 0, 15), Contains("C"));
    // The straight weight of a rebar row gets its mark at 2.9 inches; the bent columns are empty.
    EXPECT_THAT(leftEdgesOnRow(printer.documents[0], 0, 17), Contains(29 * twipsPerTenth));
    EXPECT_THAT(leftEdgesOnRow(printer.documents[0], 0, 17), Not(Contains(42 * twipsPerTenth)));
    // The marks and their caption C belong to the job's page. The grand totals have neither,
    // although the same bars fill their straight column.
    EXPECT_THAT(leftEdgesOnRow(printer.documents[1], 0, 17), Not(Contains(29 * twipsPerTenth)));
    EXPECT_THAT(textsOnRow(printer.documents[1], 0, 15), Not(Contains("C")));
}

TEST_F(WeightSummary, EstimatingSummaryTakesTheJobsWhoseBidDateIsInTheRange) {
    JobRecord other = job;
    other.jobNumber = "5678";
    job.bidDate = "03/01/26";
    other.bidDate = "05/01/26";
    // The list is filled again only now, after the bid dates are set, since the copy made by the
    // constructor holds the earlier `job`.
    jobs = {job, other};
    // Both jobs get a list of the same weight, so the total shows how many of them were taken. The
    // number is trimmed to keep padding blanks out of the file name.
    for (const JobRecord& estimate : jobs)
        test.store.saveBarList(
            barListFilePath(estimate.jobNumber.trimmed() + ".DAT", settings, ProgramMode::Estimating), {estimate, {}},
            std::vector{tenFootBars(10)}, ProgramMode::Estimating);
    prompter.type("Use a range of Bid Dates", "b")
        .type("Enter Starting Bid Date", "2/1/26")
        .type("Enter Ending Bid Date", "3/31/26");
    runEstimatingWeightSummary(inHand(), desk);

    const Document& summary = printer.documents.at(0);
    // The dates are typed without leading noughts and come out with two digits for month and day.
    EXPECT_THAT(textsOnRow(summary, 0, 5), Contains("For Bid Dates 02/01/26 thru 03/31/26"));
    // One list of 104 pounds gives (104 + 1) / 2000 = .0525, shown as .053. With the job of
    // 05/01/26 taken as well, the weight would double to 208 pounds and the tons would be near
    // .105.
    EXPECT_THAT(textsOnRow(summary, 0, 13 + 8), Contains("Total .053 Tons"));
}

// A plain TEST, as the names need no job, shop or files. The numbers 0 and 12 have no name and
// give an empty text instead of an error.
TEST(WeightSummaryNames, CoatingNamesAreUpperCased) {
    EXPECT_EQ(estCoatingName(1), "TOTAL");
    EXPECT_EQ(estCoatingName(6), "BLACK");
    EXPECT_EQ(estCoatingName(8), "EPWLD");
    EXPECT_EQ(estCoatingName(12), "");
    EXPECT_EQ(estCoatingName(0), "");
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

// The right edge is worked out from the measured width of the text in its own font. That lets a
// test prove that two texts on a row do not overlap, by comparing one's right edge with the next
// one's left.
struct PlacedText {
    std::string text;
    double left;
    double right;
};

/// The texts of the first page that contain `part`, with their edges in tenths of an inch.
std::vector<PlacedText> placed(const Document& pages, std::string_view part) {
    // The match is on any part of a text, and the results keep the order drawn. Callers that take
    // `at(0)` get the first text drawn that holds the part, so the part has to be chosen with that
    // in mind.
    std::vector<PlacedText> found;
    for (const TextOp& op : pages.pages.at(0).all<TextOp>())
        if (contains(op.text, part))
            found.push_back(
                {op.text, op.at.x / twipsPerTenth, (op.at.x + TextMetrics(op.font).width(op.text)) / twipsPerTenth});
    return found;
}

/// The kind headings of the first page, each with its left and right edge.
std::vector<std::tuple<std::string, double, double>> kindHeadings(const Document& pages) {
    // Row 13 holds the kind headings. Their edges stay in twips here, unlike those from `placed`,
    // which are in tenths of an inch.
    std::vector<std::tuple<std::string, double, double>> headings;
    for (const TextOp& op : pages.pages.at(0).all<TextOp>())
        if (static_cast<int>(op.at.y / twipsPerEighth) == 13)
            headings.emplace_back(op.text, op.at.x, op.at.x + TextMetrics(op.font).width(op.text));
    return headings;
}

// Ten #5 bars of ten feet black and ten epoxy: 104.3 pounds each, 100 feet of 1.043 pounds a foot.
TEST_F(WeightSummary, CoatedMaterialIsPrintedInSectionsByCoating) {
    settings.printoutFontName = "Courier"; // the lists' face, which the summary does not take
    BarlineRecord epoxy = tenFootBars(10);
    epoxy.ep = "EP";
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10), epoxy}, {}, job, {}, 1, test.shop);
    const Document pages = layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop);

    // The labels of the first column start exactly a tenth of an inch from the left, so picking by
    // that edge gives the section titles, material rows and totals in the order drawn.
    std::vector<std::string> left;
    for (const TextOp& op : pages.pages.at(0).all<TextOp>())
        if (op.at.x == 1 * twipsPerTenth) left.push_back(op.text);
    // (104 + 1) / 2000 tons for each coating, (209 + 1) / 2000 for both.
    EXPECT_EQ(left, (std::vector<std::string>{"SIZE", "BLACK", "#5 Gr 60", "TOT BLACK .053 T", "EPOXY", "#5 Gr 60 EP",
                                              "TOT EPOXY .053 T", "TOT ALL", "#5 Gr 60", "TOT ALL .105 T"}));

    // Below the captions of row 15: BLACK on 17, its bars on 19, its total on 21 and its averages on 23; EPOXY on
    // 25, 27, 29 and 31; TOT ALL on the blank line of 31 left of the averages, its bars on 35, the averages of all
    // on 37 and the grand total on 39.
    const struct {
        int row;
        std::vector<std::string> texts;
        // In tenths of an inch, one for each entry of `texts` and in the same drawn order. On row
        // 31 TOT ALL is therefore last, with its 1, though it stands furthest left.
        std::vector<double> lefts;
    } rows[] = {
        {23, {"BLACK ONLY: Average Lbs per Linear Feet = 1.0430", "BLACK ONLY: Average Rebar Size = 5.00"}, {20, 52}},
        {31,
         {"EP ONLY: Average Lbs per Linear Feet = 1.0430", "EP ONLY: Average Rebar Size = 5.00", "TOT ALL"},
         {20, 52, 1}},
        {37, {"Average Lbs per Linear Feet = 1.0430", "Average Rebar Size = 5.00"}, {30, 60}},
    };
    for (const auto& [row, texts, lefts] : rows) {
        EXPECT_EQ(textsOnRow(pages, 0, row), texts) << row;
        std::vector<double> tenths;
        for (const double x : leftEdgesOnRow(pages, 0, row)) tenths.push_back(x / twipsPerTenth);
        EXPECT_EQ(tenths, lefts) << row;
    }
    // The texts of a row do not run into each other, nor past the table.
    for (const std::string_view part : {"BLACK ONLY", "EP ONLY", "Average Rebar"}) {
        // "Average Rebar" also finds the average size of all coatings, which has no prefix and
        // would escape the first two parts.
        const auto first = placed(pages, part);
        for (const PlacedText& text : first) EXPECT_LE(text.right, 76) << text.text;
    }
    for (const auto& [perFoot, size] : {std::pair{"BLACK ONLY: Average Lbs", "BLACK ONLY: Average Rebar"},
                                        std::pair{"EP ONLY: Average Lbs", "EP ONLY: Average Rebar"}})
        EXPECT_LT(placed(pages, perFoot).at(0).right, placed(pages, size).at(0).left) << perFoot;
    // The first match is the section title on row 31, drawn before the grand total "TOT ALL .105
    // T"; it is the title that shares its row with the epoxy averages.
    EXPECT_LT(placed(pages, "TOT ALL").at(0).right, placed(pages, "EP ONLY: Average Lbs").at(0).left);
    // A total's label ends before the percentage of its row: 50 of the 100 of all coatings.
    EXPECT_THAT(textsOnRow(pages, 0, 21), Contains("50"));
    EXPECT_LT(placed(pages, "TOT BLACK").at(0).right, placed(pages, "50").at(0).left);
}

// Without coatings each material is listed once, labelled as in the sections by size and grade, in the sizes of the
// job reported on, whichever job the jobs screen stands on.
TEST_F(WeightSummary, TheUncoatedListingLabelsEachRowBySizeAndGradeOfTheJobReported) {
    putReleases({release("1234-1")});
    BarlineRecord fours = tenFootBars(10);
    fours.szGr = "4";
    test.store.saveBarList(releaseListPath("1234-1", ListKind::Barlisting, settings), {job, {}},
                           std::vector{fours, tenFootBars(10)}, ProgramMode::Barlisting);
    // Only the current job is metric, and no release is stored for it. If the report took its
    // sizes from the current job, the labels below would not read #4 and #5.
    JobRecord metric = job;
    metric.jobNumber = "2020";
    metric.szIsh = "S";
    jobs.push_back(metric);
    prompter.answer("Job Tracking Report?", Answer::No)
        .type("For a particular Job #", "1234")
        .answer("Detailing Files (.DET)", Answer::No)
        .answer("Include all releases", Answer::Yes);
    runJobWeightSummary({jobs, metric, 2}, memory, desk);

    ASSERT_EQ(printer.documents.size(), 1U);
    std::vector<std::string> left;
    for (const TextOp& op : printer.documents[0].pages.at(0).all<TextOp>())
        if (op.at.x == 1 * twipsPerTenth) left.push_back(op.text);
    // 66.8 and 104.3 pounds, rounded 67 and 104: (171 + 1) / 2000 tons.
    EXPECT_EQ(left, (std::vector<std::string>{"SIZE", "#4 Gr 60", "#5 Gr 60", "Total .086 Tons"}));
}

// The columns are placed for the face of the page, so the lists' face does not reach the summary.
TEST_F(WeightSummary, KindHeadingsStayWholeInTheirColumnsWhateverFaceTheListsUse) {
    // The lists' face is changed between totalling and layout, so it is in force when the page is
    // laid out and has to be ignored there. Courier gives the dashes far more width than Arial
    // does, enough to push the headings into each other.
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10)}, {}, job, {}, 1, test.shop);
    settings.printoutFontName = "Courier";
    const Document pages = layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop);
    for (const TextOp& op : pages.pages.at(0).all<TextOp>()) EXPECT_EQ(op.font.name, "Arial") << op.text;

    const auto headings = kindHeadings(pages);
    ASSERT_EQ(headings.size(), 5U);
    EXPECT_EQ(std::get<0>(headings[0]), "-------- TOTAL ---------");
    EXPECT_EQ(std::get<0>(headings[2]), "------ LIGHT BENT ------");
    // Starts at the second heading, as each one is compared with its left neighbour.
    for (std::size_t col = 1; col < headings.size(); ++col)
        EXPECT_LT(std::get<2>(headings[col - 1]), std::get<1>(headings[col])) << std::get<0>(headings[col]);
    // The last heading ends 7.5 inches from the left, the same edge at which the report title
    // ends.
    EXPECT_DOUBLE_EQ(std::get<2>(headings[4]), 75 * twipsPerTenth);
}

TEST_F(WeightSummary, ALongReportTitleGoesBelowTheLastCompanyLineRatherThanOverIt) {
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10)}, {}, job, {}, 1, test.shop);
    const WeightSummaryRequest request{.title = "***  DETAILING (.det)  ***      Weight Summary Report", .job = job};
    // `lastLine` is the company line as stored and `shown` as printed: the text from the
    // exclamation mark on is left out. `titleRow` is 5 when the title fits beside that line and 6
    // when it has to go below.
    struct Case {
        std::string name;
        std::string lastLine;
        std::string shown;
        int titleRow;
    };
    const Case cases[] = {
        {"a short line shares its row", "Fax 555-0100!office", "Fax 555-0100", 5},
        {"a long line is kept whole", R"((replace in SYSTEM\misc\comp.TXT))", R"((replace in SYSTEM\misc\comp.TXT))",
         6},
    };
    for (const Case& c : cases) {
        SummaryHeading heading;
        // The fifth company line prints on row 5, the row the title takes if there is room.
        heading.company[4] = c.lastLine;
        const Document pages = layOutWeightSummary(totals, request, heading, test.shop);
        EXPECT_THAT(textsOnRow(pages, 0, 5), Contains(c.shown)) << c.name;
        EXPECT_THAT(textsOnRow(pages, 0, c.titleRow), Contains(request.title)) << c.name;
        const PlacedText title = placed(pages, "Weight Summary Report").at(0);
        EXPECT_DOUBLE_EQ(title.right, 75) << c.name;
        // On row 6 the title has no company line beside it, so the gap is checked only when both
        // stand on row 5.
        if (c.titleRow == 5) {
            EXPECT_LT(placed(pages, c.shown).at(0).right, title.left) << c.name;
        }
    }
}

TEST_F(WeightSummary, AFirstHeadingTooLongForItsRoomGoesOnTwoRowsLeftOfTheCompany) {
    settings.printoutFontName = "Courier";
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10)}, {}, job, {}, 1, test.shop);
    SummaryHeading heading;
    heading.company[0] = "HARBOR REBAR COMPANY";
    WeightSummaryRequest request{.title = "T", .job = job};

    // The heading breaks at the wide gap between its two starred parts. The blanks of the gap and
    // those at the end are dropped, for the expected texts match only as a whole.
    request.heading1 = "***  Job 1234  ***          ** Detailing (Shipped & Unshipped) **   ";
    Document pages = layOutWeightSummary(totals, request, heading, test.shop);
    EXPECT_THAT(textsOnRow(pages, 0, 1), Contains("***  Job 1234  ***"));
    EXPECT_THAT(textsOnRow(pages, 0, 2), Contains("** Detailing (Shipped & Unshipped) **"));
    const double company = placed(pages, "HARBOR REBAR COMPANY").at(0).left;
    for (const std::string part : {"Job 1234", "Detailing"})
        EXPECT_LT(placed(pages, part).at(0).right, company) << part;

    // One that fits stays whole on its row.
    request.heading1 = "GRAND TOTALS ";
    // A heading with enough room is not trimmed either: its trailing blank is still there in the
    // match below.
    pages = layOutWeightSummary(totals, request, heading, test.shop);
    EXPECT_THAT(textsOnRow(pages, 0, 1), Contains("GRAND TOTALS "));
}

TEST_F(WeightSummary, TheTotalOfAnUncoatedListingIsInTonsInFullAndClearOfItsFigures) {
    // 2,400 bars of 10.43 pounds: 25,032 pounds, (25,032 + 1) / 2,000 tons.
    const BarlistTotals totals = totalSummaryLines({tenFootBars(2400)}, {}, job, {}, 1, test.shop);
    settings.printoutFontName = "Courier";
    const Document pages = layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop);
    const auto label = placed(pages, "Total 12.517");
    // The label must be one text, drawn once. If the tons were cut short or drawn apart from the
    // word, the search would find nothing and the test would stop before indexing.
    ASSERT_EQ(label.size(), 1U);
    EXPECT_EQ(label[0].text, "Total 12.517 Tons");
    for (const PlacedText& figure : placed(pages, "100")) EXPECT_LT(label[0].right, figure.left) << figure.text;
}

} // namespace
} // namespace torvik
