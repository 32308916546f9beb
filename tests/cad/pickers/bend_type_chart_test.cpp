#include <gmock/gmock.h>

#include "cad/pickers/bend_type_chart.h"
#include "core/settings/cad_settings.h"
#include "core/settings/settings.h"
#include "support/scripted_prompter.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::ElementsAre;

TEST(BendTypeChart, SortKeys) {
    EXPECT_EQ(bendTypeSortKey("17"), "   017");
    EXPECT_EQ(bendTypeSortKey("T1"), "  T001");
    EXPECT_EQ(bendTypeSortKey("S4A"), "  S004");
    EXPECT_EQ(bendTypeSortKey("17.dwg"), "   017");
    EXPECT_EQ(bendTypeSortKey("T1.DWG"), "DWG001");
    EXPECT_EQ(bendTypeSortKey("3"), "   003");
}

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
    EXPECT_THAT(names, ElementsAre("3", "17", "T1"));
    EXPECT_EQ(lines, 12);
}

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
