#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/materials/material_lookup.h"
#include "core/settings/preferences.h"
#include "core/text/text_lines.h"
#include "print/detailing/cut_sheet_totals.h"
#include "print/detailing/detailing_printout.h"
#include "support/barlist_bench.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr Length tenFeet = 480;

std::optional<TextOp> textOp(const Page& page, std::string_view text) {
    const std::vector<TextOp> texts = page.all<TextOp>();
    const auto found = std::ranges::find(texts, text, &TextOp::text);
    return found == texts.end() ? std::nullopt : std::optional<TextOp>(*found);
}

/// The cut sheet of a shop that keeps the description row in its block.
struct WeightSummary : testing::Test, BarlistBench {
    WeightSummary() {
        writePreference(shop, &Settings::totalsChartOnPageOne, "N");
        writePreference(shop, &Settings::descriptionRow, true);
    }

    std::vector<Page> printCutSheet(std::function<void(DetailingChoices&)> change = {}) {
        return printDetailing(DetailingLayout::CutSheet, std::move(change));
    }

    BarlineRecord hooked = bentBars(12, "5", "A1", "17", tenFeet, {{Dim::B, 96}, {Dim::C, 384}});
};

// 12 #5 bars of 10 feet weigh 125 pounds and 100 #4 668: bent, straight and all bars of each size, under the title
// on row 7, the column titles on 9 and the captions on 11. The summary is the first sheet, the lines follow it.
TEST_F(WeightSummary, TheCutSheetBeginsWithItsWeightSummaryInPlaceOfTheChart) {
    request.lines = {hooked, straightLine(100, "4", tenFeet, "S1")};
    for (const bool totalsPage : {true, false}) {
        const std::vector<Page> pages = printCutSheet([&](DetailingChoices& c) { c.totalsPage = totalsPage; });
        ASSERT_EQ(pages.size(), 2U) << totalsPage;
        const Page& summary = pages[0];
        EXPECT_EQ(rowAt(summary, 7), "IMPERIAL WEIGHT SUMMARY (LBS)");
        EXPECT_EQ(rowAt(summary, 9), "BENT|STRAIGHT|TOTAL|ITEM NUMBER");
        EXPECT_EQ(rowAt(summary, 11), "SIZE|PIECES|WEIGHT|PIECES|WEIGHT|PIECES|WEIGHT|GRADE: 60");
        EXPECT_EQ(rowAt(summary, 13), "#4   REBAR|100|668|100|668|900400 999400 943373 999404");
        EXPECT_EQ(rowAt(summary, 15), "#5   REBAR|12|125|12|125|900500  943647  999505");
        EXPECT_EQ(rowAt(summary, 19), "Total|12|125|100|668|112|793");
        EXPECT_TRUE(pageShows(summary, "SHEET 1 OF 2"));
        EXPECT_TRUE(pageShows(summary, "DESCRIPTION:"));
        EXPECT_FALSE(pageShows(summary, "LIGHT BENT"));
        EXPECT_EQ(rowAt(pages[1], 9).substr(0, 12), "12|#5|10-00|");
        EXPECT_TRUE(pageShows(pages[1], "SHEET 2 OF 2"));
        EXPECT_FALSE(pageShows(pages[1], "ITEM NUMBER"));
    }
    // The rebar labels end at x 10, the longest item number is printed smaller.
    const Page summary = printCutSheet().at(0);
    const std::optional<TextOp> label = textOp(summary, "#4   REBAR");
    ASSERT_TRUE(label);
    EXPECT_LT(label->at.x, 10 * twipsPerTenth);
    const std::optional<TextOp> item = textOp(summary, "900400 999400 943373 999404");
    ASSERT_TRUE(item);
    EXPECT_DOUBLE_EQ(item->at.x, 83 * twipsPerTenth);
    EXPECT_EQ(item->font.size, 9);
    EXPECT_DOUBLE_EQ(textOp(summary, "900500  943647  999505")->at.x, 83.5 * twipsPerTenth);

    // Only the summary, when that is all that is asked.
    EXPECT_EQ(printCutSheet([](DetailingChoices& c) { c.onlyTotalsPage = true; }).size(), 1U);
}

