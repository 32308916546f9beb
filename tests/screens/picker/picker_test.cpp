#include "core/files/text_file.h"
#include "screens/picker/release_picker.h"
#include "support/job_with_releases.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace torvik {
namespace {

constexpr auto listFile = R"(C:\QUENRA\SYSTEM\MISC\LASTRELZ.TXT)";

struct Picker : JobWithReleases {
    Picker() {
        putReleases({release("1234-1", "FOOTINGS"), release("1234-2", "PIER CAPS"), release("1234-3", "DECK")});
        writeLines(listFile, {"1234-2", "1234-1"}, test.disk);
        RecentReleases recent(test);
        recent.load();
        recent.save("1234-3");
    }
    Texts remembered() {
        Texts releases = readLines(listFile, test.disk).value();
        for (std::string& line : releases) line = releaseOfRecentLine(line);
        return releases;
    }
    ReleasePicker picker{test};
    DialogScript dialogs;
};

// Enter moves the focus to "Okay", which shows it; the box it came from stands at the top right, where the
// detailing screen's status line sends the user, and the whole screen fits a display 1024 pixels wide.
TEST_F(Picker, TypingReplacesTheProposalAndEnterGoesByWayOfOkay) {
    dialogs.expect("Enter Release Number", [](QDialog& dialog) {
        saveScreenshot(dialog, "release_picker");
        EXPECT_LE(dialog.minimumSizeHint().width(), 1024 - 8);
        auto& box = widgetNamed<QWidget>(dialog, "txtRelno");
        const QPoint corner = box.mapTo(&dialog, QPoint(box.width(), 0));
        EXPECT_GT(corner.x(), dialog.width() * 3 / 4);
        EXPECT_LT(corner.y(), dialog.height() / 8);
        EXPECT_LT(widgetNamed<QWidget>(dialog, "List1").mapTo(&dialog, QPoint()).x(), box.mapTo(&dialog, QPoint()).x());

        auto& okay = widgetNamed<QWidget>(dialog, "cmdOkay");
        const QImage unfocused = okay.grab().toImage();
        typeKeys("{Esc}1234-1 {Enter}");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(okay.hasFocus());
        EXPECT_NE(okay.grab().toImage(), unfocused) << "the focus is not shown";
        saveScreenshot(dialog, "release_picker_okay");
        typeKeys("{Enter}");
    });
    EXPECT_EQ(picker.pick("1234-3", nullptr), "1234-1");
    EXPECT_EQ(remembered(), (Texts{"1234-1", "1234-3", "1234-2"}));
}

// The detailing screen comes up behind the picker and can take the keyboard for a moment, just after the picker's
// window was activated: the release typed then replaces the proposal all the same.
TEST_F(Picker, ReleaseTypedAfterTheScreenBehindTookTheKeyboardForAMomentReplacesTheProposal) {
    QWidget screen;
    showWindow(screen);
    dialogs.expect("Enter Release Number", [&screen](QDialog& dialog) {
        // The window system's order: the picker's window activated, the keyboard at the screen at the next turn of
        // the event loop, and back at the picker.
        QApplication::setActiveWindow(&screen);
        QApplication::setActiveWindow(&dialog);
        QApplication::setActiveWindow(&screen);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&dialog);
        typeKeys("1234-1{Enter}{Enter}");
    });
    EXPECT_EQ(picker.pick("1234-3", nullptr), "1234-1");
}

// Okay with nothing in the box opens nothing: the box is asked again with the error sound, and the line beside it says
// why. What is typed next goes into the box.
TEST_F(Picker, OkayWithNothingInTheBoxSaysWhyAndAsksAgain) {
    dialogs.expect("Enter Release Number", [this](QDialog& dialog) {
        const auto& hint = widgetNamed<QLabel>(dialog, "Label2");
        const int width = dialog.minimumSizeHint().width();
        typeKeys("{Enter}{Enter}");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompter.errorSounds(), 1);
        EXPECT_EQ(hint.text().toStdString(), "The box is empty: type your Release, or click it in the list below.");
        EXPECT_LE(dialog.minimumSizeHint().width(), width) << "the words widen the window";
        typeKeys("1234-2{Enter}{Enter}");
    });
    EXPECT_EQ(picker.pick("", nullptr), "1234-2");
}

// Closed by its close box with nothing in it, the picker gives the empty box to the caller, which asks again with the
// error sound; the picker asked again says why, and the one after it no longer does.
TEST_F(Picker, ClosedWithNothingInTheBoxTheNextPickerSaysWhy) {
    const QString usual = "If you see your Release below, you can choose it by Clicking on it.";
    int width = 0;
    dialogs
        .expect("Enter Release Number",
                [&](QDialog& dialog) {
                    width = dialog.minimumSizeHint().width();
                    dialog.close();
                })
        .expect("Enter Release Number",
                [&](QDialog& dialog) {
                    EXPECT_EQ(widgetNamed<QLabel>(dialog, "Label2").text().toStdString(),
                              "Closed with the box empty: type your Release, or click it below.");
                    EXPECT_LE(dialog.minimumSizeHint().width(), width) << "the words widen the window";
                    typeKeys("1234-2{Enter}{Enter}");
                })
        .expect("Enter Release Number", [&](QDialog& dialog) {
            EXPECT_EQ(widgetNamed<QLabel>(dialog, "Label2").text(), usual);
            clickButton(dialog, "cmdExittorvik");
        });
    EXPECT_EQ(picker.pick("", nullptr), "");
    EXPECT_EQ(picker.pick("", nullptr), "1234-2");
    EXPECT_EQ(picker.pick("", nullptr), std::nullopt);
}

