/*
 * Prints bar lists, detailing lists and reports from a small made-up request, then checks them in
 * two ways. Most tests write the printed document to PDF and search the text of its pages; the
 * others measure the laid-out pages for text too near a rule or a neighbour. The fixture's helpers
 * script the prompts, run the printout and take the last document the printer received, so a test
 * must finish its request, settings and answers before it calls one. The shop order, the shipper
 * report and the weight summary are laid out directly, without the printer.
 */
#include "barlist/totals/totals.h"
#include "core/files/unit_price_files.h"
#include "core/settings/preferences.h"
#include "print/barliststyles/shop_order.h"
#include "print/detailing/detailing_printout.h"
#include "print/page/canvas.h"
#include "print/page/text_printout.h"
#include "print/pictures/starter_sketches.h"
#include "print/reports/release_reports.h"
#include "print/reports/report_basics.h"
#include "print/reports/weight_summary_pages.h"
#include "support/barlist_bench.h"
#include "support/qt/pdf_pages.h"
#include "support/rule_clearance.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Imperial lengths count quarter inches: 480 are 120 inches and print as 10-00. The bend
// dimensions 96 and 384 used below are 24 and 96 inches, printed 2-00 and 8-00. Metric lines give
// their lengths in millimetres instead.
constexpr Length tenFeet = 480;

/// The printouts as they reach paper: written to PDF and read back, page by page, as their text stands.
struct PrintoutPdf : testing::Test, BarlistBench {
    // The totals chart is switched off for page one before any test runs, so the page counts and
    // texts expected below hold without it. A test that wants other settings changes them after
    // this.
    PrintoutPdf() { writePreference(shop, &Settings::totalsChartOnPageOne, "N"); }

    // Prints in the landscape style, with the test's own changes to the choices, and reads the
    // last document. When nothing was printed the result is an empty list, so a test's check of
    // the page count fails with a message rather than back() being called on an empty vector.
    std::vector<std::string> printed(std::function<void(PrintoutChoices&)> change) {
        print(BarlistStyle::Landscape, std::move(change));
        return printer.documents.empty() ? std::vector<std::string>{} : pagesOnPaper(printer.documents.back());
    }

    /// One of the detailing lists of the request's lines.
    std::vector<Page> detailingPages(DetailingLayout layout, Units units = imperialUnits) {
        const DetailingRelease release{request.job, request.release, request.lines, units};
        // The callback receives the choices as the printing code offers them and replaces the
        // layout alone, so all the others keep the values they came with.
        printDetailingLists(release, workstation, printer, [layout](DetailingChoices choices) {
            choices.layout = layout;
            return choices;
        });
        // The printer keeps the documents of earlier printouts too, so the newest is the last one.
        return printer.documents.back().pages;
    }

    /// The same, as its pages read on paper.
    std::vector<std::string> detailingListRead(DetailingLayout layout, Units units = imperialUnits) {
        // Called for its effect: it leaves the document in the printer, and the next line reads
        // that whole document rather than the returned pages.
        detailingPages(layout, units);
        return pagesOnPaper(printer.documents.back());
    }

    /// The bending details of the request's lines, their dimensions overlaid.
    std::vector<Page> bendingPages() {
        // The answer has to be in the script before the printing starts, because the question
        // comes up while it runs.
        prompter.answer("Bend Dimensions Overlaid", Answer::Yes);
        const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
        printBendingDetails(release, workstation, printer);
        return printer.documents.back().pages;
    }

    using NamedPrintout = std::pair<std::string_view, std::function<std::vector<Page>()>>;

    /// No text on any page of each printout stands closer to a rule than the margin of a cell.
    static void expectNoTextNearARule(std::span<const NamedPrintout> printouts) {
        // The printouts run here, one after the other, and not where the array is built. A setting
        // or line that one of them changes is still changed for those after it, so their order in
        // the array matters.
        for (const auto& [name, printout] : printouts) {
            const std::vector<Page> pages = printout();
            // A printout without pages would pass the loop below with nothing checked. The
            // assertion leaves only this function, which is why it returns void.
            ASSERT_FALSE(pages.empty()) << name;
            for (const Page& page : pages)
                EXPECT_EQ(textsAtRules(page, cellMargin - 1), std::vector<std::string>{}) << name;
        }
    }

    /// The shop order of the request's lines, with one tag: 12 #5 of 10-00, A_1, straight, 125 lb.
    Document shopOrderOfOneTag() {
        // The columns are set by number, since not all are filled: 8 is passed over and keeps what
        // a new TagRow holds there.
        TagRow tag;
        for (const auto& [column, text] : {std::pair<std::size_t, std::string>{1, "1"},
                                           {2, "12"},
                                           {3, "5"},
                                           {4, "10-00"},
                                           {5, "A_1"},
                                           {6, "STR"},
                                           {7, "125"},
                                           {9, "1"}})
            tag[column] = text;
        Canvas canvas;
        layOutShopOrder(canvas, {shop, disk, request.job, request.release, request.lines, {}, {}, {imperialUnits}},
                        std::vector<TagRow>{tag});
        return canvas.document();
    }

