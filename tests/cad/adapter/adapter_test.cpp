/*
 * Checks the CAD adapter functions against a test drawing: what they draw, tag, pick, move and
 * label, and what they refuse. Tests built on the fixture draw through one drafting context, which
 * joins the drawing, the call index, the CAD settings and a scripted prompter, then read the
 * result back from the drawing or from the call tables. Picks and typed answers are queued before
 * the call that consumes them, so the order of a script has to follow the order in which the code
 * asks. The plain tests check segment geometry and length rounding without a drawing.
 */
#include <cmath>

#include "cad/adapter/bar_segments.h"
#include "cad/adapter/markers.h"
#include "cad/adapter/picks.h"
#include "cad/adapter/polylines.h"
#include "cad/adapter/queries.h"
#include "cad/adapter/run_labels.h"
#include "cad/adapter/shapes.h"
#include "cad/adapter/tags.h"
#include "cad/adapter/texts.h"
#include "cad/adapter/transforms.h"
#include "cad/calls/call_selection.h"
#include "cad/geometry/segments.h"
#include "core/error.h"
#include "core/settings/cad_settings.h"
#include "core/settings/settings.h"
#include "support/scripted_prompter.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::ElementsAre;

// Member order matters: calls is built from tables, and drafting from calls, cad and prompter, so
// each has to be declared after what it uses. Tests change cad after construction and expect the
// next drawing call to follow.
struct Adapter : testing::Test, TestDrawing {
    Entity entity(const Handle& handle) const { return drawing.find(handle).value(); }
    Entity outline(const std::vector<Point>& points) {
        return entity(cadAddPolylineFromPoints(drafting, points, 0, 0, 0));
    }
    // One unit long and level, so that a test can tell by its start point alone whether it moved.
    Handle line(Point start, CallTag tag) { return addTagged(drafting, LineShape{start, start + Point{1, 0}}, tag); }

    CadSettings cad;
    ScriptedPrompter prompter;
    // Starts with one blank link and records for calls 1 to 7. A call number of 8 therefore has no
    // record, which the text test relies on.
    DrawingCompanions tables{.entityLinks = {{}}, .callRecords = std::vector<CallRecord>(7)};
    CallIndex calls{tables};
    Drafting drafting{drawing, calls, cad, prompter};
};

TEST(Segments, MeasureAndOffset) {
    // A negative distance runs back past the start: the direction is (0.6, 0.8), and -5 times that
    // is (-3, -4).
    EXPECT_THAT(pointAlongSegment({{0, 0}, {3, 4}}, -5), IsAt(-3, -4));
    // A segment of no length has no direction; the point is then taken straight down, from y 7 to
    // y 6.
    EXPECT_THAT(pointAlongSegment({{2, 7}, {2, 7}}, 1), IsAt(2, 6));
    // A positive offset goes to the right of the direction of travel: upwards moves to +x,
    // leftwards moves to +y.
    EXPECT_THAT(offsetSegment({{0, 0}, {0, 10}}, 2).end, IsAt(2, 10));
    EXPECT_THAT(offsetSegment({{10, 0}, {0, 0}}, 2).end, IsAt(0, 2));
    EXPECT_THAT(offsetSegment({{0, 0}, {10, 10}}, std::sqrt(2)).end, IsAt(11, 9));
    // Measured square to the endless line: (20, 5) lies beyond the end at x 10, yet gives 5 and
    // not the 11.18 to that end.
    EXPECT_DOUBLE_EQ(pointToSegmentMeasure({20, 5}, {{0, 0}, {10, 0}}), 5);
    EXPECT_NEAR(pointToSegmentMeasure({0, 10}, {{0, 0}, {10, 10}}), std::sqrt(50), 1e-9);
}

