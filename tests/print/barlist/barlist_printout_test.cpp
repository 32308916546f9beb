/*
 * Prints bar lists through the bench and compares the pages with rows worked out by hand, each row
 * read as its cells joined by "|". A test fills the request's lines and the shop's settings,
 * queues the answers the prompter will give, and then prints; the queueing comes first because the
 * questions are asked during the print. Tests of a whole job store releases instead and read the
 * documents the printer collected. Settings, running numbers and prompter messages carry over from
 * one print to the next within a test, so the order of its prints matters.
 */
#include "barlist/edit/edit_engine.h"
#include "barlist/list/release_contents.h"
#include "bends/lengths/compute_line.h"
#include "core/files/data_paths.h"
#include "core/files/text_file.h"
#include "core/files/unit_price_files.h"
#include "core/settings/preferences.h"
#include "core/text/text_lines.h"
#include "print/barlist/printout_texts.h"
#include "support/barlist_bench.h"
#include "support/bent_line.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_link.h"

#include "print/barlist/text_fitting.h"
#include "print/page/text_metrics.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace torvik {
namespace {

// Lengths count quarter inches: 10 feet x 12 inches x 4 = 480, so 48 is one foot.
constexpr Length tenFeet = 480;

// A #4 bar weighs 0.668 pounds a foot and a #5 bar 1.043.
class BarlistPrintout : public testing::Test, public BarlistBench {
protected:
    // B of 96 is 2-00 and C of 384 is 8-00, which add up to the 10-00 of the bar. One such bar
    // weighs 10.43 pounds, so ten print as 104.
    static BarlineRecord hooked(int quantity, std::string_view mark) {
        return bentBars(quantity, "5", mark, "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}});
    }

    // Adds a release to job 1234 and saves the whole list of releases again, so that those stored
    // before stay in it. With no lines the release is listed but no bar list is saved for it,
    // which is a different case from a saved list that holds only a blank line.
    void storeRelease(std::string_view number, const std::vector<BarlineRecord>& lines, std::string_view tagged = "") {
        ReleaseRecord release = request.release;
        release.releaseNumber = number;
        release.dateTagged = tagged;
        releases_.push_back(release);
        store.saveReleases("1234", releases_);
        if (!lines.empty()) store.saveBarList(barListFilePath(number, shop.settings), {request.job, release}, lines);
    }

    static void pricing(PrintoutChoices& choices) { choices.unitPricing = true; }

    // A reference, not a copy: what a test sets here is what the next print reads from the shop.
    Settings& settings = shop.settings;

private:
    // Grows with each storeRelease of one test; googletest builds a new fixture for the next test,
    // which starts empty.
    std::vector<ReleaseRecord> releases_;
};

// A blank record and a line of quantity 0 both count as no bars, and this is told. Calling off at
// the choices, at the progress or at the printer leaves no pages.
TEST_F(BarlistPrintout, PrintsNothingWithoutBarsOrWhenCalledOff) {
    request.lines = {BarlineRecord{}, straightLine(0, "4", tenFeet)};
    EXPECT_TRUE(print(BarlistStyle::CutSheet).empty());
    EXPECT_TRUE(prompter.told("No Bars For Printout"));

    request.lines = {hooked(1, "A1")};
    EXPECT_TRUE(print(BarlistStyle::CutSheet, [](PrintoutChoices& c) { c.cancelled = true; }).empty());

    // The number is set before the last two cancellations so that the closing check can show that
    // neither used one up; a finished print moves it on by one for each page.
    settings.barListNumber = 57;
    prompter.cancelProgressAt = 0;
    EXPECT_TRUE(print(BarlistStyle::CutSheet).empty());
    printer.cancels = true;
    EXPECT_TRUE(print(BarlistStyle::CutSheet).empty());
    EXPECT_EQ(settings.barListNumber, 57);
}

// One page each for bent bars, straight bars, accessories and totals. In the totals row of #5, 11
// pieces and 114 pounds are the straight bar's 1 and 10 plus the bent bars' 10 and 104.
TEST_F(BarlistPrintout, StyleOneHasAScheduleForEachKindOfLineAndThenTheTotals) {
    request.lines = {hooked(10, "A1"), straightLine(100, "4", tenFeet), straightLine(1, "5", tenFeet, "S1"),
                     accessoryItems(12, "CHAIRS", 30)};
    // The note takes the first row under the headings, row 15, and so moves the first bent bar
    // down to row 17.
    expectNoteLine("RUSH");
    const auto pages = print(BarlistStyle::Schedules);

    ASSERT_EQ(pages.size(), 4U);
    const std::vector<RowOnPage> rows{
        {0, 13, "QTY|SZ/GR|LNGTH|MARK|TYP|A|B|C|D|E|F/R|G|J|O|H|K|LB"},
        {0, 15, "RUSH"},
        {0, 17, "10|#5|10-00|A1|17|2-00|8-00|104"},
        {1, 15, "100|#4|10-00|668"},
        {1, 17, ""},
        {1, 19, "1|#5|10-00|S1|10"},
        {2, 15, "Accessories:  12 EA CHAIRS  (30 LBS)|30"},
        {3, 17, "#4|100|668|100|668"},
        {3, 19, "#5|11|114|1|10|10|104"},
    };
    // Comparing all rows at once shows every differing row in one failure. The empty row 17 on the
    // second page is the gap between the #4 and #5 bars.
    EXPECT_EQ(rowsAt(pages, rows, printedRow), rows);
    EXPECT_TRUE(pageShows(pages[3], "Page 4"));
}

// Size 5X has no weight, yet the list still prints; the last page then names the line by number so
// that the total is not taken as complete.
TEST_F(BarlistPrintout, TheTotalsPageNamesTheLinesThatItCouldNotWeigh) {
    request.lines = {straightLine(100, "4", tenFeet), straightLine(1, "5X", tenFeet)};
    // Gives the record the line number that the message is expected to show.
    request.lines[1].line = 2;
    expectNoteLine();
    const auto pages = print(BarlistStyle::SingleList);
    EXPECT_TRUE(pageShows(pages.back(), "Not Weighed, Size/Grade Not In Material File: Line 2"));
}

// A hundred equal lines are more than a page of any of these styles holds, so the count on a page
// is its capacity.
TEST_F(BarlistPrintout, PagesBreakAfterTheRowsThatEachStyleHolds) {
    request.lines.assign(100, straightLine(1, "4", tenFeet));
    // A bar's row prints its length once, so counting the text 10-00 counts the bars on the page.
    const auto barsOn = [](const Page& page) { return std::ranges::count(textsOf(page), "10-00"); };
    expectNoteLine();
    EXPECT_EQ(barsOn(print(BarlistStyle::Schedules).at(0)), 99);
    expectNoteLine();
    EXPECT_EQ(barsOn(print(BarlistStyle::SingleList).at(0)), 30);
    EXPECT_EQ(barsOn(print(BarlistStyle::PrintedForm).at(0)), 48);
    const auto cutSheets = print(BarlistStyle::CutSheet);
    // The first cut sheet holds three bars fewer than the second.
    EXPECT_EQ(barsOn(cutSheets.at(0)), 27);
    EXPECT_EQ(barsOn(cutSheets.at(1)), 30);
}

// H of 48, K of 96 and O of 240 print as 1-00, 2-00 and 5-00, after the weight of 10 on this form.
// No rectangle may be drawn on the page.
TEST_F(BarlistPrintout, ThePrintedFormHasNoBoxesAndKeepsEveryDimension) {
    request.lines = {bentBars(1, "5", "A1", "19", tenFeet, {{Dim::O, 240}, {Dim::H, 48}, {Dim::K, 96}})};
    const Page page = print(BarlistStyle::PrintedForm).at(0);
    EXPECT_EQ(printedRow(page, 16), "1|#5|10-00|A1|19|10|1-00|2-00|5-00");
    EXPECT_TRUE(page.all<RectangleOp>().empty());
}

// R of 96 is 2-00. The first bar has no F, so R stands in that column and the weight of 10
// follows. The second has F of 1-00, so R goes where the weight would be, with its letter in
// front, and that weight is not printed.
TEST_F(BarlistPrintout, RTakesTheColumnOfFOrElseOfTheWeight) {
    request.lines = {bentBars(1, "5", "A1", "9", tenFeet, {{Dim::R, 96}}),
                     bentBars(1, "5", "A2", "9", tenFeet, {{Dim::F, 48}, {Dim::R, 96}})};
    const Page page = print(BarlistStyle::CutSheet).at(0);
    EXPECT_EQ(printedRow(page, 21), "1|#5|10-00|A1|9|2-00|10");
    EXPECT_EQ(printedRow(page, 23), "1|#5|10-00|A2|9|1-00|R 2-00");
}

// Two lines of 668 pounds close with 1336 on row 25, right after the bars on rows 21 and 23; the
// #5 line closes with 1043 on row 29.
TEST_F(BarlistPrintout, SizeTotalsCloseEachSizeUnlessTheListIsUnsorted) {
    settings.barListSizeWeightLines = true;
    request.lines = {straightLine(100, "4", tenFeet), straightLine(100, "4", tenFeet), straightLine(100, "5", tenFeet)};
    const Page sorted = print(BarlistStyle::CutSheet).at(0);
    EXPECT_EQ(printedRow(sorted, 25), "Total weight for size 4 is|1336");
    EXPECT_EQ(printedRow(sorted, 29), "Total weight for size 5 is|1043");

    // In an unsorted list one size may return further down, so no size is closed: row 25 now holds
    // the #5 bar itself and row 27 is empty.
    shop.sorting.doNotSort = true;
    const Page unsorted = print(BarlistStyle::CutSheet).at(0);
    EXPECT_EQ(printedRow(unsorted, 25), "100|#5|10-00|1043");
    EXPECT_EQ(printedRow(unsorted, 27), "");
}

// The 31 straight bars fill rows 15 to 75 of the first column. The group's heading moves to the
// top of the next column, which is why row 15 reads a bar and then the heading, and row 79 at the
// foot stays empty.
TEST_F(BarlistPrintout, AVaryGroupsHeadingNeverEndsAColumnOfStraightBars) {
    request.lines.assign(31, straightLine(1, "4", tenFeet));
    for (const char* mark : {"V1", "V2"}) {
        request.lines.push_back(straightLine(2, "4", tenFeet, mark));
        // The shared group number joins V1 and V2 under one heading.
        request.lines.back().varyGroup = 7;
    }
    expectNoteLine();
    prompter.answer("Vary Group Follows", Answer::Yes);
    const Page page = print(BarlistStyle::Schedules).at(0);
    EXPECT_EQ(printedRow(page, 15), "1|#4|10-00|7|VARY GROUP V1 TO V2");
    EXPECT_EQ(printedRow(page, 79), "");
}

TEST_F(BarlistPrintout, BothUnitsPrintTheListTwice) {
    request.lines = {straightLine(100, "4", tenFeet)};
    const auto pages = print(BarlistStyle::CutSheet, [](PrintoutChoices& c) { c.bothUnits = true; });
    ASSERT_EQ(pages.size(), 4U);
    EXPECT_EQ(printedRow(pages[0], 21), "100|#4|10-00|668");
    EXPECT_EQ(printedRow(pages[2], 21), "100|#4|3048|303");
    EXPECT_TRUE(pageShows(pages[3], "METRIC WEIGHT SUMMARY (KG)"));
}

// Fifteen bars weigh 100 pounds, and 15 percent more is 115. In doubles 100 * 1.15 comes out just
// below 115, so dropping the fraction of that product would print 114.
TEST_F(BarlistPrintout, TheJobsScrapIsAddedExactlyAndAnnouncedOnce) {
    settings.jobScrapMarkup = true;
    request.job.jobScrap = "15";
    request.lines = {straightLine(15, "4", tenFeet)};
    const auto pages = print(BarlistStyle::CutSheet, [](PrintoutChoices& c) { c.bothUnits = true; });
    EXPECT_EQ(printedRow(pages.at(1), 19), "TOTALS|15|115|15|115");
    // The list is printed in two units, but the scrap is told a single time.
    EXPECT_EQ(prompter.timedMessages, std::vector<std::string>{"Scrap% =  15"});
    // The job's percentage must not stay behind in the shop's own markup, or it would raise the
    // weights of the next job.
    EXPECT_EQ(settings.weightMarkup, 0);
}

TEST_F(BarlistPrintout, ScrapByBarSizeIsTheSameInTheListAndOnTheTotalsPage) {
    settings.weightMarkup = 5;
    // Size 4 takes 50 percent. Size 5 has two figures, and the epoxy line takes the second, 100;
    // size 3 is not in the table and falls back to the general 5.
    shop.sizeMarkups = SizeMarkups("4,50\r\n5,10,100\r\n");
    request.lines = {straightLine(15, "4", tenFeet), straightLine(100, "5", tenFeet), straightLine(100, "3", tenFeet)};
    request.lines[1].ep = "EP";
    settings.totalsPageEstimating = settings.barListNoLineCompare = true;
    const auto pages = print(BarlistStyle::CutSheet);

    // 100, 1043 and 376 pounds, with 50, 100 and the general 5 percent.
    EXPECT_EQ(printedRow(pages.at(0), 21), "15|#4|10-00|150");
    EXPECT_EQ(printedRow(pages.at(0), 23), "100|#5E|10-00|2086");
    // 376 x 1.05 = 394.8, printed as 394: the fraction of a pound is dropped after the markup, not
    // rounded.
    EXPECT_EQ(printedRow(pages.at(0), 25), "100|#3|10-00|394");
    // The total is the sum of the weights as listed, 150 + 2086 + 394 = 2630, so the two pages
    // agree.
    EXPECT_EQ(printedRow(pages.at(1), 23), "TOTALS|215|2630|215|2630");
    EXPECT_EQ(prompter.timedMessages, std::vector<std::string>{"Scrap% = Per Bar Size"});
}

// The size is far beyond what fits on paper, so the number of pages is left open and only the
// totals on the last one are required.
TEST_F(BarlistPrintout, AnAbsurdFontSizeStillPrintsTheTotalsPage) {
    settings.printoutFontSize = 1e300;
    request.lines = {straightLine(100, "4", tenFeet)};
    const auto pages = print(BarlistStyle::CutSheet);
    ASSERT_GE(pages.size(), 2U);
    EXPECT_TRUE(pageShows(pages.back(), "TOTALS"));
}

// The 100 pieces times req of 3 make 300, each weighed at its own 10-00 and not at the 20-00 of
// rcShopLen: 300 x 6.68 = 2004.
TEST_F(BarlistPrintout, ARecutLineWeighsAllThePiecesThatAreShipped) {
    settings.recutMode = true;
    BarlineRecord recut = straightLine(100, "4", tenFeet);
    recut.k9 = 50;
    recut.rcShopLen = 2 * tenFeet;
    recut.req = 3;
    request.lines = {recut};
    EXPECT_EQ(printedRow(print(BarlistStyle::CutSheet).at(0), 21), "300|#4|10-00|2004");
}

// For other companies the document holds one copy and the printer is told to make two. For the
// company of this variant the document holds both copies, 4 pages, and the printer is told 1, or
// four copies would come out.
TEST_F(BarlistPrintout, OneCompanyLaysItsCopiesOutItself) {
    settings.barListCopies = 2;
    settings.barListNumber = 57;
    request.lines = {hooked(1, "A1")};
    EXPECT_EQ(print(BarlistStyle::CutSheet).size(), 2U);
    EXPECT_EQ(printer.copies.back(), 2);

    request.job.companyIndex = 1;
    shop.companies.companyTable = {{"NORTH STEEL", "", "", "", ""}};
    // The variant is chosen by a fragment of the company's name, so NORTH matches NORTH STEEL in
    // the first row of the table, which companyIndex 1 selects.
    shop.variants.fragments = parseNameFragments("isCustomerBarListVariant=NORTH");
    const auto pages = print(BarlistStyle::CutSheet);
    ASSERT_EQ(pages.size(), 4U);
    EXPECT_EQ(printer.copies.back(), 1);
    // The first print used 57 and 58 for its two pages. Both copies of the second start at 59, so
    // a copy repeats the numbers and does not take new ones.
    EXPECT_TRUE(pageShows(pages[0], "Bar List No: 59") && pageShows(pages[2], "Bar List No: 59"));
}

// The logo is 2 inches wide and starts at 2.8, which puts its middle at 3.8 inches. The company's
// name must not be printed beside it.
TEST_F(BarlistPrintout, ALogoTakesThePlaceOfTheCompanyLinesAndIsHeldOnce) {
    request.job.companyIndex = 1;
    shop.companies.companyTable = {{"NORTH STEEL", "", "", "", ""}};
    request.lines = {hooked(1, "A1")};
    useLogo(2, 0.5);
    expectNoteLine();
    const auto pages = print(BarlistStyle::SingleList);

    const ImageOp logo = pages.at(0).all<ImageOp>().at(0);
    EXPECT_NEAR(logo.box.left, 2.8 * twipsPerInch, 0.01);
    EXPECT_NEAR(logo.box.width(), 2 * twipsPerInch, 0.01);
    EXPECT_EQ(logo.bytes, pages.at(1).all<ImageOp>().at(0).bytes);
    EXPECT_FALSE(pageShows(pages[0], "NORTH STEEL"));

    // A heading file that cannot be read as a picture does not stop the printout; the company
    // lines come back in its place.
    disk.put(settings.headingPictureFile, "no picture");
    EXPECT_TRUE(pageShows(print(BarlistStyle::CutSheet).at(0), "NORTH STEEL"));
}

// The two A1 lines differ only in quantity and give one row. The straight bar is left out, and the
// single page shows that no totals follow.
TEST_F(BarlistPrintout, TheBendScheduleListsEachMarkOnceWithoutQuantityOrWeight) {
    request.lines = {hooked(3, "A1"), hooked(4, "A1"), straightLine(1, "5", tenFeet), hooked(5, "B2")};
    prompter.answer("Bend Schedule Heading", Answer::No);
    const auto pages = print(BarlistStyle::Schedules, [](PrintoutChoices& c) { c.kind = BarlistKind::BendSchedule; });
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(printedRow(pages[0], 7), "#5|10-00|A1|17|2-00|8-00");
    EXPECT_EQ(printedRow(pages[0], 9), "#5|10-00|B2|17|2-00|8-00");
}

// The choice alone adds nothing: a straight bar gives the list and its totals, 2 pages, and the
// sheet comes third once a bent bar is in the list.
TEST_F(BarlistPrintout, TheSheetOfBendTypesFollowsAListThatHasBentBars) {
    const auto withBendTypes = [](PrintoutChoices& choices) { choices.bendTypes = true; };
    request.lines = {straightLine(1, "5", tenFeet)};
    EXPECT_EQ(print(BarlistStyle::CutSheet, withBendTypes).size(), 2U);

    request.lines.push_back(hooked(1, "A1"));
    const auto pages = print(BarlistStyle::CutSheet, withBendTypes);
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_TRUE(contains(join(textsOf(pages[2]), "|"), "Bend Types in Release 1234-5, PIER 2 FOOTING"));
}

// Without a running number the pages are counted, "Page 1 of 2". With 57 set, the two pages take
// 57 and 58.
TEST_F(BarlistPrintout, PagesAreCountedOrTakeRunningNumbers) {
    settings.barListCompanyHeading = 2;
    request.lines = {hooked(1, "A1")};
    EXPECT_TRUE(pageShows(print(BarlistStyle::SingleList).at(0), "Page 1 of 2"));

    settings.barListNumber = 57;
    EXPECT_TRUE(pageShows(print(BarlistStyle::SingleList).at(1), "Bar List No: 58"));
    EXPECT_EQ(settings.barListNumber, 59);
    // The setting in memory holds the next number, 59, while the stored preference holds the last
    // one used, 58. Code that reads either must keep this difference of one.
    EXPECT_EQ(trimNulls(preferenceText(shop, &Settings::barListNumber)), "58");
}

// Only the epoxy line A2 is listed, and it takes row number 1, so rows are numbered after the
// selection. The coating chosen is offered again by the next preset choices.
TEST_F(BarlistPrintout, CustomerStyle101PrintsTheChosenCoatingAndRemembersIt) {
    settings.customerStyle101 = true;
    request.lines = {hooked(1, "A1"), hooked(2, "A2")};
    request.lines[1].ep = "EP";
    expectNoteLine();
    const Page page =
        print(BarlistStyle::Schedules, [](PrintoutChoices& c) { c.coating = CoatingChoice::Epoxy; }).at(0);
    EXPECT_TRUE(printedRow(page, 21).starts_with("1|A2|2|"));
    EXPECT_FALSE(pageShows(page, "A1"));
    EXPECT_EQ(presetPrintoutChoices(imperialUnits, shop).coating, CoatingChoice::Epoxy);
}

// A function line without a note leaves no empty numbered row: its bars follow on the next row.
TEST_F(BarlistPrintout, CustomerStyle101ListsOnlyTheNoteOfAFunctionLine) {
    settings.customerStyle101 = true;
    // All three start as 100 bars, and the codes turn the first two into function lines. Their
    // quantities are not counted: the totals show 100 pieces and 303, the 668 pounds in kilograms.
    request.lines.assign(3, straightLine(100, "4", tenFeet));
    request.lines[0].code = "BEAM";
    request.lines[0].comment = "TOP MAT";
    request.lines[1].code = "LINE";
    expectNoteLine();
    const auto pages = print(BarlistStyle::SingleList);
    EXPECT_EQ(printedRow(pages.at(0), 21), "1|TOP MAT");
    EXPECT_TRUE(printedRow(pages.at(0), 23).starts_with("2|100|")) << printedRow(pages.at(0), 23);
    EXPECT_EQ(printedRow(pages.at(1), 29), "TOTALS|100|303|100|303");
}

TEST_F(BarlistPrintout, PricesCountEveryPieceAndAddFreightAndTax) {
    saveUnitPrices("default",
                   {{"4", "ST4", "0.50", "", "", "", "", "BU4", "0.50", "LF"},
                    {"5", "ST5", "1", "BT5", "40", "BT5", "40", "", "", "CWT"}},
                   workstation);
    request.lines = {straightLine(100, "4", tenFeet), hooked(100, "A1"), straightLine(1, "3", 48)};
    expectPricing("100", "10% VAT");
    const Page page = print(BarlistStyle::SingleList, pricing).at(0);

    EXPECT_EQ(printedRow(page, 15), "100|#4|10-00|ST4|1000.000|0.50LF|500.00");
    EXPECT_EQ(printedRow(page, 17), "100|A1|#5|2-00x8-00|BT5|10.430|40CWT|417.20");
    EXPECT_EQ(printedRow(page, 19), "1|#3|1-00|???");
    // The freight is on 668 + 1043 = 1711 pounds, or 0.8555 tons of 2000 pounds, at 100.
    EXPECT_TRUE(pageShows(page, "Freight @ 100 per ton = $85.55"));
    // Tax is taken on the freight too: 500.00 + 417.20 + 85.55 = 1002.75, and 10 percent more is
    // 1103.025, rounded up to 1103.03.
    EXPECT_EQ(printedRow(page, 25), "With Shipping & 10% VAT|Total|1103.03");
}

// The headings stand at their columns in one size, clear of the rules at 7, 14.5, 50, 58 and 69: at the listing's 11
// points where they fit, smaller in a face as wide as Courier's, where "Total Qty" would reach back over its rule.
TEST_F(BarlistPrintout, ThePriceHeadingsShareOneSizeAndKeepClearOfTheRules) {
    saveUnitPrices("default", {{"4", "ST4", "0.50", "", "", "", "", "", "", "LF"}}, workstation);
    request.lines = {straightLine(100, "4", tenFeet)};
    struct Case {
        std::string face;
        bool full;
    };
    for (const Case& c : {Case{"Arial", true}, Case{"Courier", false}}) {
        settings.printoutFontName = c.face;
        // Each print asks the pricing questions again, so the answers are queued inside the loop.
        expectPricing();
        const Page page = print(BarlistStyle::SingleList, pricing).at(0);
        std::map<std::string, std::pair<double, double>> edges;
        std::set<double> sizes;
        for (const TextOp& op : page.all<TextOp>()) {
            // Keeps only the texts in the band of the heading row, measured in eighths down the
            // page.
            if (op.at.y / twipsPerEighth < 12 || op.at.y / twipsPerEighth > 13.5) continue;
            const double left = op.at.x / twipsPerTenth;
            // Left and right edge in tenths across the page; the width comes from the font the
            // text was printed in, so the check follows the face and size.
            edges[op.text] = {left, left + TextMetrics(op.font).width(op.text) / twipsPerTenth};
            sizes.insert(op.font.size);
        }
        // The map is keyed by text, so six entries mean six different headings, and the single
        // entry in sizes means they share one size. Both must hold before the edges are looked up,
        // as a missing key would read as 0.
        ASSERT_EQ(edges.size(), 6U) << c.face;
        ASSERT_EQ(sizes.size(), 1U) << c.face;
        EXPECT_EQ(*sizes.begin() == 11, c.full) << c.face << " " << *sizes.begin();
        const double clear = cellMargin / twipsPerTenth;
        // This heading ends at 6, ahead of the rule at 7, and Ship Qty starts at 8, past it. Total
        // Qty is set from its right edge at 57, so a wide face pushes its left edge toward the
        // rule at 50.
        EXPECT_NEAR(edges["Ord Qty"].second, 6, 0.01) << c.face;
        EXPECT_NEAR(edges["Ship Qty"].first, 8, 0.01) << c.face;
        EXPECT_LE(edges["Ship Qty"].second, 14.5 - clear) << c.face;
        EXPECT_NEAR(edges["Total Qty"].second, 57, 0.01) << c.face;
        EXPECT_GE(edges["Total Qty"].first, 50 + clear - 0.01) << c.face;
        // Its place, 75.75, lies within the margin of the box's side at 76.
        EXPECT_NEAR(edges["Ext Amt"].second, 76 - clear, 0.01) << c.face;
    }
}

// The period includes its last day: the release tagged on the ending date is priced and the one
// tagged a day later is not. Row 15 holds the stored release's 7 bars, so the job's stored
// releases are priced and not the line in the request.
TEST_F(BarlistPrintout, TheCompleteJobIsPricedBetweenTagDates) {
    storeRelease("1234-1", {straightLine(7, "4", tenFeet)}, "01/31/99");
    storeRelease("1234-2", {straightLine(8, "4", tenFeet)}, "02/01/99");
    request.lines = {hooked(1, "A1")};
    expectPricing("", "", Answer::Yes);
    prompter.type("Starting tag Date", "1/5/99").type("Ending Tag Date", "1/31/99");
    const Page page = print(BarlistStyle::SingleList, pricing).at(0);
    EXPECT_TRUE(pageShows(page, "JOB:  01/05/99 - 01/31/99"));
    EXPECT_EQ(printedRow(page, 15), "7|#4|10-00|???");
    EXPECT_EQ(std::ranges::count(textsOf(page), "Subtotal"), 3);
}

// Straight bars of 20 feet are a stock length, 100 x 20 x 0.668 = 1336 pounds. Those of 60 feet
// are straight too but not stock, so their 4008 pounds count as fabricated.
TEST_F(BarlistPrintout, TheChartPartsStockLengthsFromFabricatedBars) {
    settings.specialTotalsPage = 1;
    request.lines = {straightLine(100, "4", 2 * tenFeet), straightLine(100, "4", 6 * tenFeet)};
    prompter.answer("Special Totals Page", Answer::Yes);
    const auto pages = print(BarlistStyle::CutSheet, [](PrintoutChoices& c) { c.onlyTotalsPage = true; });
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(printedRow(pages[0], 27), "JV34|#3 & #4 STOCK (20' & 40')|1336 LBS");
    EXPECT_EQ(printedRow(pages[0], 29), "JV34F|#3 & #4 FABRICATED|4008 LBS");
}

TEST_F(BarlistPrintout, AJobIsOneDocumentOfTheReleasesThatHaveBars) {
    // The printed quantity is the product of all four factors: 10 x 5 x 4 x 0.5 = 100 pieces.
    BarlineRecord multiplied = straightLine(10, "4", tenFeet);
    multiplied.req = 5;
    multiplied.times = 4;
    multiplied.estMult = 0.5;
    // A list with only a blank line and, further down, a release with no list at all are both
    // passed over. The other two give two pages each, so the third page opens release 1234-4.
    storeRelease("1234-1", {BarlineRecord{}});
    storeRelease("1234-2", {multiplied});
    storeRelease("1234-3", {});
    storeRelease("1234-4", {hooked(1, "A1")});
    printBarListsForJob(request.job, workstation, printer, choosing(BarlistStyle::SingleList));

    EXPECT_EQ(printer.dialogs.size(), 1U);
    ASSERT_EQ(printer.documents.size(), 1U);
    const auto& pages = printer.documents[0].pages;
    ASSERT_EQ(pages.size(), 4U);
    EXPECT_EQ(printedRow(pages[0], 15), "100|#4|10-00|668");
    EXPECT_TRUE(pageShows(pages[2], "Release Number 1234-4"));

    // The progress runs on from release to release, however short each is.
    prompter.cancelProgressAt = 50;
    printBarListsForJob(request.job, workstation, printer, choosing(BarlistStyle::SingleList));
    // The second run is called off partway and adds no document, not even one with the first
    // release in it.
    EXPECT_EQ(printer.documents.size(), 1U);
}

// Before anything is asked, the job's printout names by release the lines that would print under a mark that is two
// bars and those still marked Changeme; counts may differ under one mark. A mark of two bars in any release stops the
// whole printout; lines still to be marked are printed once told.
TEST_F(BarlistPrintout, AJobNamesTheMarksOfTwoBarsInEachReleaseAndPrintsNoneUntilTheyAreSettled) {
    // Same bar, different counts: A1 is no conflict. In 1234-2 the two lines of 401 are 10-00 and
    // 11-00 long, so that mark names two bars.
    storeRelease("1234-1", {hooked(2, "A1"), hooked(3, "A1")});
    storeRelease("1234-2", {straightLine(4, "5", tenFeet, "401"), straightLine(2, "4", tenFeet, "Changeme"),
                            straightLine(6, "5", tenFeet + 48, "401")});
    std::vector<std::string> toldBeforeChoices;
    // Runs when the choices are asked and notes what had been told by then. If it is never called
    // the list stays empty, which is how the first run shows that it stopped earlier.
    const auto choices = [&](PrintoutChoices choices) {
        for (const Message& message : prompter.messages) toldBeforeChoices.push_back(message.text);
        choices.style = BarlistStyle::SingleList;
        return choices;
    };
    printBarListsForJob(request.job, workstation, printer, choices);
    EXPECT_TRUE(toldBeforeChoices.empty()) << "no choices are asked";
    EXPECT_TRUE(printer.documents.empty());
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].title, "Barlists NOT Printed");
    EXPECT_TRUE(prompter.messages[0].text.starts_with("In Release 1234-2:\nMark 401 names more than one bar: "
                                                      "Lines 1, 3\nChangeme, a Mark still to be given: Line 2\n\n"
                                                      "Nothing is printed while a mark names more than one bar."))
        << prompter.messages[0].text;

