#include "program_on_desktop.h"

#include <algorithm>
#include <thread>

// The detailing screen and the drawing window on one display, as the window manager places them.
namespace torvik {
namespace {

struct Size {
    int width;
    int height;
    /// The windows' first frames, title bars included: the detailing screen 1.21 times its design size of 11595 by
    /// 8610 twips (15 to the pixel here), its height a hundredth more, 1.005 times that in from the bottom right
    /// corner; the drawing the room at its left, or where that is too narrow, 750 wide at the top left and, given 0
    /// high, down to where the screen's lower rows of buttons begin, with the prompt at their left.
    Rect screen;
    Rect drawing;
};

void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

/// Where the window manager's frame may stand off the edge it is put against.
constexpr int slack = 2;

bool near(int a, int b) {
    return std::abs(a - b) <= slack;
}

class SharingDisplay : public ProgramOnDesktop, public testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        startAt(GetParam().width, GetParam().height);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    bool roomBeside() const { return GetParam().width >= 1366; }

    /// The pointer across the whole display and back, row by row.
    void sweepPointer() {
        const Rect screen = desktop_->screen();
        for (int y = 5; y < screen.height; y += screen.height / 6) {
            for (int x = 0; x < screen.width; x += 12) {
                desktop_->moveTo(x, y);
                std::this_thread::sleep_for(Millis(2));
            }
        }
    }

    /// A point of the detailing screen's grid that no other window hides.
    std::optional<std::pair<int, int>> uncoveredPointOfGrid() {
        const Rect grid = placeOf("zgrid");
        const std::vector<ShownWindow> above = desktop_->covering(detailing());
        for (int y = grid.bottom() - 10; y > grid.y + 30; y -= 20) {
            for (int x = grid.x + 10; x < grid.right() - 10; x += 20) {
                const Rect point{x, y, 1, 1};
                if (std::none_of(above.begin(), above.end(),
                                 [&](const ShownWindow& window) { return window.outer.intersects(point); }))
                    return std::pair{x, y};
            }
        }
        return std::nullopt;
    }
};

std::string describeAll(const std::vector<ShownWindow>& windows) {
    std::string text;
    for (const ShownWindow& window : windows) text += "\n  " + window.title + " " + describe(window.outer);
    return text;
}

TEST_P(SharingDisplay, OpensEachWindowInItsDefaultPlace) {
    if (IsSkipped()) return;
    const Rect screen = desktop_->screen();
    // The desktop frames each window once it shows, and the program sets the frame again once it knows the edges.
    ShownWindow grid = detailing();
    ShownWindow cad = drawing();
    Rect expected = GetParam().drawing;
    if (expected.height == 0) expected.height = placeOf("FieldPrompt").y - expected.y;
    Desktop::within(Millis(5000), [&] {
        grid = detailing();
        cad = drawing();
        return grid.outer == GetParam().screen && cad.outer == expected;
    });
    EXPECT_EQ(describe(grid.outer), describe(GetParam().screen));
    EXPECT_EQ(describe(cad.outer), describe(expected));
    EXPECT_TRUE(desktop_->covering(grid).empty())
        << "the detailing screen is in use:" << describeAll(desktop_->covering(grid));

    if (roomBeside()) {
        EXPECT_FALSE(grid.outer.intersects(cad.outer)) << describe(grid.outer) << " and " << describe(cad.outer);
        EXPECT_GE(cad.inside.width, 400);
        // Every column from F to Note shows whole, and every button, beside the drawing.
        const ProgramLayout shown = layout();
        const Rect gridShown = placeOf("zgrid");
        bool inRange = false;
        int columns = 0;
        for (const ProgramLayout::Column& column : shown.columns) {
            inRange = inRange || column.header == "F";
            if (!inRange) continue;
            ++columns;
            EXPECT_TRUE(gridShown.contains(column.place) && screen.contains(column.place))
                << column.header << " at " << describe(column.place) << ", the grid shows " << describe(gridShown);
            EXPECT_FALSE(column.place.intersects(cad.outer)) << column.header << " under the drawing";
            if (column.header == "Note") break;
        }
        EXPECT_GE(columns, 13) << "F to Note";
        for (const auto& [name, place] : shown.widgets) {
            if (!name.starts_with("cmd") && !name.starts_with("cmT") && !name.starts_with("txt")) continue;
            EXPECT_TRUE(screen.contains(place) && !place.intersects(cad.outer)) << name << " at " << describe(place);
        }
    } else {
        // No room beside: the two overlap, and take turns in front.
        clickOn("cmdCadscr");
        EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return desktop_->covering(drawing()).empty(); }))
            << "CAD Scr brings the drawing in front:" << describeAll(desktop_->covering(drawing()));
    }
}

