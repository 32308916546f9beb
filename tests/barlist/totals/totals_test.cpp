/*
 * Checks how bar list lines are weighed and counted, and how the figures reach reports, dialogs
 * and printouts. A shared fixture holds four lines, the units and a shop; tests change these and
 * then ask for totals, which are worked out anew at each call. A pass over the lines files its
 * figures by material, class, coating and tag, and the charts are written from them. The running
 * weight differs in that one object lives through a series of changes and must agree with a fresh
 * weighing after each.
 */
#include "barlist/totals/estimate_groups.h"
#include "barlist/totals/release_color_codes.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/total_weight.h"
#include "barlist/totals/totals_reports.h"
#include "barlist/totals/weighing.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/numbers/rounding.h"
#include "core/text/text_lines.h"
#include "support/function_lines.h"
#include "support/leaving_store.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Each test gets a fresh copy. Only the second line is bent, tagged and epoxy-coated, so a figure
// of 63 pounds points to it. Size 77 is no material, so the fourth line adds no weight, no pieces
// and nothing to the count of lines.
struct Totals : testing::Test {
    Totals() {
        lines[1].typ = "17";
        lines[1].fab = "T";
        lines[1].ep = "E";
    }
    BarlistTotals totals(const TotalsOptions& options = {}) const { return totalBarList(lines, units, shop, options); }

    TestWorkstation station;
    // Refers into the station, which has to be declared first; a setting changed here is also seen
    // by code that is given the station.
    Shop& shop = station.shop;
    Units units;
    /// 668, 63 and 336 pounds.
    std::vector<BarlineRecord> lines{straightLine(100, "4", 480), straightLine(10, "5", 288),
                                     straightLine(10, "SW1.4", 0), straightLine(3, "77", 480)};
};

TEST_F(Totals, KeepClassesTaggedLinesAndCoatingsApart) {
    EXPECT_EQ(totals().grandTotal(), (TotalsCell{3, 120, 1067}));
    EXPECT_EQ(totals().grandTotal({TotalsClass::HeavyBent}), (TotalsCell{1, 10, 63}));
    // Figures for tagged pieces keep no count of lines, hence the 0.
    EXPECT_EQ(totals().grandTotal({.taggedOnly = true}), (TotalsCell{0, 10, 63}));
    // Coatings are told apart only in estimate-style totals; without that option the epoxy bar's
    // 63 pounds are not found under its coating.
    EXPECT_EQ(totals().grandTotal({.coating = Coating::Epoxy}).weight, 0);
    EXPECT_EQ(totals({.estimateStyleTotals = true}).grandTotal({TotalsClass::HeavyBent, Coating::Epoxy}).weight, 63);
    // Sizes are averaged by weight over the rebar alone. The mesh's 336 pounds are in neither sum,
    // which leaves 2987 / 731, or about 4.09.
    EXPECT_DOUBLE_EQ(averageBarSize(totals(), std::nullopt, shop), (668.0 * 4 + 63 * 5) / 731);

    lines.assign(40000, lines[0]);
    EXPECT_EQ(totals().grandTotal().weight, 668 * 40000);
}

TEST_F(Totals, AnEstimateHasItsOwnRules) {
    units = units.with(ProgramMode::Estimating);
    shop.settings.estimatingBundles = shop.settings.estimatingExpandFunctions = true;
    lines[1].typ = "L";
    BundlingTable bundles{};
    // Size 4 gets 480 quarter inches, 10 feet, as a stock length. That makes the first line stock
    // from the mill, although its 100 bars do not fill a bundle of 150.
    bundles[4].quantities[1] = {150, 480};
    const BarlistTotals estimate = totals({.stockBundles = &bundles});
    // The mesh still counts here as a line and as 10 pieces, but its 336 pounds are left out: 668
    // + 63 = 731.
    EXPECT_EQ(estimate.grandTotal(), (TotalsCell{3, 120, 731}));
    EXPECT_EQ(estimate.grandTotal({TotalsClass::LightBent}).weight, 63);
    EXPECT_EQ(estimate.grandTotal({TotalsClass::StockMill}).weight, 668);
}

