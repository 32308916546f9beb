#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "cad/adapter/tags.h"
#include "cad/runs/range_area.h"
#include "cad/runs/range_crossings.h"
#include "cad/runs/range_grouping.h"
#include "cad/runs/range_labels.h"
#include "cad/runs/range_layout.h"
#include "cad/runs/range_lines.h"
#include "cad/runs/structure_engine.h"
#include "core/lines/line_kinds.h"
#include "support/function_lines.h"
#include "support/scripted_prompter.h"
#include "support/source_folder.h"
#include "support/starter_shop.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string slabDrawing() {
    const std::string command = "/usr/bin/python3 '" + sourceFolder() + "/tests/cad/runs/slab_drawing.py'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string bytes;
    for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe)) bytes += static_cast<char>(byte);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return bytes;
}

Handle outlineOf(const Drawing& drawing) {
    for (const Handle& handle : drawing.entities()) {
        const Entity entity = drawing.find(handle).value();
        const auto* polyline = std::get_if<PolylineShape>(&entity.shape);
        if (polyline && polyline->vertices.size() == 4 && polyline->vertices[1].bulge != 0) return handle;
    }
    return {};
}

/// #5 at 12 inches both ways, 20-foot stock lapped 24 inches, 2 inches clear everywhere.
BarlineRecord slabRange() {
    return functionLine("RANG", "5GR60", {{1, 48}, {2, feet(20)}, {3, 96}, {12, 8}});
}

double piecesLength(const RangePiece& piece) {
    return piece.length;
}

std::vector<double> lengthsAt(const RangeDirection& direction, int position) {
    std::vector<double> lengths;
    for (const RangePiece& piece : direction.pieces)
        if (piece.position == position) lengths.push_back(std::round(piecesLength(piece) * 1000) / 1000);
    return lengths;
}

double rounded(double value) {
    return std::round(value * 1000) / 1000;
}

class SlabRange : public testing::Test {
protected:
    SlabRange() {
        shop.cad.rangRunBarsDrawn = 1;
        shop.cad.runPassDistance = 0;
        shop.cad.runLengthThreshold = 0;
    }

    RangeLayout laid(const BarlineRecord& line) {
        const RangeArea area = rangeAreaOf(test.drawing, outlineOf(test.drawing), line);
        return layOutRange(line, area, imperialUnits, shop);
    }

    TestDrawing test{slabDrawing()};
    Shop shop = starterShop();
};

TEST_F(SlabRange, FindsTheTwoOpeningsButNotTheBarInSection) {
    const RangeArea area = rangeAreaOf(test.drawing, outlineOf(test.drawing), slabRange());
    EXPECT_EQ(area.openings.size(), 2U);
    EXPECT_THAT(area.box, Spans(0, 0, 300, 120));
    EXPECT_FALSE(area.rectangle);
}