    /// One release of 12,345 lb with its subtotal, laid out as the shipper report prints it.
    Document shipperReport() {
        // The report is made in two steps, as text and then as a ruled page. Both steps take the
        // same choices, so that the printout's settings suit the lines that were written. The one
        // release carries its weight in the total row of the straight shipped column, which is
        // where the 12345 is put.
        ReleaseRecord release;
        release.releaseNumber = "1234-5";
        release.shipperNo = "S1";
        release.materialUsage = "PIER 2 FOOTING";
        release.weightTotals.at(WeightTotals::totalRow, WeightColumn::ShippedStraight) = 12345;
        ShipperChoices choices;
        choices.title = "Shipper report for job 1234";
        choices.subtotals = true;
        const std::string text = writeShipperReport(std::vector{release}, request.job, choices, {}, shop, prompter);
        const ShipperPrintout printout = shipperPrintout(choices);
        Canvas canvas;
        layOutLandscapeText(canvas, reportLines(text), printout.printout, printout.line);
        return canvas.document();
    }
};

// Forty lines, one bent and 39 straight, are more than one sheet holds, so the list runs to two
// and the release note comes on the second. The expected rows have single spaces and nothing for
// blank cells: the bent bar has only B and C, and its 2-00 8-00 follow the type 17 directly. The
// weights are 12 x 10 ft x 1.043 = 125 lb and 100 x 10 ft x 0.668 = 668 lb.
TEST_F(PrintoutPdf, TheLandscapeListReadsInItsOrderOnItsPages) {
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}})};
    request.lines.insert(request.lines.end(), 39, straightLine(100, "4", tenFeet, "S1"));
    request.release.note[0] = "DELIVER FRIDAY";
    const auto pages = printed([](PrintoutChoices& c) { c.kind = BarlistKind::Landscape; });
    ASSERT_EQ(pages.size(), 2U);
    for (const std::string_view text : {"Contractor: NORTH CONCRETE", "Project: RIVER BRIDGE", "Sheet No.: 1 of 2",
                                        "WEIGHT SUMMARY (LBS)", "QTY SIZE LENGTH MARK TYP A B C D E F/R G J O H K LB",
                                        "12 #5 10-00 A1 17 2-00 8-00 125", "100 #4 10-00 S1 668 100 #4 10-00 S1 668"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
    EXPECT_NE(pages[1].find("Sheet No.: 2 of 2"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("DELIVER FRIDAY"), std::string::npos) << pages[1];
}

// The customer's own copies, the stock column of the summary and the delivery receipt, as the paper has them.
TEST_F(PrintoutPdf, TheCustomersLandscapeCopiesReadWithTheirNamesStockAndReceipt) {
    request.job.companyIndex = 1;
    shop.companies.companyTable = {{"NORTH STEEL", "", "", "", ""}};
    shop.variants.fragments = parseNameFragments("isCustomerBarListVariant=NORTH");
    shop.variants.customerDeliveryReceipt = true;
    Settings& settings = shop.settings;
    settings.barListCopies = 2;
    settings.bundledWeightSummary = settings.receivedByBlock = true;
    request.release.relColor = "RED";
    // Forty lines of 100 bars at 668 lb make the 4000 pieces and 26720 lb of the summary. The pair
    // is expected twice, once under the kind of the bars and once under the total, with the blank
    // kinds leaving no text between.
    request.lines.assign(40, straightLine(100, "4", tenFeet, "S1"));
    const auto pages = printed([](PrintoutChoices& c) { c.kind = BarlistKind::Landscape; });
    // Two sheets of the list and one page marked as the customer's copy, which must not show the
    // weight summary.
    ASSERT_EQ(pages.size(), 3U);
    for (const std::string_view text : {"Rel Color: RED", "HEAVY BENT LIGHT BENT STRAIGHT STOCK TOTAL",
                                        "#4 4000 26720 4000 26720", "Sheet No.: 1 of 2"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
    for (const std::string_view text : {"SIGNED DELIVERY COPY", "Sheet No.: 2 of 2", "DESPACHO POR FECHA",
                                        "CHOFER PLACA", "RECIBIDO POR FECHA", "FIRMA Y SELLO DE CLIENTE"})
        EXPECT_NE(pages[1].find(text), std::string::npos) << text << "\n" << pages[1];
    EXPECT_NE(pages[2].find("CUSTOMER COPY"), std::string::npos) << pages[2];
    EXPECT_EQ(pages[2].find("WEIGHT SUMMARY"), std::string::npos) << pages[2];
}

// The heading of the first page names the columns twice, once for each block, with the recut
// column between them. The recut line asks for 12 pieces of 5-00 but reads as 2 bars of 10-00, its
// shop length, followed by the pieces they become. Its 21 lb are those of the two long bars, 2 x
// 10 ft x 1.043 = 20.86; twelve pieces of 5-00 would weigh 63 lb.
TEST_F(PrintoutPdf, TheRecutListHasTwoBlocksAndTheJobBoxOnItsFirstPage) {
    BarlineRecord recut = straightLine(12, "5", tenFeet / 2, "A1");
    recut.k9 = 2;
    recut.rcShopLen = tenFeet;
    request.lines = {recut};
    request.lines.insert(request.lines.end(), 40, straightLine(100, "4", tenFeet, "S1"));
    const auto pages = printed([](PrintoutChoices& c) { c.kind = BarlistKind::UnionRecut; });
    ASSERT_EQ(pages.size(), 2U);
    for (const std::string_view text :
         {"Project Notes:", "Contractor: NORTH CONCRETE", "Sheet No.: 1 of 2",
          "QTY SIZE LNGTH MARK LBS TYP ----RECUT TO---- QTY SIZE LNGTH MARK LBS TYP", "2 5 10-00 A1 21 12 @ 5-00"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
    EXPECT_NE(pages[1].find("Sheet No.: 2 of 2"), std::string::npos) << pages[1];
}

// One release goes through both printing functions. The placing list takes the choices as offered
// and ends with a page of totals; the comment of the straight bar prints after its mark, where a
// bent bar has its dimensions. In the bending details the bent bar stands right under the column
// heads, without the quantities of the list.
TEST_F(PrintoutPdf, ThePlacingListAndTheBendingDetailsReadAsTheyStand) {
    BarlineRecord noted = straightLine(100, "4", tenFeet, "S1");
    noted.comment = "TOP BARS";
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}}), noted};
    const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
    printDetailingLists(release, workstation, printer, [](DetailingChoices choices) { return choices; });
    ASSERT_EQ(printer.documents.size(), 1U);
    auto pages = pagesOnPaper(printer.documents[0]);
    ASSERT_EQ(pages.size(), 2U);
    for (const std::string_view text : {"RIVER BRIDGE", "Release Number 1234-5", "PIER 2 FOOTING",
                                        "REQ QTY SIZE LNGTH MARK TYP A B C D E F/R G J O H K",
                                        "1 12 #5 10-00 A1 17 2-00 8-00", "1 100 #4 10-00 S1 TOP BARS", "Page 1"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
    EXPECT_NE(pages[1].find("SHIPPING LIST TOTALS PAGE (LBS)"), std::string::npos) << pages[1];

    prompter.answer("Bend Dimensions Overlaid", Answer::Yes);
    printBendingDetails(release, workstation, printer);
    // The second printout added a document, so the pages are read again from the last one; index 0
    // would still give the placing list.
    pages = pagesOnPaper(printer.documents.back());
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_NE(pages[0].find("BENDING DETAILS SIZE LENGTH MARK TYPE A B C D E F/R G J O H K #5 10-00 A1 17 2-00 8-00"),
              std::string::npos)
        << pages[0];
}

// The two bars differ in their mark and in their group number. The headings are expected three
// times although there are only two bars, so the third block stands empty under its heads.
TEST_F(PrintoutPdf, TheVaryingStraightBarsReadColumnByColumn) {
    for (int group = 1; group <= 2; ++group) {
        BarlineRecord line = straightLine(1, "5", tenFeet, "V" + std::to_string(group));
        line.varyGroup = group;
        request.lines.push_back(line);
    }
    const auto pages = detailingListRead(DetailingLayout::VaryingStraightBars);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_NE(pages[0].find("VARY STR BARS VARY STR BARS VARY STR BARS SIZE LENGTH MARK SIZE LENGTH MARK SIZE LENGTH "
                            "MARK #5 10-00 V1 #5 10-00 V2"),
              std::string::npos)
        << pages[0];
}

// The script must answer the list's prompts by their wording. The typed title comes first on the
// page and the column heads follow it. In the row, 2 is the REQ and 12 the QTY, the mark A1 fills
// the MK/LGTH column in place of the length, and the comment stands under NOTE because notes were
// asked for. The LABEL column is blank and leaves no text.
TEST_F(PrintoutPdf, TheLabelListReadsUnderItsTitle) {
    BarlineRecord labelled = bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}});
    labelled.req = 2;
    labelled.comment = "TOP";
    request.lines = {labelled};
    prompter.type("Enter Label List Title", "LABEL LIST")
        .answer("Print Release #", Answer::No)
        .answer("Heading on Every Page", Answer::Yes)
        .answer("Include Notes", Answer::Yes)
        .type("Label List Indent", "");
    const auto pages = detailingListRead(DetailingLayout::LabelList);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_NE(pages[0].find("LABEL LIST LABEL REQ QTY SIZE MK/LGTH NOTE 2 12 #5 A1 TOP"), std::string::npos)
        << pages[0];
}

TEST_F(PrintoutPdf, ATotalsPageAloneReadsUnderTheBendingDetailsAndTheIndentedLabelList) {
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}})};
    const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
    // Prints the totals page without the list itself, in the given layout, and reads it back. It
    // captures the release by reference and can run twice in one test because it takes the newest
    // document.
    const auto totalsAlone = [&](DetailingLayout layout) {
        printDetailingLists(release, workstation, printer, [layout](DetailingChoices choices) {
            choices.layout = layout;
            choices.onlyTotalsPage = true;
            return choices;
        });
        return pagesOnPaper(printer.documents.back());
    };
    prompter.answer("Heading on Every Page", Answer::Yes);
    const auto bending = totalsAlone(DetailingLayout::BendingDetails);
    ASSERT_EQ(bending.size(), 1U);
    EXPECT_NE(bending[0].find("BENDING DETAILS TOTAL STRAIGHT LIGHT BENT HEAVY BENT SIZE Qty Weight"),
              std::string::npos)
        << bending[0];
    // The 12 pieces and 125 lb are expected twice in each row: under TOTAL and under the one kind
    // the bar belongs to. The two other kinds stay blank. With a single size, the Total row
    // repeats the figures of the #5 row.
    EXPECT_NE(bending[0].find("#5 Gr 60 12 125 12 125 Total 12 125 12 125"), std::string::npos) << bending[0];

    // This script differs from the one of the label list test: without notes the indent is a
    // yes-or-no question with a fixed 2.125, where with notes it is a value to type. A changed
    // prompt text must be followed in both.
    prompter.type("Enter Label List Title", "LABEL LIST")
        .answer("Print Release #", Answer::No)
        .answer("Heading on Every Page", Answer::Yes)
        .answer("Include Notes", Answer::No)
        .answer("Indent Label List 2.125", Answer::Yes);
    const auto labels = totalsAlone(DetailingLayout::LabelList);
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_NE(labels[0].find("LABEL LIST TOTAL STRAIGHT LIGHT BENT HEAVY BENT"), std::string::npos) << labels[0];
    EXPECT_NE(labels[0].find("#5 Gr 60 12 125 12 125 Total 12 125 12 125"), std::string::npos) << labels[0];
}

