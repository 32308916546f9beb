/*
 * Types and clicks through the grid of a job's releases and checks the stored releases, their
 * detailing files and the texts on the screen. Releases, settings and layout files have to be in
 * place before open(), which builds the window from them. Answers are queued before the keys that
 * raise their questions. Leaving the window saves, so the tests read the store only after Esc, a
 * close or an action that saves by itself.
 */
#include "core/files/last_used.h"
#include "core/files/text_file.h"
#include "jobs/releases/release_columns.h"
#include "screens/common/keys_notice.h"
#include "screens/common/record_grid.h"
#include "screens/releases/releases_window.h"
#include "support/job_with_releases.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace torvik {
namespace {

struct ReleasesScreen : JobWithReleases {
    void open() {
        // Built here and not with the fixture, so that a test can first change what the window
        // reads. As a member of the derived class it is destroyed before the job and the
        // workstation it was built on.
        window.emplace(job, 1, test.workstation, nullptr);
        showWindow(*window);
        QCoreApplication::processEvents();
    }
    RecordGrid& grid() { return widgetNamed<RecordGrid>(*window, "Zgrid"); }
    std::optional<ReleasesWindow> window;
};

TEST_F(ReleasesScreen, FirstReleaseIsTypedBehindThePrefixAndGetsItsDetailingFile) {
    prompter.answer("Add New Release 1234-   (At Line 1)", Answer::Yes).answer("file for: 1234-1?", Answer::Yes);
    open();

    // Only the "1" is typed, as the new line already holds the prefix 1234-. Esc then has to
    // finish the open cell before it leaves.
    typeKeys("1{Esc}");

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(test.disk.read(releaseFilePath("1234", settings)).size(), 693U);
    EXPECT_EQ(test.disk.read(barListPath("1234-1")).size(), 3500U);
}

// The count is of the releases in the grid, not of the empty line that it offers for a new one.
TEST_F(ReleasesScreen, CountsTheReleasesThatItShows) {
    prompter.answer("Add New Release 1234-   (At Line 1)", Answer::Yes);
    open();
    EXPECT_TRUE(contains(shownText(*window), " 0 Releases"));

    typeKeys("1{Enter}");
    EXPECT_TRUE(contains(shownText(*window), " 1 Release"));
    // " 1 Release" is also found in " 1 Releases", so the check above cannot tell them apart and
    // this one is needed. The leading blank keeps a count such as 11 from matching.
    EXPECT_FALSE(contains(shownText(*window), " 1 Releases"));
}

TEST_F(ReleasesScreen, NewLineIsNotLeftWithoutItsNumber) {
    putReleases({release("1234-1")});
    prompter.answer("At Line 2", Answer::Yes).answer("At Line 3", Answer::No).answer("file for: 1234-2", Answer::No);
    open();

    typeKeys("+{Enter}");
    EXPECT_TRUE(prompter.told("Release Number must not be empty"));
    typeKeys("2{Enter}a+b{Enter}e+{Esc}");

    const std::vector<ReleaseRecord> stored = test.store.loadReleases("1234");
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_EQ(stored[1].materialUsage.trimmed(), "a+b");
    EXPECT_EQ(stored[1].matCode.trimmed(), "E");
    EXPECT_FALSE(test.disk.has(barListPath("1234-2")));
}

TEST_F(ReleasesScreen, OpensOnTheLastListAndDeletesOnlyByErasingItsNumber) {
    putReleases({release("1234-1", "FOOTINGS"), release("1234-2", "PIER CAPS"), release("1234-3", "DECK")});
    writeLastUsed(LastUsed::List, "1234-2", settings, test.disk, test.prompter);
    open();
    saveScreenshot(*window, "releases_screen");
    // On any display, and on the offscreen one of 800 pixels, the screen fits and no button's name is cut.
    EXPECT_LE(window->frameGeometry().width(), window->screen()->availableGeometry().width());
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();

    // Del changes nothing and only tells how it is done. The number is erased by opening its cell
    // with the spacebar, clearing it and pressing Enter, and even then the deletion is asked
    // about.
    typeKeys("{Del}");
    EXPECT_TRUE(prompter.told("hit spacebar"));
    prompter.answer("Delete Release 1234-2", Answer::Yes);
    typeKeys(" {Ctrl+A}{Backspace}{Enter}");

    EXPECT_EQ(storedNumbers(), (Texts{"1234-1", "1234-3"}));
    EXPECT_EQ(grid().currentCell(), (GridCell{2, ReleaseField::Number}));
    EXPECT_TRUE(contains(shownText(*window), "2 Releases"));
}

// The screen stands over the grid and its line of what waits: it says on its own line what waits behind a question,
// over its prompt, which neither moves nor changes, and nothing once nothing waits.
TEST_F(ReleasesScreen, SaysWhatWaitsBehindAQuestionOverItsPrompt) {
    putReleases({release("1234-1")});
    open();
    const auto& prompt = widgetNamed<QLabel>(*window, "FieldPrompt");
    const auto& waiting = widgetNamed<QLabel>(*window, "keysWaiting");
    const QString promptText = prompt.text();
    // The text and the place are copied, since the reference to the label would show any change
    // and the comparison below would prove nothing.
    const QRect promptPlace = prompt.geometry();
    const QString told = "Typed ahead, waiting until \"Split?\" is answered (Alt+Backspace takes it back):\n"
                         "24 Enter 6: 4 keys";
    showKeysWaitingOnScreens(told);
    EXPECT_TRUE(waiting.isVisible());
    EXPECT_EQ(waiting.text(), told);
    // geometry() is measured from the parent and rect() starts at 0,0, so this fits a label that
    // lies inside the prompt and covers it whole.
    EXPECT_EQ(waiting.geometry(), prompt.rect());
    EXPECT_EQ(prompt.geometry(), promptPlace);
    EXPECT_EQ(prompt.text(), promptText);
    showKeysWaitingOnScreens({});
    EXPECT_FALSE(waiting.isVisible());
}

TEST_F(ReleasesScreen, EntryOpenAtASortSurvivesAFailedSave) {
    putReleases({release("1234-1"), release("1234-2")});
    open();
    typeKeys("{Enter}WALLS");
    // WALLS is still open in its cell. It has to be stored before the lines change places, or it
    // would land on another release; the sort puts 1234-2 first.
    clickButton(*window, "cmdSortbyrelno");

    test.disk.failWritesTo("1234.REL");
    prompter.answer("Leave this screen anyway?", Answer::No);
    window->close();
    EXPECT_TRUE(window->isVisible());
    // The No above kept the window and its unsaved lines, so with writes working again the second
    // close saves them without another question.
    test.disk.fails = nullptr;
    window->close();

    EXPECT_EQ(storedNumbers(), (Texts{"1234-2", "1234-1"}));
    EXPECT_EQ(headerOf("1234-1").materialUsage.trimmed(), "WALLS");
}

TEST_F(ReleasesScreen, PrintingAllFindsAReleaseThatWasJustRenamed) {
    putReleases({release("1234-1")});
    prompter.answer("Rename Release 1234-1 to 1234-1A", Answer::Yes);
    open();
    typeKeys("a{Enter}");

    // The rename has to be complete on the disk by now, so that the detailing file is found under
    // 1234-1A, the name that its header must carry too.
    clickButton(*window, "cmdPrintbarlistforeveryrelease");

    EXPECT_EQ(storedNumbers(), Texts{"1234-1A"});
    EXPECT_EQ(headerOf("1234-1A").releaseNumber.trimmed(), "1234-1A");
}

TEST_F(ReleasesScreen, PagingLeavesACheckedOrderNumberAlone) {
    putReleases({release("1234-1")});
    settings.companionJobCheck = true;
    open();
    grid().moveTo({1, ReleaseField::OrderNumber});

    // The check takes off the leading DW. PgUp and Esc both leave the cell after that, and neither
    // may shorten the remaining eight digits.
    typeKeys("DW12345678{PgUp}{Esc}");

    EXPECT_EQ(headerOf("1234-1").orderNo.trimmed(), "12345678");
}

TEST_F(ReleasesScreen, DefaultsAreOfferedOnlyFromTheLeft) {
    putReleases({release("1234-1")});
    settings.releaseDefaults = true;
    open();
    prompter.answer("Material Code: Use B", Answer::No).answer("Grade: 60", Answer::Yes);

    // The second Enter reaches the material code and the third the grade, each with its question.
    // Left goes back to the code, where no default may be offered again.
    typeKeys("{Enter}{Enter}{Enter}{Left}{Esc}");

    EXPECT_EQ(test.store.loadReleases("1234").front().grade.trimmed(), "60");
}

TEST_F(ReleasesScreen, CustomLayoutMovesAColumnWithItsRuleAndLimit) {
    Texts layout{"custom "};
    for (int field = 1; field <= ReleaseField::count; ++field) {
        // Swaps the places of field 2, the material usage, and the date ordered; the other fields
        // keep their own.
        const int position = field == 2 ? ReleaseField::DateOrdered : field == ReleaseField::DateOrdered ? 2 : field;
        layout.insert(layout.end(), {"", std::to_string(field), "8", "ON", std::to_string(position), "3", "ON"});
    }
    writeLines(settings.miscFolder + "rmrel.dat", layout, test.disk);
    settings.savedGridLayouts = true;
    putReleases({release("1234-1")});
    open();

    // One Enter now leads to the date, where a dot enters a whole date. WALLS is cut to the
    // layout's 3 characters although its column has moved.
    typeKeys("{Enter}.{Enter}WALLS{Esc}");

    EXPECT_EQ(headerOf("1234-1").dateOrdered.trimmed(), "03/17/26");
    EXPECT_EQ(headerOf("1234-1").materialUsage.trimmed(), "WAL");
}

TEST_F(ReleasesScreen, ViewsShowTheReleaseThatWasPointedAt) {
    putReleases({release("1234-1"), release("1234-2", "Deck")});
    open();
    DialogScript dialogs;
    const auto close = [](QDialog& viewer) { viewer.close(); };
    dialogs.expect("View RELEASE 1234-2", close).expect("frmViewfile", close);

    // Model rows count from 0, so row 1 is release 1234-2.
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, grid().visualRect(grid().model()->index(1, 3)).center());
    EXPECT_TRUE(readLines(settings.reportFile, test.disk)->at(1).starts_with("MATERIAL USAGE...DECK."));
    // No release is chosen again: the total has to be for the one that was clicked with the right
    // button.
    clickButton(*window, "cmdTotalweight");
    EXPECT_TRUE(contains(readTextFile(settings.reportFile, test.disk), "Rel 1234-2  Deck"));
}

TEST_F(ReleasesScreen, ReadOnlyModeTakesNoTyping) {
    putReleases({release("1234-1")});
    settings.holdReadOnly();
    open();
    // Copied after opening, so that only what the typing causes is compared. Comparing the whole
    // disk also shows a file that was added.
    const auto before = test.disk.files();

    typeKeys("9{Enter}x{Down}{Esc}");

    EXPECT_EQ(test.disk.files(), before);
}

} // namespace
} // namespace torvik
