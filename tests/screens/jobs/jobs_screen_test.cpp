/*
 * Drives the jobs screen as a user would, with typed keys, clicks and prepared answers, then
 * checks what the job store or the disk holds. A test first sets up settings and stored jobs, and
 * runs its step inside the open screen through the fixture's at(). Answers and dialog expectations
 * have to be in place before the key or click that calls for them. Expectations within a step see
 * the live grid and prompts, while those after at() returns see what leaving the screen has saved.
 * The settings, store and disk last for the whole test, so a screen opened again finds what the
 * earlier one left.
 */
#include "screens/jobs/jobs_screen.h"

#include "core/files/last_used.h"
#include "core/files/text_file.h"
#include "screens/common/keys_notice.h"
#include "screens/common/record_grid.h"
#include "support/job_lines.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace torvik {
namespace {

RecordGrid& gridOf(const QDialog& screen) {
    return widgetNamed<RecordGrid>(screen, "zgrid");
}

// Lines count from 1, as in GridCell, but the column goes to the model as it is and counts from 0.
// The point is in viewport coordinates, and for a cell scrolled out of sight it falls outside the
// viewport's rectangle.
QPoint cellAt(const RecordGrid& grid, int line, int column) {
    return grid.visualRect(grid.model()->index(line - 1, column)).center();
}

// A fresh fixture is made for each test, so no settings, jobs or answers carry over from one test
// to the next.
struct JobsWindow : testing::Test, TestWorkstation {
    /// Opens the screen, does the step, and leaves with Esc if it is still open.
    void at(Workstation& station, const std::function<void(QDialog&)>& step) {
        // The step is registered before the screen opens because showJobsScreen returns only once
        // the screen has closed; nothing after that call could still act on it.
        dialogs.expect("frmRivavivir", [&](QDialog& screen) {
            step(screen);
            // A step may close the screen itself, and then Esc must not be typed, as it would have
            // no jobs screen to go to.
            if (screen.isVisible()) typeKeys("{Esc}");
        });
        showJobsScreen(station, memory, nullptr);
    }

