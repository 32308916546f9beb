#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/lengths/conversion.h"
#include "core/text/text_lines.h"
#include "print/barlist/barlist_form.h"
#include "print/barliststyles/landscape_list.h"
#include "print/page/canvas.h"
#include "support/barlist_bench.h"
#include "support/rule_clearance.h"
#include "support/text_bounds.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr Length tenFeet = 480;

std::optional<TextOp> textOf(const Page& page, std::string_view wanted) {
    for (const TextOp& text : page.all<TextOp>())
        if (text.text == wanted) return text;
    return std::nullopt;
}

/// Where the text ends, in tenths of an inch from the list's own left edge.
double rightEdgeOf(const Page& page, std::string_view wanted, double y) {
    for (const TextOp& text : page.all<TextOp>())
        if (text.text == wanted && std::abs(text.at.y / twipsPerEighth - y) < 0.3)
            return textBounds(text).right / twipsPerTenth - 3;
    return -1;
}

class LandscapeList : public testing::Test, public BarlistBench {
protected:
    /// The default bundling file: bars of `size` come 150 to a bundle at 10 feet.
    void bundleTenFeetOf(int size) {
        std::vector<std::string> values(30 * 18, "0");
        values.at(18 * static_cast<std::size_t>(size - 2) + 8) = "150";
        values.at(18 * static_cast<std::size_t>(size - 2) + 9) = "10-0";
        const std::string folder = dataFolder(shop.settings, "BUNDLING");
        ensureFolder(folder, disk);
        writeFileBytes(pathOfName(folder, "default"), textFromLines(values), disk);
    }

    std::vector<Page> printLandscape() {
        return print(BarlistStyle::Landscape, [](PrintoutChoices& c) { c.kind = BarlistKind::Landscape; });
    }

    Settings& settings = shop.settings;
};

// Below the heading, the job's box takes lines 0 to 2 and the weight summary its three lines of headings, a row for
// each size, TOTALS and a closing line. Line n stands at 11 + 2n eighths.
TEST_F(LandscapeList, BentBarsStandOneToALineAndStraightBarsInThreeColumns) {
    BarlineRecord radius = bentBars(2, "6", "B1", "17", tenFeet, {{Dim::F, 80}, {Dim::R, 48}});
    radius.holdDims = 6; // F is bent in the field
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}}), radius,
                     straightLine(100, "4", tenFeet, "S1"), straightLine(100, "4", tenFeet, "S2"),
                     straightLine(100, "4", tenFeet, "S3")};
    const std::vector<Page> pages = printLandscape();
    ASSERT_EQ(pages.size(), 1U);
    const Page& page = pages[0];
    EXPECT_EQ(pages[0].paper, (Paper{PaperSize::Letter, Orientation::Landscape}));

    EXPECT_EQ(rowAt(page, 8.4), "Sheet No.:|1 of 1");
    EXPECT_EQ(rowAt(page, 17), "WEIGHT SUMMARY (LBS)");
    EXPECT_EQ(rowAt(page, 23), "#4|300|2004|300|2004");
    // 12 #5 of 10 feet weigh 125.16 pounds, 2 #6 30.04 and 300 #4 2004.
    EXPECT_TRUE(rowAt(page, 29).starts_with("TOTALS|")) << rowAt(page, 29);
    EXPECT_TRUE(rowAt(page, 29).ends_with("|300|2004|314|2159")) << rowAt(page, 29);

    EXPECT_EQ(rowAt(page, 37), "QTY|SIZE|LENGTH|MARK|TYP|A|B|C|D|E|F/R|G|J|O|H|K|LB");
    EXPECT_EQ(rowAt(page, 39), "12|#5|10-00|A1|17|2-00|8-00|125");
    EXPECT_EQ(rowAt(page, 41), ""); // a new size is set apart
    EXPECT_EQ(rowAt(page, 43), "2|#6|10-00|B1|17|30");
    const auto f = textOf(page, "1-08FB");
    const auto r = textOf(page, "1-00");
    ASSERT_TRUE(f && r);
    EXPECT_LT(f->at.y, 43 * twipsPerEighth);
    EXPECT_GT(r->at.y, f->at.y + f->font.size * twipsPerPoint);
    EXPECT_EQ(textsAtRules(page, cellMargin - 1), std::vector<std::string>{});

    // The table follows two lines under the bent bars, its columns 3.4 inches apart.
    EXPECT_EQ(rowAt(page, 47), "QTY|SIZE|LENGTH|MARK|LB|QTY|SIZE|LENGTH|MARK|LB|QTY|SIZE|LENGTH|MARK|LB");
    EXPECT_EQ(rowAt(page, 49), "100|#4|10-00|S1|668|100|#4|10-00|S2|668|100|#4|10-00|S3|668");
    const auto s2 = textOf(page, "S2");
    ASSERT_TRUE(s2);
    EXPECT_DOUBLE_EQ(s2->at.x, (3 + 34 + 18) * twipsPerTenth);
}

