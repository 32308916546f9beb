/*
 * Checks that dragging an edge of a structure resizes its inputs and shifts its reference point,
 * and that the stretch command then generates its bars again. The StructureDrag tests call the
 * edge calculation directly on a line and its call record; StructureStretch runs the whole command
 * from scripted clicks. Inputs and points differ in scale: in imperial units a foot is 48 in the
 * inputs and 12 in the drawing, so one drawing unit is 4 of input, while in hard metric they are
 * one to one.
 */
#include <gmock/gmock.h>

#include <array>

#include "barlist/list/release_contents.h"
#include "cad/bardraw/stretch_command.h"
#include "cad/pickers/structure_stretch.h"
#include "core/shop.h"
#include "support/function_lines.h"
#include "support/scripted_link.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

BarlineRecord structureLine(std::string_view code, std::int32_t first, std::int32_t second, std::int32_t third = 0) {
    BarlineRecord line;
    line.code = code;
    line.dfInputs[1] = first;
    line.dfInputs[2] = second;
    line.dfInputs[3] = third;
    return line;
}

// The point is the lower-left corner for a GRID but the centre for a CIRC.
CallRecord cornerAt(double x, double y) {
    CallRecord call;
    call.referenceX = x;
    call.referenceY = y;
    return call;
}

TEST(StructureDrag, MovesTheEdgeNearestTheDrag) {
    // A GRID 10 ft by 5 ft whose lower-left corner stands at (100, 100).
    const struct {
        // The base selects the edge, and only the displacement from it sets the size. From (110,
        // 130) the left edge is 10 away; 24 to the left takes the corner from 100 to 76 and adds
        // 24 x 4 = 96 to input 1.
        Point base, to;
        std::int32_t first, second;
        double x, y;
    } cases[] = {
        {{110, 130}, {86, 130}, 480 + 96, 240, 76, 100},   // the left edge 2 ft to the left
        {{215, 130}, {191, 130}, 480 - 96, 240, 100, 100}, // the right edge 2 ft to the left
        {{150, 160}, {150, 172}, 480, 240 + 48, 100, 100}, // the top edge 1 ft up
        {{150, 101}, {152, 113}, 480, 240 - 48, 100, 112}, // the bottom edge 1 ft up, the drag mostly upward
    };
    // In the last case the drag is (2, 12): the 2 across is dropped, and the height loses 12 x 4 =
    // 48 as the corner rises by 12.
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "a drag from " << each.base.x << "," << each.base.y);
        BarlineRecord line = structureLine("GRID", 480, 240);
        CallRecord call = cornerAt(100, 100);
        EXPECT_TRUE(dragStructureEdge(line, call, each.base, each.to, imperialUnits));
        EXPECT_EQ(line.dfInputs[1], each.first);
        EXPECT_EQ(line.dfInputs[2], each.second);
        EXPECT_DOUBLE_EQ(call.referenceX, each.x);
        EXPECT_DOUBLE_EQ(call.referenceY, each.y);
    }
}

TEST(StructureDrag, RefusesASideOrDiameterOfNothingAndChangesNothing) {
    BarlineRecord line = structureLine("GRID", 480, 240);
    CallRecord call = cornerAt(100, 100);
    // Taking 120 off a width of 120 leaves exactly zero, which is refused just as the negative
    // height of the next drag is.
    EXPECT_FALSE(dragStructureEdge(line, call, {220, 130}, {100, 130}, imperialUnits))
        << "the right edge onto the left";
    EXPECT_FALSE(dragStructureEdge(line, call, {100, 40}, {100, 170}, imperialUnits)) << "the bottom edge past the top";
    EXPECT_EQ(line.dfInputs[1], 480);
    EXPECT_EQ(line.dfInputs[2], 240);
    EXPECT_DOUBLE_EQ(call.referenceY, 100) << "the corner stays put";

    BarlineRecord circle = structureLine("CIRC", 96, 0);
    CallRecord centre = cornerAt(0, 0);
    EXPECT_TRUE(dragStructureEdge(circle, centre, {12, 0}, {15, 0}, imperialUnits));
    EXPECT_EQ(circle.dfInputs[1], 96 + 24) << "3 inches outwards adds 6 inches to the diameter";
    // Going back to the centre would take 2 x 15 x 4 = 120, the whole diameter.
    EXPECT_FALSE(dragStructureEdge(circle, centre, {15, 0}, {0, 0}, imperialUnits));
    EXPECT_EQ(circle.dfInputs[1], 120);
}

