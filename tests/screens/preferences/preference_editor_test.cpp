/*
 * Drives the suite's and the detailing preference editors by keys and clicks, with a scripted
 * prompter and a test disk. A test prepares what it needs on the disk, queues a handler for the
 * dialog and answers for the questions to come, and only then calls the editor, which runs the
 * handler while its screen is open. The outcome is judged after that call by reading back the
 * saved file, or the report file for the printout.
 */
#include "screens/preferences/preference_editor.h"

#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "screens/common/record_grid.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/starter_shop.h"

#include <QDialog>

#include <gmock/gmock.h>

namespace torvik {
namespace {

constexpr auto suiteFile = "C:\\QUENRA\\SYSTEM\\PARMS.TXT";
constexpr auto cadFile = "C:\\QUENRA\\SYSTEM\\PARMSCAD.TXT";

struct PreferenceEditorTest : testing::Test {
    static RecordGrid& goToLine(QDialog& editor, int line) {
        auto& grid = widgetNamed<RecordGrid>(editor, "vaSpread1");
        grid.moveTo({line, 2});
        return grid;
    }

    // Rewrites the whole file with one line changed, so the other lines keep their values. Call it
    // before the editor opens, as it changes the disk and not an open grid.
    void putValue(int line, std::string_view value) {
        PreferenceFile file(800, station.disk.read(suiteFile));
        file.setValue(line, value);
        station.disk.put(suiteFile, file.text());
    }

    std::string savedValue(const char* path, int line) {
        return PreferenceFile(800, station.disk.read(path)).value(line);
    }

    TestWorkstation station;
    DialogScript dialogs;
};

TEST_F(PreferenceEditorTest, ClosingSavesAndAppliesEvenTheCellThatIsOpen) {
    const std::string longValue(45, 'x');
    putValue(700, longValue);
    putValue(701, longValue);
    dialogs.expect("Quenra Preferences", [](QDialog& editor) {
        saveScreenshot(editor, "preferences");
        goToLine(editor, 700);
        typeKeys(" {Enter}yes{Enter}" + std::string(50, 'z'));
        goToLine(editor, 168);
        typeKeys("no {Enter}");
        editor.close();
    });
    editSuitePreferences(station, nullptr);

    EXPECT_EQ(savedValue(suiteFile, 700), longValue) << "opened, but not changed";
    EXPECT_EQ(savedValue(suiteFile, 701), "Y");
    EXPECT_EQ(savedValue(suiteFile, 702), std::string(40, 'z'));
    EXPECT_EQ(savedValue(suiteFile, 168), "N");
    EXPECT_FALSE(station.shop.settings.printPreview);
}

// Esc in a cell that is being typed in drops the typing and leaves the screen open; the next Esc closes the suite's
// screen, which has the Esc button, and not the detailing one, which has none.
TEST_F(PreferenceEditorTest, EscDropsWhatWasTypedInTheCell) {
    putValue(700, "KEPT");
    dialogs.expect("Quenra Preferences", [](QDialog& editor) {
        goToLine(editor, 700);
        typeKeys("dropped{Esc}");
        EXPECT_TRUE(editor.isVisible());
        typeKeys("{Esc}");
        EXPECT_FALSE(editor.isVisible());
    });
    editSuitePreferences(station, nullptr);
    EXPECT_EQ(savedValue(suiteFile, 700), "KEPT");

    dialogs.expect("Torvik Preferences", [](QDialog& editor) {
        goToLine(editor, 390);
        typeKeys(" dropped{Esc}{Esc}");
        EXPECT_TRUE(editor.isVisible());
        typeKeys("typed{Enter}");
        editor.close();
    });
    editCadPreferences(station, nullptr);
    EXPECT_EQ(savedValue(cadFile, 390), "typed");
}

TEST_F(PreferenceEditorTest, AFailedSaveKeepsTheEntriesOnScreen) {
    station.prompter.answer("not been saved", Answer::No);
    dialogs.expect("Torvik Preferences", [&](QDialog& editor) {
        goToLine(editor, 390);
        typeKeys("kept");
        // Writes fail only from here on, when the entry is already typed. The No queued above
        // makes close() return false and keeps the screen, so the second close can save the same
        // entry.
        station.disk.failWritesTo("PARMSCAD");
        EXPECT_FALSE(editor.close());
        station.disk.fails = nullptr;
        editor.close();
    });
    editCadPreferences(station, nullptr);

    EXPECT_TRUE(station.prompter.told("PARMSCAD"));
    EXPECT_EQ(savedValue(cadFile, 390), "kept");
}

TEST_F(PreferenceEditorTest, FindGoesDownFromTheCursorAndThenFromTheTop) {
    putValue(700, "a needle");
    putValue(790, "NEEDLE");
    station.prompter.type("Enter search string", " needle")
        .answer("NEEDLE found on Line 790", Answer::Ok)
        .answer("Continue Searching for NEEDLE on LINE 1", Answer::Ok)
        .answer("NEEDLE found on Line 700", Answer::Cancel);
    dialogs.expect("frmGetparms", [](QDialog& editor) {
        const RecordGrid& grid = goToLine(editor, 750);
        clickButton(editor, "cmdFind");
        EXPECT_EQ(grid.currentCell().line, 700);
        clickButton(editor, "cmdExit");
    });
    editSuitePreferences(station, nullptr);

    EXPECT_TRUE(station.prompter.told("NEEDLE: No more occurrences found\n\n(search started on line 751)"));
}

TEST_F(PreferenceEditorTest, PrintsFiftyLinesToThePage) {
    station.prompter.type("Starting Line Number", "0").type("Ending Line Number", "120");
    station.prompter.answer("Printout Setup File", Answer::Yes);
    dialogs.expect("frmGetparms", [](QDialog& editor) {
        clickButton(editor, "cmdPrintfile");
        typeKeys("{Esc}");
    });
    dialogs.type("Portrait Printout", "{Enter}").expect("Page 1 of 3", [](QDialog& preview) {
        saveScreenshot(preview, "preferences_printed");
        preview.close();
    });
    editSuitePreferences(station, nullptr);

    const std::vector<std::string> report = textLines(station.disk.read(station.shop.settings.reportFile));
    ASSERT_EQ(report.size(), 3 * 5 + 2 + 120 + 1);
    EXPECT_EQ(report[5].substr(40), padRight("C:", 30) + "[1]");
    EXPECT_EQ(report[55], "\f");
    EXPECT_THAT(report[61], testing::EndsWith("[51]"));
}

} // namespace
} // namespace torvik
