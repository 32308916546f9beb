/*
 * Checks what happens to calls and bar lines when entities are selected, copied, mirrored or
 * merged from a library. The Selection fixture sets up a bar list, links from entities to calls
 * and a release; select builds a call index from the links and sums up the lines of the calls it
 * finds. The remaining tests need no fixture: they feed small records straight to the functions
 * for texts, group numbers, call points and library merges, and compare the numbers that come
 * back.
 */
#include <gmock/gmock.h>

#include <optional>

#include <numeric>

#include "cad/calls/call_remap.h"
#include "cad/calls/selection_summary.h"
#include "core/lines/line_weight.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

namespace torvik {
namespace {

using testing::ElementsAre;

EntityLinkRecord link(std::string_view handle, int callNo) {
    EntityLinkRecord record;
    record.entityHandle = handle;
    record.callNumber = callNo;
    return record;
}

// Five lines over three calls. Tests change the members before calling select, which reads them as
// they are at that moment.
struct Selection : testing::Test {
    Selection() {
        BarlineRecord function = straightLine(1, "5", 480);
        function.code = "GRID";
        std::vector<BarlineRecord> lines{straightLine(4, "5", 480), straightLine(2, "6", 240), function,
                                         straightLine(3, "5", 96), straightLine(1, "4", 48)};
        // Calls 2, 1, 2, 2 and 3: the selection below reaches calls 1 and 2 only.
        for (const auto& [at, callNo] : {std::pair{0, 2}, {1, 1}, {2, 2}, {3, 2}, {4, 3}}) lines[at].callNo = callNo;
        // The two values differ only in case, so that the summary has to fold them into one while
        // still counting both lines.
        lines[0].fab = "a";
        lines[3].fab = "A";
        lines[1].ep = "B";
        list = BarList(lines);
        // Call 1 is reached through two links, call 2 only through the outline in its record, and
        // call 3 through a handle that the tests do not select.
        companions.entityLinks = {link("1F", 1), link("20", 1), link("2a", 3)};
        companions.call(2).outlineHandle = "3C";
        release.matCode = "E";
    }

    SelectedCalls select(std::vector<Handle> handles) {
        // Made afresh for each selection, so the index cannot lag behind the companions.
        const CallIndex calls(companions);
        return summarizeSelectedCalls(list, calls, handles, release, imperialUnits, shop);
    }

    double weightOf(LineNo line) const { return lineWeight(list[line], imperialUnits, shop); }

