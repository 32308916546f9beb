/*
 * Sends mouse clicks to the grid and checks what they do to the cursor, the lines and the drawing.
 * GridClicks works on the same EntryController as the keys do, so clicks and key presses share one
 * cursor and one notion of leaving a cell. The drawing of the test bench notes its commands as
 * short texts and hands out the points queued for it, and the prompter supplies the answers.
 * LengthMode is tried here too, because it decides whether clicks and keys may change a line.
 */
#include "barlist/grid/grid_clicks.h"

#include "barlist/grid/length_mode.h"
#include "core/numbers/rounding.h"
#include "support/entry_bench.h"

namespace torvik {
namespace {

class GridMouse : public EntryBench, public EntryListener {
protected:
    void showEntryState() override {}
    void aboutToLeaveLine() override {}
    void cellLeft() override { ++leaves; }

    /// Bars of 10 feet with these call numbers, whose quantities are their line numbers.
    void openCalls(const std::vector<std::int16_t>& calls) {
        std::vector<BarlineRecord> lines;
        for (const std::int16_t call : calls) {
            // The quantity is the line's own number, which lets a total show which lines went into
            // it.
            lines.push_back(straightLine(countOf(lines) + 1, "5", feet(10)));
            lines.back().callNo = call;
        }
        load(lines);
        grid.startRelease();
    }

    Texts marks() const {
        Texts found;
        for (const BarlineRecord& line : list.lines()) found.push_back(line.mark.trimmed());
        return found;
    }