TEST_F(SlabRange, LaysVerticalBarsThenHorizontalOnesRoundTheOpenings) {
    const RangeLayout layout = laid(slabRange());
    ASSERT_EQ(layout.directions.size(), 2U);
    const RangeDirection& vertical = layout.directions[0];
    const RangeDirection& horizontal = layout.directions[1];
    EXPECT_EQ(vertical.direction, 2);

    // 296 inches between the set-backs take 26 positions; the last one stands 2 inches in from the right.
    // Three cross the round opening and five the square one, so 8 runs are in two pieces.
    EXPECT_EQ(layout.counts.verticalRuns, 26);
    EXPECT_EQ(layout.counts.verticalPieces, 34);
    // 116 inches up take 11; three meet both openings and two more the square one.
    EXPECT_EQ(layout.counts.horizontalRuns, 11);
    EXPECT_EQ(layout.counts.horizontalPieces, 19);

    // x = 50 meets the circle at 62 -+ 16, x = 62 at 62 -+ 20; each end stands 2 inches clear.
    EXPECT_THAT(lengthsAt(vertical, 5), ElementsAre(42, 38));
    EXPECT_THAT(lengthsAt(vertical, 6), ElementsAre(38, 34));
    EXPECT_THAT(lengthsAt(vertical, 11), ElementsAre(26, 26));
    EXPECT_THAT(lengthsAt(vertical, 1), ElementsAre(116));
    // x = 298 lies 58 into the half circle of radius 60.
    EXPECT_THAT(lengthsAt(vertical, 26), ElementsAre(rounded(2 * std::sqrt(60.0 * 60 - 58 * 58) - 4)));
    // y = 62: the outline, the circle from 42 to 82, the square from 120 to 180, and the arc 2 above its middle.
    EXPECT_THAT(lengthsAt(horizontal, 6), ElementsAre(38, 34, rounded(240 + std::sqrt(60.0 * 60 - 2 * 2) - 2 - 182)));

    EXPECT_TRUE(vertical.pieces.front().firstOfLine);
    EXPECT_TRUE(horizontal.pieces.front().firstOfSecondDirection);
    EXPECT_TRUE(horizontal.pieces.front().secondDirection);
    EXPECT_THAT(layout.label, HasSubstr("Structure below:  Verts"));
    // With no spacing of their own (input 9), the verticals are laid, and labelled, at that of input 1.
    const std::string verticals = layout.label.substr(0, layout.label.find("Horz"));
    EXPECT_THAT(verticals, HasSubstr("@ 12\""));
}

TEST_F(SlabRange, MakesOneBarLineForEachBarThatTheRangeTakes) {
    const BarlineRecord line = slabRange();
    const std::vector<BarlineRecord> lines = rangeLines(laid(line), line, {}, imperialUnits, shop);
    int vertical = 0;
    std::map<Length, int> verticalByLength;
    int horizontalStock = 0;
    for (const BarlineRecord& bar : lines) {
        EXPECT_EQ(bar.szGr.trimmed(), "5GR60");
        if (bar.structure.trimmed().find("VV") != std::string::npos) {
            vertical += bar.qty;
            verticalByLength[bar.tagLen] += bar.qty;
        } else if (bar.tagLen == feet(20)) {
            horizontalStock += bar.qty;
        }
    }
    EXPECT_EQ(vertical, 34);
    // Whole inches: twelve full-height bars, the circle's pieces and the square's with the shortest bar at the arc.
    EXPECT_EQ(verticalByLength[116 * 4], 12);
    EXPECT_EQ(verticalByLength[42 * 4], 2);
    EXPECT_EQ(verticalByLength[38 * 4], 3);
    EXPECT_EQ(verticalByLength[34 * 4], 1);
    EXPECT_EQ(verticalByLength[26 * 4], 11);
    // A stock bar in each horizontal run that no opening cuts: y = 2, 14, 26, 98, 110 and 118.
    EXPECT_EQ(horizontalStock, 6);
    EXPECT_THAT(lines.front().comment.trimmed(), HasSubstr("Plc L-R @"));
}

TEST_F(SlabRange, DrawsItsPiecesAndLabelAndHandsBackItsLines) {
    ScriptedPrompter prompter;
    DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(4)};
    CallIndex calls{tables};
    Drafting drafting{test.drawing, calls, shop.cad, prompter};
    shop.cad.runCountReport = true;
    shop.cad.structureBelowNote = true;
    BarlineRecord line = slabRange();
    line.callNo = 3;
    const ReleaseRecord release;
    const std::size_t before = test.drawing.entities().size();
    const StructureBars bars =
        structureBarEngine({drafting, release, imperialUnits, shop}, outlineOf(test.drawing), line, {});
    int drawnBars = 0;
    int texts = 0;
    for (const Handle& handle : test.drawing.entities()) {
        if (callNoOfEntity(test.drawing, handle) != 3) continue;
        const Entity entity = test.drawing.find(handle).value();
        (entity.kind == EntityKind::Text ? texts : drawnBars) += 1;
    }
    EXPECT_GT(test.drawing.entities().size(), before);
    // The first of each run of like pieces stands for the rest; the pieces cut by openings are drawn each.
    EXPECT_GT(drawnBars, 8 + 5);
    EXPECT_GE(texts, 1);
    EXPECT_FALSE(bars.lines.empty());
    EXPECT_EQ(bars.runSummary.substr(0, 16), "26 Vertical Runs");
    for (const BarlineRecord& bar : bars.lines) EXPECT_EQ(bar.callNo, 3);
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

