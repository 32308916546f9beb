#include "program_on_desktop.h"

#include <thread>

// Where the user puts the windows, from one start to the next, as the window manager shows them.
namespace torvik {
namespace {

class KeptPlaces : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1366, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    /// Drags the window by its title bar, and returns where it stands once it has moved.
    ShownWindow dragged(const std::function<ShownWindow()>& window, int byX, int byY) {
        const ShownWindow before = window();
        const int titleY = before.outer.y + (before.inside.y - before.outer.y) / 2;
        const int titleX = before.inside.x + before.inside.width / 3;
        desktop_->drag(titleX, titleY, titleX + byX, titleY + byY);
        ShownWindow moved = before;
        EXPECT_TRUE(Desktop::within(Millis(5000),
                                    [&] {
                                        moved = window();
                                        return moved.outer != before.outer;
                                    }))
            << "the drag did not move " << before.title;
        return moved;
    }
};

// Dragged by hand, the detailing screen up and to the left, over the drawing, and the drawing down and to the right,
// each stands where the user left it after a restart.
TEST_F(KeptPlaces, AWindowMovedByHandIsWhereItWasAfterARestart) {
    if (IsSkipped()) return;
    const ShownWindow screen = dragged([this] { return detailing(); }, -200, -120);
    const ShownWindow cad = dragged([this] { return drawing(); }, 150, 100);
    // The place is kept once the user has left the window there a moment.
    std::this_thread::sleep_for(seen);
    restartOnRelease();
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return detailing().outer == screen.outer; }))
        << "the screen, left at " << describe(screen.outer) << ", is at " << describe(detailing().outer);
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return drawing().outer == cad.outer; }))
        << "the drawing, left at " << describe(cad.outer) << ", is at " << describe(drawing().outer);
}

} // namespace
} // namespace torvik
