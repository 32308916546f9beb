/*
 * Drives the line range dialog from the keyboard and checks the entries it hands back. The fixture
 * scripts the dialog first and then opens it, because the call that opens it returns only when the
 * dialog has closed. One workstation serves a whole test, so remembered choices and prompter
 * messages carry over from one dialog to the next.
 */
#include "core/doors/folder_browser.h"
#include "screens/detailing/line_range_dialog.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace torvik {
namespace {

class LineRangeDialogTest : public testing::Test {
protected:
    LineRangeDialogTest() {
        screen.resize(1000, 700);
        showWindow(screen);
    }

    // Keys that end in Esc give an empty answer; a test that expects entries calls value(), which
    // throws on one.
    std::optional<LineRangeEntries> typeInto(LineRangeCommand command, const char* keys) {
        DialogScript dialogs;
        dialogs.expect("CADfrmCustomdialog1", [&](QDialog& dialog) {
            saveScreenshot(dialog, QString("line_range_%1").arg(static_cast<int>(command)));
            typeKeys(keys);
        });
        return askLineRangeEntries(command, "1234", station, screen);
    }

    TestWorkstation station;
    QWidget screen;
};

using Texts = std::array<std::string, 4>;

TEST_F(LineRangeDialogTest, EnterWalksThroughTheBoxesToOkay) {
    const auto typed = typeInto(LineRangeCommand::InsertFile, "7{Enter}5{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(typed.value().texts, (Texts{"1234-7", "5", "1", "9999"}));
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, and the trailing x does not spoil
    // the number.
    EXPECT_EQ(typeInto(LineRangeCommand::DeleteLines, "2.5{Enter}3.5x{Enter}{Enter}").value().lines(),
              (LineRange{2, 4}));
}

TEST_F(LineRangeDialogTest, StaysOpenOnAnInvalidRange) {
    // A refused range leaves the dialog open, so each round needs Esc to end it and adds one
    // message to the same prompter.
    for (const char* keys : {"6{Enter}5{Enter}{Enter}{Enter}{Esc}", "{Enter}5{Enter}{Enter}{Enter}{Esc}",
                             "1{Enter}40000{Enter}{Enter}{Enter}{Esc}"})
        EXPECT_FALSE(typeInto(LineRangeCommand::MarkPrefix, keys)) << keys;
    EXPECT_EQ(station.prompter.messages.size(), 3u);
}

TEST_F(LineRangeDialogTest, RemembersTheCopyDrive) {
    typeInto(LineRangeCommand::CopyToOrFromDrive, "g{Enter}{Enter}");
    const auto typed = typeInto(LineRangeCommand::CopyToOrFromDrive, "{Enter}{Enter}").value();
    EXPECT_EQ(typed.texts[0], "g");
    EXPECT_TRUE(typed.firstChoice && typed.checked);
}

TEST_F(LineRangeDialogTest, BrowsingStartsAtTheLastFolderAndKeepsItWhenNoneIsChosen) {
    struct : FolderBrowser {
        std::string browse(const FolderSearch& search) override {
            starts.push_back(search.drive + "|" + search.folder);
            return starts.size() == 1 ? "E:\\JOBS" : "";
        }
        std::string chooseFile(const FolderSearch&) override { return {}; }
        std::vector<std::string> starts;
    } browser;
    station.workstation.folderBrowser = &browser;
    station.disk.put(R"(E:\JOBS\NOTE.TXT)", "");

    // Two of the Enters press the browse button: the first browse gives E:\JOBS, the second starts
    // there and gives nothing, which must not empty the box.
    const auto typed = typeInto(LineRangeCommand::CopyToOrFromDrive, "{Shift+Tab}{Enter}{Enter}{Tab}{Enter}{Enter}");
    EXPECT_EQ(typed.value().texts[0], "E:\\JOBS");
    EXPECT_EQ(browser.starts, (std::vector<std::string>{"A|", "E:|\\JOBS"}));
}

TEST_F(LineRangeDialogTest, TheTakeoffTakesOneNameAndAPlainValue) {
    station.shop.settings.takeoffAppendDefault = true;
    // The x must be gone from the second box at the end, and Backspace turns "1." into "1" before
    // the b makes it "1b".
    const auto typed = typeInto(LineRangeCommand::SelectiveTakeoff,
                                "a{Enter}x{Shift+Tab}{Enter}{Enter}1.{Enter}{Backspace}b{Enter}{Enter}");
    EXPECT_EQ(typed.value().texts, (Texts{"1234-A", "", "1b", ""}));
    EXPECT_FALSE(typed->firstChoice);
    EXPECT_EQ(station.prompter.messages.size(), 1u);
}

} // namespace
} // namespace torvik
