#include <algorithm>
#include <cmath>
#include <map>

#include "cad/adapter/tags.h"
#include "cad/runs/run_drawer.h"
#include "cad/runs/structure_engine.h"
#include "cad/runs/structure_outline.h"
#include "cad/runs/structure_runs.h"
#include "core/numbers/rounding.h"
#include "core/records/release_record.h"
#include "support/function_lines.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

RunOutline rectangleOutline(double width, double height) {
    return {RunOutline::Kind::Polyline, {{0, 0}, {width, 0}, {width, height}, {0, height}}};
}

RunOutline circleAt(Point centre) {
    return {RunOutline::Kind::Circle, {}, {centre, 0}};
}

/// The pad's base point, the left end of its bottom side, at the origin.
RunOutline padOutline() {
    return {RunOutline::Kind::Polyline, {{0, 0}, {1, 0}, {1, 1}}, {}};
}

Shop testShop() {
    Shop shop = starterShop();
    shop.settings.roundLengthsToInch = false;
    shop.settings.firstBarSetInFraction = 0;
    shop.cad.runBarsDrawn = 1;
    shop.cad.runLabelSingle = true;
    shop.cad.varyRunBarsDrawn = 999999;
    return shop;
}

/// The bars of a run, hooks left out: each segment's stock pieces and its last one.
std::vector<double> piecesOf(const BarRun& run) {
    std::vector<double> lengths;
    for (const BarSegment& segment : runSegments(run, {})) {
        for (int i = 0; i < segment.fullPieces; ++i) lengths.push_back(segment.stock);
        if (segment.lastPiece > 0) lengths.push_back(segment.lastPiece);
    }
    return lengths;
}

struct RunCase {
    const char* what;
    BarlineRecord line;
    RunOutline outline;
    Units units;
    int runsDrawn;      ///< Bars in the drawing,
    int barsShown;      ///< and the bars that the first stands for.
    Segment first;      ///< The first drawn bar.
    double firstLength; ///< Its length as drawn,
    double lastLength;  ///< and the last one's.
};

class DrawnRuns : public testing::TestWithParam<RunCase> {};

TEST_P(DrawnRuns, AgreeWithTheBarsOfTheLine) {
    const RunCase& c = GetParam();
    const Shop shop = testShop();
    const auto layout = runLayoutOf(functionCodeOf(c.line));
    ASSERT_TRUE(layout);
    const LaidRuns laid = (*layout)(c.line, c.outline, c.units, shop);
    ASSERT_EQ(countOf(laid.runs), c.runsDrawn);
    const BarRun& first = laid.runs.front().run;
    EXPECT_EQ(laid.runs.front().quantity, c.barsShown);
    EXPECT_THAT(first.bar.start, IsAt(c.first.start.x, c.first.start.y));
    EXPECT_THAT(first.bar.end, IsAt(c.first.end.x, c.first.end.y));
    const auto total = [](const BarRun& run) {
        const std::vector<double> pieces = piecesOf(run);
        double length = 0;
        for (double piece : pieces) length += piece;
        return length - run.lap * (countOf(pieces) - 1);
    };
    EXPECT_NEAR(total(first), c.firstLength, 1e-3);
    EXPECT_NEAR(total(laid.runs.back().run), c.lastLength, 1e-3);
}

