/*
 * Checks how ReleaseDrawingLink picks shapes from a drawing, measures them, and draws a
 * structure's bars and labels into it, against a scripted CAD session instead of a live one.
 * Clicks are queued on cad.picker first, and the link's pick calls then use them up in order, so
 * the order of calls in a test is part of its meaning. The link shares contents, cad.session and
 * station with the fixture, so a test can act through the link and then look straight into the
 * drawing or the release list. The structure tests draw the same line twice and compare entity
 * counts, which would grow if the earlier bars or labels were left behind.
 */
#include <algorithm>
#include <set>

#include "barlist/edit/drawing_picks.h"
#include "barlist/edit/function_structure.h"
#include "barlist/functions/compute.h"
#include "cad/dxf/empty_drawing.h"
#include "cad/release/release_drawing_link.h"
#include "core/lengths/length_text.h"
#include "core/text/text.h"
#include "release_fixture.h"
#include "support/scripted_dialogs.h"

namespace torvik {
namespace {

TEST_F(ReleaseLife, TheLinkMeasuresAPickedOutlineAndItsOpenings) {
    openWithLines(3);
    PolylineShape slab = polylineThrough({{0, 0}, {120, 0}, {120, 60}, {0, 60}});
    PolylineShape opening = polylineThrough({{10, 10}, {30, 10}, {30, 20}, {10, 20}});
    // Four corners alone leave the last side open; both shapes must be marked closed to serve as
    // an outline and an opening with areas.
    slab.closed = opening.closed = true;
    // Each element is wrapped in Shape because a braced list in a range loop needs one common
    // type.
    for (const Shape& shape : {Shape(slab), Shape(opening), Shape(LineShape{{50, 30}, {80, 30}})})
        cad.session.drawing()->add(shape);
    // This circle lies inside the slab but carries bar data, so its area of about 3.14 must not
    // show up among the openings below.
    const Handle barInSection = cad.session.drawing()->add(CircleShape{{100, 30}, 1});
    cad.session.drawing()->setExtendedData(barInSection, {" 3  SA"});
    int timesAside = 0;
    // Counts only the calls that put the screen aside, not those that bring it back, so one
    // complete pick adds one.
    ReleaseDrawingLink link(contents, cad.session, station, [&](bool shown) { timesAside += shown ? 0 : 1; });

    // Three answers for three picks: the slab's bottom edge, the loose line inside it, then an
    // escape that makes pickPoint come back empty.
    cad.picker.click({60, 0}).click({60, 30}).escape();
    const auto outline = link.pickShape("Pick", {});
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->closed);
    EXPECT_DOUBLE_EQ(outline->width, 120);
    EXPECT_DOUBLE_EQ(outline->area, 7200);
    // The opening is 20 by 10, so 200 is the one area expected; the open line and the bar circle
    // add nothing.
    EXPECT_EQ(link.enclosedAreas(*outline), std::vector<double>{200});
    EXPECT_DOUBLE_EQ(link.shapeLength(link.pickShape("Pick", {}).value()), 30);
    EXPECT_FALSE(link.pickPoint("Pick", std::nullopt));
    EXPECT_EQ(timesAside, 3);
    cad.picker.click({1, 1}).click({5, 1});
    EXPECT_TRUE(pickTwoPoints(link, "From", "To"));
    EXPECT_EQ(timesAside, 4) << "the screen stays aside between the two points";
    // A label has no length, and says what it is.
    cad.session.drawing()->add(TextShape{.text = "MK 501", .at = {200, 200}, .height = 4});
    cad.picker.click({201, 201});
    const auto label = link.pickShape("Pick", {});
    ASSERT_TRUE(label);
    EXPECT_EQ(label->kind, PickedShape::Kind::Other);
    EXPECT_EQ(label->name, "TEXT");