// A size/grade that no material weighs leaves its line out of the summary's figures, so the summary names it.
TEST_F(LandscapeList, TheSummaryNamesTheLinesThatItCouldNotWeigh) {
    request.lines = {straightLine(100, "4", tenFeet, "S1"), straightLine(3, "5X", tenFeet, "S2")};
    request.lines[1].line = 2;
    const std::vector<Page> pages = printLandscape();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(rowAt(pages[0], 23), "#4|100|668|100|668");
    EXPECT_EQ(rowAt(pages[0], 30), "Not Weighed, Size/Grade Not In Material File: Line 2");
    EXPECT_EQ(std::ranges::count(textsOf(pages[0]), "S2"), 1);
}

// Without bent bars the table starts under the summary, on line 11, with room for 3 x 13 entries. When the last bar
// fills it, what follows goes under the table, which here means a page of its own.
TEST_F(LandscapeList, WhatFollowsAFullTableNeverPrintsOverIt) {
    request.lines.assign(39, straightLine(1, "4", tenFeet));
    request.release.note[0] = "DELIVER FRIDAY";
    const std::vector<Page> pages = printLandscape();
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(std::ranges::count(textsOf(pages[0]), "10-00"), 39);
    EXPECT_EQ(rowAt(pages[0], 8.4), "Sheet No.:|1 of 2");
    EXPECT_EQ(rowAt(pages[1], 8.4), "Sheet No.:|2 of 2");
    EXPECT_TRUE(textOf(pages[1], "DELIVER FRIDAY"));
    EXPECT_FALSE(textOf(pages[0], "DELIVER FRIDAY"));

    request.lines.push_back(straightLine(1, "4", tenFeet));
    const std::vector<Page> longer = printLandscape();
    ASSERT_EQ(longer.size(), 2U);
    EXPECT_EQ(std::ranges::count(textsOf(longer[1]), "10-00"), 1);
    EXPECT_TRUE(textOf(longer[1], "DELIVER FRIDAY"));
}

TEST_F(LandscapeList, HeavyAndLightBentBarsNeverShareAPage) {
    settings.styledListSizeLimit = 5;
    for (const char* size : {"8", "6", "5", "4"})
        request.lines.push_back(bentBars(1, size, "", "17", tenFeet, {{Dim::B, 96}}));
    const std::vector<Page> pages = printLandscape();
    ASSERT_EQ(pages.size(), 2U);
    // The summary lists four sizes, so the bent bars start on line 15.
    EXPECT_TRUE(rowAt(pages[0], 41).starts_with("1|#8|10-00|17")) << rowAt(pages[0], 41);
    EXPECT_TRUE(rowAt(pages[0], 45).starts_with("1|#6|10-00|17")) << rowAt(pages[0], 45);
    EXPECT_EQ(rowAt(pages[0], 47), "");
    EXPECT_EQ(rowAt(pages[1], 11), "QTY|SIZE|LENGTH|MARK|TYP|A|B|C|D|E|F/R|G|J|O|H|K|LB");
    EXPECT_TRUE(rowAt(pages[1], 13).starts_with("1|#5|10-00|17"));
}