// Tab goes from the box to Okay and the list, then down the buttons of the right-hand column in the order that they
// stand, with the sort buttons above the list between the report and the erase.
TEST_F(Picker, TabRunsDownTheRightHandButtonsInTheirOrder) {
    dialogs.expect("Enter Release Number", [](QDialog& dialog) {
        std::vector<std::string> order;
        std::vector<int> rightHandTops;
        const QWidget* list = &widgetNamed<QWidget>(dialog, "List1");
        const int rightHand = list->mapTo(&dialog, QPoint(list->width(), 0)).x();
        for (int press = 0; press < 10; ++press) {
            typeKeys("{Tab}");
            const QWidget* focused = dialog.focusWidget();
            order.push_back(focused->objectName().toStdString());
            const QPoint at = focused->mapTo(&dialog, QPoint());
            if (at.x() > rightHand && focused->objectName() != "cmdOkay") rightHandTops.push_back(at.y());
        }
        EXPECT_EQ(order, (std::vector<std::string>{"cmdOkay", "List1", "cmdExittorvik", "cmdPrintrelreport",
                                                   "cmdSortlistbyrelease", "cmdSortlistbyjobname",
                                                   "cmdSortlistbymatusage", "cmdSortlistbydatetime",
                                                   "cmdDeletelinesfromreleaselist", "cmdJobandrelsscreens"}));
        EXPECT_EQ(rightHandTops.size(), 4U);
        EXPECT_TRUE(std::ranges::is_sorted(rightHandTops, std::less<>())) << "the right-hand buttons out of order";
        clickButton(dialog, "cmdOkay");
    });
    EXPECT_EQ(picker.pick("1234-1", nullptr), "1234-1");
}

// Minimised, it would leave the screen behind it blocked and nothing on show.
TEST_F(Picker, OffersToCloseButNotToMinimiseOrMaximise) {
    dialogs.expect("CADfrmzgetrelno", [](QDialog& dialog) {
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        clickButton(dialog, "cmdOkay");
    });
    EXPECT_EQ(picker.pick("1234-1", nullptr), "1234-1");
}

TEST_F(Picker, ExitNeedsNoRelease) {
    dialogs.expect("CADfrmzgetrelno", [](QDialog& dialog) { clickButton(dialog, "cmdExittorvik"); });
    EXPECT_EQ(picker.pick("", nullptr), std::nullopt);
}

TEST_F(Picker, OnceTheProgramEndsThePickerThatStandsAndEveryLaterPickAreTheChoiceToExit) {
    // Chosen while the picker stood, as the tracker's "Quit" is from the jobs screen; the window then closes.
    dialogs.expect("CADfrmzgetrelno", [this](QDialog& dialog) {
        picker.endProgram();
        dialog.close();
    });
    EXPECT_EQ(picker.pick("1234-1", nullptr), std::nullopt);
    EXPECT_EQ(picker.pick("1234-1", nullptr), std::nullopt) << "and no picker is opened again";
    EXPECT_EQ(remembered(), (Texts{"1234-3", "1234-2", "1234-1"}));
}

TEST_F(Picker, AnswerTakenAheadIsThatOfTheNextPickOfTheSameProposal) {
    dialogs.type("CADfrmzgetrelno", "{Esc}1234-2{Enter}{Enter}");
    picker.pickAhead("1234-3");
    EXPECT_EQ(picker.pick("1234-3", nullptr), "1234-2");

    dialogs.type("CADfrmzgetrelno", "{Esc}1234-2{Enter}{Enter}").type("CADfrmzgetrelno", "{Enter}{Enter}");
    picker.pickAhead("1234-3");
    EXPECT_EQ(picker.pick("1234-1", nullptr), "1234-1") << "another proposal is asked anew";
}

TEST_F(Picker, LineOfTheSortedListIsChosenByTheCloseBoxToo) {
    dialogs.expect("CADfrmzgetrelno", [](QDialog& dialog) {
        clickButton(dialog, "cmdSortlistbymatusage");
        widgetNamed<QListWidget>(dialog, "List1").setCurrentRow(2);
        dialog.close();
    });
    EXPECT_EQ(picker.pick("", nullptr), "1234-2");
    EXPECT_EQ(remembered(), (Texts{"1234-2", "1234-3", "1234-1"}));
}

TEST_F(Picker, LinesSelectedDuringTheCountdownAreErasedAndNotChosen) {
    prompter.answer("you will have 5 seconds", Answer::Yes).answer("1234-2       \n\n\nErase these", Answer::Yes);
    dialogs.expect("CADfrmzgetrelno", [](QDialog& dialog) {
        clickButton(dialog, "cmdDeletelinesfromreleaselist");
        widgetNamed<QListWidget>(dialog, "List1").setCurrentRow(1);
        auto* countdown = dialog.findChild<QTimer*>("eraseCountdown");
        countdown->setInterval(0);
        while (countdown->isActive()) QCoreApplication::processEvents();
        clickButton(dialog, "cmdOkay");
    });
    EXPECT_EQ(picker.pick("1234-3", nullptr), "1234-3");
    EXPECT_EQ(remembered(), (Texts{"1234-3", "1234-1"}));
}

TEST_F(Picker, ReportIsShownAndThenOfferedToThePrinter) {
    prompter.answer("Torvik Releases Report", Answer::No);
    dialogs
        .expect("CADfrmzgetrelno",
                [](QDialog& dialog) {
                    clickButton(dialog, "cmdPrintrelreport");
                    dialog.close();
                })
        .expect("Torvik Releases Report", [](QDialog& viewer) { viewer.close(); });
    picker.pick("", nullptr);
    EXPECT_EQ(readLines(settings.reportFile, test.disk)->size(), 5U);
}

} // namespace
} // namespace torvik
