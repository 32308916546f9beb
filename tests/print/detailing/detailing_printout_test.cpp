#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/materials/coatings.h"
#include "core/settings/customer_variants.h"
#include "core/settings/preferences.h"
#include "core/text/text_lines.h"
#include "print/barlist/text_fitting.h"
#include "print/detailing/detailing_printout.h"
#include "support/barlist_bench.h"
#include "support/text_bounds.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr Length tenFeet = 480;

BarlineRecord noteLine(std::string_view text) {
    BarlineRecord line;
    line.code = "C";
    line.commentExpanded = text;
    return line;
}

/// A text of the page where it stands: its left or right end in tenths, its row, and whether it is bold.
struct ShownText {
    std::string text;
    double x = 0;
    double row = 0;
    PrintAlign align = PrintAlign::Left;
    bool bold = false;
};

void expectShown(const Page& page, const ShownText& shown, std::string_view because) {
    const std::vector<TextOp> texts = page.all<TextOp>();
    const auto op = std::ranges::find(texts, shown.text, &TextOp::text);
    ASSERT_NE(op, texts.end()) << shown.text << " " << because;
    const double x = shown.align == PrintAlign::Left ? op->at.x : textBounds(*op).right;
    EXPECT_NEAR(x, shown.x * twipsPerTenth, 1) << shown.text << " " << because;
    EXPECT_NEAR(op->at.y / twipsPerEighth, shown.row, 0.1) << shown.text << " " << because;
    EXPECT_EQ(op->font.bold, shown.bold) << shown.text << " " << because;
}

struct DetailingPrintout : testing::Test, BarlistBench {
    DetailingPrintout() { writePreference(shop, &Settings::totalsChartOnPageOne, "N"); }

    std::vector<Page> printLayout(DetailingLayout layout, Units units = imperialUnits) {
        return printDetailing(layout, {}, units);
    }

    BarlineRecord hooked = bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}});
};

// The headings stand on row 13 and the lines two rows apart from row 15; a marker line starts a page and is not
// printed. The totals page follows on a page of its own.
TEST_F(DetailingPrintout, ThePortraitPlacingListHasItsLinesNotesPagesAndTotals) {
    BarlineRecord noted = straightLine(100, "4", tenFeet, "S1");
    noted.comment = "TOP BARS";
    BarlineRecord bold = straightLine(2, "4", tenFeet, "S2");
    bold.comment = "``EACH END";
    request.lines = {hooked, noteLine("SEE DETAIL 5"), noted, noteLine("`>"), bold};
    const std::vector<Page> pages = printLayout(DetailingLayout::Portrait);
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_EQ(pages[0].paper, (Paper{PaperSize::Letter, Orientation::Portrait}));

    EXPECT_EQ(rowAt(pages[0], 13), "REQ|QTY|SIZE|LNGTH|MARK|TYP|A|B|C|D|E|F/R|G|J|O|H|K");
    EXPECT_EQ(rowAt(pages[0], 15), "1|12|#5|10-00|A1|17|2-00|8-00");
    EXPECT_EQ(rowAt(pages[0], 17), "SEE DETAIL 5");
    EXPECT_EQ(rowAt(pages[0], 19), "1|100|#4|10-00|S1|TOP BARS");
    EXPECT_EQ(rowAt(pages[0], 21), "");
    EXPECT_TRUE(pageShows(pages[0], "Page 1"));

    EXPECT_EQ(rowAt(pages[1], 15), "1|2|#4|10-00|S2|EACH END");
    for (const TextOp& text : pages[1].all<TextOp>()) {
        if (text.text == "EACH END") {
            EXPECT_TRUE(text.font.bold && text.font.italic);
        }
    }
    EXPECT_TRUE(pageShows(pages[1], "Page 2"));

    // 12 #5 of 10 feet weigh 125 pounds as lines are weighed, 102 #4 681.
    EXPECT_TRUE(pageShows(pages[2], "** SHIPPING LIST TOTALS PAGE (LBS) **"));
    EXPECT_EQ(rowAt(pages[2], 17), "#4 Gr 60|102|681|102|681");
    EXPECT_EQ(rowAt(pages[2], 19), "#5 Gr 60|12|125|12|125");
    EXPECT_TRUE(rowAt(pages[2], 23).starts_with("Total|114|806|102|681")) << rowAt(pages[2], 23);
    EXPECT_TRUE(pageShows(pages[2], "Page 3"));
}

// The title typed in is the one that the next placing list proposes; a blank answer calls the list off and keeps it.
TEST_F(DetailingPrintout, TheTitleTypedInIsProposedByTheNextPlacingList) {
    writePreference(shop, &Settings::placingListTitlePrompt, true);
    writePreference(shop, &Settings::placingListTitle, "SHOP TITLE");
    request.lines = {hooked};
    DetailingMemory memory;
    const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
    const auto print = [&](DetailingLayout layout) {
        printer.documents.clear();
        printDetailingLists(
            release, workstation, printer,
            [layout](DetailingChoices choices) {
                choices.layout = layout;
                return choices;
            },
            &memory);
    };
    prompter.type("Enter Placement List Title", "PIER CAPS")
        .type("Enter Placement List Title", "")
        .type("Enter Placement List Title", "DECK");
    print(DetailingLayout::Portrait);
    ASSERT_EQ(printer.documents.size(), 1U);
    EXPECT_TRUE(pageShows(printer.documents[0].pages[0], "** PIER CAPS **"));
    print(DetailingLayout::CutSheet);
    EXPECT_TRUE(printer.documents.empty());
    print(DetailingLayout::Landscape);
    ASSERT_EQ(prompter.inputs.size(), 3U);
    EXPECT_EQ(prompter.inputs[0].proposal, "SHOP TITLE");
    EXPECT_EQ(prompter.inputs[1].proposal, "PIER CAPS");
    EXPECT_EQ(prompter.inputs[2].proposal, "PIER CAPS");
    EXPECT_EQ(memory.placingTitle, "DECK");
    EXPECT_EQ(trimNulls(shop.settings.placingListTitle), "SHOP TITLE") << "the shop's own title is not rewritten";
}

TEST_F(DetailingPrintout, BendingDetailsListEachBentBarOnceWithoutQuantities) {
    BarlineRecord again = hooked;
    again.qty = 5;
    again.fab = "T";
    request.lines = {hooked, straightLine(100, "4", tenFeet, "S1"), again};
    prompter.answer("Heading on Every Page", Answer::Yes);
    const std::vector<Page> pages = printLayout(DetailingLayout::BendingDetails);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0].paper, (Paper{PaperSize::Letter, Orientation::Landscape}));
    EXPECT_TRUE(pageShows(pages[0], "BENDING DETAILS"));
    EXPECT_EQ(rowAt(pages[0], 4), "SIZE|LENGTH|MARK|TYPE|A|B|C|D|E|F/R|G|J|O|H|K");
    EXPECT_EQ(rowAt(pages[0], 6), "#5|10-00|A1|17|2-00|8-00");
    EXPECT_EQ(rowAt(pages[0], 8), "");
    EXPECT_FALSE(pageShows(pages[0], "Page 1"));

    // One shop's end in a line for the approval, three rows under the last bar.
    shop.variants.customerStyleApprovalLine = true;
    prompter.answer("Heading on Every Page", Answer::Yes);
    expectShown(printLayout(DetailingLayout::BendingDetails).at(0),
                {"APPROVED BY _____________________________      DATE ___________________", 8, 9}, "approval");
}

// A bent bar of no quantity prints only when the detailer says so; a list without one is never asked.
TEST_F(DetailingPrintout, BendingDetailsAskOnceForBentBarsOfNoQuantity) {
    BarlineRecord none = bentBars(0, "5", "A2", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}});
    request.lines = {hooked, none, none};
    request.lines[2].mark = "A3";
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        prompter.answer("Heading on Every Page", Answer::Yes)
            .answer("Also Include those bent lines with QTY=0 ?", answer);
        const std::vector<Page> pages = printLayout(DetailingLayout::BendingDetails);
        ASSERT_EQ(pages.size(), 1U);
        EXPECT_EQ(rowAt(pages[0], 6), "#5|10-00|A1|17|2-00|8-00");
        EXPECT_EQ(rowAt(pages[0], 8), answer == Answer::Yes ? "#5|10-00|A2|17|2-00|8-00" : "");
        EXPECT_EQ(rowAt(pages[0], 10), answer == Answer::Yes ? "#5|10-00|A3|17|2-00|8-00" : "");
    }
}

TEST_F(DetailingPrintout, TheBentButtonDrawsEachBarLargeWhenAsked) {
    request.lines.assign(7, hooked);
    for (int i = 0; i < 7; ++i) request.lines[static_cast<std::size_t>(i)].mark = "A" + std::to_string(i + 1);
    prompter.answer("Bend Dimensions Overlaid", Answer::Yes);
    const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
    printBendingDetails(release, workstation, printer);
    ASSERT_EQ(printer.documents.size(), 1U);
    ASSERT_EQ(printer.dialogs.size(), 1U);
    const auto& pages = printer.documents[0].pages;
    // Each bar takes ten rows from row 6, so that a page ends once a bar stands on row 54 or lower.
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(rowAt(pages[0], 6), "#5|10-00|A1|17|2-00|8-00");
    EXPECT_TRUE(rowAt(pages[0], 56).starts_with("#5|10-00|A6")) << rowAt(pages[0], 56);
    EXPECT_TRUE(rowAt(pages[1], 6).starts_with("#5|10-00|A7")) << rowAt(pages[1], 6);
    // Without a picture file each bar is named.
    EXPECT_EQ(std::ranges::count(textsOf(pages[0]), "TYPE 17"), 6);

    // Without the overlay there is no printer dialog, and the shop's copies print.
    shop.settings.detailingCopies = 2;
    prompter.answer("Bend Dimensions Overlaid", Answer::No);
    printBendingDetails(release, workstation, printer);
    ASSERT_EQ(printer.documents.size(), 2U);
    EXPECT_EQ(printer.dialogs.size(), 1U);
    EXPECT_EQ(printer.copies.back(), 2);
}

