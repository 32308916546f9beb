/*
 * Runs the whole application on a temporary home folder and answers its dialogs from a script,
 * from the release picker to an open release. Apart from the sweep of drafts, a test queues its
 * answers in a DialogScript and then calls chooseFirstRelease, during which the dialogs open, so
 * the answers have to be queued first. Releases and the last choice are stored after the start and
 * before that call. Results are read from the window's contents and from the disk, where the
 * program's drive C: is the folder C inside the home.
 */
#include "app/application.h"
#include "core/files/file_access.h"
#include "core/files/last_used.h"
#include "platform/local_disk.h"
#include "screens/detailing/detailing_window.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/stored_release.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace torvik {
namespace {

/// The real program, started for the first time.
struct FirstJob : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(application.start());
        showWindow(application.window());
    }

    // Goes through the program's own disk, so the DOS-style path is resolved just as the
    // application resolves it.
    std::int64_t sizeOf(const std::string& dataFile) {
        return fileLength(R"(C:\QUENRA\DATA\)" + dataFile, application.workstation().disk);
    }

    /// Answers what a release without a drawing asks, and gives the number of the release that is open afterwards.
    std::string releaseOpened() {
        // These answers join the end of the script, so a test queues the dialogs that come before
        // the drawing first and calls this last.
        dialogs.type("Text Height", "4{Enter}")
            .type("Width Scale Factor", "1{Enter}")
            .type("Browse for Prototype", "n");
        application.window().chooseFirstRelease();
        return application.window().contents().release.releaseNumber.trimmed();
    }

    // The order of these members matters: the home has to exist before the application is given
    // its path, and as members are destroyed in reverse, the application is gone before its folder
    // is removed.
    QTemporaryDir home;
    DialogScript dialogs;
    Application application{home.path()};
};

TEST_F(FirstJob, KeyboardAloneLeadsFromAnEmptyFolderToAnOpenRelease) {
    dialogs
        .expect("Enter Release Number",
                [](QDialog& picker) {
                    // Nothing was used before in this home, so the picker has no number to offer.
                    EXPECT_EQ(widgetNamed<QLineEdit>(picker, "txtRelno").text(), "");
                    // Shift+Tab and Enter leave for the jobs screen; the number that follows is
                    // for the picker once the jobs are done.
                    typeKeys("{Shift+Tab}{Enter}1234-1{Enter}{Enter}");
                })
        .type("one or more jobs", "{Enter}")
        .type("frmRivavivir", "1234{Enter}Harbor Bridge{Enter}{Enter}{Enter}{F1}{Esc}")
        .type("Size Mode: Use I", "y")
        .type("Length Mode: Use I", "y")
        .type("Job 1234 RELEASES", "1{Esc}")
        .type("Add New Release 1234-", "y")
        .type("Create Detailing (.det) file for: 1234-1?", "y");

    EXPECT_EQ(releaseOpened(), "1234-1");
    EXPECT_EQ(application.window().contents().job.jobName.trimmed(), "Harbor Bridge");
    EXPECT_EQ(sizeOf("JOBMAS.TXT"), 1000);
    EXPECT_EQ(sizeOf(R"(REL\1234.REL)"), 693);
    EXPECT_EQ(sizeOf(R"(BARLISTS\1234-1.DET)"), 3500);
}

// Gives null as long as the screen has not been made. A screen that is made but still hidden is
// found too, so a caller that needs it on show must also ask isVisible.
QWidget* detailingScreen() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "CADfrmBarlst") return window;
    return nullptr;
}

TEST(Start, PaintsTheReleasePickerFirstAndBringsTheDetailingScreenUpBehindIt) {
    QTemporaryDir home;
    Application application(home.path());
    ASSERT_TRUE(application.start());
    storeRelease("1234-1", countingLines(3), application.workstation());
    writeLastUsed(LastUsed::DetailedRelease, "1234-1", application.workstation().shop.settings,
                  application.workstation().disk, application.workstation().prompter);
    EXPECT_EQ(detailingScreen(), nullptr) << "made before the picker";

    DialogScript dialogs;
    dialogs
        .expect("Enter Release Number",
                [&](QDialog& picker) {
                    // Waiting here handles events while the picker is still open, which gives the
                    // detailing screen the chance to be made and shown.
                    EXPECT_TRUE(QTest::qWaitFor([&] { return detailingScreen() && detailingScreen()->isVisible(); }));
                    // The screen that came up must not have taken the picker's place as the active
                    // dialog.
                    EXPECT_EQ(QApplication::activeModalWidget(), &picker);
                    typeKeys("{Enter}{Enter}");
                })
        .type("Text Height", "4{Enter}")
        .type("Width Scale Factor", "1{Enter}")
        .type("Browse for Prototype", "n");
    application.chooseFirstRelease();
    EXPECT_EQ(application.window().contents().release.releaseNumber.trimmed(), "1234-1");
    EXPECT_EQ(application.window().contents().list.size(), 3);
}

