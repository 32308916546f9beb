#include "core/doors/disk.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "screens/drawing/drawing_canvas.h"
#include "support/bent_line.h"
#include "support/function_keys.h"
#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace torvik {
namespace {

/// A footing's two lines: 24 #6 straight at 19-06, and 10 #5 of type 17, mark 501, legs 1-00, 4-00 and 1-00.
std::vector<BarlineRecord> footing() {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C192 D48"));
    hooked.qty = 10;
    hooked.mark = "501";
    hooked.tagLen = 4 * 72;
    return {straightLine(24, "6", 4 * (19 * 12 + 6)), hooked};
}

/// Counts the times that a window is shown.
class TimesShown : public QObject {
public:
    explicit TimesShown(QWidget& window) { window.installEventFilter(this); }
    int times = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++times;
        return false;
    }
};

class DrawingDayFlow : public RunningProgram {
protected:
    void SetUp() override { typePointsWhenAsked(hand, points); }

    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    QWidget* drawingWindow() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "drawingWindow") return top;
        }
        return nullptr;
    }

    /// Calls out lines `first` to `last` in that format; the drawing window stands in front while it is zoomed to.
    DialogScript& callsOut(const char* format, int first, int last) {
        return dialogs.type("Torvik Callout Lines", "n").expect("CADfrmzALinputs", [=](QDialog& choices) {
            clickButton(choices, format);
            widgetNamed<QLineEdit>(choices, "txtLinenumberstart").setText(QString::number(first));
            widgetNamed<QLineEdit>(choices, "txtLinenumberend").setText(QString::number(last));
            clickButton(choices, "cmdOkay");
        });
    }
    void pressesCallout() {
        clickButton(window(), "cmdAutocadcall");
        EXPECT_TRUE(QTest::qWaitFor([this] { return window().isVisible(); }, 2000));
        EXPECT_TRUE(points.empty());
    }

    std::string drawingText() {
        QFile file(home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }

    QStringList points;
    QTimer hand;
};

// The bend schedule and its lap schedule are worked out from the lines and the starter laps: mark 501 is #5, 6-00,
// type 17 with B, C, D of 1-00, 4-00 and 1-00; the laps are 2-01 for #5 and 2-06 for #6, shown in inches.
TEST_F(DrawingDayFlow, BarsAndCalloutsAreDrawnSavedAndFoundByTheirLinesAfterARestart) {
    openRelease(footing());
    shop().cad.calloutZoomSeconds = 0.01;

    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    EXPECT_TRUE(points.empty());

    points = {"0,100"};
    callsOut("optFormat1", 1, 1);
    pressesCallout();

    points = {"0,-40"};
    callsOut("optFormat2", 1, 2).type("Lap Schedule", "y");
    pressesCallout();

    const DrawingCompanions& companions = window().contents().companions;
    ASSERT_NE(list()[1].callNo, list()[2].callNo);
    EXPECT_EQ(companions.findCall(list()[1].callNo)->calloutFormat, 1);
    EXPECT_EQ(companions.findCall(list()[2].callNo)->calloutFormat, 11) << "the drawn bar";
    clickButton(window(), "cmdSavefile");
    const std::string drawn = drawingText();
    for (const char* text : {"BEND SCHEDULE", "\n501\r", "\n1-00\r", "\n4-00\r", "\n6-00\r", "\nLAP\r", "\n#5\r",
                             "\n#6\r", "\n25\"\r", "\n30\"\r", "\n10-#5 MK 501\r"}) {
        EXPECT_TRUE(contains(drawn, text)) << text;
    }
    for (const EntityLinkRecord& link : companions.entityLinks) {
        if (link.callNumber == 0) continue;
        EXPECT_TRUE(contains(drawn, "\n  5\r\n" + link.entityHandle.trimmed() + "\r")) << link.entityHandle.trimmed();
    }
    const BarList saved = list();
    const DrawingCompanions links = companions;
    ASSERT_TRUE(window().close());

    start();
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    EXPECT_EQ(list(), saved);
    EXPECT_EQ(window().contents().companions, links);
    EXPECT_EQ(drawingText(), drawn);

    // The callout of line 1 opens with the choices that drew it, for its own line.
    dialogs.expect("CADfrmzALinputs", [](QDialog& choices) {
        EXPECT_TRUE(widgetNamed<QRadioButton>(choices, "optFormat1").isChecked());
        EXPECT_EQ(widgetNamed<QLineEdit>(choices, "txtLinenumberstart").text().trimmed(), "1");
        EXPECT_EQ(widgetNamed<QLineEdit>(choices, "txtLinenumberend").text().trimmed(), "1");
        clickButton(choices, "cmdCancel");
    });
    doubleClicks(grid(), 1, "Ca#");
}