// A bar that gives a full column of values, as this truss bar does with six, takes a line more than the picture's
// four, so that the last of them stands above the next bar: it starts twelve rows lower, where a bar of three values
// starts ten rows lower.
TEST_F(DetailingPrintout, TheBentButtonLeavesRoomForAFullColumnOfValues) {
    shop.settings.genericPictureLetters = true;
    const BarlineRecord truss = bentBars(
        12, "6", "T1", "3", 584, {{Dim::A, 32}, {Dim::B, 96}, {Dim::C, 68}, {Dim::D, 192}, {Dim::E, 68}, {Dim::F, 96}});
    request.lines = {truss, hooked, hooked};
    request.lines[2].mark = "A2";
    prompter.answer("Bend Dimensions Overlaid", Answer::Yes);
    const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
    printBendingDetails(release, workstation, printer);
    ASSERT_EQ(printer.documents.size(), 1U);
    const Page& page = printer.documents[0].pages.at(0);
    EXPECT_TRUE(rowAt(page, 6).starts_with("#6|12-02|T1|3")) << rowAt(page, 6);
    EXPECT_TRUE(rowAt(page, 18).starts_with("#5|10-00|A1|17")) << rowAt(page, 18);
    EXPECT_TRUE(rowAt(page, 28).starts_with("#5|10-00|A2|17")) << rowAt(page, 28);
    const std::vector<TextOp> texts = page.all<TextOp>();
    const auto next = std::ranges::find(texts, "A1", &TextOp::text);
    ASSERT_NE(next, texts.end());
    int listed = 0;
    for (const TextOp& text : texts) {
        if (text.text.size() < 3 || text.text[1] != '=' || text.at.y > next->at.y) continue;
        ++listed;
        EXPECT_LE(textBounds(text).bottom, next->at.y) << text.text << " runs into the next bar";
    }
    EXPECT_GE(listed, 6) << "the truss bar's values are listed";
}

// Each vary group takes the next of three columns 2.4 inches apart, from row 6 under the headings on row 4.
TEST_F(DetailingPrintout, TheVaryingStraightBarsStandInThreeColumnsAPage) {
    for (int group = 1; group <= 4; ++group) {
        for (int bar = 1; bar <= 2; ++bar) {
            BarlineRecord line = straightLine(1, "5", tenFeet + 48 * bar, "V" + std::to_string(2 * group + bar - 2));
            line.varyGroup = group;
            request.lines.push_back(line);
        }
    }
    request.lines.push_back(hooked);
    request.lines.push_back(straightLine(3, "4", tenFeet, "S1"));
    const std::vector<Page> pages = printLayout(DetailingLayout::VaryingStraightBars);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(rowAt(pages[0], 4), "SIZE|LENGTH|MARK|SIZE|LENGTH|MARK|SIZE|LENGTH|MARK");
    EXPECT_EQ(rowAt(pages[0], 6), "#5|11-00|V1|#5|11-00|V3|#5|11-00|V5");
    EXPECT_EQ(rowAt(pages[0], 8), "#5|12-00|V2|#5|12-00|V4|#5|12-00|V6");
    EXPECT_EQ(rowAt(pages[1], 6), "#5|11-00|V7");
    EXPECT_EQ(std::ranges::count(textsOf(pages[0]), "VARY STR BARS"), 3);
    const std::vector<TextOp> texts = pages[0].all<TextOp>();
    const auto v3 = std::ranges::find(texts, "V3", &TextOp::text);
    ASSERT_NE(v3, texts.end());
    EXPECT_DOUBLE_EQ(v3->at.x, (24 + 15) * twipsPerTenth);
}

// A totals page alone is printed under each layout's own heading, of the lines that the layout takes: the bending
// details weigh their bars at their quantities, and the indented label list's table starts at the paper's edge.
TEST_F(DetailingPrintout, ATotalsPageAloneStandsUnderTheHeadingOfEveryLayout) {
    BarlineRecord varied = straightLine(4, "4", tenFeet, "V1");
    varied.varyGroup = 1;
    request.lines = {hooked, varied};
    struct Case {
        DetailingLayout layout;
        std::string heading;
        std::string firstRow; // row 8, under the headings on row 4 and the captions on row 6
        std::string totalRow; // a blank row under the last material
        double totalAt = 12;
    };
    // 12 #5 of 10 feet weigh 125 pounds, 4 #4 of 10 feet 26.72.
    const Case cases[] = {
        {DetailingLayout::BendingDetails, "BENDING DETAILS", "#5 Gr 60|12|125|12|125", "Total|12|125|12|125"},
        {DetailingLayout::VaryingStraightBars, "VARY STR BARS", "#4 Gr 60|4|27|4|27", "Total|4|27|4|27"},
        {DetailingLayout::LabelList, "LABEL LIST", "#4 Gr 60|4|27|4|27", "Total|16|152|4|27|12|125", 14},
    };
    for (const Case& c : cases) {
        if (c.layout == DetailingLayout::BendingDetails) prompter.answer("Heading on Every Page", Answer::Yes);
        if (c.layout == DetailingLayout::LabelList) {
            prompter.type("Enter Label List Title", "LABEL LIST")
                .answer("Print Release #", Answer::No)
                .answer("Heading on Every Page", Answer::Yes)
                .answer("Include Notes", Answer::No)
                .answer("Indent Label List 2.125", Answer::Yes);
        }
        printer.documents.clear();
        const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
        printDetailingLists(release, workstation, printer, [&c](DetailingChoices choices) {
            choices.layout = c.layout;
            choices.onlyTotalsPage = true;
            return choices;
        });
        ASSERT_EQ(printer.documents.size(), 1U) << c.heading;
        const std::vector<Page>& pages = printer.documents[0].pages;
        ASSERT_EQ(pages.size(), 1U) << c.heading;
        EXPECT_TRUE(pageShows(pages[0], c.heading));
        EXPECT_EQ(rowAt(pages[0], 4), "TOTAL|STRAIGHT|LIGHT BENT|HEAVY BENT") << c.heading;
        EXPECT_EQ(rowAt(pages[0], 8), c.firstRow) << c.heading;
        EXPECT_EQ(rowAt(pages[0], c.totalAt), c.totalRow) << c.heading;
        expectShown(pages[0], {"Total", 1, c.totalAt}, c.heading);
    }
}

// The list stands as far in as the detailer typed: 1.25 inches here. Its headings are on row 4, its lines from row 6.
TEST_F(DetailingPrintout, TheLabelListRingsEachLabelAndKeepsTheNotes) {
    writePreference(shop, &Settings::cutSheetLabelColumn, true);   // the printout applies the lines again
    writePreference(shop, &Settings::cutSheetLabReqColumns, true); // a column of the cut sheet only
    BarlineRecord labelled = hooked;
    labelled.detLabel = "L1";
    labelled.req = 2;
    labelled.comment = "TOP";
    request.lines = {labelled, noteLine("SEE DETAIL 5")};
    prompter.type("Enter Label List Title", "LABEL LIST")
        .answer("Print Release #", Answer::Yes)
        .answer("Heading on Every Page", Answer::No)
        .answer("Include Notes", Answer::Yes)
        .type("Label List Indent", "1.25");
    const std::vector<Page> pages = printLayout(DetailingLayout::LabelList);
    ASSERT_EQ(pages.size(), 1U);
    const Page& page = pages[0];
    EXPECT_TRUE(pageShows(page, "LABEL LIST"));
    EXPECT_EQ(rowAt(page, 2), "Release 1234-5");
    EXPECT_EQ(rowAt(page, 4), "LABEL|REQ|QTY|SIZE|MK/LGTH|NOTE");
    EXPECT_EQ(rowAt(page, 6), "L1|2|12|#5|A1|TOP");
    EXPECT_EQ(rowAt(page, 8), "SEE DETAIL 5");
    const std::vector<TextOp> texts = page.all<TextOp>();
    const auto label = std::ranges::find(texts, "L1", &TextOp::text);
    ASSERT_NE(label, texts.end());
    EXPECT_DOUBLE_EQ(label->at.x, (12.5 + 1) * twipsPerTenth);
    ASSERT_EQ(page.all<EllipseOp>().size(), 1U);
    EXPECT_DOUBLE_EQ(page.all<EllipseOp>()[0].box.width(), 0.55 * twipsPerInch);
}

// The dialog starts from the job's units; hard metric sizes start in kilograms unless the shop keeps the weight with
// the lengths, and neither hard metric sizes nor a shop that shows both size names can choose the size names.
TEST(DetailingPresets, FollowTheJobsUnitsAndTheShopsSizeNames) {
    struct Case {
        Units units;
        bool weightWithLengths;
        bool bothSizeNames;
        bool pounds;
        bool sizesFixed;
    };
    const Units hardMetricInFeet = hardMetricUnits.with(LengthUnit::Imperial);
    for (const Case& c :
         {Case{imperialUnits, false, false, true, false}, Case{softMetricUnits, false, false, false, false},
          Case{hardMetricInFeet, false, false, false, true}, Case{hardMetricInFeet, true, false, true, true},
          Case{imperialUnits, false, true, true, true}}) {
        Shop shop;
        shop.settings.hardMetricLengthChoice = c.weightWithLengths;
        shop.settings.softMetricSizes = c.bothSizeNames;
        const DetailingChoices choices = presetDetailingChoices(c.units, 4, shop);
        EXPECT_EQ(choices.pounds, c.pounds) << c.weightWithLengths << c.bothSizeNames;
        EXPECT_EQ(choices.sizesFixed, c.sizesFixed) << c.weightWithLengths << c.bothSizeNames;
        EXPECT_EQ(choices.imperialLengths, c.units.imperial());
    }
}

TEST(SortRanges, AreReadAsRisingPairsOfLinesOfTheList) {
    using Ranges = std::vector<std::pair<int, int>>;
    const struct {
        const char* answer;
        std::optional<Ranges> ranges;
    } cases[] = {
        {"", Ranges{}},
        {"10,22,124,148", Ranges{{10, 22}, {124, 148}}},
        {" 10,22,124,148, ", Ranges{{10, 22}, {124, 148}}},
        {"22,10", std::nullopt},         // the end below the start
        {"10,22,22,30", std::nullopt},   // a number repeated as the next
        {"10,22,124", std::nullopt},     // an odd count
        {"10,22,124,201", std::nullopt}, // past the list
        {"0,5", std::nullopt},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22", std::nullopt}, // more than ten pairs
    };
    for (const auto& given : cases) EXPECT_EQ(readSortRanges(given.answer, 200), given.ranges) << given.answer;
}

