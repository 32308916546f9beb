#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "../../bends/shapes/sample_bars.h"
#include "bends/catalogue/plan_view.h"
#include "bends/geometry/geometry.h"
#include "cad/adapter/tags.h"
#include "cad/adapter/texts.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/callout/callout_choices.h"
#include "core/records/companion_records.h"
#include "core/shop.h"
#include "support/bent_line.h"
#include "support/scripted_prompter.h"
#include "support/source_folder.h"
#include "support/starter_shop.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string commandOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe)) output += static_cast<char>(byte);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

struct BarDrawing : testing::Test, TestDrawing {
    BarDrawing() { drawing.setActiveTextStyle({"STANDARD", "txt", 4}); }

    std::optional<PreparedBar> prepare(const BarlineRecord& line, BarView view) const {
        const std::optional<BendPath> path = bentBarGeometryText(line, units, shop);
        if (!path) return std::nullopt;
        return prepareBentBar(line, *path, view, units, shop);
    }

    DrawnBar draw(BarlineRecord& line, const PreparedBar& prepared, BarDrawRequest request) {
        return drawPreparedBar(drafting, tables, line, prepared, request, CalloutChoices{.format = 3}, units, shop);
    }

    std::vector<Vertex> vertices(const Handle& handle) const { return shapeOf<PolylineShape>(handle).vertices; }

    /// 10 #5 bars of a bent type, marked `mark`, at the offered text height of 12.
    BarlineRecord tenMarked(std::string_view type, const Dimensions& dims, std::string_view mark) {
        drawing.setActiveTextStyle({"STANDARD", "txt", 12});
        BarlineRecord line = bentLine(type, dims);
        line.qty = 10;
        line.mark = mark;
        return line;
    }

    /// The box of the label of the bar drawn alone, with its count in the label or not, checked to say `text`.
    Box drawnLabel(BarlineRecord& line, const PreparedBar& prepared, bool quantity, std::string_view text) {
        shop.cad.bentBarQuantityLabel = quantity;
        for (const Handle& handle : drawing.entities()) drawing.erase(handle);
        const Handle label = draw(line, prepared, {.insertion = {0, 0}, .alignment = {10, 0}}).label.value();
        EXPECT_EQ(shapeOf<TextShape>(label).text, text);
        return drawing.bounds(label);
    }

    Units units = imperialUnits;
    Shop shop = starterShop();
    ScriptedPrompter prompter;
    DrawingCompanions tables;
    CallIndex calls{tables};
    Drafting drafting{drawing, calls, shop.cad, prompter};
};

double pathLength(const BendPath& path, bool imperial) {
    double total = 0;
    for (const PathLeg& leg : path.legs) total += leg.form == LegForm::Arc ? 2.0 * leg.length : leg.length;
    for (const SpatialStep& step : path.steps) total += std::hypot(step.x, step.y, step.z);
    return imperial ? total * 0.03937 : total;
}

