#include <cmath>
#include <set>

#include "barlist/functions/compute.h"
#include "cad/adapter/tags.h"
#include "cad/runs/structure_engine.h"
#include "core/records/release_record.h"
#include "support/function_lines.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

/// What a run code drew for call 2, read back from the saved drawing: each bar's length, and the labels.
struct DrawnBars {
    std::multiset<double> lengths;
    std::vector<std::string> labels;
};

double lengthAlong(const PolylineShape& bar) {
    double length = 0;
    for (std::size_t at = 1; at < bar.vertices.size(); ++at)
        length += distance(bar.vertices[at - 1].at, bar.vertices[at].at);
    return std::round(length * 1e4) / 1e4;
}

DrawnBars drawnFor(const BarlineRecord& functionLine, const Shape& outline, Point base, Units units, const Shop& shop) {
    TestDrawing test;
    ScriptedPrompter prompter;
    DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(3)};
    CallIndex calls{tables};
    Drafting drafting{test.drawing, calls, shop.cad, prompter};
    const Handle structure = test.drawing.add(outline);
    BarlineRecord line = functionLine;
    line.callNo = 2;
    CallRecord call;
    call.referenceX = base.x;
    call.referenceY = base.y;
    const ReleaseRecord release;
    structureBarEngine({drafting, release, units, shop}, structure, line, call);

    TestDrawing back(test.saved());
    DrawnBars drawn;
    for (const Handle& handle : back.drawing.entities()) {
        if (handle == structure || callNoOfEntity(back.drawing, handle) != 2) continue;
        const Entity entity = back.drawing.find(handle).value();
        if (const auto* bar = std::get_if<PolylineShape>(&entity.shape)) drawn.lengths.insert(lengthAlong(*bar));
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) drawn.labels.push_back(text->text);
    }
    return drawn;
}

/// Inches, each as often as it is drawn.
std::multiset<double> bars(std::initializer_list<std::pair<double, int>> counted) {
    std::multiset<double> all;
    for (const auto& [length, count] : counted)
        for (int i = 0; i < count; ++i) all.insert(length);
    return all;
}

struct DrawnLengthCase {
    const char* what;
    BarlineRecord line;
    Shape outline;
    Point base; ///< Where the structure was placed.
    std::multiset<double> drawn;
    std::vector<std::string> labelled; ///< The length that the labels say, as its line shows it.
};

Shop unroundedShop() {
    Shop shop = starterShop();
    shop.settings.roundLengthsToInch = false;
    shop.settings.roundCutLengthsToInch = false;
    shop.settings.firstBarSetInFraction = 0;
    shop.cad.runBarsDrawn = 1;
    shop.cad.runLabelSingle = true;
    shop.cad.varyRunBarsDrawn = 999999;
    return shop;
}

/// Each bar of a run drawn for a line is as long as a line of the function line's bars.
void expectEachOfTheLinesLengths(const DrawnBars& drawn, const BarlineRecord& line, const Shop& shop) {
    std::set<double> lines;
    for (const BarlineRecord& bar : fcnLineCompute(line, {}, imperialUnits, shop).lines)
        if (bar.qty > 0) lines.insert(bar.tagLen / 4.0);
    for (const double length : drawn.lengths) EXPECT_TRUE(lines.contains(length)) << length;
}

class DrawnLengths : public testing::TestWithParam<DrawnLengthCase> {};

TEST_P(DrawnLengths, AreThoseOfTheLinesReadBackFromTheDrawing) {
    const DrawnLengthCase& c = GetParam();
    const Shop shop = unroundedShop();
    const DrawnBars drawn = drawnFor(c.line, c.outline, c.base, imperialUnits, shop);
    EXPECT_EQ(drawn.lengths, c.drawn);
    expectEachOfTheLinesLengths(drawn, c.line, shop);
    if (c.labelled.empty()) return;
    EXPECT_EQ(drawn.labels.size(), c.drawn.size()) << "a label to each bar";
    for (const std::string& length : c.labelled) {
        EXPECT_TRUE(std::ranges::any_of(drawn.labels, [&](const std::string& label) {
            return label.find("x" + length + " ") != std::string::npos;
        })) << length;
    }
    for (const std::string& label : drawn.labels) {
        EXPECT_TRUE(std::ranges::any_of(c.labelled, [&](const std::string& length) {
            return label.find("x" + length + " ") != std::string::npos;
        })) << label;
    }
}

/// The bars of VARY grow from 8 to 10 feet over 20 feet: 1.2 inches a bar, each cut down to the quarter.
std::multiset<double> varyingBars() {
    std::multiset<double> all;
    for (int k = 0; k < 21; ++k) all.insert(std::floor(384 + 4.8 * k + 1e-6) / 4);
    return all;
}

