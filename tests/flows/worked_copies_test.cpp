#include "core/doors/disk.h"
#include "core/files/companion_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_weight.h"
#include "core/records/record_codec.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "screens/drawing/drawing_canvas.h"
#include "support/bent_line.h"
#include "support/function_keys.h"
#include "support/junk_bytes.h"
#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <fmt/core.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <map>
#include <sstream>

// Callouts and drawn bars copied or mirrored in the real windows, worked out by hand: the copies' call numbers, the
// lines added and their quantities, the call records' points, and where each drawn entity stands after the copy's
// quantity is changed, the list saved and the program started again. The saved drawing is read back with
// python3-ezdxf; the links tie each of its entities to its call.
namespace torvik {
namespace {

/// An entity of the saved drawing as ezdxf reads it: a text's insertion point and words, a polyline's extent.
struct DrawnEntity {
    std::string type;
    Handle handle;
    Box box{}; ///< A text's insertion point as a box of no size.
    std::string text;
    Point first{}; ///< A polyline's first and last vertex.
    Point last{};
    Box extent{}; ///< What it covers; a text's letters, without the blanks after them.
};

std::vector<DrawnEntity> drawnEntities(const QString& path) {
    const char* script = R"(
import ezdxf, sys
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    t = e.dxftype()
    if t == 'TEXT':
        p, h = e.dxf.insert, e.dxf.height
        # Left-aligned and level, a text covers its letters, each 0.9 of its height wide.
        right = p.x + len(e.dxf.text.rstrip()) * 0.9 * h * e.dxf.width
        level = e.dxf.halign == 0 and e.dxf.rotation == 0
        print(t, e.dxf.handle, p.x, p.y, p.x, p.y, e.dxf.text.replace(' ', '_') or '_', 0, 0, 0, 0,
              p.x, p.y, right if level else p.x, p.y + h if level else p.y)
    elif t in ('LWPOLYLINE', 'POLYLINE'):
        p = [(x, y) for x, y in e.get_points('xy')] if t == 'LWPOLYLINE' else [
            (v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        box = (min(x for x, y in p), min(y for x, y in p), max(x for x, y in p), max(y for x, y in p))
        print('POLYLINE', e.dxf.handle, *box, '_', p[0][0], p[0][1], p[-1][0], p[-1][1], *box)
    elif t == 'CIRCLE':
        c, r = e.dxf.center, e.dxf.radius
        box = (c.x - r, c.y - r, c.x + r, c.y + r)
        print(t, e.dxf.handle, *box, '_', 0, 0, 0, 0, *box)
    else:
        print(t, e.dxf.handle, 0, 0, 0, 0, '_', 0, 0, 0, 0, 0, 0, 0, 0)
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<DrawnEntity> entities;
    std::istringstream lines(python.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        DrawnEntity entity;
        fields >> entity.type >> entity.handle >> entity.box.left >> entity.box.bottom >> entity.box.right >>
            entity.box.top >> entity.text >> entity.first.x >> entity.first.y >> entity.last.x >> entity.last.y >>
            entity.extent.left >> entity.extent.bottom >> entity.extent.right >> entity.extent.top;
        entities.push_back(entity);
    }
    return entities;
}

/// The entities that the links give to `call`, each as type, words and extent rounded to a thousandth, so that two
/// calls drawn alike compare equal once one is shifted.
std::multiset<std::string> drawnOfCall(const std::vector<DrawnEntity>& drawn, const DrawingCompanions& companions,
                                       int call, Point shift = {}) {
    std::set<Handle> linked;
    for (const EntityLinkRecord& link : companions.entityLinks)
        if (link.callNumber == call) linked.insert(link.entityHandle.trimmed());
    const auto rounded = [](double value) { return std::to_string(std::lround(value * 1000)); };
    std::multiset<std::string> shown;
    for (const DrawnEntity& entity : drawn) {
        if (!linked.contains(entity.handle)) continue;
        shown.insert(entity.type + " " + entity.text + " " + rounded(entity.box.left + shift.x) + "," +
                     rounded(entity.box.bottom + shift.y) + " " + rounded(entity.box.right + shift.x) + "," +
                     rounded(entity.box.top + shift.y));
    }
    return shown;
}

/// The corners of a window that takes in every entity of `call`.
std::pair<Point, Point> around(const std::vector<DrawnEntity>& drawn, const DrawingCompanions& companions, int call,
                               double margin) {
    std::set<Handle> linked;
    for (const EntityLinkRecord& link : companions.entityLinks)
        if (link.callNumber == call) linked.insert(link.entityHandle.trimmed());
    Box box{1e9, 1e9, -1e9, -1e9};
    for (const DrawnEntity& entity : drawn) {
        if (!linked.contains(entity.handle)) continue;
        box = {std::min(box.left, entity.extent.left), std::min(box.bottom, entity.extent.bottom),
               std::max(box.right, entity.extent.right), std::max(box.top, entity.extent.top)};
    }
    return {{box.left - margin, box.bottom - margin}, {box.right + margin, box.top + margin}};
}

/// The 17 of 10 #5, B 1-00, C 4-00, D 1-00, mark 501.
BarlineRecord hookedBar() {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C192 D48"));
    hooked.qty = 10;
    hooked.mark = "501";
    hooked.tagLen = 4 * 72;
    return hooked;
}

class WorkedCopies : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    QString drawingPath() { return home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"); }
    const DrawingCompanions& companions() { return window().contents().companions; }

    /// Calls out lines 1 and 2 in format 1, no heading, with the text's place picked at `at`. A detailing callout
    /// (format 6) offers to be moved and then a leader: both are given up.
    void callsOutTheTwoLines(const QString& at, bool detailing = false) {
        points = {at};
        if (detailing)
            points << "{Esc}"
                   << "{Esc}";
        dialogs.type("Torvik Callout Lines", "n").expect("CADfrmzALinputs", [detailing](QDialog& dialog) {
            clickButton(dialog, detailing ? "optFormat6" : "optFormat1");
            clickButton(dialog, "optLenimperial");
            widgetNamed<QLineEdit>(dialog, "txtLinenumberstart").setText("1");
            widgetNamed<QLineEdit>(dialog, "txtLinenumberend").setText("2");
            for (const char* box :
                 {"chkDrawboxes", "chkIncludenotes", "chkIncludeweight", "chkSort", "chkIncludecommentlines"})
                if (!detailing && widgetNamed<QCheckBox>(dialog, box).isChecked()) clickButton(dialog, box);
            clickButton(dialog, "cmdOkay");
        });
        shop().cad.calloutZoomSeconds = 0.01;
        clickButton(window(), "cmdAutocadcall");
        ASSERT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
        ASSERT_TRUE(points.empty()) << "the callout asked for no place";
    }

    enum class Corners { Clicked, Typed };

    /// Copies what a window from `from` to `to` takes in, with the copy-or-mirror answer and its two points. With the
    /// cursor on a used line, the copies are added at the end when asked.
    void copies(Point from, Point to, const char* copyOrMirror, const QStringList& then, bool cursorOnUsedLine = true,
                Corners corners = Corners::Clicked) {
        QObject::connect(&selecting, &QTimer::timeout, [this, from, to, then, corners] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() != "drawingWindow" || !top->isVisible() || window().inFront()) continue;
                auto& canvas = widgetNamed<DrawingCanvas>(*top, "drawingCanvas");
                for (const Point corner : {from, to}) {
                    if (corners == Corners::Typed)
                        typeKeys(fmt::format("{},{}{{Enter}}", corner.x, corner.y));
                    else
                        QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.viewport().toScreen(corner).toPoint());
                }
                QTest::keyClick(top, Qt::Key_Return);
                selecting.stop();
                points = then;
            }
        });
        selecting.start(5);
        dialogs.type("Total Callouts you selected", "{Enter}").type("Copy --OR-- Copy and Mirror?", copyOrMirror);
        if (cursorOnUsedLine) dialogs.type("added at the END of the file?", "{Enter}");
        dialogs.type("Procedure Successfully Completed", "{Enter}").type("ANOTHER COPY", "n");
        clickButton(window(), "cmdCopycallouts");
        EXPECT_TRUE(points.empty()) << "the copy asked for fewer points";
    }

