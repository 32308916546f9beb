#include "screens/drawing/drawing_window.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "screens/drawing/drawing_canvas.h"
#include "support/qt/user.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

struct Picking : testing::Test {
    Picking() {
        disk.put(TestDrawing::path, emptyDxfDrawing());
        drawing = std::make_unique<DxfDrawing>(TestDrawing::path, false, disk, window);
        wall = drawing->add(LineShape{{0, 0}, {100, 0}});
        pier = drawing->add(CircleShape{{50, 40}, 10});
        showWindow(window);
        drawing->zoomWindow({-20, -20, 120, 80});
    }

    /// What the user does once the next pick is waiting.
    void user(std::function<void()> acts) {
        QTimer::singleShot(0, &window, [this, acts] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            acts();
        });
    }
    QPoint pixelOf(Point point) const { return canvas.viewport().toScreen(point).toPoint(); }
    void click(Point point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&canvas, button, {}, pixelOf(point));
    }

    MemoryDisk disk;
    DrawingWindow window;
    DrawingCanvas& canvas = widgetNamed<DrawingCanvas>(window, "drawingCanvas");
    std::unique_ptr<Drawing> drawing;
    Handle wall;
    Handle pier;
};

TEST_F(Picking, SnapsToEndsAndKeepsToOrtho) {
    user([&] { click({99.5, 0.5}); });
    EXPECT_EQ(drawing->pickPoint("First", {}), (Point{100, 0}));

    drawing->setVariable(DrawingVariable::OrthoMode, 1);
    user([&] { click({80, 25}); });
    const Point across = drawing->pickPoint("Second", Point{10, 20}).value();
    EXPECT_EQ(across.y, 20);
    EXPECT_NEAR(across.x, 80, 0.5);
}

TEST_F(Picking, TakesTypedPointsExactly) {
    user([] { typeKeys("north{Enter}1,1{Enter}"); });
    EXPECT_EQ(drawing->pickPoint("First", {}), (Point{1, 1}));
    user([] { typeKeys("@2.5, -1{Enter}"); });
    EXPECT_EQ(drawing->pickPoint("Second", Point{1, 1}), (Point{3.5, 0}));
}

TEST_F(Picking, IsCancelledByEscapeARightClickOrClosing) {
    user([] { typeKeys("{Esc}"); });
    EXPECT_FALSE(drawing->pickPoint("", {}));
    user([&] { click({50, 0}, Qt::RightButton); });
    EXPECT_FALSE(drawing->pickEntity(""));
    user([&] {
        click({50, 0});
        window.close();
    });
    EXPECT_TRUE(drawing->selectOnScreen().empty());
}

TEST_F(Picking, PicksAndSelectsEntities) {
    user([&] { click({60, 40}); });
    EXPECT_EQ(drawing->pickEntity("").value().handle, pier);
    user([&] { click({50, 40}); });
    EXPECT_FALSE(drawing->pickEntity("")) << "the middle of a circle is nothing";

    user([&] {
        click({30, -10});
        click({70, 60});
        click({20, 0});
        click({60, 40});
        typeKeys("{Enter}");
    });
    EXPECT_THAT(drawing->selectOnScreen(), testing::ElementsAre(pier, wall));
}

TEST_F(Picking, IsNotBlockedByTheDialogThatAsked) {
    QDialog calculator;
    calculator.setModal(true);
    calculator.show();
    user([&] {
        EXPECT_EQ(QGuiApplication::modalWindow(), window.windowHandle());
        click({0, 0});
    });
    EXPECT_TRUE(drawing->pickPoint("", {}));
    EXPECT_EQ(QGuiApplication::modalWindow(), calculator.windowHandle());
}

TEST_F(Picking, PansAndZoomsAboutTheMouse) {
    const QPoint pixel = pixelOf({100, 0});
    const double scale = canvas.viewport().pixelsPerUnit;
    QWheelEvent wheel(pixel, pixel, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas, &wheel);
    EXPECT_GT(canvas.viewport().pixelsPerUnit, scale);
    EXPECT_LE((pixelOf({100, 0}) - pixel).manhattanLength(), 2);

    const QPoint before = pixelOf({0, 0});
    QTest::mousePress(&canvas, Qt::MiddleButton, {}, {50, 50});
    QMouseEvent drag(QEvent::MouseMove, QPointF(80, 40), QPointF(80, 40), Qt::NoButton, Qt::MiddleButton, {});
    QCoreApplication::sendEvent(&canvas, &drag);
    QTest::mouseRelease(&canvas, Qt::MiddleButton, {}, {80, 40});
    EXPECT_EQ(pixelOf({0, 0}) - before, QPoint(30, -10));
}

TEST_F(Picking, ShowsEachChangeInItsColour) {
    const Handle bar = drawing->add(PolylineShape{{{{0, 10}, -1, 2, 2}, {{20, 10}, 0, 2, 2}, {{90, 10}}}});
    drawing->add(TextShape{"12 %%c16 x 4'-6%%\xBD\"", {25, 14}, 4});
    drawing->add(LeaderShape{{{57, 47}, {70, 60}, {85, 60}}, 4});
    drawing->add(EllipseShape{{100, 60}, {14, 0}, 0.33});
    EXPECT_EQ(canvas.grab().toImage().pixelColor(pixelOf({10, 20})), QColor(Qt::white));
    drawing->setColour(bar, 1);
    EXPECT_EQ(canvas.grab().toImage().pixelColor(pixelOf({10, 20})), QColor(Qt::red));
    saveScreenshot(window, "drawing");
    drawing->setVisible(bar, false);
    EXPECT_NE(canvas.grab().toImage().pixelColor(pixelOf({10, 20})), QColor(Qt::red));
}

} // namespace
} // namespace torvik