TEST(PickedLengths, RoundDown) {
    Settings settings;
    settings.roundCutLengthsToInch = true;
    // Imperial lengths are stored in quarter inches: 12.99 x 4 = 51.96 goes down to 51. The
    // whole-inch setting has no effect in this function.
    EXPECT_EQ(lengthToStoredUnits(12.99, {}, imperialUnits, settings), 51);
    // The subtraction may come out a hair under 120; that must not cost a quarter inch.
    EXPECT_EQ(lengthToStoredUnits(distance({8.2, 0}, {128.2, 0}), {}, imperialUnits, settings), 480);
    // Down means towards minus infinity: -1.2 quarters become -2, where cutting off the fraction
    // would give -1.
    EXPECT_EQ(lengthToStoredUnits(-0.3, {}, imperialUnits, settings), -2);
    // Rounding to the inch forgives a small shortfall: 12.995 counts as 13 inches, or 52 quarters,
    // while 12.98 drops to 12 inches, or 48.
    EXPECT_EQ(lengthToStoredRounded(12.995, imperialUnits, settings), 52);
    EXPECT_EQ(lengthToStoredRounded(12.98, imperialUnits, settings), 48);
    EXPECT_EQ(lengthToStoredUnits(1234.996, {}, hardMetricUnits, settings), 1234);
    EXPECT_EQ(lengthToStoredRounded(1234.996, hardMetricUnits, settings), 1235);
    // The metric length goes down to a multiple of 5, while 1234.996 above is near enough to 1235
    // to reach it.
    EXPECT_EQ(lengthToStoredRounded(1239.4, hardMetricUnits, settings), 1235);
    settings.roundCutLengthsToInch = false;
    EXPECT_EQ(lengthToStoredRounded(12.995, imperialUnits, settings), 51);
}

TEST_F(Adapter, PicksEchoAndRestoreTheBlips) {
    const Handle arc = cadAddHalfCircle(drafting, {{0, 0}, {10, 0}}, 0, 0);
    // Used up in order: a point, a cancelled pick, then (5, 5), the top of the half circle drawn
    // over the chord from (0, 0) to (10, 0).
    picker.click({1, 1}).escape().click({5, 5});
    EXPECT_EQ(cadPickPoint(drawing, " ", Point{0, 5}), (Point{1, 1}));
    EXPECT_FALSE(cadPickPoint(drawing, "Next"));
    EXPECT_EQ(cadPickEntity(drawing).value().handle, arc);
    // The blank prompt is replaced by the standard one, and the cancelled pick leaves no thank-you
    // line.
    EXPECT_THAT(picker.prompts, ElementsAre("Pick a Point: ", "Point was just Picked - Thank You!", "Next",
                                            "Pick a Drawing Entity: ", "LWPOLYLINE was just Picked - Thank You!"));
    EXPECT_TRUE(picker.pointRequests[0].base && !picker.pointRequests[1].base);
    EXPECT_EQ(drawing.variable(DrawingVariable::BlipMode), 0);

    // Half the circumference of a circle of radius 5. With useIntelliCad off, the same arc
    // measures only its chord, 10.
    EXPECT_NEAR(pickedEntityLength(entity(arc), cad, prompter), 2.5 * fullTurn, 1e-9);
    cad.useIntelliCad = false;
    EXPECT_EQ(pickedEntityLength(entity(arc), cad, prompter), 10);
    // The closing side counts: 3 + 4 + 5 = 12.
    EXPECT_EQ(pickedEntityLength(outline({{0, 0}, {3, 0}, {3, 4}}), cad, prompter), 12);
    EXPECT_TRUE(prompter.told("PERIMETER"));
}

// A rubber band runs from a base point at the origin too: the guide's bars and copies start there.
TEST_F(Adapter, ARubberBandRunsFromTheOriginToo) {
    picker.click({10, 0}).click({3, 4});
    EXPECT_EQ(cadPickPoint(drawing, "ROTATION", Point{}), (Point{10, 0}));
    EXPECT_EQ(cadPickPoint(drawing, "DISPLACEMENT", Point{}, Ghost{}), (Point{3, 4}));
    ASSERT_EQ(picker.pointRequests.size(), 2U);
    for (const PointRequest& request : picker.pointRequests) EXPECT_EQ(request.base, std::optional(Point{}));
}

TEST_F(Adapter, GivesUpOnAPickThatKeepsFailing) {
    // Fails on each attempt, so the pick has to end with no point instead of passing the error on
    // or asking for ever.
    struct Busy : ScriptedPicker {
        std::optional<Point> pickPoint(const PointRequest&) override { throw Error("Pick", "failed"); }
    } busy;
    DxfDrawing second(path, true, disk, busy);
    EXPECT_FALSE(cadPickPoint(second));
}