TEST_F(DetailingPrintout, RangesAreAccumulatedFromTheLastSoThatTheFirstKeepItsPlace) {
    shop.settings.placingListSortRanges = true;
    request.lines = {straightLine(1, "4", tenFeet, "S1"), straightLine(2, "4", tenFeet, "S1"),
                     straightLine(3, "5", tenFeet, "S2"), straightLine(4, "5", tenFeet, "S2"),
                     straightLine(5, "6", tenFeet, "S3")};
    prompter.type("Sort and accumulate", "3,2").type("Sort and accumulate", "1,2,3,4");
    const std::vector<Page> pages = printLayout(DetailingLayout::Portrait);
    EXPECT_TRUE(prompter.told("Invalid input: 3,2"));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(rowAt(pages[0], 15), "1|3|#4|10-00|S1");
    EXPECT_EQ(rowAt(pages[0], 17), "1|7|#5|10-00|S2");
    EXPECT_EQ(rowAt(pages[0], 19), "1|5|#6|10-00|S3");
}

// A cut sheet holds 22 lines from row 9 and closes with its block: 100 #4 bars of 10 feet weigh 668 pounds.
TEST_F(DetailingPrintout, EachCutSheetEndsInItsBlockWithItsOwnWeightsAndTheRealSheetCount) {
    request.lines.assign(30, straightLine(100, "4", tenFeet, "S1"));
    const auto sheetText = [](const Page& page) {
        for (const TextOp& text : page.all<TextOp>())
            if (text.text.starts_with("SHEET ") || text.text == "TOTALS PAGE") return text.text;
        return std::string();
    };
    const auto printCutSheet = [&](bool totals) {
        return printDetailing(DetailingLayout::CutSheet,
                              [totals](DetailingChoices& choices) { choices.totalsPage = totals; });
    };

    std::vector<Page> pages = printCutSheet(false);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[0].paper, (Paper{PaperSize::Letter, Orientation::Landscape}));
    EXPECT_TRUE(pageShows(pages[0], "REBAR CUT SHEET & SHIPPING LIST"));
    EXPECT_EQ(rowAt(pages[0], 7), "QTY|SIZE|LENGTH|MARK|TYP|A|B|C|D|E|F/R|G|J|O|H|K");
    EXPECT_EQ(rowAt(pages[0], 9), "100|#4|10-00|S1");
    EXPECT_EQ(rowAt(pages[0], 51), "100|#4|10-00|S1");
    EXPECT_EQ(std::ranges::count(textsOf(pages[0]), "10-00"), 22);
    EXPECT_EQ(sheetText(pages[0]), "SHEET 1 OF 2");
    EXPECT_EQ(sheetText(pages[1]), "SHEET 2 OF 2");
    EXPECT_TRUE(pageShows(pages[0], "14696")); // the sheet's #4
    EXPECT_TRUE(pageShows(pages[1], "5344"));
    EXPECT_TRUE(pageShows(pages[1], "20040")); // the load

    pages = printCutSheet(true);
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_EQ(sheetText(pages[0]), "SHEET 1 OF 3");
    EXPECT_EQ(sheetText(pages[2]), "SHEET 3 OF 3");
    EXPECT_EQ(rowAt(pages[2], 7), "TOTAL|STRAIGHT|LIGHT BENT|HEAVY BENT");
    EXPECT_EQ(rowAt(pages[2], 11), "#4 Gr 60|3000|20040|3000|20040");
    EXPECT_FALSE(pageShows(pages[2], "LOAD"));
}

// The totals leave out a line that no material weighs, so the totals page names it under them.
TEST_F(DetailingPrintout, TheTotalsPagesNameTheLinesThatTheyCouldNotWeigh) {
    request.lines = {straightLine(100, "4", tenFeet, "S1"), straightLine(3, "5X", tenFeet, "S2")};
    request.lines[1].line = 2;
    for (const DetailingLayout layout : {DetailingLayout::CutSheet, DetailingLayout::Portrait}) {
        const std::vector<Page> pages =
            printDetailing(layout, [](DetailingChoices& choices) { choices.totalsPage = true; });
        ASSERT_FALSE(printer.documents.empty()) << static_cast<int>(layout);
        EXPECT_TRUE(pageShows(pages.back(), "Not Weighed, Size/Grade Not In Material File: Line 2"))
            << static_cast<int>(layout);
    }
}

// #4 bars of 10 feet ship in tag bundles, so the 100 of them (668 pounds) go under STOCK and leave the 25 of 20 feet
// (334 pounds) under STRAIGHT. Shares are tenths of a percent of the row's weight, rounded down after adding 0.05 of
// a tenth: 334 of 1002 is 33.3 %, 668 of 1002 is 66.7 %, and of the whole 1127 pounds 29.6, 11.1 and 59.3 %.
TEST_F(DetailingPrintout, TheCutSheetChartShowsTheStockColumnAndEachColumnsShare) {
    std::vector<std::string> values(30 * 18, "0");
    values.at(18 * 2 + 8) = "150";
    values.at(18 * 2 + 9) = "10-0";
    const std::string folder = dataFolder(shop.settings, "BUNDLING");
    ensureFolder(folder, disk);
    writeFileBytes(pathOfName(folder, "default"), textFromLines(values), disk);
    request.lines = {straightLine(100, "4", tenFeet, "S1"), straightLine(25, "4", 2 * tenFeet, "S2"), hooked};
    writePreference(shop, &Settings::cutSheetBundledTotals, true);
    const auto chartPage = [&] {
        printer.documents.clear();
        const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
        printDetailingLists(release, workstation, printer, [](DetailingChoices choices) {
            choices.layout = DetailingLayout::CutSheet;
            return choices;
        });
        return printer.documents.back().pages.back();
    };

    Page page = chartPage();
    EXPECT_EQ(rowAt(page, 7), "TOTAL|STRAIGHT|LIGHT BENT|HEAVY BENT|STOCK");
    EXPECT_EQ(rowAt(page, 9), "SIZE|QTY|WEIGHT|QTY|WEIGHT|QTY|WEIGHT|QTY|WEIGHT|QTY|WEIGHT");
    EXPECT_EQ(rowAt(page, 11), "#4 Gr 60|125|1002|25|334|100|668");

    writePreference(shop, &Settings::cutSheetBundledRows, true);
    page = chartPage();
    EXPECT_EQ(rowAt(page, 9), "SIZE|QTY|WEIGHT|%|WEIGHT|%|WEIGHT|%|WEIGHT|%|WEIGHT");
    EXPECT_EQ(rowAt(page, 11), "#4 Gr 60|125|1002|33.3|334|66.7|668");
    EXPECT_EQ(rowAt(page, 13), "#5 Gr 60|12|125|100.0|125");
    EXPECT_EQ(rowAt(page, 17), "Total|137|1127|29.6|334|11.1|125|59.3|668");

    // Deducted bent bars leave their cells blank: neither their pieces nor their weight reads as a share.
    BarlineRecord deducted = hooked;
    deducted.plusMinus = "-";
    request.lines = {straightLine(20, "5", tenFeet, "S1"), deducted};
    const std::string row = rowAt(chartPage(), 11);
    EXPECT_TRUE(row.starts_with("#5 Gr 60|8|")) << row;
    for (const char* shown : {"1.2", "12.5", "-"}) EXPECT_EQ(row.find(shown), std::string::npos) << row;
}

// With the breakout each coating of a size has its row, its code at the end of the label; the total stays one row.
TEST_F(DetailingPrintout, TheTotalsBreakOutByCoatingWhenAsked) {
    BarlineRecord coated = straightLine(6, "5", tenFeet, "S2");
    coated.ep = "EP";
    request.lines = {straightLine(12, "5", tenFeet, "S1"), coated};
    prompter.answer("Breakout by Material", Answer::Yes);
    printer.documents.clear();
    const DetailingRelease release{request.job, request.release, request.lines, imperialUnits};
    printDetailingLists(release, workstation, printer, [](DetailingChoices choices) {
        choices.layout = DetailingLayout::CutSheet;
        return choices;
    });
    const Page& page = printer.documents.back().pages.back();
    EXPECT_TRUE(rowAt(page, 11).starts_with("#5 Gr 60|12|")) << rowAt(page, 11);
    EXPECT_TRUE(rowAt(page, 13).starts_with("#5 Gr 60EP|6|")) << rowAt(page, 13);
    EXPECT_TRUE(rowAt(page, 17).starts_with("Total|18|")) << rowAt(page, 17);

    // The portrait totals page breaks out the same way.
    prompter.answer("Breakout by Material", Answer::Yes);
    EXPECT_TRUE(std::ranges::any_of(printLayout(DetailingLayout::Portrait).back().all<TextOp>(),
                                    [](const TextOp& text) { return text.text == "#5 Gr 60EP"; }));
}

// 4 bars, Rq 3, TIMES 2 are 4 of Rq 6: 24 bars, which the cut sheet prints as one quantity unless a column shows the
// Rq. Each column setting gives the cut sheet its own first columns; the later settings win.
TEST_F(DetailingPrintout, TheCutSheetColumnSettingsGiveItsFirstColumns) {
    BarlineRecord line = hooked;
    line.qty = 4;
    line.req = 3;
    line.times = 2;
    line.detLabel = "L1";
    request.lines = {line};
    struct Case {
        bool Settings::*setting;
        const char* headings;
        const char* row;
    };
    const Case cases[] = {
        {nullptr, "QTY|SIZE|LENGTH|MARK", "24|#5|10-00|A1"},
        {&Settings::cutSheetBarsColumn, "REQ|QTY|BARS|SZ|LNGTH|MARK", "6|4|24|#5|10-00|A1"},
        {&Settings::cutSheetLabelColumn, "LABEL|QTY|SIZE|LENGTH|MARK", "L1|24|#5|10-00|A1"},
        {&Settings::cutSheetReqColumn, "REQ|QTY|SZ|LENGTH|MARK", "x  6|4|#5|10-00|A1"},
        {&Settings::cutSheetLabReqColumns, "LAB|REQ|QTY|SZ|LENGTH|MARK", "L1|x  6|4|#5|10-00|A1"},
    };
    for (const Case& each : cases) {
        if (each.setting) writePreference(shop, each.setting, true);
        const std::vector<Page> pages = printLayout(DetailingLayout::CutSheet);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(rowAt(pages[0], 7).starts_with(each.headings)) << rowAt(pages[0], 7);
        EXPECT_TRUE(rowAt(pages[0], 9).starts_with(each.row)) << rowAt(pages[0], 9);
    }
    // With both size names shown, the label columns can keep the first one alone.
    writePreference(shop, &Settings::cutSheetReqColumn, false);
    writePreference(shop, &Settings::cutSheetLabReqColumns, false);
    writePreference(shop, &Settings::softMetricSizes, true);
    const std::string both = rowAt(printLayout(DetailingLayout::CutSheet)[0], 9);
    EXPECT_NE(both.find('/'), std::string::npos) << both;
    writePreference(shop, &Settings::placingListFirstSize, true);
    EXPECT_TRUE(rowAt(printLayout(DetailingLayout::CutSheet)[0], 9).starts_with("L1|24|#5|10-00"));
}

