#include "barlist/functions/compute.h"
#include "cad/detailers/panel_detailer.h"
#include "core/records/release_record.h"
#include "support/function_lines.h"
#include "support/starter_shop.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::ElementsAre;

/// A 20-00 by 10-00 panel, 2 inches clear: #5 edge bars, a #4 mat at 12 inches both ways.
BarlineRecord plainPanel(const Answers& more = {}) {
    BarlineRecord panel = functionLine(
        "PANL", "", {{1, feet(20)}, {2, feet(10)}, {3, 8}, {4, 5}, {5, 5}, {6, 4}, {7, 4}, {8, 48}, {9, 48}});
    for (const auto& [input, value] : more) panel.dfInputs.at(input) = value;
    return panel;
}

Shop panelShop(int barsDrawn) {
    Shop shop = starterShop();
    shop.cad.runBarsDrawn = barsDrawn;
    shop.cad.runLabelSingle = false;
    shop.cad.panelExtraBars = false;
    shop.cad.panelOpeningLabels = false;
    shop.cad.panelValue1 = 0;
    shop.cad.panelValue2 = 0;
    shop.settings.firstBarSetInFraction = 0;
    return shop;
}

int countOfSize(const PanelDrawing& drawing, int size) {
    return static_cast<int>(
        std::ranges::count_if(drawing.bars, [size](const PanelBar& bar) { return bar.size == size; }));
}

TEST(PanelDetailer, DrawsTheEdgesAndAsManyLikeFieldBarsAsTheShopShows) {
    const PanelDrawing drawn = detailTiltPanel(plainPanel(), {100, 50}, {}, imperialUnits, panelShop(3), {});
    // Four edges, and of each row of like field bars the first three.
    EXPECT_EQ(countOfSize(drawn, 5), 4);
    EXPECT_EQ(countOfSize(drawn, 4), 6);
    const PanelBar& left = drawn.bars.front();
    // The left edge bar stands the clearance and half a #5 in from the panel's lowest left corner.
    EXPECT_NEAR(left.bar.start.x, 100 + 2 + 0.625 / 2, 1e-9);
    EXPECT_NEAR(left.bar.start.y, 50 + 2, 1e-9);
    EXPECT_NEAR(left.bar.end.y, 50 + 118, 1e-9);
    for (const PanelBar& bar : drawn.bars) EXPECT_EQ(bar.labelled, bar.size == 4);
}

TEST(PanelDetailer, DrawsTheCornersAskedFor) {
    const Answers corners{{10, 1}, {11, 5}, {12, 96}};
    const auto cornerLegs = [](const PanelDrawing& drawing) {
        return static_cast<int>(std::ranges::count_if(drawing.bars, [](const PanelBar& bar) {
            return bar.count == 4 && bar.size == 5 && !bar.labelled && distance(bar.bar.start, bar.bar.end) < 25;
        }));
    };
    const Shop shop = panelShop(1);
    EXPECT_EQ(cornerLegs(detailTiltPanel(plainPanel(corners), {}, {}, imperialUnits, shop, {})), 8);
    // 13 = lower right, upper right and lower left.
    Answers asked = corners;
    asked.push_back({27, 4});
    int questions = 0;
    const PanelDrawing three = detailTiltPanel(plainPanel(asked), {}, {}, imperialUnits, shop, [&] {
        ++questions;
        return 13;
    });
    EXPECT_EQ(questions, 1);
    std::vector<double> xs;
    for (const PanelBar& bar : three.bars)
        if (bar.count == 4 && bar.size == 5 && std::abs(bar.bar.start.x - bar.bar.end.x) < 1e-9)
            xs.push_back(bar.bar.start.x);
    const double d = 0.625;
    EXPECT_THAT(xs, ElementsAre(240 - 2 - 3 * d, 240 - 2 - 3 * d, 2 + 3 * d));
}