    /// The bars (polylines) of each call that the links name; an entity that no live link names fails the test.
    std::map<int, int> linkedBars(const std::vector<DrawnEntity>& drawn) {
        std::map<int, int> polylines;
        for (const DrawnEntity& entity : drawn) {
            int call = 0;
            for (const EntityLinkRecord& link : companions().entityLinks)
                if (link.callNumber > 0 && link.entityHandle.trimmed() == entity.handle) call = link.callNumber;
            EXPECT_NE(call, 0) << entity.type << " " << entity.handle << " has no link";
            if (entity.type == "POLYLINE") ++polylines[call];
        }
        return polylines;
    }

    /// Draws line 1 as its bar by a double click on its Typ, in section from 100,100 to the right.
    void drawsLineOne() {
        points = {"100,100", "200,100"};
        dialogs.type("Draw bar in SECTION VIEW", "{Enter}");
        doubleClicks(grid(), 1, "Typ");
        ASSERT_TRUE(points.empty());
    }

    /// Types `qty` into the Qty of `line` and leaves the line by a click on line 1.
    void changesQty(LineNo line, const std::string& qty) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), line, "Qty"));
        typeKeys(qty + "{Enter}");
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Qty"));
    }

    /// Saves, starts the program again in the release, and checks that what was saved is what is read.
    void savesAndReopens() {
        clickButton(window(), "cmdSavefile");
        const BarList saved = list();
        const DrawingCompanions links = companions();
        ASSERT_TRUE(window().close());
        start();
        picks("1234-1");
        keepsTextHeight();
        window().chooseFirstRelease();
        ASSERT_EQ(list().size(), saved.size() - 1) << "the save leaves out the empty line at the end";
        for (LineNo line = 1; line < saved.size(); ++line) EXPECT_EQ(list()[line], saved[line]) << "line " << line;
        EXPECT_EQ(companions().callRecords, links.callRecords);
        // Every live link names an entity of the drawing, and every entity that a call drew has its link.
        std::set<Handle> inDrawing;
        for (const DrawnEntity& entity : drawnEntities(drawingPath())) inDrawing.insert(entity.handle);
        for (const EntityLinkRecord& link : companions().entityLinks) {
            if (link.callNumber != 0) {
                EXPECT_TRUE(inDrawing.contains(link.entityHandle.trimmed())) << link.entityHandle.trimmed();
            }
        }
    }

    QStringList points;
    QTimer hand;
    QTimer selecting;
};

// Lines 1 and 2, 4 #5 at 20-06 and 3 #5 mark 501, called out together in format 1 with the text placed at 0,0:
// call 1, whose texts are the header QTY, SIZE, MK/LEN and a row a line (4, #5, 20-06; 3, #5, 501). The highest call
// number of the list is 1, so the copy's call is 2. Its lines are added at the end, behind line 2, as lines 3 and 4
// with the quantities 4 and 3 and call 2, and the empty line that the end grew by follows as line 5.
const std::vector<BarlineRecord> twoLines{straightLine(4, "5", 4 * (20 * 12 + 6)), straightLine(3, "5", 4 * 72, "501")};

// A plain copy with base 0,0 and displacement 100,-50 moves call 2's callout point by (100, -50). Once line 3's Qty is
// 6, call 2 is drawn again from there: its texts are call 1's moved by (100, -50), the 4 of the first row become 6.
TEST_F(WorkedCopies, ACopiedCalloutIsDrawnAgainWhereItWasPut) {
    openRelease(twoLines);
    callsOutTheTwoLines("0,0");
    clickButton(window(), "cmdSavefile");
    const CallRecord original = *companions().findCall(1);
    ASSERT_EQ(list()[1].callNo, 1);
    ASSERT_EQ(list()[2].callNo, 1);
    std::vector<DrawnEntity> drawn = drawnEntities(drawingPath());
    const std::multiset<std::string> call1 = drawnOfCall(drawn, companions(), 1);
    ASSERT_EQ(call1.size(), 6U) << "without a heading, no header row: three texts a line";

    const auto [from, to] = around(drawn, companions(), 1, 3);
    copies(from, to, "{Enter}", {"0,0", "100,-50"});
    ASSERT_EQ(list().size(), 5);
    EXPECT_EQ(list()[3].callNo, 2);
    EXPECT_EQ(list()[4].callNo, 2);
    EXPECT_EQ(list()[3].qty, 4);
    EXPECT_EQ(list()[4].qty, 3);
    EXPECT_TRUE(lineIsEmpty(list()[5], window().contents().units()));
    const CallRecord& copied = *companions().findCall(2);
    EXPECT_EQ(copied.calloutFormat, 1);
    EXPECT_NEAR(copied.calloutX, original.calloutX + 100, 1e-9);
    EXPECT_NEAR(copied.calloutY, original.calloutY - 50, 1e-9);

    changesQty(3, "6");
    ASSERT_EQ(list()[3].qty, 6);
    clickButton(window(), "cmdSavefile");
    drawn = drawnEntities(drawingPath());
    EXPECT_EQ(drawnOfCall(drawn, companions(), 1), call1) << "the original stays as it was";
    std::multiset<std::string> expected;
    for (std::string text : drawnOfCall(drawn, companions(), 1, {100, -50})) {
        if (text.starts_with("TEXT 4 ")) text.replace(5, 1, "6");
        expected.insert(text);
    }
    EXPECT_EQ(drawnOfCall(drawn, companions(), 2), expected);
    EXPECT_NEAR(companions().findCall(2)->calloutX, original.calloutX + 100, 1e-9);
    savesAndReopens();
    EXPECT_EQ(list()[3].qty, 6);
    EXPECT_EQ(drawnOfCall(drawnEntities(drawingPath()), companions(), 2), expected);
}

