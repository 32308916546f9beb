#include "core/shop.h"
#include "screens/drawing/drawing_canvas.h"
#include "support/bent_line.h"
#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"

#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <set>
#include <sstream>

// A bar drawn to scale, copied or mirrored in the drawing, then edited: the copy is drawn again where it stands, and
// the list, the links, the call records and the saved drawing (read back with python3-ezdxf) agree after a restart.
namespace torvik {
namespace {

/// What the saved drawing holds of the entities that carry a call number.
struct SavedEntity {
    std::string type;
    Handle handle;
    Box box{};           ///< Of a polyline's vertices, light-weight or not.
    double rotation = 0; ///< Of a text.
};

std::vector<SavedEntity> savedEntities(const QString& path) {
    const char* script = R"(
import ezdxf, sys
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if not e.has_xdata('Torvik'):
        continue
    t = e.dxftype()
    if t in ('LWPOLYLINE', 'POLYLINE'):
        p = [(x, y) for x, y in e.get_points('xy')] if t == 'LWPOLYLINE' else [
            (v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        print('POLYLINE', e.dxf.handle, min(x for x, y in p), min(y for x, y in p), max(x for x, y in p), max(y for x, y in p))
    elif t == 'TEXT':
        print(t, e.dxf.handle, repr(e.dxf.rotation))
    else:
        print(t, e.dxf.handle)
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<SavedEntity> entities;
    std::istringstream lines(python.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        SavedEntity entity;
        fields >> entity.type >> entity.handle;
        if (entity.type == "POLYLINE")
            fields >> entity.box.left >> entity.box.bottom >> entity.box.right >> entity.box.top;
        if (entity.type == "TEXT") fields >> entity.rotation;
        entities.push_back(entity);
    }
    return entities;
}

struct CopiedBarCase {
    const char* name;
    const char* copyOrMirror; ///< The answer to the question: Enter copies, "n" mirrors.
    QStringList points;       ///< The base and displacement points, or the two points of the mirror line.
    Box drawnAt;              ///< Where the copy stands, and is drawn again after its edit.
};

void PrintTo(const CopiedBarCase& worked, std::ostream* out) {
    *out << worked.name;
}

// The 17 of 10 #5, B 1-00, C 4-00, D 1-00, drawn in section from (100, 100): its legs hang 305 mm, 12.00785 inches,
// and its C is 1219 less the #5's 16 mm, 1203 mm, 47.36211 inches, so it covers x 100 to 147.36211 and y 87.99215
// to 100. Copied by (0, -200) it covers y -112.00785 to -100. Mirrored about x = 300 it covers x 600 - 147.36211 =
// 452.63789 to 600 - 100 = 500, and, being the same U, is drawn again there from (452.63789, 100).
const CopiedBarCase cases[] = {
    {.name = "ACopyIsDrawnAgainWhereItWasPut",
     .copyOrMirror = "{Enter}",
     .points = {"0,0", "0,-200"},
     .drawnAt = {100, -112.00785, 147.36211, -100}},
    {.name = "AMirrorIsDrawnAgainOverItsMirrorImage",
     .copyOrMirror = "n",
     .points = {"300,0", "300,100"},
     .drawnAt = {452.63789, 87.99215, 500, 100}},
};

class DrawnBars : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    QString drawingPath() { return home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"); }

    /// Selects the bar with a window around it when the drawing asks, then types `then`.
    void selectsTheBarThenTypes(QStringList then) {
        QObject::connect(&selecting, &QTimer::timeout, [this, then] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() != "drawingWindow" || !top->isVisible() || window().inFront()) continue;
                auto& canvas = widgetNamed<DrawingCanvas>(*top, "drawingCanvas");
                for (const Point corner : {Point{90, 80}, Point{160, 105}})
                    QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.viewport().toScreen(corner).toPoint());
                QTest::keyClick(top, Qt::Key_Return);
                selecting.stop();
                points = then;
            }
        });
        selecting.start(5);
    }

    /// Opens a release of the 17 of the worked cases and draws it in section from (100, 100).
    void drawsTheHookedBar() {
        BarlineRecord hooked = bentLine("17", dimsOf("B48 C192 D48"));
        hooked.qty = 10;
        hooked.mark = "501";
        hooked.tagLen = 4 * 72;
        openRelease({hooked});
        points = {"100,100", "200,100"};
        dialogs.type("Draw bar in SECTION VIEW", "{Enter}");
        doubleClicks(grid(), 1, "Typ");
        ASSERT_TRUE(points.empty());
    }

    /// Types a new Qty into the line and leaves it, so that its callout is drawn again.
    void changesQty(LineNo line, LineNo then) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), line, "Qty"));
        typeKeys("12{Enter}");
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), then, "Qty"));
        ASSERT_EQ(list()[line].qty, 12);
    }

    QStringList points;
    QTimer hand;
    QTimer selecting;
};

class CopiedBars : public DrawnBars, public testing::WithParamInterface<CopiedBarCase> {};

std::vector<EntityLinkRecord> liveLinks(const DrawingCompanions& companions) {
    std::vector<EntityLinkRecord> live;
    for (const EntityLinkRecord& link : companions.entityLinks)
        if (link.callNumber != 0) live.push_back(link);
    return live;
}