TEST_F(Adapter, TagsInTheDrawingAndInTheTable) {
    cadAddCircle(drafting, {{}, 1}, {}, DrawingKind::None);
    const Handle circle = cadAddCircle(drafting, {{}, 2}, {12}, DrawingKind::None, true);
    addLibraryText(drawing, circle, "PIER");
    EXPECT_EQ(getEntityLinkData(drawing, circle).linkText, " 12  SA");
    EXPECT_EQ(callNoOfEntity(drawing, circle), 12);
    // A second tag is added beside the first and does not replace it; the library text stays until
    // it is removed by itself.
    tagEntityWithCallNo(drafting, circle, {13, true});
    EXPECT_EQ(getEntityLinkData(drawing, circle).libraryText, "HANDLE = " + circle + " - LIB = PIER");
    removeLibraryTexts(drawing, circle);
    EXPECT_THAT(drawing.extendedData(circle), ElementsAre(" 12  SA", " 13"));

    // 32768 is one more than a signed 16-bit number holds. The refused line must not stay behind
    // in the drawing, which still has just the two circles.
    EXPECT_THROW(line({}, {32768}), Error);
    EXPECT_EQ(drawing.entities().size(), 2U);
    ASSERT_EQ(tables.entityLinks.size(), 2U);
    EXPECT_EQ(tables.entityLinks[0].entityHandle.trimmed(), circle);
    // A true flag is stored as -1.
    EXPECT_EQ(tables.entityLinks[1].isBarEntity.raw, -1);
}

TEST_F(Adapter, ColoursCalloutsByCoatingAndReportsWhatIsRefused) {
    cad.calloutColour = 2, cad.epoxyColour = 3, cad.coatedColour = 4;
    cad.calloutLayer = "TEXT";
    // Case and leading blanks do not matter for the epoxy code " e"; an empty code and "b" keep
    // the callout colour.
    for (const auto& [coating, colour] : {std::pair{"", 2}, {"b", 2}, {" e", 3}, {"EP", 4}}) {
        drafting.calloutCoatingCode = coating;
        const Entity text = entity(cadAddText(drafting, {"x", {}, 1}).value());
        EXPECT_EQ(text.colour, colour) << coating;
        EXPECT_EQ(text.layer, "TEXT");
    }
    cad.barLayer = "A|B";
    // A layer name with a bar in it is refused with a message, but the rectangle is still drawn.
    EXPECT_TRUE(cadAddRectangle(drafting, {0, 0}, {2, 1}, {}, DrawingKind::Bars));
    EXPECT_TRUE(prompter.told("drawing layer A|B"));
    // A coordinate that is not a number yields no handle, only a message.
    EXPECT_FALSE(cadAddLine(drafting, {{NAN, 0}}, {1}, DrawingKind::None));
    EXPECT_TRUE(prompter.told("error adding line."));
}

TEST_F(Adapter, RecordsTheFirstTextOfACall) {
    cad.textWidthFactor = 0.5;
    // Blank text draws nothing, so it cannot take the place of the call's first text.
    EXPECT_FALSE(cadAddText(drafting, {"  ", {}, 4}, {7}));
    // The backquote is drawn as a comma. The recorded offset is the last point less the insertion
    // point, in y 25 - 20 = 5.
    const Handle first = cadAddText(drafting, {"1`2", {10, 20}, 4, -1, {11, 25}}, {7}).value();
    cadAddText(drafting, {"second", {}, 4}, {7});
    cadAddText(drafting, {"no record", {}, 4}, {8});
    EXPECT_EQ(shapeOf<TextShape>(first).text, "1,2");
    EXPECT_EQ(tables.call(7).textHandle.trimmed(), first);
    EXPECT_EQ(tables.call(7).textOffsetY, 5);
    EXPECT_EQ(tables.callRecords.size(), 7U);
    EXPECT_THAT(drawing.bounds(first), Spans(10, 20, 10 + measureText(drafting, "1`2", 4).width, 24));
}

