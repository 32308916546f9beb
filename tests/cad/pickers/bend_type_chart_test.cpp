/*
 * Checks the chart of bend types in three steps: the key that orders the entries, the layout of
 * cells into rows, and the drawing itself, where a type becomes a block reference or, without a
 * block drawing, a named rectangle. The drawing tests queue the answers and the picked point
 * first, then call insertBendTypeBlocks and read back what the drawing holds. ChartWithBlocks
 * differs from ChartDrawing only in the files it puts on the disk, so the same call takes the
 * other path.
 */
#include <gmock/gmock.h>

#include "cad/pickers/bend_type_chart.h"
#include "core/settings/cad_settings.h"
#include "core/settings/settings.h"
#include "support/scripted_prompter.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::ElementsAre;

// A key has six characters: letters padded on the left to three, then the number padded with zeros
// to three. A blank sorts before a letter and the zeros make numbers compare by value, so 3, 17
// and T1 come out in that order ("   003", "   017", "  T001").
TEST(BendTypeChart, SortKeys) {
    EXPECT_EQ(bendTypeSortKey("17"), "   017");
    EXPECT_EQ(bendTypeSortKey("T1"), "  T001");
    EXPECT_EQ(bendTypeSortKey("S4A"), "  S004");
    EXPECT_EQ(bendTypeSortKey("17.dwg"), "   017");
    EXPECT_EQ(bendTypeSortKey("T1.DWG"), "DWG001");
    EXPECT_EQ(bendTypeSortKey("3"), "   003");
}

// With two cells to a row, 17 takes the first cell and leaves one free. 3A needs two, so it moves
// down and fills row two alone, and T1 opens row three. The corners step down by 24.3 from 0.3:
// -24.0, -48.3, -72.6.
TEST(BendTypeChart, ADoubleTypeStartsTheNextRowRatherThanEndOne) {
    // At scale 48 a unit is 1: cells 54 wide, rows 24.3 apart.
    const std::vector<BendChartCell> cells = layOutBendTypeChart({"17", "3A", "T1"}, 2, {0, 0}, 48);
    ASSERT_EQ(cells.size(), 3U);
    EXPECT_THAT(cells[0].corner, IsAt(0, 0.3 - 24.3));
    EXPECT_THAT(cells[1].corner, IsAt(0, 0.3 - 48.6));
    EXPECT_TRUE(cells[1].doubleWidth);
    EXPECT_THAT(cells[2].corner, IsAt(0, 0.3 - 72.9));
    EXPECT_EQ(cells[0].entry, "17");
}

// Members are built in the order they are declared: calls is built from tables, and drafting from
// calls, cad and prompter, so drafting must stay last.
struct ChartDrawing : testing::Test, TestDrawing {
    CadSettings cad;
    Settings settings;
    ScriptedPrompter prompter;
    DrawingCompanions tables;
    CallIndex calls{tables};
    Drafting drafting{drawing, calls, cad, prompter};
};

// Without block drawings each type is a rectangle with its name, after the detailer agrees to go on.
TEST_F(ChartDrawing, MissingBlocksAreNamedRectangles) {
    prompter.answer("sort the bend types", Answer::Yes)
        .answer("were not found", Answer::Ok)
        .type("How Many bend types per Row?", "2.5");
    picker.click({0, 0});
    insertBendTypeBlocks(drafting, {disk, settings}, {"T1", "17", "3"}, 48, false);
    std::vector<std::string> names;
    int lines = 0;
    for (const Handle& handle : drawing.entities()) {
        const Entity entity = drawing.find(handle).value();
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) names.push_back(text->text);
        lines += entity.kind == EntityKind::Line;
    }
    // The names are read in the order they were drawn, so this also proves that the Yes sorted the
    // entries.
    EXPECT_THAT(names, ElementsAre("3", "17", "T1"));
    // Three rectangles of four lines each.
    EXPECT_EQ(lines, 12);
}