// Mirrored about the vertical line x = 200, call 2's callout point is 2 x 200 - x: a callout placed at 0,0 is
// placed at 400,0. The window that selects the callout is given by typed corners. Drawn again after its Qty is changed,
// its texts stand as call 1's do, 400 to the right, with the 4 of the first row become 6.
TEST_F(WorkedCopies, AMirroredCalloutIsDrawnAgainFromItsMirroredPoint) {
    openRelease(twoLines);
    callsOutTheTwoLines("0,0");
    clickButton(window(), "cmdSavefile");
    const CallRecord original = *companions().findCall(1);
    std::vector<DrawnEntity> drawn = drawnEntities(drawingPath());
    const auto [from, to] = around(drawn, companions(), 1, 3);
    copies(from, to, "n", {"200,0", "200,100"}, true, Corners::Typed);
    ASSERT_EQ(list().size(), 5);
    EXPECT_EQ(list()[3].callNo, 2);
    EXPECT_EQ(list()[4].qty, 3);
    EXPECT_NEAR(companions().findCall(2)->calloutX, 400 - original.calloutX, 1e-9);
    EXPECT_NEAR(companions().findCall(2)->calloutY, original.calloutY, 1e-9);

    changesQty(3, "6");
    clickButton(window(), "cmdSavefile");
    drawn = drawnEntities(drawingPath());
    std::multiset<std::string> expected;
    for (std::string text : drawnOfCall(drawn, companions(), 1, {400 - 2 * original.calloutX, 0})) {
        if (text.starts_with("TEXT 4 ")) text.replace(5, 1, "6");
        expected.insert(text);
    }
    EXPECT_EQ(drawnOfCall(drawn, companions(), 2), expected);
    savesAndReopens();
    EXPECT_EQ(drawnOfCall(drawnEntities(drawingPath()), companions(), 2), expected);
}

// The 17 of 10 #5, B 1-00, C 4-00, D 1-00, drawn in section from 100,100 to the right: its legs hang 12.00785 inches
// (305 mm) and its C is 47.36211 inches (1219 less the #5's 16 mm), so it covers x 100 to 147.36211, y 87.99215 to
// 100, drawn from 100,100. Mirrored about the horizontal line y = 0 it covers y -100 to -87.99215; drawn again the
// way it was first drawn, hanging down from its point, that point is 100,-87.99215. The copy is call 2, line 2 of
// 10 bars; its Qty made 12, it is drawn there again, and the original stays where it was.
TEST_F(WorkedCopies, ABarMirroredAboutAHorizontalLineIsDrawnAgainOverItsImage) {
    openRelease({hookedBar()});
    drawsLineOne();

    copies({90, 80}, {160, 105}, "n", {"0,0", "100,0"});
    ASSERT_EQ(list().size(), 3);
    EXPECT_EQ(list()[2].callNo, 2);
    EXPECT_EQ(list()[2].qty, 10);
    const CallRecord& record = *companions().findCall(2);
    EXPECT_EQ(record.calloutFormat, 11);
    EXPECT_NEAR(record.referenceX, 100, 1e-3);
    EXPECT_NEAR(record.referenceY, -87.99215, 1e-3);

    changesQty(2, "12");
    ASSERT_EQ(list()[2].qty, 12);
    clickButton(window(), "cmdSavefile");
    const auto bars = [this] {
        std::map<int, std::vector<Box>> of;
        for (const DrawnEntity& entity : drawnEntities(drawingPath())) {
            if (entity.type != "POLYLINE") continue;
            for (const EntityLinkRecord& link : companions().entityLinks)
                if (link.callNumber > 0 && link.entityHandle.trimmed() == entity.handle)
                    of[link.callNumber].push_back(entity.box);
        }
        return of;
    };
    const auto near = [](const std::vector<Box>& boxes, Box expected) {
        return boxes.size() == 1 && std::abs(boxes[0].left - expected.left) < 1e-3 &&
               std::abs(boxes[0].bottom - expected.bottom) < 1e-3 && std::abs(boxes[0].right - expected.right) < 1e-3 &&
               std::abs(boxes[0].top - expected.top) < 1e-3;
    };
    std::map<int, std::vector<Box>> drawn = bars();
    EXPECT_TRUE(near(drawn[1], {100, 87.99215, 147.36211, 100})) << "the original";
    EXPECT_TRUE(near(drawn[2], {100, -100, 147.36211, -87.99215})) << "the copy";
    savesAndReopens();
    drawn = bars();
    EXPECT_TRUE(near(drawn[2], {100, -100, 147.36211, -87.99215})) << "the copy, read again";
    EXPECT_EQ(list()[2].qty, 12);
}

// A drawn bar copied as line 2 of call 2, whose Qty is then made 12 and 14: each change draws the copy again, and the
// call record saved names the label drawn last, the text of the saved drawing that begins "14-".
TEST_F(WorkedCopies, ACopiedBarsRecordNamesTheLabelOfItsLastRedraw) {
    openRelease({hookedBar()});
    drawsLineOne();
    copies({90, 80}, {160, 105}, "{Enter}", {"0,0", "0,-50"});
    ASSERT_EQ(list()[2].callNo, 2);
    changesQty(2, "12");
    const Handle firstRedraw = companions().findCall(2)->textHandle.trimmed();
    changesQty(2, "14");
    clickButton(window(), "cmdSavefile");

    // Call 2 is the second record of 258 bytes; its label's handle is the 8 bytes from byte 178 of it.
    const std::string records =
        application->workstation().disk.read(withExtension(barListFilePath("1234-1", shop().settings), ".DEC"));
    ASSERT_GE(records.size(), 2 * 258U);
    Handle label = records.substr(258 + 178, 8);
    std::erase_if(label, [](char c) { return c == '\0' || c == ' '; });
    EXPECT_NE(label, firstRedraw) << "the label of the first redraw was erased by the second";
    const std::vector<DrawnEntity> drawn = drawnEntities(drawingPath());
    const auto text = std::ranges::find_if(drawn, [&](const DrawnEntity& e) { return e.handle == label; });
    ASSERT_NE(text, drawn.end()) << "the record names " << label << ", which the drawing does not hold";
    EXPECT_EQ(text->type, "TEXT");
    EXPECT_TRUE(text->text.starts_with("14-")) << text->text;
}