// The bundled bars get a column of their own, which STRAIGHT leaves out; the columns are 1.7 inches apart.
// 100 #4 of 10 feet come in bundles, 50 of 20 feet do not: 668 pounds each. 12 bent #5 weigh 125.
TEST_F(LandscapeList, BundledBarsStandInAStockColumnOfTheSummary) {
    settings.bundledWeightSummary = true;
    bundleTenFeetOf(4);
    request.lines = {straightLine(100, "4", tenFeet, "S1"), straightLine(50, "4", 2 * tenFeet, "S2"),
                     bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}})};
    const std::vector<Page> pages = printLandscape();
    ASSERT_FALSE(pages.empty());
    const Page& page = pages[0];
    EXPECT_EQ(rowAt(page, 19), "HEAVY BENT|LIGHT BENT|STRAIGHT|STOCK|TOTAL");
    EXPECT_EQ(rowAt(page, 23), "#4|50|668|100|668|150|1336");
    EXPECT_DOUBLE_EQ(rightEdgeOf(page, "100", 23), 66);
    EXPECT_DOUBLE_EQ(rightEdgeOf(page, "1336", 23), 91);
    EXPECT_TRUE(rowAt(page, 27).ends_with("|50|668|100|668|162|1461")) << rowAt(page, 27);

    // When every straight bar is bundled, STRAIGHT has nothing left to show.
    request.lines.erase(request.lines.begin() + 1);
    EXPECT_EQ(rowAt(printLandscape().at(0), 23), "#4|100|668|100|668");
}

// Split by coating, each material has a row for each coating that it has, marked with the coating's code; the summary
// then stands alone on page 1, and its closing line names no included lines.
TEST_F(LandscapeList, TheSummaryCanGiveEachCoatingARowOfItsOwn) {
    settings.weightSummaryEstimateForm = true;
    BarlineRecord epoxy = straightLine(100, "4", tenFeet, "S2");
    epoxy.ep = "EP";
    BarlineRecord bentEpoxy = bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}});
    bentEpoxy.ep = "EP";
    request.lines = {straightLine(100, "4", tenFeet, "S1"), epoxy, bentEpoxy};
    const std::vector<Page> pages = printLandscape();
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(rowAt(pages[0], 23), "#4|100|668|100|668");
    EXPECT_EQ(rowAt(pages[0], 25), "#4_EP|100|668|100|668");
    EXPECT_TRUE(rowAt(pages[0], 27).starts_with("#5_EP|12|125")) << rowAt(pages[0], 27);
    EXPECT_TRUE(rowAt(pages[0], 29).ends_with("|200|1336|212|1461")) << rowAt(pages[0], 29);
    EXPECT_FALSE(textOf(pages[0], "S1"));
    EXPECT_TRUE(textOf(pages[1], "S1"));
}