// The 26 lines and their totals take three sheets, and each sheet's block must state the full
// count, so even the first reads 1 OF 3. The totals are looked for on the last sheet, after the
// lines.
TEST_F(PrintoutPdf, TheCutSheetEndsEachSheetInItsBlock) {
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}})};
    request.lines.insert(request.lines.end(), 25, straightLine(100, "4", tenFeet, "S1"));
    const auto pages = detailingListRead(DetailingLayout::CutSheet);
    ASSERT_EQ(pages.size(), 3U);
    for (const std::string_view text : {"REBAR CUT SHEET & SHIPPING LIST", "QTY SIZE LENGTH MARK TYP A B C D E F/R",
                                        "12 #5 10-00 A1 17 2-00 8-00", "CUSTOMER: NORTH CONCRETE", "SHEET 1 OF 3"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
    EXPECT_NE(pages[2].find("TOTAL STRAIGHT LIGHT BENT HEAVY BENT"), std::string::npos) << pages[2];
    EXPECT_NE(pages[2].find("SHEET 3 OF 3"), std::string::npos) << pages[2];
}

// With the description row the cut sheet opens with its weight summary and shipping form, then its lines.
TEST_F(PrintoutPdf, TheCutSheetOpensWithItsWeightSummary) {
    writePreference(shop, &Settings::descriptionRow, true);
    request.job.mtrRequired = "Y";
    // One bent and one straight line fill one row for each size. The totals add up across both: 12
    // + 100 = 112 pieces and 125 + 668 = 793 lb. The summary takes a sheet of its own, which is
    // counted, so two short lines already make SHEET 1 OF 2 and the lines begin on the second.
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}}),
                     straightLine(100, "4", tenFeet, "S1")};
    const auto pages = detailingListRead(DetailingLayout::CutSheet);
    ASSERT_EQ(pages.size(), 2U);
    for (const std::string_view text :
         {"IMPERIAL WEIGHT SUMMARY (LBS)", "BENT STRAIGHT TOTAL ITEM NUMBER", "SIZE PIECES WEIGHT PIECES WEIGHT",
          "#4 REBAR 100 668 100 668 900400 999400 943373 999404", "#5 REBAR 12 125 12 125 900500 943647 999505",
          "Total 12 125 100 668 112 793", "MTR'S REQUIRED", "NOTICE TO CONTRACTOR AND STEEL PLACER", "DATE SHIPPED",
          "COLOR CODE:", "2E2 2D2 0E2 3B1 3C1 3D1 3E1", "SHEET 1 OF 2"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
    EXPECT_NE(pages[1].find("12 #5 10-00 A1 17 2-00 8-00"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("SHEET 2 OF 2"), std::string::npos) << pages[1];
}

// The 11x17 list reads on tabloid paper, and the 8.5x14 list on legal paper: their first page under its heading, and
// the second with its remarks.
TEST_F(PrintoutPdf, TheTallListsReadOnTheirPaper) {
    // One layout with the texts its first page must hold. The texts are views of string literals,
    // which outlive the table.
    struct Tall {
        const char* name;
        DetailingLayout layout;
        std::vector<std::string_view> firstPage;
    };
    const std::vector<Tall> lists{
        {"11x17",
         DetailingLayout::Tabloid,
         {"Steel For:", "ITEM PLACING INSTRUCTIONS REQ QTY SZ LENGTH MARK TYP",
          "1 EACH FACE 1 12 #5 10-00 A1 17 2-00 8-00", "CUSTOMER: NORTH CONCRETE"}},
        {"8.5x14",
         DetailingLayout::Legal,
         {"Project: RIVER BRIDGE", "Page 1 of 2 Release #: 5", "1 A1 12 12 #5 10-00 17 2-00 8-00 EACH FACE",
          "All Dimensions are out to out of bars"}},
    };
    // Both layouts print the same bent bar with its comment, in different places: the 11x17 list
    // puts EACH FACE before the quantities as a placing instruction, the 8.5x14 list at the end of
    // the row after the dimensions.
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}})};
    request.lines[0].comment = "EACH FACE";
    request.lines.push_back(straightLine(100, "4", tenFeet, "S1"));
    for (const Tall& list : lists) {
        // Adds the list's name to a failure, since both go through the same checks.
        SCOPED_TRACE(list.name);
        const auto pages = detailingListRead(list.layout);
        ASSERT_EQ(pages.size(), 2U);
        for (const std::string_view text : list.firstPage)
            EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
        EXPECT_NE(pages[1].find("REMARKS"), std::string::npos) << pages[1];
    }
}