    // Cleared so that the count at the end covers the second run alone.
    prompter.messages.clear();
    // Saves over the bar list of 1234-2 with both 401 lines at 10-00. Going through storeRelease
    // would list the release a second time.
    store.saveBarList(barListFilePath("1234-2", shop.settings), {request.job, request.release},
                      std::vector{straightLine(4, "5", tenFeet, "401"), straightLine(2, "4", tenFeet, "Changeme"),
                                  straightLine(6, "5", tenFeet, "401")});
    printBarListsForJob(request.job, workstation, printer, choices);
    EXPECT_EQ(toldBeforeChoices,
              std::vector<std::string>{"In Release 1234-2:\nChangeme, a Mark still to be given: Line 2"});
    ASSERT_EQ(printer.documents.size(), 1U) << "the printout goes on once told";
    EXPECT_EQ(prompter.messages.size(), 1U);
}

// A job's check list is one file, each release after a form feed with its own first page, printed once at the end
// and without asking for the lines of no bars, which it keeps.
TEST_F(BarlistPrintout, AJobsCheckListIsOneFilePrintedOnce) {
    storeRelease("1234-1", {straightLine(0, "4", tenFeet), straightLine(2, "4", tenFeet)});
    storeRelease("1234-2", {straightLine(3, "5", tenFeet)});
    printBarListsForJob(request.job, workstation, printer,
                        choosing(BarlistStyle::Schedules, [](PrintoutChoices& c) { c.checkList = true; }));

    EXPECT_TRUE(
        std::ranges::none_of(prompter.questions, [](const Question& q) { return q.title == "Check List Printout"; }));
    ASSERT_EQ(printer.documents.size(), 1U);
    const std::vector<std::string> file = textLines(disk.read(settings.miscFolder + "BLREP.TXT"));
    std::vector<std::string> headings;
    for (const std::string& line : file)
        if (line.starts_with(" Page")) headings.push_back(line.substr(0, 42));
    EXPECT_EQ(headings, (std::vector<std::string>{" Page 1  Checklist Printout Release 1234-1",
                                                  " Page 1  Checklist Printout Release 1234-2"}));
    const auto feed = std::ranges::find(file, "\f");
    // The form feed is a line of its own and the next line is read after it, so the test must stop
    // here if there is none.
    ASSERT_NE(feed, file.end());
    EXPECT_TRUE(feed[1].starts_with(" Page 1  Checklist Printout Release 1234-2"));
    EXPECT_TRUE(std::ranges::any_of(file, [](const std::string& line) { return line.starts_with("  1    0 4"); }));
}