/// All figures but the counts of lines, which only a pass over the lines keeps.
std::vector<TotalsCell> figuresOf(const BarlistTotals& totals) {
    using enum TotalsClass;
    // The fixed order lets two sets of totals be compared place by place. An absent coating asks
    // for all coatings together.
    std::vector<TotalsCell> figures;
    const auto add = [&](TotalsCell cell) {
        cell.lines = 0;
        figures.push_back(cell);
    };
    for (const int material : totals.materials()) {
        for (const TotalsClass bending : {Straight, HeavyBent, LightBent, StockMill, All})
            for (const std::optional<Coating> coating : {std::optional<Coating>{}, {Coating::Black}, {Coating::Epoxy}})
                for (const bool taggedOnly : {false, true}) add(totals.of(material, {bending, coating, taggedOnly}));
    }
    add(totals.grandTotal());
    return figures;
}

TEST_F(Totals, APassComesToWhatItsLinesComeToOneByOne) {
    // The same sizes with other bend types, lines that weigh nothing or name no material, and bars that
    // a function line stands for.
    const std::pair<std::string_view, std::string_view> bars[] = {{"3", "2"}, {"5", "2"}, {"5", "17"}, {"3", "17"}};
    for (const auto& [size, type] : bars) {
        lines.push_back(straightLine(7, size, 300));
        lines.back().typ = type;
    }
    lines.push_back(straightLine(0, "5", 288));
    lines.push_back(straightLine(4, "5", 100));
    lines.back().plusMinus = "-";
    lines.push_back(straightLine(5, "4", 0));
    lines.push_back(straightLine(2, "99X", 480));
    lines.push_back(straightLine(3, "ACC", 0));
    lines.back().accLbs = 17;
    lines.push_back(lines[1]);
    lines.back().estMult = 1.5F;
    lines.push_back(functionLine("LINE", "5", {{1, feet(50)}, {2, feet(10)}, {3, feet(1)}, {4, feet(20)}}));
    shop.settings.estimatingBundles = true;
    BundlingTable bundles{};
    bundles[4].quantities[1] = {150, 480};

    const Units imperial = units;
    for (const Units each : {imperial, imperial.with(LengthUnit::Metric), imperial.with(ProgramMode::Estimating)}) {
        units = each;
        const TotalsOptions options{.stockBundles = &bundles};
        BarlistTotals oneByOne;
        // Each line is totalled as a list of its own and the results are added, so no figure may
        // depend on a line's neighbours.
        for (const BarlineRecord& line : lines) oneByOne.addTotals(totalBarList({&line, 1}, units, shop, options));
        // Without this, two empty totals would pass as equal.
        EXPECT_GT(totals(options).grandTotal().weight, 0);
        EXPECT_EQ(figuresOf(totals(options)), figuresOf(oneByOne));
        EXPECT_EQ(totalBarListWeight(lines, units, shop), totals().grandTotal().weight);
    }

    // Beyond the whole numbers that a double holds, the order of adding changes the sum.
    units = imperial;
    lines.push_back(straightLine(1 << 30, "5", 48));
    // 2^30 bars taken 2^30 times are already 2^60 pieces, while a double holds every whole number
    // only up to 2^53. The plain weight must therefore add in the same order as the full totals.
    lines.back().times = 1 << 30;
    lines.back().req = 1 << 3;
    EXPECT_EQ(totalBarListWeight(lines, units, shop), totals().grandTotal().weight);
}