TEST_P(SharingDisplay, MovesNoWindowWhileALineIsTyped) {
    if (IsSkipped()) return;
    std::vector<XWindowId> frames;
    for (const ShownWindow& window : desktop_->windows()) frames.push_back(window.frame);
    Desktop::Watch watch(*desktop_, frames);
    const Millis fast(40);
    // A straight line, then a bent one with its pop-up.
    desktop_->type("\n24\n6\n19-06+", fast);
    sweepPointer();
    desktop_->type("\n10\n5\n\n\n501\n17\n\n", fast);
    sweepPointer();
    desktop_->type("1\n4\n1\n", fast);
    sweepPointer();
    std::this_thread::sleep_for(seen);
    const std::vector<std::string> changes = watch.changes();
    EXPECT_TRUE(changes.empty()) << changes.size() << " moves, the first: " << changes.front();

    clickOn("cmdSavefile");
    std::vector<BarlineRecord> lines;
    EXPECT_TRUE(Desktop::within(Millis(10000), [&] { return (lines = savedLines()).size() >= 2; }));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].qty, 24);
    EXPECT_EQ(lines[0].tagLen, 19 * 48 + 6 * 4);
    EXPECT_EQ(lines[1].qty, 10);
    EXPECT_EQ(lines[1].mark.trimmed(), "501");
    EXPECT_EQ(lines[1].typ.trimmed(), "17");
}

TEST_P(SharingDisplay, ShowsTheDetailingScreenWholeOnceItIsClicked) {
    if (IsSkipped()) return;
    // The user drags the drawing a third of the display to the right and a quarter down, over part of the screen,
    // and clicks in it.
    const ShownWindow cad = drawing();
    const Rect screen = desktop_->screen();
    const int titleY = cad.outer.y + (cad.inside.y - cad.outer.y) / 2;
    const int titleX = cad.inside.x + cad.inside.width / 3;
    const int toX = titleX + screen.width / 3;
    const int toY = titleY + screen.height / 4;
    desktop_->drag(titleX, titleY, toX, toY);
    ShownWindow moved = cad;
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] {
        moved = drawing();
        return moved.outer != cad.outer;
    })) << "the drag did not move the drawing";
    const Rect canvas = placeOf("drawingCanvas");
    desktop_->click(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return desktop_->covering(drawing()).empty(); }))
        << "a click brings the drawing in front:" << describeAll(desktop_->covering(drawing()));

    const auto point = uncoveredPointOfGrid();
    ASSERT_TRUE(point) << "no part of the grid " << describe(placeOf("zgrid")) << " shows beside "
                       << describeAll(desktop_->covering(detailing()));
    desktop_->click(point->first, point->second);
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return desktop_->covering(detailing()).empty(); }))
        << "a click brings the detailing screen in front, whole:" << describeAll(desktop_->covering(detailing()));
    EXPECT_EQ(drawing().outer, moved.outer) << "the drawing stays where the user put it";
}

TEST_P(SharingDisplay, GivesTheStripAboveTheDrawingAtF12) {
    if (IsSkipped()) return;
    const Rect screen = desktop_->screen();
    const ShownWindow gridBefore = detailing();
    const ShownWindow cadBefore = drawing();
    desktop_->press("F12");
    ShownWindow strip = gridBefore;
    ShownWindow cad = cadBefore;
    const auto stripOnTop = [&] {
        return near(strip.outer.x, 0) && near(strip.outer.y, 0) && near(strip.outer.right(), screen.width);
    };
    const auto drawingBelow = [&] {
        return near(cad.outer.y, strip.outer.bottom()) && near(cad.outer.x, 0) &&
               near(cad.outer.right(), screen.width) && near(cad.outer.bottom(), screen.height);
    };
    ASSERT_TRUE(Desktop::within(Millis(5000),
                                [&] {
                                    strip = detailing();
                                    return strip.outer.height < screen.height / 2;
                                }))
        << "no strip: " << describe(strip.outer);
    Desktop::within(Millis(5000), [&] {
        strip = detailing();
        cad = drawing();
        return stripOnTop() && drawingBelow();
    });
    EXPECT_TRUE(stripOnTop()) << "the strip across the top: " << describe(strip.outer);
    EXPECT_TRUE(drawingBelow()) << "the drawing fills the display below the strip " << describe(strip.outer) << ": "
                                << describe(cad.outer);
    EXPECT_TRUE(desktop_->covering(strip).empty()) << describeAll(desktop_->covering(strip));
    EXPECT_TRUE(desktop_->covering(cad).empty()) << describeAll(desktop_->covering(cad));

    desktop_->press("F12");
    EXPECT_TRUE(Desktop::within(
        Millis(5000), [&] { return detailing().outer == gridBefore.outer && drawing().outer == cadBefore.outer; }))
        << "back as they were: " << describe(detailing().outer) << " and " << describe(drawing().outer);
}

INSTANTIATE_TEST_SUITE_P(Displays, SharingDisplay,
                         testing::Values(Size{1024, 768, {84, 185, 935, 580}, {0, 0, 750, 0}},
                                         Size{1366, 768, {426, 185, 935, 580}, {0, 0, 426, 768}}),
                         [](const testing::TestParamInfo<Size>& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

} // namespace
} // namespace torvik
