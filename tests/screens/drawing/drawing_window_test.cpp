#include "screens/drawing/drawing_window.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include "platform/dialog_runner.h"
#include "platform/type_ahead.h"
#include "screens/common/theme.h"
#include "screens/common/window_places.h"
#include "screens/drawing/drawing_canvas.h"
#include "support/qt/user.h"
#include "support/test_drawing.h"
#include "typing/typing_rule.h"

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
    void user(const std::function<void()>& acts) {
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

// Ortho and the snap to ends aim the mouse only.
TEST_F(Picking, TakesTypedPointsExactly) {
    user([] { typeKeys("north{Enter}1,1{Enter}"); });
    EXPECT_EQ(drawing->pickPoint("First", {}), (Point{1, 1}));
    drawing->setVariable(DrawingVariable::OrthoMode, 1);
    user([] { typeKeys("@2.5, -1{Enter}"); });
    EXPECT_EQ(drawing->pickPoint("Second", Point{1, 1}), (Point{3.5, 0}));
    user([] { typeKeys("99.8,0.3{Enter}"); });
    EXPECT_EQ(drawing->pickPoint("Near an end", Point{10, 20}), (Point{99.8, 0.3}));
    user([] { typeKeys("20,50{Enter}"); });
    EXPECT_EQ(drawing->pickPoint(PointRequest{.base = Point{24, -12}, .straightened = true}), (Point{20, 50}));
}

// A leader's mouse point within 15 degrees of the plumb or the level through the point before it goes onto that line;
// one between stays where it was clicked. From (24, -12), (20, 50) lies 86.3 degrees up and (44, 8) 45.
TEST_F(Picking, StraightensALeadersMousePoints) {
    const double pixel = 1 / canvas.viewport().pixelsPerUnit;
    user([&] { click({20, 50}); });
    const Point plumb = drawing->pickPoint(PointRequest{.base = Point{24, -12}, .straightened = true}).value();
    EXPECT_EQ(plumb.x, 24);
    EXPECT_NEAR(plumb.y, 50, pixel);
    user([&] { click({44, 8}); });
    const Point slanted = drawing->pickPoint(PointRequest{.base = Point{24, -12}, .straightened = true}).value();
    EXPECT_NEAR(slanted.x, 44, pixel);
    EXPECT_NEAR(slanted.y, 8, pixel);
    user([&] { click({20, 50}); });
    EXPECT_NEAR(drawing->pickPoint("Not a leader's", Point{24, -12}).value().x, 20, pixel);
}

// A typed point picks the entity there; a point on nothing ends the pick with nothing, as a click on nothing does, so
// that the command asks what it asks then rather than taking the next point for this pick.
TEST_F(Picking, ATypedPointPicksTheEntityThere) {
    user([] { typeKeys("50,40{Enter}"); });
    EXPECT_FALSE(drawing->pickEntity("Pick").has_value()) << "the pier's centre is nowhere near its circle";
    user([] { typeKeys("60,40{Enter}"); });
    EXPECT_EQ(drawing->pickEntity("Pick").value().handle, pier);
}

// Of what a pick reaches, what it asks for comes first, as a slab's outline does before a bar drawn along its side:
// here the wall before a line drawn over it later, clicked or typed. Where it reaches nothing that it asks for, it
// takes the nearest, which is not shown picked.
TEST_F(Picking, TakesWhatItAsksForBeforeWhatLiesOverIt) {
    const Handle over = drawing->add(LineShape{{0, 0}, {100, 0}});
    const EntityTest wall = [this](const Handle& handle) { return handle == this->wall; };
    const struct {
        const char* what;
        const char* keys;
        Point clicked;
        EntityTest wanted;
        Handle picked;
        bool shown;
    } cases[] = {
        {"anything, clicked: the line drawn last", "", {50, 0}, {}, over, true},
        {"the wall, clicked", "", {50, 0}, wall, this->wall, true},
        {"the wall, typed", "50,0{Enter}", {}, wall, this->wall, true},
        {"the pier, when the wall is out of reach", "", {50, 30}, wall, pier, false},
    };
    for (const auto& c : cases) {
        user([&] {
            if (*c.keys)
                typeKeys(c.keys);
            else
                click(c.clicked);
        });
        EXPECT_EQ(drawing->pickEntity("Pick", c.wanted).value().handle, c.picked) << c.what;
        EXPECT_EQ(canvas.highlighted().contains(c.picked), c.shown) << c.what;
    }
}

// The entity picked, typed or clicked, is painted picked through the points that the command asks next, beside the
// screen while it asks a question too, until the command draws or ends.
TEST_F(Picking, ThePickedEntityIsShownPickedUntilTheCommandGoesOn) {
    window.place(400);
    drawing->zoomWindow({-20, -20, 120, 80});
    // How many pixels of the pier's box are painted in the colour of what is picked.
    const auto picked = [&] {
        const QImage picture = canvas.grab().toImage();
        int count = 0;
        for (int x = pixelOf({38, 40}).x(); x <= pixelOf({62, 40}).x(); ++x)
            for (int y = pixelOf({50, 52}).y(); y <= pixelOf({50, 28}).y(); ++y)
                count += picture.pixelColor(x, y) == QColor(colors::rust) ? 1 : 0;
        return count;
    };
    ASSERT_EQ(picked(), 0);
    const std::pair<const char*, const char*> picks[] = {{"typed", "60,40{Enter}"}, {"clicked", ""}};
    for (const auto& [caseName, caseKeys] : picks) {
        const std::string how = caseName;
        const std::string keys = caseKeys;
        window.commandStarted();
        user([&] {
            if (keys.empty())
                click({60, 40});
            else
                typeKeys(keys);
        });
        ASSERT_EQ(drawing->pickEntity("Pick").value().handle, pier) << how;
        user([&] {
            EXPECT_GT(picked(), 20) << how << ": at the base point";
            typeKeys("0,0{Enter}");
        });
        drawing->pickPoint("Base", {});
        user([&] {
            EXPECT_GT(picked(), 20) << how << ": at the displacement point";
            typeKeys("{Esc}");
        });
        drawing->pickPoint("Displacement", Point{0, 0});
        window.commandShown();
        EXPECT_GT(picked(), 20) << how << ": while the command asks what to do";
        window.commandEnded();
        EXPECT_EQ(picked(), 0) << how << ": the command is over";
    }

    user([&] {
        click({60, 40});
        typeKeys("{Enter}");
    });
    drawing->selectOnScreen();
    drawing->add(LineShape{{0, 10}, {10, 10}});
    EXPECT_TRUE(canvas.highlighted().empty()) << "the command has drawn";
}

// What the pick will place follows the cursor, painted over the picture of the scene, and goes when the pick ends.
TEST_F(Picking, AGhostFollowsTheCursorUntilThePickEnds) {
    const Ghost wallFromItsStart{drawing->figuresOf({wall}), {0, 0}};
    user([&] {
        QTest::mouseMove(&canvas, pixelOf({30, 30}));
        ASSERT_EQ(canvas.marks().ghost.size(), 1U);
        const Box shown = canvas.marks().ghost.front().box;
        const double pixel = 1 / canvas.viewport().pixelsPerUnit;
        EXPECT_NEAR(shown.left, 30, pixel);
        EXPECT_NEAR(shown.right, 130, pixel);
        EXPECT_NEAR(shown.bottom, 30, pixel);
        typeKeys("{Esc}");
    });
    EXPECT_FALSE(drawing->pickPoint(PointRequest{.ghost = wallFromItsStart}));
    EXPECT_TRUE(canvas.marks().ghost.empty());
}

// The ghost of a pick that asks it to stay stands where the point placed it, while the command asks what it needs to
// draw it, and goes once the drawing changes, at the next pick, or as the command ends.
TEST_F(Picking, AGhostAskedToStayStandsWhereThePointPlacedItUntilTheCommandGoesOn) {
    const Ghost wallFromItsStart{drawing->figuresOf({wall}), {0, 0}};
    const PointRequest staying{.ghost = wallFromItsStart, .ghostStays = true};
    const auto placedAt = [&](Point point) {
        const std::vector<Figure>& ghost = canvas.marks().ghost;
        return ghost.size() == 1 && std::abs(ghost.front().box.left - point.x) < 1e-6 &&
               std::abs(ghost.front().box.bottom - point.y) < 1e-6;
    };

    user([] { typeKeys("30,20{Enter}"); });
    EXPECT_EQ(drawing->pickPoint(staying), (Point{30, 20}));
    EXPECT_TRUE(placedAt({30, 20}));
    drawing->add(LineShape{{30, 20}, {130, 20}});
    EXPECT_TRUE(canvas.marks().ghost.empty()) << "the command has drawn it";

    user([] { typeKeys("10,5{Enter}"); });
    drawing->pickPoint(staying);
    EXPECT_TRUE(placedAt({10, 5}));
    user([] { typeKeys("{Esc}"); });
    drawing->pickPoint("Next", std::nullopt);
    EXPECT_TRUE(canvas.marks().ghost.empty()) << "the next pick";

    user([] { typeKeys("10,5{Enter}"); });
    drawing->pickPoint(staying);
    window.commandEnded();
    EXPECT_TRUE(canvas.marks().ghost.empty()) << "the command is over";

    user([] { typeKeys("10,5{Enter}"); });
    drawing->pickPoint(PointRequest{.ghost = wallFromItsStart});
    EXPECT_TRUE(canvas.marks().ghost.empty()) << "a ghost not asked to stay";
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
    EXPECT_EQ(canvas.highlighted(), (std::unordered_set<Handle>{pier, wall})) << "until the command goes on";
}

// Keys that come after a click has made the pick, before the command goes on, belong to no pick: the point clicked
// stands, and they are not left for the next pick.
TEST_F(Picking, TakesNothingTypedOnceThePickIsMade) {
    user([&] {
        click({60, 40});
        typeKeys("0,0{Enter}");
    });
    const PickedEntity picked = drawing->pickEntity("").value();
    EXPECT_EQ(picked.handle, pier);
    EXPECT_NEAR(picked.at.x, 60, 0.5);
    EXPECT_NEAR(picked.at.y, 40, 0.5);
    user([] { typeKeys("5,5{Enter}"); });
    EXPECT_EQ(drawing->pickPoint("Next", {}), (Point{5, 5}));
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

// Beside the screen, points typed before the drawing had the keyboard, which the window system sent to the screen, go
// to the picks that they were typed for, though a click on the screen came straight after them: the click waits for
// them. Then it gives up the pick that still waits, and is taken once the command is over; where they ended the
// command's picks, it goes at once where it was aimed. What is typed after the click goes to the screen, not to a pick.
TEST_F(Picking, AClickOnTheScreenWaitsForThePointsTypedBeforeIt) {
    int dropped = 0;
    typing::TypeAhead::installed().setDropSound([&] { ++dropped; });
    QWidget screen;
    auto* line = new QLineEdit(&screen);
    auto* save = new QPushButton("Save", &screen);
    save->setFocusPolicy(Qt::NoFocus);
    save->move(0, 40);
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });
    showWindow(screen);
    window.belongTo(screen);
    const auto typeAtScreen = [&](std::string_view keys) {
        for (const char key : keys) {
            const QString text(QChar::fromLatin1(key));
            const auto code = key == '\r' ? Qt::Key_Return : static_cast<Qt::Key>(text.front().unicode());
            qt_handleKeyEvent(screen.windowHandle(), QEvent::KeyPress, code, {}, text);
        }
    };
    using Picked = std::vector<std::optional<Point>>;
    const struct {
        const char* what;
        const char* before;
        const char* after;
        Picked picked;
        const char* atScreen;
    } cases[] = {
        {"the points of two picks, and a third pick asked", "1,1\r2,2\r", "", {Point{1, 1}, Point{2, 2}, {}}, ""},
        {"the point of the first of two picks", "1,1\r", "", {Point{1, 1}, {}}, ""},
        {"the points of all the picks: the click goes to the screen", "1,1\r2,2\r", "", {Point{1, 1}, Point{2, 2}}, ""},
        {"and a point typed after the click", "1,1\r", "3,3\r", {Point{1, 1}, {}}, "3,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        saved = 0;
        dropped = 0;
        user([&] {
            // Typed at the pick once a person could see it.
            QElapsedTimer shown;
            shown.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown.elapsed() > 2 * typing::reactionMs; }));
            typeAtScreen(c.before);
            QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, save->geometry().center());
            typeAtScreen(c.after);
        });
        Picked picked;
        for (std::size_t pick = 0; pick < c.picked.size(); ++pick) {
            picked.push_back(drawing->pickPoint("", {}));
            EXPECT_EQ(saved, 0) << "the click is taken once the picks are over";
        }
        EXPECT_EQ(picked, c.picked);
        EXPECT_EQ(window.picksGivenUp(), !c.picked.back());
        window.commandsOver();
        EXPECT_TRUE(QTest::qWaitFor([&] { return saved == 1; })) << "the click went nowhere";
        EXPECT_TRUE(QTest::qWaitFor([&] { return line->text() == c.atScreen; })) << line->text().toStdString();
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(dropped, 0);
        line->clear();
    }
}