// A 48-inch #4 diagonal at each corner of a 4-00 square opening 1-00 from the left and 3-00 up, 2 inches clear. At
// the lower left corner (12, 36) it crosses at 2 / 1.414 out, (10.58557, 34.58557). Up-left it meets the clear line
// x = 2 after 8.58557 on each axis, 8.58557 x 1.414 x 4 = 48.56 quarter-inches along; the other way it has its
// whole half, 96. So the line is a type 3: D = 48.56 + 96 = 145 (rounded), C = 96 - 48.56 = 47. It is drawn straight
// from 24 / 1.414 = 16.97313 down-right of the crossing, (27.55870, 17.61245), to the clear line at (2, 43.17115),
// then up that line for 47 / 4 = 11.75 to (2, 54.92115). The upper left corner mirrors it about y = 60; the right
// corners have room both ways and stay straight.
TEST(PanelDetailer, DrawsADiagonalThatItsLineBendsBent) {
    BarlineRecord panel =
        plainPanel({{13, feet(4)}, {14, feet(4)}, {15, feet(1)}, {16, feet(3)}, {22, 4}, {23, feet(4)}, {24, 1}});
    const Shop shop = panelShop(1);
    const std::vector<BarlineRecord> lines = fcnLineCompute(panel, ReleaseRecord{}, imperialUnits, shop).lines;
    const auto lower = std::ranges::find_if(
        lines, [](const BarlineRecord& line) { return line.comment.trimmed() == "DIAG BARS OPG#1-LLC"; });
    ASSERT_NE(lower, lines.end());
    ASSERT_EQ(lower->typ.trimmed(), "3");
    ASSERT_EQ(lower->dim[Dim::C], 47);
    ASSERT_EQ(lower->dim[Dim::D], 145);

    std::vector<Segment> diagonals;
    for (const PanelBar& bar : detailTiltPanel(panel, {}, lines, imperialUnits, shop, {}).bars) {
        if (bar.size == 4 && bar.count == 4 && !bar.labelled) diagonals.push_back(bar.bar);
    }
    const auto near = [](Segment segment, Segment expected) {
        return distance(segment.start, expected.start) < 1e-4 && distance(segment.end, expected.end) < 1e-4;
    };
    const Segment straight{{27.55870, 17.61245}, {2, 43.17115}};
    const Segment leg{{2, 43.17115}, {2, 54.92115}};
    const Segment upperStraight{{27.55870, 120 - 17.61245}, {2, 120 - 43.17115}};
    const Segment upperLeg{{2, 120 - 43.17115}, {2, 120 - 54.92115}};
    for (const Segment expected : {straight, leg, upperStraight, upperLeg}) {
        EXPECT_TRUE(std::ranges::any_of(diagonals, [&](Segment each) { return near(each, expected); }))
            << expected.start.x << "," << expected.start.y << " to " << expected.end.x << "," << expected.end.y;
    }
    // The right corners' bars are 24 / 1.414 each way of their crossing: straight, 48 / 1.414 x 1.414 long.
    EXPECT_EQ(diagonals.size(), 6U);
    int full = 0;
    for (const Segment each : diagonals)
        full += std::abs(distance(each.start, each.end) - 2 * 16.97313 * 1.41421) < 1e-3;
    EXPECT_EQ(full, 2);
}

TEST(PanelDetailer, DrawsAsManyDowelsAsTheShopShows) {
    BarlineRecord panel = plainPanel();
    // 12-inch dowels of #5, legs 2-00, hooks 1-00, 6 inches up: seven fit in the clear width.
    panel.dfInputs.at(1) = 88 * 4;
    panel.commentExpanded = "1-00  5     2-00  1-00  -06   ";
    const PanelDrawing drawn = detailTiltPanel(panel, {}, {}, imperialUnits, panelShop(3), {});
    EXPECT_EQ(drawn.dowelEnds.size(), 3U);
    std::vector<double> xs;
    for (const CircleShape& end : drawn.dowelEnds) xs.push_back(end.centre.x);
    EXPECT_THAT(xs, ElementsAre(2 + 6, 2 + 18, 2 + 30));
}