/// Types at the detailing screen, as the desktop sends the keys, while the first drawing's notice is shown.
class TypingDuringNotice : public QObject {
public:
    // A filter on the application object sees the events of every widget, so the notice need not
    // exist yet. Qt drops the filter when this object is destroyed.
    explicit TypingDuringNotice(std::string keys) : keys_(std::move(keys)) { qApp->installEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Empty keys mean that the line has been typed already, so a later notice does not type it
        // again.
        if (event->type() != QEvent::Show || watched->objectName() != "timedNotice" || keys_.empty()) return false;
        // Waits for the event loop, so the typing starts after the notice's show event has been
        // handled and not in the middle of it.
        QTimer::singleShot(0, this, [this] {
            // The exchange empties keys_ before the first key is sent; the loop runs over the old
            // text.
            for (const char key : std::exchange(keys_, {})) {
                const QString text(QChar::fromLatin1(key));
                // For digits, capitals, + and -, Qt's key codes equal the Latin-1 codes, so '2'
                // becomes Key_2 by a plain cast. Return has a code of its own and needs the
                // special case.
                const auto code = key == '\r' ? Qt::Key_Return : static_cast<Qt::Key>(text.toUpper().front().unicode());
                qt_handleKeyEvent(detailingScreen()->windowHandle(), QEvent::KeyPress, code, {}, text);
            }
        });
        // The event is passed on in each case, so the notice shows as usual.
        return false;
    }

    std::string keys_;
};

TEST(Start, KeepsTheLineTypedWhileTheFirstDrawingStartsForTheScreenRatherThanTheQuestionsThatFollow) {
    QTemporaryDir home;
    Application application(home.path());
    ASSERT_TRUE(application.start());
    storeRelease("1234-1", {}, application.workstation());
    writeLastUsed(LastUsed::DetailedRelease, "1234-1", application.workstation().shop.settings,
                  application.workstation().disk, application.workstation().prompter);

    // The first line, typed straight on while the drawing starts.
    const TypingDuringNotice typing("\r24\r6\r19-06+");
    DialogScript dialogs;
    dialogs.type("Enter Release Number", "{Enter}{Enter}")
        .type("Text Height", "4{Enter}")
        .type("Width Scale Factor", "1{Enter}")
        .expect("Browse for Prototype", [](QDialog&) {
            // Keys that strayed to this question would answer it during the wait, before the n is
            // typed.
            QTest::qWait(100); // the user reads the question
            typeKeys("n");
        });
    application.chooseFirstRelease();
    ASSERT_EQ(application.window().contents().release.releaseNumber.trimmed(), "1234-1");
    const auto& list = application.window().contents().list;
    // The list is a reference to the live contents, so its size grows while the wait handles
    // events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.size() >= 2; })) << "the + never came to the screen";
    ASSERT_GE(list.size(), 1);
    EXPECT_EQ(list.lines().front().qty, 24);
    EXPECT_EQ(list.lines().front().szGr.trimmed(), "6");
    // Lengths count quarter inches: 19 ft is 19 * 48 = 912 and 6 in is 24, together 936.
    EXPECT_EQ(list.lines().front().tagLen, 19 * quartersPerFoot + 6 * 4);
}

// A kill while a job's releases were written leaves a draft in a folder that the start and the jobs screen need not
// read; the start sweeps it.
TEST(Start, SweepsWhatKilledWritesLeftInTheDataFolders) {
    QTemporaryDir home;
    // The drafts are laid down before the application exists, because the sweep is part of its
    // start.
    for (const char* folder : {"C/QUENRA/DATA/REL", "C/QUENRA/DATA/BARLISTS"}) {
        QDir().mkpath(home.filePath(folder));
        QFile draft(home.filePath(QString(folder) + "/.torvik-0123abcd.draft"));
        ASSERT_TRUE(draft.open(QIODevice::WriteOnly));
    }
    Application application(home.path());
    ASSERT_TRUE(application.start());
    for (const char* folder : {"C/QUENRA/DATA/REL", "C/QUENRA/DATA/BARLISTS"})
        EXPECT_FALSE(QFile::exists(home.filePath(QString(folder) + "/.torvik-0123abcd.draft"))) << folder;
}

