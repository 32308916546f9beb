#include "core/shop.h"
#include "screens/drawing/drawing_canvas.h"
#include "screens/drawing/drawing_window.h"
#include "support/bent_line.h"
#include "support/function_keys.h"
#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace torvik {
namespace {

/// The README's first two lines: 24 #6 straight at 19-06, and 10 #5 of type 17, mark 501, legs 1-00, 4-00 and 1-00.
std::vector<BarlineRecord> readmeLines() {
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C192 D48"));
    hooked.qty = 10;
    hooked.mark = "501";
    hooked.tagLen = 4 * 72;
    return {straightLine(24, "6", 4 * (19 * 12 + 6)), hooked};
}

void expectNear(const Box& actual, const Box& expected, const char* what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-6) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-6) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-6) << what;
}

class DrawingViewFlow : public RunningProgram {
protected:
    void SetUp() override {
        typePointsWhenAsked(hand, points);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            const QWidget* entry = QApplication::focusWidget();
            if (!atPick || !entry || entry->objectName() != "drawingEntry") return;
            // A pick is answered once the view has settled in the window that fills the display.
            const Viewport now = canvas().viewport();
            if (std::exchange(settling, now) != now) return;
            settling.reset();
            std::exchange(atPick, nullptr)();
        });
        watch.start(2);
    }

    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    DrawingCanvas& canvas() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "drawingWindow") return widgetNamed<DrawingCanvas>(*top, "drawingCanvas");
        throw std::logic_error("no drawing window");
    }
    void click(Point at) {
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, canvas().viewport().toScreen(at).toPoint());
    }
    void drawsBar(LineNo line, const char* view = "{Enter}") {
        dialogs.type("Draw bar in SECTION VIEW", view);
        doubleClicks(grid(), line, "Typ");
    }
    void callsOut(const char* format, LineNo line) {
        dialogs.type("Torvik Callout Lines", "n").expect("CADfrmzALinputs", [=](QDialog& choices) {
            clickButton(choices, format);
            widgetNamed<QLineEdit>(choices, "txtLinenumberstart").setText(QString::number(line));
            widgetNamed<QLineEdit>(choices, "txtLinenumberend").setText(QString::number(line));
            clickButton(choices, "cmdOkay");
        });
        clickButton(window(), "cmdAutocadcall");
        EXPECT_TRUE(QTest::qWaitFor([this] { return window().isVisible(); }, 2000));
    }

    QStringList points;
    QTimer hand;
    /// Done at the next pick, instead of typing a point.
    std::function<void()> atPick;
    std::optional<Viewport> settling;
    QTimer watch;
};

/// The box of the vertices of the polylines in a DXF drawing.
Box polylineVertices(const QString& dxf) {
    const QStringList lines = QString(dxf).remove('\r').split('\n');
    Box box;
    bool vertex = false;
    std::optional<double> x;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QString value = lines[i + 1].trimmed();
        if (code == 0) vertex = value == "VERTEX" || value == "LWPOLYLINE";
        if (vertex && code == 10) x = value.toDouble();
        if (vertex && code == 20 && x) box.add(Point{*x, value.toDouble()});
    }
    return box;
}

// After the README's steps the drawing is empty: the first bar's insertion, clicked where its picture first follows
// the cursor, in the middle of the view, lands at the origin, within a pixel. Line 2's U, 48 across and 12 deep,
// hangs from there along +x.
TEST_F(DrawingViewFlow, TheFirstBarOfAnEmptyDrawingIsClickedAtTheOrigin) {
    openRelease(readmeLines());
    Point clicked{1e9, 1e9};
    double pixel = 0;
    atPick = [&] {
        const QPoint middle = canvas().rect().center();
        clicked = canvas().viewport().toDrawing(middle);
        pixel = 1 / canvas().viewport().pixelsPerUnit;
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, middle);
        points = {"@10,0"};
    };
    drawsBar(2);
    ASSERT_FALSE(atPick);
    ASSERT_TRUE(points.empty());
    EXPECT_NEAR(clicked.x, 0, pixel);
    EXPECT_NEAR(clicked.y, 0, pixel);

    clickButton(window(), "cmdSavefile");
    QFile file(home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Box bar = polylineVertices(file.readAll());
    EXPECT_NEAR(bar.left, clicked.x, 1) << "the bar hangs from the point clicked";
    EXPECT_NEAR(bar.width(), 48, 1);
}