/// The points of each leader of a DXF drawing, as "x,y" texts.
std::vector<QStringList> leaderPoints(const std::string& dxf) {
    const QStringList lines = QString::fromStdString(dxf).remove('\r').split('\n');
    std::vector<QStringList> leaders;
    bool inLeader = false;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QString value = lines[i + 1].trimmed();
        if (code == 0) {
            inLeader = value == "LEADER";
            if (inLeader) leaders.emplace_back();
        } else if (inLeader && code == 10) {
            leaders.back().push_back(QString::number(value.toDouble()));
        } else if (inLeader && code == 20) {
            leaders.back().back() += "," + QString::number(value.toDouble());
        }
    }
    return leaders;
}

// The README's detailing callout and its leader, typed with Ortho and the snap to ends on: the points are stored as
// typed. While its point is asked the callout follows the cursor, as its text does while it is displaced.
TEST_F(DrawingDayFlow, TypedPointsAreStoredAsTypedAndTheCalloutFollowsTheCursor) {
    openRelease(footing());
    shop().cad.calloutZoomSeconds = 0.01;
    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    ASSERT_TRUE(points.empty());
    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    auto& ortho = widgetNamed<QAbstractButton>(*drawing, "drawingOrtho");
    ortho.setChecked(true);
    ASSERT_TRUE(widgetNamed<QAbstractButton>(*drawing, "drawingSnap").isChecked());
    auto& canvas = widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas");

    int asked = 0;
    std::vector<Box> ghostAt;
    double perPixel = 0;
    bool textFollowsDisplacement = false;
    QTimer watching;
    QObject::connect(&watching, &QTimer::timeout, [&] {
        auto* entry = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (window().isVisible() || !entry || entry->objectName() != "drawingEntry" || !entry->text().isEmpty()) return;
        ++asked;
        if (asked == 1) {
            perPixel = 1 / canvas.viewport().pixelsPerUnit;
            for (const QPoint pixel : {QPoint(300, 200), QPoint(340, 180)}) {
                QTest::mouseMove(&canvas, pixel);
                Box shown;
                for (const Figure& figure : canvas.marks().ghost) shown.add(figure.box);
                ghostAt.push_back(shown);
            }
        }
        // The cursor has not moved since: the callout's text stands there, as the displacement would put it.
        if (asked == 2) textFollowsDisplacement = !canvas.marks().ghost.empty();
        const char* keys[] = {"0,60{Enter}", "{Esc}", "24,-12{Enter}", "20,50{Enter}", "{Esc}"};
        typeKeys(asked <= 5 ? keys[asked - 1] : "{Esc}");
    });
    watching.start(2);
    callsOut("optFormat6", 2, 2);
    pressesCallout();
    watching.stop();
    ortho.setChecked(false);

    EXPECT_EQ(asked, 5) << "the point, no displacement, two leader points and the end of the leader";
    ASSERT_EQ(ghostAt.size(), 2U);
    ASSERT_FALSE(ghostAt[0].empty()) << "the callout follows the cursor while its point is asked";
    EXPECT_NEAR(ghostAt[1].left - ghostAt[0].left, 40 * perPixel, perPixel);
    EXPECT_NEAR(ghostAt[1].bottom - ghostAt[0].bottom, 20 * perPixel, perPixel);
    EXPECT_TRUE(textFollowsDisplacement);
    EXPECT_TRUE(canvas.marks().ghost.empty()) << "gone with the last pick";

    clickButton(window(), "cmdSavefile");
    const std::vector<QStringList> leaders = leaderPoints(drawingText());
    ASSERT_EQ(leaders.size(), 1U);
    EXPECT_EQ(leaders.front(), (QStringList{"24,-12", "20,50"}));
}

// The detailer goes on with the buttons and the typing columns while the drawing stands in front.
TEST_F(DrawingDayFlow, TheDrawingWindowHidesNoButtonAndNoTypingColumnOfTheScreen) {
    openRelease(footing());
    const QWidget* drawing = nullptr;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "drawingWindow") drawing = top;
    }
    ASSERT_NE(drawing, nullptr);
    const QRect frame = drawing->frameGeometry();
    ASSERT_TRUE(window().screen()->availableGeometry().contains(frame));
    const auto onDisplay = [](const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint()), widget.size()); };
    for (const QAbstractButton* button : window().findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        EXPECT_FALSE(frame.intersects(onDisplay(*button))) << button->text().toStdString();
    }
    for (const QString header : {"Code", "Qty", "Sz/Gr", "TagLen", "CutLen", "Mark", "Typ"}) {
        const QRect cell(grid().viewport()->mapToGlobal(cellOf(grid(), 1, header)), QSize(1, 1));
        EXPECT_FALSE(frame.intersects(cell)) << header.toStdString();
    }
}