// The shipping form at the foot of the summary: the receipt and its framed notice in the middle, the date shipped at
// the right and the colour-code grid of eight cells 3.75 tenths wide at the left, and the job's mill-test stamp.
TEST_F(WeightSummary, TheSummaryEndsInTheShippingForm) {
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    request.job.mtrRequired = "D";
    const Page page = printCutSheet().at(0);

    const struct {
        const char* text;
        double x; ///< tenths
        double row;
        bool bold;
        bool underline;
    } notice[] = {
        {"Backcharges", 37, 48.4, true, true},
        {"will not be accepted", 58.5, 48.4, false, true},
        // The notice's longest line starts a cell's margin inside the frame.
        {"Authorized in writing", 34.8, 49.6, true, false},
        {"Before", 62, 49.6, true, true},
        {"7 days of delivery to qualify for credit or replacement consideration.", 36, 52, false, false},
    };
    for (const auto& piece : notice) {
        const std::optional<TextOp> op = textOp(page, piece.text);
        ASSERT_TRUE(op) << piece.text;
        EXPECT_NEAR(op->at.x, piece.x * twipsPerTenth, 0.5) << piece.text;
        EXPECT_NEAR(op->at.y, piece.row * twipsPerEighth, 10) << piece.text;
        EXPECT_EQ(op->font.bold, piece.bold) << piece.text;
        EXPECT_EQ(op->font.underline, piece.underline) << piece.text;
        // A piece that would touch the next one is set a little smaller.
        EXPECT_NEAR(op->font.size, 10, 0.5) << piece.text;
    }
    EXPECT_TRUE(std::ranges::any_of(page.all<TextOp>(), [](const TextOp& op) { return op.text.starts_with("by: "); }));
    // The frame: a heavy pen from row 45 less half a row to 1440 twips below the row's line, laid outside its lines.
    EXPECT_TRUE(std::ranges::any_of(page.all<RectangleOp>(), [](const RectangleOp& op) {
        return op.pen.width == 100 && op.box == PageBox{34.4 * 144 - 50, 8010 - 50, 81.6 * 144 + 50, 9720 + 50};
    }));
    const std::optional<TextOp> received = textOp(page, "RECEIVED BY  ___________________ DATE _________");
    ASSERT_TRUE(received);
    EXPECT_NEAR(received->at.y, 56.75 * twipsPerTenth, 0.5);
    EXPECT_EQ(received->font.size, 12);

    EXPECT_NEAR(textOp(page, "DATE SHIPPED")->at.y, 52.6 * twipsPerEighth, 0.5);
    EXPECT_GT(textOp(page, "DATE SHIPPED")->at.x, 81.6 * twipsPerTenth + 50);
    EXPECT_TRUE(std::ranges::any_of(page.all<RectangleOp>(), [](const RectangleOp& op) {
        return op.box == PageBox{93 * 144, 52 * 180 - 90, 105 * 144, 52 * 180 + 270};
    }));
    EXPECT_TRUE(rowAt(page, 52).starts_with("COLOR CODE:|7 days")) << rowAt(page, 52);
    // The captions of the grid's rows stand in its first cell, the area codes in the seven after it; "BNDLS" is set
    // smaller to keep a margin inside its cell: 540 twips less two margins leave 450 for its 500 at 7.5 points.
    for (const auto& [caption, size] : {std::pair{"AREA", 7.5}, {"BNDLS", 6.75}, {"PLTS", 7.5}, {"BSK", 7.5}}) {
        const std::optional<TextOp> op = textOp(page, caption);
        ASSERT_TRUE(op) << caption;
        EXPECT_LT(op->at.x, 3.75 * twipsPerTenth) << caption;
        EXPECT_NEAR(op->font.size, size, 0.01) << caption;
    }
    const std::optional<TextOp> last = textOp(page, "3E1");
    ASSERT_TRUE(last);
    EXPECT_GT(last->at.x, 26.25 * twipsPerTenth);
    EXPECT_LT(last->at.x, 30 * twipsPerTenth);
    EXPECT_NEAR(last->at.y, 67.5 * twipsPerTenth, 0.5);
    for (const int row : {54, 56, 58, 60, 62}) {
        const double top = row * 180 - 90;
        const auto rules = std::ranges::count_if(page.all<LineOp>(), [&](const LineOp& op) {
            return op.from.x == op.to.x && op.from.y == top && op.from.x > 0 && op.from.x < 30 * 144;
        });
        EXPECT_EQ(rules, 7) << row;
    }
    EXPECT_TRUE(pageShows(page, "MTR'S REQUIRED"));
    EXPECT_TRUE(pageShows(page, "DOMESTIC"));
}