// Beside the detailing screen, each hint tells on a line of its own that Esc or a click on the screen goes back, and
// both lines fit the room that the screen leaves the window on a display 1366 wide: the insertion point's hint, a
// callout's, as long as a command asks on one line, and a selection's count. In front of a box, which blocks the
// screen, Esc alone goes back.
TEST_F(Picking, EachHintTellsTheWayBackOnALineOfItsOwn) {
    QWidget screen;
    window.belongTo(screen);
    showWindow(screen);
    window.resize(424, 560);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == 424; }));
    const auto& hint = widgetNamed<QLabel>(window, "drawingPrompt");
    const auto tellsTheWayBack = [&](const std::string& asked, bool byAClickToo) {
        const QStringList lines = hint.text().split('\n');
        EXPECT_EQ(lines.size(), 2) << hint.text().toStdString();
        EXPECT_EQ(lines.value(0).toStdString(), asked);
        EXPECT_TRUE(lines.value(1).contains("Esc")) << hint.text().toStdString();
        EXPECT_EQ(lines.value(1).contains("click"), byAClickToo) << hint.text().toStdString();
        EXPECT_EQ(hint.toolTip(), "") << asked << ": cut to the room";
    };
    const auto pickTellsTheWayBack = [&](const std::string& asked, bool byAClickToo) {
        user([&] {
            tellsTheWayBack(asked, byAClickToo);
            typeKeys("{Esc}");
        });
        EXPECT_FALSE(drawing->pickPoint(asked, {}));
    };
    pickTellsTheWayBack("Draw Bar - Pick the (lower left) INSERTION POINT", true);
    pickTellsTheWayBack("Adjust Callout - Pick a DISPLACEMENT POINT (Rt-click if done): ", true);
    user([&] {
        typeKeys("100,0{Enter}");
        tellsTheWayBack("1 selected. Select more, or press Enter.", true);
        typeKeys("{Esc}");
    });
    drawing->selectOnScreen();
    QDialog calculator;
    calculator.setModal(true);
    calculator.show();
    pickTellsTheWayBack("Pick the Length", false);
}