// The Note column stands right of the typing columns, where the drawing window stands. Typed into, it is seen: the
// window stands clear of it, left of the grid's typing columns. Moved and sized there by the user, the window keeps
// that place, after a restart too.
TEST_F(DrawingDayFlow, TheNoteBeingTypedIsSeenAndTheDrawingKeepsThePlaceThatTheUserGaveIt) {
    openRelease(footing());
    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    const auto noteCell = [this] {
        return QRect(grid().viewport()->mapToGlobal(cellOf(grid(), 1, "Note")), QSize(1, 1));
    };
    ASSERT_TRUE(drawing->frameGeometry().intersects(noteCell())) << "the usual place hides the Note column";
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Note"));
    ASSERT_EQ(window().cursorCell().field, Field::Note);
    EXPECT_FALSE(drawing->frameGeometry().intersects(noteCell()));
    typeKeys("TOP");
    EXPECT_FALSE(drawing->frameGeometry().intersects(noteCell())) << "while it is typed";
    const QRect codeCell(grid().viewport()->mapToGlobal(cellOf(grid(), 1, "Code")), QSize(1, 1));
    EXPECT_LT(drawing->frameGeometry().right(), codeCell.left());

    // Into the free room left of the grid's typing columns, smaller.
    const QRect given = drawing->frameGeometry().adjusted(10, 40, -10, -100);
    drawing->move(given.topLeft());
    drawing->resize(drawing->size() - QSize(20, 140));
    ASSERT_EQ(drawing->frameGeometry(), given);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Qty"));
    EXPECT_EQ(drawing->frameGeometry(), given) << "the user's place hides no typing column";
    QTest::qWait(700);
    ASSERT_TRUE(window().close());

    start();
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->frameGeometry(), given) << "after a restart";
}