// Eleven rows run 49-8 each, which is 50 feet less 2 inches at both ends. Two laps of 2 feet bring
// a row to 53-8, made up of two bars of 20-0 and one of 13-8.
TEST_F(Totals, AFunctionLineCountsOnlyInAnEstimateAndThereAsItsBars) {
    // 22 bars of 20-0 and 11 of 13-8: 459 and 157 pounds.
    lines = {functionLine("LINE", "5",
                          {{1, feet(50)}, {2, feet(10)}, {3, feet(1)}, {4, feet(20)}, {5, feet(2)}, {9, feet(0, 2)}})};
    EXPECT_EQ(totals().grandTotal(), TotalsCell{});
    EXPECT_EQ(lineCalcWeight(lines[0], {}, units, shop), 0);

    units = units.with(ProgramMode::Estimating);
    // The function line comes out as two lines, one for each bar length: 22 + 11 pieces and 459 +
    // 157 pounds.
    EXPECT_EQ(totals().grandTotal({TotalsClass::Straight, Coating::Black}), (TotalsCell{2, 33, 616}));
    EXPECT_EQ(lineCalcWeight(lines[0], {}, units, shop), 616);
    EXPECT_EQ(totals({.estimateStyleTotals = true}).grandTotal().weight, 0);

    // 10 by 32 feet are two sheets of 160 square feet.
    lines = {functionLine("MESH", "SW1.4", {{1, feet(10)}, {2, feet(32)}})};
    EXPECT_EQ(totals().grandTotal().pieces, 2);
    EXPECT_TRUE(contains(writeEstimateGroupTotals(lines, units, shop), "2.0 Sheets, 320 SqFt."));
    EXPECT_EQ(totals({.estimateStyleTotals = true}).grandTotal().pieces, 0);
}

TEST_F(Totals, ALabourCodeCountsThePiecesThatCarryIt) {
    std::vector<MaterialRecord> materials = shop.materials.lines();
    // The table is cut to its count and the last record turned into the labour code TH. Materials
    // are numbered from 1, so its number is that count.
    materials.resize(shop.materials.count());
    materials.back().category = "L";
    materials.back().ish = "I";
    materials.back().mat6 = "TH";
    materials.back().mat12 = "THREADED END";
    shop.materials = MaterialTable(materials);
    const int threading = countOf(materials);
    lines[0].lab = "TH";
    lines[1].lab = "TH";
    lines[1].times = 3;
    EXPECT_EQ(totals().of(threading).pieces, 0);
    // 100 pieces of the first line and 10 x 3 of the second. Labour is found under Straight even
    // though the second line is bent.
    EXPECT_EQ(totals({.countLabour = true}).of(threading, {TotalsClass::Straight}).pieces, 130);
    EXPECT_EQ(threadingLaborText(lines, units, shop), "THREADING/LABOR:  TH = THREADED END");
}

TEST_F(Totals, StockRebarGoesByTheJobsBundlingFileOrElseTheDefault) {
    // Rows of 18 values from size 2 on; a row's first bundle is its ninth and tenth value.
    const auto bundleTenFeetOf = [&](int size, const char* name) {
        // Size 4 is the third row: 18 x 2 + 8 puts its bundle quantity at index 44 and its length
        // at 45.
        std::vector<std::string> values(30 * 18, "0");
        values.at(18 * (size - 2) + 8) = "150";
        values.at(18 * (size - 2) + 9) = "10-0";
        const std::string folder = dataFolder(shop.settings, "BUNDLING");
        ensureFolder(folder, station.disk);
        writeFileBytes(pathOfName(folder, name), textFromLines(values), station.disk);
    };
    const auto textFor = [&](const char* job) {
        return stockRebarTotalsText(lines, job, false, {}, units, shop, station.disk);
    };
    // Job 99 has no file and takes the default, where 10-foot #4 bars are stock. Job 1234 has its
    // own, which lists only size 8, so nothing in the list is stock: the default does not fill in
    // sizes that a job's file lacks.
    bundleTenFeetOf(4, "default");
    bundleTenFeetOf(8, "1234");
    EXPECT_EQ(textFor("99"), "");

    shop.settings.stockRebarTotals = true;
    EXPECT_EQ(textFor("99"), "  Stock Rebar lbs = 668  Non-Stock Rebar lbs = 63  Total Rebar lbs = 731");
    EXPECT_EQ(textFor("1234"), "  Stock Rebar lbs = 0  Non-Stock Rebar lbs = 731  Total Rebar lbs = 731");
    const BundlingTable bundles = loadTagBundles("", shop, station.disk);
    // With a table only the stock bars are totalled; without one, all the rebar is.
    EXPECT_EQ(totalRebarLines(lines, &bundles, units, shop).grandTotal().weight, 668);
    EXPECT_EQ(totalRebarLines(lines, nullptr, units, shop).grandTotal().weight, 731);
}