// One customer prints each copy itself: the first is signed for on delivery from its second page on, the next two
// go to the customer with only the heading above their bars. Its heading names the release's colour.
TEST_F(LandscapeList, TheCustomersOwnCopiesAreNamedAndTheLaterOnesHoldOnlyTheBars) {
    request.job.companyIndex = 1;
    shop.companies.companyTable = {{"NORTH STEEL", "", "", "", ""}};
    shop.variants.fragments = parseNameFragments("isCustomerBarListVariant=NORTH");
    settings.barListCopies = 3;
    request.release.relColor = "RED";
    request.lines.assign(40, straightLine(1, "4", tenFeet));
    const std::vector<Page> pages = printLandscape();
    ASSERT_EQ(pages.size(), 4U);
    EXPECT_FALSE(textOf(pages[0], "SIGNED DELIVERY COPY"));
    const auto signedCopy = textOf(pages[1], "SIGNED DELIVERY COPY");
    ASSERT_TRUE(signedCopy);
    EXPECT_DOUBLE_EQ(signedCopy->at.x, 6 * twipsPerInch);
    EXPECT_TRUE(textOf(pages[2], "CUSTOMER COPY") && textOf(pages[3], "CUSTOMER COPY"));
    EXPECT_EQ(rowAt(pages[0], 1.4), "NORTH STEEL|Contractor:|NORTH CONCRETE|Rel Color:|RED");
    EXPECT_TRUE(textOf(pages[0], "WEIGHT SUMMARY (LBS)"));
    EXPECT_FALSE(textOf(pages[2], "WEIGHT SUMMARY (LBS)") || textOf(pages[2], "D.O.T.:"));
    EXPECT_EQ(std::ranges::count(textsOf(pages[2]), "10-00"), 40);
}

// With the release notes printed, page 1 is a totals sheet and the sheets of bars are counted after it.
TEST_F(LandscapeList, ATotalsSheetComesBeforeTheCountedSheets) {
    settings.releaseNoteLines = true;
    settings.styledListPageFlag = true;
    request.lines.assign(80, straightLine(1, "4", tenFeet));
    const std::vector<Page> pages = printLandscape();
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_EQ(rowAt(pages[0], 8.4), "2 Sheets");
    EXPECT_EQ(rowAt(pages[1], 8.4), "Sheet No.:|1 of 2");
    EXPECT_EQ(rowAt(pages[2], 8.4), "Sheet No.:|2 of 2");
}

// The heading rows that single customers asked for, each switched on by its name.
TEST_F(LandscapeList, SomeCustomersHaveTheirOwnHeadingRows) {
    request.job.location1 = "MAIN ST";
    request.job.companyIndex = 1;
    request.release.orderNo = "PO-7";
    request.release.relDescriptor = "DEC";
    request.release.matCode = "FX";
    request.release.grade = "100";
    shop.companies.companyTable = {{"NORTH STEEL", "", "", "", ""}};
    request.lines = {straightLine(1, "4", tenFeet)};
    const struct {
        bool CustomerVariants::*flag;
        const char* fragments;
        double y;
        const char* row;
    } cases[] = {
        {&CustomerVariants::customerStyleContractorFirst, "", 1.4, "NORTH STEEL|Project:|RIVER BRIDGE|Order No.:|PO-7"},
        {&CustomerVariants::customerStyleEstimateSuffix, "", 4.2,
         "Description:|PIER 2 FOOTING|Bar List Date:|03/17/26"},
        {&CustomerVariants::customerStyleApprovalLine, "", 7, "Material:|ChromX 9100, GRADE 100|Drawing No.:"},
        {nullptr, "isCustomerBarListVariantAlt=NORTH", 1.4, "NORTH STEEL|Contractor:|NORTH CONCRETE|Job No.:|PO-7"},
        {nullptr, "isCustomerBarListVariantAlt=NORTH", 5.6, "Material For:|PIER 2 FOOTING|Desc:|DEC"},
    };
    for (const auto& c : cases) {
        shop.variants = {};
        if (c.flag) shop.variants.*c.flag = true;
        shop.variants.fragments = parseNameFragments(c.fragments);
        EXPECT_EQ(rowAt(printLandscape().at(0), c.y), c.row) << c.row;
    }
    shop.variants = {};
    settings.companyStyle = 10;
    shop.variants.customerStyleCheckList = true;
    EXPECT_TRUE(textOf(printLandscape().at(0), "LUNDE Job No.:"));
}