void expectNear(const Box& box, const Box& expected, const std::string& what) {
    EXPECT_NEAR(box.left, expected.left, 1e-3) << what;
    EXPECT_NEAR(box.bottom, expected.bottom, 1e-3) << what;
    EXPECT_NEAR(box.right, expected.right, 1e-3) << what;
    EXPECT_NEAR(box.top, expected.top, 1e-3) << what;
}

TEST_P(CopiedBars, StandWhereTheyWerePutAfterAnEditASaveAndARestart) {
    const CopiedBarCase& worked = GetParam();
    ASSERT_NO_FATAL_FAILURE(drawsTheHookedBar());

    selectsTheBarThenTypes(worked.points);
    dialogs.type("Total Callouts you selected", "{Enter}")
        .type("Copy --OR-- Copy and Mirror?", worked.copyOrMirror)
        .type("added at the END of the file?", "{Enter}")
        .type("Procedure Successfully Completed", "{Enter}")
        .type("ANOTHER COPY", "n");
    clickButton(window(), "cmdCopycallouts");
    ASSERT_EQ(list().size(), 3) << "the copy, and the empty line that the end grew by";
    const int original = list()[1].callNo;
    const int copy = list()[2].callNo;
    ASSERT_NE(copy, original);

    clickButton(window(), "cmdSavefile");
    const Box originalAt{100, 87.99215, 147.36211, 100};
    std::vector<SavedEntity> saved = savedEntities(drawingPath());
    for (const SavedEntity& entity : saved) {
        if (entity.type == "TEXT") {
            EXPECT_EQ(entity.rotation, 0) << "a label reads from left to right, at 0";
        }
    }

    // The copy's Qty is changed and its line left: it is drawn again in its place, with its new quantity.
    ASSERT_NO_FATAL_FAILURE(changesQty(2, 1));
    clickButton(window(), "cmdSavefile");

    const DrawingCompanions& companions = window().contents().companions;
    const CallRecord& record = *companions.findCall(copy);
    EXPECT_EQ(record.calloutFormat, 11);
    EXPECT_NEAR(record.referenceX, worked.drawnAt.left, 1e-3) << "the copy's bar is drawn from here";
    EXPECT_NEAR(record.referenceY, worked.drawnAt.top, 1e-3);

    saved = savedEntities(drawingPath());
    std::vector<Box> bars;
    for (const SavedEntity& entity : saved) {
        if (entity.type == "POLYLINE") bars.push_back(entity.box);
    }
    ASSERT_EQ(bars.size(), 2U) << "the original and its copy, nothing left behind";
    expectNear(bars[0], originalAt, "the original");
    expectNear(bars[1], worked.drawnAt, "the copy");
    // Every live link names an entity of the saved drawing, and every tagged entity has its link.
    std::set<Handle> drawn;
    for (const SavedEntity& entity : saved) drawn.insert(entity.handle);
    std::set<Handle> linked;
    for (const EntityLinkRecord& link : companions.entityLinks) {
        if (link.callNumber == 0) continue;
        EXPECT_TRUE(link.callNumber == original || link.callNumber == copy) << link.callNumber;
        linked.insert(link.entityHandle.trimmed());
    }
    EXPECT_EQ(linked, drawn);

    const BarList saved1 = list();
    const DrawingCompanions links = companions;
    ASSERT_TRUE(window().close());
    start();
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    // The save leaves out the empty line at the end, and the opening the links that were deleted.
    ASSERT_EQ(list().size(), 2);
    for (LineNo line = 1; line <= 2; ++line) EXPECT_EQ(list()[line], saved1[line]) << "line " << line;
    EXPECT_EQ(liveLinks(window().contents().companions), liveLinks(links));
    EXPECT_EQ(window().contents().companions.callRecords, links.callRecords);
    std::vector<Box> reopened;
    for (const SavedEntity& entity : savedEntities(drawingPath())) {
        if (entity.type == "POLYLINE") reopened.push_back(entity.box);
    }
    EXPECT_EQ(reopened, bars);
}

// Moved whole by (50, -30) with the Code cell's Move Callout, the bar covers x 150 to 197.36211 and y 57.99215 to 70,
// and is drawn again there when its Qty changes.
TEST_F(DrawnBars, AMovedBarIsDrawnAgainWhereItWasMoved) {
    ASSERT_NO_FATAL_FAILURE(drawsTheHookedBar());
    points = {"0,0", "50,-30"};
    dialogs.type("(Callout #", "{Enter}");
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cellOf(grid(), 1, "Code"));
    ASSERT_TRUE(points.empty());
    ASSERT_NO_FATAL_FAILURE(changesQty(1, 2));
    clickButton(window(), "cmdSavefile");

    const CallRecord& record = *window().contents().companions.findCall(list()[1].callNo);
    EXPECT_NEAR(record.referenceX, 150, 1e-9) << "the bar is drawn from here";
    EXPECT_NEAR(record.referenceY, 70, 1e-9);
    std::vector<Box> bars;
    for (const SavedEntity& entity : savedEntities(drawingPath())) {
        if (entity.type == "POLYLINE") bars.push_back(entity.box);
    }
    ASSERT_EQ(bars.size(), 1U) << "nothing left behind where it stood";
    expectNear(bars[0], {150, 57.99215, 197.36211, 70}, "the moved bar");
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, CopiedBars, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
