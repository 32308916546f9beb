#include "print/reports/job_weight_reports.h"
#include "print/reports/summary_totals.h"
#include "print/reports/weight_summary_printout.h"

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
    std::vector<std::pair<int, std::string>> rows;
    for (const Page& page : document.pages)
        for (const TextOp& op : page.all<TextOp>())
            rows.emplace_back(static_cast<int>(op.at.y / twipsPerEighth), op.text);
    return rows;
}

std::vector<std::string> textsOnRow(const Document& document, int page, int row) {
    std::vector<std::string> texts;
    for (const TextOp& op : document.pages.at(page).all<TextOp>())
        if (static_cast<int>(op.at.y / twipsPerEighth) == row) texts.push_back(op.text);
    return texts;
}

std::vector<double> leftEdgesOnRow(const Document& document, int page, int row) {
    std::vector<double> edges;
    for (const TextOp& op : document.pages.at(page).all<TextOp>())
        if (static_cast<int>(op.at.y / twipsPerEighth) == row) edges.push_back(op.at.x);
    return edges;
}

struct WeightSummary : ReportFixture {
    WeightSummary() { jobs.push_back(job); }

    /// A production list of so many ten-foot #5 bars, of 10.43 pounds each.
    void putProductionList(std::string_view release, int pieces) {
        test.store.saveBarList(releaseListPath(release, ListKind::Barlisting, settings), {job, {}},
                               std::vector{tenFootBars(pieces)}, ProgramMode::Barlisting);
    }

    JobsInHand inHand() { return {jobs, job, 1}; }

    std::vector<JobRecord> jobs;
    JobReportMemory memory;
};

TEST_F(WeightSummary, TotalsTheJobsProductionListsAndSubtractsAnRsRelease) {
    settings.rsReleaseSubtract = true;
    putReleases({release("1234-1"), release("1234-2RS_"), release("1234-3")});
    putProductionList("1234-1", 10);
    putProductionList("1234-2RS_", 4);
    prompter.answer("Job Tracking Report?", Answer::No)
        .type("For a particular Job #", "1234")
        .answer("Detailing Files (.DET)", Answer::No)
        .answer("Include all releases", Answer::Yes);
    runJobWeightSummary(inHand(), memory, desk);

    ASSERT_EQ(printer.documents.size(), 1U);
    // The release without a production list is named, not taken for one of nought.
    EXPECT_TRUE(prompter.told("This has no list, so the report holds nothing of it:\n1234-3"));
    const Document& summary = printer.documents[0];
    EXPECT_EQ(printer.dialogs.at(0).dialogTitle, "***  BARLISTING (.dat)  ***      Weight Summary Report");
    EXPECT_THAT(textsOnRow(summary, 0, 1), Contains("Job: 1234  "));
    EXPECT_THAT(textsOnRow(summary, 0, 5), Contains("All  3 Releases Included"));
    EXPECT_THAT(textsOnRow(summary, 0, 9), Contains("** TOTALS PAGE (LBS) **"));
    // Each line weighs whole pounds: 104 less 42 is 62, and (62 + 1) / 2000 tons.
    const std::vector<std::string> totalRow = textsOnRow(summary, 0, 13 + 8);
    EXPECT_THAT(totalRow, Contains("Total .032 Tons"));
    EXPECT_THAT(totalRow, Contains("62"));
    EXPECT_THAT(totalRow, Contains("100"));
    // The one material row, straight: 100 % of its weight.
    const std::vector<std::string> materialRow = textsOnRow(summary, 0, 13 + 4);
    EXPECT_EQ(std::count(materialRow.begin(), materialRow.end(), "62"), 2);
    // A one-page summary has no page number.
    EXPECT_THAT(rowsOf(summary), Not(Contains(std::pair<int, std::string>{3, "Page 1"})));
}