TEST_F(Totals, AMetricMillLengthStandsForItsFeet) {
    BundlingTable bundles{};
    bundles[5].quantities[0] = {60, 1920};
    // 12000 mm is only 39.37 feet, yet it matches the 40-foot stock length of 1920 quarter inches.
    // 11990 mm does not, nor does an imperial length one quarter inch over.
    EXPECT_EQ(bundleQuantity(straightLine(1, "16", 12000), bundles, softMetricUnits, shop), 60);
    EXPECT_EQ(bundleQuantity(straightLine(1, "16", 11990), bundles, softMetricUnits, shop), 0);
    EXPECT_EQ(bundleQuantity(straightLine(1, "5", 1921), bundles, units, shop), 0);
}

TEST_F(Totals, MarkupGoesBySizeAndCoatingAndElseByTheShop) {
    shop.sizeMarkups.emplace("5,3,6");
    // The size's own 6 per cent has no effect until the shop's markup is set. With that at 5, the
    // #5 line takes its own 6 (66.78 pounds) and the #4 line the shop's 5 (701.40).
    EXPECT_EQ(lineWeightWithMarkup(lines[1], {}, units, shop), 63);
    shop.settings.weightMarkup = 5;
    EXPECT_DOUBLE_EQ(lineWeightWithMarkup(lines[1], {}, units, shop), 63 * 1.06);
    EXPECT_DOUBLE_EQ(lineWeightWithMarkup(lines[0], {}, units, shop), 668 * 1.05);
}

TEST_F(Totals, AStructureThatReturnsIsOneGroupAndAddsStayOutOfTheBase) {
    lines.clear();
    for (const char* structure : {"P", "W", "P", "P", "X"})
        lines.emplace_back(straightLine(100, "4", 480)).structure = structure;
    lines[1].adde = "D1";
    lines[4].adde = "A2";
    const EstimateTotals result = totalsByGroup(lines, units, shop);
    // The deduct is counted in the base as well as by itself: three P lines and the W line make
    // 2672 pounds. Only the add on X is kept out.
    EXPECT_EQ(result.base.grandTotal().weight, 4 * 668);
    EXPECT_EQ(result.deducts.grandTotal().weight, 668);
    EXPECT_EQ(result.adds.grandTotal().weight, 668);

    const std::string report = writeEstimateGroupTotals(lines, units.with(ProgramMode::Estimating), shop);
    EXPECT_TRUE(contains(report, "X\r\nADD 2> X\r\n")) << report;
    EXPECT_TRUE(contains(report, "Total             400      2672")) << report;
    EXPECT_EQ(estimateGroupRanges(lines), (std::vector<LineGroup>{{0, 3}, {3, 1}, {4, 1}}));
}

TEST_F(Totals, TheChartsStandInTheirColumns) {
    const auto chart = textLines(writeReleaseTotals(lines, false, units, shop, station.disk));
    ASSERT_EQ(chart.size(), 10U);
    EXPECT_EQ(chart[1].substr(0, 34), "SIZE              Qty   LBS       ");
    // Straight bars and mesh make 110 pieces and 668 + 336 = 1004 pounds; the bent line's 10
    // pieces and 63 pounds stand in the last columns.
    EXPECT_EQ(chart[9], "Total             120      1067       110      1004         0                  10        63 ");

    const auto compared = textLines(
        writeProductionVsEstimate(totals(), totals(), ProductionSelection::Shipped, {}, nullptr, units, shop));
    // Shipped production is the tagged part: 1067 estimated less 63 shipped leaves 1004.
    EXPECT_EQ(compared.back().substr(0, 36), "Total          1067      63    1004 ");

    WeightTotals weights;
    weights.at(2, WeightColumn::ShippedBent) = 1000;
    EXPECT_EQ(textLines(writeWeightBySizeTable(weights, "Rel 1", false, false)).at(7),
              "10                     454                          454");
}