// Lines in recdby.txt replace the signature line. Lines in recdbyalso.txt follow it after an empty
// line, and they win when both files exist, as they do at the last check. The shop's lines are
// indented by ten spaces.
TEST_F(BarlistPrintout, TheReceivingBlockTakesTheShopsOwnLines) {
    const std::string signature = "RECEIVED BY: ____________________   DATE: __________";
    EXPECT_EQ(receivedByBlockText(shop, disk), std::vector{signature});
    writeLines(settings.miscFolder + "recdby.txt", {"ONLY"}, disk);
    EXPECT_EQ(receivedByBlockText(shop, disk), std::vector<std::string>{"          ONLY"});
    writeLines(settings.miscFolder + "recdbyalso.txt", {"TOO"}, disk);
    EXPECT_EQ(receivedByBlockText(shop, disk), (std::vector<std::string>{signature, "", "          TOO"}));
}

// The letter of a code may be small, as j2 shows, and R18 reads the first note. A code that yields
// nothing gives an empty text and not an error.
TEST_F(BarlistPrintout, HeadingFieldsAreNamedByCode) {
    request.release.note[0] = "FIRST";
    request.job.fabRule = "UNION";
    const std::pair<const char*, const char*> cases[] = {
        {"j2", "RIVER BRIDGE"}, {"R1", "1234-5"}, {"R18", "FIRST"}, {"J20", ""}, {"R30", ""}, {"X1", ""}};
    for (const auto& [code, value] : cases)
        EXPECT_EQ(fieldValueByCode(code, request.job, request.release, settings), value) << code;

    settings.companyStyle = 10;
    EXPECT_EQ(stripGradeNumbers("A615-60", settings), "A");
}

