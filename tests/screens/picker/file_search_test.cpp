/*
 * Runs the file and folder search dialog over a small in-memory disk and checks what it lists and
 * returns. Each test scripts its clicks and keys first and then calls chooseFile or browse, which
 * opens the dialog, lets the script act and returns a path. The same start folder and pattern
 * serve all tests but the last, so the expected lists follow from the five files that the fixture
 * stores.
 */
#include "screens/picker/file_search.h"

#include "support/memory_disk.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/scripted_prompter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Keeps the order of the list, so a comparison checks the sequence as well as the contents.
QStringList itemsOf(const QDialog& dialog, const char* listName) {
    QStringList texts;
    for (const QListWidgetItem* item : widgetNamed<QListWidget>(dialog, listName).findItems("", Qt::MatchContains))
        texts << item->text();
    return texts;
}

struct FileSearching : testing::Test {
    FileSearching() {
        for (const char* path : {R"(C:\PLANS\B.DXF)", R"(C:\PLANS\NOTES.TXT)", R"(C:\PLANS\EAST\A.DXF)",
                                 R"(C:\PLANS\WEST\W.DXF)", R"(E:\STICK.DXF)"})
            disk.put(path, "");
    }
    const FolderSearch plans{"Browse for Plans", "*.DXF", "C:", R"(\PLANS\)"};
    MemoryDisk disk;
    ScriptedPrompter prompter;
    // Built from the disk and the prompter, so it must stay declared below them.
    FileSearch search{disk, prompter};
    DialogScript dialogs;
};

TEST_F(FileSearching, FirstSearchOpensTheHighlightedFolder) {
    dialogs.expect("Browse for Plans", [](QDialog& dialog) {
        saveScreenshot(dialog, "file_search");
        EXPECT_EQ(itemsOf(dialog, "filList"), QStringList{"B.DXF"});
        // Row 2 is EAST. Enter opens it, and only then does row 0 of the file list stand for
        // A.DXF.
        widgetNamed<QListWidget>(dialog, "dirList").setCurrentRow(2);
        typeKeys("{Enter}");
        widgetNamed<QListWidget>(dialog, "filList").setCurrentRow(0);
        clickButton(dialog, "cmdExit");
    });
    EXPECT_EQ(search.chooseFile(plans), R"(C:\PLANS\EAST\A.DXF)");
}

TEST_F(FileSearching, OffersToCloseButNotToMinimiseOrMaximise) {
    dialogs.expect("winseek", [](QDialog& dialog) {
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        clickButton(dialog, "cmdExit");
    });
    EXPECT_EQ(search.browse(plans), R"(C:\PLANS)");
}

TEST_F(FileSearching, SearchListsSubfoldersFromTheLastAndGivesBackItsStart) {
    dialogs.expect("winseek", [](QDialog& dialog) {
        clickButton(dialog, "cmdSearch");
        while (widgetNamed<QPushButton>(dialog, "cmdSearch").text() != "&Reset") QCoreApplication::processEvents();
        // WEST comes before EAST and the start folder's own file comes last; NOTES.TXT fails the
        // pattern and E:\STICK.DXF lies outside the start folder.
        EXPECT_EQ(itemsOf(dialog, "lstFoundFiles"),
                  (QStringList{R"(C:\PLANS\WEST\W.DXF)", R"(C:\PLANS\EAST\A.DXF)", R"(C:\PLANS\B.DXF)"}));
        clickButton(dialog, "cmdExit");
    });
    EXPECT_EQ(search.browse(plans), R"(C:\PLANS)");
}

TEST_F(FileSearching, ResetEmptiesTheResultsAndBrowsesAgain) {
    dialogs.expect("winseek", [](QDialog& dialog) {
        clickButton(dialog, "cmdSearch");
        while (widgetNamed<QPushButton>(dialog, "cmdSearch").text() != "&Reset") QCoreApplication::processEvents();
        // The same button now reads Reset, so this click clears the results instead of searching
        // again.
        clickButton(dialog, "cmdSearch");
        EXPECT_TRUE(itemsOf(dialog, "lstFoundFiles").empty());
        EXPECT_TRUE(widgetNamed(dialog, "dirList").isVisible());
        // No widget is given the focus here: the reset itself must leave the keyboard in the
        // pattern box, with the old pattern ready to be replaced.
        typeKeys("*.TXT");
        EXPECT_EQ(itemsOf(dialog, "filList"), QStringList{"NOTES.TXT"});
        clickButton(dialog, "cmdExit");
    });
    search.browse(plans);
}

TEST_F(FileSearching, CancelEndsTheSearchButNotTheDialog) {
    dialogs.expect("winseek", [](QDialog& dialog) {
        // The two plain clicks follow each other directly, so the search is still under way at the
        // second, which only stops it. The later click finds no search running and closes the
        // dialog.
        widgetNamed<QPushButton>(dialog, "cmdSearch").click();
        widgetNamed<QPushButton>(dialog, "cmdExit").click();
        EXPECT_TRUE(itemsOf(dialog, "lstFoundFiles").empty());
        clickButton(dialog, "cmdExit");
    });
    EXPECT_EQ(search.chooseFile(plans), "");
}

TEST_F(FileSearching, MissingStartLeavesTheOtherDrivesToChooseFrom) {
    dialogs.expect("winseek", [](QDialog& dialog) {
        widgetNamed<QComboBox>(dialog, "drvList").setCurrentText("E:");
        clickButton(dialog, "cmdExit");
    });
    // A drive's root keeps its backslash, as in E:\, whereas a folder such as C:\PLANS is returned
    // without one.
    EXPECT_EQ(search.browse({"Browse", "*.*", "Q:", R"(\NOWHERE)"}), R"(E:\)");
}

} // namespace
} // namespace torvik