TEST(PanelDetailer, LeavesNoEdgeMarkBehindForTheNextLabelledBar) {
    Shop shop = panelShop(3);
    shop.cad.panelExtraBars = true;
    BarlineRecord bottom;
    bottom.typ = "2";
    bottom.mark = "501";
    bottom.dim[Dim::B] = (240 - 4) * 4;
    // A peaked panel with hooked bottom and top edges: the bottom edge is passed a second time for the peak.
    const BarlineRecord panel = plainPanel({{36, 3}, {48, 24}, {49, 120 * 4}});
    const PanelDrawing drawn = detailTiltPanel(panel, {}, {bottom}, imperialUnits, shop, {});
    int marked = 0;
    for (const PanelBar& bar : drawn.bars) marked += bar.labelBase == "MK 501" ? 1 : 0;
    EXPECT_EQ(marked, 1);
}

} // namespace
} // namespace torvik

#include "cad/detailers/panel_measure.h"

namespace torvik {
namespace {

TEST(PanelMeasure, TakesTheSizePeakAndOpeningsOfADrawnPanel) {
    TestDrawing test;
    // 20-00 wide, eaves at 10-00 and a peak 2-00 above them 8-00 from the left; a door and a round window.
    const Handle outline =
        test.drawing.add(PolylineShape{{{{0, 0}}, {{240, 0}}, {{240, 120}}, {{96, 144}}, {{0, 120}}}, true});
    test.drawing.add(PolylineShape{{{{150, 0}}, {{186, 0}}, {{186, 84}}, {{150, 84}}}, true});
    test.drawing.add(CircleShape{{48, 60}, 12});
    BarlineRecord panel = functionLine("PANL", "", {{13, 99}, {49, 99}});
    const std::string report = panlInitFromPolyline(panel, test.drawing, outline, imperialUnits, starterShop());
    EXPECT_EQ(report.substr(0, 29), "PANL successfully initialized");
    EXPECT_EQ(panel.dfInputs[1], feet(20));
    EXPECT_EQ(panel.dfInputs[2], feet(10));
    EXPECT_EQ(panel.dfInputs[48], feet(2));
    EXPECT_EQ(panel.dfInputs[49], feet(8));
    // The door is opening 1, measured from the left; the window opening 4, by its centre from the right.
    EXPECT_EQ(panel.dfInputs[13], feet(3));
    EXPECT_EQ(panel.dfInputs[14], feet(7));
    EXPECT_EQ(panel.dfInputs[15], feet(12, 6));
    EXPECT_EQ(panel.dfInputs[16], 0);
    EXPECT_EQ(panel.dfInputs[46], feet(1));
    EXPECT_EQ(panel.dfInputs[44], feet(16));
    EXPECT_EQ(panel.dfInputs[45], feet(5));
}

} // namespace
} // namespace torvik

#include "cad/detailers/column_section.h"

namespace torvik {
namespace {

TEST(ColumnSection, PutsTheVerticalsInsideTheTiesAtTheFaces) {
    // 18 by 18 inches, 3 bars a face of #8, #4 ties 1 1/2 inches clear: 8 bars.
    const BarlineRecord column =
        functionLine("COLM", "", {{1, 72}, {2, 72}, {3, 6}, {10, 12 * 48}, {11, 8}, {17, 3}, {18, 3}, {33, 4}});
    const std::vector<ColumnBarDrawn> bars = columnBarsDrawn(column, {100, 200}, imperialUnits, starterShop());
    ASSERT_EQ(bars.size(), 8U);
    EXPECT_NEAR(bars.front().section.centre.x, 100 + 1.5 + 0.25, 1e-9); // the clearance and half the tie in
    EXPECT_NEAR(bars.front().section.radius, 0.5, 1e-9);
    for (const ColumnBarDrawn& bar : bars) {
        EXPECT_GT(bar.section.centre.x, 100);
        EXPECT_LT(bar.section.centre.x, 118);
        EXPECT_GT(bar.section.centre.y, 200);
        EXPECT_LT(bar.section.centre.y, 218);
        // With no column above, each stops below the next floor: 12-00 up, in inches.
        EXPECT_EQ(bar.label, "1");
        ASSERT_EQ(bar.path.size(), 2U);
        EXPECT_DOUBLE_EQ(bar.path.back().z, 144);
    }
}

} // namespace
} // namespace torvik