// Every hint that a pick gives, however long, leaves the drawing its size, at the width that the detailing screen
// leaves the window on a display 1366 wide, on one 1024 wide, and at the window's narrowest. A line too long for the
// room is cut from its middle between words, so that what is asked and how it ends both show with no word cut, and
// the whole hint is its tooltip.
TEST_F(Picking, EveryPicksHintLeavesTheDrawingItsSize) {
    const std::vector<std::string> hints{
        "Draw Bar - Pick the (lower left) INSERTION POINT",
        "Draw Bar - Pick a ROTATION (alignment) POINT",
        "Pick STARTING Leader Point (Rt-click if none): ",
        "Pick Next Leader Point (Rt-click if done): ",
        "Adjust Callout - Pick a DISPLACEMENT POINT (Rt-click if done): ",
        "Adjust Callout - Pick a DISPLACEMENT POINT, Rt-click if done. (To Right Align/Adjust Callout, enter 1,1 or "
        "2,2): ",
        "Move Callout - Pick a BASE POINT",
        "Move Callout - Pick a DISPLACEMENT POINT",
        "Mirror Copy - Pick first of 2 Points",
        "Mirror Copy - Pick second of 2 Points",
        "Copy Bars - Pick a BASE POINT",
        "Copy Bars - Pick a DISPLACEMENT POINT",
        "Pick the Insertion POINT",
        "Pick Upper Left Point of Bend Types Chart",
        "Stretch Structure - Pick a BASE POINT",
        "Stretch Structure - Pick a DISPLACEMENT POINT",
        "Stretch 'Drawn Bar Callout' - Pick a BASE POINT",
        "Stretch 'Drawn Bar Callout' - Pick a DISPLACEMENT POINT",
        "Pick a Structure to Stretch (LINE, GRID, GRIX, CMUV, CIRC, 'Drawn Bar Callout', or Pre-Stretched RANG)",
        "Pick another 'Drawn Bar Callout' to Stretch",
        "Pick the Lower Left Point of this Structure",
        "Pick the Center Point of the Circle",
        "SPAN: Pick the First of your 2 points",
        "SPAN: Pick the Second of your 2 points",
        "Pick either a Line, or an Arc or Circle, or LwPolyline or Polyline (Straight or Arc) - (for 2 points, left "
        "click on nothing)",
        "Pick the Structure for MESH",
        "Pick the Structure for Range",
        "Pick an edge of the Octagon",
        "Pick any edge of the CMU Wall",
        "Pick an outer edge of the pre-drawn PANEL",
        "Pick a Point: ",
        "Pick a Drawing Entity: ",
        "Select objects by click or window, then press Enter.",
    };
    QWidget screen;
    window.belongTo(screen);
    showWindow(screen);
    const auto& hint = widgetNamed<QLabel>(window, "drawingPrompt");
    int cut = 0;
    for (const int width : {424, 750, window.minimumWidth()}) {
        window.resize(width, 560);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == width; }));
        window.layout()->activate();
        const int idle = canvas.height();
        for (const std::string& asked : hints) {
            user([&] {
                window.layout()->activate();
                EXPECT_EQ(canvas.height(), idle) << width << " wide: " << asked;
                const QStringList lines = hint.text().split('\n');
                ASSERT_EQ(lines.size(), 2) << hint.text().toStdString();
                for (const QString& line : lines)
                    EXPECT_LE(hint.fontMetrics().horizontalAdvance(line), hint.contentsRect().width())
                        << width << " wide, runs past the edge: " << line.toStdString();
                const QString whole = QString::fromStdString(asked);
                if (lines[0] == whole) {
                    EXPECT_EQ(hint.toolTip(), "") << asked;
                } else {
                    ++cut;
                    EXPECT_TRUE(lines[0].contains(QChar(0x2026))) << lines[0].toStdString();
                    EXPECT_TRUE(whole.startsWith(lines[0].left(12)) && whole.endsWith(lines[0].right(8)))
                        << lines[0].toStdString();
                    const QStringList ends = lines[0].split(QString(" ") + QChar(0x2026) + ' ');
                    EXPECT_TRUE(ends.size() == 2 && whole.startsWith(ends[0] + ' ') && whole.endsWith(' ' + ends[1]))
                        << "cut between words: " << lines[0].toStdString();
                    EXPECT_EQ(hint.toolTip(), whole + "\nBack to the screen: Esc, or a click on it.");
                }
                typeKeys("{Esc}");
            });
            EXPECT_FALSE(drawing->pickPoint(asked, {}));
            EXPECT_EQ(canvas.height(), idle) << width << " wide, after: " << asked;
        }
    }
    EXPECT_GE(cut, 3) << "the stretch's, the length calculator's and the callout's hint are longer than 424 allows";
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