// One customer's receipt is signed on four lines of its own, in place of the received-by line.
TEST_F(LandscapeList, TheDeliveryReceiptTakesThePlaceOfTheReceivedByLine) {
    settings.receivedByBlock = true;
    shop.variants.customerDeliveryReceipt = true;
    request.lines = {straightLine(1, "4", tenFeet)};
    const Page page = printLandscape().at(0);
    const std::vector<std::string> texts = textsOf(page);
    const auto printed =
        std::ranges::find_if(texts, [](const std::string& t) { return t.starts_with("Report Printed"); });
    ASSERT_NE(printed, texts.end());
    ASSERT_GE(texts.end() - printed, 5);
    const std::vector<std::string> receipt(printed + 1, printed + 5);
    EXPECT_EQ(receipt, (std::vector<std::string>{
                           "DESPACHO POR" + std::string(60, ' ') + "FECHA", "CHOFER" + std::string(74, ' ') + "PLACA",
                           "RECIBIDO POR" + std::string(63, ' ') + "FECHA", "FIRMA Y SELLO DE CLIENTE"}));
    EXPECT_FALSE(std::ranges::any_of(texts, [](const std::string& t) { return contains(t, "RECEIVED"); }));
}

// In a job's batch, a summary that would stand alone on page 1 with its weights hidden is left out for one customer:
// the bars start on page 1 under their headings.
TEST_F(LandscapeList, AJobsBatchCanSkipAWeightlessSummary) {
    settings.styledListPageFlag = true;
    settings.weightColumnBlank = true;
    shop.variants.customerNoSummaryInBatch = true;
    request.lines = {bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}})};
    PrintoutChoices choices = presetPrintoutChoices(imperialUnits, shop);
    choices.kind = BarlistKind::Landscape;
    choices.style = BarlistStyle::Landscape;
    const auto layOut = [&](bool batch) {
        PlannedBarlist list{
            shop, disk, request.job, request.release, request.lines, choices, barlistFormOf(choices, shop)};
        list.units = {unitsFromHeader(request.job), LengthUnit::Imperial, true};
        list.jobBatch = batch;
        Canvas canvas;
        layOutLandscapeList(canvas, list, 1, 0);
        return canvas.takeDocument().pages;
    };
    const std::vector<Page> alone = layOut(false);
    ASSERT_EQ(alone.size(), 2U);
    EXPECT_TRUE(textOf(alone[0], "WEIGHT SUMMARY (LBS)"));
    const std::vector<Page> batch = layOut(true);
    ASSERT_EQ(batch.size(), 1U);
    EXPECT_FALSE(textOf(batch[0], "WEIGHT SUMMARY (LBS)") || textOf(batch[0], "D.O.T.:"));
    EXPECT_EQ(rowAt(batch[0], 11), "QTY|SIZE|LENGTH|MARK|TYP|A|B|C|D|E|F/R|G|J|O|H|K");
    EXPECT_TRUE(rowAt(batch[0], 13).starts_with("12|#5|10-00|A1|17")) << rowAt(batch[0], 13);
}

// A bent smooth bar is named as typed, with " SM" after it unless the shop prints it alone, in a metric job as well.
TEST_F(LandscapeList, ABentSmoothBarIsNamedAsTypedAndMarkedSmooth) {
    makeMetric();
    addSmoothBars();
    for (const auto& [plain, printed] : {std::pair{false, "S5 SM"}, std::pair{true, "S5"}}) {
        settings.altSizePlainText = plain;
        request.lines = {bentBars(12, "S5", "A1", "17", 3000, {{Dim::B, 1000}, {Dim::C, 1000}})};
        const std::vector<Page> pages = printLandscape();
        ASSERT_FALSE(pages.empty());
        const auto mark = textOf(pages.back(), "A1");
        ASSERT_TRUE(mark) << printed;
        std::vector<TextOp> before;
        for (const TextOp& text : pages.back().all<TextOp>())
            if (text.at.y == mark->at.y && text.at.x < mark->at.x) before.push_back(text);
        std::ranges::sort(before, {}, [](const TextOp& text) { return text.at.x; });
        ASSERT_EQ(before.size(), 3U) << printed;
        EXPECT_EQ(trimNulls(before[1].text), printed);
    }
}