// A smooth bar's size, its length and its mark stand side by side. Its size is followed by " SM", unless the shop
// prints it alone; the cut sheet's label column takes the long form, whose metric suffix a smooth bar's name sheds;
// with the description row a metric printout names it by the soft-metric number of size 5, 16, and "SM".
TEST_F(DetailingPrintout, ASmoothBarIsNamedWithItsMarkAndWithoutAMetricSuffix) {
    addSmoothBars();
    using Flag = bool Settings::*;
    const Flag label = &Settings::cutSheetLabelColumn, plain = &Settings::altSizePlainText;
    const Flag description = &Settings::descriptionRow;
    const struct Case {
        const char* name;
        Units units;
        DetailingLayout layout;
        std::vector<Flag> flags;
        const char* printed;
    } cases[] = {
        {"5S", imperialUnits, DetailingLayout::Portrait, {}, "5S SM"},
        {"5/8\"", imperialUnits, DetailingLayout::Portrait, {}, "5/8\" SM"},
        {"5S", imperialUnits, DetailingLayout::Portrait, {plain}, "5S"},
        {"5S", softMetricUnits, DetailingLayout::Portrait, {}, "5S SM"},
        {"S5", softMetricUnits, DetailingLayout::Portrait, {}, "S5 SM"},
        {"S5", imperialUnits, DetailingLayout::Portrait, {plain}, "S5"},
        {"5S", softMetricUnits, DetailingLayout::Portrait, {description}, "16SM"},
        {"5S", imperialUnits, DetailingLayout::CutSheet, {label}, "5S"},
        {"5S", softMetricUnits, DetailingLayout::CutSheet, {label}, "5S"},
        {"5/8\"", softMetricUnits, DetailingLayout::CutSheet, {label}, "5/8\""},
        {"5S", softMetricUnits, DetailingLayout::CutSheet, {label, description}, "16SM"},
    };
    for (const Case& each : cases) {
        for (const Flag flag : {label, plain, description}) writePreference(shop, flag, false);
        for (const Flag flag : each.flags) writePreference(shop, flag, true);
        request.lines = {straightLine(100, each.name, 3000, "S1")};
        const std::string because = std::string(each.name) + " in case " + std::to_string(&each - cases);
        // The line's page: the totals may stand on a page of their own, before the lines or after them.
        std::vector<TextOp> texts;
        auto mark = texts.end();
        for (const Page& page : printLayout(each.layout, each.units)) {
            texts = page.all<TextOp>();
            mark = std::ranges::find(texts, "S1", [](const TextOp& text) { return trimNulls(text.text); });
            if (mark != texts.end()) break;
        }
        ASSERT_NE(mark, texts.end()) << because;
        const double y = mark->at.y;
        std::erase_if(texts, [&](const TextOp& text) { return text.at.y != y || text.at.x >= mark->at.x; });
        ASSERT_GE(texts.size(), 2U) << because;
        std::ranges::sort(texts, {}, [](const TextOp& text) { return text.at.x; });
        EXPECT_EQ(trimNulls(texts[texts.size() - 2].text), each.printed) << because;
    }
}

// A short list keeps its chart on its one sheet when the shop or the user says so: one material takes three rows of
// headings, its own and two for the total, so the chart's rows end 42 rows under the headings at row 7.
TEST_F(DetailingPrintout, AShortCutSheetCanHaveItsChartOnItsOneSheet) {
    request.lines = {straightLine(100, "4", tenFeet, "S1"), straightLine(2, "4", tenFeet, "S2")};
    writePreference(shop, &Settings::totalsChartOnPageOne, "");
    prompter.answer("Totals Chart on page one", Answer::Yes);
    std::vector<Page> pages = printLayout(DetailingLayout::CutSheet);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(rowAt(pages[0], 9), "100|#4|10-00|S1");
    EXPECT_EQ(rowAt(pages[0], 37), "TOTAL|STRAIGHT|LIGHT BENT|HEAVY BENT");
    EXPECT_EQ(rowAt(pages[0], 41), "#4 Gr 60|102|681|102|681");
    EXPECT_TRUE(rowAt(pages[0], 45).starts_with("Total|102|681")) << rowAt(pages[0], 45);
    EXPECT_TRUE(pageShows(pages[0], "SHEET 1 OF 1"));

    writePreference(shop, &Settings::totalsChartOnPageOne, "N");
    EXPECT_EQ(printLayout(DetailingLayout::CutSheet).size(), 2U);
}

// With the description row the job column of a cut sheet's block has eight rows, 1.175 rows apart from row 55.
TEST_F(DetailingPrintout, TheCutSheetBlockCanNameTheReleasesDescription) {
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    request.release.materialUsage = "FOOTINGS";
    writePreference(shop, &Settings::descriptionRow, true);
    const std::vector<Page> pages = printLayout(DetailingLayout::CutSheet);
    ASSERT_FALSE(pages.empty());
    const std::vector<TextOp> texts = pages[0].all<TextOp>();
    const auto rowOf = [&](std::string_view text) {
        const auto found = std::ranges::find(texts, text, &TextOp::text);
        return found == texts.end() ? -1.0 : found->at.y / twipsPerEighth;
    };
    EXPECT_NEAR(rowOf("CUSTOMER:"), 55, 1e-6);
    EXPECT_NEAR(rowOf("DESCRIPTION:"), 57.35, 1e-6);
    EXPECT_NEAR(rowOf("FOOTINGS"), 57.35, 1e-6);
    EXPECT_NEAR(rowOf("TEL NO."), 63.225, 1e-6);
}

// A job that needs mill test reports says so under the chart, from the paper's left edge rather than off it.
TEST_F(DetailingPrintout, TheChartNamesTheMillTestReportsThatTheJobNeeds) {
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    request.job.mtrRequired = "D";
    writePreference(shop, &Settings::detailingTotalsChart, true);
    const std::vector<Page> pages = printLayout(DetailingLayout::CutSheet);
    ASSERT_FALSE(pages.empty());
    const std::vector<TextOp> texts = pages.back().all<TextOp>();
    const auto mtr = std::ranges::find(texts, "MTR'S REQUIRED", &TextOp::text);
    const auto domestic = std::ranges::find(texts, "DOMESTIC", &TextOp::text);
    ASSERT_NE(mtr, texts.end());
    ASSERT_NE(domestic, texts.end());
    EXPECT_DOUBLE_EQ(mtr->at.y, 58 * twipsPerTenth);
    EXPECT_DOUBLE_EQ(domestic->at.y, 53.5 * twipsPerTenth);
    EXPECT_GE(mtr->at.x, 0);
    EXPECT_EQ(mtr->font.size, 28);

    request.job.mtrRequired = "N";
    EXPECT_FALSE(pageShows(printLayout(DetailingLayout::CutSheet).back(), "MTR'S REQUIRED"));
}

// The 11x17 sheets hold the shop's 30 lines from row 9, each line with its place in the list at the left.
TEST_F(DetailingPrintout, The11x17SheetsNumberTheirLinesAndEndInTheirBlock) {
    request.lines.assign(40, straightLine(100, "4", tenFeet, "S1"));
    request.lines[0].comment = "EACH FACE";
    const std::vector<Page> pages = printLayout(DetailingLayout::Tabloid);
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_EQ(pages[0].paper, (Paper{PaperSize::Tabloid, Orientation::Landscape}));
    EXPECT_TRUE(pageShows(pages[0], "Steel For:"));
    EXPECT_EQ(rowAt(pages[0], 7), "ITEM|PLACING INSTRUCTIONS|REQ|QTY|SZ|LENGTH|MARK|TYP|A|B|C|D|E|F/R|G|H|J|K|O");
    EXPECT_EQ(rowAt(pages[0], 9), "1|EACH FACE|1|100|#4|10-00|S1");
    EXPECT_EQ(rowAt(pages[0], 67), "30|1|100|#4|10-00|S1");
    EXPECT_EQ(rowAt(pages[1], 9), "31|1|100|#4|10-00|S1");
    EXPECT_TRUE(pageShows(pages[0], "CUSTOMER:"));
    EXPECT_TRUE(pageShows(pages[2], "REMARKS"));
}

// 24 bars 15M of 6000 mm and 11 of 15000 mm weigh 498 and 571 pounds: 484.9 kg, which the sheets show as 485.
TEST_F(DetailingPrintout, The11x17BlockAnd85x14HeadingRoundKilogramsAsTheTotalsPageDoes) {
    request.job.szIsh = "H";
    request.job.lenIm = "M";
    request.lines = {straightLine(24, "15", 6000), straightLine(11, "15", 15000)};
    printer.documents.clear();
    const DetailingRelease release{request.job, request.release, request.lines, hardMetricUnits};
    printDetailingLists(release, workstation, printer, [](DetailingChoices choices) {
        choices.layout = DetailingLayout::Tabloid;
        choices.totalsPage = false;
        return choices;
    });
    ASSERT_FALSE(printer.documents.empty());
    const Page& sheet = printer.documents.back().pages.at(0);
    EXPECT_EQ(std::ranges::count(textsOf(sheet), "485"), 3); // the size, the sheet and the load
    EXPECT_FALSE(pageShows(sheet, "484"));

    printer.documents.clear();
    printDetailingLists(release, workstation, printer, [](DetailingChoices choices) {
        choices.layout = DetailingLayout::Legal;
        choices.pounds = false;
        choices.totalsPage = false;
        return choices;
    });
    ASSERT_FALSE(printer.documents.empty());
    EXPECT_TRUE(pageShows(printer.documents.back().pages.at(0), "Total Wt KG 485"));
}