// Worked by hand from the inputs; lengths in quarter inches or millimetres, the drawing in inches or millimetres.
INSTANTIATE_TEST_SUITE_P(
    EveryRunCode, DrawnRuns,
    testing::Values(
        // 7.5 inches over 240: 33 bars, the one drawn standing for all, across the 10-foot side.
        RunCase{"LINE",
                functionLine("LINE", "5", {{1, feet(10)}, {2, feet(20)}, {3, 30}, {4, feet(20)}, {5, 96}}),
                rectangleOutline(240, 120),
                imperialUnits,
                1,
                33,
                {{0, 0}, {0, 120}},
                120,
                120},
        // Each way 200 mm, 50 clear: 11 bars of 2900 up the 2000 side, then 16 of 1900 along the 3000 side; the
        // shop draws one of each.
        RunCase{"GRID",
                functionLine("GRID", "15", {{1, 3000}, {2, 2000}, {3, 200}, {4, 12000}, {5, 500}, {10, 50}}),
                rectangleOutline(3000, 2000),
                hardMetricUnits,
                2,
                11,
                {{50, 50}, {2950, 50}},
                2900,
                1900},
        // 10-foot circle, 6 inches clear, 12 inches apart: chords 6, 18, 30 and 42 inches off the centre line on
        // each side, the outermost, 54 off, touching the clear circle; each is cut to whole quarters, and drawn so.
        RunCase{"CIRC",
                functionLine("CIRC", "5", {{1, feet(10)}, {2, 48}, {3, feet(20)}, {4, 96}, {5, 24}}),
                circleAt({100, 100}),
                imperialUnits,
                8,
                1,
                {{100 - std::sqrt(54.0 * 54 - 6 * 6), 106}, {100 + std::sqrt(54.0 * 54 - 6 * 6), 106}},
                std::floor(8 * std::sqrt(54.0 * 54 - 6 * 6)) / 4,
                std::floor(8 * std::sqrt(54.0 * 54 - 42 * 42)) / 4},
        // 100 bars round a 1000 mm radius, of which those from 0 to the first past 30 degrees are drawn.
        RunCase{"RADI",
                functionLine("RADI", "15", {{1, 1000}, {2, 64}, {3, 12000}, {4, 500}}),
                circleAt({0, 0}),
                hardMetricUnits,
                10,
                1,
                {{0, 0}, {1000, 0}},
                1000,
                1000},
        // 96 inches across, 8 clear: pairs 6, 18 and 30 inches off the centre line, then across it 6 and 18
        // full height and 30 and 42 clipped by the sloped sides; each to the nearest quarter.
        RunCase{"HEXA",
                functionLine("HEXA", "5", {{3, 32}, {4, 48}, {5, feet(20)}, {6, 96}, {11, feet(8)}}),
                padOutline(),
                imperialUnits,
                14,
                1,
                {{48 * std::tan(3.14159 / 6) - (40 / std::cos(3.14159 / 6) - 6 / std::tan(3.14159 / 3)), 48 + 6},
                 {48 * std::tan(3.14159 / 6) + (40 / std::cos(3.14159 / 6) - 6 / std::tan(3.14159 / 3)), 48 + 6}},
                std::round(8 * (40 / std::cos(3.14159 / 6) - 6 / std::tan(3.14159 / 3))) / 4,
                std::round(8 * (40 - (42 - 40 * std::tan(3.14159 / 6)) * std::tan(3.14159 / 3))) / 4},
        // 80 inches across at 12: one full position 6 off each centre line, then 18 and 30 clipped, and a last
        // one on the edge of the mat at 40, four bars each.
        RunCase{"OCTA",
                functionLine("OCTA", "5", {{4, 48}, {5, feet(20)}, {6, 96}, {11, feet(6, 8)}}),
                padOutline(),
                imperialUnits,
                16,
                1,
                {{40 * std::tan(3.14159 / 8) - 40, 40 + 6}, {40 * std::tan(3.14159 / 8) + 40, 40 + 6}},
                80,
                std::round(8 * 40 * std::tan(3.14159 / 8)) / 4},
        // 8 feet growing to 10 over a 20-foot span at 12 inches: 21 bars, every one drawn.
        RunCase{
            "VARY",
            functionLine("VARY", "5", {{1, feet(8)}, {2, feet(10)}, {3, feet(20)}, {4, 48}, {5, feet(20)}, {6, 96}}),
            rectangleOutline(240, 120),
            imperialUnits,
            21,
            1,
            {{0, 0}, {0, 120}},
            96,
            120},
        // A 10-foot wall in 4-foot lifts with 24-inch laps: two 72-inch bars a run, 7 runs at 16 inches.
        RunCase{"CMUV",
                functionLine("CMUV", "5", {{1, feet(10)}, {3, feet(8)}, {4, 64}, {6, feet(4)}, {7, 96}}),
                rectangleOutline(96, 120),
                imperialUnits,
                1,
                7,
                {{0, 0}, {0, 120}},
                120,
                120}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.what); });