PolylineShape rectangle(double left, double bottom, double right, double top) {
    return {{{{left, bottom}}, {{right, bottom}}, {{right, top}}, {{left, top}}}, true};
}

RangeArea areaOf(const PolylineShape& outline, std::vector<PolylineShape> openings = {}) {
    RangeArea area{.outline = outline, .rectangle = openings.empty()};
    for (const Vertex& vertex : outline.vertices) area.box.add(vertex.at);
    int handle = 10;
    for (PolylineShape& opening : openings) area.openings.push_back({std::to_string(++handle), std::move(opening)});
    return area;
}

std::vector<double> positionsOf(const RangeLayout& layout) {
    std::vector<double> at;
    for (const RangePiece& piece : layout.directions.front().pieces) at.push_back(rounded(piece.ends.start.x));
    return at;
}

TEST(RangeSteps, PlacesTheLastBarAtItsSetBackAndFromTheFarSideWhenAsked) {
    const Shop shop = starterShop();
    const RangeArea area = areaOf(rectangle(0, 0, 96, 48));
    BarlineRecord line = functionLine("RANG", "5", {{1, 48}, {2, feet(20)}, {3, 96}, {12, 8}, {17, 1}});
    EXPECT_THAT(positionsOf(layOutRange(line, area, imperialUnits, shop)),
                ElementsAre(2, 14, 26, 38, 50, 62, 74, 86, 94));
    line.dfInputs[26] = 1;
    EXPECT_THAT(positionsOf(layOutRange(line, area, imperialUnits, shop)),
                ElementsAre(94, 82, 70, 58, 46, 34, 22, 10, 2));
}

// A slab 300 by 120 inches, 2 inches clear: horizontals of 296 inches, verticals of 116.
TEST(RangeSteps, NoteLapsOnlyWhereTheBarsAreLongerThanTheirStock) {
    struct Case {
        const char* name;
        Length horizontalStock;
        Length verticalStock;
        const char* verticalNote;
        const char* horizontalNote;
        bool bothInOnePiece;
    };
    const Case cases[] = {
        {"verticals cut from the horizontals' 20 feet", feet(20), 0, "Plc L-R @12\"", "Plc B-T @12\",Lap24\"", false},
        {"verticals of 5-foot stock", feet(20), feet(5), "Plc L-R @12\",Lap24\"", "Plc B-T @12\",Lap24\"", false},
        {"no stock at all", 0, 0, "Plc L-R @12\"", "Plc B-T @12\"", true},
    };
    const Shop shop = starterShop();
    const RangeArea area = areaOf(rectangle(0, 0, 300, 120));
    for (const Case& c : cases) {
        const BarlineRecord line =
            functionLine("RANG", "5", {{1, 48}, {2, c.horizontalStock}, {3, 96}, {10, c.verticalStock}, {12, 8}});
        const RangeLayout layout = layOutRange(line, area, imperialUnits, shop);
        std::vector<std::string> notes;
        std::set<Length> lengths;
        for (const BarlineRecord& bar : rangeLines(layout, line, {}, imperialUnits, shop)) {
            if (bar.comment.trimmed().starts_with("Plc")) notes.push_back(bar.comment.trimmed());
            lengths.insert(bar.tagLen);
        }
        EXPECT_THAT(notes, ElementsAre(c.verticalNote, c.horizontalNote)) << c.name;
        const std::string verticals = layout.label.substr(0, layout.label.find("Horz"));
        EXPECT_EQ(verticals.find("Lap") != std::string::npos, c.verticalStock > 0) << c.name << ": " << layout.label;
        if (c.bothInOnePiece) {
            EXPECT_THAT(lengths, ElementsAre(116 * 4, 296 * 4)) << c.name;
        }
    }
}