// Letters too small to read at the zoom are a light bar over their line, at their real size: nothing stands above it
// or along the blanks after its last letter. Zoomed in, they are letters.
TEST_F(Picking, ShowsLettersTooSmallToReadAsALightBarOfTheirLine) {
    drawing->add(TextShape{"MK 501" + std::string(50, ' '), {200, 0}, 4});
    drawing->zoomWindow({-400, -800, 1200, 800});
    ASSERT_LT(4 * canvas.viewport().pixelsPerUnit, 3) << "the letters are under three pixels high";
    QImage picture = canvas.grab().toImage();
    const QColor ground = picture.pixelColor(pixelOf({200, 300}));
    // Six letters, each 0.9 x 4 wide: the line runs from 200 to 221.6, and from 0 to 4.
    const QColor bar = picture.pixelColor(pixelOf({210.8, 2}));
    EXPECT_NE(bar, ground) << "the line is seen";
    EXPECT_LT(bar.lightness(), QColor(Qt::white).lightness()) << "lightly: the letters are white";
    EXPECT_EQ(picture.pixelColor(pixelOf({210.8, 14})), ground) << "nothing over what stands above";
    EXPECT_EQ(picture.pixelColor(pixelOf({235, 2})), ground) << "nor along the blanks";

    drawing->zoomWindow({195, -10, 230, 15});
    picture = canvas.grab().toImage();
    const QRect line = QRect(pixelOf({200, 4}), pixelOf({221.6, 0}));
    int white = 0;
    int bare = 0;
    for (int x = line.left(); x <= line.right(); ++x) {
        for (int y = line.top(); y <= line.bottom(); ++y) {
            const QColor pixel = picture.pixelColor(x, y);
            white += pixel == QColor(Qt::white) ? 1 : 0;
            bare += pixel == ground ? 1 : 0;
        }
    }
    EXPECT_GT(white, 50) << "strokes of letters";
    EXPECT_GT(bare, white) << "with the ground between them";
}

// A command's picks keep the view that stood before it, but a point typed out of it brings the view to it before the
// next pick.
TEST_F(Picking, ThePickViewStaysFromPickToPick) {
    window.place(400);
    window.resize(400, 400);
    drawing->zoomWindow({-20, -20, 120, 80});
    const Viewport before = canvas.viewport();
    window.commandStarted();
    const Viewport picking = canvas.viewport();
    EXPECT_EQ(picking, before) << "the window stays as it was";

    drawing->add(LineShape{{900, 0}, {1000, 0}});
    user([] { typeKeys("{Esc}"); });
    drawing->pickPoint("", {});
    EXPECT_EQ(canvas.viewport().centre, picking.centre) << "what was drawn between two picks moves nothing";
    EXPECT_DOUBLE_EQ(canvas.viewport().pixelsPerUnit, picking.pixelsPerUnit);

    const Viewport typed = canvas.viewport();
    user([] { typeKeys("10,10{Enter}"); });
    drawing->pickPoint("", {});
    EXPECT_EQ(canvas.viewport(), typed) << "a typed point in view moves nothing";
}

// A point typed out of view brings into view both it and what the command is about: where the rubber band and the
// ghost run from, what the ghost places there, and what the command has drawn since the screen went aside, a tenth of
// the view clear of its edges.
// At the same scale where they fit, the view moving no further than that takes, so that it keeps what it showed; all
// of them in 8 tenths of the view where they do not. The view while picking is some 195 by 100 here, about 50,30.
TEST_F(Picking, APointTypedOutOfViewComesIntoViewWithWhatTheCommandIsAbout) {
    window.place(400);
    const Ghost pierFromItsMiddle{drawing->figuresOf({pier}), {50, 40}};
    const struct {
        const char* what;
        PointRequest request;
        std::function<void()> meanwhile;
        const char* typed;
        /// The point, with what it comes with and a tenth of its longer side about them.
        Box framed;
    } cases[] = {
        // 100,0 to 250,0 and 15 about: the view's middle goes to 175,0.
        {"a rubber band's start", {.base = Point{100, 0}}, [] {}, "@150,0", {85, -15, 265, 15}},
        // An insertion's ghost, laid out at 50,40, runs from no point of the drawing: the view goes to the point, and
        // to the pier laid there, 140,-20 to 160,0, with 2 about it.
        {"an insertion's ghost", {.ghost = pierFromItsMiddle}, [] {}, "150,-10", {138, -22, 162, 2}},
        // A move's ghost runs from the base of its rubber band: 50,40 to the pier laid at 150,-10 is 50,-20 to 160,40,
        // 110 by 60, and 11 about.
        {"a move's ghost", {.base = Point{50, 40}, .ghost = pierFromItsMiddle}, [] {}, "150,-10", {39, -31, 171, 51}},
        // A leader started below a callout that the command placed at 200,200: 0,-300 to 260,200 is 260 by 500, and
        // 50 about. That is more than the view holds.
        {"what the command drew",
         {},
         [&] {
             drawing->add(LineShape{{200, 200}, {260, 200}});
         },
         "0,-300",
         {-50, -350, 310, 250}},
        // Not what it took away, such as the callout that it replaces: the view goes to 500,500 alone.
        {"what the command erased", {}, [&] { drawing->erase(pier); }, "500,500", {500, 500, 500, 500}},
    };
    for (const auto& c : cases) {
        window.commandStarted();
        drawing->zoomWindow({-20, -20, 120, 80});
        c.meanwhile();
        Viewport before;
        user([&] {
            before = canvas.viewport();
            EXPECT_LT(before.visibleBox().width(), 200) << c.what;
            typeKeys(std::string(c.typed) + "{Enter}");
        });
        drawing->pickPoint(c.request);
        const Viewport after = canvas.viewport();
        const Box seen = after.visibleBox();
        const double clearX = seen.width() / 10;
        const double clearY = seen.height() / 10;
        const Box inner{seen.left + clearX, seen.bottom + clearY, seen.right - clearX, seen.top - clearY};
        EXPECT_TRUE(inner.grown(1e-9).contains(c.framed)) << c.what;
        const bool fits = c.framed.width() * before.pixelsPerUnit <= 0.8 * before.size.width() &&
                          c.framed.height() * before.pixelsPerUnit <= 0.8 * before.size.height();
        if (fits) {
            EXPECT_DOUBLE_EQ(after.pixelsPerUnit, before.pixelsPerUnit) << c.what << ": the same scale";
            // On each side the view has not moved, or has moved until what it takes in meets its clear edge.
            const bool acrossLeast = after.centre.x == before.centre.x || std::abs(c.framed.left - inner.left) < 1e-9 ||
                                     std::abs(c.framed.right - inner.right) < 1e-9;
            const bool upLeast = after.centre.y == before.centre.y || std::abs(c.framed.bottom - inner.bottom) < 1e-9 ||
                                 std::abs(c.framed.top - inner.top) < 1e-9;
            EXPECT_TRUE(acrossLeast && upLeast) << c.what << ": no further than it must";
        } else {
            EXPECT_NEAR(after.centre.x, c.framed.centre().x, 1e-9) << c.what;
            EXPECT_NEAR(after.centre.y, c.framed.centre().y, 1e-9) << c.what;
            EXPECT_DOUBLE_EQ(after.pixelsPerUnit, 0.8 * std::min(after.size.width() / c.framed.width(),
                                                                 after.size.height() / c.framed.height()))
                << c.what << ": all of it in 8 tenths of the view";
        }
    }
}