    DialogScript dialogs;
    // Shared by every at() of a test, including one nested in another's step.
    JobsScreenMemory memory;
};

// "next" under job 1234 becomes 1235, and "12x4" is worked out as 12 times 4, the 48 tons expected
// below. Esc comes while that last cell is still open, so leaving has to take in the open cell
// before it saves. The S of "PierSM" comes from the Yes to the default size mode, the M from the
// typed "m".
TEST_F(JobsWindow, JobsAreTypedInAndSavedWithACellStillOpen) {
    shop.settings.defaultSizeMode = 'S';
    prompter.answer("Size Mode: Use S", Answer::Yes).answer("Size Mode", Answer::No);
    at(*this, [&](QDialog& screen) {
        typeKeys("{Enter}");
        EXPECT_TRUE(prompter.told("Job Number must not be empty"));
        typeKeys("1234{Enter}Pier{Enter}{Enter}{Enter}m+next{Tab}{Tab}{Tab}i{Enter}i{Enter}");
        EXPECT_TRUE(contains(shownText(screen), " 2 Jobs"));
        typeKeys("12x4{Esc}");
    });
    const std::vector<JobRecord> jobs = store.loadJobs();
    // An assertion that ends the test, since jobs[0] and jobs[1] are read next and must exist.
    ASSERT_EQ(numbersOf(jobs), "1234,1235");
    EXPECT_EQ(jobs[0].jobName.trimmed() + jobs[0].szIsh.trimmed() + jobs[0].lenIm.trimmed(), "PierSM");
    EXPECT_EQ(jobs[1].contractTons, 48);
}

// Like the releases screen, the jobs screen says over its prompt what waits behind a question.
TEST_F(JobsWindow, SaysWhatWaitsBehindAQuestionOverItsPrompt) {
    at(workstation, [](QDialog& screen) {
        const auto& waiting = widgetNamed<QLabel>(screen, "keysWaiting");
        showKeysWaitingOnScreens("Typed ahead, waiting until \"Split?\" is answered:\n5: 1 key");
        EXPECT_TRUE(waiting.isVisible());
        // geometry() is in the parent's coordinates and rect() starts at 0,0, so for a notice that
        // is a child of the prompt, equal rectangles mean that it covers the prompt exactly.
        EXPECT_EQ(waiting.geometry(), widgetNamed<QLabel>(screen, "FieldPrompt").rect());
        // An empty text takes the notice away again.
        showKeysWaitingOnScreens({});
        EXPECT_FALSE(waiting.isVisible());
    });
}

// The count is of the jobs in the grid, not of the empty lines that an Insert, a step past the last line or an
// Import/Merge opens.
TEST_F(JobsWindow, CountsTheJobsThatHaveANumber) {
    store.saveJobs(jobsNumbered("1,2"));
    at(*this, [&](QDialog& screen) {
        // The leading space matters: without it, "2 Jobs" would also be found in "12 Jobs".
        EXPECT_TRUE(contains(shownText(screen), " 2 Jobs"));
        typeKeys("{Ins}");
        EXPECT_TRUE(contains(shownText(screen), " 2 Jobs"));
        EXPECT_FALSE(contains(shownText(screen), " 3 Jobs"));
    });
}

/// The lines that `label` wraps its text into.
QStringList wrappedLines(const QLabel& label) {
    // Lays the text out again as plain text in the label's own font and contents width, since
    // QLabel does not tell where it breaks its lines. The wrap mode has to be set before
    // beginLayout(), and createLine() gives an invalid line once the text is used up.
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << label.text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// At the width of a display 1024 or 1366 wide, each column's prompt that wraps leaves no word alone on its last line,
// as the job number's "#." of "NEXT=next #." was.
TEST_F(JobsWindow, APromptThatWrapsLeavesNoWordAloneOnItsLastLine) {
    store.saveJobs(jobsNumbered("1"));
    at(*this, [&](QDialog& screen) {
        const auto& prompt = widgetNamed<QLabel>(screen, "FieldPrompt");
        const int columns = gridOf(screen).model()->columnCount();
        for (const int width : {1020, 1362}) {
            screen.resize(width, 700);
            // A resize may take effect only later, and the wrapping depends on the real width. If
            // it never comes, the assertion leaves just this step, and at() still closes the
            // screen.
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen.width() == width; }));
            typeKeys("{Home}");
            QStringList seen;
            for (int column = 0; column < columns; ++column) {
                const QStringList lines = wrappedLines(prompt);
                seen << prompt.text();
                if (lines.size() > 1) {
                    // split(' ') does not divide at a no-break space, so two words held together
                    // by one would count as a single word; they are made ordinary spaces first.
                    EXPECT_GE(QString(lines.back()).replace(QChar::Nbsp, ' ').split(' ', Qt::SkipEmptyParts).size(), 2)
                        << width << " wide: " << lines.join('|').toStdString();
                }
                typeKeys("{Tab}");
            }
            // Guards the loop itself: if Tab did not move on, the same prompt would be measured
            // for every column and the checks above would prove little.
            seen.removeDuplicates();
            EXPECT_GE(seen.size(), 8) << "the prompts of the columns";
        }
    });
}

TEST_F(JobsWindow, OnlyErasingItsNumberDeletesAJob) {
    store.saveJobs(jobsNumbered("1,2,3"));
    prompter.answer("Delete Line  2", Answer::Yes).answer("Delete Job 2 and ALL", Answer::Yes);
    at(*this, [&](QDialog& screen) {
        typeKeys("{Down}{Del}{Ins}{Del} {Backspace}{Down}");
        EXPECT_TRUE(prompter.told("hit spacebar"));
        EXPECT_EQ(gridOf(screen).currentCell(), (GridCell{2, 1}));
    });
    // The trailing comma is a third record with an empty number: the job is gone, but the list
    // still holds three records.
    EXPECT_EQ(numbersOf(store.loadJobs()), "1,3,");
}

