#include "core/files/bar_list_files.h"
#include "core/shop.h"
#include "screens/drawing/drawing_canvas.h"
#include "support/bent_line.h"
#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"
#include "support/stored_release.h"
#include "support/straight_line.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <set>

// The release's drawing worked out by hand from the rules of opening, saving and closing it and of the tools that
// act on what is selected in it, typed into the real windows and read back from the files.
namespace torvik {
namespace {

class WorkedDrawingSession : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    QString drawingPath() const { return home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"); }
    QString backup(const char* extension) const {
        return home.filePath(QString("C/QUENRA/DATA/CADDWGS/BACKDWG/1234-1.") + extension);
    }
    static std::optional<QByteArray> bytesOf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    }

    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    /// Draws the line's bar in section from `at`, along X.
    void drawsBar(LineNo line, const QString& at) {
        points = {at, "@10,0"};
        dialogs.type("Draw bar in", "{Enter}");
        doubleClicks(grid(), line, "Typ");
        EXPECT_TRUE(points.empty());
    }

    QStringList points;
    QTimer hand;
};

// A release whose drawing is missing, the prototype refused: a new drawing stands under the release's name before
// anything is drawn or saved; saved, it has the program's application registered, polylines generated along their
// whole length, and architectural units for an imperial job. There was no drawing to copy as it stood at the opening.
TEST_F(WorkedDrawingSession, AMissingDrawingWithoutAPrototypeIsMadeUnderTheReleaseName) {
    openRelease({straightLine(4, "5", 480)});
    ASSERT_TRUE(QFile::exists(drawingPath()));
    EXPECT_FALSE(QFile::exists(backup("DWY")));
    clickButton(window(), "cmdSavefile");

    QProcess python;
    python.start("/usr/bin/python3", {"-c", R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
print('Torvik' in doc.appids, doc.header.get('$PLINEGEN'), doc.header.get('$LUNITS'), doc.dxfversion)
)",
                                      drawingPath()});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.readAllStandardOutput().trimmed().toStdString(), "True 1 4 AC1015")
        << python.readAllStandardError().toStdString();
}

// The settings file holds ten lines: a longer one is read for its first ten, and the opening writes them back, the
// text height and width factor as typed, each line ended by CR LF.
TEST_F(WorkedDrawingSession, ASettingsFileOfTwelveLinesIsWrittenBackAsTen) {
    start();
    storeRelease("1234-1", {straightLine(4, "5", 480)}, application->workstation());
    QFile settings(home.filePath("C/QUENRA/DATA/BARLISTS/1234-1.DES"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("9\r\n0.8\r\nBend Schedule has been done\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten\r\n"
                   "eleven\r\ntwelve\r\n");
    settings.close();
    picks("1234-1");
    dialogs.type("Text Height", "{Ctrl+A}4{Enter}")
        .type("Width Scale Factor", "{Ctrl+A}1{Enter}")
        .type("Browse for Prototype", "n");
    window().chooseFirstRelease();

    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll().toStdString(),
              "4\r\n1\r\nBend Schedule has been done\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten\r\n");
}

// Each close with backups copies the drawing to BACKDWG, and to the .DWX copy only when the drawing is more than 200
// bytes longer than that copy: the first close finds no copy and makes it; after the bar is taken away the drawing is
// shorter, so the .DWX copy keeps the drawing with the bar. The opening copies the drawing as it stands on disk.
TEST_F(WorkedDrawingSession, TheLargestCopyOnlyGrowsWhileTheClosedCopyFollowsTheDrawing) {
    openRelease({bentLine("17", dimsOf("B48 C192 D48")), straightLine(4, "5", 480)});
    drawsBar(1, "0,0");
    ASSERT_TRUE(window().close());
    const std::optional<QByteArray> withBar = bytesOf(drawingPath());
    ASSERT_TRUE(withBar);
    EXPECT_EQ(bytesOf(backup("DXF")), withBar);
    EXPECT_EQ(bytesOf(backup("DWX")), withBar);

    start();
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    EXPECT_EQ(bytesOf(backup("DWY")), withBar);
    dialogs.type("Delete Line  1", "y");
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Lin"));
    typeKeys("{Del}");
    ASSERT_TRUE(window().close());
    const std::optional<QByteArray> without = bytesOf(drawingPath());
    ASSERT_TRUE(without);
    ASSERT_LT(without->size(), withBar->size());
    EXPECT_EQ(bytesOf(backup("DXF")), without);
    EXPECT_EQ(bytesOf(backup("DWX")), withBar);
}

// Lines 2, 3, 4 and 7 are drawn; line 1, which the cursor leaves for line 2, takes call 1 as it goes, so the bars
// are calls 2 to 5. A window round the whole drawing selects them all; the call numbers are listed in order, and the
// line numbers run together as 2-4, then 7, each followed by two blanks. Each line weighs Int(pieces x 20 ft x 1.043
// + 0.5) pounds: 10, 20, 30 and 40 #5 give 209, 417, 626 and 834, in all 2,086 lb; 2086 x 0.0005 = 1.043 tons, shown
// as 1.0; 2086 / 2.2046 = 946.2 kg, 0.9 metric tons. No line has its F column set, so that part of the report stays
// out.
TEST_F(WorkedDrawingSession, TheCallsLinesAndWeightsOfASelectionAreReported) {
    const auto bar = [](int pieces) {
        BarlineRecord line = bentLine("17", dimsOf("B48 C864 D48"));
        line.qty = pieces;
        line.mark = "501";
        line.tagLen = 4 * 240;
        return line;
    };
    openRelease({straightLine(2, "4", 480), bar(10), bar(20), bar(30), straightLine(2, "4", 480),
                 straightLine(2, "4", 480), bar(40)});
    drawsBar(2, "0,0");
    drawsBar(3, "0,-100");
    drawsBar(4, "0,-200");
    drawsBar(7, "0,-300");

    QTimer selecting;
    QObject::connect(&selecting, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != "drawingWindow" || !top->isVisible() || window().inFront()) continue;
            auto& canvas = widgetNamed<DrawingCanvas>(*top, "drawingCanvas");
            for (const Point corner : {Point{-100, -400}, Point{400, 100}})
                QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.viewport().toScreen(corner).toPoint());
            QTest::keyClick(top, Qt::Key_Return);
            selecting.stop();
        }
    });
    selecting.start(5);
    std::string report;
    choosesFromMenu("cmdSelectonscreenshowcallslinesandfvals")
        .expect("Show all call numbers, line numbers and F field values for a Cad Screen selection",
                [&](QDialog& box) {
                    for (const QLabel* label : box.findChildren<QLabel*>())
                        if (label->text().contains("Total Lines")) report = label->text().remove('\r').toStdString();
                    typeKeys("{Enter}");
                })
        .type("Pick another selection set?", "n")
        .type("Go directly to Line #2", "n");
    clickButton(window(), "cmdMiscmenu");

    const std::string rule(80, '_');
    EXPECT_EQ(report,
              "F field values are:   \n\nCall numbers are :   2  3  4  5  \n\nLine numbers are:   2-4  7  \n\n" + rule +
                  "\n\n\n4 = Total Lines you selected\n\nThe selected Lines fall into this range of Line "
                  "Numbers: 2 thru 7\n\n2,086 lbs = 1.0 tons  ( 946 kg = 0.9 metric tons ) = Weight of All "
                  "Lines in these call numbers\n");
}