// In a drawing with nothing in it the first pick shows the origin, in an area in which what it places can be seen: the
// README's first bar, 48 by 12, spans a quarter of the view about 0,0, where the sheet's 1296 across would leave it a
// speck. The next pick keeps that view, and a ghost in a drawing with something in it leaves the view alone. A pick
// with nothing to place is made about the origin too, at the sheet's scale.
TEST_F(Picking, TheFirstPickInAnEmptyDrawingShowsTheOriginAndWhatItPlaces) {
    Figure bar;
    bar.add(PolylineShape{{{{0, 12}}, {{0, 0}}, {{48, 0}}, {{48, 12}}}}, {}, 7);
    const Ghost ghost{{bar}, {0, 0}};
    const Viewport crowded = canvas.viewport();
    user([] { typeKeys("{Esc}"); });
    drawing->pickPoint(PointRequest{.ghost = ghost});
    EXPECT_EQ(canvas.viewport(), crowded) << "a drawing with something in it";

    disk.put("C:\\EMPTY.DXF", emptyDxfDrawing());
    DxfDrawing empty("C:\\EMPTY.DXF", false, disk, window);
    ASSERT_TRUE(canvas.viewport().visibleBox().contains({0, 0, 1200, 900}));
    const double sheetScale = canvas.viewport().pixelsPerUnit;
    user([&] {
        const Viewport seen = canvas.viewport();
        EXPECT_NEAR(seen.centre.x, 0, 1e-9);
        EXPECT_NEAR(seen.centre.y, 0, 1e-9);
        EXPECT_NEAR(48 * seen.pixelsPerUnit, std::min(seen.size.width(), seen.size.height()) / 4, 1e-6);
        typeKeys("600,450{Enter}");
    });
    empty.pickPoint(PointRequest{.ghost = ghost});
    const Viewport first = canvas.viewport();
    user([] { typeKeys("{Esc}"); });
    empty.pickPoint(PointRequest{.base = Point{600, 450}, .ghost = ghost});
    EXPECT_EQ(canvas.viewport(), first) << "the next pick";

    clickButton(window, "drawingExtents");
    user([&] {
        EXPECT_NEAR(canvas.viewport().centre.x, 0, 1e-9) << "nothing placed";
        EXPECT_NEAR(canvas.viewport().centre.y, 0, 1e-9) << "nothing placed";
        EXPECT_DOUBLE_EQ(canvas.viewport().pixelsPerUnit, sheetScale) << "nothing placed";
        typeKeys("{Esc}");
    });
    empty.pickPoint(PointRequest{});
}

// A command that erases all that the drawing held before its first point is picked, as a callout erases the callout
// or the drawn bar that it replaces, keeps the view where it stood: the drawing is not empty to the user. The callout
// erases before the screen stands aside.
TEST_F(Picking, ACommandsFirstPickKeepsTheViewOnWhatTheDrawingHeld) {
    const Viewport before = canvas.viewport();
    drawing->erase(wall);
    drawing->erase(pier);
    window.commandStarted();
    user([&] {
        EXPECT_EQ(canvas.viewport(), before) << "at the pick";
        typeKeys("{Esc}");
    });
    EXPECT_FALSE(drawing->pickPoint("Pick a Point: ", {}));
    window.commandShown();
}

// Where the detailing screen stands over the drawing, a command's zoom, what it drew once its picks are over, and the
// drawing as it opens are fitted to the strip of the canvas above the screen, the largest that the screen leaves in
// sight, so that they stay in sight once the screen is back in front; nothing else changes. With the screen beside
// the drawing, they fill the canvas as before. A command given up with nothing drawn has nothing to show.
TEST_F(Picking, ShowsWhatACommandShowsWhereTheScreenLeavesItInSight) {
    QWidget screen;
    window.belongTo(screen);
    const QRect room = window.screen()->availableGeometry();
    setFrame(window, {room.topLeft(), QSize(750, 560)});
    setFrame(screen, {room.left() + 84, room.top() + 185, 600, 300});
    showWindow(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.size().height() > 400; }));
    // The canvas from its top to the screen's: 185 less the canvas's top on the display, all of its width.
    const QRect canvasShown(canvas.mapToGlobal(QPoint(0, 0)), canvas.size());
    const QRectF band(0, 0, canvas.width(), room.top() + 185 - canvasShown.top());
    const auto expectFittedTo = [this](const Box& box, const QRectF& part, const char* what) {
        const Viewport& seen = canvas.viewport();
        const QPointF middle = seen.toScreen(box.centre());
        EXPECT_NEAR(middle.x(), part.center().x(), 1e-6) << what;
        EXPECT_NEAR(middle.y(), part.center().y(), 1e-6) << what;
        EXPECT_NEAR(seen.pixelsPerUnit, std::min(part.width() / box.width(), part.height() / box.height()), 1e-9)
            << what;
    };

    window.commandStarted();
    drawing->zoomWindow({0, -200, 100, -100});
    EXPECT_TRUE(window.commandShown());
    expectFittedTo({0, -200, 100, -100}, band, "a command's zoom");

    // The callout as the command leaves it, with a tenth of its longer side about it: 0 to 60 across, -120 to -114.
    window.commandStarted();
    user([] { typeKeys("{Esc}"); });
    drawing->pickPoint("", {});
    const Handle text = drawing->add(TextShape{"24 #6", {0, -120}, 6});
    EXPECT_TRUE(window.commandShown());
    const Viewport shown = canvas.viewport();
    EXPECT_TRUE(
        Box::around(shown.toDrawing(band.topLeft()), shown.toDrawing(band.bottomRight())).contains({0, -120, 27, -114}))
        << "what the command drew, above the screen";

    window.commandStarted();
    user([] { typeKeys("{Esc}"); });
    drawing->pickPoint("", {});
    EXPECT_FALSE(window.commandShown()) << "given up with nothing drawn";
    EXPECT_NEAR(canvas.viewport().centre.x, shown.centre.x, 1e-9) << "the view as before";
    EXPECT_NEAR(canvas.viewport().centre.y, shown.centre.y, 1e-9) << "the view as before";
    EXPECT_NEAR(canvas.viewport().pixelsPerUnit, shown.pixelsPerUnit, 1e-9) << "the view as before";

    // The wall and the pier: 0 to 100 across and 0 to 50 up, and a 25th of 100 about that.
    drawing->erase(text);
    disk.put("C:\\AGAIN.DXF", drawing->bytesToSave());
    const DxfDrawing again("C:\\AGAIN.DXF", false, disk, window);
    const Box all{-4, -4, 104, 54};
    expectFittedTo(all, band, "as the drawing opens");
    clickButton(window, "drawingExtents");
    expectFittedTo(all, QRectF(canvas.rect()), "Show All, with the drawing in front");

    setFrame(screen, {room.left() + 760, room.top() + 185, 300, 300});
    window.commandStarted();
    drawing->zoomWindow({0, -200, 100, -100});
    window.commandShown();
    expectFittedTo({0, -200, 100, -100}, QRectF(canvas.rect()), "the screen beside the drawing");
}