// A foreman reads a figure by the rules of its cell: none stands closer to one than the cell's margin.
TEST_F(PrintoutPdf, NoTextOfTheListsComesNearTheRulesOfItsCell) {
    // Dimensions of unlike width try the cells: 40 quarter inches are 10 inches, 1324 are 331
    // inches or 27 ft 7 in, and 4 are a single inch.
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 40}, {Dim::C, 1324}, {Dim::E, 4}}),
                     straightLine(100, "4", tenFeet, "S1")};
    const NamedPrintout printouts[] = {
        {"portrait bar list",
         [&] {
             // Scripts what this one printout asks; the others in the array do not call it.
             expectNoteLine();
             return print(BarlistStyle::SingleList);
         }},
        {"landscape bar list",
         [&] { return print(BarlistStyle::Landscape, [](PrintoutChoices& c) { c.kind = BarlistKind::Landscape; }); }},
        {"portrait placing list", [&] { return detailingPages(DetailingLayout::Portrait); }},
        {"landscape placing list", [&] { return detailingPages(DetailingLayout::Landscape); }},
        {"8.5 x 14 list", [&] { return detailingPages(DetailingLayout::Legal); }},
        {"bending details", [&] { return bendingPages(); }},
    };
    expectNoTextNearARule(printouts);
}