// The block drawings that a new installation lays down: model space alone, 64.844 by 36.5 units.
struct ChartWithBlocks : ChartDrawing {
    ChartWithBlocks() {
        // The one line spans 58.8 by 30.5, yet the scales expected below divide by 64.844 by 36.5,
        // so a block's size is not taken from the line's own extent.
        const std::string block =
            "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n3.0\r\n 20\r\n"
            "3.0\r\n 11\r\n61.8\r\n 21\r\n33.5\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        for (const char* type : {"1", "2", "3", "3A", "4", "5", "6", "17", "S4A", "T1", "T2", "T3"})
            disk.put(settings.miscFolder + "bendsblx\\" + type + ".DXF", block);
    }

    // Fails on anything that is not a block reference, so a stray rectangle line or name is
    // reported and not merely passed over.
    std::vector<BlockShape> references() {
        std::vector<BlockShape> blocks;
        for (const Handle& handle : drawing.entities()) {
            const Entity entity = drawing.find(handle).value();
            EXPECT_EQ(entity.kind, EntityKind::BlockReference) << entity.name;
            if (const auto* block = std::get_if<BlockShape>(&entity.shape)) blocks.push_back(*block);
        }
        return blocks;
    }
};

// Types of the lines and the folder's own file names both find their drawings; no rectangle is drawn. 3A takes two
// cells, and fills them as another block fills one.
TEST_F(ChartWithBlocks, EachTypeIsItsBlockDrawing) {
    const struct {
        std::vector<std::string> entries;
        bool wholeFolder;
        std::vector<std::string> names;
        std::vector<Point> corners;
    } cases[] = {
        {{"17", "3A", "T1"}, false, {"17", "3A", "T1"}, {{0, 0.3 - 24.3}, {0, 0.3 - 48.6}, {0, 0.3 - 72.9}}},
        {{"T1.DXF", "17.DXF", "3A.DXF"},
         true,
         {"3A", "17", "T1"},
         {{0, 0.3 - 24.3}, {0, 0.3 - 48.6}, {54, 0.3 - 48.6}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.entries.front());
        for (const Handle& handle : drawing.entities()) drawing.erase(handle);
        // A whole folder is sorted without the question: T1, 17, 3A come out as 3A, 17, T1. 3A
        // then fills row one, and 17 and T1 share row two at x 0 and 54.
        if (!each.wholeFolder) prompter.answer("sort the bend types", Answer::No);
        prompter.type("How Many bend types per Row?", "2");
        picker.click({0, 0});
        insertBendTypeBlocks(drafting, {disk, settings}, each.entries, 48, each.wholeFolder);
        EXPECT_FALSE(prompter.told("were not found"));
        const std::vector<BlockShape> blocks = references();
        ASSERT_EQ(blocks.size(), 3U);
        for (std::size_t at = 0; at < blocks.size(); ++at) {
            EXPECT_EQ(blocks[at].name, each.names[at]);
            EXPECT_THAT(blocks[at].at, IsAt(each.corners[at].x, each.corners[at].y)) << each.names[at];
            // Width and height are scaled apart, by about 0.827 and 0.658, which leaves a narrow
            // gap in a cell of 54 by 24.3.
            EXPECT_NEAR(blocks[at].scale.x, 53.609 / 64.844, 1e-9);
            EXPECT_NEAR(blocks[at].scale.y, 24.016 / 36.5, 1e-9);
        }
    }
}

// Four to a row is refused for three types, although the user has already agreed to go on without
// the blocks; the refusal must come before the first rectangle.
TEST_F(ChartDrawing, ATooLargeRowCountDrawsNothing) {
    prompter.answer("sort the bend types", Answer::No)
        .answer("were not found", Answer::Ok)
        .type("How Many bend types per Row?", "4");
    picker.click({0, 0});
    insertBendTypeBlocks(drafting, {disk, settings}, {"T1", "17", "3"}, 48, false);
    EXPECT_TRUE(drawing.entities().empty());
    EXPECT_EQ(prompter.errorSounds(), 2);
}

} // namespace
} // namespace torvik
