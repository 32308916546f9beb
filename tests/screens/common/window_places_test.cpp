#include "screens/common/window_places.h"

#include "core/settings/cad_settings.h"
#include "support/qt/user.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace torvik {
namespace {

// At 1440 dots to the inch a pixel is a twip, so the figures are the layout's own. The screen's design size is 11595
// by 8610; 1.21 times as wide is 14029.95, and 1.01 times as high 8696.1. In the corner of a display 19200 by 12000,
// left is 19200 - 14029.95 x 1.005 = 5099.9 and top 12000 - 8696.1 x 1.005 = 3260.4. With 26 grid lines the grid
// grows by 7455 x 0.994 / 26 - 8 = 277.01, so the screen is (8610 + 277.01) x 1.01 = 8975.88 high and its top
// 12000 - 9020.76 = 2979.2. Widened with a margin of -0.25 inch it is 0.375 inch narrower than the display: 18660
// wide, left at 19200 - 18753.3 = 446.7; a margin above 0 counts as 0: 19200 - 180 = 19020 wide, left at 84.9.
TEST(MainScreenPlace, FillsANarrowDisplayAndStandsInTheCornerOfAWideOne) {
    const struct {
        const char* what;
        QRect room;
        double dpi;
        int lines;
        bool widen;
        double margin;
        MainScreenPlace placed;
    } cases[] = {
        {"a display 12000 wide: 11595 is 0.966 of it",
         {0, 0, 12000, 9000},
         1440,
         25,
         false,
         0,
         {{0, 0, 12000, 9000}, true}},
        {"a display 19200 wide", {0, 0, 19200, 12000}, 1440, 25, false, 0, {{5100, 3260, 14030, 8696}, false}},
        {"26 grid lines", {0, 0, 19200, 12000}, 1440, 26, false, 0, {{5100, 2979, 14030, 8976}, false}},
        {"widened, 0.25 inch more margin",
         {0, 0, 19200, 12000},
         1440,
         25,
         true,
         -0.25,
         {{447, 3260, 18660, 8696}, false}},
        {"widened, a margin above 0", {0, 0, 19200, 12000}, 1440, 25, true, 0.25, {{85, 3260, 19020, 8696}, false}},
        // 15 twips a pixel: 935.3 by 579.7, at 6389.9 / 15 = 426.0 and 2780.4 / 15 = 185.4.
        {"1366 by 768", {0, 0, 1366, 768}, 96, 25, false, 0, {{426, 185, 935, 580}, false}},
        // 11595 is 0.755 of 15360: the screen stands at (15360 - 14100.1) / 15 = 84.0, leaving no room for a drawing.
        {"1024 by 768", {0, 0, 1024, 768}, 96, 25, false, 0, {{84, 185, 935, 580}, false}},
        // The bottom right corner of what the task bar leaves: 738 high is 11070, and (11070 - 8739.6) / 15 = 155.4.
        {"a display below a task bar", {0, 30, 1366, 738}, 96, 25, false, 0, {{426, 185, 935, 580}, false}},
        {"50 grid lines keep the title bar on the display",
         {0, 0, 1366, 768},
         96,
         50,
         false,
         0,
         {{426, 0, 935, 768}, false}},
        // 11595 is 0.849 of 13650, so the screen does not fill a display 910 wide, and is 935 wide: its left would
        // stand at (13650 - 14100.1) / 15 = -30. It stands at the display's left, as wide as the display.
        {"a display a little narrower than the screen",
         {0, 0, 910, 768},
         96,
         25,
         false,
         0,
         {{0, 185, 910, 580}, false}},
        // Widened on a display 38400 wide: 38220 wide, whose left would be 38400 - 38411.1 = -11.1.
        {"widened on a very wide display", {0, 0, 38400, 12000}, 1440, 25, true, 0, {{0, 3260, 38220, 8696}, false}},
    };
    for (const auto& c : cases) {
        CadSettings cad;
        cad.gridLines = c.lines;
        cad.smallScreenMargin = c.widen;
        cad.smallScreenMarginInches = c.margin;
        const MainScreenPlace placed = mainScreenPlace(c.room, c.dpi, cad);
        EXPECT_EQ(placed.frame, c.placed.frame) << c.what;
        EXPECT_EQ(placed.fills, c.placed.fills) << c.what;
    }
}

// Where the screen leaves 400 or more at its left, the drawing takes that room, whole height. Where it does not, the
// drawing stands at the top left, as wide as asked, and reaches down to where the screen's lower rows of buttons begin
// (672 at 1024 by 768), or to the bottom where they begin above half the display.
TEST(DrawingWindowPlace, TakesTheRoomBesideTheScreenOrLeavesTheScreensLowerButtonsInReach) {
    const QRect room(0, 0, 1366, 768);
    const QRect small(0, 0, 1024, 768);
    const struct {
        const char* what;
        QRect room;
        QRect screen;
        int width;
        int controlsTop;
        QRect placed;
    } cases[] = {
        {"at 1366", room, {426, 185, 935, 580}, 750, 672, {0, 0, 426, 768}},
        {"narrower asked", room, {426, 185, 935, 580}, 350, 672, {0, 0, 350, 768}},
        {"at 1024", small, {84, 185, 935, 580}, 750, 672, {0, 0, 750, 672}},
        {"at 1024, 300 more asked", small, {84, 185, 935, 580}, 1050, 672, {0, 0, 1024, 672}},
        {"the buttons above half the display", small, {84, 0, 935, 380}, 750, 300, {0, 0, 750, 768}},
        {"below a task bar", {0, 30, 1024, 738}, {84, 155, 935, 580}, 750, 642, {0, 30, 750, 612}},
        {"a screen that fills the display", room, room, 750, 673, {0, 0, 750, 673}},
        {"no width", small, {84, 185, 935, 580}, 0, 672, small},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawingWindowPlace(c.room, c.screen, c.width, 400, c.controlsTop), c.placed) << c.what;
    const QRect strip = stripPlace(room, 160);
    EXPECT_EQ(strip, QRect(0, 0, 1366, 160));
    EXPECT_EQ(underStrip(room, strip), QRect(0, 160, 1366, 608));
}

// The canvas of a drawing at 0,0, 750 wide, with the screen at 84,185 over it: the strip above the screen, 159 high;
// elsewhere the largest strip; past the canvas, all of it; over most of it, no strip big enough.
TEST(UncoveredPart, IsTheLargestStripBesideTheWindowInFront) {
    const QRect canvas(7, 26, 736, 570);
    const QSize least(160, 100);
    const struct {
        const char* what;
        QRect cover;
        QRect part;
    } cases[] = {
        {"the screen at 84,185", {84, 185, 935, 580}, {7, 26, 736, 159}},
        {"the screen lower down: the strip at its left is larger", {500, 300, 500, 400}, {7, 26, 493, 570}},
        {"the screen at the right, over the middle: the strip at its left", {400, 100, 600, 300}, {7, 26, 393, 570}},
        {"the screen lower and shorter: the strip below it", {200, 140, 900, 300}, {7, 440, 736, 156}},
        {"beside the canvas", {750, 0, 600, 768}, canvas},
        {"no strip 100 high or 160 wide", {60, 90, 700, 600}, canvas},
    };
    for (const auto& c : cases) EXPECT_EQ(uncoveredPart(canvas, c.cover, least), c.part) << c.what;
}

struct Turns : testing::Test {
    Turns() {
        const QRect room = screen.screen()->availableGeometry();
        screen.setObjectName("screen");
        drawing.setObjectName("drawing");
        setFrame(screen, {room.left() + 200, room.top() + 100, 600, 400});
        setFrame(drawing, {room.left(), room.top(), 400, room.height()});
        showWindow(drawing);
        showWindow(screen);
    }
    bool screenActive() {
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &screen; }, 1000);
    }
    QWidget screen;
    QWidget drawing;
    WindowTurns turns{screen, drawing};
};