// The library export stores the drawing, the detailing file as the command saved it, and the links and calls under
// the title typed, cleaned of what a file name cannot hold and upper-cased: a.b/c is ABC. Inside the library's DXF
// each entity of a call carries the mark "HANDLE = " and its handle, " - LIB = " and the title; the drawing itself
// keeps no mark. The report names the library path without an extension.
TEST_F(WorkedDrawingSession, TheLibraryExportStoresTheReleaseUnderItsCleanedTitle) {
    openRelease({bentLine("17", dimsOf("B48 C192 D48")), straightLine(4, "5", 480)});
    drawsBar(1, "0,0");
    std::string report;
    dialogs.type("Export or Import", "1{Enter}")
        .type("Torvik Library Export", "{Ctrl+A}a.b/c{Enter}")
        .expect("Successful Library Export", [&](QDialog& box) {
            for (const QLabel* label : box.findChildren<QLabel*>())
                if (label->text().contains("Exported")) report = label->text().remove('\r').toStdString();
            typeKeys("{Enter}");
        });
    clickButton(window(), "cmdLibrary");
    EXPECT_EQ(report, "C:\\QUENRA\\DATA\\CADDWGS\\DWGLIBRARY\\ABC\n\nLibrary drawing successfully Exported");

    const QString library = home.filePath("C/QUENRA/DATA/CADDWGS/DWGLIBRARY/ABC.");
    const QString release = home.filePath("C/QUENRA/DATA/BARLISTS/1234-1.");
    // The command's save left the drawing on disk as it was, without the bar, and wrote what that drawing holds. The
    // library takes the open drawing, and with it the lines as that drawing shows them: line 1 is called out by its
    // bar, whose label is its handle; all else is the saved file's.
    DataStore& store = application->workstation().store;
    const std::vector<BarlineRecord> saved = loadBarLines("C:\\QUENRA\\DATA\\BARLISTS\\1234-1.DET", store);
    std::vector<BarlineRecord> shown = saved;
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_FALSE(shown[0].calloutOnDrawing);
    shown[0].calloutOnDrawing = true;
    shown[0].cadEntityHandle = window().contents().list[1].cadEntityHandle;
    EXPECT_FALSE(shown[0].cadEntityHandle.blank());
    EXPECT_EQ(loadBarLines("C:\\QUENRA\\DATA\\CADDWGS\\DWGLIBRARY\\ABC.DET", store), shown);
    EXPECT_EQ(bytesOf(library + "DET")->left(3000), bytesOf(release + "DET")->left(3000));

    QProcess python;
    python.start("/usr/bin/python3", {"-c", R"(
import ezdxf, sys
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if e.has_xdata('Torvik'):
        marks = [v for c, v in e.get_xdata('Torvik') if 'HANDLE =' in str(v)]
        print(e.dxftype(), marks == ['HANDLE = ' + e.dxf.handle + ' - LIB = ABC'])
)",
                                      library + "DXF"});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.readAllStandardOutput().toStdString(), "POLYLINE True\nTEXT True\n")
        << python.readAllStandardError().toStdString();
    clickButton(window(), "cmdSavefile");
    EXPECT_FALSE(bytesOf(drawingPath())->contains("HANDLE ="));
    // Saved with the drawing, the release's links and calls are those that the library took.
    for (const char* extension : {"DEE", "DEC"}) {
        EXPECT_EQ(bytesOf(library + extension), bytesOf(release + extension)) << extension;
        EXPECT_TRUE(bytesOf(library + extension)) << extension;
    }
}