// The forms around the lists keep the same margin: the cut sheet's summary, notice and shipping grid, the shop order's
// order form, and the iron list's picture cell with no picture file, where the values are listed.
TEST_F(PrintoutPdf, NoTextOfTheFormsComesNearARule) {
    writePreference(shop, &Settings::descriptionRow, true);
    request.job.mtrRequired = "Y";
    request.lines = {bentBars(12, "5", "B5", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}}),
                     straightLine(100, "4", tenFeet, "S1")};
    // Only the pages are handed on, as a NamedPrintout returns them; the rest of the document is
    // not needed to measure clearances.
    const auto shopOrder = [&] { return shopOrderOfOneTag().pages; };
    // Turns on the piece mark mode and rewrites both comments when it runs, not where it stands
    // here. The cut sheet and the shop order come before it in the array and so still print the
    // lines without those comments.
    const auto ironList = [&] {
        shop.settings.pieceMarkMode = true;
        shop.settings.genericPictureLetters = true;
        request.lines[0].comment = "XP12-A";
        request.lines[1].comment = "SP12-A STK";
        return detailingPages(DetailingLayout::Landscape);
    };
    // With the sketches of a new installation, the type's name and three values in a cell 0.65 inch high.
    const auto ironListWithSketches = [&] {
        // Must run after the plain iron list, which needs the disk without picture files. It also
        // builds on what that one left: the comments of the first two lines and the generic
        // picture letters stay as they were set. The added tie has sides of 3, 3.5 and 5 inches.
        layDownStarterSketches(shop, disk);
        shop.settings.pieceMarkMode = true;
        BarlineRecord tie = bentBars(4, "4", "B1", "T1", tenFeet, {{Dim::A, 12}, {Dim::B, 14}, {Dim::C, 20}});
        tie.comment = "XP12-A";
        request.lines.push_back(tie);
        return detailingPages(DetailingLayout::Landscape);
    };
    const NamedPrintout printouts[] = {
        {"cut sheet", [&] { return detailingPages(DetailingLayout::CutSheet); }},
        {"shop order", shopOrder},
        {"iron list", ironList},
        {"iron list with sketches", ironListWithSketches},
    };
    expectNoTextNearARule(printouts);
}