// Lengths in quarter inches as stored, the drawing in inches.
INSTANTIATE_TEST_SUITE_P(
    EveryRunCode, DrawnLengths,
    testing::Values(
        // 12-foot circle, 3 inches clear (radius 69), 24 apart: chords 6, 36 and 60 inches off the centre line,
        // 2 x sqrt(69^2 - d^2) = 135.897, 117.728 and 68.147 inches, cut down to 135-3/4, 117-1/2 and 68.
        DrawnLengthCase{"CIRC",
                        functionLine("CIRC", "5", {{1, feet(12)}, {2, feet(2)}, {3, feet(20)}, {5, 12}}),
                        CircleShape{{100, 100}, 72},
                        {100, 100},
                        bars({{135.75, 2}, {117.5, 2}, {68, 2}}),
                        {"11-033", "9-092", "5-08"}},
        // 8 feet across the flats, 2 inches clear: apothem 46, side and radius 53.116. Along X at 6, 18, 30 and
        // 42 off: 2 x (53.116 - y / tan 60) = 99.304, 85.448, 71.591, 57.735, to the quarter 99-1/4, 85-1/2,
        // 71-1/2, 57-3/4. Along Y: 6 and 18 off full height 92, then 30 and 42 clipped by the slopes,
        // 2 x (46 - (x - 26.558) x tan 60) = 80.077 and 38.508, to the quarter 80 and 38-1/2.
        DrawnLengthCase{"HEXA",
                        functionLine("HEXA", "5", {{3, 8}, {4, feet(1)}, {5, feet(20)}, {6, 96}, {11, feet(8)}}),
                        PolylineShape{{{{0, 0}}, {{53, 0}}, {{53, 96}}}, true},
                        {0, 0},
                        bars({{99.25, 2}, {85.5, 2}, {71.5, 2}, {57.75, 2}, {92, 4}, {80, 2}, {38.5, 2}}),
                        {}},
        // 80 inches across at 12: four bars 6 off the centre lines full across, then 18 and 30 clipped by the
        // 45-degree sides, 2 x (40 - (x - 16.569)) = 77.137 and 53.137, and a last four on the edge at 40,
        // 33.137: to the quarter 77-1/4, 53-1/4 and 33-1/4.
        DrawnLengthCase{"OCTA",
                        functionLine("OCTA", "5", {{4, 48}, {5, feet(20)}, {6, 96}, {11, feet(6, 8)}}),
                        PolylineShape{{{{0, 0}}, {{33, 0}}, {{33, 80}}}, true},
                        {0, 0},
                        bars({{80, 4}, {77.25, 4}, {53.25, 4}, {33.25, 4}}),
                        {}},
        // A radius of 10-00 1/2, no inner radius, 12 apart round 3028 quarters of edge: 65 bars 5.538 degrees
        // apart, of which 0 to 33.23 are drawn, each 120-1/2 inches.
        DrawnLengthCase{"RADI",
                        functionLine("RADI", "5", {{1, feet(10) + 2}, {2, 48}, {3, feet(20)}, {4, 96}}),
                        CircleShape{{0, 0}, 120.5},
                        {0, 0},
                        bars({{120.5, 7}}),
                        {"10-002"}},
        // Bars of 10-00 1/2 at 7-1/2 over 20 feet: one drawn for the 33.
        DrawnLengthCase{"LINE",
                        functionLine("LINE", "5", {{1, feet(10) + 2}, {2, feet(20)}, {3, 30}, {4, feet(20)}, {5, 96}}),
                        PolylineShape{{{{0, 0}}, {{240, 0}}, {{240, 120.5}}, {{0, 120.5}}}, true},
                        {0, 0},
                        bars({{120.5, 1}}),
                        {"10-002"}},
        DrawnLengthCase{
            "VARY",
            functionLine("VARY", "5", {{1, feet(8)}, {2, feet(10)}, {3, feet(20)}, {4, 48}, {5, feet(20)}, {6, 96}}),
            PolylineShape{{{{0, 0}}, {{240, 0}}, {{240, 120}}, {{0, 120}}}, true},
            {0, 0},
            varyingBars(),
            {}}),
    [](const testing::TestParamInfo<DrawnLengthCase>& info) { return std::string(info.param.what); });

TEST(DrawnLengths, FollowTheShopsRoundingOfTheLines) {
    // As HEXA above, the shop rounding lengths to the inch: the bars 18 off the centre line are 85-1/2 by the
    // pad, and their line says 7-02.
    Shop shop = unroundedShop();
    shop.settings.roundLengthsToInch = true;
    const BarlineRecord line = functionLine("HEXA", "5", {{3, 8}, {4, feet(1)}, {5, feet(20)}, {6, 96}, {11, feet(8)}});
    const DrawnBars drawn =
        drawnFor(line, PolylineShape{{{{0, 0}}, {{53, 0}}, {{53, 96}}}, true}, {0, 0}, imperialUnits, shop);
    EXPECT_EQ(drawn.lengths.count(86), 2U);
    EXPECT_EQ(drawn.lengths.count(85.5), 0U);
    expectEachOfTheLinesLengths(drawn, line, shop);
}

} // namespace
} // namespace torvik
