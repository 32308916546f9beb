/*
 * Drives callouts and their text height through the program's own window, from buttons and prompts
 * to the list, the call records, the grid and the release's settings file. Answers to dialogs are
 * queued before the step that opens them, since that step waits for them. The last test follows
 * the height through one release: 12 typed, 4 picked from the list, 4 offered after a restart, 8
 * set from the setup menu.
 */
#include "core/shop.h"
#include "support/qt/running_program.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace torvik {
namespace {

struct CalloutFlow : RunningProgram {
    /// Opens TxHt's list of heights.
    QListWidget& textHeights() {
        // The click returns with the list still open, so its window can be looked up next; a
        // caller that picks no height closes it itself.
        clickButton(window(), "cmdTextht");
        return *widgetNamed<QDialog>(window(), "ComboTextht").findChild<QListWidget*>();
    }
};

TEST_F(CalloutFlow, ATypedRangeIsChosenAndDrawnAtAPickedPoint) {
    openRelease(countingLines(3));
    QStringList points{"10,100"};
    QTimer hand;
    // The click on cmdAutocadcall waits for the point, so this timer types it once the drawing's
    // entry has the focus.
    QObject::connect(&hand, &QTimer::timeout, [&] {
        const QWidget* entry = QApplication::focusWidget();
        if (points.empty() || !entry || entry->objectName() != "drawingEntry") return;
        typeKeys(points.takeFirst().toStdString() + "{Enter}");
    });
    hand.start(1);
    dialogs.type("Torvik Callout Lines", "n").expect("CADfrmzALinputs", [](QDialog& choices) {
        saveScreenshot(choices, "callout_choices");
        EXPECT_FALSE(widgetNamed<QRadioButton>(choices, "OptFormat8").isEnabled());
        EXPECT_TRUE(widgetNamed<QRadioButton>(choices, "optFormat6").isChecked()) << "the first callout's format";
        clickButton(choices, "optFormat1");
        // 1 to 3 covers the whole list, which is why every line is expected to carry call 1 below.
        widgetNamed<QLineEdit>(choices, "txtLinenumberstart").setText("1");
        widgetNamed<QLineEdit>(choices, "txtLinenumberend").setText("3");
        widgetNamed<QLineEdit>(choices, "txtALheading").setText("WALL");
        clickButton(choices, "cmdOkay");
    });
    shop().cad.calloutZoomSeconds = 0.01;
    clickButton(window(), "cmdAutocadcall");
    // Read before any wait, since qWaitFor runs the event loop in which the window comes back; the
    // zoom of 0.01 s set above keeps that well inside its 2000 ms.
    EXPECT_FALSE(window().inFront()) << "aside while the callout is zoomed to";
    EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
    for (const BarlineRecord& line : list().lines()) {
        EXPECT_EQ(line.callNo, 1);
        EXPECT_TRUE(line.calloutOnDrawing);
    }
    const DrawingCompanions& companions = window().contents().companions;
    EXPECT_EQ(companions.findCall(1)->calloutHeading.trimmed(), "WALL");
    EXPECT_GT(
        std::ranges::count_if(companions.entityLinks, [](const EntityLinkRecord& l) { return l.callNumber == 1; }), 20);

    // The grid shows the call, and a double click on its number opens the choices that drew it, for its lines.
    QTableView& grid = widgetNamed<QTableView>(window(), "zgrid");
    const QAbstractItemModel& page = *grid.model();
    const auto columnOf = [&page](const QString& header) {
        int column = 0;
        while (column < page.columnCount() && page.headerData(column, Qt::Horizontal) != header) ++column;
        return column;
    };
    EXPECT_EQ(page.index(1, columnOf("Ca#")).data().toString().trimmed(), "1");
    EXPECT_EQ(page.index(1, columnOf("C")).data().toString().trimmed(), "X");
    dialogs.expect("CADfrmzALinputs", [](QDialog& choices) {
        EXPECT_TRUE(widgetNamed<QRadioButton>(choices, "optFormat1").isChecked());
        EXPECT_EQ(widgetNamed<QLineEdit>(choices, "txtALheading").text(), "WALL");
        EXPECT_EQ(widgetNamed<QLineEdit>(choices, "txtLinenumberstart").text().trimmed(), "1");
        EXPECT_EQ(widgetNamed<QLineEdit>(choices, "txtLinenumberend").text().trimmed(), "3");
        clickButton(choices, "cmdCancel");
    });
    // A double click reaches the grid as a click and then the double click.
    const QPoint number = grid.visualRect(page.index(1, columnOf("Ca#"))).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, number);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, number);
}

TEST_F(CalloutFlow, TheListOfTextHeightsSetsTheHeight) {
    openRelease(countingLines(1));
    QListWidget& heights = textHeights();
    EXPECT_EQ(heights.count(), 21);
    EXPECT_EQ(heights.currentItem()->text(), " 4 inch") << "the release's height is chosen";
    // Emitting the signal stands in for a click on the row: item 3 gives 6, as item 1 gives 4 in
    // the next test.
    emit heights.itemClicked(heights.item(3));
    EXPECT_DOUBLE_EQ(shop().cad.calloutHeight, 6);
}

// A height picked from the list, or set from the setup menu, is the release's: left and opened again, the release
// offers it, and taking it as offered keeps it.
TEST_F(CalloutFlow, AHeightPickedFromTheListIsOfferedWhenTheReleaseIsOpenedAgain) {
    start();
    storeRelease("1234-1", countingLines(1), application->workstation());
    picks("1234-1");
    dialogs.type("Text Height", "{Ctrl+A}12{Enter}").type("Width Scale Factor", "1{Enter}");
    dialogs.type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    QListWidget& heights = textHeights();
    EXPECT_EQ(heights.currentItem()->text(), " 12 inch");
    emit heights.itemClicked(heights.item(1));
    // Asserted, because the second half needs the first session ended.
    ASSERT_TRUE(window().close());

    start();
    picks("1234-1");
    // Enter takes the height as offered, so a 4 here and in the list below shows that the pick
    // replaced the 12 typed at the first opening.
    const auto offered = [](QDialog& box) {
        const auto* answer = box.findChild<QLineEdit*>();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->text().trimmed(), "4");
        typeKeys("{Enter}");
    };
    dialogs.expect("Text Height", offered).type("Width Scale Factor", "{Enter}");
    window().chooseFirstRelease();
    QListWidget& offeredHeights = textHeights();
    EXPECT_EQ(offeredHeights.currentItem()->text(), " 4 inch") << "the height in force";
    offeredHeights.window()->close();

    dialogs
        .expect("CADfrmSetup",
                [](QDialog& menu) {
                    clickButton(menu, "cmdSettextheight");
                    clickButton(menu, "cmdExit");
                })
        .type("Text Height", "{Ctrl+A}8{Enter}")
        .type("Width Scale Factor", "{Enter}");
    clickButton(window(), "cmdSetup");
    // Read with the release still open, so the 8 on the first line came from the setup menu and
    // not from closing.
    QFile settings(home.filePath("C/QUENRA/DATA/BARLISTS/1234-1.DES"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readLine().trimmed(), "8") << "written when the setup menu sets it";
}

} // namespace
} // namespace torvik