// Taken back by Esc, a command leaves the view beside the screen as it was: a callout that erased the bar it replaces
// and put it back, and a bar whose first point, typed far away, brought the view there.
TEST_F(DrawingViewFlow, ACommandTakenBackByEscLeavesTheViewAsItWas) {
    openRelease(readmeLines());
    shop().cad.calloutZoomSeconds = 0.01;
    points = {"0,-150", "@10,0"};
    drawsBar(2);
    ASSERT_TRUE(points.empty());

    const struct {
        const char* what;
        std::function<void()> command;
    } cases[] = {
        {"a callout that would replace the drawn bar",
         [&] {
             points = {"{Esc}"};
             callsOut("optFormat6", 2);
         }},
        {"a bar whose first point is typed far away",
         [&] {
             points = {"3000,3000", "{Esc}"};
             doubleClicks(grid(), 2, "Typ");
         }},
    };
    for (const auto& c : cases) {
        canvas().zoomWindow({-400, -300, 400, 300});
        const Box before = canvas().viewport().visibleBox();
        c.command();
        EXPECT_TRUE(points.empty()) << c.what;
        QTest::qWait(20);
        // The same across and about the same middle: the window beside the screen may have settled to a new height.
        const Box after = canvas().viewport().visibleBox();
        EXPECT_NEAR(after.left, before.left, 1e-6) << c.what;
        EXPECT_NEAR(after.right, before.right, 1e-6) << c.what;
        EXPECT_NEAR(after.bottom + after.top, before.bottom + before.top, 1e-6) << c.what;
    }
}

// A callout is shown once, at the zoom to it, through one pause: its point clicked in the middle of the view, the view
// moves to the zoom and stays there once the pause is over, and the screen is back in front as soon as the drawing's
// turn ends. The user has put the drawing window over the screen, as it stands on a display too small for the two
// side by side: the pause that the callout had with the drawing in front is the whole of it, and none follows.
TEST_F(DrawingViewFlow, ACalloutIsShownOnceAtItsZoomThroughOnePause) {
    openRelease(readmeLines());
    shop().cad.calloutZoomSeconds = 0.2;
    points = {"0,0", "@10,0"};
    drawsBar(2);
    ASSERT_TRUE(points.empty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 3000));
    const auto* drawing = dynamic_cast<DrawingWindow*>(canvas().window());
    ASSERT_TRUE(drawing);
    canvas().window()->move(window().frameGeometry().topLeft());
    ASSERT_TRUE(drawing->frameGeometry().intersects(window().frameGeometry()));

    std::vector<Viewport> views;
    atPick = [&] {
        views = {canvas().viewport()};
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, canvas().rect().center());
    };
    bool wasAside = false;
    std::optional<bool> inFrontAtTurnsEnd;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!views.empty() && views.back() != canvas().viewport()) views.push_back(canvas().viewport());
        if (std::exchange(wasAside, drawing->aside()) && !wasAside) inFrontAtTurnsEnd = window().inFront();
    });
    look.start(1);
    callsOut("optFormat1", 1);
    EXPECT_FALSE(atPick);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 3000));
    QTest::qWait(50);
    EXPECT_EQ(views.size(), 2U) << "the view at the pick, then the zoom alone";
    EXPECT_EQ(inFrontAtTurnsEnd, true) << "no second pause";
}

// A point typed 20 below the view, where no rubber band runs from and nothing is placed, as a slab's lower left
// corner, comes in a tenth of the view clear of its bottom edge, at the same scale: the view goes down by 20 and that
// tenth, and keeps the rest of what it showed.
TEST_F(DrawingViewFlow, APointTypedBelowTheViewKeepsWhatTheViewShowed) {
    openRelease(readmeLines());
    points = {"0,0", "@10,0"};
    drawsBar(2);
    ASSERT_TRUE(points.empty());
    canvas().zoomWindow({-100, -100, 100, 100});

    Viewport first;
    Viewport second;
    atPick = [&] {
        first = canvas().viewport();
        typeKeys("0," + std::to_string(first.visibleBox().bottom - 20) + "{Enter}");
        second = canvas().viewport();
    };
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 3, "Code"));
    dialogs.type("Bar Size", "5DD{Enter}")
        .type("Rotation", "{Enter}")
        .type("functionInputs", keysFor(FunctionCode::Line, {{1, "20-00"}, {2, "10-00"}, {3, "1-00"}}));
    typeKeys("LINE{Enter}");
    ASSERT_FALSE(atPick);
    const Box seen = first.visibleBox();
    const double down = 20 + seen.height() / 10;
    EXPECT_DOUBLE_EQ(second.pixelsPerUnit, first.pixelsPerUnit);
    expectNear(second.visibleBox(), {seen.left, seen.bottom - down, seen.right, seen.top - down}, "moved down");
    EXPECT_TRUE(second.visibleBox().contains({0, -12, 48, 0})) << "the bar";
}

