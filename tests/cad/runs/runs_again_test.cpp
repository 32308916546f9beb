#include <cmath>
#include <map>
#include <set>

#include "../release/release_fixture.h"
#include "barlist/edit/edit_engine.h"
#include "barlist/edit/function_structure.h"
#include "cad/adapter/tags.h"
#include "cad/release/release_drawing_link.h"
#include "support/scripted_dialogs.h"

namespace torvik {
namespace {

/// What a call has in the drawing: each bar by its length and each text, with how many entities there are.
struct CallDrawing {
    std::multiset<long> barQuarters;
    std::multiset<std::string> texts;
    std::set<Handle> handles;
};

CallDrawing drawingOfCall(const Drawing& drawing, int callNo, const Handle& outline) {
    CallDrawing found;
    for (const Handle& handle : drawing.entities()) {
        if (handle == outline || callNoOfEntity(drawing, handle) != callNo) continue;
        found.handles.insert(handle);
        const Entity entity = drawing.find(handle).value();
        if (const auto* bar = std::get_if<PolylineShape>(&entity.shape)) {
            double length = 0;
            for (std::size_t at = 1; at < bar->vertices.size(); ++at)
                length += distance(bar->vertices[at - 1].at, bar->vertices[at].at);
            found.barQuarters.insert(std::lround(length * 4));
        }
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) found.texts.insert(text->text);
    }
    return found;
}

/// A release with its drawing, and the edit engine that the detailer types into.
class RunAskedAgain : public ReleaseLife {
protected:
    void SetUp() override { openWithLines(1); }

    Drawing& drawing() { return *cad.session.drawing(); }

    ReleaseDrawingLink link{contents, cad.session, station, [](bool) {}};
    ScriptedDialogs dialogs{prompter};
    std::optional<EditEngine> engine;
};

TEST_F(RunAskedAgain, ARangeGivenTheSameAnswersLaysTheSameBarsInTheListAndTheDrawing) {
    // A 20 by 10 foot slab with a 2-foot square opening, under #5 at 12 inches with 2 inches clear.
    PolylineShape slab = polylineThrough({{0, 0}, {240, 0}, {240, 120}, {0, 120}});
    PolylineShape opening = polylineThrough({{100, 40}, {124, 40}, {124, 64}, {100, 64}});
    slab.closed = opening.closed = true;
    const Handle outline = drawing().add(slab);
    drawing().add(opening);
    BarlineRecord& range = contents.list[1];
    range.code = "RANG";
    range.szGr = "5";
    range.callNo = 1;
    range.qty = 0;
    for (const auto& [input, value] : {std::pair{1, 48}, {2, 960}, {3, 96}, {12, 8}}) range.dfInputs.at(input) = value;
    CallRecord& call = contents.companions.call(1);
    call.outlineIsPicked = true;
    call.keepPickedOutline = true;
    call.outlineHandle = outline;
    ASSERT_TRUE(link.offers(DrawingCommand::DrawStructure));
    insertDrawnBars(1, link.drawStructureBars(1, outline).lines, contents, station, link);
    const std::vector<BarlineRecord> lines(contents.list.lines().begin(), contents.list.lines().end());
    ASSERT_GT(lines.size(), 2U);
    const CallDrawing before = drawingOfCall(drawing(), 1, outline);
    ASSERT_FALSE(before.barQuarters.empty());

    // The Code clicked, RANG typed, the spacing typed as it was, and the answers taken.
    engine.emplace(contents, station, dialogs, link);
    dialogs.functionInputs = {{1, "1-0"}};
    engine->edit(1, Field::Code, "RANG");

    EXPECT_TRUE(std::ranges::equal(contents.list.lines(), lines));
    const CallDrawing after = drawingOfCall(drawing(), 1, outline);
    EXPECT_EQ(after.barQuarters, before.barQuarters);
    EXPECT_EQ(after.texts, before.texts);
    for (const Handle& handle : after.handles) EXPECT_FALSE(before.handles.contains(handle)) << "drawn anew";
    EXPECT_TRUE(drawing().find(outline)) << "the detailer's outline stays";
}

TEST_F(RunAskedAgain, RadialBarsToAQuarterCircleTakeThePlaceOfTheFullCirclesSample) {
    // A radius of 10-00 1/2, no inner radius, 12 inches apart round 3028 quarters of edge: 64 spaces rounded up, 65
    // bars 5.538 degrees apart.
    station.shop.settings.roundLengthsToInch = false;
    BarlineRecord& radial = contents.list[1];
    radial.code = "RADI";
    radial.szGr = "5";
    radial.callNo = 1;
    radial.qty = 0;
    for (const auto& [input, value] : {std::pair{1, 482}, {2, 48}, {3, 960}, {4, 96}})
        radial.dfInputs.at(input) = value;
    CallRecord& call = contents.companions.call(1);
    const std::optional<std::string> outline = link.drawStructureOutline(radial, {{50, 50}, 0, true});
    ASSERT_TRUE(outline);
    call.outlineFromPick = true;
    call.referenceX = call.referenceY = 50;
    call.pickedRectangleIndex = -1;
    link.drawStructureBars(1, *outline);
    call.outlineIsPicked = true;
    call.outlineHandle = *outline;
    // From 0 to the first bar past 30 degrees, at 33.23: 7 bars of 120-1/2 inches, each labelled.
    EXPECT_EQ(drawingOfCall(drawing(), 1, *outline).barQuarters,
              std::multiset<long>({482, 482, 482, 482, 482, 482, 482}));

    engine.emplace(contents, station, dialogs, link);
    dialogs.functionInputs = {{9, "90"}};
    engine->edit(1, Field::Code, "RADI");

    // From 0 to the first at 90 degrees or more, the 18th at 94.15: 18 bars, and no more.
    const Handle now = contents.companions.call(1).outlineHandle.trimmed();
    ASSERT_TRUE(drawing().find(now));
    const CallDrawing after = drawingOfCall(drawing(), 1, now);
    const std::vector<long> eighteen(18, 482);
    EXPECT_EQ(after.barQuarters, std::multiset<long>(eighteen.begin(), eighteen.end()));
    EXPECT_EQ(after.texts.size(), 18U);
}

} // namespace
} // namespace torvik