TEST_F(Totals, LinearFeetAreWorkedBackFromTheWeightOfRebarAlone) {
    // 668 / 0.668 and 63 / 1.043 feet.
    const auto chart = textLines(writeReleaseTotals(lines, true, units, shop, station.disk));
    // The pounds include the mesh but the feet do not: 1000 + 60 = 1060, the 60.4 feet of #5 shown
    // as 60.
    EXPECT_EQ(chart.back().substr(0, 51), "Total            1060      1067      1000      1004");
}

TEST_F(Totals, BidItemsAreComparedInTonsWithStockAsStraight) {
    BarlistTotals estimate;
    BarlistTotals production;
    estimate.add(1, {TotalsClass::StockMill}, {.pieces = 5, .weight = 10});
    production.add(1, {TotalsClass::Straight}, {.pieces = 5, .weight = 4});
    // The tagged 1.5 is part of the 4 above, so unshipped production is 4 - 1.5 = 2.5.
    production.add(1, {TotalsClass::Straight, std::nullopt, true}, {.weight = 1.5});
    production.add(2, {TotalsClass::Straight}, {.pieces = 1, .weight = 0.5});
    const std::vector<std::string> codes{"PIERS", "DECK"};
    const auto report = textLines(writeProductionVsEstimate(estimate, production, ProductionSelection::Unshipped,
                                                            {.tons = true}, &codes, units, shop));
    ASSERT_EQ(report.size(), 8U);
    EXPECT_EQ(report[1].substr(0, 36), "SAC CODE         EST  - PROD  = DIFF");
    // The last 10.0 is the estimate's stock, which the comparison puts with the straight bars.
    EXPECT_EQ(report[3].substr(0, 45), "PIERS           10.0     2.5     7.5     10.0");
    EXPECT_EQ(report[5].substr(0, 36), "DECK                      .5     -.5");
    EXPECT_EQ(report[7].substr(0, 36), "TOTALS          10.0     3.0     7.0");
}

TEST_F(Totals, ALineCountTakesThePlaceOfTheEmptyLine) {
    const int material = totals().materials().front();
    // Only the first material is given a count of lines, so the later block shows 0. The form feed
    // ends the page.
    const StockLengthTotals stock{{{"10", {{material, {.pieces = 100, .weight = 668}}}}}, {{material, 7}}};
    const auto chart = textLines(writeSelectedReleasesTotals(totals(), stock, {.pageLength = 5}, true, units, shop));
    EXPECT_EQ(chart.at(3).substr(14, 37), "    100       668       100       668");
    EXPECT_EQ(chart.at(4), "    Lines 7");
    EXPECT_EQ(chart.at(6), "    Lines 0\f");
}

TEST(TotalWeight, ReadsARangeOrFallsBack) {
    const std::pair<const char*, WeightRequest> cases[] = {
        {"5", {5, 5}},      {"10,5", {1, 5}},  {"5-9999", {5, 800}},        {"5,", {1, 800}},
        {"1, 20", {1, 20}}, {"all", {1, 800}}, {"w45000", {1, 800, 45000}}, {"2,9 W45,000", {2, 9, 45}},
    };
    // A first line beyond the last falls back to 1, as in 10,5. A missing or too large end becomes
    // the list's last line, 800, and an answer without a range means the whole list.
    for (const auto& [answer, request] : cases) EXPECT_EQ(parseWeightRequest(answer, 800), request) << answer;
}

// Pounds and kilograms (pounds / 2.2046) are both cut down to the whole unit; tons keep one decimal, rounded.
TEST(TotalWeight, CutsPoundsAndKilogramsDownToTheWholeUnit) {
    const struct {
        const char* name;
        double pounds;
        Units units;
        const char* text;
    } cases[] = {
        // 45,123.7 / 2.2046 = 20,467.98 kg; x 0.0005 = 22.56 tons
        {"imperial, kilograms just under the next", 45123.7, imperialUnits,
         "45,123 lbs = 22.6 tons\n\n( 20,467 kg = 20.5 metric tons )"},
        // 2,420 / 2.2046 = 1,097.70 kg
        {"imperial, kilograms past the half", 2420, imperialUnits,
         "2,420 lbs = 1.2 tons\n\n( 1,097 kg = 1.1 metric tons )"},
        // 1,220.9 / 2.2046 = 553.80 kg
        {"metric, kilograms first", 1220.9, softMetricUnits, "553 kg = 0.6 metric tons\n\n( 1,220 lbs = 0.6 tons )"},
        {"nothing", 0, imperialUnits, "0 lbs = 0.0 tons\n\n( 0 kg = 0.0 metric tons )"},
    };
    for (const auto& c : cases) EXPECT_EQ(fullWeightText(c.pounds, c.units), c.text) << c.name;
}

