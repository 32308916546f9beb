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
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers modifiers, int timestamp);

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
        EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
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

// The double click that begins a bar's draw, read late as it is under load: its second press and the releases reach
// the screen after the pick has begun, and the bar is still drawn from the points typed for it.
TEST_F(DrawingDayFlow, TheDoubleClickThatBeganADrawReadLateLeavesItsPickWaiting) {
    openRelease(footing());
    dialogs.type("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "{Enter}");
    QWindow& screen = *window().windowHandle();
    const QPointF at = grid().viewport()->mapTo(&window(), cellOf(grid(), 2, "Typ"));
    const QPointF global = screen.mapToGlobal(at);
    const int pressed = QTest::lastMouseTimestamp + 1000;
    const auto send = [&](QEvent::Type type, int stamp) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(&screen, at, global, held, Qt::LeftButton, type, {}, stamp);
    };
    bool readLate = false;
    QTimer late;
    QObject::connect(&late, &QTimer::timeout, [&] {
        const QWidget* entry = QApplication::focusWidget();
        if (readLate || !entry || entry->objectName() != "drawingEntry") return;
        readLate = true;
        send(QEvent::MouseButtonRelease, pressed + 100);
        send(QEvent::MouseButtonPress, pressed + 100);
        send(QEvent::MouseButtonRelease, pressed + 100);
        points = {"0,0", "@10,0"};
    });
    late.start(1);
    send(QEvent::MouseButtonPress, pressed);
    send(QEvent::MouseButtonRelease, pressed);
    send(QEvent::MouseButtonPress, pressed + 100);
    QTest::lastMouseTimestamp = pressed + 1000;
    EXPECT_TRUE(readLate) << "the pick was asked";
    EXPECT_TRUE(points.empty()) << "the points typed for the bar were taken";
    ASSERT_GE(list().size(), 2);
    EXPECT_NE(window().contents().companions.findCall(list()[2].callNo), nullptr) << "the bar is drawn";
}

// A release left without its list saved, losing what was changed since its last save, loses the drawing's changes
// with it: the drawing stays as saved with the list, and holds no bar of a line that the list never kept.
TEST_F(DrawingDayFlow, AReleaseLeftUnsavedLeavesItsDrawingAsItWasSaved) {
    openRelease(footing());
    clickButton(window(), "cmdSavefile");
    const std::string saved = drawingText();

    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    ASSERT_TRUE(points.empty());

    QDir data(home.filePath("C/QUENRA/DATA"));
    ASSERT_TRUE(data.rename("BARLISTS", "GONE"));
    dialogs.type("Leave it anyway", "y");
    EXPECT_TRUE(window().close());
    ASSERT_TRUE(data.rename("GONE", "BARLISTS"));
    EXPECT_EQ(drawingText(), saved);
    EXPECT_FALSE(contains(drawingText(), "10-#5 MK 501"));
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
        if (window().inFront() || !entry || entry->objectName() != "drawingEntry" || !entry->text().isEmpty()) return;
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

/// Counts the times that windows are moved or sized.
class Moves : public QObject {
public:
    explicit Moves(std::initializer_list<QWidget*> windows) {
        for (QWidget* window : windows) window->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) ++count;
        return false;
    }
};

// Where there is room the two stand side by side: the drawing left of the screen, at least 400 wide, hiding none of
// it. Where there is none, as on a display 1024 wide in a run of its own, the drawing stands over the screen's left
// part, clear of its lower rows of buttons, and the two take turns in front. Either way the screen shows every button
// and every column from F to Note whole, and typing a note and a bent line, its pop-up and picture included, moves no
// window.
TEST_F(DrawingDayFlow, TheWindowsShareTheDisplayAndNoneMovesWhileALineIsTyped) {
    openRelease(footing());
    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    const QRect room = window().screen()->availableGeometry();
    const QRect screen = window().frameGeometry();
    const QRect beside = drawing->frameGeometry();
    ASSERT_TRUE(room.contains(screen));
    if (room.width() >= 1366) {
        EXPECT_FALSE(beside.intersects(screen)) << "side by side";
        EXPECT_EQ(beside.topLeft(), room.topLeft());
        EXPECT_GE(beside.width(), 400);
    } else {
        // Over the screen's left part, 750 wide, down to the screen's lower rows of buttons, which begin with the
        // prompt.
        const QWidget& prompt = widgetNamed<QWidget>(window(), "FieldPrompt");
        const int controlsTop = prompt.mapToGlobal(QPoint()).y();
        EXPECT_EQ(beside, QRect(room.left(), room.top(), 750, controlsTop - room.top())) << "no room beside the screen";
    }
    const auto onDisplay = [](const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint()), widget.size()); };
    for (const QAbstractButton* button : window().findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        EXPECT_TRUE(screen.contains(onDisplay(*button))) << button->text().toStdString();
    }
    const QRect cells = onDisplay(*grid().viewport());
    for (const QString header : {"F", "L", "Ep", "Ca#", "C", "X", "Rq", "Lin", "Code", "Qty", "Sz/Gr", "TagLen",
                                 "CutLen", "Mark", "Typ", "Note"}) {
        const QModelIndex cell = grid().indexAt(cellOf(grid(), 1, header));
        const QRect shown = grid().visualRect(cell).translated(cells.topLeft());
        EXPECT_TRUE(cells.contains(shown)) << header.toStdString() << " whole";
    }

    const Moves moves{&window(), drawing};
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Note"));
    EXPECT_EQ(window().cursorCell(), (Cell{1, Field::Note})) << "the click reaches the Note";
    typeKeys("TOP{Enter}");
    // A new bent line opens its pop-up, with the picture beside it.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 3, "Code"));
    typeKeys("{Enter}8{Enter}4{Enter}{Enter}{Enter}401{Enter}17{Enter}{Enter}1-+0{Enter}2-6{Enter}");
    for (const char* popup : {"Zgriddims", "imgBendpic"}) {
        const auto& shown = widgetNamed<QWidget>(window(), popup);
        ASSERT_TRUE(shown.isVisible()) << popup;
        EXPECT_TRUE(window().frameGeometry().contains(onDisplay(shown))) << popup << " shows whole";
    }
    typeKeys("1-+0{Enter}{Enter}");
    EXPECT_EQ(moves.count, 0);
    EXPECT_EQ(window().frameGeometry(), screen);
    EXPECT_EQ(drawing->frameGeometry(), beside);
}