// Each corner of a selection window takes a typed point, the second "@" from the first, as a click there would: a
// point on an entity selects it. Enter with nothing typed ends the selection.
TEST_F(Picking, TakesTypedCornersOfASelectionWindow) {
    const struct {
        const char* what;
        const char* keys;
        std::optional<Point> clicked;
        std::vector<Handle> selected;
    } cases[] = {
        {"two corners", "30,-10{Enter}70,60{Enter}{Enter}", {}, {pier}},
        {"the second from the first", "30,-10{Enter}@40,70{Enter}{Enter}", {}, {pier}},
        {"a typed corner and a clicked one", "-5,-5{Enter}", Point{105, 55}, {wall, pier}},
        {"a point on an entity", "100,0{Enter}{Enter}", {}, {wall}},
        {"a text that is no point, then nothing", "north{Enter}{Backspace}{Enter}", {}, {}},
    };
    for (const auto& c : cases) {
        user([&] {
            EXPECT_TRUE(widgetNamed<QLineEdit>(window, "drawingEntry").isEnabled()) << c.what;
            typeKeys(c.keys);
            if (c.clicked) {
                click(*c.clicked);
                typeKeys("{Enter}");
            }
        });
        std::vector<Handle> selected = drawing->selectOnScreen();
        EXPECT_EQ(selected, c.selected) << c.what;
    }
}

// Back beside the screen, the window fits all that the command drew while the screen was aside, over all its picks;
// a text by its letters, not by the blanks after them. A speck is brought to half the view; with nothing drawn the
// view is the one from before. Show All fits the whole drawing, by its letters too.
TEST_F(Picking, BesideTheScreenAgainShowsAllThatTheCommandDrew) {
    window.place(400);
    const auto command = [this](const std::function<void()>& before, const std::function<void()>& after) {
        window.commandStarted();
        before();
        user([] { typeKeys("{Esc}"); });
        drawing->pickPoint("", {});
        after();
        window.commandShown();
        return canvas.viewport().visibleBox();
    };
    const auto expectAcross = [](const Box& seen, double left, double right, const char* what) {
        EXPECT_NEAR(seen.left, left, 1e-6) << what;
        EXPECT_NEAR(seen.right, right, 1e-6) << what;
    };
    // "10 MK501" is 8 letters of 0.9 x 6: it inks from 100 to 143.2 and from 60 to 66. With the leader from (20,50)
    // that is 123.2 by 16, and a tenth of 123.2 about it: 7.68 to 155.52 across, in a window higher than wide.
    const Box callout = command(
        [&] {
            drawing->add(TextShape{"10 MK501" + std::string(50, ' '), {100, 60}, 6});
        },
        [&] {
            drawing->add(LineShape{{20, 50}, {21, 50}});
        });
    expectAcross(callout, 7.68, 155.52, "a callout and its leader");
    EXPECT_TRUE(callout.contains({7.7, 37.7, 155.5, 78.3})) << "and its height";

    // 2 long, some 5 pixels in a view some 390 wide: 4 across about 41.
    const Box speck = command([] {}, [&] { drawing->add(LineShape{{40, 70}, {42, 70}}); });
    expectAcross(speck, 39, 43, "a speck");

    expectAcross(command([] {}, [] {}), speck.left, speck.right, "nothing drawn");

    // A command that keeps the view: what it draws, before or after its picks, leaves the view beside the screen as
    // it was, and the next command's drawing is brought into view again.
    const Box kept = command(
        [&] {
            drawing->add(LineShape{{3000, 0}, {3100, 0}});
        },
        [&] {
            drawing->keepView();
            drawing->add(LineShape{{5000, 0}, {5100, 0}});
        });
    expectAcross(kept, speck.left, speck.right, "a command that keeps the view");
    QTest::qWait(20);
    EXPECT_LT(canvas.viewport().visibleBox().right, 100) << "nor once the window has settled";
    window.commandEnded();
    const Box next = command([] {}, [&] { drawing->add(LineShape{{140, 70}, {142, 70}}); });
    EXPECT_NEAR(next.left + next.right, 2 * 141, 1e-6) << "the next command";
    EXPECT_LT(next.width(), 10);

    // A callout that the command zoomed to while the screen was aside, for the pause on it, has been shown: the view
    // stays where the zoom put it, and is not fitted to what was drawn once the command is over: the zoom's square
    // of 4000 about the origin, whole, across the view's shorter side.
    const Box paused = command([] {},
                               [&] {
                                   drawing->add(TextShape{"24 #6", {200, 200}, 4});
                                   drawing->zoomWindow({-2000, -2000, 2000, 2000});
                               });
    EXPECT_NEAR(paused.left + paused.right, 0, 1e-6) << "a callout zoomed to while the screen was aside";
    EXPECT_NEAR(paused.bottom + paused.top, 0, 1e-6);
    EXPECT_NEAR(std::min(paused.width(), paused.height()), 4000, 1e-6);
    const Box next2 = command([] {}, [&] { drawing->add(LineShape{{140, 70}, {142, 70}}); });
    EXPECT_LT(next2.width(), 4000) << "the next command's drawing is brought into view again";

    // The wall, the pier, the callout's text and the lines: 0 to 5100 across, and a 25th of 5100 about it.
    clickButton(window, "drawingExtents");
    expectAcross(canvas.viewport().visibleBox(), -204, 5304, "Show All");
}

// A command may draw after its picks, once the screen is back and has asked something more: that is brought into
// view too, and what changes later, or after a command that drew nothing more, leaves the view alone.
TEST_F(Picking, BringsWhatIsDrawnAfterThePicksIntoView) {
    window.place(400);
    window.commandStarted();
    window.commandShown();
    drawing->add(LineShape{{400, 0}, {500, 0}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas.viewport().visibleBox().contains({400, -1, 500, 1}); }, 1000));
    const Box seen = canvas.viewport().visibleBox();
    drawing->add(LineShape{{900, 0}, {1000, 0}});
    QTest::qWait(20);
    EXPECT_EQ(canvas.viewport().visibleBox(), seen);

    // A command that keeps the view, drawing after its picks while the window stands beside the screen.
    window.commandStarted();
    window.commandShown();
    window.keepView();
    drawing->add(LineShape{{-3000, 0}, {-2900, 0}});
    QTest::qWait(20);
    EXPECT_EQ(canvas.viewport().visibleBox(), seen) << "a command that keeps the view";
    window.commandEnded();

    // A command that drew nothing after its picks, once it is over.
    window.commandStarted();
    window.commandShown();
    QTest::qWait(20);
    const Viewport after = canvas.viewport();
    window.commandEnded();
    drawing->add(LineShape{{2000, 0}, {2100, 0}});
    QTest::qWait(20);
    EXPECT_EQ(canvas.viewport().centre, after.centre) << "a later change leaves the view alone";
    EXPECT_EQ(canvas.viewport().pixelsPerUnit, after.pixelsPerUnit);
}