// RANG's structure picked by a click on the side of a 20-00 by 10-00 slab that its LINE's bar is drawn along takes
// the slab: 2 inches clear each side leaves 236 by 116, which takes (236 - 1) \ 12 + 2 = 21 bars of 9-08 and
// (116 - 1) \ 12 + 2 = 11 of 19-08 at 1-00. A bar picked alone is refused, and not left shown picked.
TEST_F(DrawingViewFlow, ARangesPickOnASideThatABarRunsAlongTakesTheOutline) {
    openRelease();
    points = {"0,0"};
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 1, "Code"));
    dialogs.type("Bar Size", "5DD{Enter}")
        .type("Rotation", "{Enter}")
        .type("functionInputs", keysFor(FunctionCode::Line, {{1, "20-00"}, {2, "10-00"}, {3, "1-00"}}));
    typeKeys("LINE{Enter}");
    ASSERT_GE(list().size(), 2);
    ASSERT_TRUE(points.empty());

    atPick = [&] { click({120, 0}); };
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 3, "Code"));
    dialogs.type("Bar Size", "5{Enter}")
        .type("functionInputs", keysFor(FunctionCode::Rang, {{1, "1-00"}, {2, "-"}, {3, "-"}, {12, "-"}}));
    showWindow(window());
    typeKeys("RANG{Enter}");
    ASSERT_FALSE(atPick);
    ASSERT_GE(list().size(), 5);
    EXPECT_EQ(list()[4].qty, 21);
    EXPECT_EQ(list()[4].tagLen, 4 * (9 * 12 + 8));
    EXPECT_EQ(list()[5].qty, 11);
    EXPECT_EQ(list()[5].tagLen, 4 * (19 * 12 + 8));
}

TEST_F(DrawingViewFlow, ARangesPickOfALoneBarIsRefusedAndNotLeftShownPicked) {
    openRelease(readmeLines());
    // Line 1 in plan: 19-06 is 234 long, from 0,300.
    points = {"0,300", "@10,0"};
    drawsBar(1, "1{Enter}");
    ASSERT_TRUE(points.empty());

    atPick = [&] { click({120, 300}); };
    int refusals = 0;
    const auto refused = [&](QDialog&) {
        ++refusals;
        EXPECT_TRUE(canvas().highlighted().empty());
        typeKeys("{Enter}");
    };
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 3, "Code"));
    dialogs.type("Bar Size", "5{Enter}")
        .expect("you must pick a valid structure", refused)
        .expect("Structure too small", refused)
        .type("Bar Size", "{Esc}");
    showWindow(window());
    typeKeys("RANG{Enter}");
    EXPECT_FALSE(atPick);
    EXPECT_EQ(refusals, 2);
}

/// The view shows `window` whole about its middle, and no more than it takes: the window's width or its height spans
/// the view's.
void expectFramed(const Viewport& view, const Box& window, const char* what) {
    const Box seen = view.visibleBox();
    const double across = view.size.width() / view.size.height();
    EXPECT_NEAR((seen.left + seen.right) / 2, (window.left + window.right) / 2, 1e-6) << what;
    EXPECT_NEAR((seen.bottom + seen.top) / 2, (window.bottom + window.top) / 2, 1e-6) << what;
    EXPECT_NEAR(seen.width(), std::max(window.width(), window.height() * across), 1e-6) << what;
    EXPECT_NEAR(seen.height(), std::max(window.height(), window.width() / across), 1e-6) << what;
}

// A detailing callout of line 1 at 0,-120 with a leader, then Show All (F5), both framed by what they ink. The text
// height is 4, and each of the 13 letters of "24 #6 x 19-06" is 0.9 x 4 = 3.6 across: 46.8. With no heading the text's
// baseline stands a row pitch of 1.5 x 4 below the point moved up by 4, at -122, so the text inks 0,-122 to
// 46.8,-118; the 50 blanks after it would reach 226.8. The leader runs from its arrow at 60,-100 to 48,-120, its
// arrow 0.75 x 4 = 3 long along it, so it inks 48,-120 to 60,-100. The call inks 0,-122 to 60,-100: 60 by 22, a ratio
// of 2.73, not above 3, so the zoom to it grows each side by a quarter, 15 and 5.5: -15,-127.5 to 75,-94.5. (Counted
// with its blanks, the call was 226.8 by 22, and the zoom 590.9 across: the callout a speck at the left of it.) Show
// All fits what the drawing inks, the same 60 by 22, with a 25th of its longer side, 2.4, about it: -2.4,-124.4 to
// 62.4,-97.6.
TEST_F(DrawingViewFlow, ADetailingCalloutWithALeaderAndShowAllAreFramedByTheirInk) {
    openRelease(readmeLines());
    shop().cad.calloutZoomSeconds = 0.01;
    points = {"0,-120", "{Esc}", "60,-100", "48,-120", "{Esc}"};
    callsOut("optFormat6", 1);
    ASSERT_TRUE(points.empty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().inFront(); }, 3000));
    expectFramed(canvas().viewport(), {-15, -127.5, 75, -94.5}, "the zoom to the callout");

    clickButton(*canvas().window(), "drawingExtents");
    expectFramed(canvas().viewport(), {-2.4, -124.4, 62.4, -97.6}, "Show All");
}

} // namespace
} // namespace torvik