    // Emptied so that the check below sees only what the deletion itself might say.
    prompter.messages.clear();
    link.deleteLinesAndCallouts({2, 2});
    EXPECT_EQ(quantities(), (Quantities{1, 3}));
    EXPECT_TRUE(prompter.messages.empty());
}

// A point is drawn where it stands, and stays a point when a drawing file brings it in; a pick for a length that lands
// on it finds it, and names it as what gives no length.
TEST_F(ReleaseLife, APickForALengthThatLandsOnAPointNamesIt) {
    openWithLines(1);
    // The point is written as DXF group codes straight after the ENTITIES header: 0 for the type,
    // 8 for the layer, 10 and 20 for x and y.
    disk.put("C:\\MARK.DXF", replaceAll(emptyDxfDrawing(), "ENTITIES\r\n",
                                        "ENTITIES\r\n  0\r\nPOINT\r\n  8\r\n0\r\n 10\r\n20\r\n 20\r\n10\r\n"));
    Drawing& drawing = *cad.session.drawing();
    const std::vector<Handle> brought = drawing.importEntities("C:\\MARK.DXF", {100, 100}, 1);
    ASSERT_EQ(brought.size(), 1U);
    EXPECT_EQ(drawing.find(brought[0])->name, "POINT");
    // The point at (20, 10) is brought in at (100, 100) and so lands at (120, 110), with a box of
    // no width or height.
    EXPECT_EQ(drawing.bounds(brought[0]), Box::around({120, 110}, {120, 110}));

    ReleaseDrawingLink link(contents, cad.session, station, [](bool) {});
    ScriptedDialogs dialogs(prompter);
    EditContext context{contents, station, dialogs, link};
    // The click misses the point by 0.3 across and 0.2 down, so finding it depends on the pick's
    // reach and not on an exact hit.
    cad.picker.click({120.3, 109.8});
    const PickedLength picked = pickTwoPointsDistance(context);
    EXPECT_FALSE(picked.length);
    EXPECT_EQ(picked.miss, "The pick found a POINT, which gives no length");
}

/// A 20 ft by 10 ft slab, and a release whose one line is a range of #5 bars over it, with its call.
class RangeOnASlab : public ReleaseLife {
protected:
    Handle slabUnderARange() {
        openWithLines(1);
        PolylineShape slab = polylineThrough({{0, 0}, {240, 0}, {240, 120}, {0, 120}});
        slab.closed = true;
        const Handle outline = cad.session.drawing()->add(slab);
        BarlineRecord& range = contents.list[1];
        range.code = "RANG";
        range.szGr = "5";
        range.callNo = 1;
        range.qty = 0;
        // Only the first pair has to name its type; the list's element type is deduced from it.
        for (const auto& [input, value] : {std::pair{1, 48}, {2, 960}, {3, 96}, {12, 8}})
            range.dfInputs.at(input) = value;
        return outline;
    }
};

TEST_F(RangeOnASlab, DrawingARangeAgainReplacesWhatItDrewBefore) {
    const Handle outline = slabUnderARange();
    Drawing& drawing = *cad.session.drawing();
    ReleaseDrawingLink link(contents, cad.session, station, [](bool) {});

    EXPECT_TRUE(link.offers(DrawingCommand::DrawStructure));
    const StructureBars first = link.drawStructureBars(1, outline);
    const std::size_t drawnOnce = drawing.entities().size();
    const StructureBars second = link.drawStructureBars(1, outline);
    EXPECT_EQ(drawing.entities().size(), drawnOnce);
    EXPECT_TRUE(drawing.find(outline));
    // Adds up pieces over the lines, so the two drawings are compared by bars and not by how many
    // lines hold them.
    const auto total = [](const StructureBars& bars) {
        int pieces = 0;
        for (const BarlineRecord& bar : bars.lines) pieces += bar.qty;
        return pieces;
    };
    EXPECT_EQ(total(first), total(second));
    // Without this, two drawings that both gave no bars would pass as equal.
    EXPECT_GT(total(first), 0);
}

TEST_F(RangeOnASlab, ARangesRunsAreLabelledWithTheMarksOfItsLinesOnceEachTime) {
    const Handle outline = slabUnderARange();
    Drawing& drawing = *cad.session.drawing();
    ReleaseDrawingLink link(contents, cad.session, station, [](bool) {});
    ASSERT_TRUE(link.offers(DrawingCommand::DrawStructure));
    const auto labels = [&drawing] {
        std::vector<std::string> texts;
        for (const Handle& handle : drawing.entities()) {
            const std::optional<Entity> entity = drawing.find(handle);
            const auto* text = entity ? std::get_if<TextShape>(&entity->shape) : nullptr;
            // Keeps only texts that carry the size of this range, #5; a different szGr in the
            // fixture would need a different search text here.
            if (text && text->text.find("-#5") != std::string::npos) texts.push_back(text->text);
        }
        return texts;
    };

    insertDrawnBars(1, link.drawStructureBars(1, outline).lines, contents, station, link);
    const std::vector<std::string> first = labels();
    // An empty list would let the loop over the labels pass without checking anything.
    ASSERT_FALSE(first.empty());
    // Each label names the line that carries its run's bars: by its mark, or by its length where it has none.
    std::set<std::string> names;
    for (LineNo n = 2; n <= contents.list.size(); ++n) {
        const BarlineRecord& bar = contents.list[n];
        EXPECT_EQ(bar.k9, 0);
        names.insert(bar.mark.blank() ? "x" + trimNulls(lenText(bar.tagLen, contents.units(), station.shop))
                                      : "MK" + bar.mark.trimmed());
    }
    for (const std::string& text : first) {
        EXPECT_TRUE(std::ranges::any_of(names, [&](const std::string& name) { return text.ends_with(name); }))
            << text << " among " << *names.begin();
    }

    insertDrawnBars(1, link.drawStructureBars(1, outline).lines, contents, station, link);
    EXPECT_EQ(labels().size(), first.size()) << "drawn again, the runs keep one label each";
}

TEST_F(RangeOnASlab, StretchedByTheDetailerItKeepsTheirOutlineAndLaysAndLabelsItsBarsAgain) {
    const Handle outline = slabUnderARange();
    Drawing& drawing = *cad.session.drawing();
    ReleaseDrawingLink link(contents, cad.session, station, [](bool) {});
    ASSERT_TRUE(link.offers(DrawingCommand::DrawStructure));
    CallRecord& call = contents.companions.call(1);
    // The call is marked as holding an outline the detailer picked before anything is drawn, since
    // the test is about that outline surviving the stretch.
    call.outlineIsPicked = true;
    call.keepPickedOutline = true;
    call.outlineHandle = outline;
    insertDrawnBars(1, link.drawStructureBars(1, outline).lines, contents, station, link);
    const std::size_t lines = contents.list.size();
    const std::size_t entities = drawing.entities().size();

    const std::vector<Handle> before = drawing.entities();
    // The middle of the slab's bottom edge, which answers the pick that stretch makes.
    cad.picker.click({120, 0});
    link.stretch();
    // Handles are compared here and counts further down: new handles with the same count mean the
    // old bars were replaced, not kept or doubled.
    EXPECT_NE(drawing.entities(), before) << "the bars are drawn anew";
    EXPECT_TRUE(drawing.find(outline)) << "the detailer's outline stays";
    EXPECT_EQ(contents.companions.call(1).outlineHandle.trimmed(), outline);
    EXPECT_EQ(contents.list.size(), lines);
    EXPECT_EQ(drawing.entities().size(), entities) << "each bar and label is drawn once again";
    for (LineNo n = 2; n <= contents.list.size(); ++n) EXPECT_EQ(contents.list[n].k9, 0);
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

TEST_F(ReleaseLife, AColumnDrawnAgainReplacesItsVerticalsAndLabelsThemAsItsLines) {
    openWithLines(1);
    BarlineRecord& column = contents.list[1];
    column.code = "COLM";
    column.callNo = 1;
    column.qty = 0;
    // 18 by 18 inches, four #8 a face under a column above of three: three lines of four bars.
    for (const auto& [input, value] : {std::pair{1, 72},
                                       {2, 72},
                                       {3, 6},
                                       {4, 72},
                                       {5, 72},
                                       {10, 576},
                                       {11, 8},
                                       {15, 160},
                                       {16, 8},
                                       {17, 4},
                                       {18, 4},
                                       {25, 3},
                                       {26, 3},
                                       {31, 160},
                                       {33, 4}})
        column.dfInputs.at(input) = value;
    Drawing& drawing = *cad.session.drawing();
    ReleaseDrawingLink link(contents, cad.session, station, [](bool) {});
    ASSERT_TRUE(link.offers(DrawingCommand::DrawStructure));
    const std::optional<std::string> outline = link.drawStructureOutline(column, {{50, 50}, 0, true});
    ASSERT_TRUE(outline);
    // The call is given the same point, (50, 50), at which the outline was just placed, and this
    // has to be done before the bars are drawn.
    contents.companions.call(1).referenceX = 50;
    contents.companions.call(1).referenceY = 50;

    // The expected labels are computed from the column line separately from the drawing, so the
    // drawn texts are checked against an independent result.
    std::set<std::string> lineLabels;
    for (const BarlineRecord& bar : fcnLineCompute(column, contents.release, contents.units(), station.shop).lines)
        lineLabels.insert(bar.detLabel.trimmed());
    const auto labels = [&drawing] {
        // A multiset, because bars of one line share a label; a plain set would fold the twelve
        // texts into a few.
        std::multiset<std::string> texts;
        for (const Handle& handle : drawing.entities()) {
            // Unlike a lookup that skips gaps, value() throws if a listed handle has no entity,
            // which fails the test.
            const Entity entity = drawing.find(handle).value();
            if (const auto* text = std::get_if<TextShape>(&entity.shape)) texts.insert(text->text);
        }
        return texts;
    };
    // Nothing is handed back to insert, unlike a range, whose lines go on to insertDrawnBars.
    EXPECT_TRUE(link.drawStructureBars(1, *outline).lines.empty()) << "a column makes its own lines";
    const std::size_t drawnOnce = drawing.entities().size();
    const std::multiset<std::string> first = labels();
    // Three lines of four bars give 3 x 4 = 12 labels, one for each bar; every text in the drawing
    // is counted, so a stray one would fail here too.
    EXPECT_EQ(first.size(), 12U);
    for (const std::string& label : first) EXPECT_TRUE(lineLabels.contains(label)) << label;

    link.drawStructureBars(1, *outline);
    EXPECT_EQ(drawing.entities().size(), drawnOnce);
    EXPECT_EQ(labels(), first);
    EXPECT_TRUE(drawing.find(*outline));
}

} // namespace
} // namespace torvik
