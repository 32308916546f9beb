#include "program_on_desktop.h"

#include <thread>

// The two windows side by side on a display 1366 wide, as the window manager shows them.
namespace torvik {
namespace {

class WideDisplay : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1366, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }
};

// Dragged by hand, the detailing screen up and to the left, over the drawing, and the drawing to the right, each
// stands where the user left it after a restart: also where the program is ended the moment it has seen the
// drawing's move, before the user could have left the window there a moment.
TEST_F(WideDisplay, AWindowMovedByHandIsWhereItWasAfterARestart) {
    if (IsSkipped()) return;
    const ShownWindow screen = dragged([this] { return detailing(); }, -200, -120);
    const ShownWindow cad = dragged([this] { return drawing(); }, 150, 0);
    ASSERT_TRUE(awaitSeenBy("CADfrmBarlst", screen)) << "the program was not told of the screen's move";
    ASSERT_TRUE(awaitSeenBy("drawingWindow", cad)) << "the program was not told of the drawing's move";
    restartOnRelease();
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return detailing().outer == screen.outer; }))
        << "the screen, left at " << describe(screen.outer) << ", is at " << describe(detailing().outer);
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return drawing().outer == cad.outer; }))
        << "the drawing, left at " << describe(cad.outer) << ", is at " << describe(drawing().outer);
}

// A click on Menu while a stretch waits for its pick in the drawing ends the stretch, with no "Try again", and opens
// the menu at that first click: through a window of the screen's own, as the window system hands the click on.
TEST_F(WideDisplay, AClickOnMenuWhileAStretchPicksOpensTheMenu) {
    if (IsSkipped()) return;
    clickOn("cmdStretchedit");
    // The pick is asked, and a person has seen it.
    std::this_thread::sleep_for(seen);
    clickOn("cmdMiscmenu");
    EXPECT_TRUE(Desktop::within(Millis(5000), [this] { return desktop_->window("Misc. Menu").has_value(); }))
        << "the menu at the first click";
    EXPECT_FALSE(desktop_->window("Pick Structure").has_value()) << "no Try again";
}

} // namespace
} // namespace torvik
