/*
 * Drives the grid by keys and typed text as a user would, then checks the cursor, the page and the
 * stored lines. The fixture is its own listener and notes the number of each line about to be
 * left, which lets the tests check that leaving is reported once and in order. Most tests begin
 * with open(), which loads lines and places the cursor; type() sends a text together with the key
 * that ends it. Questions that an entry raises are answered in advance on the prompter or the
 * dialogs.
 */
#include "barlist/grid/entry_controller.h"

#include "support/entry_bench.h"

namespace torvik {
namespace {

using enum GridKey;

class GridEntry : public EntryBench, public EntryListener {
protected:
    void showEntryState() override {}
    void aboutToLeaveLine() override { linesLeft.push_back(grid.cursor().line); }
    void cellLeft() override {}

    void type(const char* text, GridKey key = Enter) { grid.press(key, {text}); }

    void open(std::vector<BarlineRecord> lines, Cell cursor) {
        load(std::move(lines));
        grid.startRelease();
        grid.moveTo(cursor);
        // Placing the cursor may itself leave a line, so the record is emptied last and holds just
        // the moves of the test.
        linesLeft.clear();
    }

    /// Bars of as many feet as their line number, on pages of 25.
    static std::vector<BarlineRecord> bars(int count) {
        std::vector<BarlineRecord> lines;
        // The length tells the lines apart after insertions and deletions, since the quantity is 1
        // throughout.
        for (int number = 1; number <= count; ++number) lines.push_back(straightLine(1, "5", feet(number)));
        return lines;
    }