TEST_F(WeightSummary, AMetricJobsWeightsBecomePoundsButItsFeetStay) {
    job.lenIm = "M";
    job.szIsh = "S";
    BarlineRecord line;
    line.qty = 3;
    line.szGr = "16";
    line.tagLen = 3048;
    const BarlistTotals kilograms = totalBarList(std::vector{line}, unitsFromHeader(job), test.shop,
                                                 {.estimateStyleTotals = true, .allCoatingColumns = true});
    const BarlistTotals pounds = totalSummaryLines({line}, {}, job, {}, 1, test.shop);
    const int material = materialIndex("16", unitsFromHeader(job), test.shop);
    ASSERT_NE(kilograms.of(material).weight, 0);
    EXPECT_DOUBLE_EQ(pounds.of(material).weight, kilograms.of(material).weight * 2.2046);
    EXPECT_EQ(pounds.of(material).pieces, 3);
    EXPECT_EQ(pounds.of(material).feet, kilograms.of(material).feet);
}

TEST_F(WeightSummary, ReadsTheDetailingListsOnRequestAndNeverSubtractsThem) {
    settings.rsReleaseSubtract = true;
    putReleases({release("1234-2RS_")});
    test.store.saveBarList(barListPath("1234-2RS_"), {job, {}}, std::vector{tenFootBars(4)});
    prompter.answer("Job Tracking Report?", Answer::No)
        .type("For a particular Job #", "1234")
        .answer("Detailing Files (.DET)", Answer::Yes)
        .answer("Include all releases", Answer::Yes);
    runJobWeightSummary(inHand(), memory, desk);

    EXPECT_THAT(textsOnRow(printer.documents.at(0), 0, 13 + 8), Contains("Total .022 Tons"));
}

TEST_F(WeightSummary, OrderReportFindsTheOrderInTwoReleasesOfAJob) {
    ReleaseRecord first = release("1234-1");
    first.orderNo = "a1";
    ReleaseRecord second = release("1234-2");
    second.orderNo = "A1 ";
    ReleaseRecord other = release("1234-3");
    other.orderNo = "A12";
    putReleases({first, second, other});
    // The program's own lists count; a production list beside one does not.
    for (const char* name : {"1234-1", "1234-2", "1234-3"})
        test.store.saveBarList(barListPath(name), {job, {}}, std::vector{tenFootBars(10)});
    putProductionList("1234-2", 50);
    prompter.type("For a particular Order #", "A1")
        .type("Print a Weight Summary Report for Order #", "12")
        .answer("Print Total Pieces Quantity", Answer::Yes);
    runOrderWeightSummary(inHand(), memory, desk);

    EXPECT_TRUE(prompter.told("was found associated with 2 different releases"));
    const Document& summary = printer.documents.at(0);
    EXPECT_THAT(textsOnRow(summary, 0, 1), Contains("Job: 1234   OAK BUILDERS"));
    EXPECT_THAT(textsOnRow(summary, 0, 5), Contains("HARBOR BRIDGE   1234-1  1234-2"));
    EXPECT_THAT(textsOnRow(summary, 0, 15), Contains("Qty"));
    // 20 pieces, 104 pounds a line.
    EXPECT_THAT(textsOnRow(summary, 0, 13 + 8), Contains("20"));
    EXPECT_THAT(textsOnRow(summary, 0, 13 + 8), Contains("208"));
}

