/*
 * Drives a `RecordGrid` with typed keys and clicks and checks where the cursor goes and what the
 * table hears. The fixture is itself the `RecordTable`: the grid asks it for line counts, texts
 * and leave to move, and hands entries and deletions back to it. It logs those calls in `events`,
 * in order, and keeps the texts in a map. A test first calls `open`, which builds the window, and
 * may set `onEdit` to ask, move or throw in the middle of an entry.
 */
#include "screens/common/record_grid.h"

#include "core/error.h"
#include "platform/qt_prompter.h"
#include "screens/common/commands.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/starter_shop.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <gmock/gmock.h>

#include <map>

namespace torvik {

// Stands outside the unnamed namespace on purpose: GoogleTest finds it by looking in the namespace
// of `GridCell`, and would print raw bytes otherwise.
void PrintTo(const GridCell& cell, std::ostream* out) {
    *out << "line " << cell.line << " field " << cell.field;
}

namespace {

using testing::ElementsAre;

/// The field numbers are not the columns' places, as under a custom layout.
enum { Number = 1, Name = 7, Hidden = 3, Tons = 4, Rule = 5, Note = 2 };

struct RecordGridTest : testing::Test, RecordTable {
    int lineCount() const override { return lines; }

    std::string cellText(GridCell cell) const override {
        const auto found = texts.find({cell.line, cell.field});
        return found == texts.end() ? "" : found->second;
    }

    // The entry must already be closed in the grid when the table hears of it. It is logged first
    // and stored last, so an `onEdit` that throws leaves the event but not the text.
    void editCell(GridCell cell, const std::string& typed) override {
        EXPECT_FALSE(grid->isEditing());
        events.push_back(typed);
        if (onEdit) onEdit(cell);
        texts[{cell.line, cell.field}] = typed;
    }

    // Adds one line if the last has a job number and none if it is blank, so blank lines do not
    // pile up.
    void passedLastLine() override { lines += !cellText({lines, Number}).empty(); }

    void deletePressed(int line) override {
        events.push_back("delete " + std::to_string(line));
        --lines;
    }

    // Reads the text already stored, which works because an entry is handed on before the move is
    // asked about.
    bool mayMove(const CursorMove& move) override { return cellText(move.from) != "stay"; }

    // `notePrompt` has to be set before this call, since the columns take their prompts here.
    void open(int lineCount) {
        lines = lineCount;
        std::vector<GridColumn> columns{
            {.field = Number, .title = "Job #", .width = 9, .maxLength = 8, .prompt = "The job's number"},
            {.field = Name, .title = "Job Name", .width = 60, .prompt = "The job's name"},
            {.field = Hidden, .title = "Bid Date", .hidden = true},
            {.field = Tons, .title = "Shpd", .rightAligned = true, .locked = true},
            {.field = Rule, .title = "Union Rule", .width = 33, .choices = {"NONE", "LOCAL 46"}},
            {.field = Note, .title = "Note", .width = 31, .prompt = notePrompt},
        };
        const RecordGridOptions options{
            .frozenColumns = 1, .grows = true, .plusStartsNextLine = true, .plusIsTextIn = Note};
        // Once in the layout, the grid belongs to `window`, which deletes it.
        grid = new RecordGrid(*this, std::move(columns), options, prompter);
        grid->setPromptLabel(prompt);
        grid->setRowShade(1);
        auto* layout = new QVBoxLayout(&window);
        layout->addLayout(makeButtonBar({{"cmdSave", "Save", [this] { events.push_back("save"); }}}, prompter));
        layout->addWidget(grid);
        layout->addWidget(prompt);
        grid->refresh();
        grid->setFocus();
        window.resize(900, 680);
        showWindow(window);
    }

    int lines = 0;
    std::string notePrompt;
    std::map<std::pair<int, int>, std::string> texts;
    std::vector<std::string> events;
    std::function<void(GridCell)> onEdit;