// A drawn bar of call 1, saved with its drawing, is copied 50 down as line 2 of call 2. The Misc. Menu's save writes
// the list with line 2, and beside it the links and records of the drawing on disk, which has no copy; choice 1 puts
// them back. The copy's bar and label stand in the drawing with no link, no record and a line that does not show them
// called out: they are linked again, and then erased as drawn after the save, each step told. Line 2 keeps call 2, so
// the next copy is call 3, and the saved drawing holds two bars, of calls 1 and 3, every entity of them linked.
TEST_F(WorkedCopies, ARevertAfterACopyLeavesNothingOfTheCopyBehind) {
    openRelease({hookedBar()});
    drawsLineOne();
    clickButton(window(), "cmdSavefile");
    const std::vector<DrawnEntity> saved = drawnEntities(drawingPath());

    copies({90, 80}, {160, 105}, "{Enter}", {"0,0", "0,-50"});
    ASSERT_EQ(list()[2].callNo, 2);
    choosesFromMenu("cmdReverttobackup").expect("Revert to", [](QDialog&) { typeKeys("1{Enter}"); });
    dialogs.type("SURE", "y").type("SURE", "y");
    std::string told;
    dialogs.expect("Drawing Brought Into Line With the Restored List", [&](QDialog& box) {
        told = shownText(box);
        typeKeys("{Enter}");
    });
    clickButton(window(), "cmdMiscmenu");
    EXPECT_TRUE(contains(told, "put back to its backup")) << told;
    EXPECT_TRUE(contains(told, "1 call(s) of the drawing that the restored list does not hold")) << told;
    EXPECT_TRUE(contains(told, "their 2 entity(ies) are erased")) << told;
    EXPECT_FALSE(contains(told, "linked again")) << told;
    EXPECT_EQ(list()[2].callNo, 2);
    EXPECT_FALSE(list()[2].calloutOnDrawing);

    // The revert leaves the cursor on the empty line at the end, where the copy goes.
    copies({90, 80}, {160, 105}, "{Enter}", {"0,0", "0,-50"}, false);
    ASSERT_EQ(list()[3].callNo, 3);
    clickButton(window(), "cmdSavefile");
    const std::vector<DrawnEntity> drawn = drawnEntities(drawingPath());
    EXPECT_EQ(drawn.size(), 2 * saved.size()) << "the bar and its copy, and nothing of the first copy";
    EXPECT_EQ(linkedBars(drawn), (std::map<int, int>{{1, 1}, {3, 1}}));
}

/// The open polylines (bars) and texts (labels) of a drawing.
std::pair<int, int> barsAndLabels(const std::vector<DrawnEntity>& drawn) {
    std::pair<int, int> counted;
    for (const DrawnEntity& entity : drawn) {
        if (entity.type == "POLYLINE") ++counted.first;
        if (entity.type == "TEXT") ++counted.second;
    }
    return counted;
}

class LostLinksInTheWindows : public WorkedCopies, public testing::WithParamInterface<bool> {};

// The bar of call 1 drawn and saved, the release left; its links then emptied, or cut by their last whole record.
// The bar and its label carry call 1 and, for one or both, no link: the opening tells it and links them again, so a
// change of Qty to 12 draws call 1 again in their place: one bar and one label reading 12, as many entities as before.
TEST_P(LostLinksInTheWindows, AreMadeAgainSoThatTheNextRedrawReplacesTheBar) {
    const std::string det = openRelease({hookedBar()});
    drawsLineOne();
    clickButton(window(), "cmdSavefile");
    const std::vector<DrawnEntity> before = drawnEntities(drawingPath());
    ASSERT_EQ(barsAndLabels(before), std::make_pair(1, 1));
    ASSERT_TRUE(window().close());

    Disk& disk = application->workstation().disk;
    const std::string links = withExtension(det, ".DEE");
    const std::string whole = disk.read(links);
    ASSERT_GE(whole.size(), 2 * recordSize<EntityLinkRecord>);
    ASSERT_EQ(whole.size() % recordSize<EntityLinkRecord>, 0U);
    disk.replace(links, GetParam() ? "" : whole.substr(0, whole.size() - recordSize<EntityLinkRecord>));
    start();
    picks("1234-1");
    keepsTextHeight();
    dialogs.type("Drawing Links Mended", "{Enter}");
    window().chooseFirstRelease();

    changesQty(1, "12");
    // Line 1 left for the empty line behind it.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 2, "Qty"));
    ASSERT_EQ(list()[1].qty, 12);
    clickButton(window(), "cmdSavefile");
    const std::vector<DrawnEntity> after = drawnEntities(drawingPath());
    EXPECT_EQ(barsAndLabels(after), std::make_pair(1, 1));
    EXPECT_EQ(after.size(), before.size());
    for (const DrawnEntity& entity : after)
        if (entity.type == "TEXT") {
            EXPECT_TRUE(entity.text.starts_with("12-")) << "[" << entity.text << "]";
        }
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, LostLinksInTheWindows, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Emptied" : "CutAtARecord");
                         });

struct RevertCase {
    const char* name;
    const char* choice;
    int line5Call;  ///< The call that line 5 holds once restored; 0 for no line 5.
    bool copySaved; ///< The copy is saved with the drawing before the menu.
};

void PrintTo(const RevertCase& revert, std::ostream* out) {
    *out << revert.name;
}

class RevertsAfterACopy : public WorkedCopies, public testing::WithParamInterface<RevertCase> {};