// The heading of one shop names the delivery and the account; a metric job's sheet block names its own sizes.
TEST_F(PrintoutPdf, TheShopsHeadingsAndAMetricSheetBlockReadOnPaper) {
    // The first half checks where the release's fields come out: the tenth note as Ship Via and
    // the descriptor as the account code. The 668 lb are the one line's weight.
    shop.variants.customerStyleDropInchZero = true;
    request.release.dateToDeliver = "12/01/26";
    request.release.note[9] = "TRUCK";
    request.release.relDescriptor = "A12";
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    auto pages = detailingListRead(DetailingLayout::Portrait);
    ASSERT_EQ(pages.size(), 2U);
    for (const std::string_view text :
         {"Delivery Date 12/01/26", "Ship Via TRUCK", "Total Wt Lbs 668", "Account Code A12"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];

    request.job.szIsh = "H";
    request.job.lenIm = "M";
    // The bars are 6000 mm long, so the weights are in kilograms: 10 x 6 m x 0.785 = 47 and 24 x 6
    // m x 1.570 = 226, together the 273 of the sheet. No #4 may appear, which would be an imperial
    // size in a metric block.
    request.lines = {straightLine(10, "10", 6000), straightLine(24, "15", 6000)};
    pages = detailingListRead(DetailingLayout::Tabloid, hardMetricUnits);
    ASSERT_FALSE(pages.empty());
    for (const std::string_view text : {"10m = 47", "15m = 226", "35m SHEET = 273"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
    EXPECT_EQ(pages[0].find("#4"), std::string::npos) << pages[0];
}

// One line of one piece is enough to repeat the tag on the page; the text is expected at least
// twice in a row. The mark 12-A from the comment and the release number B01-27 are each split at
// the dash, and the first parts, 12 and B01, read before the second, A and -27. The 5 is the last
// field of the comment, and the description closes the tag.
TEST_F(PrintoutPdf, ThePiecemarkTagsReadFourToAPage) {
    shop.settings.pieceMarkMode = true;
    request.release.releaseNumber = "B01-27";
    BarlineRecord piece = straightLine(1, "4", tenFeet, "S1");
    piece.comment = "PM,12-A,5";
    piece.accDesc = "WALL PANEL";
    request.lines = {piece};
    const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
    printDetailingLists(release, workstation, printer, [](DetailingChoices choices) { return choices; });
    const auto pages = pagesOnPaper(printer.documents.back());
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_NE(pages[0].find("12 B01 5 A -27 WALL PANEL 12 B01 5 A -27 WALL PANEL"), std::string::npos) << pages[0];
}

// Piece mark mode turns the landscape detailing list into the iron list, with the release's first
// note in its title. TOTALS 12 6 gives the quantities of the two lines in their order. The
// straight bar, whose comment ends in STK, reads again in the lower table with the note STOCK, its
// size without the # sign, its length and its 6 pieces.
TEST_F(PrintoutPdf, TheIronListReadsItsSummaryAndItsStraightBars) {
    shop.settings.pieceMarkMode = true;
    request.release.note[0] = "BED 4";
    BarlineRecord bent = bentBars(12, "5", "B5", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}});
    bent.comment = "XP12-A";
    BarlineRecord stock = straightLine(6, "4", tenFeet, "S1");
    stock.comment = "SP12-A STK";
    request.lines = {bent, stock};
    const auto pages = detailingListRead(DetailingLayout::Landscape);
    ASSERT_EQ(pages.size(), 1U);
    for (const char* text : {"BED 4 - IRON LIST", "LOCATION", "PIECE MARK", "TOTALS 12 6", "Note Size Rebar Length Qty",
                             "STOCK 4 10-00 6", "Done By:", "Received By:"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << " in " << pages[0];
}

// The checklist is chosen twice, by the flag in the choices and by the scripted answer to its
// prompt. The row starts with its line number, and the cut length of this straight bar equals its
// length, hence 10-00 twice.
TEST_F(PrintoutPdf, TheCheckListKeepsItsColumns) {
    request.lines = {straightLine(12, "5", tenFeet, "A1")};
    prompter.answer("Printing For Checklist", Answer::Yes);
    const auto pages = printed([](PrintoutChoices& c) { c.checkList = true; });
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_NE(pages[0].find("LIN QTY SZ/GR LENGTH CUTLEN MARK TYP"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("1 12 5 10-00 10-00 A1"), std::string::npos) << pages[0];
}

// The tag's cells do not come out in the order or form in which they were set: the mark A_1 reads
// A1 and stands before the length, and STR becomes the line Type: Straight. In the size table the
// 125 lb appear under Str and Total, the bent columns being blank.
TEST_F(PrintoutPdf, TheShopOrderReadsUnderItsOrderForm) {
    request.lines = {straightLine(12, "5", tenFeet, "A1")};
    const auto pages = pagesOnPaper(shopOrderOfOneTag());
    ASSERT_EQ(pages.size(), 1U);
    for (const std::string_view text :
         {"JOB DESC", "CUSTOMER RIVER BRIDGE NORTH CONCRETE", "JOB-REL", "1234-5", "PIER 2 FOOTING", "Page 1 of 1",
          "# Tags: 1", "Item Qty Size Bend Mark Length LBS", "Type: Straight", "1 12 5 A1 10-00 125",
          "Size Str Heavy Light Total 5 125 125"})
        EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
}

/// The texts of a page, as "left | right", that stand on one baseline nearer to each other than `clearance` twips:
/// on paper the two read as one.
std::vector<std::string> crowdedTexts(const Page& page, double clearance) {
    // Each text becomes a flat box on its baseline, from its first visible character to its last.
    // Top and bottom are both the baseline, so texts in different sizes on one line still compare
    // as equals.
    std::vector<std::pair<PageBox, std::string>> inks;
    for (const TextOp& text : page.all<TextOp>()) {
        const std::size_t first = text.text.find_first_not_of(' ');
        // Turned texts, texts whose characters are placed one by one and texts of spaces alone are
        // passed over: the width measured below fits none of them.
        if (text.font.angle != 0 || !text.offsets.empty() || first == std::string::npos) continue;
        const TextMetrics metrics(text.font);
        const std::size_t last = text.text.find_last_not_of(' ');
        // Leading spaces push the ink to the right by their width, and trailing ones are cut off
        // below, so padding is not mistaken for a collision.
        const double left = text.at.x + metrics.width(text.text.substr(0, first));
        const double baseline = text.at.y + metrics.ascent();
        inks.push_back(
            {{left, baseline, left + metrics.width(text.text.substr(first, last + 1 - first)), baseline}, text.text});
    }
    // Sorted by left edge, a later text never starts before an earlier one, and one comparison of
    // its left with the other's right is enough. It also catches overlaps.
    std::ranges::sort(inks, {}, [](const auto& ink) { return ink.first.left; });
    std::vector<std::string> crowded;
    // All pairs are compared, not just neighbours, because a text of another line may come between
    // two of the same line in this order. With a clearance of 44, an ink ending at 1000 is crowded
    // by one beginning at 1043, but not by one at 1044.
    for (std::size_t k = 0; k < inks.size(); ++k)
        for (std::size_t next = k + 1; next < inks.size(); ++next)
            if (std::abs(inks[next].first.top - inks[k].first.top) < 1 &&
                inks[next].first.left < inks[k].first.right + clearance)
                crowded.push_back(inks[k].second + " | " + inks[next].second);
    return crowded;
}

// The kinds of the job weight summary head columns 1.3 inches apart, in Arial at 8.5 points: 91.35 points of room
// with the margin. "------ HEAVY BENT ------" takes 10.89 em, 92.6 points, and so loses a dash at each end.
TEST_F(PrintoutPdf, TheWeightSummarysKindHeadingsStandAMarginApart) {
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}}),
                     straightLine(100, "4", tenFeet, "S1")};
    const Document document =
        layOutWeightSummary(totalBarList(request.lines, imperialUnits, shop), {.job = request.job}, {}, shop);
    const auto pages = pagesOnPaper(document);
    ASSERT_EQ(pages.size(), 1U);
    // The light heading keeps six dashes on each side and the heavy one has five. At 0.333 em a
    // dash, the two dropped bring the heavy heading from 92.6 to about 86.9 points, inside the
    // 91.35.
    EXPECT_NE(pages[0].find("-------- TOTAL --------- ------ STRAIGHT ------ ------ LIGHT BENT ------ ----- HEAVY "
                            "BENT ----- ------ STOCK/MILL ------"),
              std::string::npos)
        << pages[0];
    // Measured on the laid-out page, since the text read from the PDF shows the words but not the
    // gaps between them.
    EXPECT_EQ(crowdedTexts(document.pages[0], cellMargin - 1), std::vector<std::string>{});
}