    EntryController grid{release, station, engine, drawing, *this};
    std::vector<LineNo> linesLeft;
};

TEST_F(GridEntry, StraightBarsTakeSizeAndCoatingFromAbove) {
    grid.moveTo({1, Field::Coating});
    type("ep");
    grid.moveTo({1, Field::Qty});
    type("12");
    type("5");
    type("20", Plus);
    EXPECT_EQ(grid.cursor(), (Cell{2, Field::Code}));

    grid.press(Enter);
    type("4");
    grid.press(Enter);
    type("7-6", Down);
    EXPECT_EQ(barsOf(list.lines()), (Texts{"12 x 20-0", "4 x 7-6"}));
    EXPECT_EQ(list[2].szGr.trimmed(), "5");
    EXPECT_EQ(list[2].ep.trimmed(), "EP");
    EXPECT_EQ(list[2].callNo, 2);
}

TEST_F(GridEntry, ARefusedEntryKeepsTheCursorWhateverTheKey) {
    // Forty lines fill more than one page, so PageDown and End would have somewhere to go if the
    // refused quantity let them.
    open(bars(40), {2, Field::Qty});
    for (const GridKey key : {Enter, Down, Up, PageDown, End, Plus}) {
        type("100000", key);
        EXPECT_EQ(grid.cursor(), (Cell{2, Field::Qty}));
    }
    EXPECT_FALSE(grid.finishEntry({"100000"}));
    EXPECT_EQ(list[2].qty, 1);
    EXPECT_EQ(grid.page().top, 1);
}

TEST_F(GridEntry, ThePopupAsksEachDimensionAndThenWorksTheBarOut) {
    open({withMark(straightLine(2, "5", 0), "501")}, {1, Field::Type});
    type("17");
    grid.press(Enter);
    ASSERT_TRUE(grid.popup());
    type("1-0");
    type("30<");
    EXPECT_EQ(grid.popup()->row, 1);
    type("2-0");
    // The bar is worked out when the popup closes, not while its dimensions come in: 1-0 and 2-0
    // then give 3 feet.
    EXPECT_EQ(list[1].tagLen, 0);
    grid.press(Enter);
    EXPECT_FALSE(grid.popup());
    EXPECT_EQ(list[1].tagLen, feet(3));
    EXPECT_EQ(grid.cursor(), (Cell{2, Field::Code}));
}

TEST_F(GridEntry, ClosingInThePopupStillWorksTheBarOut) {
    open({withMark(bentLine("17", dimsOf("B48 C96")), "501")}, {1, Field::Note});
    grid.press(Enter);
    // The 3-0 replaces B, which was 48 or 1 foot. With C at 96, or 2 feet, the tag length becomes
    // 5 feet.
    EXPECT_TRUE(grid.finishEntry({"3-0"}));
    EXPECT_EQ(list[1].tagLen, feet(5));
}

TEST_F(GridEntry, PagingStoresNothingThatWasNotTyped) {
    std::vector<BarlineRecord> lines = bars(60);
    lines[24] = functionLine("PANL", "");
    lines[24].dim[Dim::A] = 480;
    lines[25] = withMark(bentLine("17", dimsOf("B48 C96")), "501");
    open(lines, {25, Field::DimA});
    engine.massageAllBentLines();
    grid.press(Down);
    EXPECT_EQ(grid.page().top, 26);
    grid.moveTo({26, Field::TagLen});
    grid.press(PageUp);
    EXPECT_EQ(list[25].dim[Dim::A], 480);
    EXPECT_FALSE(list[26].tagLenEntered);
}

TEST_F(GridEntry, TheLineThatIsLeftIsCheckedAlsoWhenThePageTurns) {
    settings.markCopyOffer = true;
    std::vector<BarlineRecord> lines = bars(60);
    lines[9].mark = "501";
    lines[25].mark = "502";
    open(lines, {1, Field::Mark});
    prompter.answer("Copy from Line # 10", Answer::No);
    type("501");
    grid.press(PageDown);
    EXPECT_EQ(grid.cursor().line, 26);
    EXPECT_EQ(list[1].mark.trimmed(), "changeme");
    EXPECT_EQ(list[26].mark.trimmed(), "502");

    // Up goes from 26 to 25. One of the two End presses leaves no line and so reports none. From
    // 60 the first Home goes to 36, the top of the last 25 lines, and the second to 1.
    for (const GridKey key : {Up, End, End, Home, Home}) grid.press(key);
    EXPECT_EQ(linesLeft, (std::vector{1, 26, 25, 60, 36}));
    EXPECT_EQ(grid.cursor().line, 1);
}

TEST_F(GridEntry, ACommentIsStoredInItsOwnLineWhateverKeyEndsIt) {
    const std::pair<GridKey, LineNo> cases[] = {{Enter, 31}, {Up, 29}, {PageUp, 1}, {PageDown, 51}, {Home, 26}};
    for (const auto& [key, line] : cases) {
        SCOPED_TRACE(testing::Message() << "the key that goes on to line " << line);
        std::vector<BarlineRecord> lines = bars(60);
        lines[29] = {};
        open(lines, {30, Field::Code});
        type("c");
        ASSERT_EQ(grid.cursor().field, Field::Comment);
        type("North wall", key);
        EXPECT_EQ(list[30].commentExpanded.trimmed(), "North wall");
        EXPECT_EQ(grid.cursor(), (Cell{line, Field::Code}));
    }
}

TEST_F(GridEntry, GoingOnPassesLinesThatTheEntryHasMade) {
    open({straightLine(1, "5", 0)}, {1, Field::TagLen});
    prompter.type("split line?", "60,2");
    type("100", Down);
    EXPECT_EQ(grid.cursor().line, 3);

    settings.commentStaysOnLine = settings.verticalDimensions = false;
    open({withMark(bentLine("T3", dimsOf("O96 G48")), "501")}, {1, Field::Note});
    type("hoops", Down);
    grid.press(Down);
    EXPECT_EQ(list[2].comment.trimmed(), "hoops");
    EXPECT_TRUE(list[1].comment.blank() && list[1].noteOnNextLine);
    EXPECT_EQ(grid.cursor().line, 3);
}

TEST_F(GridEntry, AFunctionLineLeadsBelowItsBarsAndIsDeletedWithThem) {
    settings.xRqBesideCode = true;
    open({straightLine(1, "5", 48), {}}, {2, Field::Code});
    dialogs.functionInputs = {{1, "10"}, {6, "3"}};
    prompter.type("Bar Size", "5");
    type("l");
    // The cursor waits on the blank line after the generated bars, so the last bar is the line
    // before it.
    EXPECT_EQ(grid.cursor(), (Cell{list.size(), Field::Qty}));
    EXPECT_EQ(list[list.size() - 1].tagLen, feet(10));

    grid.moveTo({2, Field::LineNumber});
    prompter.answer("Delete Function Group, Lines  2 thru", Answer::Yes);
    grid.press(Delete);
    EXPECT_EQ(quantities(), (std::vector{1, 0}));
}

TEST_F(GridEntry, InsertMakesRoomOrRepeatsTheLineAbove) {
    open(bars(2), {2, Field::LineNumber});
    grid.press(Insert);
    EXPECT_EQ(quantities(), (std::vector{1, 0, 1}));
    grid.moveTo({2, Field::Qty});
    grid.press(Insert);
    EXPECT_EQ(barsOf(list.lines()), (Texts{"1 x 1-0", "1 x 1-0", "1 x 2-0"}));

    grid.moveTo({2, Field::LineNumber});
    prompter.answer("Delete Line  2", Answer::No).answer("Delete Line  2", Answer::Yes);
    grid.press(Delete);
    grid.press(Delete);
    EXPECT_EQ(barsOf(list.lines()), (Texts{"1 x 1-0", "1 x 2-0"}));
}

TEST_F(GridEntry, NothingIsTypedInReadOnlyMode) {
    open(bars(2), {1, Field::Qty});
    settings.holdReadOnly();
    type("9");
    EXPECT_EQ(list[1].qty, 1);
    EXPECT_FALSE(release.edited);
}

} // namespace
} // namespace torvik