    Settings settings;
    MemoryDisk disk;
    QtPrompter prompter{settings, disk};
    DialogScript dialogs;
    // Declared after the prompter, the texts and the hook, so it is destroyed before them,
    // together with the grid that uses them.
    QDialog window;
    QLabel* prompt = makePromptLabel("FieldPrompt", &window);
    RecordGrid* grid = nullptr;
};

TEST_F(RecordGridTest, KeysMoveByCellsAndPages) {
    open(60);
    const struct {
        const char* keys;
        GridCell cell;
        int topLine;
    } steps[] = {
        {"{Up}{Left}", {1, Number}, 1},
        {"{Enter}{Tab}", {1, Tons}, 1},
        {"{Right}{Right}{Right}", {1, Note}, 1},
        {"{Enter}", {2, Number}, 1},
        {"{Shift+Tab}", {1, Note}, 1},
        {"{End}", {25, Number}, 1},
        {"{Right}{Down}", {26, Number}, 26},
        {"{Right}{Up}", {25, Name}, 1},
        {"{PgDown}{PgDown}{PgDown}", {51, Number}, 51},
        {"{Down}{Home}", {51, Number}, 51},
        {"{Home}", {1, Number}, 1},
        {"{End}{End}", {60, Number}, 36},
        {"{PgUp}", {11, Number}, 11},
        {"{Right}+", {12, Number}, 11},
        {"{PgUp}", {1, Number}, 1},
    };
    for (const auto& step : steps) {
        typeKeys(step.keys);
        EXPECT_EQ(grid->currentCell(), step.cell) << step.keys;
        EXPECT_EQ(grid->topLine(), step.topLine) << step.keys;
    }
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(RecordGridTest, AnEntryIsHandedOnOnceHoweverItEnds) {
    open(3);
    typeKeys("123456789{Enter}");
    EXPECT_EQ(prompt->text(), "The job's\u00a0name") << "its last two words go together";
    // Space opens a cell with its text kept, so Backspace turns Dam into Da. What is typed into
    // the locked column leaves no event, and in the column with choices Down takes NONE.
    typeKeys("Dam{Down}Pier{Up} {Backspace}{Tab}locked{Tab} {Down}{Enter}");
    // The plus is text in the note, so 1+1 is one entry; elsewhere it ends "old" and begins "new"
    // on the next line.
    typeKeys("{Tab}1+1{PgUp}old+new");
    // The open entry has to reach the table before the button acts, or a save would miss it.
    clickButton(window, "cmdSave");
    typeKeys("last{Esc}");

    EXPECT_THAT(events, ElementsAre("12345678", "Dam", "Pier", "Da", "NONE", "1+1", "old", "new", "save", "last"));
    EXPECT_FALSE(window.isVisible());
}

// A prompt of several lines after one of one line leaves the grid where it was.
TEST_F(RecordGridTest, ThePromptBoxKeepsTheHeightOfTheLongestPrompt) {
    for (int words = 0; words < 40; ++words) notePrompt += "Any words at all ";
    open(3);
    // Lets the pending layout work finish, so the places measured are the final ones.
    QApplication::sendPostedEvents();
    const QRect gridPlace = grid->geometry();
    const int boxHeight = prompt->height();
    EXPECT_EQ(prompt->text(), "The job's\u00a0number");
    EXPECT_GT(boxHeight, 2 * prompt->fontMetrics().lineSpacing()) << "room for the note's prompt";
    // Six steps are more than the way needs; the limit ends the loop if the cursor does not
    // arrive.
    for (int step = 0; step < 6 && grid->currentCell().field != Note; ++step) typeKeys("{Right}");
    QApplication::sendPostedEvents();
    ASSERT_EQ(prompt->text(), QString::fromStdString(notePrompt));
    EXPECT_EQ(prompt->height(), boxHeight);
    EXPECT_EQ(grid->geometry(), gridPlace);
}

TEST_F(RecordGridTest, AQuestionAboutAnEntryNeitherRepeatsItNorLosesTheKey) {
    open(3);
    // The question opens while the entry is still being handed on and takes the focus from the
    // grid. That must not hand A on a second time, and Down and Enter must still move the cursor
    // afterwards.
    onEdit = [&](GridCell) { EXPECT_TRUE(prompter.askYes({"", "Rename?"})); };
    dialogs.type("Rename?", "y").type("Rename?", "y");
    typeKeys("A{Down}B{Enter}");

    EXPECT_THAT(events, ElementsAre("A", "B"));
    EXPECT_EQ(grid->currentCell(), (GridCell{2, Name}));
}

TEST_F(RecordGridTest, TheTableCanKeepOrPlaceTheCursor) {
    open(3);
    typeKeys("stay{Enter}");
    EXPECT_EQ(grid->currentCell(), (GridCell{1, Number}));

    // A move made by the table during the entry wins over the one Enter would make.
    onEdit = [&](GridCell) { grid->moveTo({3, Note}); };
    typeKeys("x{Enter}");
    EXPECT_EQ(grid->currentCell(), (GridCell{3, Note}));

    // An error from the table is shown as a message, and the Up that ended the entry is not
    // carried out.
    onEdit = [](GridCell) { throw Error("JOBMAS.TXT", "it could not be written"); };
    dialogs.type("JOBMAS.TXT: it could not be written", "{Enter}");
    typeKeys("y{Up}");
    EXPECT_EQ(grid->currentCell(), (GridCell{3, Note}));
}

TEST_F(RecordGridTest, TheListGrowsAtItsEndAndDeleteClearsNoCell) {
    open(1);
    typeKeys("{Down}1234{Down}{Down}{Right}x{Up}{Del}{Left}");
    EXPECT_EQ(lines, 2);
    typeKeys("{Down}{Del}");

    EXPECT_THAT(events, ElementsAre("1234", "x", "delete 2"));
    EXPECT_EQ(grid->currentCell(), (GridCell{1, Number}));
}

TEST_F(RecordGridTest, FrozenColumnsStayInViewAndTakeClicks) {
    open(8);
    typeKeys("1234{Enter}Harbour bridge, north abutment{Enter}{Enter}{Enter}pour in May");
    saveScreenshot(window, "record_grid");
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, {5, grid->rowViewportPosition(2) + 5});
    EXPECT_EQ(grid->currentCell(), (GridCell{3, Number}));
    EXPECT_EQ(cellText({1, Note}), "pour in May");
}

} // namespace
} // namespace torvik