// A size under a name of its own prints its long name where that says more, a straight bar as well as a bent one: in a
// soft-metric job, S4 with the long name S4 SMOOTH prints S4 SMOOTH; where the long name is the size, it is marked
// smooth with " SM", unless the shop prints the name alone.
TEST_F(LandscapeList, ASizeUnderANameOfItsOwnPrintsItsLongNameOrIsMarkedSmooth) {
    request.job.jobNumber = "6000";
    request.job.szIsh = "S";
    request.release.releaseNumber = "6000-1";
    const auto smooth = [&](const char* longName) {
        std::vector<MaterialRecord> lines = shop.materials.lines();
        MaterialRecord bar;
        bar.category = "R";
        bar.ish = "S";
        bar.mat6 = "S4";
        bar.mat12 = longName;
        bar.wtFactor = "L";
        bar.lbsPerUnit = 0.668;
        bar.tagSizeToPrint = "S4";
        lines.insert(lines.begin(), bar);
        shop.materials = MaterialTable(std::move(lines));
    };
    const struct {
        const char* name;
        const char* longName;
        std::string_view grade;
        bool plain;
        const char* printed;
    } cases[] = {
        {"long name differs", "S4 SMOOTH", "", false, "S4 SMOOTH"},
        {"long name differs, release graded", "S4 SMOOTH", "60", false, "S4 SMOOTH"},
        {"long name is the size", "S4", "", false, "S4 SM"},
        {"long name is the size, printed alone", "S4", "60", true, "S4"},
    };
    const MaterialTable starter = shop.materials;
    for (const auto& each : cases) {
        shop.materials = starter;
        smooth(each.longName);
        settings.altSizePlainText = each.plain;
        request.release.grade = each.grade;
        for (const BarlineRecord& line :
             {straightLine(4, "S4", 384, "S1"), bentBars(4, "S4", "A1", "17", 384, {{Dim::B, 96}, {Dim::C, 288}})}) {
            request.lines = {line};
            const std::vector<Page> pages = printLandscape();
            ASSERT_FALSE(pages.empty()) << each.name;
            const std::string mark = line.mark.trimmed();
            const auto marked = textOf(pages.back(), mark);
            ASSERT_TRUE(marked) << each.name;
            // A long text is made smaller to fit its cell, which moves its baseline a little.
            std::vector<TextOp> before;
            for (const TextOp& text : pages.back().all<TextOp>())
                if (std::abs(text.at.y - marked->at.y) < twipsPerEighth && text.at.x < marked->at.x)
                    before.push_back(text);
            std::ranges::sort(before, {}, [](const TextOp& text) { return text.at.x; });
            ASSERT_EQ(before.size(), 3U) << each.name << " " << mark;
            EXPECT_EQ(trimNulls(before[1].text), each.printed) << each.name << " " << mark;
            EXPECT_EQ(trimNulls(before[2].text), "8-00") << each.name << " " << mark;
        }
    }
}