    Shop shop = starterShop();
    BarList list;
    DrawingCompanions companions;
    ReleaseRecord release;
};

TEST_F(Selection, TakesEachCallOnceWithItsLinesAndWeighsNoFunctionLine) {
    // Two entities of call 1, and the outline of call 2, named in another case.
    const SelectedCalls found = select({"1f", " 20", "3c", "99"});
    EXPECT_THAT(found.calls, ElementsAre(1, 2));
    EXPECT_THAT(found.lines, ElementsAre(2, 1, 3, 4));
    EXPECT_EQ(found.lowest, 1);
    EXPECT_EQ(found.highest, 4);
    // Guards the sums below, which would also agree if the weights were all zero.
    ASSERT_GT(weightOf(1), 0);
    EXPECT_DOUBLE_EQ(found.weight, weightOf(1) + weightOf(2) + weightOf(4));

    EXPECT_EQ(found.fSetCount, 2);
    EXPECT_DOUBLE_EQ(found.fSetWeight, weightOf(1) + weightOf(4));
    EXPECT_THAT(found.fValues, ElementsAre("a ")) << "the second differs only in case";

    // In an epoxy release only the line marked B is black, and every line counts as epoxy but the black one.
    EXPECT_EQ(found.blackCount, 1);
    // Of the four lines found one is black, so the function line is among these three although it
    // weighs nothing.
    EXPECT_EQ(found.nonBlackCount, 3);
    EXPECT_DOUBLE_EQ(found.epoxyWeight, found.weight);
}

TEST_F(Selection, OfNothingLinkedIsEmpty) {
    // Neither handle leads to a call, so the totals text must manage with zero lines and print its
    // range as 0 thru 0.
    const SelectedCalls found = select({"77", ""});
    EXPECT_TRUE(found.lines.empty());
    EXPECT_EQ(found.highest, 0);
    EXPECT_EQ(selectionTotalsText(found, "Weight", imperialUnits),
              "0 = Total Lines you selected\n\nThe selected Lines fall into this range of Line Numbers: 0 thru 0\n\n"
              "0 lbs = 0.0 tons  ( 0 kg = 0.0 metric tons ) = Weight\n");
}

TEST(SelectionTexts, WeighInBothUnitsOnOneLine) {
    // 5,599.6 kg: kilograms are cut down to the whole kilogram, as pounds are.
    EXPECT_EQ(selectionWeightLine(12345, imperialUnits), "12,345 lbs = 6.2 tons  ( 5,599 kg = 5.6 metric tons )");
    // The same weight with the units swapped: the release's own units stand first and the others
    // go in brackets. 12,345 / 2,000 is 6.17, shown as 6.2 tons.
    EXPECT_EQ(selectionWeightLine(12345, hardMetricUnits), "5,599 kg = 5.6 metric tons  ( 12,345 lbs = 6.2 tons )");
}

TEST(SelectionTexts, ListLinesAsRunsAndCutLongLists) {
    EXPECT_EQ(lineNumbersText(std::vector<LineNo>{2, 3, 4, 7}), "2-4  7  ");
    // The lines are not sorted: a run goes on only while the next number is one higher, so the
    // step from 6 down to 1 opens a new run.
    EXPECT_EQ(lineNumbersText(std::vector<LineNo>{5, 6, 1, 2}), "5-6  1-2  ");

    std::vector<LineNo> run(500);
    std::iota(run.begin(), run.end(), 1);
    // The limit is on the length of the text and not on the count of lines, so 500 lines in one
    // run are not cut.
    EXPECT_EQ(lineNumbersText(run), "1-500  ");

    std::vector<LineNo> apart;
    // Steps of 2 keep the numbers from joining into runs, so each takes four digits and two
    // blanks.
    for (LineNo line = 1000; line < 1100; line += 2) apart.push_back(line);
    const std::string cut = lineNumbersText(apart);
    // Fourteen numbers of six characters pass 80.
    EXPECT_EQ(cut.size(), 14 * 6 + std::string(" and others . . .").size());
    // Thirteen numbers make 78 characters and the fourteenth, 1026, makes 84, after which the list
    // stops. Three blanks follow it: two of its own and one that opens the closing words.
    EXPECT_TRUE(cut.ends_with("1026   and others . . ."));

    // Empty texts are skipped and trailing blanks trimmed before the two separating blanks are
    // added.
    EXPECT_EQ(listedTexts(std::vector<std::string>{"", "A ", "B"}), "A  B  ");
}

TEST(CopiedGroups, RunsOfAGroupGetNewGroupsAboveTheList) {
    const auto renumbered = [](std::vector<int> groups) {
        std::vector<BarlineRecord> lines(groups.size());
        for (std::size_t at = 0; at < groups.size(); ++at)
            lines[at].functionGroup = static_cast<std::int16_t>(groups[at]);
        // 7 is the highest group already in use, so the first copied run gets 8.
        renumberCopiedGroups(lines, 7);
        std::vector<int> result;
        for (const BarlineRecord& line : lines) result.push_back(line.functionGroup);
        return result;
    };
    EXPECT_THAT(renumbered({3, 3, 0, 5, 5}), ElementsAre(8, 8, 0, 9, 9));
    // A run ends where the group changes. The last line had group 3 like the first two, but the 0
    // between them makes it a run of its own, with group 9. Group 0 means no group and stays.
    EXPECT_THAT(renumbered({3, 3, 0, 3}), ElementsAre(8, 8, 0, 9));
    EXPECT_THAT(renumbered({0, 4, 6, 6}), ElementsAre(0, 8, 9, 9));
}

TEST(CopiedCalls, MirrorTheirPointsAboutEitherAxis) {
    CallRecord call;
    call.calloutPlaced = true;
    call.outlineFromPick = true;
    call.calloutX = 4;
    call.calloutY = 6;
    call.referenceX = 2;
    call.referenceY = 1;
    const Box outline{.left = 2, .bottom = 1, .right = 5, .top = 9};

    CallRecord vertical = call;
    // The axis leans by 1e-7 and must still count as vertical. A point at x goes to 2 * 10 - x, so
    // the callout moves from 4 to 16.
    mirrorCallPoints(vertical, {{10, 0}, {10 + 1e-7, 50}}, {.outline = outline});
    EXPECT_DOUBLE_EQ(vertical.calloutX, 16);
    // Mirroring turns the right edge into the left one: the outline from 2 to 5 comes to stand
    // from 15 to 18, and the reference point must be 15, not the 18 that the old corner would
    // give.
    EXPECT_DOUBLE_EQ(vertical.referenceX, 20 - 2 - 3) << "the lower-left corner of the mirrored outline";
    EXPECT_DOUBLE_EQ(vertical.calloutY, 6);

    CallRecord circle = call;
    // A circle is recorded by its centre, which has no side to swap, so its point is mirrored
    // plainly: 2 * 20 - 1 = 39.
    mirrorCallPoints(circle, {{0, 20}, {40, 20}}, {.outline = outline, .outlineIsCircle = true});
    EXPECT_DOUBLE_EQ(circle.calloutY, 34);
    EXPECT_DOUBLE_EQ(circle.referenceY, 39) << "a circle's centre";

    CallRecord moved = call;
    // Without a picked outline only the callout point moves and the reference point stays.
    moved.outlineFromPick = false;
    displaceCallPoints(moved, {10, -1});
    EXPECT_DOUBLE_EQ(moved.calloutX, 14);
    EXPECT_DOUBLE_EQ(moved.referenceX, 2) << "no structure point is recorded";
}

// A bar drawn to scale from (100, 100) that covers x 100 to 147.5 and y 88 to 100 is drawn again from its insertion
// point, which follows the copy. Mirrored, it is drawn again over its mirror image: about x = 300 that covers x 600 -
// 147.5 = 452.5 to 500; about y = 0 it covers y -100 to -88, so it is drawn from y 100 + 0 - (88 + 100) = -88.
// Should the bar no longer be there to measure, the point itself is mirrored.
TEST(CopiedCalls, ABarDrawnToScaleIsDrawnAgainWhereItsCopyStands) {
    CallRecord bar;
    // Format 11 is what makes the reference point follow here, as no picked outline is set on this
    // record.
    bar.calloutFormat = 11;
    bar.referenceX = bar.referenceY = 100;
    const Box drawn{.left = 100, .bottom = 88, .right = 147.5, .top = 100};
    const struct {
        const char* name;
        // A value means a plain copy moved by that much; none means a mirrored copy, which uses
        // the axis and the bar's box instead.
        std::optional<Point> by;
        Segment axis{};
        Box bar{};
        Point from;
    } cases[] = {
        {"copied", Point{0, -200}, {}, {}, {100, -100}},
        {"mirrored about a vertical line", std::nullopt, {{300, 0}, {300, 100}}, drawn, {452.5, 100}},
        {"mirrored about a level line", std::nullopt, {{0, 0}, {50, 0}}, drawn, {100, -88}},
        {"mirrored, with nothing to measure", std::nullopt, {{300, 0}, {300, 100}}, {}, {500, 100}},
    };
    for (const auto& [name, by, axis, box, from] : cases) {
        CallRecord copy = bar;
        if (by)
            displaceCallPoints(copy, *by);
        else
            mirrorCallPoints(copy, axis, {.bar = box});
        EXPECT_DOUBLE_EQ(copy.referenceX, from.x) << name;
        EXPECT_DOUBLE_EQ(copy.referenceY, from.y) << name;
        // Moving or mirroring the bar must not make its callout count as placed.
        EXPECT_FALSE(copy.calloutPlaced) << name;
    }
}

TEST(LibraryMerge, ShiftsCallsAndGroupsAndKeepsNoHandleThatDidNotComeIn) {
    HandleMap handles;
    // The map leads from handles in the library to those in the drawing. It is filled in lower
    // case and looked up in upper case below, so case must not matter.
    handles.add("1a", "2F0");
    std::vector<BarlineRecord> lines(4);
    lines[0].callNo = 4;
    lines[0].functionGroup = 2;
    lines[0].cadEntityHandle = "1A";
    lines[1].cadEntityHandle = "1B";
    lines[3].callNo = 1;
    // Call numbers go up by 15 and groups by 3. Lines without a call get new ones after the
    // library's highest: 4 + 15 = 19, then 20 and 21.
    mergeLibraryLines(lines, handles, {.callNo = 15, .functionGroup = 3});
    EXPECT_EQ(lines[0].callNo, 19);
    EXPECT_EQ(lines[1].callNo, 20) << "numbered after the library's highest, 4";
    EXPECT_EQ(lines[2].callNo, 21);
    EXPECT_EQ(lines[3].callNo, 16);
    EXPECT_EQ(lines[0].functionGroup, 5);
    // Group 0 is not shifted, or lines without a group would all fall into group 3.
    EXPECT_EQ(lines[1].functionGroup, 0);
    EXPECT_EQ(lines[0].cadEntityHandle.trimmed(), "2F0");
    // 1B is not in the map. Its old handle is cleared, since it could name some other entity in
    // this drawing.
    EXPECT_TRUE(lines[1].cadEntityHandle.blank());

    // Only the first link survives: 1B has no new handle, and the last one names call 0, which is
    // no call.
    const std::vector<EntityLinkRecord> links =
        mergeLibraryLinks(std::vector{link("1A", 1), link("1B", 2), link("1A", 0)}, handles, {.callNo = 15});
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].entityHandle.trimmed(), "2F0");
    EXPECT_EQ(links[0].callNumber, 16);

    CallRecord call;
    call.outlineHandle = "1a";
    call.textHandle = "1C";
    call.referenceX = 1;
    call.calloutY = 2;
    const std::vector<CallRecord> calls =
        mergeLibraryCalls(std::vector{call}, handles, {.callNo = 15, .at = {100, 200}});
    // Each handle is mapped or cleared by itself, so a call may keep its outline and lose its
    // text. Both points move by the insertion point: 1 + 100 and 2 + 200.
    EXPECT_EQ(calls[0].outlineHandle.trimmed(), "2F0");
    EXPECT_TRUE(calls[0].textHandle.blank());
    EXPECT_DOUBLE_EQ(calls[0].referenceX, 101);
    EXPECT_DOUBLE_EQ(calls[0].calloutY, 202);
}

} // namespace
} // namespace torvik