TEST(RunDrawer, DrawsTheStockPiecesAndHooksAsTaggedBars) {
    TestDrawing test;
    CadSettings cad;
    cad.barColour = 3;
    ScriptedPrompter prompter;
    DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(7)};
    CallIndex calls{tables};
    Drafting drafting{test.drawing, calls, cad, prompter};
    const BarRun run{.bar = {{0, 0}, {500, 0}},
                     .stock = 240,
                     .lap = 24,
                     .fullBars = 2,
                     .shortLength = 68,
                     .startHook = 6,
                     .diameter = 0.625};
    const std::vector<Handle> drawn = drawBarRun(drafting, run, {{0, 0}, 90}, 5, "3 #5");
    // Three lapped bars, the hook and the label; turned a quarter about the base, the bar runs up, its hook left.
    ASSERT_EQ(drawn.size(), 5U);
    const auto ends = [&test](const Handle& handle) {
        const auto vertices = test.shapeOf<PolylineShape>(handle).vertices;
        return Segment{vertices.front().at, vertices.back().at};
    };
    EXPECT_THAT(ends(drawn[0]).start, IsAt(0, 0));
    EXPECT_THAT(ends(drawn[0]).end, IsAt(0, 240));
    EXPECT_THAT(ends(drawn[1]).start, IsAt(0, 216));
    EXPECT_THAT(ends(drawn[2]).start, IsAt(0, 432));
    EXPECT_THAT(ends(drawn[2]).end, IsAt(0, 500));
    EXPECT_THAT(ends(drawn[3]).end, IsAt(-6, 0));
    EXPECT_EQ(test.drawing.find(drawn[1])->colour, cad.barColour);
    EXPECT_EQ(callNoOfEntity(test.drawing, drawn[1]), 5);
    EXPECT_TRUE(drawBarRun(drafting, {.bar = run.bar, .repeat = true}, {}, 5, "").empty());
}

