#include "core/doors/disk.h"
#include "core/files/bar_list_files.h"
#include "core/files/file_names.h"
#include "support/junk_bytes.h"
#include "support/qt/running_program.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTimer>

namespace torvik {
namespace {

using ReleaseLifeFlow = RunningProgram;

TEST_F(ReleaseLifeFlow, IsCopiedEditedSavedSwitchedRevertedAndFoundAgainAfterARestart) {
    openRelease(countingLines(5));
    saveScreenshot(window(), "release_open");

    picks("1234-2,COPY 1234-1").type("successfully copied", "{Enter}");
    keepsTextHeight();
    clickButton(window(), "cmdNewrelease");
    EXPECT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-2");

    choosesFromMenu("cmdDeletelines").type("Delete a Group", "2{Enter}3{Enter}{Enter}").type("SURE", "y");
    clickButton(window(), "cmdMiscmenu");
    EXPECT_EQ(quantities(), (Quantities{1, 4, 5}));
    EXPECT_EQ(window().cursorCell(), (Cell{2, Field::LineNumber}));

    choosesFromMenu("cmdReverttobackup").expect("Revert to", [](QDialog& choices) {
        saveScreenshot(choices, "revert_choices");
        typeKeys("4{Enter}");
    });
    dialogs.type("SURE", "y").type("SURE", "y").type("Click OKAY", "{Enter}");
    picks("");
    keepsTextHeight();
    clickButton(window(), "cmdMiscmenu");
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3, 4, 5}));

    typeKeys("{Enter}42{Enter}");
    clickButton(window(), "cmdSavefile");
    const BarList typed = window().contents().list;
    EXPECT_EQ(typed[1].qty, 42);
    EXPECT_TRUE(window().close());

    start();
    picks("");
    keepsTextHeight();
    window().chooseFirstRelease();
    EXPECT_EQ(window().contents().list, typed);
}

// A release that is not found is asked about; put aside with Esc, the question leaves the picker to choose again.
TEST_F(ReleaseLifeFlow, EscOnAReleaseNotFoundGoesBackToThePicker) {
    start();
    storeRelease("1234-1", countingLines(2), application->workstation());
    picks("9999-1").type("Detailing File Not Found", "{Esc}");
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-1");
    EXPECT_EQ(quantities(), (Quantities{1, 2}));
}

// While the picker asks for the next release, the last one's drawing window is gone; the next drawing brings it back.
TEST_F(ReleaseLifeFlow, TheDrawingWindowIsPutAwayWhileTheNextReleaseIsChosen) {
    openRelease(countingLines(2));
    const auto drawingWindow = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "drawingWindow") return top;
        return static_cast<QWidget*>(nullptr);
    };
    ASSERT_TRUE(drawingWindow() && drawingWindow()->isVisible());
    bool shownBehindThePicker = true;
    dialogs.expect("Enter Release Number", [&](QDialog&) {
        shownBehindThePicker = drawingWindow()->isVisible();
        typeKeys("1234-1{Enter}{Enter}");
    });
    keepsTextHeight();
    clickButton(window(), "cmdNewrelease");
    EXPECT_FALSE(shownBehindThePicker);
    EXPECT_TRUE(drawingWindow()->isVisible());
    EXPECT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-1");
}

// The release just opened heads the list of recent releases when the next is chosen, a new one as well as one that
// had its file before it was chosen.
TEST_F(ReleaseLifeFlow, TheReleaseOpenedHeadsThePickersListAtTheNextChoice) {
    typeFirstJobAndRelease();
    ASSERT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-1");
    QStringList listed;
    dialogs.expect("Enter Release Number", [&](QDialog& picker) {
        const auto& list = widgetNamed<QListWidget>(picker, "List1");
        for (int row = 0; row < list.count(); ++row) listed.push_back(list.item(row)->text().left(12).trimmed());
        typeKeys("1234-1{Enter}{Enter}");
    });
    keepsTextHeight();
    clickButton(window(), "cmdNewrelease");
    EXPECT_EQ(listed, QStringList{"1234-1"});
}

TEST_F(ReleaseLifeFlow, IsWeighedAndCharted) {
    openRelease({tenFootBars(100, "", "A"), tenFootBars(200)});
    Workstation& workstation = application->workstation();
    const auto showsReport = [&](const char* title, const char* text) {
        dialogs.expect(title, [&workstation, text](QDialog& viewer) {
            const std::string report = workstation.disk.read(workstation.shop.settings.reportFile);
            EXPECT_TRUE(contains(report, text)) << report;
            viewer.close();
        });
    };

    dialogs.type("Total Weight", "W1000{Enter}").type("3,129 lbs = 1.6 tons", "{Enter}");
    showsReport("F field values", "=A , the weight is:    1,043 lbs");
    showsReport("ranges of line numbers", "Lines 2 thru 2, the weight is:    2,086 lbs");
    clickButton(window(), "cmdTotalweight");

    choosesFromMenu("cmdViewotalschart").type("rather than Linear Feet", "y");
    showsReport("Totals Chart", "Total             300      3129");
    clickButton(window(), "cmdMiscmenu");
}