// A smooth bar on a metric cut sheet with the label column, whose size column takes the long form: "5S", without the
// "mm" of a metric size, between its 100 pieces and its 3000 mm.
TEST_F(PrintoutPdf, ASmoothBarOfAMetricCutSheetReadsWithoutAMetricSuffix) {
    addSmoothBars();
    writePreference(shop, &Settings::cutSheetLabelColumn, true);
    request.lines = {straightLine(100, "5S", 3000, "S1")};
    const auto pages = detailingListRead(DetailingLayout::CutSheet, softMetricUnits);
    ASSERT_EQ(printer.documents.size(), 1U);
    ASSERT_FALSE(pages.empty());
    // The spaces around and between the words matter: a suffix after 5S would break the match.
    EXPECT_NE(pages[0].find(" 100 5S 3000 S1 "), std::string::npos) << pages[0];
}

// The pages of the foreman beside the lists: the unit price listing in the proportional face with amounts of five
// figures, the label list and the bending details with the grade in the size, the 8.5 x 14 list shifted 2.5 inches,
// and the shipper report in its boxes.
TEST_F(PrintoutPdf, NoTextOfTheForemansPagesComesNearARule) {
    request.release.grade = "";
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}}),
                     straightLine(100, "4", tenFeet, "S1")};
    request.lines[1].comment = "EACH FACE";
    const auto pricing = [&] {
        // 100 ten-foot bars at 30 a foot: 30000.00.
        saveUnitPrices("default", {{"4", "ST4", "30", "", "", "", "", "", "", "LF"}}, workstation);
        // The font stays Arial for the printouts that follow in the array, as no later one sets it
        // back.
        shop.settings.printoutFontName = "Arial";
        expectPricing("100", "10% VAT");
        return print(BarlistStyle::SingleList, [](PrintoutChoices& c) { c.unitPricing = true; });
    };
    const auto labels = [&] {
        prompter.type("Enter Label List Title", "LABEL LIST")
            .answer("Print Release #", Answer::No)
            .answer("Heading on Every Page", Answer::Yes)
            .answer("Include Notes", Answer::Yes)
            .type("Label List Indent", "");
        return detailingPages(DetailingLayout::LabelList);
    };
    const auto shifted = [&] {
        // The shift also lasts from here on, so this list stands after the label list and the
        // bending details, which are to print unshifted.
        shop.settings.landscapeListOffset = 2.5;
        return detailingPages(DetailingLayout::Legal);
    };
    const auto shipper = [&] { return shipperReport().pages; };
    const NamedPrintout printouts[] = {
        {"unit price listing", pricing},
        {"label list", labels},
        {"bending details", [&] { return bendingPages(); }},
        {"8.5 x 14 list shifted", shifted},
        {"shipper report", shipper},
    };
    expectNoTextNearARule(printouts);
}

