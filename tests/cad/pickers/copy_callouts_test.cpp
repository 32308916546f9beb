/*
 * Checks that a callout, meaning the entities and barlist lines that share a call number, is
 * copied or mirrored under a new call number. That number stands in three places that must agree:
 * the entity's extended data, the entity links with their call record, and the barlist lines; the
 * tests compare them after each copy. Picks and answers are queued before the call and used up in
 * order. The choices made for the first copy live on in a CalloutCopies object, so later copies
 * ask less.
 */
#include <gmock/gmock.h>

#include "barlist/list/release_contents.h"
#include "cad/adapter/tags.h"
#include "cad/calls/call_index.h"
#include "cad/pickers/copy_callouts.h"
#include "core/error.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "support/scripted_link.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

struct CopyCallouts : testing::Test, TestDrawing {
    CopyCallouts() {
        std::vector<BarlineRecord> lines{straightLine(4, "5", 480), straightLine(2, "6", 240),
                                         straightLine(1, "4", 96)};
        // The lines of call 1 stand on either side of call 2's, so a copy must choose lines by
        // call and not by range: two lines are copied although the range shown is 1 thru 3.
        lines[0].callNo = 1;
        lines[1].callNo = 2;
        lines[2].callNo = 1;
        // The fab mark and the shared function group are set so that the copies can be seen to
        // lose the one and to get a new number for the other.
        lines[0].fab = "S";
        lines[0].functionGroup = 3;
        lines[2].functionGroup = 3;
        contents.list = BarList(lines);
        text = tagged(TextShape{.text = "4 #5", .at = {0, 0}}, 1, true);
        leader = tagged(LineShape{{0, 5}, {10, 5}}, 1, false);
        other = tagged(TextShape{.text = "2 #6", .at = {50, 50}}, 2, true);
        // The list counts from 1, so this is the line built as lines[0], the one with quantity 4.
        contents.list[1].cadEntityHandle = leader;
        CallRecord& call = contents.companions.call(1);
        call.calloutPlaced = true;
        call.calloutX = 1;
        call.calloutY = 2;
        call.textHandle = text;
    }

    // Ties an entity to its call from both sides, the extended data and the link table. The flag
    // comes back as the link's isBarEntity.
    Handle tagged(const Shape& shape, int callNo, bool flag) {
        const Handle handle = drawing.add(shape);
        drawing.setExtendedData(handle, {signedNumberText(callNo)});
        CallIndex(contents.companions).addLink(handle, callNo, flag);
        return handle;
    }

    // The same copies object serves each call within a test, so a copy numbered 2 or 3 relies on
    // the ones made before it.
    CalloutCopy copy(int number, LineNo cursor = 1) {
        return copyCallouts(number, cursor, copies, drawing, link, contents, shop, prompter);
    }

    // Keeps the order of the table, which lets the tests take the text as the first link and the
    // leader as the second.
    std::vector<EntityLinkRecord> linksOf(int callNo) const {
        std::vector<EntityLinkRecord> found;
        for (const EntityLinkRecord& each : contents.companions.entityLinks)
            if (each.callNumber == callNo) found.push_back(each);
        return found;
    }

    Shop shop = starterShop();
    ScriptedPrompter prompter;
    ReleaseContents contents;
    ScriptedLink link{contents.list};
    CalloutCopies copies;
    Handle text, leader, other;
};