// The user's guide's slab: 30-00 by 10-00 with a 4-00 by 3-00 opening, #5 at 1-00 on 20-00 stock lapped 2-01.
TEST(RangeSteps, LaysTheGuidesSlabAsWorkedOutByHand) {
    const Shop shop = starterShop();
    const RangeArea area = areaOf(rectangle(0, 0, 360, 120), {rectangle(120, 42, 168, 78)});
    const auto bars = [&](Length stock) {
        const BarlineRecord line = functionLine("RANG", "5", {{1, 48}, {2, stock}, {3, 100}, {12, 8}});
        std::vector<std::pair<int, Length>> counted;
        for (const BarlineRecord& bar :
             rangeLines(layOutRange(line, area, imperialUnits, shop), line, {}, imperialUnits, shop))
            counted.emplace_back(bar.qty, bar.tagLen);
        return counted;
    };
    using Bars = std::vector<std::pair<int, Length>>;
    EXPECT_EQ(
        bars(feet(20)),
        (Bars{{27, feet(9, 8)}, {8, feet(3, 2)}, {8, feet(20)}, {8, feet(11, 9)}, {3, feet(9, 8)}, {3, feet(15, 8)}}));
    EXPECT_EQ(bars(0), (Bars{{27, feet(9, 8)}, {8, feet(3, 2)}, {8, feet(29, 8)}, {3, feet(9, 8)}, {3, feet(15, 8)}}));
}

TEST(RangeSteps, EndsThatPassEachOtherLeaveNoBar) {
    const Shop shop = starterShop();
    // At x = 14 the stretch below the opening is 3 inches, less 2 clear at each end.
    const RangeArea area = areaOf(rectangle(0, 0, 48, 48), {rectangle(10, 3, 38, 40)});
    const BarlineRecord line = functionLine("RANG", "5", {{1, 48}, {2, feet(20)}, {3, 96}, {12, 8}, {17, 1}});
    const RangeLayout layout = layOutRange(line, area, imperialUnits, shop);
    EXPECT_THAT(lengthsAt(layout.directions.front(), 2), ElementsAre(0, 4));
}

TEST(RangeSteps, KeepsTheShortBarToAQuarterInchWithoutRoundingItUp) {
    const Shop shop = starterShop();
    // 99.9995 inches between the clearances: a whole 100 inches, and no fraction on top.
    const RangeArea area = areaOf(rectangle(0, 0, 103.9995, 24));
    const BarlineRecord line = functionLine("RANG", "5", {{1, 48}, {2, feet(20)}, {3, 96}, {12, 8}, {17, 2}, {35, 1}});
    const RangeLayout layout = layOutRange(line, area, imperialUnits, shop);
    ASSERT_FALSE(layout.directions.front().pieces.empty());
    EXPECT_EQ(layout.directions.front().pieces.front().shortLength, 100);
}

RangePiece pieceAt(double x, int row, double shortLength) {
    return {.ends = {{x, 0}, {x, 100}},
            .length = 100,
            .fullBars = 1,
            .shortLength = shortLength,
            .spacing = 12,
            .row = row};
}

TEST(RangeSteps, SnapsShortBarsOfOneRowToTheLastShorterOne) {
    std::vector<RangePiece> pieces{pieceAt(0, 1, 30), pieceAt(12, 1, 28), pieceAt(24, 1, 29), pieceAt(36, 3, 29.5)};
    snapShortBars(pieces, 2);
    EXPECT_EQ(pieces[0].shortLength, 29);
    EXPECT_EQ(pieces[1].shortLength, 29);
    EXPECT_EQ(pieces[2].shortLength, 29);
    EXPECT_EQ(pieces[3].shortLength, 29.5); // another row of the crossings
    EXPECT_TRUE(pieces[0].snapped);
}