// The same on the small display, where there is no room beside the screen.
TEST(SmallDisplayFlow, TheWindowsShareTheDisplayAndNoneMovesWhileALineIsTyped) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TORVIK_TEST_SCREEN", "1024x768");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    for (const char* shards : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"}) environment.remove(shards);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=DrawingDayFlow.TheWindowsShareTheDisplayAndNoneMovesWhileALineIsTyped:"
               "DrawingDayFlow.EitherWindowKeepsThePlaceThatTheUserGivesItExactly:"
               "DrawingDayFlow.TheStripStandsOverTheDrawingAndBothGoBackAfter"});
    ASSERT_TRUE(run.waitForFinished(300000));
    const QString shown = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << shown.toStdString();
    EXPECT_TRUE(shown.contains("[  PASSED  ] 3 tests.")) << shown.toStdString();
}

// Moved and sized by the user, either window keeps that place exactly: the drawing over the screen's typing columns,
// after a pick and while another cell is typed, and both after the strip has come and gone, and after a restart. A
// place of the screen's that no longer lies whole on the display is not used, nor the drawing's with it: both take
// their first places.
TEST_F(DrawingDayFlow, EitherWindowKeepsThePlaceThatTheUserGivesItExactly) {
    std::vector<BarlineRecord> lines = footing();
    lines.push_back(straightLine(10, "4", 4 * 120));
    openRelease(lines);
    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    const QRect room = window().screen()->availableGeometry();
    const QRect mainLayout = window().frameGeometry();
    const QRect drawingsFirst = drawing->frameGeometry();
    const auto edges = [](const QWidget& shown) { return shown.frameGeometry().size() - shown.size(); };
    const QRect screenGiven = room.adjusted(40, 30, -80, -70);
    window().showNormal();
    window().move(screenGiven.topLeft());
    window().resize(screenGiven.size() - edges(window()));
    ASSERT_EQ(window().frameGeometry(), screenGiven);

    const auto onDisplay = [this](LineNo line, const QString& header) {
        return QRect(grid().viewport()->mapToGlobal(cellOf(grid(), line, header)), QSize(1, 1));
    };
    // Over the typing columns from line 3 down, and over the bottom row of buttons.
    const QRect given(QPoint(onDisplay(1, "Qty").left(), onDisplay(3, "Qty").top() - 2),
                      QPoint(onDisplay(1, "Note").left() + 40, room.bottom() - 10));
    drawing->move(given.topLeft());
    drawing->resize(given.size() - edges(*drawing));
    ASSERT_EQ(drawing->frameGeometry(), given);

    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Qty"));
    EXPECT_EQ(drawing->frameGeometry(), given) << "over the typing columns";
    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    ASSERT_TRUE(points.empty());
    EXPECT_EQ(drawing->frameGeometry(), given) << "after a pick";

    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 3, "Qty"));
    ASSERT_EQ(window().cursorCell(), (Cell{3, Field::Qty}));
    typeKeys("12{Up}");
    EXPECT_EQ(drawing->frameGeometry(), given) << "while a cell under it is typed";
    QTest::qWait(700);
    QTest::keyClick(grid().viewport(), Qt::Key_F12);
    QTest::qWait(700);
    QTest::keyClick(grid().viewport(), Qt::Key_F12);
    EXPECT_EQ(window().frameGeometry(), screenGiven) << "after the strip";
    EXPECT_EQ(drawing->frameGeometry(), given) << "after the strip";
    QTest::qWait(700);
    ASSERT_TRUE(window().close());

    // A desktop shows a window's frame only once the window is shown.
    const auto restarts = [this] {
        start();
        picks("1234-1");
        keepsTextHeight();
        window().chooseFirstRelease();
    };
    restarts();
    drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().frameGeometry() == screenGiven; }, 1000));
    EXPECT_EQ(window().frameGeometry(), screenGiven) << "after a restart";
    EXPECT_TRUE(QTest::qWaitFor([drawing, &given] { return drawing->frameGeometry() == given; }, 1000));
    EXPECT_EQ(drawing->frameGeometry(), given) << "after a restart";
    ASSERT_TRUE(window().close());

    // A pixel of it past the display's right edge.
    Disk& disk = application->workstation().disk;
    const QRect gone = screenGiven.translated(room.right() + 1 - screenGiven.right(), 0);
    disk.replace(
        shop().settings.miscFolder + "lastscrwin.TXT",
        QString("%1 %2 %3 %4\r\n").arg(gone.left()).arg(gone.top()).arg(gone.width()).arg(gone.height()).toStdString());
    restarts();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().frameGeometry() == mainLayout; }, 1000));
    EXPECT_EQ(window().frameGeometry(), mainLayout) << "a place off the display";
    drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawing->frameGeometry() == drawingsFirst; }, 1000));
    EXPECT_EQ(drawing->frameGeometry(), drawingsFirst) << "the drawing's place beside one off the display";
}