TEST_F(CopyCallouts, CopyTheWholeCalloutOfAnEntityWithItsLinesUnderANewCall) {
    picker.click({0, 0}).escape().click({0, 0}).click({100, 0}); // the text alone, then base and displacement
    // Yes copies and No mirrors, as the mirror test below answers it.
    prompter.answer("Total Callouts you selected", Answer::Ok)
        .answer("Copy --OR-- Copy and Mirror?", Answer::Yes)
        .answer("added at the END of the file?", Answer::Yes);
    const std::vector<Handle> before = drawing.entities();
    const CalloutCopy made = copy(1);
    EXPECT_TRUE(made.made);
    // While the displacement was picked, the whole callout followed the cursor as the copy then placed it.
    std::vector<Handle> placed = drawing.entities();
    // What remains are the handles that were not there before, which are the entities the copy
    // made.
    std::erase_if(placed, [&before](const Handle& handle) { return std::ranges::count(before, handle) > 0; });
    ASSERT_EQ(placed.size(), 2U) << "the text and its leader";
    ASSERT_EQ(picker.pointRequests.size(), 2U);
    // The selecting click is not among the point requests: request 0 is the base point and request
    // 1 the displacement, the one that carries the ghost.
    const std::optional<Ghost>& ghost = picker.pointRequests[1].ghost;
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(drawnAlike(ghostAt(*ghost, {100, 0}), drawing.figuresOf(placed)));
    EXPECT_TRUE(prompter.told("Procedure Successfully Completed"));
    EXPECT_THAT(
        prompter.questions.front().text,
        testing::StartsWith("1 = Total Callouts you selected to be Copied\n\n"
                            "2 = Total Barlist Lines which will be Copied\n\n"
                            "The Lines from which you are Copying fall into this range of Line Numbers: 1 thru 3"));

    // Both entities of call 1 are copied under call 3, displaced by the pick.
    const std::vector<EntityLinkRecord> links = linksOf(3);
    ASSERT_EQ(links.size(), 2u);
    const Handle copiedText = links[0].entityHandle.trimmed();
    EXPECT_THAT(shapeOf<TextShape>(copiedText).at, IsAt(100, 0));
    EXPECT_TRUE(links[0].isBarEntity);
    EXPECT_THAT(shapeOf<LineShape>(links[1].entityHandle.trimmed()).start, IsAt(100, 5));
    for (const EntityLinkRecord& each : links)
        EXPECT_EQ(callNoOfEntity(drawing, each.entityHandle.trimmed()), 3) << "its extended data names its new call";
    // The original stays with its own call.
    EXPECT_EQ(callNoOfEntity(drawing, text), 1);

    const CallRecord& call = *contents.companions.findCall(3);
    // The callout's place moves with the entities: 1 + 100.
    EXPECT_DOUBLE_EQ(call.calloutX, 101);
    // The text handle is not carried over, so the new call record does not point at the text of
    // call 1.
    EXPECT_TRUE(call.textHandle.blank());

    // The list ended on a used line, so it grew by a blank one, and the copies went before it.
    ASSERT_EQ(contents.list.size(), 6);
    EXPECT_EQ(contents.list[4].callNo, 3);
    EXPECT_EQ(contents.list[5].callNo, 3);
    EXPECT_EQ(contents.list[4].qty, 4);
    EXPECT_TRUE(contents.list[4].fab.blank());
    // The copied line must name the new leader; with the old handle it would still lead to call
    // 1's entity.
    EXPECT_EQ(contents.list[4].cadEntityHandle.trimmed(), links[1].entityHandle.trimmed());
    // The highest group in use was 3, so both copied lines get 4 and stay together as one group.
    EXPECT_EQ(contents.list[4].functionGroup, 4);
    EXPECT_EQ(contents.list[5].functionGroup, 4);
    EXPECT_EQ(made.cursor, 6);

    // Copy 2 asks only for the displacement, from the first base point.
    picker.click({0, 30});
    // Where the lines go is asked once more, and the Yes to quit asking settles it for the copies
    // after this one.
    prompter.answer("added at the END of the file?", Answer::No).answer("Quit asking?", Answer::Yes);
    EXPECT_TRUE(copy(2, 2).made);
    ASSERT_EQ(linksOf(4).size(), 2u);
    EXPECT_THAT(shapeOf<TextShape>(linksOf(4)[0].entityHandle.trimmed()).at, IsAt(0, 30));
    EXPECT_EQ(contents.list[2].callNo, 4) << "before the cursor's line";
    EXPECT_EQ(contents.list[2].functionGroup, 5);

    // Asked no more.
    picker.click({0, 60});
    // No answer is queued here: the base point, the kind of copy and the place of the lines all
    // come from the earlier copies.
    EXPECT_TRUE(copy(3, 2).made);
}

// The user's mirror-text setting is 1 beforehand and must be 1 again afterwards, although the
// image is made with its text reading forwards.
TEST_F(CopyCallouts, MirrorAboutAVerticalLineAndSetTheVariablesBack) {
    drawing.setVariable(DrawingVariable::MirrorText, 1);
    // The first click takes call 2's text, Esc ends the selection, and the last two points give
    // the vertical line x = 60 to mirror about.
    picker.click({50, 50}).escape().click({60, 0}).click({60, 10});
    prompter.answer("Total Callouts you selected", Answer::Ok)
        .answer("Copy --OR-- Copy and Mirror?", Answer::No)
        .answer("added at the END of the file?", Answer::Yes);
    EXPECT_TRUE(copy(1).made);
    // Call 2 has one entity and one line, so the new call gets one link and a single line, of
    // quantity 2.
    ASSERT_EQ(linksOf(3).size(), 1u);
    // The mirror image followed the cursor about the line from the first point, its text still reading forwards.
    ASSERT_EQ(picker.pointRequests.size(), 2U);
    ASSERT_TRUE(picker.pointRequests[1].ghost);
    EXPECT_TRUE(drawnAlike(ghostAt(*picker.pointRequests[1].ghost, {60, 10}),
                           drawing.figuresOf({linksOf(3)[0].entityHandle.trimmed()})));
    EXPECT_EQ(drawing.variable(DrawingVariable::MirrorText), 1);
    EXPECT_EQ(contents.list[4].callNo, 3);
    EXPECT_EQ(contents.list[4].qty, 2);
}