TEST_F(Adapter, KnowsRectanglesAndTheirLowestCorner) {
    const Entity diamond = outline({{5, 10}, {0, 5}, {5, 0}, {10, 5}});
    EXPECT_TRUE(isRectanglePolyline(diamond) && isPolylineClosed(diamond));
    // Opposite sides are equal here but the corners are not square; the next outline has four
    // points on one line.
    EXPECT_FALSE(isRectanglePolyline(outline({{0, 0}, {10, 0}, {12, 5}, {2, 5}})));
    EXPECT_FALSE(isRectanglePolyline(outline({{0, 0}, {0, 1}, {0, 2}, {0, 3}})));
    EXPECT_THAT(polylineLowestVertex(diamond).at, IsAt(5, 0));
    // The angle is that of the side to (10, 5). Converting a quarter of pi with 180 / 3.14159
    // gives 45.00004.
    EXPECT_NEAR(polylineLowestVertex(diamond).angle, 45.00004, 1e-5);
    // Two corners share the lowest y; the left one is taken.
    EXPECT_THAT(polylineLowestVertex(outline({{10, 0}, {10, 5}, {0, 5}, {0, 0}})).at, IsAt(0, 0));
    // Of the two sides that leave (5, 0), at 90 and 135 degrees, the smaller angle is given.
    EXPECT_EQ(polylineLowestVertex(outline({{5, 0}, {5, 9}, {0, 5}})).angle, 90);
}

TEST_F(Adapter, TurnsAndJoinsPolylines) {
    const NewPolyline bar{.points = {{1, 0}, {3, 0}}, .width = 1, .close = true, .angle = 90, .angleAboutBase = 90};
    const Entity turned = entity(cadAddPolyline(drafting, bar, {2, true}));
    // Two quarter turns, one about the bar's first point and one about the origin: (3, 0) goes to
    // (1, 2) and then to (-2, 1).
    EXPECT_THAT(polylineVertices(turned), ElementsAre(IsAt(0, 1), IsAt(-2, 1)));
    // Closing was asked for, but a line of two points stays open.
    EXPECT_FALSE(isPolylineClosed(turned));
    EXPECT_TRUE(calls.linksOf(2).at(0).linkFlag);
    EXPECT_EQ(entity(cadAdd3dPolyline(drafting, {{{0, 0}, {1, 0, 1}}}, {})).kind, EntityKind::Polyline3D);

    const Handle middle = cadAddPolyline(drafting, {{{10, 0}, {50, 0}}}, {});
    const Handle before = cadAddHalfCircle(drafting, {{10.3, 12}, {10, 0.1}}, 0, 0);
    const Handle after = cadAddHalfCircle(drafting, {{50.6, 12}, {50, 0}}, 0, 0);
    const Handle joined = buildPolylineFromEdges(drawing, before, middle, after).value();
    // The joined ends meet at the middle line's own ends. An outer end 0.3 out of line is pulled
    // straight, from x 10.3 to 10, while one 0.6 out keeps its 50.6.
    EXPECT_THAT(polylineVertices(entity(joined)), ElementsAre(IsAt(10, 12), IsAt(10, 0), IsAt(50, 0), IsAt(50.6, 12)));
    EXPECT_EQ(shapeOf<PolylineShape>(joined).vertices[0].bulge, -1);
    // The second half circle was drawn towards the middle line and is walked the other way here,
    // so its bulge changes sign.
    EXPECT_EQ(shapeOf<PolylineShape>(joined).vertices[2].bulge, 1);
    // With no edge on either side there is nothing to join.
    EXPECT_FALSE(buildPolylineFromEdges(drawing, "", joined, ""));
}