TEST_F(BarDrawing, EveryDrawableTypeIsDrawnLegByLegWithinItsLength) {
    int drawn = 0;
    for (const std::string& code : builtInTypesWithPath()) {
        if (code == "SPR") continue; // a square spiral has no drawing seen from the side
        SCOPED_TRACE(code);
        BarlineRecord line = bentLine(code, soundDims(code));
        // The plan is offered only for a bar that leaves the plane.
        const bool plan = bendDirectionCode(line, units).length >= 1 || bendTypeHasArc(code, shop);
        for (const BarView view : {BarView::Section, BarView::PlanPlus, BarView::ThreeD}) {
            if (view == BarView::PlanPlus && !plan) continue;
            const std::optional<PreparedBar> prepared = prepare(line, view);
            ASSERT_TRUE(prepared) << static_cast<int>(view);
            const BarPoints& points = prepared->drawn;
            const bool spiral = BendCode(code).is("SP T99");
            if (!spiral) {
                const std::size_t legs =
                    prepared->path.spatial() ? prepared->path.steps.size() : prepared->path.legs.size();
                EXPECT_EQ(points.points.size(), legs + 1) << static_cast<int>(view);
            }
            const DrawnBar bar = draw(line, *prepared, {.insertion = {100, 50}, .alignment = {200, 50}, .view = view});
            if (view == BarView::ThreeD) {
                EXPECT_TRUE(bar.swept);
                continue;
            }
            const std::vector<Vertex> drawnVertices = vertices(bar.bar);
            ASSERT_EQ(drawnVertices.size(), points.points.size());
            // The bar cannot reach farther from where it starts than it is long.
            const double reach = spiral ? 1e9 : pathLength(prepared->path, true) + prepared->drawn.planOffset + 1e-6;
            for (std::size_t i = 0; i < drawnVertices.size(); ++i) {
                const Point at = drawnVertices[i].at;
                EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
                EXPECT_LE(distance(at, {100, 50}), reach) << "vertex " << i + 1;
                EXPECT_THAT(at, IsAt(100 + points.points[i].x, 50 + points.points[i].y));
            }
            ++drawn;
        }
    }
    EXPECT_GT(drawn, 250);

    // What another program makes of the drawing, round bars included.
    const std::string path = testing::TempDir() + "torvik-bars-" + std::to_string(getpid()) + ".dxf";
    std::ofstream(path, std::ios::binary) << saved();
    const std::string listing =
        commandOutput("/usr/bin/python3 '" + sourceFolder() + "/tests/cad/dxf/other_program.py' read '" + path + "'");
    EXPECT_THAT(listing, Not(HasSubstr("PROBLEM")));
    EXPECT_THAT(listing, HasSubstr("POLYLINE"));
    std::remove(path.c_str());
}

TEST_F(BarDrawing, ARoundBarIsATubeThatTheOtherProgramsDrawAndAudit) {
    BarlineRecord tie = bentLine("T6", soundDims("T6"));
    const DrawnBar bar = draw(tie, prepare(tie, BarView::ThreeD).value(),
                              {.insertion = {0, 0}, .alignment = {10, 10}, .view = BarView::ThreeD});
    ASSERT_TRUE(bar.swept);
    EXPECT_FALSE(drawing.find(bar.bar).value().kind == EntityKind::LightWeightPolyline);
    EXPECT_EQ(drawing.entities().size(), 2u) << "the tube and the label: the centre line and the lifted path are gone";
    const Box box = drawing.bounds(bar.bar);
    EXPECT_GT(box.width(), 10);

    const std::string stem = testing::TempDir() + "torvik-tube-" + std::to_string(getpid());
    std::ofstream(stem + ".dxf", std::ios::binary) << saved();
    const std::string listing = commandOutput("/usr/bin/python3 '" + sourceFolder() +
                                              "/tests/cad/dxf/other_program.py' read '" + stem + ".dxf'");
    EXPECT_THAT(listing, Not(HasSubstr("PROBLEM")));
    commandOutput("QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a -o '" + stem + ".pdf' '" + stem +
                  ".dxf' > /dev/null 2>&1");
    commandOutput("pdftoppm -png -r 20 -singlefile '" + stem + ".pdf' '" + stem + "'");
    // The page is white but for what was drawn on it.
    const std::string mean = commandOutput("convert '" + stem + ".png' -colorspace Gray -format '%[fx:mean]' info:");
    EXPECT_LT(std::stod(mean), 0.999) << "an empty page";
    for (const char* extension : {".dxf", ".pdf", ".png"}) std::remove((stem + extension).c_str());
}