TEST(RangeSteps, LengthensNeighbouringEndBarsToTheLongest) {
    std::vector<RangePiece> pieces{pieceAt(0, 1, 50), pieceAt(12, 1, 50), pieceAt(24, 1, 50)};
    pieces[0].endBar = 100;
    pieces[1].endBar = 103;
    pieces[2].endBar = 104;
    EXPECT_TRUE(groupEndSplices(pieces, 6, imperialUnits));
    EXPECT_EQ(pieces[0].endBarExtension, 4);
    EXPECT_EQ(pieces[1].endBarExtension, 1);
    EXPECT_EQ(pieces[2].endBarExtension, 0);
    EXPECT_FALSE(groupEndSplices(pieces, 0, imperialUnits));
}

TEST(RangeSteps, LetsTheFirstOfLikePiecesStandForThem) {
    std::vector<RangePiece> pieces;
    for (int k = 0; k < 5; ++k) {
        pieces.push_back(pieceAt(12.0 * k, 1, 50));
        pieces.back().position = k + 1;
    }
    std::vector<RangePiece> grouped = pieces;
    LongestPieces longest;
    groupRepeatedPieces(grouped, longest, true, 1, imperialUnits);
    EXPECT_EQ(grouped[0].barsRepresented, 5);
    EXPECT_EQ(grouped[0].lastBarAt, 48);
    EXPECT_TRUE(grouped[4].repeat);

    // A missing bar ends the group.
    grouped = pieces;
    grouped.erase(grouped.begin() + 2);
    longest = {};
    groupRepeatedPieces(grouped, longest, true, 1, imperialUnits);
    EXPECT_EQ(grouped[0].barsRepresented, 2);
    EXPECT_EQ(grouped[2].barsRepresented, 2);
}

TEST(RangeSteps, GivesOnlyTheBarLinesTheGradeOfTheFunctionLine) {
    BarlineRecord note;
    note.code = "C";
    BarlineRecord bar;
    bar.szGr = "5";
    std::vector<BarlineRecord> lines{note, bar};
    appendRangeGrade(lines, functionLine("RANG", "5GR60"));
    EXPECT_TRUE(lines[0].szGr.blank());
    EXPECT_EQ(lines[1].szGr.trimmed(), "5GR60");
    appendRangeGrade(lines, functionLine("RANG", "#5GR60"));
    EXPECT_EQ(lines[1].szGr.trimmed(), "5GR60");
}