/// `after` shows all that `before` showed, about the same middle, and is zoomed no further in.
testing::AssertionResult keepsInSight(const Viewport& before, const Viewport& after) {
    const Box seen = before.visibleBox();
    const double slack = 1e-6 * std::max(seen.width(), seen.height());
    if (after.visibleBox().grown(slack).contains(seen) && distance(after.centre, before.centre) < slack &&
        after.pixelsPerUnit <= before.pixelsPerUnit)
        return testing::AssertionSuccess();
    const auto text = [](const Viewport& view) {
        const Box box = view.visibleBox();
        return QString("%1,%2 to %3,%4 at %5 a unit")
            .arg(box.left)
            .arg(box.bottom)
            .arg(box.right)
            .arg(box.top)
            .arg(view.pixelsPerUnit)
            .toStdString();
    };
    return testing::AssertionFailure() << text(before) << ", then " << text(after);
}

// F12 makes the screen a strip across the top of the display, and the drawing fills what it leaves below, where a
// bar drawn from the strip is picked. F12 again puts both back exactly where they stood. Each way, what the drawing
// showed stays in view; there and back with the view untouched, it is seen as it was.
TEST_F(DrawingDayFlow, TheStripStandsOverTheDrawingAndBothGoBackAfter) {
    openRelease(footing());
    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    const Viewport& view = widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas").viewport();
    const QRect room = window().screen()->availableGeometry();
    const QRect screen = window().frameGeometry();
    const QRect beside = drawing->frameGeometry();
    const Viewport besideView = view;
    QTest::keyClick(grid().viewport(), Qt::Key_F12);
    const QRect strip = window().frameGeometry();
    EXPECT_EQ(strip.topLeft(), room.topLeft());
    EXPECT_EQ(strip.width(), room.width());
    EXPECT_LT(strip.height(), room.height() / 3);
    EXPECT_EQ(drawing->frameGeometry(), QRect(QPoint(room.left(), strip.bottom() + 1), room.bottomRight()))
        << "the drawing fills what the strip leaves";
    EXPECT_TRUE(keepsInSight(besideView, view));
    QTest::keyClick(grid().viewport(), Qt::Key_F12);
    EXPECT_EQ(drawing->frameGeometry(), beside);
    EXPECT_EQ(view, besideView) << "there and back";
    QTest::keyClick(grid().viewport(), Qt::Key_F12);

    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    EXPECT_TRUE(points.empty()) << "picked below the strip";
    EXPECT_EQ(window().frameGeometry(), strip);
    EXPECT_EQ(drawing->frameGeometry(), QRect(QPoint(room.left(), strip.bottom() + 1), room.bottomRight()));

    const Viewport underStrip = view;
    QTest::keyClick(grid().viewport(), Qt::Key_F12);
    EXPECT_EQ(window().frameGeometry(), screen);
    EXPECT_EQ(drawing->frameGeometry(), beside);
    EXPECT_TRUE(keepsInSight(underStrip, view)) << "the bar drawn under the strip";
}