// A note on the 8.5 x 14 sheets runs across the columns after the item's, with no rule through its letters.
TEST_F(DetailingPrintout, The85x14NoteRowHasNoRulesThroughItsText) {
    request.lines = {hooked, noteLine("PIER CAP P1 - TOP MAT"), hooked};
    const std::vector<Page> pages = printLayout(DetailingLayout::Legal);
    ASSERT_FALSE(pages.empty());
    const std::vector<TextOp> texts = pages[0].all<TextOp>();
    const auto note = std::ranges::find(texts, std::string("PIER CAP P1 - TOP MAT"), &TextOp::text);
    ASSERT_NE(note, texts.end());
    const PageBox box = textBounds(*note);
    for (const LineOp& line : pages[0].all<LineOp>()) {
        const bool upright = line.from.x == line.to.x;
        const bool across = upright && line.from.x > box.left && line.from.x < box.right;
        const bool beside = std::min(line.from.y, line.to.y) < box.bottom && std::max(line.from.y, line.to.y) > box.top;
        EXPECT_FALSE(across && beside) << "a rule at " << line.from.x;
    }
}

// The 8.5 x 14 sheets hold 24 lines from row 13 under a grid of four rows, and end in the standard notes.
TEST_F(DetailingPrintout, The85x14SheetsCountTheirPagesInTheHeadingGrid) {
    request.lines.assign(30, straightLine(100, "4", tenFeet, "S1"));
    request.lines[0].comment = "EACH FACE";
    const std::vector<Page> pages = printLayout(DetailingLayout::Legal);
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_EQ(pages[0].paper, (Paper{PaperSize::Legal, Orientation::Landscape}));
    EXPECT_EQ(rowAt(pages[0], 11), "Item|Barmark|Each|Pieces|Size|Length|Type|A|B|C|D|E|F/R|G|H|J|K|O|Notes");
    EXPECT_EQ(rowAt(pages[0], 13), "1|S1|100|100|#4|10-00|EACH FACE");
    EXPECT_EQ(rowAt(pages[1], 13), "25|S1|100|100|#4|10-00");
    EXPECT_TRUE(pageShows(pages[0], "Page 1 of 3           Release #: 5"));
    EXPECT_TRUE(pageShows(pages[2], "Page 3 of 3           Release #: 5"));
    EXPECT_TRUE(pageShows(pages[0], "Slopes on shear bars are 45 degrees unless otherwise shown"));
    EXPECT_TRUE(pageShows(pages[2], "REMARKS"));
}

// The shop's own heading lines stand in for the company profile at the top of the 11x17 and 8.5 x 14 sheets; a
// blank one keeps the profile's line of the same number, and the profile's fifth line is then left out.
TEST_F(DetailingPrintout, TheShopsHeadingLinesReplaceTheCompanyLines) {
    request.job.companyIndex = 1;
    shop.companies.companyTable = {{"ACME STEEL", "12 MILL ROAD", "SPRINGFIELD", "TEL 555-0100", "FAX 555-0101"}};
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    // The shop writes its four heading lines on preference lines 198 to 201.
    const auto setHeadingLines = [&](const std::array<std::string, 4>& lines) {
        for (int k = 0; k < 4; ++k) shop.preferences.setValue(198 + k, lines[static_cast<std::size_t>(k)]);
    };
    const auto topTexts = [](const Page& page) {
        std::vector<std::pair<std::string, std::pair<double, double>>> found;
        for (const TextOp& text : page.all<TextOp>())
            if (text.at.y < 7 * twipsPerTenth) found.push_back({text.text, {text.at.y, text.font.size}});
        return found;
    };
    const auto at = [](const auto& found, std::string_view text) {
        for (const auto& [shown, place] : found)
            if (shown == text) return place;
        return std::pair<double, double>{-1, -1};
    };

    // Without heading lines the profile prints as it always has: line 1 at 18 points, line 5 included.
    auto found = topTexts(printLayout(DetailingLayout::Tabloid).at(0));
    EXPECT_EQ(at(found, "ACME STEEL"), (std::pair<double, double>{0.25 * twipsPerTenth, 18}));
    EXPECT_EQ(at(found, "FAX 555-0101").second, 9);
    EXPECT_TRUE(
        rowAt(printLayout(DetailingLayout::Legal).at(0), 2).starts_with("ACME STEEL  TEL 555-0100  FAX 555-0101|"));

    // Only the third line set: 14 points at tenths 0.5 and 2.5, then 10 points at 4.7 and 6.2.
    setHeadingLines({"", "", "YARD 3", ""});
    found = topTexts(printLayout(DetailingLayout::Tabloid).at(0));
    EXPECT_EQ(at(found, "ACME STEEL"), (std::pair<double, double>{72, 14}));
    EXPECT_EQ(at(found, "12 MILL ROAD"), (std::pair<double, double>{360, 14}));
    EXPECT_NEAR(at(found, "YARD 3").first, 676.8, 1e-6);
    EXPECT_EQ(at(found, "YARD 3").second, 10);
    EXPECT_NEAR(at(found, "TEL 555-0100").first, 892.8, 1e-6);
    EXPECT_EQ(at(found, "TEL 555-0100").second, 10);
    EXPECT_EQ(at(found, "SPRINGFIELD").first, -1);
    EXPECT_EQ(at(found, "FAX 555-0101").first, -1);
    // Lines 1 and 4 are what the 8.5 x 14 grid's first cell takes, joined by a comma even when one is blank.
    EXPECT_TRUE(rowAt(printLayout(DetailingLayout::Legal).at(0), 2).starts_with("ACME STEEL  TEL"));
    setHeadingLines({"WEST YARD", "", "", ""});
    EXPECT_TRUE(rowAt(printLayout(DetailingLayout::Legal).at(0), 2).starts_with("WEST YARD,|"));
    setHeadingLines({"WEST YARD", "", "", "CALL 555-0199"});
    EXPECT_TRUE(rowAt(printLayout(DetailingLayout::Legal).at(0), 2).starts_with("WEST YARD,CALL 555-0199|"));
}

// The wide 8.5 x 14 heading: a box for the logo, four framed rows split at 82.5 tenths, the client, project and
// structure in bold, and a page count that always holds one page more than the sheets of bars.
TEST_F(DetailingPrintout, TheWide85x14HeadingFramesItsCellsAndCountsAPageMore) {
    shop.preferences.setValue(527, "2");
    request.job.customer = "CITY WORKS";
    request.release.dwgNo = "S-101";
    request.release.inputBy = "JD";
    request.lines.assign(30, straightLine(100, "4", tenFeet, "S1"));
    for (const bool totals : {true, false}) {
        const std::vector<Page> pages = printDetailing(
            DetailingLayout::Legal, [totals](DetailingChoices& choices) { choices.totalsPage = totals; });
        ASSERT_FALSE(printer.documents.empty());
        ASSERT_GE(pages.size(), 2U);
        EXPECT_TRUE(pageShows(pages[0], "Page 1 of 3")) << totals;
        EXPECT_TRUE(pageShows(pages[1], "Page 2 of 3")) << totals;
    }
    const Page page = printLayout(DetailingLayout::Legal).at(0);
    // Row y of an eighth-inch row band: from half a row above it to one and a half below; x in tenths, 144 twips each.
    const auto hasBox = [&](double left, double top, double right, double bottom) {
        return std::ranges::any_of(page.all<RectangleOp>(), [&](const RectangleOp& op) {
            return std::abs(op.box.left - left) < 0.5 && std::abs(op.box.top - top) < 0.5 &&
                   std::abs(op.box.right - right) < 0.5 && std::abs(op.box.bottom - bottom) < 0.5;
        });
    };
    EXPECT_TRUE(hasBox(0, 270, 4320, 630 + 0.812 * 1440));
    for (const double row : {2, 4, 6, 8}) {
        const double top = (row - 0.5) * 180;
        EXPECT_TRUE(hasBox(4320, top, 135 * 144, top + 360)) << row;
        const auto rules = std::ranges::count_if(page.all<LineOp>(), [&](const LineOp& op) {
            return op.from.x == op.to.x && std::min(op.from.y, op.to.y) == top && op.from.x > 4320 &&
                   op.from.x < 135 * 144;
        });
        EXPECT_EQ(rules, 1) << row;
        EXPECT_TRUE(std::ranges::any_of(page.all<LineOp>(), [&](const LineOp& op) {
            return op.from.x == 82.5 * 144 && std::min(op.from.y, op.to.y) == top;
        })) << row;
    }
    const auto textAt = [&](std::string_view text) {
        const auto texts = page.all<TextOp>();
        const auto found = std::ranges::find(texts, std::string(text), &TextOp::text);
        return found == texts.end() ? std::optional<TextOp>{} : std::optional<TextOp>{*found};
    };
    const std::tuple<std::string, double, double, bool> cells[] = {
        {"CLIENT: CITY WORKS", 32, 4, true},
        {"PROJECT: " + request.job.jobName.trimmed(), 32, 6, true},
        {"PART OF STRUCTURE: " + request.release.materialUsage.trimmed(), 32, 8, true},
        {"Refer to Drawings: S-101", 84, 6, false},
        {"Drawn By: JD", 84, 8, false},
    };
    for (const auto& [text, x, row, bold] : cells) {
        const auto op = textAt(text);
        ASSERT_TRUE(op) << text;
        EXPECT_NEAR(op->at.x, x * 144, 0.5) << text;
        EXPECT_NEAR(op->at.y / 180, row, 0.3) << text;
        EXPECT_EQ(op->font.bold, bold) << text;
    }
    EXPECT_FALSE(pageShows(page, "Customer: CITY WORKS"));
}