// Rows are 240 twips and the title stands on row 3. From row 4 down each line with text has a box from half a row
// above it to one and a half rows below: the column headings of row 5 from 1080 to 1560, the release of row 7 from
// 1560, its subtotal of row 9 from 2040 and, after two blank rows, the totals of row 12 from 2760 to 3240. The title
// stands above them all. The report is ruled whether or not the shop rules its other reports.
TEST_F(PrintoutPdf, TheShipperReportBoxesEachLineUnderItsTitle) {
    // Switched off on purpose, so that the boxes found below cannot come from the shop's general
    // setting.
    shop.settings.textPrintRules = false;
    const Document document = shipperReport();
    ASSERT_EQ(document.pages.size(), 1U);
    const Page& page = document.pages[0];
    const std::vector<RectangleOp> boxes = page.all<RectangleOp>();
    std::vector<std::array<double, 4>> drawn;
    // Plain arrays of left, top, right and bottom can be compared at once with the expected boxes.
    // For row 5 the text begins at 5 x 240 = 1200, and its box runs from 1200 - 120 = 1080 to 1200
    // + 360 = 1560. Lines two rows apart share an edge; the extra blank row before the totals
    // leaves the gap from 2520 to 2760.
    for (const RectangleOp& box : boxes) drawn.push_back({box.box.left, box.box.top, box.box.right, box.box.bottom});
    EXPECT_EQ(drawn,
              (std::vector<std::array<double, 4>>{
                  {0, 1080, 14832, 1560}, {0, 1560, 14832, 2040}, {0, 2040, 14832, 2520}, {0, 2760, 14832, 3240}}));
    std::vector<std::string> unboxed;
    for (const TextOp& text : page.all<TextOp>()) {
        // The characters of this report are placed one by one, with an offset for each. The right
        // edge below relies on that: it is the last character's offset plus that character's
        // width.
        ASSERT_EQ(text.offsets.size(), text.text.size());
        const TextMetrics metrics(text.font);
        const double right = text.at.x + text.offsets.back() + metrics.width(text.text.substr(text.text.size() - 1));
        const double baseline = text.at.y + metrics.ascent();
        // The text must lie strictly inside a single box, from its top to its baseline and from
        // its first character to its last. Touching an edge does not count as boxed.
        const bool boxed = std::ranges::any_of(boxes, [&](const RectangleOp& box) {
            return box.box.left < text.at.x && box.box.right > right && box.box.top < text.at.y &&
                   box.box.bottom > baseline;
        });
        // Columns are parted by runs of spaces, so a failure names the line by its first column.
        // The title has no double space and is kept whole.
        if (!boxed) unboxed.push_back(text.text.substr(0, text.text.find("  ")));
    }
    // Only the title is left outside, and it prints in capitals although the choices give it in
    // mixed case.
    EXPECT_EQ(unboxed, std::vector<std::string>{"SHIPPER REPORT FOR JOB 1234"});
    const auto pages = pagesOnPaper(document);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_NE(pages[0].find("SHPR LOD# SHIPDATE REL# MATERIAL USAGE DWG# MAT LBS COL SYM"), std::string::npos)
        << pages[0];
}

} // namespace
} // namespace torvik