// Twelve sizes and three mesh styles fill the rows down to row 41; the total goes on to a second page of the
// summary under its headings again, and only that page carries the shipping form. The fifteen lines take one sheet.
TEST_F(WeightSummary, RowsThatWouldReachTheFormGoOnToAnotherPage) {
    for (const char* size : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "14", "18"})
        request.lines.push_back(straightLine(1, size, tenFeet));
    for (const char* mesh : {"SW1.4", "SW2.1", "RW1.4"}) request.lines.push_back(straightLine(1, mesh, 0));
    const std::vector<Page> pages = printCutSheet();
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_TRUE(rowAt(pages[0], 41).starts_with("6x6 W1.4 RL|")) << rowAt(pages[0], 41);
    EXPECT_FALSE(pageShows(pages[0], "DATE SHIPPED"));
    EXPECT_TRUE(pageShows(pages[0], "SHEET 1 OF 3"));
    EXPECT_EQ(rowAt(pages[1], 9), "BENT|STRAIGHT|TOTAL|ITEM NUMBER");
    EXPECT_TRUE(rowAt(pages[1], 15).starts_with("Total|")) << rowAt(pages[1], 15);
    EXPECT_TRUE(pageShows(pages[1], "DATE SHIPPED"));
}

// Grade 60 is grade 420 in metric sizes: the caption follows the printed system.
TEST(WeightSummaryTexts, TheGradeCaptionAndTheItemNumbersFollowThePrintedSizes) {
    const struct {
        const char* grade;
        bool converted;
        Units units;
        const char* caption;
    } grades[] = {
        {"60", false, imperialUnits, "GRADE: 60"},   {"60", true, imperialUnits, "GRADE: 420"},
        {"420", true, softMetricUnits, "GRADE: 60"}, {"60", false, softMetricUnits, "GRADE: 420"},
        {"40", true, imperialUnits, "GRADE: 40"},    {" ", false, imperialUnits, ""},
    };
    for (const auto& each : grades)
        EXPECT_EQ(summaryGradeCaption(each.grade, each.converted, each.units), each.caption) << each.grade;

    const auto material = [](const char* category, const char* name) {
        MaterialRecord record;
        record.category = category;
        record.mat6 = name;
        return record;
    };
    const struct {
        MaterialRecord material;
        bool converted;
        Units units;
        const char* item;
    } items[] = {
        {material("R", "5"), false, imperialUnits, "900500  943647  999505"},
        {material("R", "16"), true, softMetricUnits, "900500  943647  999505"},
        {material("R", "16"), false, softMetricUnits, ""},
        {material("R", "12"), false, imperialUnits, ""},
        {material("R", "4S"), false, imperialUnits, "908368"},
        {material("M", "s6w2.1"), false, imperialUnits, "960808"},
        {material("M", "SW1.4"), false, imperialUnits, ""},
        {material("A", "ACC"), false, imperialUnits, ""},
    };
    for (const auto& each : items)
        EXPECT_EQ(materialItemCode(each.material, each.converted, each.units), each.item) << each.material.mat6.raw();
}

// The customer that counts only rebar as straight bars: a material of another kind loses its straight weight, and
// the total's straight weight loses it too; what all lines weigh stays.
TEST(WeightSummaryTexts, OnlyRebarCountsAsStraightForTheOneCustomer) {
    const Shop shop = starterShop();
    const auto indexOf = [&](std::string_view name) {
        for (int index = 1; materialAt(index, shop); ++index)
            if (sameText(materialAt(index, shop)->mat6.trimmed(), name)) return index;
        return 0;
    };
    BarlistTotals totals;
    totals.add(indexOf("4"), {TotalsClass::Straight}, {1, 100, 668});
    totals.add(indexOf("SW1.4"), {TotalsClass::Straight}, {1, 10, 336});
    totals.add(indexOf("ACC"), {TotalsClass::Straight}, {1, 5, 0});
    std::vector<TotalsRowCells> rows = totalsRowCells(totals, BarlistTotals{}, false);
    leaveOutNonRebarStraight(rows, shop);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].of(TotalsClass::Straight), (TotalsCell{1, 100, 668}));
    EXPECT_EQ(rows[1].of(TotalsClass::Straight), (TotalsCell{1, 10, 0}));
    EXPECT_EQ(rows[2].of(TotalsClass::Straight), (TotalsCell{1, 0, 0}));
    EXPECT_EQ(rows[3].of(TotalsClass::Straight).weight, 668);
    EXPECT_EQ(rows[3].of(TotalsClass::All).weight, 1004);
    EXPECT_EQ(rows[1].of(TotalsClass::All).weight, 336);
}