TEST_F(BarDrawing, ACalloutBarIsRecordedInItsCall) {
    BarlineRecord line = bentLine("17", dimsOf("B48 C240 D48"));
    line.qty = 6;
    line.callNo = 9;
    line.tagLen = 4 * 12 * 25;
    const PreparedBar prepared = prepare(line, BarView::Section).value();
    // Drawn at 200 degrees: the bar runs down and to the left, its label is turned upright.
    const DrawnBar bar = draw(line, prepared,
                              {.insertion = {10, 10},
                               .alignment = {10 - std::cos(0.349), 10 - std::sin(0.349)},
                               .record = true,
                               .view = BarView::Section});
    ASSERT_EQ(tables.callRecords.size(), 9u);
    const CallRecord& call = tables.callRecords[8];
    EXPECT_NEAR(call.pickedVertex, 200, 0.01);
    EXPECT_EQ(call.referenceX, 10);
    EXPECT_EQ(call.drawnView, 0);
    EXPECT_EQ(call.calloutFormat, 11);
    EXPECT_FALSE(call.calloutPlaced) << "a drawn bar keeps its own place, not a callout's";
    EXPECT_TRUE(line.calloutOnDrawing);
    ASSERT_TRUE(bar.label);
    EXPECT_EQ(line.cadEntityHandle.trimmed(), *bar.label);
    EXPECT_EQ(shapeOf<TextShape>(*bar.label).text, "6-#5x25-00");
    EXPECT_EQ(callNoOfEntity(drawing, bar.bar), 9);
    EXPECT_EQ(callNoOfEntity(drawing, *bar.label), 9);
    // Bar and label are the call's callout text: a text callout of the line takes their place.
    std::vector<std::pair<Handle, bool>> links;
    for (const CallIndex::Link& link : calls.linksOf(9)) links.emplace_back(link.handle, link.linkFlag);
    EXPECT_THAT(links, testing::UnorderedElementsAre(testing::Pair(bar.bar, true), testing::Pair(*bar.label, true)));
    const double rotation = std::fmod(shapeOf<TextShape>(*bar.label).rotation + 2 * 3.14159265, 2 * 3.14159265);
    EXPECT_NEAR(rotation, 0.349, 0.01) << "200 degrees less a half turn";

    // The label sits on the first level leg, C, above its middle: half the text height of 4 above it.
    BarlineRecord loose = line;
    loose.callNo = 0;
    const DrawnBar plain = draw(loose, prepared, {.insertion = {0, 0}, .alignment = {10, 0}});
    const TextShape text = shapeOf<TextShape>(plain.label.value());
    const double width = measureText(drafting, text.text, 2).width;
    EXPECT_NEAR(text.at.x, (59.36996 - width) / 2, 0.01);
    EXPECT_NEAR(text.at.y, -12.00785 + 1, 0.01);
    EXPECT_EQ(text.height, 2) << "the label factor of 0.5";
    EXPECT_EQ(callNoOfEntity(drawing, plain.bar), 0);
}

// The README's bar, 10 #5 of type 17 with legs of 1-00, 4-00 and 1-00, marked 501, at the offered text height of 12.
// Its label, half that high, is centred over the level leg C with its foot half its height above it, and so stands
// clear of C. Each letter is 0.9 of the height wide: "10-#5 MK 501" is 12 x 0.9 x 6 = 64.8 wide, wider than C, so
// that the legs B and D, which rise from C's ends, pass through it where the rule puts it; "MK 501", 32.4 wide, stands
// clear of all three.
TEST_F(BarDrawing, ALabelStandsOverItsLevelLegAndWithinItWhenItFits) {
    BarlineRecord line = tenMarked("17", dimsOf("B48 C192 D48"), "501");
    const PreparedBar prepared = prepare(line, BarView::Section).value();
    const std::vector<Point>& points = prepared.drawn.points;
    std::vector<Segment> legs;
    for (std::size_t n = 0; n + 1 < points.size(); ++n)
        if (distance(points[n], points[n + 1]) > 1) legs.push_back({points[n], points[n + 1]});
    ASSERT_EQ(legs.size(), 3U);
    const Segment level = legs[1];
    // Level within what the trade's value of pi leaves open.
    ASSERT_NEAR(level.start.y, level.end.y, 1e-3);
    const double middle = (level.start.x + level.end.x) / 2;
    const double levelY = (level.start.y + level.end.y) / 2;
    const auto overlaps = [](const Box& box, Segment leg) {
        Box around;
        around.add(leg.start);
        around.add(leg.end);
        return around.left < box.right && around.right > box.left && around.bottom < box.top && around.top > box.bottom;
    };
    const struct {
        bool quantity;
        const char* text;
        double width;
        bool legsCross;
    } cases[] = {{true, "10-#5 MK 501", 64.8, true}, {false, "MK 501", 32.4, false}};
    for (const auto& c : cases) {
        const Box box = drawnLabel(line, prepared, c.quantity, c.text);
        EXPECT_NEAR(box.left, middle - c.width / 2, 1e-3) << c.text;
        EXPECT_NEAR(box.right, middle + c.width / 2, 1e-3) << c.text;
        EXPECT_NEAR(box.bottom, levelY + 3, 1e-3) << c.text;
        EXPECT_NEAR(box.top, levelY + 9, 1e-3) << c.text;
        EXPECT_FALSE(overlaps(box, level)) << c.text;
        EXPECT_EQ(overlaps(box, legs[0]), c.legsCross) << c.text;
        EXPECT_EQ(overlaps(box, legs[2]), c.legsCross) << c.text;
    }
}