TEST_F(Totals, TheDialogShowsItsBreakdownsButNeverAStaleOne) {
    std::vector<std::string> shown;
    // The report is read at the moment of the call, so each entry is the text as the user would
    // see it then.
    const auto view = [&](const std::string&) { shown.push_back(station.disk.read(shop.settings.reportFile)); };
    lines[3] = lines[0];
    station.prompter.type("Total Weight", "W1000").type("Total Weight", "2");
    totalWeightDialog(lines, "R1", units, station, view);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_TRUE(station.prompter.told("1,735 lbs"));
    EXPECT_TRUE(contains(shown[0], "For F value =T , the weight is:    63 lbs")) << shown[0];
    // A run of lines closes once it reaches the 1,000 pounds asked for: 731 after two lines, 1,067
    // after three. The fourth line starts the next run.
    EXPECT_TRUE(contains(shown[1], "For Lines 1 thru 3, the weight is:    1,067 lbs")) << shown[1];
    EXPECT_TRUE(contains(shown[1], "For Lines 4 thru 4, the weight is:    668 lbs")) << shown[1];

    // When the report cannot be written, the dialog fails without calling the view, so the file
    // left from the last run is not shown as if it were new.
    station.disk.failWritesTo("TEMP.TXT");
    EXPECT_THROW(totalWeightDialog(lines, "R1", units, station, view), Error);
    EXPECT_EQ(shown.size(), 2U);
}

TEST_F(Totals, TheDialogNamesTheLinesThatItCouldNotWeigh) {
    lines[1].szGr = "5X";
    station.prompter.type("Total Weight", "1,4");
    totalWeightDialog(lines, "R1", units, station, [](const std::string&) {});
    EXPECT_TRUE(station.prompter.told("Not Weighed, Size/Grade Not In Material File: Lines 2, 4\n"));
}

TEST_F(Totals, TheDialogTellsTheAreasOfPanelsAndGrids) {
    // 8 by 12 feet and a peak of 2 feet, less an opening of 2 by 3 feet.
    lines[0].code = "PANL";
    // This replaces the whole set of inputs, so it has to come before the single ones are set.
    lines[0].dfInputs = {0, 384, 576};
    lines[0].dfInputs[48] = lines[0].dfInputs[13] = 96;
    lines[0].dfInputs[14] = 144;
    lines[1].code = "GRID";
    lines[1].dfInputs = {0, 480, 960};
    lines[1].times = 6;
    station.prompter.type("Total Weight", "1,4");
    totalWeightDialog(lines, "R1", units, station, [](const std::string&) {});
    // 8 x 12 = 96, plus a gable of 8 x 2 / 2 = 8, less 2 x 3 = 6, makes 98. The grid is 10 by 20
    // feet six times over; its quantity of 10 does not count.
    EXPECT_TRUE(station.prompter.told("Panels Total Square Feet = 98\n\nGrid/Grix Total Square Feet = 1,200\n"));
}

TEST_F(Totals, TheTruckMayBeFullButNoMore) {
    shop.settings.truckWeightLimit = 1067;
    // A load of exactly the limit is not too heavy; with the limit one pound lower, the question
    // comes up and can be cancelled.
    EXPECT_FALSE(checkTruckWeight(lines, true, units, shop, station.prompter).tooHeavy);
    shop.settings.truckWeightLimit = 1066;
    station.prompter.answer("Release Too Heavy", Answer::Cancel);
    EXPECT_TRUE(checkTruckWeight(lines, true, units, shop, station.prompter).cancelled);
}