// Through a command the window stays where it stands; once the picks are over, the echo of the last one goes.
TEST_F(Picking, StaysInItsPlaceThroughACommand) {
    window.place(400);
    const QRect placed = window.frameGeometry();
    window.commandStarted();
    window.prompt("Point was just Picked - Thank You!");
    EXPECT_EQ(window.frameGeometry(), placed);
    window.commandShown();
    EXPECT_EQ(window.frameGeometry(), placed);
    EXPECT_EQ(widgetNamed<QLabel>(window, "drawingPrompt").text(),
              "Drag to pan, wheel to zoom; Esc brings the screen back.")
        << "the echo of the last pick goes with the picks";
    const int picks = window.picksAsked();
    user([] { typeKeys("{Esc}"); });
    drawing->pickPoint("", {});
    EXPECT_EQ(window.picksAsked(), picks + 1);
    EXPECT_EQ(window.frameGeometry(), placed) << "nor does a pick move it";
}

// Only where the drawing changed is painted again, and the picture comes out as though all of it had been: letters
// that reach below their line, strokes that cross the edge of the change and figures drawn over others included.
TEST_F(Picking, PaintsAChangeAsThoughAllWerePaintedAgain) {
    const Handle bar = drawing->add(PolylineShape{{{{0, 10}, -1, 2, 2}, {{20, 10}, 0, 2, 2}, {{90, 10}}}});
    const Handle label = drawing->add(TextShape{"gjpqy 12 %%c16", {25, 12}, 6});
    const Handle under = drawing->add(LineShape{{20, 2}, {80, 2}});
    drawing->add(TextShape{"Jyg", {60, 20}, 6});
    const std::pair<std::string_view, std::function<void()>> steps[] = {
        {"a text moved",
         [&] {
             drawing->move(label, {3, -4});
         }},
        {"a text rewritten", [&] { drawing->setText(label, "pqgy 12 %%c16 x 8'-0\""); }},
        {"a line under a text erased", [&] { drawing->erase(under); }},
        {"a circle drawn over the bar",
         [&] {
             drawing->add(CircleShape{{30, 10}, 6});
         }},
        {"the bar recoloured", [&] { drawing->setColour(bar, 3); }},
        {"the wall moved into view",
         [&] {
             drawing->move(wall, {0, 30});
         }},
    };
    canvas.grab();
    for (const auto& [step, change] : steps) {
        change();
        const QImage changed = canvas.grab().toImage();
        canvas.repaintAll();
        EXPECT_EQ(changed, canvas.grab().toImage()) << step;
    }
}

// Letters too small to read are light bars; a change among them still comes out as though all were painted again.
TEST_F(Picking, PaintsAChangeAmongLettersTooSmallToReadAsThoughAllWerePaintedAgain) {
    const Handle label = drawing->add(TextShape{"10-#5 MK 501", {200, 0}, 4});
    const Handle other = drawing->add(TextShape{"24 #6 x 19-06 Bottom, long way", {100, -60}, 4});
    drawing->add(LineShape{{150, 10}, {400, 10}});
    drawing->zoomWindow({-400, -800, 1200, 800});
    ASSERT_LT(4 * canvas.viewport().pixelsPerUnit, 3) << "the letters are under three pixels high";
    const std::pair<std::string_view, std::function<void()>> steps[] = {
        {"a small text moved",
         [&] {
             drawing->move(label, {40, -20});
         }},
        {"a small text made longer", [&] { drawing->setText(label, "12-#5 MK 501 TOP AND BOTTOM"); }},
        {"a small text erased", [&] { drawing->erase(other); }},
        {"a small text added",
         [&] {
             drawing->add(TextShape{"MK 502", {300, 40}, 4});
         }},
    };
    canvas.grab();
    for (const auto& [step, change] : steps) {
        change();
        const QImage changed = canvas.grab().toImage();
        canvas.repaintAll();
        EXPECT_EQ(changed, canvas.grab().toImage()) << step;
    }
}

/// Two strokes, of which the scene says that only what it names has changed.
struct ChangingScene : Scene {
    std::vector<const Figure*> figures() const override { return {&left, &right}; }
    std::optional<ChangedArea> takeChangedArea() const override {
        const std::optional<Box> area = std::exchange(changed, Box{});
        return area ? std::optional(ChangedArea{*area, *area, *area}) : std::nullopt;
    }

    Figure left{.handle = "1", .strokes = {{{{0, 0}, {10, 0}}, 7}}, .box = {0, 0, 10, 0}, .inked = {0, 0, 10, 0}};
    Figure right{
        .handle = "2", .strokes = {{{{90, 0}, {100, 0}}, 7}}, .box = {90, 0, 100, 0}, .inked = {90, 0, 100, 0}};
    mutable std::optional<Box> changed = Box{};
};

TEST(DrawingCanvas, PaintsAgainOnlyWhereTheSceneChanged) {
    ChangingScene scene;
    DrawingCanvas canvas;
    canvas.resize(400, 200);
    canvas.setScene(&scene);
    // The strokes are smoothed, so red is what has no more green than half of its red.
    const auto isRed = [&canvas](Point point) {
        const QColor colour = canvas.grab().toImage().pixelColor(canvas.viewport().toScreen(point).toPoint());
        return colour.green() * 2 < colour.red();
    };
    EXPECT_FALSE(isRed({5, 0}));
    scene.left.strokes.front().colour = scene.right.strokes.front().colour = 1;
    scene.changed = scene.left.box;
    canvas.sceneChanged();
    EXPECT_TRUE(isRed({5, 0}));
    EXPECT_FALSE(isRed({95, 0})) << "the scene did not say that it changed";
    scene.changed.reset();
    canvas.sceneChanged();
    EXPECT_TRUE(isRed({95, 0})) << "all of it is painted when the scene cannot say where";
}

/// What of a widget its paints were asked to cover.
class PaintedParts : public QObject {
public:
    explicit PaintedParts(QWidget& widget) { widget.installEventFilter(this); }