TEST_F(WeightSummary, OrderReportTellsOfAnOrderThatNoReleaseHas) {
    putReleases({release("1234-1")});
    prompter.type("For a particular Order #", "Z9")
        .type("Print a Weight Summary Report for Order #", "")
        .answer("Search ALL Jobs", Answer::Yes)
        .answer("Print Total Pieces Quantity", Answer::No);
    runOrderWeightSummary(inHand(), memory, desk);
    EXPECT_TRUE(prompter.told("Order Z9 Not Found"));
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(WeightSummary, TrackingReportPrintsEachJobAndTheGrandTotalsWithTicks) {
    putReleases({release("1234-1")});
    putProductionList("1234-1", 10);
    prompter.answer("You will select one", Answer::Ok)
        .type("Enter Starting Job Line #", "1")
        .type("Enter Ending Job Line #", "1")
        .type("Limit Report to a Range", "9")
        .type("Limit Report to a Range", "0")
        .answer("Detailing Files (.DET)", Answer::No)
        .type("Unshipped, Shipped, or All", "A")
        .answer("Print Total Pieces Quantity", Answer::No)
        .answer("Show Rebar Only", Answer::No)
        .answer("print ONLY the Grand Totals", Answer::No);
    runJobTrackingReport(inHand(), memory, desk);

    EXPECT_TRUE(prompter.told("Invalid entry - please try again"));
    ASSERT_EQ(printer.documents.size(), 2U);
    EXPECT_EQ(printer.dialogs[0].dialogTitle, "***  Job 1234  ***      Job Tracking Report - Barlisting");
    EXPECT_EQ(printer.dialogs[1].dialogTitle, "GRAND TOTALS Job Tracking Report - Barlisting");
    EXPECT_THAT(textsOnRow(printer.documents[0], 0, 15), Contains("C"));
    // The straight weight of a rebar row gets its mark at 2.9 inches; the bent columns are empty.
    EXPECT_THAT(leftEdgesOnRow(printer.documents[0], 0, 17), Contains(29 * twipsPerTenth));
    EXPECT_THAT(leftEdgesOnRow(printer.documents[0], 0, 17), Not(Contains(42 * twipsPerTenth)));
    EXPECT_THAT(leftEdgesOnRow(printer.documents[1], 0, 17), Not(Contains(29 * twipsPerTenth)));
    EXPECT_THAT(textsOnRow(printer.documents[1], 0, 15), Not(Contains("C")));
}

TEST_F(WeightSummary, EstimatingSummaryTakesTheJobsWhoseBidDateIsInTheRange) {
    JobRecord other = job;
    other.jobNumber = "5678";
    job.bidDate = "03/01/26";
    other.bidDate = "05/01/26";
    jobs = {job, other};
    for (const JobRecord& estimate : jobs)
        test.store.saveBarList(
            barListFilePath(estimate.jobNumber.trimmed() + ".DAT", settings, ProgramMode::Estimating), {estimate, {}},
            std::vector{tenFootBars(10)}, ProgramMode::Estimating);
    prompter.type("Use a range of Bid Dates", "b")
        .type("Enter Starting Bid Date", "2/1/26")
        .type("Enter Ending Bid Date", "3/31/26");
    runEstimatingWeightSummary(inHand(), desk);

    const Document& summary = printer.documents.at(0);
    EXPECT_THAT(textsOnRow(summary, 0, 5), Contains("For Bid Dates 02/01/26 thru 03/31/26"));
    EXPECT_THAT(textsOnRow(summary, 0, 13 + 8), Contains("Total .053 Tons"));
}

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

TEST_F(WeightSummary, CoatedMaterialIsPrintedInSectionsByCoating) {
    BarlineRecord epoxy = tenFootBars(10);
    epoxy.ep = "EP";
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10), epoxy}, {}, job, {}, 1, test.shop);
    const Document pages = layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop);

    std::vector<std::string> left;
    for (const TextOp& op : pages.pages.at(0).all<TextOp>())
        if (op.at.x == 1 * twipsPerTenth) left.push_back(op.text);
    EXPECT_EQ(left, (std::vector<std::string>{"SIZE", "BLACK", "#5 Gr 60", "TOT BLACK .053 T", "EPOXY", "#5 Gr 60 EP",
                                              "TOT EPOXY .053 T", "TOT ALL", "#5 Gr 60", "TOT ALL .105 T"}));
    EXPECT_THAT(rowsOf(pages), Contains(testing::Pair(testing::_, "EP ONLY: Average Rebar Size = 5.00")));
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