TEST(StructureOutline, DrawsEachCodesShape) {
    const OutlineAt at{{10, 20}, 0, true};
    const auto rectangle =
        structureOutlineShape(functionLine("GRID", "5", {{1, feet(20)}, {2, feet(10)}}), at, imperialUnits);
    ASSERT_TRUE(rectangle);
    EXPECT_THAT(std::get<PolylineShape>(*rectangle).vertices[2].at, IsAt(250, 140));
    const auto turned = structureOutlineShape(functionLine("GRID", "5", {{1, feet(20)}, {2, feet(10)}}),
                                              {{10, 20}, 0, false}, imperialUnits);
    EXPECT_THAT(std::get<PolylineShape>(*turned).vertices[2].at, IsAt(130, 260));
    const auto circle = structureOutlineShape(functionLine("CIRC", "5", {{1, 3000}}), at, hardMetricUnits);
    EXPECT_EQ(std::get<CircleShape>(circle.value()).radius, 1500);
    const auto hexagon = structureOutlineShape(functionLine("HEXA", "5", {{2, feet(4)}}), at, imperialUnits);
    const auto& sides = std::get<PolylineShape>(hexagon.value()).vertices;
    ASSERT_EQ(sides.size(), 6U);
    EXPECT_THAT(sides[1].at, IsAt(58, 20));
    EXPECT_THAT(sides[3].at, IsAt(58, 20 + 2 * 48 * std::sin(3.14159 / 3)));
    EXPECT_FALSE(structureOutlineShape(functionLine("MESH", "5"), at, imperialUnits));
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST(StructureEngine, LabelsTheOneDrawnBarWithTheCountOfItsRun) {
    TestDrawing test;
    Shop shop = testShop();
    ScriptedPrompter prompter;
    DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(3)};
    CallIndex calls{tables};
    Drafting drafting{test.drawing, calls, shop.cad, prompter};
    const Handle outline = test.drawing.add(PolylineShape{{{{0, 0}}, {{240, 0}}, {{240, 120}}, {{0, 120}}}, true});
    BarlineRecord line = functionLine("LINE", "5", {{1, feet(10)}, {2, feet(20)}, {3, 30}, {4, feet(20)}, {5, 96}});
    line.callNo = 2;
    const ReleaseRecord release;
    const StructureBars bars = structureBarEngine({drafting, release, imperialUnits, shop}, outline, line, {});
    EXPECT_TRUE(bars.lines.empty()) << "a LINE makes its own lines";
    std::vector<std::string> labels;
    for (const Handle& handle : test.drawing.entities()) {
        const Entity entity = test.drawing.find(handle).value();
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) labels.push_back(text->text);
    }
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_EQ(labels[0].substr(0, 3), "33-");
    EXPECT_NE(labels[0].find(" @ "), std::string::npos);
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST(PadRuns, LayNoMatAtASpacingOfNothingButTheirEdgeBarsAllTheSame) {
    const Shop shop = testShop();
    for (const auto& [code, edgeBars] : {std::pair{"HEXA", 10}, {"OCTA", 12}}) {
        for (const int spacing : {0, -48}) {
            const BarlineRecord line =
                functionLine(code, "5", {{3, 32}, {4, spacing}, {5, feet(20)}, {6, 96}, {8, 5}, {11, feet(8)}});
            const LaidRuns laid = (*runLayoutOf(functionCodeOf(line)))(line, padOutline(), imperialUnits, shop);
            for (const LaidRun& run : laid.runs) EXPECT_EQ(run.run.size, 5) << code;
            EXPECT_EQ(countOf(laid.runs), edgeBars) << code << " " << spacing;
        }
    }
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST(StructureEngine, DrawsAColumnsVerticalsInSectionAndInSpaceWithTheLabelsOfTheirLines) {
    TestDrawing test;
    const Shop shop = testShop();
    ScriptedPrompter prompter;
    DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(3)};
    CallIndex calls{tables};
    Drafting drafting{test.drawing, calls, shop.cad, prompter};
    const Handle outline =
        test.drawing.add(PolylineShape{{{{100, 200}}, {{118, 200}}, {{118, 218}}, {{100, 218}}}, true});
    // 18 by 18 inches, 1 1/2 clear to #4 ties, 12-00 to the next floor: four #8 a face under three, lapped 3-04.
    BarlineRecord line = functionLine("COLM", "",
                                      {{1, 72},
                                       {2, 72},
                                       {3, 6},
                                       {4, 72},
                                       {5, 72},
                                       {10, feet(12)},
                                       {11, 8},
                                       {15, feet(3, 4)},
                                       {16, 8},
                                       {17, 4},
                                       {18, 4},
                                       {25, 3},
                                       {26, 3},
                                       {31, feet(3, 4)},
                                       {33, 4}});
    line.callNo = 2;
    CallRecord call;
    call.referenceX = 100;
    call.referenceY = 200;
    const ReleaseRecord release;
    EXPECT_TRUE(structureBarEngine({drafting, release, imperialUnits, shop}, outline, line, call).lines.empty());

    std::vector<CircleShape> circles;
    std::vector<TextShape> labels;
    std::vector<PolylineShape> paths;
    for (const Handle& handle : test.drawing.entities()) {
        if (handle == outline) continue;
        const Entity entity = test.drawing.find(handle).value();
        EXPECT_EQ(callNoOfEntity(test.drawing, handle), 2);
        if (const auto* circle = std::get_if<CircleShape>(&entity.shape)) circles.push_back(*circle);
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) labels.push_back(*text);
        if (const auto* path = std::get_if<PolylineShape>(&entity.shape)) paths.push_back(*path);
    }
    ASSERT_EQ(circles.size(), 12U);
    ASSERT_EQ(labels.size(), 12U);
    ASSERT_EQ(paths.size(), 12U);
    // The corners are line 1, the bars that crank over to the middle bars above line 2, the others line 3; each
    // label stands in its bar's circle of 1 inch.
    std::map<std::string, int> counts;
    for (const TextShape& label : labels) {
        ++counts[label.text];
        EXPECT_TRUE(std::ranges::any_of(circles, [&label](const CircleShape& circle) {
            return circle.radius == 0.5 && distance(circle.centre, label.at) < circle.radius;
        })) << label.text;
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"1", 4}, {"2", 4}, {"3", 4}}));
    EXPECT_THAT(circles.front().centre, IsAt(101.75, 201.75));
    // The first corner bar: up 11-00, cranked an inch and a quarter over 1-00 to the floor, then 3-04 beside its bar.
    const PolylineShape& corner = paths.front();
    EXPECT_EQ(corner.form, PolylineForm::Spatial);
    ASSERT_EQ(corner.vertices.size(), 4U);
    EXPECT_EQ(corner.vertices[0].at, (Point{101.75, 201.75, 0}));
    EXPECT_EQ(corner.vertices[1].at, (Point{101.75, 201.75, 132}));
    EXPECT_EQ(corner.vertices[2].at, (Point{103, 201.75, 144}));
    EXPECT_EQ(corner.vertices[3].at, (Point{103, 201.75, 184}));
}

} // namespace
} // namespace torvik