TEST(RangeSteps, SummarisesTheRunsWhereTheShopWantsIt) {
    Shop shop = starterShop();
    shop.cad.runCountReport = true;
    EXPECT_EQ(rangeRunSummary({12, 15, 8, 8}, shop),
              "12 Vertical Runs\r\n15 Vertical Runs (considering openings)\r\n\r\n\r\n8 Horizontal Runs\r\n");
    EXPECT_EQ(rangeRunSummary({}, shop), "");
    shop.cad.runCountReport = false;
    EXPECT_EQ(rangeRunSummary({12, 15, 8, 8}, shop), "");
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST(RangeRunLabels, AddTheSpacingAndTheLapInStoredUnits) {
    struct Case {
        bool metric;
        bool spacing;
        bool lap;
        double lapLength;
        std::string ends;
    };
    const std::vector<Case> cases{
        {false, true, false, 30, "MK501 @ 12\" "},
        {false, true, true, 30, "MK501 @ 12\", Lap 30\" "},
        {false, true, true, 0, "MK501 @ 12\" "},
        {false, false, true, 30, "MK501, Lap 30\" "},
        {true, true, true, 750, "MK501 @ 12mm, Lap 750mm "},
    };
    for (const Case& c : cases) {
        Shop shop = starterShop();
        shop.cad.rangBentLabelLength = c.spacing;
        shop.cad.runLabelLap = c.lap;
        const Units units = c.metric ? imperialUnits.with(LengthUnit::Metric) : imperialUnits;
        RunLabelRecord record{.label = {.spacing = 12, .runLabelQty = 3}, .lapLength = c.lapLength};
        BarlineRecord line;
        line.mark = "501";
        line.szGr = "5";
        const std::string text = rangeRunLabelText(record, line, units, shop);
        EXPECT_TRUE(text.ends_with(c.ends)) << text << " | " << c.ends;
        EXPECT_TRUE(text.starts_with("3-")) << text;
    }
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

/// A level or upright line that passes through the inside of a box.
bool crosses(Segment line, const Box& box) {
    const bool vertical = line.start.x == line.end.x;
    if (vertical)
        return line.start.x > box.left && line.start.x < box.right && std::max(line.start.y, line.end.y) > box.bottom &&
               std::min(line.start.y, line.end.y) < box.top;
    return line.start.y > box.bottom && line.start.y < box.top && std::max(line.start.x, line.end.x) > box.left &&
           std::min(line.start.x, line.end.x) < box.right;
}

// The guide's slab, 20-00 by 10-00, #5 at 1-00 both ways with 2 inches clear, at the offered text height of 12. A
// run's label stands beside its one drawn bar, the bar's width from it: over a horizontal run above it, beside a
// vertical one on its left, reading upwards, so that its letters reach out from the bar by their height. Each label
// thus stands clear of its bar; the vertical run's, 12 high beside a bar 2 inches in from the slab's left edge, lies
// across that edge, as the rule places it.
TEST(RangeRunLabels, StandBesideTheirBarsAndTheVerticalOneAcrossTheEdgeItIsNear) {
    Shop shop = starterShop();
    shop.cad.rangRunBarsDrawn = 1;
    TestDrawing test;
    TextStyle style = test.drawing.activeTextStyle();
    style.height = 12;
    test.drawing.setActiveTextStyle(style);
    const Handle outline = test.drawing.add(PolylineShape{{{{0, 0}}, {{240, 0}}, {{240, 120}}, {{0, 120}}}, true});
    ScriptedPrompter prompter;
    DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(4)};
    CallIndex calls{tables};
    Drafting drafting{test.drawing, calls, shop.cad, prompter};
    BarlineRecord line = functionLine("RANG", "5", {{1, 48}, {2, 0}, {3, 48}, {12, 8}});
    line.callNo = 3;
    const ReleaseRecord release;
    RangeRunLabels labels;
    StructureBars bars = structureBarEngine({drafting, release, imperialUnits, shop, {}, &labels}, outline, line, {});
    for (std::size_t n = 0; n < bars.lines.size(); ++n) bars.lines[n].mark = "R" + std::to_string(n + 1);
    const std::vector<Handle> before = test.drawing.entities();
    rangBentLabelsDraw(drafting, labels, bars.lines, imperialUnits, shop);

    std::vector<Box> boxes;
    for (const Handle& handle : test.drawing.entities())
        if (std::ranges::find(before, handle) == before.end()) boxes.push_back(test.drawing.bounds(handle));
    ASSERT_EQ(boxes.size(), 2U);
    std::ranges::sort(boxes, {}, [](const Box& box) { return box.left; });
    // The verticals' bar runs at x 2, from y 2 to 118, 0.625 wide: its label's letters stand from 2 less 0.625 to
    // 12 further left. The horizontals' bar runs at y 2, from x 2 to 238: its label's foot is 0.625 above it.
    // Within what the trade's value of pi leaves open, by which the vertical label is turned.
    const Box& vertical = boxes[0];
    const Box& horizontal = boxes[1];
    EXPECT_NEAR(vertical.right, 1.375, 1e-3);
    EXPECT_NEAR(vertical.left, 1.375 - 12, 1e-3);
    EXPECT_NEAR(horizontal.bottom, 2.625, 1e-3);
    EXPECT_NEAR(horizontal.top, 2.625 + 12, 1e-3);
    const Segment verticalBar{{2, 2}, {2, 118}}, horizontalBar{{2, 2}, {238, 2}};
    for (const Box& box : boxes) {
        EXPECT_FALSE(crosses(verticalBar, box));
        EXPECT_FALSE(crosses(horizontalBar, box));
    }
    const Segment leftEdge{{0, 0}, {0, 120}}, bottomEdge{{0, 0}, {240, 0}};
    EXPECT_TRUE(crosses(leftEdge, vertical)) << "the rule puts the label outside its bar, across the edge";
    EXPECT_FALSE(crosses(bottomEdge, horizontal));
}

} // namespace
} // namespace torvik
