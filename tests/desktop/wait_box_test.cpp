#include "program_on_desktop.h"

#include <algorithm>
#include <regex>
#include <thread>

// A wait for something outside the program, and a timed notice, in front of the screen that they hold, as the window
// manager shows them.
namespace torvik {
namespace {

/// The texts that the screen's line of what waits said, by the key trace's lines, up to the first line that holds
/// `until`, or to the end.
std::vector<std::string> waitingToldBefore(const std::vector<std::string>& lines, std::string_view until = {}) {
    std::vector<std::string> told;
    for (const std::string& line : lines) {
        if (!until.empty() && line.find(until) != std::string::npos) break;
        if (line.find(" notice waiting ") != std::string::npos) told.push_back(fieldOf(line, "text"));
    }
    return told;
}

bool anyHolds(const std::vector<std::string>& texts, std::string_view part) {
    return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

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

// The keys typed in the first second of the tracker's wait, before its box is up, are shown on the screen's line as
// each comes, named by the wait that they go on after; Esc at the box then leaves the wait.
TEST_F(WaitBoxes, KeysTypedBeforeTheBoxOfAWaitAreShownAsEachComes) {
    if (IsSkipped()) return;
    const SilentService tracker;
    Desktop& desktop = *desktop_;
    releasesScreenWithTracker(tracker);
    desktop.type("1234-2\nRelease 2\n", Millis(5));
    awaitSeen("Add New Release");
    const std::size_t from = traced();
    desktop.press("Escape");
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] {
        return std::ranges::any_of(
            traceLines(from), [](const std::string& line) { return line.find(" wait-begin") != std::string::npos; });
    })) << traces();
    desktop.type("123", Millis(150));
    awaitSeen("Job Tracker");
    // What was typed for the release after Add New Release may still wait as the wait begins: what is typed now
    // follows it.
    const std::vector<std::string> told = waitingToldBefore(traceLines(from), " wait-shown");
    const std::string words = "Typed ahead, to go on after the wait for 'Job Tracker' (Alt+Backspace takes it back): ";
    for (const char* grown : {"1", "12", "123"}) {
        const std::regex shown(std::regex_replace(words, std::regex(R"([()+])"), R"(\$&)") + "(.* )?" + grown +
                               ": [0-9]+ keys?");
        EXPECT_TRUE(std::ranges::any_of(told, [&](const std::string& text) { return std::regex_match(text, shown); }))
            << grown << " not shown before the box\n"
            << traces();
    }
    desktop.press("Escape");
    EXPECT_TRUE(desktop.awaitGone("Job Tracker")) << traces();
}

// The keys typed while a timed notice stands, here the one of the 3D switch, are shown on the screen's line, named by
// the notice, and go in once it has gone.
TEST_F(WaitBoxes, KeysTypedWhileATimedNoticeStandsAreShownOnTheScreen) {
    if (IsSkipped()) return;
    // The screen has come to its place, where the layout tells the switch to be.
    std::this_thread::sleep_for(look);
    const std::size_t from = traced();
    clickOn("cmd3Donoff");
    // The switch goes once the click has been taken, and its notice stands for 0.4 s.
    std::this_thread::sleep_for(Millis(100));
    desktop_->type("12", Millis(60));
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    const std::vector<std::string> told = waitingToldBefore(traceLines(from));
    EXPECT_TRUE(
        anyHolds(told, "Typed ahead, to go on after '---- 3D ON ----' (Alt+Backspace takes it back): 12: 2 keys"))
        << traces();
    EXPECT_EQ(droppedSince(from), "");
}

// A click on Save given while the notice stands waits with the keys typed before it. Those keys are a function code
// whose size box comes up once the notice has gone: the click that waited for them is turned away by the box, and the
// screen's line names it.
TEST_F(WaitBoxes, AClickThatWaitedAndMeetsTheBoxThatTheKeysBeforeItBroughtUpIsNamed) {
    if (IsSkipped()) return;
    std::this_thread::sleep_for(look);
    const std::size_t from = traced();
    clickOn("cmd3Donoff");
    std::this_thread::sleep_for(Millis(100));
    desktop_->type(withEnters("LINE|"), Millis(40));
    clickOn("cmdSavefile");
    awaitSeen("Detailing Function: LINE");
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    const std::vector<std::string> lines = traceLines(from);
    EXPECT_TRUE(std::ranges::any_of(lines,
                                    [](const std::string& line) {
                                        return line.find(" notice dropped ") != std::string::npos &&
                                               line.ends_with("a click: 1 click\"");
                                    }))
        << droppedSince(from) << "\n"
        << traces();
    desktop_->press("Escape");
}

} // namespace
} // namespace torvik