// The placing list's heading in its standard form and in the forms of three shops: one names the release alone in
// bold and the job's two location lines, and moves the drawing and the material out of their way; one adds the
// delivery, its shipping, the account and, on the first page, the weight of the whole list; one has the company at
// the left, the job in the middle, and the page number lower.
TEST_F(DetailingPrintout, TheShopsOwnPlacingHeadingsNameWhatTheyAskFor) {
    request.job.companyIndex = 1;
    shop.companies.companyTable = {{"ACME STEEL", "12 MILL ROAD", "SPRINGFIELD", "TEL 555-0100", "FAX 555-0101"}};
    request.job.location1 = "MAIN ST";
    request.job.location2 = "EAST END";
    request.release.dwgNo = "S-101";
    request.release.dateToDeliver = "12/01/26";
    request.release.note[9] = "TRUCK";
    request.release.relDescriptor = "A12";
    // 125 + 668 + 13 pounds, as the totals page weighs them.
    request.lines = {hooked, straightLine(100, "4", tenFeet, "S1"), noteLine("`>"), straightLine(2, "4", tenFeet)};
    const std::string release = releaseNameFromDatPath("1234-5");
    constexpr auto right = PrintAlign::Right;
    const struct {
        std::string_view variant;
        std::vector<ShownText> shown;
        std::vector<std::string> absent;
    } cases[] = {
        {"",
         {{"Release Number " + release, 76, 1.4, right},
          {"PIER 2 FOOTING", 0, 4.2, PrintAlign::Left, true},
          {"Drawing S-101", 0, 5.6},
          {"Material  GR60", 0, 7},
          {"ACME STEEL", 30, 1.4},
          {"Page 1", 76, 4.2, right}},
         {"MAIN ST", "Ship Via TRUCK", "Account Code A12"}},
        {"customerStyleDetailHeading",
         {{release, 76, 1.4, right, true},
          {"MAIN ST", 0, 4.2},
          {"EAST END", 0, 5.6},
          {"Drawing S-101", 0, 7},
          {"Material  GR60", 66, 11.2, right}},
         {"Release Number " + release, "PIER 2 FOOTING"}},
        {"customerStyleDropInchZero",
         {{"Delivery Date 12/01/26", 76, 7, right},
          {"Ship Via TRUCK", 76, 8.4, right},
          {"Total Wt Lbs 806", 76, 9.8, right},
          {"Account Code A12", 0, 8.4},
          {"Material  GR60", 0, 7}},
         {"MAIN ST"}},
        {"isCustomerDetailingVariant",
         {{"ACME STEEL", 0, 4.2},
          {"12 MILL ROAD", 0, 5.6},
          {"Job No 1234", 76, 4.2, right},
          {"Release Number " + release, 76, 5.6, right},
          {"RIVER BRIDGE", 30, 4.2},
          {"NORTH CONCRETE", 30, 5.6},
          {"PIER 2 FOOTING", 30, 7},
          {"Page 1", 76, 8.4, right}},
         {"Drawing S-101", "Material  GR60"}},
    };
    for (const auto& given : cases) {
        // The shop is known by its name, as variants.TXT lists the pieces of it.
        shop.variants = customerVariantsOf(shop.companies.companyTable[0],
                                           parseNameFragments(std::string(given.variant) + "=ACME"));
        const std::vector<Page> pages = printLayout(DetailingLayout::Portrait);
        ASSERT_EQ(pages.size(), 3U);
        for (const ShownText& shown : given.shown) expectShown(pages[0], shown, given.variant);
        for (const std::string& text : given.absent) EXPECT_FALSE(pageShows(pages[0], text)) << text << given.variant;
    }
    // The weight is the first page's alone; the delivery heads every page.
    shop.variants = {};
    shop.variants.customerStyleDropInchZero = true;
    const std::vector<Page> pages = printLayout(DetailingLayout::Portrait);
    expectShown(pages[1], {"Ship Via TRUCK", 76, 8.4, right}, "on page 2");
    EXPECT_FALSE(pageShows(pages[1], "Total Wt Lbs 806"));
    EXPECT_FALSE(pageShows(pages[2], "Total Wt Lbs 806"));
}

// The 8.5 x 14 heading of the shop that always has the wide style lacks the release and material that the shop
// choosing the style has, and its sheets have no drafting notes. Another shop titles the standard grid.
TEST_F(DetailingPrintout, The85x14HeadingsOfTheShopsThatAskForThem) {
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    request.release.matCode = "EP";
    const std::string material = coatingNameOfCode("EP", shop) + " GR60";
    const std::string releaseHead = "1234-5           Release #: 5";
    const std::string notes = "All Dimensions are out to out of bars";
    const struct {
        std::string_view variant;
        int headingStyle;
        std::vector<ShownText> shown;
        std::vector<std::string> absent;
    } cases[] = {
        {"", 0, {{material, 48.09, 0}, {notes, 8, 61}}, {"DETAIL PLACING SHEET", "CLIENT: NORTH CONCRETE"}},
        {"customerStyleCutSheet", 0, {{"DETAIL PLACING SHEET", 55, 0}, {notes, 8, 61}}, {material}},
        {"", 2, {{"CLIENT: NORTH CONCRETE", 32, 4, PrintAlign::Left, true}, {material, 104, 8}, {notes, 8, 61}}, {}},
        {"customerStyleDetailPage",
         0,
         {{"CLIENT: NORTH CONCRETE", 32, 4, PrintAlign::Left, true}, {"Page 1 of 2", 84, 2}},
         {material, releaseHead, notes, "Slopes on shear bars are 45 degrees unless otherwise shown"}},
    };
    for (const auto& given : cases) {
        // The shop is known by its name, as variants.TXT lists the pieces of it.
        shop.variants =
            customerVariantsOf({"ACME STEEL"}, parseNameFragments(std::string(given.variant) + "=ACMESTEEL"));
        shop.preferences.setValue(527, std::to_string(given.headingStyle));
        const Page page = printLayout(DetailingLayout::Legal).at(0);
        for (const ShownText& shown : given.shown) expectShown(page, shown, given.variant);
        for (const std::string& text : given.absent) EXPECT_FALSE(pageShows(page, text)) << text << given.variant;
        if (given.headingStyle == 2) expectShown(page, {releaseHead, 84, 0, PrintAlign::Left, true}, "chosen");
        // The wide style splits its heading rows once, at 82.5 tenths.
        const bool wide = given.headingStyle == 2 || given.variant == "customerStyleDetailPage";
        const bool split = std::ranges::any_of(page.all<LineOp>(), [](const LineOp& op) {
            return op.from.x == 82.5 * twipsPerTenth && std::min(op.from.y, op.to.y) == 1.5 * twipsPerEighth;
        });
        EXPECT_EQ(split, wide) << given.variant;
    }
}

// The cut sheet's title takes the shop's colour (4 is dark red, red in the lowest byte) and its own picture in the
// corner, and the first sheet alone carries the steel note when the shop asks for it with 1.
TEST_F(DetailingPrintout, TheCutSheetTitleHasTheShopsColourPictureAndSteelNote) {
    request.lines.assign(30, straightLine(100, "4", tenFeet, "S1"));
    // The shop sets them on preference lines 50, 169 and 300.
    shop.preferences.setValue(50, "4");
    shop.preferences.setValue(169, "C:\\SHEET.BMP");
    disk.put("C:\\SHEET.BMP", "BM" + std::string(60, '\0'));
    for (const int note : {1, 2}) {
        shop.preferences.setValue(300, std::to_string(note));
        const std::vector<Page> pages = printLayout(DetailingLayout::CutSheet);
        ASSERT_EQ(pages.size(), 3U);
        for (const TextOp& text : pages[0].all<TextOp>()) {
            if (text.text == "REBAR CUT SHEET & SHIPPING LIST") {
                EXPECT_EQ(text.font.color, 0x000080);
            }
        }
        const std::vector<ImageOp> pictures = pages[0].all<ImageOp>();
        ASSERT_EQ(pictures.size(), 1U);
        EXPECT_EQ(pictures[0].box, PageBox::sized(0, 0, 0.75 * twipsPerInch, 0.75 * twipsPerInch));
        if (note == 1) {
            const ShownText lines[] = {{"Reinforcing Steel:", 80, 0},
                                       {"To be ASTM 615 Grade 60", 80, 1.4},
                                       {"#3 and Smaller to be Grade 40", 80, 2.8}};
            for (const ShownText& line : lines) expectShown(pages[0], line, "sheet 1");
            // The last line would run off the paper from 80: it ends at the paper's edge.
            const std::vector<TextOp> texts = pages[0].all<TextOp>();
            const auto last =
                std::ranges::find(texts, std::string("All steel to be Imported unless Noted"), &TextOp::text);
            ASSERT_NE(last, texts.end());
            EXPECT_LE(textBounds(*last).right, pages[0].paper.printableArea().right + 1);
            EXPECT_NEAR(last->at.y / twipsPerEighth, 4.2, 0.1);
        } else {
            EXPECT_FALSE(pageShows(pages[0], "Reinforcing Steel:"));
        }
        EXPECT_FALSE(pageShows(pages[1], "Reinforcing Steel:"));
        EXPECT_FALSE(pageShows(pages[2], "Reinforcing Steel:"));
    }
}

// The shop that sets line 464 to 1 is asked for its bottom-left text until it answers 1 to 4, and its cut sheets
// have no size column; the 11x17 block keeps its own.
TEST_F(DetailingPrintout, TheShopAskedForItsBottomLeftTextHasNoSizeColumn) {
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    shop.preferences.setValue(464, "1");
    prompter.type("Bottom Left Text", "9").type("Bottom Left Text", "2");
    const Page sheet = printLayout(DetailingLayout::CutSheet).at(0);
    EXPECT_EQ(prompter.errorSounds(), 1);
    for (const std::string_view text : {"#2", "#11", "OTHER", "LOAD", "668"})
        EXPECT_FALSE(pageShows(sheet, text)) << text;
    EXPECT_TRUE(pageShows(sheet, "CUSTOMER:"));
    EXPECT_TRUE(pageShows(sheet, "SHEET 1 OF 2"));

    prompter.type("Bottom Left Text", "4");
    EXPECT_TRUE(pageShows(printLayout(DetailingLayout::Tabloid).at(0), "LOAD"));
}

