#include "program_on_desktop.h"

#include <thread>

// A wait for something outside the program, in front of the screen that it holds, as the window manager shows it.
namespace torvik {
namespace {

class WaitBoxes : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAt(1024, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }
};

// The new release of a job is sent to a job tracker that never answers: the box of the wait shows in front of the
// releases screen. A click on that screen beside the box, which the screen does not take while the wait stands,
// leaves the box in front, as a message box stays; Esc then leaves the wait.
TEST_F(WaitBoxes, AClickOnTheScreenBesideTheBoxOfAWaitLeavesTheBoxInFront) {
    if (IsSkipped()) return;
    const SilentService tracker;
    Desktop& desktop = *desktop_;
    const ShownWindow releases = releasesScreenWithTracker(tracker);
    desktop.type("1234-2\nRelease 2\n", Millis(5));
    // Down onto the open line asks to add the release; Esc answers No once it could be read, and what was typed
    // meanwhile goes on into the line.
    awaitSeen("Add New Release");
    desktop.press("Escape");

    const ShownWindow box = awaitSeen("Job Tracker");
    ASSERT_TRUE(desktop.covering(box).empty()) << "the box came up behind a window";
    // Well clear of the box, on the grid of the screen.
    desktop.click(releases.inside.x + releases.inside.width / 8, releases.inside.bottom() - 180);
    std::this_thread::sleep_for(look);
    std::vector<ShownWindow> over;
    EXPECT_TRUE(Desktop::within(Millis(3000), [&] { return (over = desktop.covering(box)).empty(); }))
        << over.size() << " window(s) over the box, the first " << (over.empty() ? "" : over.front().title);
    ASSERT_TRUE(desktop.window("Job Tracker").has_value()) << "the wait ended by itself";
    desktop.press("Escape");
    EXPECT_TRUE(desktop.awaitGone("Job Tracker")) << "Esc did not leave the wait\n" << traces();
}

} // namespace
} // namespace torvik