TEST(StructureDrag, TakesACmuWallsInputsByHowItIsTurned) {
    BarlineRecord wall = structureLine("CMUV", 300, 0, 1000);
    CallRecord call = cornerAt(0, 0);
    EXPECT_TRUE(dragStructureEdge(wall, call, {999, 50}, {1009, 50}, hardMetricUnits));
    EXPECT_EQ(wall.dfInputs[1], 310) << "input 1 runs along X unless the wall is turned";
    // The -1 marks the wall as turned. The same drag of 10 then goes to input 3, and input 1 keeps
    // the 310 of the drag before.
    call.pickedRectangleIndex = -1;
    EXPECT_TRUE(dragStructureEdge(wall, call, {1009, 50}, {1019, 50}, hardMetricUnits));
    EXPECT_EQ(wall.dfInputs[3], 1010) << "input 3 runs along X when the wall is turned";
    EXPECT_EQ(wall.dfInputs[1], 310);
}

TEST(StructureStretch, DragsAGridWiderAndGeneratesAndDrawsItAgain) {
    TestDrawing sheet;
    ScriptedPrompter prompter;
    Shop shop = starterShop();
    ReleaseContents contents;
    BarlineRecord grid = functionLine("GRID", "5", {{1, feet(10)}, {2, feet(5)}, {3, 48}, {4, feet(40)}, {5, 12}});
    grid.callNo = 1;
    contents.list = BarList({grid});
    const Handle outline = sheet.drawing.add(
        PolylineShape{.vertices = {{{100, 100}}, {{220, 100}}, {{220, 160}}, {{100, 160}}}, .closed = true});
    CallRecord& call = contents.companions.call(1);
    call = cornerAt(100, 100);
    // This has to follow the assignment above, which replaces the whole record. The handle ties
    // the outline to call 1, and the call number ties that to the grid's line.
    call.outlineHandle = outline;
    ScriptedLink link{contents.list};

    std::vector<LineNo> redrawn;
    // The first click picks the outline; the other two give the base point and the displacement,
    // hence the two point requests counted below.
    sheet.picker.click({100, 130}).click({110, 130}).click({86, 130});
    const auto line = stretchBarsAndStructures(sheet.drawing, link, contents, shop, prompter,
                                               [&](LineNo number) { redrawn.push_back(number); });
    EXPECT_EQ(line, 1);
    EXPECT_THAT(redrawn, testing::ElementsAre(1));
    EXPECT_EQ(contents.list[1].dfInputs[1], feet(12));
    EXPECT_DOUBLE_EQ(contents.companions.call(1).referenceX, 76);
    EXPECT_GT(contents.list.size(), 1) << "the grid's bars are generated again";
    EXPECT_EQ(contents.list[2].callNo, 1);
    // While the displacement was picked, the outline followed it with its left side at the cursor.
    ASSERT_EQ(sheet.picker.pointRequests.size(), 2U);
    const std::optional<Ghost> ghost = sheet.picker.pointRequests[1].ghost;
    ASSERT_TRUE(ghost);
    const std::vector<Figure> dragged = ghostAt(*ghost, {86, 130});
    const auto sides = [](const Box& box) { return std::array{box.left, box.bottom, box.right, box.top}; };
    ASSERT_EQ(dragged.size(), 1U);
    EXPECT_EQ(sides(dragged[0].box), (std::array{76.0, 100.0, 220.0, 160.0}));
    // The base (110, 130) is nearest the left side, yet a drag straight up by 20 moves the top
    // from 160 to 180: the direction of the drag comes before the distance to a side.
    EXPECT_EQ(sides(ghostAt(*ghost, {110, 150}).at(0).box), (std::array{100.0, 100.0, 220.0, 180.0}))
        << "upwards, the top side";

    // A drag that would leave no width draws nothing again.
    const BarList generated = contents.list;
    // The grid now spans 76 to 220, so (300, 130) takes the right edge, and 224 to the left is
    // more than its width of 144.
    sheet.picker.click({100, 130}).click({300, 130}).click({76, 130});
    // A refused drag still returns its line, so the result alone does not tell whether anything
    // changed.
    EXPECT_EQ(stretchBarsAndStructures(sheet.drawing, link, contents, shop, prompter,
                                       [&](LineNo number) { redrawn.push_back(number); }),
              1);
    EXPECT_EQ(redrawn.size(), 1u);
    ASSERT_TRUE(sheet.picker.pointRequests.back().ghost);
    EXPECT_TRUE(ghostAt(*sheet.picker.pointRequests.back().ghost, {76, 130}).empty()) << "nothing follows a refusal";
    EXPECT_EQ(contents.list, generated);
    EXPECT_DOUBLE_EQ(contents.companions.call(1).referenceX, 76);

    // Turned, it is refused before any point is asked for.
    contents.companions.call(1).pickedVertex = 30;
    // One click is enough, as the command ends once the outline is picked; unlike a refused drag,
    // it returns no line.
    sheet.picker.click({100, 130});
    EXPECT_FALSE(stretchBarsAndStructures(sheet.drawing, link, contents, shop, prompter, [](LineNo) {}));
    EXPECT_TRUE(prompter.told("Rotation needs to be zero"));
}

} // namespace
} // namespace torvik