// #4 bars of 10 feet ship in tag bundles: 100 of them (668 pounds) go under STOCK, the 25 of 20 feet (334 pounds)
// under STRAIGHT; 12 light bent #5 weigh 125 and 10 chairs 5, 1132 pounds in all. For the customer that counts only
// rebar, the chairs leave the straight bars and the total's shares are taken of the 1127 pounds of its classes: 334,
// 125 and 668 are 29.6, 11.1 and 59.3 %, where 339, 125 and 668 of 1132 are 29.9, 11.0 and 59.0 %. What is left of
// the chairs' straight share is a tenth of a percent, which stays blank.
TEST_F(WeightSummary, TheChartOfTheCustomerThatCountsOnlyRebar) {
    writePreference(shop, &Settings::descriptionRow, false);
    std::vector<std::string> values(30 * 18, "0");
    values.at(18 * 2 + 8) = "150";
    values.at(18 * 2 + 9) = "10-0";
    const std::string folder = dataFolder(shop.settings, "BUNDLING");
    ensureFolder(folder, disk);
    writeFileBytes(pathOfName(folder, "default"), textFromLines(values), disk);
    request.lines = {straightLine(100, "4", tenFeet, "S1"), straightLine(25, "4", 2 * tenFeet, "S2"), hooked,
                     accessoryItems(10, "CHAIRS", 5)};
    writePreference(shop, &Settings::cutSheetBundledTotals, true);
    writePreference(shop, &Settings::cutSheetBundledRows, true);

    const auto chart = [&] {
        const Page page = printCutSheet().back();
        std::vector<std::string> rows;
        for (const double row : {11, 13, 15, 19}) rows.push_back(rowAt(page, row));
        return rows;
    };
    const std::vector<std::string> plain = chart();
    EXPECT_EQ(plain[2], "ACC|10|5|100.0|5");
    EXPECT_EQ(plain[3], "Total|147|1132|29.9|339|11.0|125|59.0|668");
    shop.variants.customerStyleDetailSummary = true;
    const std::vector<std::string> rebarOnly = chart();
    EXPECT_EQ(rebarOnly[0], plain[0]);
    EXPECT_EQ(rebarOnly[2], "ACC|10|5");
    EXPECT_EQ(rebarOnly[3], "Total|147|1132|29.6|334|11.1|125|59.3|668");
}

// The summary of a metric job printed with imperial lengths is in pounds: 2.2046 times the kilograms.
TEST_F(WeightSummary, AMetricJobPrintedInImperialLengthsSumsUpInPounds) {
    makeMetric();
    request.lines = {straightLine(10, "16", 6000, "S1")};
    const auto weightOf = [&](bool imperial) {
        const std::vector<Page> pages = printDetailing(
            DetailingLayout::CutSheet, [imperial](DetailingChoices& choices) { choices.imperialLengths = imperial; },
            softMetricUnits);
        const Page& page = pages.at(0);
        EXPECT_EQ(rowAt(page, 7), imperial ? "IMPERIAL WEIGHT SUMMARY (LBS)" : "METRIC WEIGHT SUMMARY (KG)");
        const std::string row = rowAt(page, 17); // the total
        return std::stod(row.substr(row.rfind('|') + 1));
    };
    const double kilograms = weightOf(false);
    EXPECT_GT(kilograms, 0);
    EXPECT_NEAR(weightOf(true), kilograms * 2.2046, 2.2046 / 2 + 0.5);
}

// Sizes in the names that the printout's size choice asks for; what follows the size stays.
TEST_F(WeightSummary, SizeLabelsFollowTheSizeChoice) {
    DetailingRequest printing{shop, disk, request.job, request.release, {}, imperialUnits};
    printing.choices.imperialSizes = false;
    EXPECT_EQ(chartSizeLabel("#5   REBAR", "5", printing), "#16   REBAR");
    EXPECT_EQ(chartSizeLabel("6x6 W1.4 SHT", "SW1.4", printing), "6x6 W1.4 SHT");
    printing.choices.imperialSizes = true;
    EXPECT_EQ(chartSizeLabel("#5 Gr 60", "5", printing), "#5 Gr 60");
    printing.units = softMetricUnits;
    EXPECT_EQ(chartSizeLabel("16mm Gr 60", "16", printing), "#5 Gr 60");
    // The chart of the cut sheet names them so too.
    writePreference(shop, &Settings::descriptionRow, false);
    request.lines = {straightLine(100, "4", tenFeet, "S1")};
    const Page chart = printCutSheet([](DetailingChoices& c) { c.imperialSizes = false; }).back();
    EXPECT_TRUE(rowAt(chart, 11).starts_with("#13 Gr 60|100|668")) << rowAt(chart, 11);
    // A shop that names both sizes keeps the label as it is.
    shop.settings.softMetricSizes = true;
    EXPECT_EQ(chartSizeLabel("16mm Gr 60", "16", printing), "16mm Gr 60");
}

} // namespace
} // namespace torvik