// The drawing window stays where it stands while a callout is placed, with the new callout in view, far as it stands
// from what was shown; the screen comes back in front once the callout has been placed and shown.
TEST_F(DrawingDayFlow, WhileACalloutIsPlacedTheDrawingStaysInItsPlaceAndShowsIt) {
    openRelease(footing());
    shop().cad.calloutZoomSeconds = 0.01;
    QWidget* drawing = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "drawingWindow") drawing = top;
    }
    ASSERT_NE(drawing, nullptr);
    const QRect beside = drawing->frameGeometry();
    struct Asked {
        QString prompt;
        QRect frame;
        Box seen;
    };
    std::vector<Asked> asked;
    QTimer watching;
    QObject::connect(&watching, &QTimer::timeout, [&] {
        auto* entry = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (window().inFront() || !entry || entry->objectName() != "drawingEntry") return;
        // What was typed stays in the entry until the pick is over.
        if (!entry->text().isEmpty()) return;
        asked.push_back({widgetNamed<QLabel>(*drawing, "drawingPrompt").text(), drawing->frameGeometry(),
                         widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas").viewport().visibleBox()});
        typeKeys(asked.size() == 1 ? "3000,3000{Enter}" : asked.size() == 2 ? "@0,10{Enter}" : "{Esc}");
    });
    watching.start(2);
    callsOut("optFormat6", 1, 1);
    pressesCallout();
    watching.stop();

    ASSERT_GE(asked.size(), 4U) << "the point, a displacement, the end of the displacements and no leader";
    EXPECT_EQ(asked[1].prompt.left(14), "Adjust Callout");
    for (const Asked& pick : asked) EXPECT_EQ(pick.frame, beside) << pick.prompt.toStdString();
    EXPECT_TRUE(asked[1].seen.contains({3000, 2990, 3040, 3000})) << "the new callout, where the point put it";
    EXPECT_TRUE(asked[2].seen.contains({3000, 3000, 3040, 3010})) << "and where it was moved to";
    EXPECT_EQ(drawing->frameGeometry(), beside);
    // Once the picks are over, the view stays at the zoom to the callout where it was moved to, and is not fitted
    // again: "24 #6 x 19-06", 13 letters of 0.9 x 4, inks 46.8 across, and its 50 blanks nothing, so the call spans
    // 46.8 by 4 from x 3000. At a ratio of 11.7 each side grows by half of 0.5 x the root of 11.7 of that: the window
    // is 46.8 x (1 + 0.5 x 3.42053) = 126.84 across about 3023.4, the width of a view higher than wide.
    const Box seen = widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas").viewport().visibleBox();
    EXPECT_TRUE(seen.contains({3000, 3010, 3046.8, 3014}));
    EXPECT_NEAR(seen.width(), 126.84, 0.01);
    EXPECT_NEAR((seen.left + seen.right) / 2, 3023.4, 0.01);
}

// However a pick ends, the screen comes back in front, with the drawing window shown where it stood: a pick cancelled
// by Esc or by a right click, one that the window closed beforehand asks, and a command that fails while the screen
// is aside, here on a bend chart whose block drawings are damaged.
TEST_F(DrawingDayFlow, EveryWayOutOfAPickGivesTheScreenBackWithTheDrawingWhereItStood) {
    openRelease(footing());
    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    const QRect beside = drawing->frameGeometry();
    Disk& disk = application->workstation().disk;
    for (int type = 1; type <= 10; ++type)
        disk.replace(shop().settings.miscFolder + "bendsblx\\" + std::to_string(type) + ".DXF", "  0\r\nSECTION\r\n");

    const QString rightClick = "right click";
    QStringList answers;
    std::vector<QRect> asked;
    QTimer watching;
    QObject::connect(&watching, &QTimer::timeout, [&] {
        auto* entry = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (window().inFront() || !entry || entry->objectName() != "drawingEntry" || !entry->text().isEmpty() ||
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
                     EXPECT_TRUE(window().inFront()) << "the screen is back before the failure is told";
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
        for (const QRect& frame : asked) EXPECT_EQ(frame, beside) << "the drawing stays where it stood";
        EXPECT_TRUE(window().inFront());
        EXPECT_TRUE(drawing->isVisible());
        EXPECT_EQ(drawing->frameGeometry(), beside);
    }
}

// As in a CAD program, a click on a button of the screen while a pick waits ends the command as Esc would, and the
// button does what it does at that first click: at a bar's first point, at a callout's displacement point and at its
// first leader point, at a stretch's pick and at a range's structure. The click comes through the window system, as
// the user's does. No "Try again" is asked, what the command had not yet drawn is not drawn, and the screen is back in
// front.
TEST_F(DrawingDayFlow, AClickOnAButtonWhileAPickWaitsEndsTheCommandAndIsTaken) {
    openRelease(footing());
    shop().cad.calloutZoomSeconds = 30;
    const DrawingCompanions before = window().contents().companions;
    // Whatever the pick asks first is typed, and the click is made at the next pick.
    QStringList typed;
    QString clickOn;
    QString askedAtClick;
    QTimer clicking;
    QObject::connect(&clicking, &QTimer::timeout, [&] {
        const QWidget* entry = QApplication::focusWidget();
        if (clickOn.isEmpty() || !entry || entry->objectName() != "drawingEntry" || !entry->isEnabled()) return;
        if (!typed.empty()) {
            const std::string answer = typed.takeFirst().toStdString();
            return typeKeys(answer.starts_with('{') ? answer : answer + "{Enter}");
        }
        askedAtClick = widgetNamed<QLabel>(*drawingWindow(), "drawingPrompt").text();
        const auto& button = widgetNamed<QAbstractButton>(window(), std::exchange(clickOn, {}));
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, button.mapTo(&window(), button.rect().center()));
    });
    clicking.start(2);

    struct Road {
        const char* name;
        QStringList points;
        const char* button;
        std::function<void()> command;
        const char* asked;
        std::function<void()> check;
    };
    const auto callout = [this] {
        callsOut("optFormat6", 1, 1);
        clickButton(window(), "cmdAutocadcall");
    };
    const Road roads[] = {
        {"a bar's first point",
         {},
         "cmdMiscmenu",
         [&] {
             choosesFromMenu("cmdMiscmenuexit");
             doubleClicks(grid(), 2, "Typ");
         },
         "Draw Bar - Pick the (lower left) INSERTION POINT",
         [&] { EXPECT_EQ(window().contents().companions, before) << "no bar is drawn"; }},
        {"a callout's displacement point",
         {"3000,3000"},
         "cmdSavefile",
         callout,
         "Adjust Callout",
         [&] {
             const std::string drawn = drawingText();
             EXPECT_TRUE(contains(drawn, "19-06")) << "the callout stays where its point put it";
             EXPECT_FALSE(contains(drawn, "\nLEADER\r")) << "and has no leader";
         }},
        {"a callout's first leader point",
         {"3000,-3000", "{Esc}"},
         "cmTotwtrefresh",
         callout,
         "Pick STARTING Leader Point",
         [&] {
             clickButton(window(), "cmdSavefile");
             EXPECT_FALSE(contains(drawingText(), "\nLEADER\r"));
         }},
        {"a stretch's pick",
         {},
         "cmdTotalweight",
         [&] {
             dialogs.type("Enter start line, end line", "{Esc}");
             clickButton(window(), "cmdStretchedit");
         },
         "Pick a Structure to Stretch",
         [] {}},
        {"a range's structure",
         {},
         "cmdLibrary",
         [&] {
             dialogs.type("Bar Size", "5{Enter}").type("Export or Import", "3{Enter}");
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 3, "Code"));
             showWindow(window());
             typeKeys("RANG{Enter}");
         },
         "Pick the Structure for Range",
         [&] {
             ASSERT_GE(list().size(), 3);
             EXPECT_EQ(list()[3].code.trimmed(), "RANG");
             EXPECT_TRUE(list()[3].szGr.blank()) << "left as an empty size leaves it";
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        int taken = 0;
        const QMetaObject::Connection counting = QObject::connect(&widgetNamed<QAbstractButton>(window(), road.button),
                                                                  &QAbstractButton::clicked, [&taken] { ++taken; });
        typed = road.points;
        clickOn = road.button;
        road.command();
        EXPECT_TRUE(QTest::qWaitFor([&] { return taken > 0; }, 5000)) << "the click is taken";
        QObject::disconnect(counting);
        EXPECT_EQ(taken, 1);
        EXPECT_TRUE(clickOn.isEmpty()) << "the pick was asked";
        EXPECT_TRUE(askedAtClick.startsWith(road.asked)) << askedAtClick.toStdString();
        EXPECT_TRUE(window().inFront());
        road.check();
    }
}

// Taken back at its point, a callout of line 2 leaves the bar drawn for it as the last save left it: the drawing saves
// to the same bytes, its bar and label among them, the links and call records are as they were, and line 2 keeps its
// X in C. So after an Esc in format 6 and in format 1, and after a right click.
TEST_F(DrawingDayFlow, ACalloutTakenBackAtItsPointLeavesTheBarThatItWouldReplace) {
    openRelease(footing());
    points = {"0,-150", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    ASSERT_TRUE(points.empty());
    clickButton(window(), "cmdSavefile");
    const std::string saved = drawingText();
    for (const char* drawn : {"\nPOLYLINE\r", "\n10-#5 MK 501\r"})
        ASSERT_TRUE(contains(saved, drawn)) << "the bar and its label";
    const DrawingCompanions links = window().contents().companions;
    const BarList lines = list();
    const auto inC = [this] { return grid().indexAt(cellOf(grid(), 2, "C")).data().toString().trimmed(); };
    ASSERT_EQ(inC(), "X");

    bool rightClickNext = false;
    QTimer clicking;
    QObject::connect(&clicking, &QTimer::timeout, [&] {
        const QWidget* entry = QApplication::focusWidget();
        if (!rightClickNext || !entry || entry->objectName() != "drawingEntry") return;
        rightClickNext = false;
        auto& canvas = widgetNamed<DrawingCanvas>(*drawingWindow(), "drawingCanvas");
        QTest::mouseClick(&canvas, Qt::RightButton, {}, canvas.rect().center());
    });
    clicking.start(2);
    const std::pair<const char*, bool> ends[] = {{"optFormat6", false}, {"optFormat1", false}, {"optFormat6", true}};
    for (const auto& [format, rightClick] : ends) {
        SCOPED_TRACE(std::string(format) + (rightClick ? ", a right click" : ", Esc"));
        if (rightClick)
            rightClickNext = true;
        else
            points = {"{Esc}"};
        callsOut(format, 2, 2);
        pressesCallout();
        EXPECT_FALSE(rightClickNext) << "the point was asked";
        clickButton(window(), "cmdSavefile");
        EXPECT_EQ(drawingText(), saved);
        EXPECT_EQ(window().contents().companions, links);
        EXPECT_EQ(list(), lines);
        EXPECT_EQ(inC(), "X");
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

// Never zoomed to, a callout and a bend schedule placed far from what is seen leave the view as it stood, while a bar
// drawn far from it is still brought into view.
TEST_F(DrawingDayFlow, NeverZoomedToCalloutsPlacedFarAwayLeaveTheViewAsItStood) {
    openRelease(footing());
    shop().cad.noZoomToCallouts = true;
    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    QWidget* drawing = drawingWindow();
    ASSERT_NE(drawing, nullptr);
    const DrawingCanvas& canvas = widgetNamed<DrawingCanvas>(*drawing, "drawingCanvas");
    const Box before = canvas.viewport().visibleBox();
    // The same across and about the same middle: the window beside the screen may have settled to a new height.
    const auto expectTheViewBefore = [&](const char* what) {
        const Box seen = canvas.viewport().visibleBox();
        EXPECT_NEAR(seen.left, before.left, 1e-6) << what;
        EXPECT_NEAR(seen.right, before.right, 1e-6) << what;
        EXPECT_NEAR(seen.bottom + seen.top, before.bottom + before.top, 1e-6) << what;
    };

    points = {"-3000,3000"};
    callsOut("optFormat1", 1, 1);
    pressesCallout();
    QTest::qWait(20);
    expectTheViewBefore("a callout");
    EXPECT_EQ(window().contents().companions.findCall(list()[1].callNo)->calloutFormat, 1) << "placed";

    points = {"3000,-3000"};
    callsOut("optFormat2", 1, 2).type("Lap Schedule", "y");
    pressesCallout();
    QTest::qWait(20);
    expectTheViewBefore("a bend schedule");

    points = {"3000,3000", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(canvas.viewport().visibleBox().contains({3000, 2990, 3040, 3000})) << "a bar";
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
    EXPECT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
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
            if (top->objectName() != "drawingWindow" || !top->isVisible() || window().inFront()) continue;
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

/// A length in feet and inches, in quarters.
constexpr Length feetInches(int feet, int inches) {
    return feet * quartersPerFoot + inches * 4;
}

/// The texts of the drawing's entities, in the order of the file.
std::vector<std::string> textsOf(const std::string& drawing) {
    std::vector<std::string> texts;
    for (std::size_t at = drawing.find("\n  1\r\n"); at != std::string::npos; at = drawing.find("\n  1\r\n", at + 1)) {
        const std::size_t start = at + 6;
        texts.push_back(drawing.substr(start, drawing.find('\r', start) - start));
    }
    return texts;
}

// The README's first release, typed as its steps say up to the printing, and then the user guide's examples of the
// drawing and its callouts in their order, each from where the one before left the release. By hand: the README gives
// line 1, 24 #6 of 19-06 (call 1), line 2, 10 #5 of mark 501 with B, C, D 1-00, 4-00, 1-00 (call 2), line 3, the LINE
// (call 3), and line 4, its (10-00 / 1-00) + 1 = 11 bars of 50-00; the weight box rounds each line, 703 + 63 + 574 lb.
// The stretch adds 1-00 to D: 7-00, cut 3 inches less. The copy of line 2 weighs 10 x 7 x 1.043 = 73 lb and comes in
// as line 5 under call 4, above the list's highest. The library then holds those 5 lines, which come back as lines 6
// to 10 with their calls 1 to 4 moved up by 4, the LINE's bar under the LINE's call, and the drawing's two bars in
// section and one in plan with them. The detailing callout of line 2 takes the place of its drawn bar, and the bend
// schedule shows the stretched bar. A 20-00 by 10-00 outline less 2 inches each side takes bars at 1-00 of 116" and
// 236": (236 - 1) \ 12 + 2 = 21 of 9-08 and (116 - 1) \ 12 + 2 = 11 of 19-08, from RANG and the panel's mats alike.
TEST_F(DrawingDayFlow, TheGuidesExamplesFollowOnFromTheReadmesFirstRelease) {
    typeFirstJobAndRelease();
    ASSERT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-1");
    typeKeys("{Enter}24{Enter}6{Enter}19-06+");
    typeKeys("{Enter}10{Enter}5{Enter}{Enter}{Enter}501{Enter}17{Enter}{Enter}1{Enter}4{Enter}1{Enter}");
    ASSERT_GE(list().size(), 2);
    EXPECT_EQ(list()[2].tagLen, feetInches(6, 0));
    EXPECT_EQ(list()[2].cutLen, feetInches(5, 9));
    dialogs.type("Bar Size", "{Enter}").type("functionInputs", "50{Enter}10{Enter}1{Enter}{PgDown}");
    typeKeys("LINE{Enter}");
    ASSERT_GE(list().size(), 4);
    EXPECT_EQ(list()[4].qty, 11);
    EXPECT_EQ(list()[4].tagLen, feetInches(50, 0));
    clickButton(window(), "cmTotwtrefresh");
    const auto weightBox = [this] {
        return widgetNamed<QLabel>(window(), "txtWtrunningtotal").text().trimmed().toStdString();
    };
    EXPECT_EQ(weightBox(), "1,340 lbs");
    ASSERT_TRUE(window().close());

    start();
    shop().cad.calloutZoomSeconds = 0.01;
    picks("1234-1").type("Text Height", "{Enter}").type("Width Scale Factor", "{Enter}");
    window().chooseFirstRelease();
    ASSERT_EQ(list().size(), 4);
    EXPECT_EQ((std::vector<int>{list()[1].callNo, list()[2].callNo, list()[3].callNo}), (std::vector<int>{1, 2, 3}));

    // The drawing: the bar in section at 0,0, and alone in plan beside it.
    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW", "{Enter}");
    doubleClicks(grid(), 2, "Typ");
    points = {"100,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW", "1{Enter}");
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cellOf(grid(), 2, "Typ"));
    EXPECT_TRUE(points.empty());

    // Each pick in the drawing is made with a click once the drawing stands in front and its view has settled, then
    // the points are typed.
    std::optional<QPointF> settling;
    const auto clicksInDrawing = [this, &settling](std::vector<Point> at, QStringList then, bool enter) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != "drawingWindow" || !top->isVisible() || window().inFront()) continue;
            auto& canvas = widgetNamed<DrawingCanvas>(*top, "drawingCanvas");
            const QPointF seen = canvas.viewport().toScreen(at.front());
            if (std::exchange(settling, seen) != seen) return false;
            settling.reset();
            for (const Point point : at)
                QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.viewport().toScreen(point).toPoint());
            if (enter) QTest::keyClick(top, Qt::Key_Return);
            points = std::move(then);
            return true;
        }
        return false;
    };
    points = {"47.36,-11", "47,-10", "@12,0"};
    dialogs.type("Drawn Bar Stretch Edit Succeeded!", "n");
    clickButton(window(), "cmdStretchedit");
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(list()[2].tagLen, feetInches(7, 0));
    EXPECT_EQ(list()[2].cutLen, feetInches(6, 9));
    EXPECT_EQ(weightBox(), "1,350 lbs") << "line 2 now weighs 10 x 7 x 1.043 = 73 lb";

    QTimer clicking;
    QObject::connect(&clicking, &QTimer::timeout, [&] {
        if (clicksInDrawing({{-30, -30}, {90, 40}}, {"0,0", "0,-150"}, true)) clicking.stop();
    });
    clicking.start(5);
    std::string selected;
    dialogs
        .expect("Total Callouts you selected",
                [&](QDialog& box) {
                    selected = shownText(box);
                    typeKeys("{Enter}");
                })
        .type("Copy --OR-- Copy and Mirror?", "y")
        .type("added at the END of the file?", "y")
        .type("Procedure Successfully Completed", "{Enter}")
        .type("Would you like to make ANOTHER COPY of these same bars?", "n");
    clickButton(window(), "cmdCopycallouts");
    EXPECT_TRUE(contains(selected, "1 = Total Callouts you selected to be Copied")) << selected;
    EXPECT_TRUE(contains(selected, "1 = Total Barlist Lines which will be Copied")) << selected;
    EXPECT_TRUE(contains(selected, "73 lbs")) << selected;
    ASSERT_GE(list().size(), 5);
    EXPECT_EQ(list()[5].qty, 10);
    EXPECT_EQ(list()[5].mark.trimmed(), "501");
    EXPECT_EQ(list()[5].tagLen, feetInches(7, 0));
    EXPECT_EQ(list()[5].callNo, 4);

    dialogs.type("Export or Import", "1{Enter}")
        .type("Torvik Library Export", "{Ctrl+A}Hooked bar 501{Enter}")
        .type("Successful Library Export", "{Enter}");
    clickButton(window(), "cmdLibrary");
    EXPECT_TRUE(QFile::exists(home.filePath("C/QUENRA/DATA/CADDWGS/DWGLIBRARY/HOOKED BAR 501.DXF")));
    std::string imported;
    points = {"0,-400"};
    dialogs.type("Export or Import", "2{Enter}")
        .type("Browse for Library Drawing to Import?", "y")
        .expect("winseek",
                [](QDialog& search) {
                    auto& files = widgetNamed<QListWidget>(search, "filList");
                    files.setCurrentItem(files.findItems("HOOKED BAR 501.DXF", Qt::MatchFixedString).value(0));
                    clickButton(search, "cmdExit");
                })
        .type("Import Library Drawing File HOOKED BAR 501 ?", "y")
        .expect("Successful Library Import", [&](QDialog& box) {
            imported = shownText(box);
            typeKeys("{Enter}");
        });
    clickButton(window(), "cmdLibrary");
    EXPECT_TRUE(contains(imported, "Library drawing successfully imported 5 Lines")) << imported;
    ASSERT_GE(list().size(), 10);
    std::vector<int> calls;
    for (LineNo line = 6; line <= 10; ++line) calls.push_back(list()[line].callNo);
    EXPECT_EQ(calls, (std::vector<int>{5, 6, 7, 7, 8})) << "line 9, the LINE's bar, under the LINE's call";
    EXPECT_EQ(list()[9].tagLen, feetInches(50, 0));

    // The callouts: the bar alone over the drawn one, then the detailing callout, which takes the drawn one's place.
    points = {"0,0", "@10,0"};
    dialogs.type("Draw bar in SECTION VIEW", "{Enter}");
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cellOf(grid(), 2, "Typ"));
    points = {"0,60", "{Esc}", "24,-12", "20,50", "{Esc}"};
    callsOut("optFormat6", 2, 2);
    pressesCallout();
    EXPECT_EQ(list()[2].callNo, 2);
    points = {"0,-700"};
    callsOut("optFormat2", 1, 2).type("Lap Schedule", "y");
    pressesCallout();
    clickButton(window(), "cmdSavefile");
    const std::vector<std::string> texts = textsOf(drawingText());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "10-#5 MK 501"), 3)
        << "the copy's, and the two imported: line 2's went";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MK 501"), 3) << "the bar in plan, imported, and the bar alone";
    const auto schedule = std::find(texts.begin(), texts.end(), "BEND SCHEDULE");
    ASSERT_GE(texts.end() - schedule, 1 + 15 + 7 + 6);
    EXPECT_EQ(std::vector<std::string>(schedule + 16, schedule + 16 + 13),
              (std::vector<std::string>{"#5", "7-00", "501", "17", "1-00", "4-00", "2-00", "BAR", "#5", "#6", "LAP",
                                        "25\"", "30\""}));

    // The runs: a slab drawn by a LINE, RANG over it, and a panel below.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 11, "Code"));
    points = {"0,-1300"};
    dialogs.type("Bar Size", "5DD{Enter}")
        .type("Rotation", "{Enter}")
        .type("functionInputs", keysFor(FunctionCode::Line, {{1, "20-00"}, {2, "10-00"}, {3, "1-00"}}));
    typeKeys("LINE{Enter}");
    ASSERT_GE(list().size(), 12);
    EXPECT_EQ(list()[12].qty, 11);
    EXPECT_EQ(list()[12].tagLen, feetInches(20, 0));
    points = {"120,-1180"};
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 13, "Code"));
    dialogs.type("Bar Size", "5{Enter}")
        .type("functionInputs", keysFor(FunctionCode::Rang, {{1, "1-00"}, {2, "-"}, {3, "-"}, {12, "-"}}));
    showWindow(window()); // the drawing had the keyboard last
    typeKeys("RANG{Enter}");
    ASSERT_GE(list().size(), 15);
    EXPECT_EQ(list()[14].qty, 21);
    EXPECT_EQ(list()[14].tagLen, feetInches(9, 8));
    EXPECT_EQ(list()[15].qty, 11);
    EXPECT_EQ(list()[15].tagLen, feetInches(19, 8));

    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 16, "Code"));
    points = {"0,-1000"};
    dialogs.type("PANL Initialization", "{Enter}")
        .type("Panel ID", "P1{Enter}")
        .type("functionInputs", keysFor(FunctionCode::Panl, {{1, "20-00"},
                                                             {2, "10-00"},
                                                             {3, "-02"},
                                                             {4, "5"},
                                                             {5, "5"},
                                                             {6, "4"},
                                                             {7, "4"},
                                                             {8, "1-00"},
                                                             {9, "1-00"},
                                                             {47, "2"}}));
    showWindow(window());
    typeKeys("PANL{Enter}");
    EXPECT_TRUE(points.empty());
    std::vector<std::pair<int, Length>> panel;
    for (LineNo line = 18; line <= std::min<LineNo>(list().size(), 23); ++line)
        panel.emplace_back(list()[line].qty, list()[line].tagLen);
    EXPECT_EQ(panel, (std::vector<std::pair<int, Length>>{{1, feetInches(9, 8)},
                                                          {1, feetInches(9, 8)},
                                                          {21, feetInches(9, 8)},
                                                          {1, feetInches(19, 8)},
                                                          {1, feetInches(19, 8)},
                                                          {11, feetInches(19, 8)}}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 2000));
    clickButton(window(), "cmdSavefile");
    const std::vector<std::string> labels = textsOf(drawingText());
    for (const char* label : {"21-#5x9-08", "11-#5x19-08", "21-#4x9-08", "11-#4x19-08"})
        EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 1) << label;
}

} // namespace
} // namespace torvik