TEST_F(ReleaseLifeFlow, TypingGoesOnInTheGridAfterAPickInTheDrawing) {
    openRelease(countingLines(1));

    QStringList points{"10,0", "@240,0"};
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        const QWidget* entry = QApplication::focusWidget();
        if (points.empty() || !entry || entry->objectName() != "drawingEntry") return;
        EXPECT_FALSE(window().inFront());
        typeKeys(points.takeFirst().toStdString() + "{Enter}");
    });
    hand.start(1);
    dialogs.expect("Span/Spacing", [this](QDialog& span) {
        EXPECT_EQ(span.parentWidget(), &window());
        typeKeys("{End}1-0{Enter}");
    });
    typeKeys("{Enter}SSP{Enter}");
    typeKeys("6{Enter}");
    EXPECT_EQ(quantities(), Quantities{21});
    EXPECT_EQ(window().contents().list[1].szGr.trimmed(), "6");
}

TEST_F(ReleaseLifeFlow, ClosingInLengthModeSavesWhatWasTypedBefore) {
    const std::string path = openRelease(countingLines(2));
    Workstation& workstation = application->workstation();
    typeKeys("{Enter}42");

    dialogs.type("Reverse Length Mode", "n").type("Nothing is saved", "{Enter}");
    clickButton(window(), "cmdLenmode");
    clickButton(window(), "cmdSavefile");
    EXPECT_EQ(quantitiesOf(loadBarLines(path, workstation.store)), (Quantities{1, 2}));
    EXPECT_TRUE(window().close());
    EXPECT_EQ(quantitiesOf(loadBarLines(path, workstation.store)), (Quantities{42, 2}));
}

TEST_F(ReleaseLifeFlow, ClosingAfterAFailedSaveAsksFirst) {
    const std::string path = openRelease(countingLines(2));
    typeKeys("{Enter}42{Enter}");

    QDir data(home.filePath("C/QUENRA/DATA"));
    ASSERT_TRUE(data.rename("BARLISTS", "GONE"));
    dialogs.type("Release 1234-1 was NOT saved", "{Enter}").type("Leave it anyway", "{Enter}");
    clickButton(window(), "cmdSavefile");
    EXPECT_FALSE(window().close());

    ASSERT_TRUE(data.rename("GONE", "BARLISTS"));
    EXPECT_TRUE(window().close());
    EXPECT_EQ(quantitiesOf(loadBarLines(path, application->workstation().store)), (Quantities{42, 2}));
}

// What a crash or another program leaves beside a release is told of as the release opens, by name, and the release
// opens all the same; a drawing cut off names the copy that brings it back.
TEST_F(ReleaseLifeFlow, DamagedFilesBesideTheReleaseAreToldOfByName) {
    start();
    Workstation& workstation = application->workstation();
    Disk& disk = workstation.disk;
    const std::string path = storeRelease("1234-1", countingLines(3), workstation);
    const std::string record = path + ".SAVING";
    disk.replace(record, junkBytes(200, 3));
    disk.replace(withExtension(path, ".DEC"), junkBytes(2 * 258, 4));
    const auto shows = [](std::vector<std::string> parts) {
        return [parts](QDialog& message) {
            const std::string text = shownText(message);
            for (const std::string& part : parts) EXPECT_TRUE(contains(text, part)) << text;
            typeKeys("{Enter}");
        };
    };

    picks("1234-1");
    dialogs.expect("Damaged Save Record Removed", shows({record, "The save has been undone"}));
    keepsTextHeight().type("Browse for Prototype", "n");
    dialogs.expect("Call Records Mended", shows({"2 call record(s) could not be read"}));
    window().chooseFirstRelease();
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));
    EXPECT_FALSE(disk.info(record));
    EXPECT_TRUE(window().close());

    const std::string drawing = shop().cad.drawingFolder + "1234-1.DXF";
    const std::string copy = shop().cad.drawingFolder + "BACKDWG\\1234-1.DXF";
    const std::string whole = disk.read(drawing);
    ASSERT_EQ(disk.read(copy), whole);
    disk.replace(drawing, whole.substr(0, whole.size() / 2));

    start();
    picks("1234-1");
    keepsTextHeight();
    dialogs.expect("Drawing NOT Opened", [&](QDialog& message) {
        const std::string text = shownText(message);
        EXPECT_TRUE(contains(text, "the drawing is cut off here")) << text;
        EXPECT_TRUE(contains(text, copy + "\n\nTo bring it back, copy it over\n" + drawing)) << text;
        disk.copy(copy, drawing); // as the message says
        typeKeys("{Enter}");
    });
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));
    EXPECT_EQ(disk.read(drawing), whole);
}

} // namespace
} // namespace torvik