TEST_F(Adapter, MovingPartOfACallUpdatesOnlyWhatMoved) {
    const Handle callout = line({0, 0}, {3, true});
    // Tagged with the same call a second time: the move below must still shift it once, to (10, 5)
    // and not (20, 10).
    tagEntityWithCallNo(drafting, callout, {3, true});
    const Handle structure = line({0, 0}, {3, false});
    CallRecord& call = tables.call(3);
    call.calloutFormat = 1;
    call.outlineFromPick = true;

    // The tag's flag decides what moves: flagged entities are the call's text, the others its
    // structure. Each move carries only its own point of the record along.
    EXPECT_TRUE(moveCall(drafting, 3, {{10, 5}, CalloutPart::Text}));
    EXPECT_TRUE(moveCall(drafting, 3, {{2, 0}, CalloutPart::AllButText}));
    EXPECT_THAT(shapeOf<LineShape>(callout).start, IsAt(10, 5));
    EXPECT_THAT(shapeOf<LineShape>(structure).start, IsAt(2, 0));
    EXPECT_THAT((Point{call.calloutX, call.calloutY}), IsAt(10, 5));
    EXPECT_THAT((Point{call.referenceX, call.referenceY}), IsAt(2, 0));

    // A bar drawn to scale is drawn again from its insertion point: it follows the bar, not the label.
    line({0, 0}, {5, true});
    line({0, 0}, {5, false});
    CallRecord& bar = tables.call(5);
    bar.calloutFormat = 11;
    bar.referenceX = bar.referenceY = 1;
    moveCall(drafting, 5, {{2, 0}, CalloutPart::AllButText});
    EXPECT_THAT((Point{bar.referenceX, bar.referenceY}), IsAt(1, 1));
    moveCall(drafting, 5, {{10, 5}, CalloutPart::Everything});
    EXPECT_THAT((Point{bar.referenceX, bar.referenceY}), IsAt(11, 6));

    drawing.erase(callout);
    // The call's only flagged entity is gone, so a move of the text finds nothing to do.
    EXPECT_FALSE(moveCall(drafting, 3, {{1, 1}, CalloutPart::Text}));
    const Handle padded = cadAddText(drafting, {"AB     ", {}, 10}, {4}).value();
    moveCall(drafting, 4, {.by = {100, 0}, .rightAlignIn = 20});
    // Trailing blanks are left out of the alignment: "AB" is 18 wide and ends at 100 + 20 = 120,
    // so it starts at 102.
    EXPECT_THAT(drawing.bounds(padded), Spans(102, 0, 120, 10));
}

TEST_F(Adapter, DrawsMarkersAndStraightensLeaders) {
    drawCircleMarker(drafting, {.centre = {10, 10}, .size = 2, .centred = false}, {1});
    const std::vector<Handle> parts = drawing.entities();
    ASSERT_EQ(parts.size(), 3U);
    // The size is the full width. When not centred, the marker stands with its lower edge 0.2
    // below the given point, so its middle is at y 10.8.
    EXPECT_THAT(drawing.bounds(parts[0]), Spans(9, 9.8, 11, 11.8));
    EXPECT_THAT(drawing.bounds(parts[1]), Spans(9.875, 9.8, 10.125, 11.8));

    const Handle leader =
        cadAddLeader(drafting, {{0, 0}, {10, 1}, {10.0000001, 8}, {20, 18}}, 3, false, {}, DrawingKind::Callout);
    // Nearly level and nearly upright legs are made exact, each from the corrected point before
    // it; the slanting last leg stays as given.
    EXPECT_THAT(shapeOf<LeaderShape>(leader).points,
                ElementsAre(Point{0, 0}, Point{10, 0}, Point{10, 8}, Point{20, 18}));
    EXPECT_EQ(shapeOf<LeaderShape>(leader).arrowSize, 3);
}

TEST_F(Adapter, PlacesRunLabels) {
    drawing.setActiveTextStyle({.name = "Standard", .lastHeight = 4});
    RunLabel label{.run = {{0, 0}, {100, 0}}, .spacing = 3, .width = 0.5};
    // Reads label and cad anew at each call, and draws another text each time.
    const auto placed = [&] { return shapeOf<TextShape>(placeRunLabelText(drafting, label, "5A1@12").value()); };
    // Centred on the run with letters counted as wide as they are high: 50 - 6 x 4 / 2 = 38. At
    // half the height below it is 50 - 6 x 2 / 2 = 44.
    EXPECT_THAT(placed().at, IsAt(38, 0.5));
    cad.runBarsDrawn = 2;
    EXPECT_THAT(placed().at, IsAt(44, 0.5));
    EXPECT_EQ(placed().height, 2);
    label.run.end = {0, 100}, label.rangRun = true, label.quantity = 9;
    // The offset of 0.5 stays on the left of the run's direction, which for a run going up is -x.
    EXPECT_THAT(placed().at, IsAt(-0.5, 52));
    cad.noRunLabels = true;
    EXPECT_FALSE(placeRunLabelText(drafting, label, "5A1") || deferRunLabel({label}, false, cad));
}