TEST(Start, TellsOnceWhenTheLastReleaseCannotBeRead) {
    QTemporaryDir home;
    Application application(home.path());
    ASSERT_TRUE(application.start());
    storeRelease("1234-1", countingLines(2), application.workstation());
    writeLastUsed(LastUsed::DetailedRelease, "1234-1", application.workstation().shop.settings,
                  application.workstation().disk, application.workstation().prompter);
    // A folder in the file's place: it is there, and cannot be read.
    const auto& disk = dynamic_cast<const LocalDisk&>(application.workstation().disk);
    const QString lastChoice = disk.nativePath(application.workstation().shop.settings.miscFolder + "lastcad.TXT");
    // The removal must succeed as well, which proves that writeLastUsed had put a file at this
    // very path.
    ASSERT_TRUE(QFile::remove(lastChoice) && QDir().mkpath(lastChoice));

    DialogScript dialogs;
    dialogs.type("Last Choice Not Read", "{Enter}")
        .expect("Enter Release Number",
                [](QDialog& picker) {
                    // With the last choice unreadable the field stays empty, so the number is
                    // typed in full below.
                    EXPECT_EQ(widgetNamed<QLineEdit>(picker, "txtRelno").text(), "");
                    typeKeys("1234-1{Enter}{Enter}");
                })
        .type("Text Height", "4{Enter}")
        .type("Width Scale Factor", "1{Enter}")
        .type("Last Choice Not Kept", "{Enter}")
        .type("Browse for Prototype", "n");
    application.chooseFirstRelease();
    EXPECT_EQ(application.window().contents().release.releaseNumber.trimmed(), "1234-1");
}

#ifndef Q_OS_WIN
/// Opens each folder on the way down from "/".
void browseTo(QDialog& search, const QString& folder) {
    widgetNamed<QComboBox>(search, "drvList").setCurrentText("/");
    auto& folders = widgetNamed<QListWidget>(search, "dirList");
    // The leading slash would give an empty first part, hence SkipEmptyParts: "/tmp/My Stick"
    // gives "tmp" and "My Stick".
    for (const QString& name : folder.split('/', Qt::SkipEmptyParts)) {
        // The space before the name keeps "data" from matching a row that ends in "olddata". With
        // no match, value(0) gives null instead of reading past an empty list.
        folders.setCurrentItem(folders.findItems(" " + name, Qt::MatchEndsWith | Qt::MatchCaseSensitive).value(0));
        // Opens the chosen folder, so the next round searches the rows of that folder.
        clickButton(search, "cmdSearch");
    }
    clickButton(search, "cmdExit");
}

TEST_F(FirstJob, IsImportedFromABrowsedFolderOfTheDesktop) {
    Workstation& workstation = application.workstation();
    // Lies in the home but outside its folder C, and has a space in its name.
    const QString stick = home.filePath("My Stick");
    ASSERT_TRUE(QDir().mkpath(stick));
    BarListHeader header;
    header.job.jobNumber = "77";
    header.job.szIsh = header.job.lenIm = "I";
    workstation.store.saveBarList(stick.toStdString() + "/77-a.det", header, countingLines(2));

    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}77-a{Enter}{Enter}")
        .type("one or more jobs", "{Enter}")
        .expect("frmRivavivir",
                [](QDialog& jobs) {
                    clickButton(jobs, "cmdImportmergedatdetfiles");
                    typeKeys("{Esc}");
                })
        .type("Browse for Import", "y")
        .expect("winseek", [&](QDialog& search) { browseTo(search, stick); })
        .type("Enter Drive letter", "{Enter}")
        .type("Files to be Imported = 1", "{Enter}")
        .type("Importing NEW File 77-A", "{Enter}")
        .type("Job Screen: new lines added = 1", "{Enter}")
        .type("EMPTY", "y")
        .type("has been Emptied", "{Enter}");

    // The file and the typed number are in small letters; the release opens under capitals.
    EXPECT_EQ(releaseOpened(), "77-A");
    EXPECT_EQ(quantitiesOf(application.window().contents().list.lines()), (std::vector{1, 2}));
    // Agreeing to the EMPTY question clears the source folder, so the imported file must be gone
    // from it.
    EXPECT_TRUE(QDir(stick).isEmpty());
}
#endif

} // namespace
} // namespace torvik