    /// Waits for the next paint; empty when none comes.
    QRegion next() {
        if (!QTest::qWaitFor([this] { return !painted_.isEmpty(); })) return {};
        return std::exchange(painted_, {});
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

    QRegion painted_;
};

// On the screen too, only the part of the window where the scene changed is painted and shown again, not the whole
// window, which costs more than the change itself in a window as large as the display.
TEST(DrawingCanvas, ShowsAgainOnlyThePartOfTheWindowWhereTheSceneChanged) {
    ChangingScene scene;
    DrawingCanvas canvas;
    canvas.resize(400, 200);
    canvas.setScene(&scene);
    PaintedParts parts(canvas);
    showWindow(canvas);
    ASSERT_EQ(parts.next(), QRegion(canvas.rect()));
    const QPoint left = canvas.viewport().toScreen({5, 0}).toPoint();
    const QPoint right = canvas.viewport().toScreen({95, 0}).toPoint();

    scene.left.strokes.front().colour = scene.right.strokes.front().colour = 1;
    scene.changed = scene.left.box;
    canvas.sceneChanged();
    const QRegion changed = parts.next();
    EXPECT_TRUE(changed.contains(left));
    EXPECT_FALSE(changed.contains(right));
    EXPECT_LT(changed.boundingRect().width(), canvas.width() / 4);

    scene.changed.reset();
    canvas.sceneChanged();
    EXPECT_EQ(parts.next(), QRegion(canvas.rect())) << "all of it when the scene cannot say where";
}

// Through the drawing's window as well, where each change clears the marks of a pick: none were shown, so no more of
// the window is shown again, and what it shows is what painting all of the drawing again would.
TEST_F(Picking, ShowsAgainOnlyThePartOfTheWindowWhereTheDrawingChanged) {
    PaintedParts parts(canvas);
    canvas.repaintAll();
    parts.next();
    drawing->add(LineShape{{90, 70}, {100, 70}});
    const QRegion changed = parts.next();
    EXPECT_TRUE(changed.contains(pixelOf({95, 70})));
    EXPECT_LT(changed.boundingRect().width(), canvas.width() / 4);

    const QPoint at = canvas.mapTo(&window, QPoint(0, 0));
    const QImage shown =
        window.screen()->grabWindow(window.winId(), at.x(), at.y(), canvas.width(), canvas.height()).toImage();
    canvas.repaintAll();
    EXPECT_TRUE(shown == canvas.grab().toImage());
}

// While the program sizes the window, as the small layout does, what was seen stays in view about its middle: zoomed
// out where the window is smaller a way, never in, and sized back it is seen as before. Zoomed to 0,0 100,100 at 400 x
// 600, 4 pixels a unit show 100 x 150 units: 0 to 100 across, -25 to 125 up. At 1200 x 300 the 150 up take 2 pixels a
// unit, which show 600 x 150 (fitted to what was zoomed to, as a resize by the user fits it, 3 would cut the -25 to 0
// and 100 to 125 seen before). At 800 x 900 the 4 stay: 200 x 225. Sized by the user, the view keeps its scale, and
// the view held is let go.
TEST(DrawingCanvas, KeepsWhatWasSeenInViewWhileTheProgramSizesItsWindow) {
    DrawingCanvas canvas;
    bool byUser = false;
    canvas.sizedByUser = [&byUser] { return byUser; };
    canvas.resize(400, 600);
    showWindow(canvas);
    const auto sized = [&canvas](int width, int height) {
        canvas.resize(width, height);
        return QTest::qWaitFor([&] { return canvas.viewport().size == QSizeF(width, height); });
    };
    ASSERT_TRUE(sized(400, 600));
    canvas.zoomWindow({0, 0, 100, 100});
    const struct {
        const char* what;
        QSize size;
        double pixelsPerUnit;
        Box seen;
    } steps[] = {
        {"wider and lower", {1200, 300}, 2, {-250, -25, 350, 125}},
        {"back", {400, 600}, 4, {0, -25, 100, 125}},
        {"larger", {800, 900}, 4, {-50, -62.5, 150, 162.5}},
    };
    for (const auto& step : steps) {
        canvas.holdView();
        ASSERT_TRUE(sized(step.size.width(), step.size.height())) << step.what;
        EXPECT_EQ(canvas.viewport().centre, (Point{50, 50})) << step.what;
        EXPECT_DOUBLE_EQ(canvas.viewport().pixelsPerUnit, step.pixelsPerUnit) << step.what;
        EXPECT_EQ(canvas.viewport().visibleBox(), step.seen) << step.what;
    }

    canvas.holdView();
    ASSERT_TRUE(sized(1200, 300));
    byUser = true;
    ASSERT_TRUE(sized(1200, 600));
    EXPECT_DOUBLE_EQ(canvas.viewport().pixelsPerUnit, 2) << "taller by the user's hand: the scale stays";
    // Held still, 400 x 600 would show the 100 x 150 at 4 again; let go, it shows the 600 x 300 seen now, at 2/3.
    byUser = false;
    ASSERT_TRUE(sized(400, 600));
    EXPECT_DOUBLE_EQ(canvas.viewport().pixelsPerUnit, 2.0 / 3) << "the user's size let go of the view held before";
}

} // namespace
} // namespace torvik

namespace torvik {
namespace {

/// As narrow as the room that the detailing screen leaves beside it on a display 1366 wide, or as wide as usual, the
/// window shows each of its lines whole: the typed point's hint, the position and the tools.
TEST(DrawingWindowLayout, ShowsItsLinesWholeFromTheNarrowestRoomToTheUsualWidth) {
    DrawingWindow window;
    window.prompt("Adjust Callout - Pick a DISPLACEMENT POINT, Rt-click if done.");
    showWindow(window);
    auto& entry = widgetNamed<QLineEdit>(window, "drawingEntry");
    auto& position = widgetNamed<QLabel>(window, "drawingPosition");
    for (const int width : {window.minimumWidth(), 359, 424, 750}) {
        window.resize(width, 560);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window.width() == width && window.layout()->geometry().width() > 0; }));
        window.layout()->activate();
        const QRect inside = window.rect();
        const auto shownWhole = [&](const QWidget& widget, int wanted) {
            const QRect place(widget.mapTo(&window, QPoint()), widget.size());
            return inside.contains(place) && widget.width() >= wanted;
        };
        const int hint = entry.fontMetrics().horizontalAdvance(entry.placeholderText());
        EXPECT_TRUE(shownWhole(entry, hint)) << width << " wide: the typed point";
        EXPECT_TRUE(shownWhole(position, position.fontMetrics().horizontalAdvance("-88888.00, -88888.00")))
            << width << " wide: the position";
        for (const char* tool : {"drawingOrtho", "drawingSnap", "drawingExtents"}) {
            const auto& button = widgetNamed<QToolButton>(window, tool);
            EXPECT_TRUE(shownWhole(button, button.sizeHint().width())) << width << " wide: " << tool;
        }
        EXPECT_GE(widgetNamed<QLabel>(window, "drawingPrompt").width(), width / 2) << width << " wide: the prompt";
        EXPECT_LE(window.minimumWidth(), 359);
    }
}

// The window stands exactly where the user moved and sized it, through picks, and hands that place on once the user
// has left it there; a window given that place stands there from the first. Placed once, it is not placed again.
TEST(DrawingWindowUsersPlace, IsKeptAndTakenAtTheNextStart) {
    std::optional<QRect> kept;
    DrawingWindow window;
    window.keepUsersPlace(std::nullopt, [&kept](const QRect& frame, const QMargins&) { kept = frame; });
    showWindow(window);
    window.place(300);
    const QRect room = window.screen()->availableGeometry();
    ASSERT_EQ(window.frameGeometry().topLeft(), room.topLeft());

    window.move(room.left() + 500, room.top() + 100);
    window.resize(420, 300);
    ASSERT_TRUE(QTest::qWaitFor([&kept] { return kept.has_value(); }, 2000)) << "the place is handed on";
    const QRect users = window.frameGeometry();
    EXPECT_EQ(*kept, users);
    window.commandStarted();
    window.commandShown();
    window.place(300);
    EXPECT_EQ(window.frameGeometry(), users) << "after a pick, and at the next release";

    DrawingWindow next;
    next.keepUsersPlace(users, {});
    showWindow(next);
    next.place(300);
    EXPECT_EQ(next.frameGeometry(), users) << "at the next start";
}

} // namespace
} // namespace torvik