TEST_F(Adapter, GoesFromASelectionToBarLines) {
    line({0, 0}, {5}), line({0, 2}, {5}), line({50, 50}, {6});
    const Handle slab = line({0, 4}, {});
    tables.call(2).outlineHandle = slab;
    // Built after the slab was entered as the outline of call 2, so that the untagged slab can be
    // found through that call.
    const CallIndex reloaded(tables);
    BarList list;
    list.resetTotalLines(9);
    list[7].callNo = list[3].callNo = 5, list[9].callNo = 2, list[1].callNo = 6;
    list[7].req = 3, list[3].qty = 120;

    picker.window({0, 0}, {9, 9}).escape().escape();
    EXPECT_THAT(onScreenSelectCalloutBarLines(drawing, reloaded, list).value(), ElementsAre(9, 3, 7));
    EXPECT_FALSE(onScreenSelectCalloutBarLines(drawing, reloaded, list));
    EXPECT_EQ(getSelectionSet(drawing, reloaded, 0, false).size(), 3U);
    EXPECT_EQ(getSelectionSet(drawing, reloaded, 5, true).size(), 0U);
    EXPECT_TRUE(calloutLinesHaveNoRq(list, 9) && !calloutLinesHaveNoRq(list, 3));
    EXPECT_EQ(calloutQtyWidth(list, 7), 3);

    // The answer 8 is not accepted, so the colour is asked for again and 4 is used. Call 99 has
    // nothing to colour and is passed over.
    prompter.type("1=Red", "8").type("1=Red", "4");
    colorOrJustUpdateCallouts(drawing, reloaded, std::vector{2, 99}, colorAsk("", "", prompter));
    EXPECT_EQ(entity(slab).colour, 4);
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST_F(Adapter, BarSegmentsAreStockPiecesThatOverlapByTheLap) {
    cad.barColour = 3;
    // 100 along X: two stock pieces of 40 lapped by 5, then 30.
    const std::vector<Handle> pieces = drawBarSegment(
        drafting, {.along = {{0, 0}, {100, 0}}, .stock = 40, .lap = 5, .fullPieces = 2, .lastPiece = 30, .width = 0.5},
        {4});
    ASSERT_EQ(pieces.size(), 3u);
    const auto ends = [&](const Handle& piece) {
        const auto& vertices = shapeOf<PolylineShape>(piece).vertices;
        return std::pair{vertices.front().at, vertices.back().at};
    };
    // Each piece starts 40 - 5 = 35 after the one before: 0 to 40, 35 to 75, 70 to 100.
    EXPECT_THAT(ends(pieces[1]).first, IsAt(35, 0));
    EXPECT_THAT(ends(pieces[1]).second, IsAt(75, 0));
    EXPECT_THAT(ends(pieces[2]).second, IsAt(100, 0));
    EXPECT_EQ(shapeOf<PolylineShape>(pieces[0]).vertices[0].startWidth, 0.5);
    EXPECT_EQ(entity(pieces[0]).colour, 3);
    EXPECT_EQ(callNoOfEntity(drawing, pieces[2]), 4);

    // A single piece turned by 90 degrees about its first point, within a structure turned by 90 about the origin.
    const std::vector<Handle> turned =
        drawBarSegment(drafting, {.along = {{10, 0}, {20, 0}}, .lastPiece = 10, .turn = 90, .angle = 90}, {});
    ASSERT_EQ(turned.size(), 1u);
    // The turn about the first point takes (20, 0) to (10, 10); the quarter turn about the origin
    // then takes that to (-10, 10) and the start to (0, 10).
    EXPECT_THAT(ends(turned[0]).first, IsAt(0, 10));
    EXPECT_THAT(ends(turned[0]).second, IsAt(-10, 10));
    // The lengths come from the piece fields and not from the line they run along, so a line of
    // length 1 without them draws nothing.
    EXPECT_TRUE(drawBarSegment(drafting, {.along = {{0, 0}, {1, 0}}}, {}).empty()) << "a piece of no length";
}

} // namespace
} // namespace torvik