// A dowel of type 2, 10 #5 with a hook A of 0-10 and a leg B of 4-09, marked 502, at the offered text height of 12.
// Type 2 starts down: A runs from the insertion point to (0, -254 x 0.03937) = (0, -9.99998), and B, 4-09 = 1448 mm
// less the bar's 16, to the right along y = -9.99998 for 1432 x 0.03937 = 56.37784. B is the first level leg: the
// label, 6 high, is centred over it with its foot 3 above it, from y -6.99998 to -0.99998, beside the hook, which
// rises from B's left end to the insertion point. "MK 502", 6 letters of 0.9 x 6 = 32.4 wide, starts at
// (56.37784 - 32.4) / 2 = 11.98892, clear of the hook; "10-#5 MK 502", 64.8 wide, starts at -4.21108 and so stands
// across it, as a label wider than the leg that carries it does.
TEST_F(BarDrawing, AHookedBarsLabelStandsOverItsLevelLegBesideItsHook) {
    BarlineRecord line = tenMarked("2", dimsOf("A40 B228"), "502");
    const PreparedBar prepared = prepare(line, BarView::Section).value();
    const struct {
        bool quantity;
        const char* text;
        double left;
        double width;
    } cases[] = {{false, "MK 502", 11.98892, 32.4}, {true, "10-#5 MK 502", -4.21108, 64.8}};
    for (const auto& c : cases) {
        const Box box = drawnLabel(line, prepared, c.quantity, c.text);
        EXPECT_NEAR(box.left, c.left, 1e-3) << c.text;
        EXPECT_NEAR(box.right, c.left + c.width, 1e-3) << c.text;
        EXPECT_NEAR(box.bottom, -6.99998, 1e-3) << c.text;
        EXPECT_NEAR(box.top, -0.99998, 1e-3) << c.text;
    }
}

TEST_F(BarDrawing, APlanShowsTheHooksThatLeaveThePlane) {
    // Type 2A leaves its plane by B; its first hook points out of the paper.
    BarlineRecord line = bentLine("2A", dimsOf("A48 B240 J24"));
    const PlanView ends = bendDirectionCode(line, units);
    ASSERT_GE(ends.length, 1);
    for (const BarView view : {BarView::PlanPlus, BarView::PlanMinus}) {
        const PreparedBar plan = prepare(line, view).value();
        ASSERT_EQ(plan.path.legs.size(), 2u);
        EXPECT_EQ(plan.path.legs[0].angle, view == BarView::PlanPlus ? 270 : 90);
        EXPECT_EQ(plan.labelType.text(), "2A") << "a type that leaves the plane keeps its label rule";
    }

    // A straight-legged bar seen from above is one leg, shortened at the hook that points out of the paper.
    BarlineRecord flat = bentLine("17", dimsOf("B48 C240 D48"));
    const PlanView flatEnds = bendDirectionCode(flat, units);
    const PreparedBar plan = prepare(flat, BarView::PlanPlus).value();
    ASSERT_EQ(plan.path.legs.size(), 1u);
    EXPECT_TRUE(plan.labelType.blank());
    const int shortening =
        (flatEnds.first != EndDirection::None ? 8 : 0) +
        (flatEnds.second != EndDirection::None ? (flatEnds.first != EndDirection::None ? 8 : 16) : 0);
    EXPECT_EQ(plan.path.legs[0].length, flatEnds.length - shortening);
}

} // namespace
} // namespace torvik