// Two lines of mark 503, 2 and 3 #5 hoops of 20-00 across, the first made a ring of 20-00 stock lapped 2-00 as it is
// left and Yes answered for the mark: each hoop is 3 arcs of 20-00 and one of 10-10 (62-10 round, less 3 x 18-00, and a
// lap), on the radius of 10-00. An arc of B on R spans 2R sin(B / 2R) and rises R (1 - cos(B / 2R)): 16-10 and 4-07 1/4
// for 20-00, 10-03 3/4 and 1-05 1/4 for 10-10. In whole pounds at 1.043 a foot: 125, 23, 188 and 34, 370 in all.
TEST_F(BarlistPrintout, AHoopMadeARingPrintsAsTheRingUnderEveryLineOfItsMark) {
    // G of 96 is the lap of 2-00 and O of 960 the 20-00 across.
    BarlineRecord hoop = bentLine("T3", dimsOf("G96 O960"));
    hoop.mark = "503";
    hoop = computeBarLineLengths(hoop, imperialUnits, shop).line;
    ReleaseContents contents;
    contents.list = BarList({hoop, hoop});
    // The list counts its lines from 1, so these are the first and second hoop.
    contents.list[1].qty = 2;
    contents.list[2].qty = 3;
    ScriptedDialogs dialogs{prompter};
    ScriptedLink link{contents.list};
    EditEngine engine{contents, workstation, dialogs, link};
    prompter.answer("LINE 1: Type T3 - Do you want to split", Answer::Yes).type("split T3 line?", "20,2");
    prompter.answer("EVERY OTHER LINE matching mark 503 to match LINE 1", Answer::Yes);
    // Leaving the line is what brings up both questions, so their answers are queued above it.
    engine.leaveLine(1);
    // The engine changed its own list, so the four resulting lines are copied into the request
    // that is printed.
    request.lines.assign(contents.list.lines().begin(), contents.list.lines().end());
    expectNoteLine();
    const auto pages = print(BarlistStyle::SingleList);

    ASSERT_EQ(pages.size(), 2U);
    const std::vector<RowOnPage> rows{
        {0, 14.5, "6|#5|20-00|9|20-00|10-00|16-10|4-071|125"},
        {0, 16.5, "2|#5|10-10|9|10-10|10-00|10-033|1-051|23"},
        {0, 18.5, "9|#5|20-00|9|20-00|10-00|16-10|4-071|188"},
        {0, 20.5, "3|#5|10-10|9|10-10|10-00|10-033|1-051|34"},
        {0, 22.5, ""},
        {1, 18.5, "TOTALS|20|370|20|370"},
    };
    EXPECT_EQ(rowsAt(pages, rows, printedRow), rows);
}

} // namespace
} // namespace torvik