TEST_F(Totals, TextsOfPrintouts) {
    EXPECT_EQ(dateWithWeekday({2026, 12, 31, 20, 5}, true), "12/31/26  8:05 PM (Thursday)");
    EXPECT_EQ(printedStamp({2026, 12, 31, 20, 5}), "Printed 12/31/26 08:05 PM");
    EXPECT_EQ(appendDimMark("1-00", Dim::E, 305, true), "1-00FB");
    EXPECT_EQ(appendDimMark("12-0 1/2", Dim::R, -1200, true), "12-0 1/2C");

    ReleaseRecord release;
    // Each colour takes eight characters, its code first: A with GREEN, then 5 with Red. The
    // capitals of the name are evened out.
    release.note[8] = "AGREEN  5Red";
    EXPECT_EQ(releaseColorCodesOf(release, shop), (ReleaseColorCodes{{{"Green", "A"}, {"Red", "5"}}}));
    EXPECT_EQ(fillBarListPrintCells("NONE", station), ReleaseColorCodes{});
}

// A list whose header cannot be read still prints, without its colours; one whose wait the user left does not.
TEST_F(Totals, TheColourCellsLetALeftWaitEndThePrintout) {
    LeavingWorkstation leaving(station);
    leaving.store.leaving = true;
    // WaitLeft has to reach the caller, and a single wait left shows that the reading is not tried
    // again.
    EXPECT_THROW(fillBarListPrintCells("1234-1", leaving), WaitLeft);
    EXPECT_EQ(leaving.store.waitsLeft, 1);
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

// The box beside the grid is weighed again at each line left: what it shows is the whole list's weight, whatever
// changed since, a line, the shop's weights or rounding, or the list's units.
TEST_F(Totals, TheRunningWeightIsTheWholeListsAfterEachChange) {
    // One object is kept through all the changes, because what it remembers of earlier weighings
    // is what could go stale.
    RunningWeight running;
    BarList list(lines);
    // 668 + 63 + 336 pounds, the mesh weighed by its sheets; the size 77 is no material.
    EXPECT_EQ(running.text(list, units, shop), "1,067 lbs");
    // Each change works on the list as the one before left it, so the order of the rows matters.
    // Lines of the list are numbered from 1.
    const struct {
        const char* name;
        std::function<void()> change;
        const char* shown;
    } changes[] = {
        // 100 #4 of 10 feet become 200: 1,336 pounds.
        {"a quantity", [&] { list[1].qty = 200; }, "1,735 lbs"},
        {"a line cleared", [&] { list[2] = {}; }, "1,672 lbs"},
        {"a line added", [&] { list.insertLines(list.size() + 1, {straightLine(10, "5", 288)}); }, "1,735 lbs"},
        // The lines below the deleted one move up, and each is weighed in its new place.
        {"a line deleted", [&] { list.deleteLines(1, 1); }, "399 lbs   "},
        {"another list", [&] { list = BarList(lines); }, "1,067 lbs"},
        // #4 weighs 0.7 pounds a foot: 100 bars of 10 feet 700 pounds.
        {"a material's weight",
         [&] {
             // The table is copied, changed and put back whole, and the running weight has to
             // notice: 700 + 63 + 336 = 1,099 pounds.
             std::vector<MaterialRecord> materials = shop.materials.lines();
             for (MaterialRecord& material : materials)
                 if (material.mat6.trimmed() == "4" && material.ish.trimmed() == "I") material.lbsPerUnit = 0.7;
             shop.materials = MaterialTable(std::move(materials));
         },
         "1,099 lbs"},
    };
    for (const auto& each : changes) {
        each.change();
        EXPECT_EQ(running.text(list, units, shop), each.shown) << each.name;
        // Asked again with nothing changed, it must still equal a full weighing of the list.
        EXPECT_EQ(running.text(list, units, shop), totalWeightText(list.lines(), units, shop)) << each.name;
    }
    // Weighed in the other unit, it is weighed anew, by the table as a metric list always is.
    EXPECT_EQ(running.text(list, units.inOtherUnit(), shop), totalWeightText(list.lines(), units.inOtherUnit(), shop));
}

} // namespace
} // namespace torvik