/// The kind headings of the first page, each with its left and right edge.
std::vector<std::tuple<std::string, double, double>> kindHeadings(const Document& pages) {
    std::vector<std::tuple<std::string, double, double>> headings;
    for (const TextOp& op : pages.pages.at(0).all<TextOp>())
        if (static_cast<int>(op.at.y / twipsPerEighth) == 13)
            headings.emplace_back(op.text, op.at.x, op.at.x + TextMetrics(op.font).width(op.text));
    return headings;
}

TEST_F(WeightSummary, KindHeadingsStayInTheirColumnsInAFixedPitchFace) {
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10)}, {}, job, {}, 1, test.shop);

    settings.printoutFontName = "Courier";
    const auto courier = kindHeadings(layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop));
    ASSERT_EQ(courier.size(), 5U);
    for (std::size_t col = 1; col < courier.size(); ++col)
        EXPECT_LT(std::get<2>(courier[col - 1]), std::get<1>(courier[col])) << std::get<0>(courier[col]);
    EXPECT_EQ(std::get<0>(courier[2]), "-- LIGHT BENT ---");
    EXPECT_DOUBLE_EQ(std::get<2>(courier[4]), 75 * twipsPerTenth);

    settings.printoutFontName = "Arial";
    const auto arial = kindHeadings(layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop));
    ASSERT_EQ(arial.size(), 5U);
    EXPECT_EQ(std::get<0>(arial[0]), "-------- TOTAL ---------");
    EXPECT_EQ(std::get<0>(arial[2]), "------ LIGHT BENT ------");
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST_F(WeightSummary, TheLastCompanyLineStopsShortOfTheReportTitle) {
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10)}, {}, job, {}, 1, test.shop);
    SummaryHeading heading;
    heading.company[4] = "Fax 555-0100  Phone 555-0199!office";
    const WeightSummaryRequest request{.title = "***  DETAILING (.det)  ***      Weight Summary Report", .job = job};
    const auto rowFive = [&] {
        std::map<std::string, std::pair<double, double>> edges;
        for (const TextOp& op : layOutWeightSummary(totals, request, heading, test.shop).pages.at(0).all<TextOp>())
            if (static_cast<int>(op.at.y / twipsPerEighth) == 5 && op.at.x == 30 * twipsPerTenth)
                edges["company"] = {op.at.x, op.at.x + TextMetrics(op.font).width(op.text)};
            else if (op.text == request.title)
                edges["title"] = {op.at.x, op.at.x + TextMetrics(op.font).width(op.text)};
        return edges;
    };

    settings.printoutFontName = "Courier";
    const auto courier = rowFive();
    EXPECT_LT(courier.at("company").second, courier.at("title").first);
    EXPECT_THAT(textsOnRow(layOutWeightSummary(totals, request, heading, test.shop), 0, 5), Contains("Fax 555-0"));

    // Where there is room the line stays whole.
    settings.printoutFontName = "Arial";
    heading.company[4] = "Fax 555-0100";
    EXPECT_THAT(textsOnRow(layOutWeightSummary(totals, request, heading, test.shop), 0, 5), Contains("Fax 555-0100"));
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

struct PlacedText {
    std::string text;
    double left;
    double right;
};

/// The texts of a row of the first page that contain `part`, with their edges in tenths of an inch.
std::vector<PlacedText> placed(const Document& pages, std::string_view part) {
    std::vector<PlacedText> found;
    for (const TextOp& op : pages.pages.at(0).all<TextOp>())
        if (contains(op.text, part))
            found.push_back(
                {op.text, op.at.x / twipsPerTenth, (op.at.x + TextMetrics(op.font).width(op.text)) / twipsPerTenth});
    return found;
}