    // Members are built in the order they are declared, so the grid must stand before the two
    // objects that are constructed with it.
    EntryController grid{release, station, engine, drawing, *this};
    GridClicks mouse{grid, release, station, drawing, {[] {}, [](std::string_view) {}, [] {}}};
    LengthMode lengthMode{grid, drawing, station};
    int leaves = 0;
};

// As when a key leaves it: each time the cursor goes to another cell, whether something was typed or not.
TEST_F(GridMouse, AClickIntoAnotherCellLeavesTheCellAsAKeyDoes) {
    openCalls({1, 2, 3});
    mouse.click({2, Field::Qty});
    // The cursor is already in this cell, so the count stays at 1; the next two clicks make it 2
    // and 3.
    mouse.click({2, Field::Qty});
    mouse.click({2, Field::Mark});
    mouse.doubleClick({3, Field::TagLen});
    EXPECT_EQ(leaves, 3);
    EXPECT_EQ(grid.cursor(), (Cell{3, Field::TagLen}));
    grid.press(GridKey::Tab);
    EXPECT_EQ(leaves, 4);
}

TEST_F(GridMouse, TwoClicksOnCallNumbersWithinTenSecondsMakeACallout) {
    openCalls({1, 2, 2, 3, 3, 0});
    mouse.click({6, Field::CallNo});
    EXPECT_EQ(prompter.errorSounds(), 1);
    mouse.click({1, Field::CallNo});
    station.clock.seconds += 10;
    mouse.click({3, Field::CallNo});
    mouse.click({4, Field::CallNo});
    mouse.click({3, Field::CallNo});
    mouse.doubleClick({3, Field::CallNo});
    EXPECT_EQ(drawing.done, (Texts{"make 2 5", "make 2 3"}));
}

TEST_F(GridMouse, ADoubleClickJumpsToALineOrConvertsALength) {
    openCalls({1, 2, 3});
    // The 4 is outside the range and leaves the cursor where it was; the 3 serves the second
    // double click.
    prompter.type("Jump To (1 to 3)", "4").type("Jump To", "3");
    mouse.doubleClick({1, Field::LineNumber});
    EXPECT_EQ(grid.cursor(), (Cell{1, Field::LineNumber}));
    mouse.doubleClick({1, Field::LineNumber});
    EXPECT_EQ(grid.cursor(), (Cell{3, Field::Code}));
    mouse.doubleClick({2, Field::TagLen});
    // Ten feet at 304.8 mm each.
    EXPECT_TRUE(prompter.told("3048  mm"));

    settings.holdReadOnly();
    mouse.doubleClick({1, Field::LineNumber});
    EXPECT_EQ(grid.cursor().line, 2);
}

TEST_F(GridMouse, TheSearchStopsAtEachMatchAndTotalsThem) {
    openCalls({1, 2, 3, 4});
    list[2].szGr = "4";
    list[4].times = 3;
    prompter.answer("found on Line 1", Answer::Yes).answer("found on Line 4", Answer::No);
    mouse.rightClick({3, Field::TagLen});
    EXPECT_EQ(grid.cursor(), (Cell{4, Field::TagLen}));

    prompter.answer("found on Line 1", Answer::Cancel).answer("Add total Quantity", Answer::Yes);
    mouse.rightClick({3, Field::TagLen});
    EXPECT_TRUE(prompter.told("Total Quantity = 16"));
    EXPECT_EQ(grid.cursor().line, 3);

    mouse.rightClick({2, Field::TagLen});
    EXPECT_TRUE(prompter.told("No Match Found"));
}

TEST_F(GridMouse, AMarkIsRenamedUnlessAnotherBarHasTheNewOneAsItIsStored) {
    openCalls({1, 2, 3});
    list[1].mark = list[2].mark = "501";
    list[3].mark = "5ABCDEFG";
    list[3].tagLen = feet(12);
    const auto rename = [this](const char* mark) {
        prompter.answer("Match found", Answer::Cancel).answer("Add total", Answer::No);
        prompter.answer("Rename the following", Answer::Yes).type("Rename mark 501", mark);
        mouse.rightClick({1, Field::Mark});
    };
    rename("5abcdefgh");
    EXPECT_TRUE(prompter.told("On line 3, Mark 5ABCDEFG was found"));
    rename("5a1");
    EXPECT_EQ(marks(), (Texts{"5A1", "5A1", "5ABCDEFG"}));
}

TEST_F(GridMouse, OnlyALineThatStandsAloneIsDrawnAsItsCallout) {
    openCalls({0, 7, 7, 8});
    list[4].functionGroup = 8;
    mouse.doubleClick({1, Field::Type}); // the pick is cancelled
    EXPECT_EQ(list[1].callNo, 0);
    drawing.points = {Point{0, 0}, Point{1, 0}, Point{0, 0}, Point{1, 0}};
    mouse.doubleClick({1, Field::Type});
    // The line had no call, so it takes the one after the highest, 8.
    EXPECT_EQ(list[1].callNo, 9);

    mouse.doubleClick({2, Field::Type});
    mouse.doubleClick({4, Field::Type});
    EXPECT_TRUE(prompter.told("multi-line callout") && prompter.told("function group"));
    mouse.rightClick({4, Field::Type});
    EXPECT_EQ(drawing.done, (Texts{"delete 1 1", "bar 1", "bar 4"}));
}

TEST_F(GridMouse, RightClicksActOnDrawnCalloutsOnly) {
    openCalls({20, 12, 12, 3});
    for (BarlineRecord& line : list.rangeToChange(2, 3)) line.calloutOnDrawing = true;
    list[1].fab = list[4].fab = "A";
    drawing.points = {Point{0, 0}, Point{5, 5}};
    prompter.type("Callout # 12", "5").type("1, 2 or 3, please: 5 is none of them.", "2").answer("ERASE", Answer::Ok);
    for (const LineNo line : {1, 2})
        for (const Field field : {Field::Fab, Field::CallNo, Field::Code, Field::Callout})
            mouse.rightClick({line, field});
    EXPECT_EQ(drawing.done, (Texts{"color 3 20", "blink 2 3", "move 12", "delete 2 3"}));
    // Once erased, the two lines no longer share a call: they get separate numbers after the
    // highest, 20.
    EXPECT_EQ(list[2].callNo, 21);
    EXPECT_EQ(list[3].callNo, 22);
    EXPECT_FALSE(list[3].calloutOnDrawing);
}

TEST_F(GridMouse, LengthModeShowsTheOtherUnitsAndChangesNothing) {
    openCalls({1, 2});
    const BarList before = list;
    prompter.answer("reverse the Length Mode", Answer::Yes).answer("reverse the Size Mode", Answer::Yes);
    lengthMode.toggle(release.units(), [] {});
    EXPECT_EQ(trimNulls(cellText(list[1], Field::TagLen, release.units(), station.shop, grid.unitView())), "3048");

    // While the units are reversed, typing, Insert and Delete must all leave the list alone.
    mouse.rightClick({1, Field::TagLen});
    grid.press(GridKey::Enter, {"99"});
    mouse.click({2, Field::LineNumber});
    for (const GridKey key : {GridKey::Insert, GridKey::Delete, GridKey::Down}) grid.press(key);
    lengthMode.toggle(release.units(), [] {});
    EXPECT_TRUE(list == before);
    EXPECT_EQ(drawing.done, (Texts{"units", "units"}));
    // One more toggle ends both reversals, the one of the sizes included, without scripted
    // answers.
    EXPECT_FALSE(grid.unitView().reversedSizes);
}

} // namespace
} // namespace torvik