// Walks through three ways out, each later than the last: nothing selected, Cancel at the totals,
// and Esc at the second point. The tables, entities and lines are compared once at the end, so
// none of the three may leave a trace, not even a blank line added to the list.
TEST_F(CopyCallouts, ChangeNothingWhenCancelled) {
    const DrawingCompanions before = contents.companions;
    const std::size_t entities = drawing.entities().size();

    picker.escape();
    copy(1);
    EXPECT_TRUE(prompter.told("No Callouts Selected!"));

    picker.click({0, 0}).escape();
    prompter.answer("Total Callouts you selected", Answer::Cancel);
    copy(1);
    EXPECT_TRUE(prompter.told("Procedure canceled"));

    picker.click({0, 0}).escape().click({0, 0}).escape();
    prompter.answer("Total Callouts you selected", Answer::Ok).answer("Copy --OR-- Copy and Mirror?", Answer::Yes);
    EXPECT_FALSE(copy(1).made);
    EXPECT_TRUE(prompter.told("Points not picked; Procedure canceled."));

    EXPECT_EQ(contents.companions, before);
    EXPECT_EQ(drawing.entities().size(), entities);
    EXPECT_EQ(contents.list.size(), 3);
}

/// A drawing in which one entity cannot be copied.
struct RefusingDrawing : DxfDrawing {
    using DxfDrawing::DxfDrawing;
    // Throws for the one refused handle, so the copying has to catch the error and go on with the
    // other entities.
    Handle copy(const Handle& handle) override {
        if (handle == refused) throw Error("Entity " + handle, "it cannot be copied");
        return DxfDrawing::copy(handle);
    }
    Handle refused;
};

TEST(CopyCalloutFaults, AnEntityThatCannotBeCopiedGetsNoLinkAndIsReported) {
    MemoryDisk disk;
    ScriptedPicker picker;
    disk.put("C:\\PLAN.DXF", emptyDxfDrawing());
    RefusingDrawing drawing("C:\\PLAN.DXF", false, disk, picker);
    ReleaseContents contents;
    BarlineRecord line = straightLine(4, "5", 480);
    line.callNo = 1;
    contents.list = BarList({line});
    CallIndex index(contents.companions);
    const Handle text = drawing.add(TextShape{.text = "4 #5", .at = {0, 0}});
    // The entities get links but no extended data here, so the whole callout has to be found
    // through the link table.
    index.addLink(text, 1, true);
    drawing.refused = drawing.add(LineShape{{0, 5}, {10, 5}});
    index.addLink(drawing.refused, 1, false);

    ScriptedPrompter prompter;
    ScriptedLink link{contents.list};
    CalloutCopies copies;
    picker.click({0, 0}).escape().click({0, 0}).click({100, 0});
    prompter.answer("Total Callouts you selected", Answer::Ok)
        .answer("Copy --OR-- Copy and Mirror?", Answer::Yes)
        .answer("added at the END of the file?", Answer::No)
        .answer("Quit asking?", Answer::No);
    const Shop shop = starterShop();
    // The copy counts as made although one entity failed; the message alone tells of the loss.
    EXPECT_TRUE(copyCallouts(1, 1, copies, drawing, link, contents, shop, prompter).made);

    EXPECT_TRUE(prompter.told("Procedure Completed, but 1 of the drawing objects could not be copied."));
    EXPECT_FALSE(prompter.told("Procedure Successfully Completed"));
    int links = 0;
    for (const EntityLinkRecord& each : contents.companions.entityLinks) {
        // Only call 1 was in use, so the copy is call 2.
        if (each.callNumber != 2) continue;
        ++links;
        EXPECT_TRUE(drawing.find(each.entityHandle.trimmed())) << "no link without its entity";
    }
    // One link, for the text. A second would belong to the leader, which has no copy to point to.
    EXPECT_EQ(links, 1);
}

} // namespace
} // namespace torvik