// The drafting notes of the 8.5 x 14 sheets stand from 8 tenths; only the sheet of the totals chart moves them with
// the shift of line 315, as it moves the chart.
TEST_F(DetailingPrintout, Only85x14ChartSheetsMoveTheirNotesWithTheShift) {
    request.lines.assign(30, straightLine(100, "4", tenFeet, "S1"));
    shop.preferences.setValue(315, "2.5");
    const std::vector<Page> pages = printLayout(DetailingLayout::Legal);
    ASSERT_EQ(pages.size(), 3U);
    const std::string note = "All Dimensions are out to out of bars";
    expectShown(pages[0], {note, 8, 61}, "sheet 1");
    expectShown(pages[1], {note, 8, 61}, "sheet 2");
    expectShown(pages[2], {note, 33, 61}, "the chart's sheet");
}

// One shop's cut sheets name the job above the customer in their block; the 11x17 block keeps its order.
TEST_F(DetailingPrintout, OneShopsCutSheetBlockNamesTheJobFirst) {
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    shop.variants = customerVariantsOf({"ACME STEEL"}, parseNameFragments("customerStyleContractorFirst=ACMESTEEL"));
    const Page sheet = printLayout(DetailingLayout::CutSheet).at(0);
    // The block's rows 54 and 55 stand at 55.0 and 56.2.
    expectShown(sheet, {"JOB:", 34, 55}, "first");
    expectShown(sheet, {"RIVER BRIDGE", 46, 55}, "first");
    expectShown(sheet, {"CUSTOMER:", 34, 56.2}, "second");
    expectShown(sheet, {"NORTH CONCRETE", 46, 56.2}, "second");
    // 30 lines a sheet: row 54 at 2 x 30 - 43 + 54 = 71.
    expectShown(printLayout(DetailingLayout::Tabloid).at(0), {"CUSTOMER:", 34, 71}, "11x17");
}

// The size rows of a sheet block name a metric job's own sizes. 60 m of 10M weigh 103 pounds and 144 m of 15M 498,
// which the block shows as 46.7 and 225.9 kg. A release without a grade prints no "GR" alone.
TEST_F(DetailingPrintout, TheSheetBlockNamesAMetricJobsSizesAndNoEmptyGrade) {
    request.job.szIsh = "H";
    request.job.lenIm = "M";
    request.release.grade = "";
    request.lines = {straightLine(10, "10", 6000), straightLine(24, "15", 6000)};
    const auto sizeColumn = [](const Page& page, double y) {
        std::vector<TextOp> texts = page.all<TextOp>();
        std::erase_if(texts, [&](const TextOp& text) {
            return std::abs(text.at.y / twipsPerEighth - y) > 0.3 || text.at.x >= 26 * twipsPerTenth;
        });
        std::ranges::sort(texts, {}, [](const TextOp& text) { return text.at.x; });
        std::string row;
        for (const TextOp& text : texts) row += (row.empty() ? "" : "|") + text.text;
        return row;
    };
    const Page sheet = printLayout(DetailingLayout::Tabloid, hardMetricUnits).at(0);
    const std::pair<double, std::string> rows[] = {
        {71, "10m|=|47|45m"}, {72.2, "15m|=|226|55m"}, {73.4, "20m"},        {74.6, "25m"},
        {75.8, "30m|OTHER"},  {77, "35m|SHEET|=|273"}, {78.2, "LOAD|=|273"},
    };
    for (const auto& [y, row] : rows) EXPECT_EQ(sizeColumn(sheet, y), row) << y;
    EXPECT_FALSE(pageShows(sheet, "#4"));

    // Soft-metric sizes stand for #3 to #11; 60 m of 10 (#3) weigh 74 pounds.
    const Page soft = printLayout(DetailingLayout::Tabloid, softMetricUnits).at(0);
    EXPECT_EQ(sizeColumn(soft, 71), "10mm|=|34|29mm");
    EXPECT_EQ(sizeColumn(soft, 75.8), "22mm|OTHER");

    for (const DetailingLayout layout : {DetailingLayout::Tabloid, DetailingLayout::Legal, DetailingLayout::CutSheet})
        for (const Page& page : printLayout(layout, hardMetricUnits))
            EXPECT_EQ(std::ranges::count(textsOf(page), "GR"), 0) << static_cast<int>(layout);
}

TEST(PictureNotes, NameAPictureOfTheMiscFolderWithItsSizeAndPlace) {
    const struct {
        const char* note;
        std::optional<PictureNote> picture;
    } cases[] = {
        {"@@ABCWXYZ@@WALL.WMF 3X2 @1.5", PictureNote{"WALL.WMF", 1.5, 3, 2}},
        {"@@ABCWXYZ@@wall.wmf", PictureNote{"WALL.WMF", 0, 0, 0}},
        {"@@ABCWXYZ@@", PictureNote{}},
        {"WALL.WMF 3X2", std::nullopt},
        {"@@ABCWXYZ@@..\\SYSTEM\\WALL.WMF", std::nullopt},
        {"@@ABCWXYZ@@C:WALL.BMP", std::nullopt},
    };
    for (const auto& given : cases) {
        const std::optional<PictureNote> read = readPictureNote(given.note);
        ASSERT_EQ(read.has_value(), given.picture.has_value()) << given.note;
        if (!read) continue;
        EXPECT_EQ(read->file, given.picture->file) << given.note;
        EXPECT_DOUBLE_EQ(read->left, given.picture->left) << given.note;
        EXPECT_DOUBLE_EQ(read->height, given.picture->height) << given.note;
        EXPECT_DOUBLE_EQ(read->width, given.picture->width) << given.note;
    }
    // Above 15 the figures are millimetres.
    const std::optional<PictureNote> metric = readPictureNote("@@ABCWXYZ@@WALL.WMF 30X50 @25");
    ASSERT_TRUE(metric);
    EXPECT_NEAR(metric->height, 1.181, 0.001);
    EXPECT_NEAR(metric->width, 1.969, 0.001);
    EXPECT_NEAR(metric->left, 0.984, 0.001);
}

TEST_F(DetailingPrintout, ASheetShowsTheWeightOrTheShapeOfEachLineWhenTheShopAsks) {
    request.lines = {straightLine(100, "4", tenFeet, "S1"), hooked};
    writePreference(shop, &Settings::placingListWeightColumn, std::string("Y"));
    std::vector<Page> pages = printLayout(DetailingLayout::CutSheet);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(rowAt(pages[0], 7), "QTY|SIZE|LENGTH|MARK|LB|TYP|A|B|C|D|E|F/R|G|J|O|H|K");
    EXPECT_EQ(rowAt(pages[0], 9), "100|#4|10-00|S1|668");

    // The small shape has its values too, in bold 6 point.
    writePreference(shop, &Settings::placingListWeightColumn, std::string("N"));
    writePreference(shop, &Settings::placingListShapes, std::string("A"));
    prompter.answer("bent bar shape on each line", Answer::Yes);
    writeFileBytes(R"(C:\QUENRA\SYSTEM\pix\T80.PCS)", "\x80", disk);
    request.lines = {bentBars(12, "5", "A1", "80", tenFeet, {{Dim::B, 480}})};
    pages = printLayout(DetailingLayout::CutSheet);
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(pages[0].all<DotsOp>().empty());
    const std::vector<TextOp> texts = pages[0].all<TextOp>();
    const auto value = std::ranges::find(texts, "10-0", &TextOp::text);
    ASSERT_NE(value, texts.end());
    EXPECT_TRUE(value->font.bold && value->font.size == 6);
}

TEST_F(DetailingPrintout, ContinuedNotesOf11x17PrintAsOneRowOfUpToFourParts) {
    for (const char* part : {"TIE AT__", "EVERY__", "SECOND__", "CROSSING__", "BOTH WAYS__"})
        request.lines.push_back(noteLine(part));
    request.lines.push_back(straightLine(100, "4", tenFeet, "S1"));
    const std::vector<Page> pages = printLayout(DetailingLayout::Tabloid);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(rowAt(pages[0], 9), "TIE AT EVERY SECOND CROSSING");
    EXPECT_EQ(rowAt(pages[0], 11), "BOTH WAYS");
    EXPECT_EQ(rowAt(pages[0], 13), "6|1|100|#4|10-00|S1");
}

// Each tag is two rows of three texts, 1.25 inches below the one before.
TEST_F(DetailingPrintout, EachPiecemarkLinePrintsAPageOfFourTags) {
    shop.settings.pieceMarkMode = true;
    request.release.releaseNumber = "B01-27";
    BarlineRecord piece = straightLine(1, "4", tenFeet, "S1");
    piece.comment = "PM,12-A,5";
    piece.accDesc = "WALL PANEL";
    request.lines = {piece, straightLine(2, "4", tenFeet, "S2"), piece};
    const std::vector<Page> pages = printLayout(DetailingLayout::Portrait);
    ASSERT_EQ(pages.size(), 2U);
    for (const char* text : {"12", "B01", "5", "A", "-27", "WALL PANEL"})
        EXPECT_EQ(std::ranges::count(textsOf(pages[0]), text), 4) << text;
    const std::vector<TextOp> texts = pages[0].all<TextOp>();
    const auto count = std::ranges::find(texts, "5", &TextOp::text);
    ASSERT_NE(count, texts.end());
    EXPECT_DOUBLE_EQ(count->at.x, 28 * twipsPerTenth);
    EXPECT_DOUBLE_EQ(count->at.y, 1.25 * twipsPerTenth);
}

// Columns from 1: the Rq at 1, the quantity at 7, the size at 14, the length at 23, the mark at 32, the type at 41,
// the dimension of slot s at 6 s + 12, and the note at 90.
TEST_F(DetailingPrintout, TheTextCopyHoldsEachRowInItsColumns) {
    writePreference(shop, &Settings::placingListTextCopy, true);
    BarlineRecord noted = straightLine(100, "4", tenFeet, "S1");
    noted.comment = "TOP BARS";
    request.lines = {hooked, noted, noteLine("SEE DETAIL 5")};
    printLayout(DetailingLayout::Portrait);
    const std::vector<std::string> copy = textLines(disk.read(shop.settings.miscFolder + "detlist.TXT"));
    ASSERT_EQ(copy.size(), 4U);
    EXPECT_EQ(copy[0].substr(0, 43), "REQ   QTY    SIZE     LNGTH    MARK     TYP");
    EXPECT_EQ(copy[1].substr(0, 42), "1     12     #5       10-00    A1       17");
    EXPECT_EQ(copy[1].substr(6 * 7 + 12 - 1, 4), "2-00");
    EXPECT_EQ(copy[2].substr(89), "TOP BARS");
    EXPECT_EQ(copy[3], std::string(6, ' ') + "SEE DETAIL 5"); // a note line is field 1
}