TEST_F(JobsWindow, StaysOpenForAMissingModeAndAfterAFailedSave) {
    at(*this, [&](QDialog& screen) {
        prompter.answer("Missing SZ", Answer::Cancel).answer("have not been saved", Answer::No);
        typeKeys("77{Esc}");
        // Cancel keeps the screen open and puts the cursor on the cell that lacks its mode; the
        // job itself is already stored by then.
        EXPECT_EQ(gridOf(screen).currentCell(), (GridCell{1, 4}));
        EXPECT_EQ(numbersOf(store.loadJobs()), "77");
        disk.failWritesTo("JOBMAS");
        typeKeys("h{Enter}m{Esc}");
        EXPECT_TRUE(screen.isVisible());
        // Lets writes through again, so that the Esc typed by at() can save the "m" checked below.
        disk.fails = nullptr;
    });
    EXPECT_EQ(store.loadJobs().front().lenIm.trimmed(), "M");
}

TEST_F(JobsWindow, AJobMasterCutShortIsToldAndLeftAsItWas) {
    store.saveJobs(jobsNumbered("1,2,3,4"));
    const std::string path = R"(C:\QUENRA\DATA\JOBMAS.TXT)";
    const std::string whole = disk.read(path);
    for (const auto& [bytes, inside] : {std::pair{600U, "inside job 1"},
                                        {2600U, "inside job 3"},
                                        {3000U, "after job 3, while it was saved with 4"}}) {
        // A named copy, because a lambda could not capture a structured binding before C++20.
        const std::string where = inside;
        // Cut from the copy read at the start, not from the disk: after the first pass the file is
        // only 600 bytes long and could not give 2600.
        const std::string cut = whole.substr(0, bytes);
        disk.put(path, cut);
        at(*this, [&](QDialog&) { EXPECT_TRUE(prompter.told(where)); });
        // Leaving the screen must not write back the jobs that could be read, as that would lose
        // the rest for good. Comparing inside EXPECT_TRUE keeps a failure from printing both
        // files.
        EXPECT_TRUE(disk.read(path) == cut) << where;
    }
}

TEST_F(JobsWindow, TwoCopiesLoseNoneOfEachOthersChanges) {
    shop.settings.rivavivirLocking = true;
    store.saveJobs(jobsNumbered("1,2"));
    SecondCopy other(*this);
    at(*this, [&](QDialog& mine) {
        // With locking on, the screen opens for looking only, so these keys must change nothing
        // until cmdModify is clicked.
        typeKeys("{Enter}ignored");
        EXPECT_FALSE(gridOf(mine).isEditing());
        EXPECT_FALSE(widgetNamed(mine, "cmdImportmergedatdetfiles").isEnabled());
        // The second copy opens, edits job 2 and closes while the first is still open with the
        // jobs it loaded earlier.
        at(other.workstation, [&](QDialog& theirs) {
            other.prompter.answer("Proceed", Answer::Yes);
            clickButton(theirs, "cmdModify");
            typeKeys("{Down}{Enter}Theirs");
        });

        prompter.answer("Proceed", Answer::Yes);
        // Taking the lock must also bring in what the other copy saved meanwhile; saving the older
        // list would wipe out "Theirs".
        clickButton(mine, "cmdModify");
        EXPECT_EQ(widgetNamed<QPushButton>(mine, "cmdModify").text(), "Clear Modify");
        typeKeys("Mine{Enter}");
        at(other.workstation, [&](QDialog& theirs) { clickButton(theirs, "cmdModify"); });
        EXPECT_TRUE(other.prompter.told("Permission Denied"));
    });
    const std::vector<JobRecord> jobs = store.loadJobs();
    EXPECT_EQ(jobs.at(0).jobName.trimmed() + jobs.at(1).jobName.trimmed(), "MineTheirs");
    // Closing the screen has to give the lock back, or no copy could modify the jobs afterwards.
    EXPECT_FALSE(store.lockHolder({}));
}