// Exported and brought back at 100,0, the library's lines follow the list's. The export gave line 2 call 2; in the
// library's own list, saved before that, it had none, so it takes the one after the library's highest, 2. Every
// library call then moves up by the list's highest call, 2: the bar's line is call 3, the straight line call 4. The
// bar's entities come in moved to the point picked, linked to call 3 under their new handles, and call 3 keeps the
// bar's place moved with them, so that a redraw puts it where it now stands.
TEST_F(WorkedDrawingSession, ALibraryDrawingImportedBackFollowsTheListUnderCallsAboveItsOwn) {
    BarlineRecord bar = bentLine("17", dimsOf("B48 C192 D48"));
    bar.mark = "501";
    bar.tagLen = 4 * 72;
    openRelease({bar, straightLine(4, "5", 480)});
    drawsBar(1, "0,0");
    dialogs.type("Export or Import", "1{Enter}")
        .type("Torvik Library Export", "{Ctrl+A}ABC{Enter}")
        .type("Successful Library Export", "{Enter}");
    clickButton(window(), "cmdLibrary");
    ASSERT_EQ(list()[2].callNo, 2);

    std::string report;
    points = {"100,0"};
    dialogs.type("Export or Import", "2{Enter}")
        .type("Browse for Library Drawing to Import?", "y")
        .expect("winseek",
                [](QDialog& search) {
                    auto& files = widgetNamed<QListWidget>(search, "filList");
                    files.setCurrentItem(files.findItems("ABC.DXF", Qt::MatchFixedString).value(0));
                    clickButton(search, "cmdExit");
                })
        .type("Import Library Drawing File ABC ?", "y")
        .expect("Successful Library Import", [&](QDialog& box) {
            for (const QLabel* label : box.findChildren<QLabel*>())
                if (label->text().contains("imported")) report = label->text().remove('\r').toStdString();
            typeKeys("{Enter}");
        });
    clickButton(window(), "cmdLibrary");
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(
        report.starts_with("C:\\QUENRA\\DATA\\CADDWGS\\DWGLIBRARY\\ABC.DXF\n\nLibrary drawing successfully imported"))
        << report;

    std::vector<std::pair<std::string, int>> lines;
    for (LineNo i = 3; i <= list().size(); ++i)
        if (list()[i].qty != 0) lines.emplace_back(list()[i].typ.trimmed(), list()[i].callNo);
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{{"17", 3}, {"", 4}}));
    const DrawingCompanions& companions = window().contents().companions;
    ASSERT_NE(companions.findCall(3), nullptr);
    EXPECT_EQ(companions.findCall(3)->referenceX, 100);
    EXPECT_EQ(companions.findCall(3)->calloutFormat, 11);

    clickButton(window(), "cmdSavefile");
    const QByteArray drawn = *bytesOf(drawingPath());
    std::set<std::string> first, imported;
    for (const EntityLinkRecord& link : companions.entityLinks) {
        if (link.callNumber == 1) first.insert(link.entityHandle.trimmed());
        if (link.callNumber != 3) continue;
        imported.insert(link.entityHandle.trimmed());
        EXPECT_TRUE(drawn.contains(QByteArray::fromStdString("\n  5\r\n" + link.entityHandle.trimmed() + "\r")))
            << link.entityHandle.trimmed();
    }
    EXPECT_EQ(imported.size(), first.size()) << "the bar and its label";
    for (const std::string& handle : imported) EXPECT_FALSE(first.contains(handle)) << handle;
    EXPECT_TRUE(imported.contains(list()[3].cadEntityHandle.trimmed())) << "the label of the imported line";
}

} // namespace
} // namespace torvik