TEST_F(WeightSummary, InAFixedPitchFaceTheAveragesStayInsideTheTableAndApart) {
    settings.printoutFontName = "Courier";
    BarlineRecord epoxy = tenFootBars(10);
    epoxy.ep = "EP";
    const struct {
        std::vector<BarlineRecord> lines;
        std::size_t pairs;
    } cases[] = {{{tenFootBars(10)}, 1}, {{tenFootBars(10), epoxy}, 3}};
    for (const auto& [lines, pairs] : cases) {
        const BarlistTotals totals = totalSummaryLines(lines, {}, job, {}, 1, test.shop);
        const Document pages = layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop);
        const auto perFoot = placed(pages, "Average Lbs per Linear Feet");
        const auto size = placed(pages, "Average Rebar Size");
        ASSERT_EQ(perFoot.size(), pairs);
        ASSERT_EQ(size.size(), pairs);
        for (std::size_t i = 0; i < pairs; ++i) {
            EXPECT_LE(size[i].right, 76.001) << size[i].text;
            EXPECT_LT(perFoot[i].right, size[i].left) << perFoot[i].text;
            EXPECT_GE(perFoot[i].left, 0);
        }
    }

    // In a narrow face they keep their places.
    settings.printoutFontName = "Arial";
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10)}, {}, job, {}, 1, test.shop);
    const Document pages = layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop);
    EXPECT_DOUBLE_EQ(placed(pages, "Average Lbs per Linear Feet").at(0).left, 30);
    EXPECT_DOUBLE_EQ(placed(pages, "Average Rebar Size").at(0).left, 60);
}

TEST_F(WeightSummary, AFirstHeadingTooLongForItsRoomGoesOnTwoRowsLeftOfTheCompany) {
    settings.printoutFontName = "Courier";
    const BarlistTotals totals = totalSummaryLines({tenFootBars(10)}, {}, job, {}, 1, test.shop);
    SummaryHeading heading;
    heading.company[0] = "HARBOR REBAR COMPANY";
    WeightSummaryRequest request{.title = "T", .job = job};

    request.heading1 = "***  Job 1234  ***          ** Detailing (Shipped & Unshipped) **   ";
    Document pages = layOutWeightSummary(totals, request, heading, test.shop);
    EXPECT_THAT(textsOnRow(pages, 0, 1), Contains("***  Job 1234  ***"));
    EXPECT_THAT(textsOnRow(pages, 0, 2), Contains("** Detailing (Shipped & Unshipped) **"));
    const double company = placed(pages, "HARBOR REBAR COMPANY").at(0).left;
    for (const std::string part : {"Job 1234", "Detailing"})
        EXPECT_LT(placed(pages, part).at(0).right, company) << part;

    // One that fits stays whole on its row.
    request.heading1 = "GRAND TOTALS ";
    pages = layOutWeightSummary(totals, request, heading, test.shop);
    EXPECT_THAT(textsOnRow(pages, 0, 1), Contains("GRAND TOTALS "));
}

TEST_F(WeightSummary, ATotalOfTensOfTonsEndsInTWhereTonsWouldRunIntoItsFigures) {
    // 2,400 bars of 10.43 pounds: 25,032 pounds, (25,032 + 1) / 2,000 tons.
    const BarlistTotals totals = totalSummaryLines({tenFootBars(2400)}, {}, job, {}, 1, test.shop);
    settings.printoutFontName = "Courier";
    Document pages = layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop);
    const auto label = placed(pages, "Total 12.517");
    ASSERT_EQ(label.size(), 1U);
    EXPECT_EQ(label[0].text, "Total 12.517 T");
    for (const PlacedText& figure : placed(pages, "100")) EXPECT_LT(label[0].right, figure.left) << figure.text;

    settings.printoutFontName = "Arial";
    pages = layOutWeightSummary(totals, {.title = "T", .job = job}, {}, test.shop);
    EXPECT_EQ(placed(pages, "Total 12.517").at(0).text, "Total 12.517 Tons");
}

} // namespace
} // namespace torvik