/// How near the letters of a text come to an upright rule or side of the box around them, in twips; 0 for one that
/// crosses them.
double roomToTheRules(const Page& page, const TextOp& text) {
    const PageBox ink = textBounds(text);
    const double middle = (ink.top + ink.bottom) / 2;
    std::vector<double> uprights;
    for (const LineOp& line : page.all<LineOp>())
        if (line.from.x == line.to.x && std::min(line.from.y, line.to.y) < middle &&
            std::max(line.from.y, line.to.y) > middle)
            uprights.push_back(line.from.x);
    for (const RectangleOp& box : page.all<RectangleOp>())
        if (box.box.top < middle && box.box.bottom > middle)
            uprights.insert(uprights.end(), {box.box.left, box.box.right});
    double room = 1e9;
    for (const double x : uprights) {
        if (x >= ink.left && x <= ink.right) return 0;
        room = std::min({room, std::abs(x - ink.left), std::abs(x - ink.right)});
    }
    return room;
}

// A size with its grade is about as wide as the size column of the label list and the bending details, and wider
// than that of the varying straight bars: each is kept in its cell, set smaller where it must be, and no letter comes
// within 0.02 inch of a rule. The placing lists keep their dimensions and notes clear in the same way.
TEST_F(DetailingPrintout, AWideTextStandsClearOfTheRulesOfItsCell) {
    request.release.grade = "";
    BarlineRecord long501 =
        bentBars(24, "5", "501", "17", 21 * 48, {{Dim::A, 48}, {Dim::B, 48}, {Dim::C, 19 * 48 + 16}});
    BarlineRecord noted = straightLine(26, "4", 24 * 48 + 32);
    noted.comment = "Horizontals each face";
    noted.varyGroup = 1;
    request.lines = {long501, noted};
    const struct {
        DetailingLayout layout;
        std::vector<std::string> texts;
    } cases[] = {
        {DetailingLayout::Portrait, {"#5 Gr60", "#4 Gr60", "19-04", "Horizontals each face"}},
        {DetailingLayout::Landscape, {"#5 Gr60", "19-04", "Horizontals each face"}},
        {DetailingLayout::LabelList, {"#5 Gr60", "#4 Gr60"}},
        {DetailingLayout::VaryingStraightBars, {"#4 Gr60"}},
        {DetailingLayout::BendingDetails, {"#5 Gr60", "19-04"}},
    };
    for (const auto& given : cases) {
        if (given.layout == DetailingLayout::BendingDetails) prompter.answer("Heading on Every Page", Answer::Yes);
        if (given.layout == DetailingLayout::LabelList)
            prompter.type("Enter Label List Title", "LABEL LIST")
                .answer("Print Release #", Answer::No)
                .answer("Heading on Every Page", Answer::Yes)
                .answer("Include Notes", Answer::Yes)
                .type("Label List Indent", "");
        const Page page = printLayout(given.layout).at(0);
        const std::vector<TextOp> texts = page.all<TextOp>();
        for (const std::string& shown : given.texts) {
            const auto text = std::ranges::find(texts, shown, &TextOp::text);
            ASSERT_NE(text, texts.end()) << shown;
            EXPECT_GE(roomToTheRules(page, *text), 0.02 * twipsPerInch)
                << shown << " on layout " << static_cast<int>(given.layout);
        }
    }
}

// The 8.5 x 14 notes stand at 0.8, 3.25, 6.5 and 10 inches; each ends 0.2 inch before the next begins and the last
// 0.1 inch inside the box, all in one size, the largest up to 8 points that lets them.
TEST_F(DetailingPrintout, The85x14StandardNotesStopBeforeEachOther) {
    request.lines = {hooked};
    const Page page = printLayout(DetailingLayout::Legal).at(0);
    const std::vector<TextOp> texts = page.all<TextOp>();
    const std::pair<std::string, double> notes[] = {
        {"All Dimensions are out to out of bars", 8},
        {"\"O\" Dimensions (over all) only shown where critical", 32.5},
        {"Standard hooks used unless \"J\" Dimension shown", 65},
        {"Slopes on shear bars are 45 degrees unless otherwise shown", 100}};
    const double ends[] = {30.5, 63, 98, 134};
    std::vector<double> sizes;
    for (std::size_t k = 0; k < std::size(notes); ++k) {
        const auto note = std::ranges::find(texts, notes[k].first, &TextOp::text);
        ASSERT_NE(note, texts.end()) << notes[k].first;
        EXPECT_NEAR(note->at.x, notes[k].second * twipsPerTenth, 1) << notes[k].first;
        EXPECT_LE(textBounds(*note).right, ends[k] * twipsPerTenth + 1) << notes[k].first;
        sizes.push_back(note->font.size);
    }
    EXPECT_LT(sizes[0], 8);
    EXPECT_TRUE(std::ranges::all_of(sizes, [&](double size) { return size == sizes[0]; }));
}

// The 11x17 and 8.5 x 14 sheets have a column for the note, so a line with a J dimension keeps its note on its row.
TEST_F(DetailingPrintout, TheLargeSheetsKeepTheNoteOfALineWithJOHOrKOnItsRow) {
    BarlineRecord hookedJ =
        bentBars(26, "4", "401", "17", 144, {{Dim::A, 96}, {Dim::B, 40}, {Dim::C, 96}, {Dim::J, 40}});
    hookedJ.comment = "END BARS";
    request.lines = {hookedJ, straightLine(100, "4", tenFeet, "S1")};
    EXPECT_EQ(rowAt(printLayout(DetailingLayout::Tabloid).at(0), 9),
              "1|END BARS|1|26|#4|3-00|401|17|2-00|-10|2-00|-10");
    EXPECT_EQ(rowAt(printLayout(DetailingLayout::Tabloid).at(0), 11), "2|1|100|#4|10-00|S1");
    const Page legal = printLayout(DetailingLayout::Legal).at(0);
    EXPECT_TRUE(rowAt(legal, 13).ends_with("END BARS")) << rowAt(legal, 13);
    EXPECT_TRUE(rowAt(legal, 15).starts_with("2|")) << rowAt(legal, 15);
    // The portrait list has no room beside the J column: the note takes a row of its own.
    EXPECT_EQ(rowAt(printLayout(DetailingLayout::Portrait).at(0), 17), "END BARS");
}

// The release number of the cut sheet's block stands in 18 points centred on 9.5 inches, its top at 7.025 inches, so
// that its figures end 0.05 inch or more above the drawn-by line at row 58.6.
TEST_F(DetailingPrintout, TheCutSheetsReleaseNumberStandsClearOfTheDrawnByLine) {
    request.lines = {hooked};
    const Page page = printLayout(DetailingLayout::CutSheet).at(0);
    const std::vector<TextOp> texts = page.all<TextOp>();
    const auto number = std::ranges::find(texts, std::string("1234-5"), &TextOp::text);
    const auto drawnBy = std::ranges::find_if(texts, [](const TextOp& text) { return text.text.starts_with("DR:"); });
    ASSERT_NE(number, texts.end());
    ASSERT_NE(drawnBy, texts.end());
    EXPECT_NEAR(number->at.y, 70.25 * twipsPerTenth, 1);
    EXPECT_NEAR((textBounds(*number).left + textBounds(*number).right) / 2, 95 * twipsPerTenth, 1);
    EXPECT_NEAR(drawnBy->at.y, 58.6 * twipsPerEighth, 1);
    const double baseline = number->at.y + TextMetrics(number->font).ascent();
    EXPECT_GE(drawnBy->at.y - baseline, 0.05 * twipsPerInch);
}

// The portrait placing list prints in the font of the printed lists, 7.2 points when the shop gives no size; every
// other layout, the label list on its portrait page too, prints in the font for reports. The printer dialog names
// the font that the layout prints in.
TEST_F(DetailingPrintout, OnlyThePortraitPlacingListPrintsInTheFontOfThePrintedLists) {
    BarlineRecord varied = straightLine(3, "4", tenFeet, "V1");
    varied.varyGroup = 1;
    request.lines = {hooked, varied};
    writePreference(shop, &Settings::printoutFontName, "Courier New");
    writePreference(shop, &Settings::textPrintFontName, "Courier");
    writePreference(shop, &Settings::textPrintFontSize, 9.75);
    const auto fontOf = [](const Page& page, std::string_view shown) {
        const std::vector<TextOp> texts = page.all<TextOp>();
        const auto text = std::ranges::find(texts, shown, &TextOp::text);
        return text == texts.end() ? PageFont{.name = "none"} : text->font;
    };
    const struct {
        DetailingLayout layout;
        double printedListSize;
        std::string name;
        double size;
    } cases[] = {
        {DetailingLayout::Portrait, 0, "Courier New", 7.2},
        {DetailingLayout::Portrait, 8.5, "Courier New", 8.5},
        {DetailingLayout::Landscape, 8.5, "Courier", 9.75},
        {DetailingLayout::VaryingStraightBars, 8.5, "Courier", 9.75},
    };
    for (const auto& given : cases) {
        writePreference(shop, &Settings::printoutFontSize, given.printedListSize);
        printer.dialogs.clear();
        const Page page = printLayout(given.layout).at(0);
        const std::string shown = given.layout == DetailingLayout::VaryingStraightBars ? "LENGTH" : "A1";
        EXPECT_EQ(fontOf(page, shown).name, given.name) << static_cast<int>(given.layout);
        EXPECT_EQ(fontOf(page, shown).size, given.size) << static_cast<int>(given.layout);
        ASSERT_EQ(printer.dialogs.size(), 1U);
        EXPECT_EQ(printer.dialogs[0].fontText, printFontText(given.name, given.size));
    }
}

} // namespace
} // namespace torvik