// A metric job printed in feet and inches can show the odd eighth of an inch that its quarters leave over: 1000 mm
// are 3-03 1/4 and one eighth more, which follows the text in small figures over a slanted stroke.
TEST_F(LandscapeList, AMetricDimensionInFeetCanShowItsOddEighth) {
    makeMetric();
    settings.companionJobCheck = settings.eighthsQuestion = true;
    request.lines = {bentBars(12, "16", "A1", "17", 3000, {{Dim::B, 1000}, {Dim::C, 1016}})};
    const auto inFeet = [](PrintoutChoices& c) {
        c.kind = BarlistKind::Landscape;
        c.lengths = LengthUnit::Imperial;
    };
    prompter.answer("Barlist - Use Eighths", Answer::No);
    const Page plain = print(BarlistStyle::Landscape, inFeet).at(0);
    prompter.answer("Barlist - Use Eighths", Answer::Yes);
    const Page eighths = print(BarlistStyle::Landscape, inFeet).at(0);

    const auto b = [](const Page& page) {
        std::vector<TextOp> texts = page.all<TextOp>();
        std::erase_if(texts, [](const TextOp& text) { return text.text.find('-') == std::string::npos; });
        return *std::ranges::min_element(texts, {}, [](const TextOp& text) {
            return std::abs(textBounds(text).right / twipsPerTenth - (3 + 42.9 + 5 + 2.0 / 12)) +
                   (text.at.y > 6000 ? 0 : 1000);
        });
    };
    const TextOp plainB = b(plain);
    const TextOp eighthsB = b(eighths);
    EXPECT_EQ(plainB.text, eighthsB.text);
    // The text makes room for the fraction, whose "8" starts 18 twips past it and is 78 wide at 6.5 points: 100 twips,
    // less the little that setting the text smaller gives back where the two would not fit the cell together.
    EXPECT_GT(textBounds(plainB).right - textBounds(eighthsB).right, 90);
    const auto small = [&](std::string_view figure) {
        return std::ranges::count_if(eighths.all<TextOp>(), [&](const TextOp& text) {
            return text.text == figure && text.font.size == 6.5 && std::abs(text.at.y - eighthsB.at.y) < 200;
        });
    };
    EXPECT_EQ(small("1"), 1); // B has its eighth; C, 40 inches, has none
    EXPECT_EQ(small("8"), 1);
    EXPECT_EQ(eighths.all<LineOp>().size(), plain.all<LineOp>().size() + 1);
    EXPECT_EQ(textsAtRules(eighths, cellMargin - 1), std::vector<std::string>{});
}

// The notes move up to the first that has text; one company style prints its eighth and ninth the other way round.
TEST_F(LandscapeList, TheNotesCloseTheListFromTheFirstThatHasText) {
    request.lines = {straightLine(1, "4", tenFeet)};
    for (std::size_t k = 1; k < 10; ++k) request.release.note[k] = "NOTE " + std::to_string(k);
    const auto notes = [&] {
        std::vector<std::string> texts = textsOf(printLandscape().at(0));
        std::erase_if(texts, [](const std::string& text) { return !text.starts_with("NOTE "); });
        return texts;
    };
    EXPECT_EQ(notes().front(), "NOTE 1");
    EXPECT_EQ(notes().size(), 9U);
    settings.companyStyle = 38;
    settings.printCellTable = true;
    const std::vector<std::string> swapped = notes();
    ASSERT_EQ(swapped.size(), 9U);
    EXPECT_EQ(swapped[7], "NOTE 9");
    EXPECT_EQ(swapped[8], "NOTE 8");
}

// The titles of the information box end at 1.1 inches, but "Delivery Date:" and "D.O.T. ID#:" are wider than that in
// the list's font: they start 0.05 inch or more inside the box rather than on its side.
TEST_F(LandscapeList, TheInformationBoxKeepsItsWideTitlesOffItsSide) {
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    const Page page = printLandscape().at(0);
    const std::vector<RectangleOp> boxes = page.all<RectangleOp>();
    for (const std::string_view title : {"D.O.T. ID#:", "Delivery Date:"}) {
        const auto text = textOf(page, title);
        ASSERT_TRUE(text) << title;
        const PageBox ink = textBounds(*text);
        const auto box = std::ranges::find_if(boxes, [&](const RectangleOp& rectangle) {
            return rectangle.box.top < ink.top && rectangle.box.bottom > ink.bottom && rectangle.box.left <= ink.left;
        });
        ASSERT_NE(box, boxes.end()) << title;
        EXPECT_GE(ink.left - box->box.left, 0.05 * twipsPerInch) << title;
        EXPECT_LE(ink.right, 12 * twipsPerTenth + 3 * twipsPerTenth) << title; // clear of the value at 1.2 inches
    }
}

} // namespace
} // namespace torvik