// Line 1 the hooked bar, lines 2 to 4 straight and not drawn: four lines, so every save makes the save set in
// DETBACK. The bar is drawn as call 1 and saved with the drawing; it is copied 50 down as line 5 of call 2, and the
// Misc. Menu's save writes five lines beside the drawing on disk, which has no copy. Choice 1 (X.DEK, replaced by
// the longer five lines) and choice 3 (the last save set, the menu's) bring back line 5 with call 2 and no callout;
// choice 2 (the set of the opening) brings back the four lines with no call at all. Either way nothing drawn after
// the restored save stays in the drawing, nor on disk, whether the copy had been saved with the drawing or not: with
// line 5 the next copy is call 3 and the drawing holds the bars of calls 1 and 3; without, line 1 drawn again is
// call 1, and the drawing holds that one bar and its label.
TEST_P(RevertsAfterACopy, LeaveNothingOfTheCopyBehind) {
    const RevertCase& revert = GetParam();
    openRelease({hookedBar(), straightLine(2, "5", 480), straightLine(3, "5", 480), straightLine(4, "5", 480)});
    drawsLineOne();
    clickButton(window(), "cmdSavefile");
    const std::vector<DrawnEntity> saved = drawnEntities(drawingPath());
    ASSERT_EQ(barsAndLabels(saved), std::make_pair(1, 1));

    copies({90, 80}, {160, 105}, "{Enter}", {"0,0", "0,-50"});
    ASSERT_EQ(list()[5].callNo, 2);
    if (revert.copySaved) clickButton(window(), "cmdSavefile");
    choosesFromMenu("cmdReverttobackup").expect("Revert to", [&](QDialog&) {
        typeKeys(std::string(revert.choice) + "{Enter}");
    });
    dialogs.type("SURE", "y").type("SURE", "y");
    // One word of what the drawing gave up, whether its links had to be made again or not.
    dialogs.type("Drawing Brought Into Line With the Restored List", "{Enter}");
    clickButton(window(), "cmdMiscmenu");
    for (const BarlineRecord& line : list().lines()) EXPECT_FALSE(line.calloutOnDrawing && line.callNo == 2);
    for (const EntityLinkRecord& link : companions().entityLinks) EXPECT_NE(link.callNumber, 2);

    // A kill now finds the drawing that the restored files go with: the bar of call 1 when line 1 shows it drawn,
    // nothing when it does not; the release opens again without a word of mending.
    EXPECT_EQ(drawnEntities(drawingPath()).size(), revert.line5Call != 0 ? saved.size() : 0U);
    start();
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    std::map<int, int> expected;
    if (revert.line5Call != 0) {
        ASSERT_EQ(list()[5].callNo, revert.line5Call);
        copies({90, 80}, {160, 105}, "{Enter}", {"0,0", "0,-50"});
        ASSERT_EQ(list()[6].callNo, 3);
        expected = {{1, 1}, {3, 1}};
    } else {
        // The opening gave line 1 its call; nothing was drawn then.
        for (const BarlineRecord& line : list().lines()) ASSERT_FALSE(line.calloutOnDrawing);
        for (const EntityLinkRecord& link : companions().entityLinks) ASSERT_EQ(link.callNumber, 0);
        drawsLineOne();
        ASSERT_EQ(list()[1].callNo, 1);
        expected = {{1, 1}};
    }
    clickButton(window(), "cmdSavefile");
    const std::vector<DrawnEntity> drawn = drawnEntities(drawingPath());
    EXPECT_EQ(drawn.size(), expected.size() * saved.size());
    EXPECT_EQ(linkedBars(drawn), expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, RevertsAfterACopy,
                         testing::Values(RevertCase{"Choice1", "1", 2, false}, RevertCase{"Choice2", "2", 0, false},
                                         RevertCase{"Choice3", "3", 2, false},
                                         RevertCase{"Choice2AfterTheCopyWasSaved", "2", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Format 6 over lines 1 and 2 draws a text a line, each the line's own (its entity handle): "12 #5 x 20-06" and
// "10 MK501", each followed by 50 blanks. Copied from 0,0 to 100,-50, each text comes again 100 to the right and 50
// down, and lines 3 and 4 of call 2 hold the handles of those copies, not of the originals. Line 3's Qty made 14,
// its own text says so: rewritten in place, trimmed, when quantities are as entered; otherwise call 2 is drawn again
// from its record, at its moved point, with the 50 blanks. Lines 1 and 2 keep their texts either way.
class WorkedDetailingCopies : public WorkedCopies, public testing::WithParamInterface<bool> {};

TEST_P(WorkedDetailingCopies, ACopiedLineRewritesItsOwnTextNotItsOriginals) {
    const bool inPlace = GetParam();
    openRelease({straightLine(12, "5", 4 * (20 * 12 + 6)), straightLine(10, "5", 4 * 72, "501")});
    shop().cad.calloutEntryQuantity = inPlace;
    callsOutTheTwoLines("0,0", true);
    clickButton(window(), "cmdSavefile");
    const std::string blanks(50, '_');
    const auto textOf = [](const std::vector<DrawnEntity>& drawn, const BarlineRecord& line) {
        const Handle handle = line.cadEntityHandle.trimmed();
        const auto found = std::ranges::find_if(drawn, [&](const DrawnEntity& e) { return e.handle == handle; });
        return found == drawn.end() ? DrawnEntity{} : *found;
    };
    std::vector<DrawnEntity> drawn = drawnEntities(drawingPath());
    const DrawnEntity first = textOf(drawn, list()[1]);
    const DrawnEntity second = textOf(drawn, list()[2]);
    ASSERT_EQ(first.text, "12_#5_x_20-06" + blanks);
    ASSERT_EQ(second.text, "10_MK501" + blanks);
    const CallRecord original = *companions().findCall(1);
    EXPECT_EQ(original.calloutFormat, 6);

    const auto [from, to] = around(drawn, companions(), 1, 3);
    copies(from, to, "{Enter}", {"0,0", "100,-50"});
    ASSERT_EQ(list().size(), 5);
    EXPECT_EQ(list()[3].callNo, 2);
    EXPECT_EQ(list()[4].callNo, 2);
    EXPECT_EQ(quantities(), (Quantities{12, 10, 12, 10, 0}));
    EXPECT_EQ(companions().findCall(2)->calloutFormat, 6);
    EXPECT_NEAR(companions().findCall(2)->calloutX, original.calloutX + 100, 1e-9);
    EXPECT_NEAR(companions().findCall(2)->calloutY, original.calloutY - 50, 1e-9);
    clickButton(window(), "cmdSavefile");
    drawn = drawnEntities(drawingPath());
    const auto expectAt = [](const DrawnEntity& text, const DrawnEntity& like, Point by, const std::string& words,
                             const char* what) {
        EXPECT_EQ(text.type, "TEXT") << what;
        EXPECT_EQ(text.text, words) << what;
        EXPECT_NEAR(text.box.left, like.box.left + by.x, 1e-6) << what;
        EXPECT_NEAR(text.box.bottom, like.box.bottom + by.y, 1e-6) << what;
    };
    for (LineNo line : {3, 4}) {
        EXPECT_NE(list()[line].cadEntityHandle.trimmed(), list()[line - 2].cadEntityHandle.trimmed()) << line;
        EXPECT_TRUE(std::ranges::any_of(companions().entityLinks,
                                        [&](const EntityLinkRecord& link) {
                                            return link.callNumber == 2 && link.entityHandle.trimmed() ==
                                                                               list()[line].cadEntityHandle.trimmed();
                                        }))
            << "line " << line << "'s text is linked to call 2";
    }
    expectAt(textOf(drawn, list()[3]), first, {100, -50}, first.text, "line 3, copied");
    expectAt(textOf(drawn, list()[4]), second, {100, -50}, second.text, "line 4, copied");

    const Handle third = list()[3].cadEntityHandle.trimmed();
    changesQty(3, "14");
    ASSERT_EQ(list()[3].qty, 14);
    clickButton(window(), "cmdSavefile");
    drawn = drawnEntities(drawingPath());
    if (inPlace) {
        EXPECT_EQ(list()[3].cadEntityHandle.trimmed(), third) << "the same text entity";
    }
    expectAt(textOf(drawn, list()[3]), first, {100, -50}, inPlace ? "14_#5_x_20-06" : "14_#5_x_20-06" + blanks,
             "line 3, changed");
    expectAt(textOf(drawn, list()[4]), second, {100, -50}, second.text, "line 4, beside it");
    expectAt(textOf(drawn, list()[1]), first, {}, first.text, "line 1");
    expectAt(textOf(drawn, list()[2]), second, {}, second.text, "line 2");
    EXPECT_EQ(drawnOfCall(drawn, companions(), 2).size(), 2U) << "no text of the copy is left behind";

    savesAndReopens();
    drawn = drawnEntities(drawingPath());
    EXPECT_EQ(quantities(), (Quantities{12, 10, 14, 10}));
    expectAt(textOf(drawn, list()[3]), first, {100, -50}, inPlace ? "14_#5_x_20-06" : "14_#5_x_20-06" + blanks,
             "line 3, read again");
    expectAt(textOf(drawn, list()[1]), first, {}, first.text, "line 1, read again");
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, WorkedDetailingCopies, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "InPlace" : "DrawnAgain");
                         });

class DamagedAfterACopy : public WorkedCopies {
protected:
    /// The copy of the first case, saved and closed: lines 1 and 2 of call 1, their copies 3 and 4 of call 2.
    void copiesAndCloses() {
        listPath = openRelease(twoLines);
        callsOutTheTwoLines("0,0");
        clickButton(window(), "cmdSavefile");
        const auto [from, to] = around(drawnEntities(drawingPath()), companions(), 1, 3);
        copies(from, to, "{Enter}", {"0,0", "100,-50"});
        clickButton(window(), "cmdSavefile");
        saved = list();
        links = companions();
        drawn = drawnEntities(drawingPath());
        ASSERT_TRUE(window().close());
    }

    /// Opens the release again, answering the box whose title holds `told` and keeping what it shows.
    void reopens(const char* told) {
        start();
        picks("1234-1");
        keepsTextHeight();
        dialogs.expect(told, [this](QDialog& box) {
            shown = shownText(box);
            typeKeys("{Enter}");
        });
    }

    /// Every line is read as it was saved, the empty one at the end aside.
    void keepsEveryLine() {
        ASSERT_EQ(list().size(), saved.size() - 1);
        for (LineNo line = 1; line < saved.size(); ++line) EXPECT_EQ(list()[line], saved[line]) << "line " << line;
    }

    Disk& disk() { return application->workstation().disk; }

    std::string listPath;
    BarList saved;
    DrawingCompanions links;
    std::vector<DrawnEntity> drawn;
    std::string shown;
};

// The links cut inside their last record: told, with the cut named; the links are made again from the call numbers
// that the entities carry, so each call keeps every entity that it drew, and a change of line 3 draws call 2 again
// where it stood with nothing of it left behind.
TEST_F(DamagedAfterACopy, ACutLinkFileIsMadeAgainFromTheDrawing) {
    copiesAndCloses();
    const std::string path = withExtension(listPath, ".DEE");
    const std::string whole = disk().read(path);
    ASSERT_EQ(whole.size() % recordSize<EntityLinkRecord>, 0U);
    disk().replace(path, whole.substr(0, whole.size() - recordSize<EntityLinkRecord> / 2));
    reopens("Drawing Links Mended");
    window().chooseFirstRelease();
    EXPECT_TRUE(contains(shown, "the link file was cut short")) << shown;
    keepsEveryLine();
    EXPECT_EQ(companions().callRecords, links.callRecords);
    for (int call : {1, 2}) EXPECT_EQ(drawnOfCall(drawn, companions(), call), drawnOfCall(drawn, links, call)) << call;

    changesQty(3, "6");
    clickButton(window(), "cmdSavefile");
    const std::vector<DrawnEntity> again = drawnEntities(drawingPath());
    std::multiset<std::string> expected;
    for (std::string text : drawnOfCall(drawn, links, 2)) {
        if (text.starts_with("TEXT 4 ")) text.replace(5, 1, "6");
        expected.insert(text);
    }
    EXPECT_EQ(drawnOfCall(again, companions(), 2), expected);
    EXPECT_EQ(drawnOfCall(again, companions(), 1), drawnOfCall(drawn, links, 1));
    EXPECT_EQ(again.size(), drawn.size()) << "nothing of the old call 2 is left behind";
}

// Both call records junk: told once with the count; each is made again as a detailing callout (format 6) at the
// place of its first text, and nothing is drawn from the junk: a change of line 3 draws call 2 again as the rows
// "6 #5 x 20-06" and "3 MK501" from that place, and every entity of the drawing stands within the callouts' reach.
TEST_F(DamagedAfterACopy, JunkCallRecordsAreMadeAgainWhereTheirTextsStand) {
    copiesAndCloses();
    const std::string path = withExtension(listPath, ".DEC");
    const std::size_t size = disk().read(path).size();
    ASSERT_EQ(size, 2 * recordSize<CallRecord>);
    disk().replace(path, junkBytes(size, 7));
    reopens("Call Records Mended");
    window().chooseFirstRelease();
    EXPECT_TRUE(contains(shown, "2 call record(s) could not be read")) << shown;
    keepsEveryLine();
    ASSERT_EQ(companions().callRecords.size(), 2U);
    for (int call : {1, 2}) {
        const CallRecord& record = *companions().findCall(call);
        EXPECT_EQ(record.calloutFormat, 6) << call;
        EXPECT_TRUE(record.calloutHeading.blank()) << call;
        // The first text that the links give to the call.
        const Handle text = [&] {
            for (const EntityLinkRecord& link : companions().entityLinks)
                for (const DrawnEntity& entity : drawn)
                    if (link.callNumber == call && entity.type == "TEXT" &&
                        entity.handle == link.entityHandle.trimmed())
                        return entity.handle;
            return Handle{};
        }();
        const auto at = std::ranges::find_if(drawn, [&](const DrawnEntity& e) { return e.handle == text; });
        ASSERT_NE(at, drawn.end()) << call;
        EXPECT_NEAR(record.calloutX, at->box.left, 1e-9) << call;
        EXPECT_NEAR(record.calloutY, at->box.bottom, 1e-9) << call;
    }

    changesQty(3, "6");
    clickButton(window(), "cmdSavefile");
    const std::vector<DrawnEntity> again = drawnEntities(drawingPath());
    const std::string blanks(50, '_');
    std::multiset<std::string> words;
    std::set<Handle> ofCall2;
    for (const EntityLinkRecord& link : companions().entityLinks)
        if (link.callNumber == 2) ofCall2.insert(link.entityHandle.trimmed());
    for (const DrawnEntity& entity : again) {
        EXPECT_LT(std::max({std::abs(entity.box.left), std::abs(entity.box.right), std::abs(entity.box.bottom),
                            std::abs(entity.box.top)}),
                  1000)
            << entity.type << " " << entity.handle;
        if (ofCall2.contains(entity.handle)) words.insert(entity.text);
    }
    EXPECT_EQ(words, (std::multiset<std::string>{"6_#5_x_20-06" + blanks, "3_MK501" + blanks}));
    EXPECT_EQ(drawnOfCall(again, companions(), 1), drawnOfCall(drawn, links, 1)) << "call 1 stays as it was";
}

// The drawing cut in half: it is not opened, the message names the cut and the copy that brings it back, and the
// release's own files are left as they were. Brought back as the message says, the release opens with the copy's
// lines, links and records, and every live link names an entity of the drawing.
TEST_F(DamagedAfterACopy, ACutDrawingIsNotOpenedAndItsCopyBringsItBack) {
    copiesAndCloses();
    const std::string dwg = shop().cad.drawingFolder + "1234-1.DXF";
    const std::string copy = shop().cad.drawingFolder + "BACKDWG\\1234-1.DXF";
    const std::string whole = disk().read(dwg);
    std::map<std::string, std::string> files;
    for (const char* extension : {".DET", ".DEE", ".DEC"})
        files[extension] = disk().read(withExtension(listPath, extension));
    disk().replace(dwg, whole.substr(0, whole.size() / 2));
    start();
    picks("1234-1");
    keepsTextHeight();
    dialogs.expect("Drawing NOT Opened", [&](QDialog& box) {
        shown = shownText(box);
        for (const auto& [extension, bytes] : files)
            EXPECT_EQ(disk().read(withExtension(listPath, extension)), bytes) << extension;
        disk().copy(copy, dwg); // as the message says
        typeKeys("{Enter}");
    });
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    EXPECT_TRUE(contains(shown, dwg + ": line ")) << "the drawing and the line where reading stopped: " << shown;
    EXPECT_TRUE(contains(shown, copy + "\n\nTo bring it back, copy it over\n" + dwg)) << shown;
    keepsEveryLine();
    EXPECT_EQ(companions().callRecords, links.callRecords);
    EXPECT_EQ(disk().read(dwg), whole) << "the copy is the drawing as last saved";
    for (int call : {1, 2}) EXPECT_EQ(drawnOfCall(drawn, companions(), call), drawnOfCall(drawn, links, call)) << call;
}

/// A bar as drawn: the two ends of its polyline, either way round.
struct LaidBar {
    Point from;
    Point to;
};

/// The bars that the links give to `call`: its open polylines, by their two ends.
std::vector<LaidBar> barsOfCall(const std::vector<DrawnEntity>& drawn, const DrawingCompanions& companions, int call) {
    std::set<Handle> linked;
    for (const EntityLinkRecord& link : companions.entityLinks)
        if (link.callNumber == call) linked.insert(link.entityHandle.trimmed());
    std::vector<LaidBar> bars;
    for (const DrawnEntity& entity : drawn)
        if (entity.type == "POLYLINE" && linked.contains(entity.handle) && distance(entity.first, entity.last) > 1)
            bars.push_back({entity.first, entity.last});
    return bars;
}

/// The circles that the links give to `call`, as their boxes.
std::vector<Box> circlesOfCall(const std::vector<DrawnEntity>& drawn, const DrawingCompanions& companions, int call) {
    std::set<Handle> linked;
    for (const EntityLinkRecord& link : companions.entityLinks)
        if (link.callNumber == call) linked.insert(link.entityHandle.trimmed());
    std::vector<Box> circles;
    for (const DrawnEntity& entity : drawn)
        if (entity.type == "CIRCLE" && linked.contains(entity.handle)) circles.push_back(entity.box);
    return circles;
}

/// Each expected bar matched to one drawn bar with the same ends to a hundredth, and none left over.
void expectBars(const std::vector<LaidBar>& drawn, const std::vector<LaidBar>& expected, const std::string& what) {
    std::vector<bool> found(drawn.size());
    const auto same = [](const LaidBar& a, const LaidBar& b) {
        return (distance(a.from, b.from) < 0.01 && distance(a.to, b.to) < 0.01) ||
               (distance(a.from, b.to) < 0.01 && distance(a.to, b.from) < 0.01);
    };
    for (const LaidBar& bar : expected) {
        std::size_t at = 0;
        while (at < drawn.size() && (found[at] || !same(drawn[at], bar))) ++at;
        if (at < drawn.size())
            found[at] = true;
        else
            ADD_FAILURE() << what << ": no bar from " << bar.from.x << "," << bar.from.y << " to " << bar.to.x << ","
                          << bar.to.y;
    }
    for (std::size_t at = 0; at < drawn.size(); ++at)
        if (!found[at])
            ADD_FAILURE() << what << ": a bar from " << drawn[at].from.x << "," << drawn[at].from.y << " to "
                          << drawn[at].to.x << "," << drawn[at].to.y << " that the rules do not lay";
}

// A CIRC of 10-00 at 1-00, stock 20-00, no lap, 0-06 clear, of #5, its outline placed with its centre at `centre`:
// clear radius (480 - 48) / 2 = 216 quarters, chords 6, 18, 30 and 42 inches each side of the centre line (d = 24,
// 72, 120, 168; 216 lies on the clear circle), 2 x sqrt(216^2 - d^2) = 429.325, 407.294, 359.199, 271.529 quarters,
// laid as 429, 407, 359, 271 (107.25, 101.75, 89.75, 67.75 inches) from the centre less half the chord: 53.666,
// 50.912, 44.900, 33.941 inches. Each way, the same chords again along Y.
std::vector<LaidBar> circleChords(Point centre, bool eachWay) {
    const double off[] = {6, 18, 30, 42};
    const double half[] = {53.666, 50.912, 44.900, 33.941};
    const double length[] = {107.25, 101.75, 89.75, 67.75};
    std::vector<LaidBar> bars;
    for (int i = 0; i < 4; ++i) {
        for (const double side : {1.0, -1.0}) {
            const double x = centre.x - half[i];
            const double y = centre.y + side * off[i];
            bars.push_back({{x, y}, {x + length[i], y}});
            if (eachWay)
                bars.push_back({{centre.x + side * off[i], centre.y - half[i]},
                                {centre.x + side * off[i], centre.y - half[i] + length[i]}});
        }
    }
    return bars;
}

/// Every bar mirrored about the vertical line x = `about`.
std::vector<LaidBar> mirroredAbout(double about, std::vector<LaidBar> bars) {
    for (LaidBar& bar : bars) {
        bar.from.x = 2 * about - bar.from.x;
        bar.to.x = 2 * about - bar.to.x;
    }
    return bars;
}

struct OutlineCopyCase {
    const char* name;
    const char* copyOrMirror;
    QStringList points;
    Point centre; ///< Where the copy's circle stands.
    /// Its bars as the copy lays them: the original's moved, or their images.
    std::vector<LaidBar> copiedBars;
};

void PrintTo(const OutlineCopyCase& worked, std::ostream* out) {
    *out << worked.name;
}

class WorkedOutlineCopies : public WorkedCopies, public testing::WithParamInterface<OutlineCopyCase> {};

// The run's call 1 holds the function line and its bars, one function group. Copied, its lines come in behind the
// list's as call 2 in group 2; the circle and every bar of the run come along, the circle's copy is call 2's outline
// and its centre call 2's structure point. The copy is then changed to bars each way (its input 8 made 2): its
// outline is drawn again at its own centre and its sixteen bars laid from there, while the original keeps its eight.
TEST_P(WorkedOutlineCopies, ACopiedRunIsLaidAgainOverItsOwnOutline) {
    const OutlineCopyCase& worked = GetParam();
    openRelease();
    shop().settings.roundLengthsToInch = false;
    shop().settings.roundCutLengthsToInch = false;
    shop().cad.calloutZoomSeconds = 0.01;
    const PopupAnswers answers{{1, "10-00"}, {2, "1-00"}, {3, "20-00"}, {4, "0"}, {5, "-06"}};
    points = {"100,100"};
    dialogs.type("Bar Size", "5DD{Enter}").type("functionInputs", keysFor(FunctionCode::Circ, answers));
    typeKeys("CIRC{Enter}");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
    ASSERT_TRUE(points.empty()) << "the outline was not placed";
    clickButton(window(), "cmdSavefile");
    ASSERT_EQ(list()[1].callNo, 1);
    std::vector<DrawnEntity> drawn = drawnEntities(drawingPath());
    expectBars(barsOfCall(drawn, companions(), 1), circleChords({100, 100}, false), "the original");
    const BarList before = list();
    LineNo used = 0;
    for (LineNo line = 1; line <= before.size(); ++line)
        if (before[line].callNo == 1) used = line;
    ASSERT_GT(used, 1) << "the run made no lines";

    // The cursor stands on the empty line behind the run's.
    copies({30, 30}, {170, 170}, worked.copyOrMirror, worked.points, false);
    // The copies follow the run's lines, each as its source with call 2, group 2 and a blank F.
    for (LineNo line = 1; line <= used; ++line) {
        ASSERT_TRUE(list().has(used + line));
        BarlineRecord expected = before[line];
        expected.callNo = 2;
        expected.functionGroup = 2;
        expected.line = static_cast<std::int32_t>(used + line);
        expected.fab = "";
        expected.cadEntityHandle = list()[used + line].cadEntityHandle;
        EXPECT_EQ(list()[used + line], expected) << "the copy of line " << line;
    }
    const CallRecord& record = *companions().findCall(2);
    EXPECT_TRUE(record.outlineFromPick);
    EXPECT_NEAR(record.referenceX, worked.centre.x, 1e-6);
    EXPECT_NEAR(record.referenceY, worked.centre.y, 1e-6);
    clickButton(window(), "cmdSavefile");
    drawn = drawnEntities(drawingPath());
    const auto circleAt = [](Point centre) { return Box{centre.x - 60, centre.y - 60, centre.x + 60, centre.y + 60}; };
    const auto expectCircle = [&](int call, Point centre) {
        const std::vector<Box> circles = circlesOfCall(drawn, companions(), call);
        ASSERT_EQ(circles.size(), 1U) << "call " << call;
        const Box want = circleAt(centre);
        EXPECT_NEAR(circles[0].left, want.left, 1e-6) << "call " << call;
        EXPECT_NEAR(circles[0].bottom, want.bottom, 1e-6) << "call " << call;
        EXPECT_NEAR(circles[0].right, want.right, 1e-6) << "call " << call;
        const Handle outline = companions().findCall(call)->outlineHandle.trimmed();
        EXPECT_TRUE(
            std::ranges::any_of(drawn, [&](const DrawnEntity& e) { return e.type == "CIRCLE" && e.handle == outline; }))
            << "call " << call << "'s outline is its circle";
    };
    expectCircle(1, {100, 100});
    expectCircle(2, worked.centre);
    expectBars(barsOfCall(drawn, companions(), 2), worked.copiedBars, "the copy");

    // The copy's function line, its code typed again, asks its inputs again: each way.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), used + 1, "Code"));
    dialogs.type("functionInputs", keysFor(FunctionCode::Circ, {{8, "2"}}));
    typeKeys("CIRC{Enter}");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
    const auto piecesOf = [this](int call) {
        double sum = 0;
        for (const BarlineRecord& line : list().lines())
            if (line.callNo == call) sum += lineTotalPieces(line);
        return sum;
    };
    EXPECT_EQ(piecesOf(1), 8);
    EXPECT_EQ(piecesOf(2), 16);
    clickButton(window(), "cmdSavefile");
    drawn = drawnEntities(drawingPath());
    expectCircle(1, {100, 100});
    expectCircle(2, worked.centre);
    expectBars(barsOfCall(drawn, companions(), 1), circleChords({100, 100}, false), "the original after the change");
    expectBars(barsOfCall(drawn, companions(), 2), circleChords(worked.centre, true), "the copy after the change");

    savesAndReopens();
    drawn = drawnEntities(drawingPath());
    expectCircle(2, worked.centre);
    expectBars(barsOfCall(drawn, companions(), 2), circleChords(worked.centre, true), "the copy read again");
    EXPECT_EQ(piecesOf(2), 16);
}

// A plain copy from 0,0 to 200,0 moves the centre to 300,100 and every bar 200 to the right. Mirrored about x = 250,
// the centre is 2 x 250 - 100 = 400 (a circle's point is its centre, so no width is taken off), and the bars are
// the images of the original's: laid from the right, they end 400 less the half chord, not start there, until the
// change lays them again from the centre.
INSTANTIATE_TEST_SUITE_P(
    WorkedByHand, WorkedOutlineCopies,
    testing::Values(
        OutlineCopyCase{"Copied", "{Enter}", {"0,0", "200,0"}, {300, 100}, circleChords({300, 100}, false)},
        OutlineCopyCase{
            "Mirrored", "n", {"250,0", "250,100"}, {400, 100}, mirroredAbout(250, circleChords({100, 100}, false))}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