TEST_F(JobsWindow, ReadOnlyAndMarkerFileTakeCommandsAway) {
    shop.settings.rivavivirLocking = shop.settings.jobSortLock = true;
    writeMarkerFile(shop.settings.systemFolder + "qnrmodlk.txt", disk);
    at(*this, [&](QDialog& screen) {
        for (const char* name : {"cmdModify", "Command1"}) EXPECT_FALSE(widgetNamed(screen, name).isEnabled()) << name;
    });
    // Locking goes off so that the refused edit below comes from read-only mode and not from a
    // lock that was not taken.
    shop.settings.rivavivirLocking = false;
    shop.settings.readOnlyMode = true;
    at(*this, [&](QDialog& screen) {
        EXPECT_FALSE(gridOf(screen).beginEdit());
        EXPECT_FALSE(widgetNamed(screen, "cmdDeletejobs").isVisible());
        EXPECT_FALSE(widgetNamed(screen, "cmdTruncatejobmasemptylinesatend").isEnabled());
    });
}

TEST_F(JobsWindow, LongListOpensOnTheLastJobAndSortsFindsAndShowsOne) {
    std::vector<JobRecord> jobs;
    for (int number = 1; number <= 5000; ++number) {
        jobs.push_back(jobNumbered(std::to_string(number), "Parking Deck " + std::to_string(number % 97)));
        jobs.back().customer = "Northgate Builders";
        jobs.back().contractTons = 40;
        // Gives weights from 0 to 90,000, as number % 7 is taken before the multiplication.
        jobs.back().weightTotals.at(20, WeightColumn::UnshippedBent) = number % 7 * 15'000;
    }
    store.saveJobs(jobs);
    writeLastUsed(LastUsed::Job, "4000", shop.settings, disk, prompter);
    at(*this, [&](QDialog& screen) {
        RecordGrid& grid = gridOf(screen);
        EXPECT_EQ(grid.currentCell().line, 4000);
        EXPECT_TRUE(grid.viewport()->rect().contains(cellAt(grid, 4000, 0)));
        saveScreenshot(screen, "jobs");
        clickButton(screen, "Command1");
        EXPECT_EQ(grid.currentCell().line, 1001);
        prompter.type("Go Directly", "12");
        clickButton(screen, "cmdGotojobnumber");
        EXPECT_EQ(grid.currentCell().line, 4989);

        dialogs.expect("View JOB 12 ", [](QDialog& view) {
            EXPECT_EQ(widgetNamed<QPlainTextEdit>(view, "Text1").blockCount(), 28);
            saveScreenshot(view, "job_vertical");
            view.close();
        });
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cellAt(grid, 4989, 1));
        clickButton(screen, "cmdArchivejobstoorfromdatadrive");
        EXPECT_EQ(grid.currentCell().line, 1);
    });
    // The new order is saved too, so the highest number now comes first.
    EXPECT_EQ(store.loadJobs().front().jobNumber.trimmed(), "5000");
}

TEST_F(JobsWindow, F1AndADoubleClickOpenTheReleasesOfTheSavedJob) {
    store.saveJobs(jobsNumbered("1,2"));
    at(*this, [&](QDialog& screen) {
        dialogs.expect("Job 1 RELEASES", [&](QDialog& releases) {
            // Read while the releases are open: F1 must save the name still being typed before it
            // opens them.
            EXPECT_EQ(store.loadJobs().front().jobName.trimmed(), "Pier");
            releases.close();
        });
        typeKeys("{Enter}Pier{F1}");
        dialogs.expect("Job 2 RELEASES", [](QDialog& releases) { releases.close(); });
        RecordGrid& grid = gridOf(screen);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellAt(grid, 2, 2));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellAt(grid, 2, 2));
    });
}