// Where the two overlap, what a command placed stays in front for the pause, with the keyboard given back to the
// screen; then the screen comes in front. A key for the screen ends the pause at once; a click on the drawing keeps
// the drawing in front. With nothing picked, or side by side, the screen comes back at once.
TEST_F(Turns, TheDrawingStaysInFrontForThePauseWhereTheScreenWouldHideIt) {
    turns.drawingInFront();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &drawing; }, 1000));
    turns.commandStarted();
    turns.commandOver(true, 0.2);
    EXPECT_TRUE(turns.pausing());
    EXPECT_TRUE(screenActive()) << "the keyboard goes back to the screen";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !turns.pausing(); }, 2000)) << "the pause ends";

    turns.commandOver(true, 5);
    ASSERT_TRUE(turns.pausing());
    QTest::keyClick(screen.windowHandle(), Qt::Key_A);
    EXPECT_FALSE(turns.pausing()) << "a key for the screen";

    turns.commandOver(true, 5);
    QTest::mouseClick(drawing.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(turns.pausing()) << "a click on the drawing";

    turns.commandOver(false, 5);
    EXPECT_FALSE(turns.pausing()) << "nothing picked";
    EXPECT_TRUE(screenActive());

    const QRect room = screen.screen()->availableGeometry();
    setFrame(drawing, {room.left(), room.top(), 150, 300});
    ASSERT_FALSE(drawing.frameGeometry().intersects(screen.frameGeometry()));
    turns.commandOver(true, 5);
    EXPECT_FALSE(turns.pausing()) << "side by side";
}

// Side by side, a key for the screen that comes while the drawing is the window in use, as Esc typed in the drawing
// after CAD Screen is handed to the grid, gives the screen the keyboard.
TEST_F(Turns, AKeyForTheScreenTakesItFromTheDrawingSideBySide) {
    const QRect room = screen.screen()->availableGeometry();
    setFrame(drawing, {room.left(), room.top(), 150, 300});
    ASSERT_FALSE(drawing.frameGeometry().intersects(screen.frameGeometry()));
    turns.drawingInFront();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &drawing; }, 1000));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&screen, &escape);
    EXPECT_TRUE(screenActive());
}

// The strip across the top, the drawing under it to the display's bottom; then both back exactly where they were.
TEST_F(Turns, TheDrawingStandsUnderTheStripAndGoesBackAfter) {
    const QRect room = screen.screen()->availableGeometry();
    const QRect before = drawing.frameGeometry();
    const QRect strip = stripPlace(room, 150);
    setFrame(screen, strip);
    turns.stripOn(strip);
    EXPECT_EQ(drawing.frameGeometry(), QRect(QPoint(room.left(), room.top() + 150), room.bottomRight()));
    turns.stripOff();
    EXPECT_EQ(drawing.frameGeometry(), before);
}

} // namespace
} // namespace torvik