// The drawing window stands where the CAD program would: over the whole display while a callout is placed, with the
// new callout in view, far as it stands from what was shown; then back beside the screen.
TEST_F(DrawingDayFlow, WhileACalloutIsPlacedTheDrawingFillsTheDisplayAndShowsIt) {
    openRelease(footing());
    shop().cad.calloutZoomSeconds = 0.01;
    QWidget* drawing = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "drawingWindow") drawing = top;
    }
    ASSERT_NE(drawing, nullptr);
    const QRect beside = drawing->frameGeometry();
    const QRect room = window().screen()->availableGeometry();
    ASSERT_NE(beside, room);

    struct Asked {
        QString prompt;
        QRect frame;
        Box seen;
    };
    std::vector<Asked> asked;
    QTimer watching;
    QObject::connect(&watching, &QTimer::timeout, [&] {
        auto* entry = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (window().isVisible() || !entry || entry->objectName() != "drawingEntry") return;
        // What was typed stays in the entry until the pick is over.
        if (!entry->text().isEmpty()) return;
        asked.push_back({widgetNamed<QLabel>(*drawing, "drawingPrompt").text(), drawing->frameGeometry(),
                         widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas").viewport().visibleBox()});
        typeKeys(asked.size() == 1 ? "3000,3000{Enter}" : asked.size() == 2 ? "@0,10{Enter}" : "{Esc}");
    });
    watching.start(2);
    const TimesShown screenShown(window());
    callsOut("optFormat6", 1, 1);
    pressesCallout();
    watching.stop();
    EXPECT_EQ(screenShown.times, 1) << "the screen comes back once, when the callout has been placed and shown";

    ASSERT_GE(asked.size(), 4U) << "the point, a displacement, the end of the displacements and no leader";
    EXPECT_EQ(asked[1].prompt.left(14), "Adjust Callout");
    for (const Asked& pick : asked) EXPECT_EQ(pick.frame, room) << pick.prompt.toStdString();
    EXPECT_TRUE(asked[1].seen.contains({3000, 2990, 3040, 3000})) << "the new callout, where the point put it";
    EXPECT_TRUE(asked[2].seen.contains({3000, 3000, 3040, 3010})) << "and where it was moved to";
    EXPECT_EQ(drawing->frameGeometry(), beside);
    EXPECT_EQ(drawing->windowHandle()->transientParent(), window().windowHandle()) << "in front of the screen";
    // Beside the screen again, the callout is seen whole by its letters: "24 #6 x 19-06", 13 of 0.9 x 4, is 46.8
    // across from where it was moved to; its 50 blanks would take 180 more.
    const Box seen = widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas").viewport().visibleBox();
    EXPECT_TRUE(seen.contains({3000, 3010, 3046.8, 3014}));
    EXPECT_LT(seen.width(), 2 * 46.8);
}

// However a pick ends, the screen comes back with the drawing window in front of it, in its place beside it: a pick
// cancelled by Esc or by a right click, one that the window closed beforehand asks, and a command that fails while
// the screen is aside, here on a bend chart whose block drawings are damaged.
TEST_F(DrawingDayFlow, EveryWayOutOfAPickGivesTheScreenBackWithTheDrawingInFrontBesideIt) {
    openRelease(footing());
    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    const QRect beside = drawing->frameGeometry();
    const QRect room = window().screen()->availableGeometry();
    Disk& disk = application->workstation().disk;
    for (int type = 1; type <= 10; ++type)
        disk.replace(shop().settings.miscFolder + "bendsblx\\" + std::to_string(type) + ".DXF", "  0\r\nSECTION\r\n");

    const QString rightClick = "right click";
    QStringList answers;
    std::vector<QRect> asked;
    QTimer watching;
    QObject::connect(&watching, &QTimer::timeout, [&] {
        auto* entry = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (window().isVisible() || !entry || entry->objectName() != "drawingEntry" || !entry->text().isEmpty() ||
            answers.empty())
            return;
        asked.push_back(drawing->frameGeometry());
        if (const QString answer = answers.takeFirst(); answer != rightClick) return typeKeys(answer.toStdString());
        auto& canvas = widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas");
        QTest::mouseClick(&canvas, Qt::RightButton, {}, canvas.rect().center());
    });
    watching.start(2);
    const auto drawsBar = [this] { doubleClicks(grid(), 2, "Typ"); };
    struct Road {
        const char* name;
        QStringList answers;
        std::function<void()> command;
        bool closedBefore = false;
    };
    const Road roads[] = {
        {"Esc at the first point", {"{Esc}"}, drawsBar},
        {"a right click at the second point", {"100,100{Enter}", rightClick}, drawsBar},
        {"Esc in a window closed beforehand", {"{Esc}"}, drawsBar, true},
        {"a damaged block drawing in the chart",
         {"0,0{Enter}"},
         [&] {
             dialogs.type("Insert Bend Pictures", "ALL{Enter}")
                 .type("How Many bend types per Row?", "{Enter}")
                 .expect("This could not be done", [&](QDialog& told) {
                     EXPECT_TRUE(window().isVisible()) << "the screen is back before the failure is told";
                     EXPECT_EQ(drawing->frameGeometry(), beside);
                     QTest::keyClick(&told, Qt::Key_Return);
                 });
             clickButton(window(), "cmdInsertbendtypes");
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.closedBefore) drawing->close();
        answers = road.answers;
        asked.clear();
        road.command();
        EXPECT_TRUE(answers.empty()) << "a pick was not asked";
        for (const QRect& frame : asked) EXPECT_EQ(frame, room) << "the drawing fills the display while it is asked";
        EXPECT_TRUE(window().isVisible());
        EXPECT_TRUE(drawing->isVisible());
        EXPECT_EQ(drawing->frameGeometry(), beside);
        EXPECT_EQ(drawing->windowHandle()->transientParent(), window().windowHandle()) << "in front of the screen";
    }
}

// A bar is drawn while the screen is still aside, so that the drawing window shows it as the screen comes back, far
// from what it showed before: line 2's U, 48 inches across and 12 deep, hangs from its insertion point along +x.
TEST_F(DrawingDayFlow, ABarDrawnFarFromWhatWasShownIsInViewAsTheScreenComesBack) {
    openRelease(footing());
    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    points = {"3000,3000", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    EXPECT_TRUE(points.empty());

    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    const Box seen = widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas").viewport().visibleBox();
    EXPECT_TRUE(seen.contains({3000, 2990, 3040, 3000}));
}

// 18 by 18 inches, 2 inches clear to #4 ties, four #8 a face under a column above of three: the corners, the bars
// that crank over to the middle bars above, and the bars that project are lines 1, 2 and 3, four bars each.
TEST_F(DrawingDayFlow, AColumnAskedToBeDrawnWithItsBarsShowsEachVerticalWithTheLabelOfItsLine) {
    openRelease();
    shop().cad.calloutZoomSeconds = 0.01;
    points = {"50,50"};
    const PopupAnswers column = {{1, "1-06"}, {2, "1-06"},  {3, "-02"}, {4, "1-06"},  {5, "1-06"}, {10, "12-00"},
                                 {11, "8"},   {15, "3-04"}, {16, "8"},  {17, "4"},    {18, "4"},   {25, "3"},
                                 {26, "3"},   {31, "3-04"}, {33, "4"},  {38, "1-00"}, {49, "2"}};
    dialogs.type("functionInputs", keysFor(FunctionCode::Colm, column));
    typeKeys("COLM{Enter}");
    EXPECT_TRUE(QTest::qWaitFor([this] { return window().isVisible(); }, 2000));
    EXPECT_TRUE(points.empty());

    clickButton(window(), "cmdSavefile");
    const std::string drawn = drawingText();
    const auto count = [&drawn](const std::string& text) {
        std::size_t times = 0;
        for (auto at = drawn.find(text); at != std::string::npos; at = drawn.find(text, at + 1)) ++times;
        return times;
    };
    EXPECT_EQ(count("\nCIRCLE\r"), 12U);
    EXPECT_EQ(count("\nPOLYLINE\r"), 12U);
    for (const char* label : {"1", "2", "3"}) EXPECT_EQ(count("\n  1\r\n" + std::string(label) + "\r"), 4U) << label;
}

// A line deleted with its drawn bar leaves nothing of the bar in the drawing: neither the polyline nor its label.
TEST_F(DrawingDayFlow, ADeletedLineTakesItsDrawnBarAndItsLabel) {
    openRelease({straightLine(12, "6", 4 * 20 * 12, "601"), straightLine(4, "5", 4 * 10 * 12)});
    points = {"300,0", "@10,0"};
    dialogs.type("Draw bar in", "{Enter}");
    doubleClicks(grid(), 1, "Typ");
    EXPECT_TRUE(points.empty());
    clickButton(window(), "cmdSavefile");
    ASSERT_TRUE(contains(drawingText(), "\n12-#6 MK 601\r"));
    const int callNo = list()[1].callNo;

    dialogs.type("Delete Line  1", "y");
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Lin"));
    typeKeys("{Del}");
    ASSERT_EQ(list().size(), 1);
    ASSERT_EQ(list()[1].qty, 4);
    clickButton(window(), "cmdSavefile");
    const std::string drawn = drawingText();
    EXPECT_FALSE(contains(drawn, "12-#6 MK 601"));
    EXPECT_FALSE(contains(drawn, "LWPOLYLINE"));
    for (const EntityLinkRecord& link : window().contents().companions.entityLinks)
        EXPECT_NE(link.callNumber, callNo) << link.entityHandle.trimmed();
}

// A copy's lines count in the weight box at once: 12 #6 at 20-00 weigh 12 x 20 x 1.502 = 360.48 lb and 4 #5 at 10-00
// 4 x 10 x 1.043 = 41.72 lb, so the list weighs 402 lb before the bar is copied and 762 lb after.
TEST_F(DrawingDayFlow, ACopiedBarCountsInTheWeightAtOnce) {
    openRelease({straightLine(12, "6", 4 * 20 * 12, "601"), straightLine(4, "5", 4 * 10 * 12)});
    const auto weightBox = [this] {
        return widgetNamed<QLabel>(window(), "txtWtrunningtotal").text().trimmed().toStdString();
    };
    EXPECT_EQ(weightBox(), "402 lbs");
    points = {"300,0", "@10,0"};
    dialogs.type("Draw bar in", "{Enter}");
    doubleClicks(grid(), 1, "Typ");

    // A window around the bar selects it; then the base and displacement points are typed.
    QTimer selecting;
    QObject::connect(&selecting, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != "drawingWindow" || !top->isVisible() || window().isVisible()) continue;
            auto& canvas = widgetNamed<DrawingCanvas>(*top, "drawingCanvas");
            for (const Point corner : {Point{290, -30}, Point{560, 30}})
                QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.viewport().toScreen(corner).toPoint());
            QTest::keyClick(top, Qt::Key_Return);
            selecting.stop();
            points = {"0,0", "0,100"};
        }
    });
    selecting.start(5);
    dialogs.type("Total Callouts you selected", "{Enter}")
        .type("Copy --OR-- Copy and Mirror?", "{Enter}")
        .type("added at the END of the file?", "{Enter}")
        .type("Procedure Successfully Completed", "{Enter}")
        .type("ANOTHER COPY", "n");
    clickButton(window(), "cmdCopycallouts");
    ASSERT_EQ(list().lines().size(), 4U) << "the copy, and the empty line that the end grew by";
    EXPECT_EQ(weightBox(), "762 lbs");
}

} // namespace
} // namespace torvik