TEST_F(JobsWindow, UnitPricesOfTheJobAreCreatedEditedAndSavedOnClosing) {
    store.saveJobs(jobsNumbered("ab12"));
    // Both names begin with D, so typing "d" offers two, and Enter takes the first, D20.
    shop.sizeNames = SizeNameTable({{"D20", "Dowel, 20 inches"}, {"D24", "Dowel, 24 inches"}}, {}, true);
    prompter.answer("File is empty", Answer::Yes).type("Size Mode", "I");
    at(*this, [&](QDialog& screen) {
        dialogs.expect("Currently Editing Unit Pricing File: AB12", [](QDialog& editor) {
            clickButton(editor, "cmdMatliston");
            typeKeys("d");
            auto& offered = widgetNamed<QListWidget>(editor, "lstMats");
            EXPECT_TRUE(offered.isVisible() && offered.count() == 2);
            saveScreenshot(editor, "unit_pricing");
            typeKeys("{Enter}ITEM 1{Enter}1.5");
            EXPECT_FALSE(offered.isVisible());
            editor.close();
        });
        // Despite its name, cmdDeletejobs opens the unit pricing editor for the current job.
        clickButton(screen, "cmdDeletejobs");
    });
    // The job stored as "ab12" has its file under AB12. The price was still being typed when the
    // editor closed, and is written right-aligned, 10 characters wide.
    EXPECT_EQ(join(readLinesPadded(unitPriceFilePath("AB12", shop.settings), 3, disk), "|"), "D20|ITEM 1|       1.5");
}

TEST_F(JobsWindow, ClickOnAnotherPricingFileSavesTheCellBeingTyped) {
    store.saveJobs(jobsNumbered("7"));
    for (const char* name : {"7", "DEFAULT"}) disk.put(unitPriceFilePath(name, shop.settings), name);
    at(*this, [&](QDialog& screen) {
        dialogs.expect("Pricing File: 7", [](QDialog& editor) {
            typeKeys("{Enter}ITEM 1");
            auto& files = widgetNamed<QListWidget>(editor, "File1");
            // The click comes while "ITEM 1" is still being typed. It has to be saved to file 7
            // before DEFAULT is loaded, or it would be lost or end up in the wrong file.
            QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(files.item(1)).center());
            EXPECT_TRUE(editor.windowTitle().endsWith("DEFAULT"));
            EXPECT_EQ(files.currentRow(), 1);
            typeKeys("{Enter}ITEM 2");
            editor.close();
        });
        clickButton(screen, "cmdDeletejobs");
    });
    EXPECT_EQ(join(readLinesPadded(unitPriceFilePath("7", shop.settings), 2, disk), "|"), "7|ITEM 1");
    EXPECT_EQ(join(readLinesPadded(unitPriceFilePath("DEFAULT", shop.settings), 2, disk), "|"), "DEFAULT|ITEM 2");
}

TEST_F(JobsWindow, UnionRuleIsChosenFromItsList) {
    constexpr int unionRuleField = 20;
    shop.settings.recutMode = true;
    shop.recutRules.texts = {"NONE", "", "Local 86"};
    store.saveJobs(jobsNumbered("7"));
    at(*this, [&](QDialog& screen) {
        RecordGrid& grid = gridOf(screen);
        grid.moveTo({1, unionRuleField});
        EXPECT_EQ(grid.currentIndex().data().toString(), "NONE");
        typeKeys(" ");
        auto& rules = widgetNamed<QMenu>(grid, "cellChoices");
        // One Down reaches "Local 86", the third text, so the empty second one is no stop in the
        // menu.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(&rules, key);
        EXPECT_EQ(grid.currentIndex().data().toString(), "Local 86");
        screen.close();
    });
    // The grid shows the rule as the list spells it, but the job stores it in capitals.
    EXPECT_EQ(store.loadJobs().front().fabRule.trimmed(), "LOCAL 86");
}

} // namespace
} // namespace torvik
