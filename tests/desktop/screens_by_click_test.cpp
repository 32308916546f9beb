#include "program_on_desktop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace torvik {
namespace {

/// As soon as a quick hand goes from the mouse to the keys.
constexpr Millis quickly{120};

class ScreensByClick : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAtChosenSize();
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
        restartWith({});
        awaitSeen("Enter Release Number");
    }
};

/// The cells of the first row of the table `table` whose first cell is `first`.
std::vector<std::string> rowOf(const ProgramLayout& shown, std::string_view table, std::string_view first) {
    for (const ProgramLayout::Row& row : shown.rows)
        if (row.table == table && !row.cells.empty() && row.cells.front() == first) return row.cells;
    return {};
}

// What is typed right after the click that opens the jobs screen, and after the one on its Releases, goes into the
// screen that the click opened, whole and in order; what is typed right after Go/Find Job goes into its box.
TEST_F(ScreensByClick, TypingRightAfterTheClickGoesInWhole) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    clickOn("cmdJobandrelsscreens");
    awaitSeen("Job and Releases Screens");
    clickOn("OK");
    std::this_thread::sleep_for(quickly);
    desktop_->press("Tab");
    desktop_->type("HARBOR BRIDGE EAST\n", Millis(60));
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    std::vector<std::string> job;
    EXPECT_TRUE(Desktop::within(Millis(5000),
                                [&] {
                                    job = rowOf(layout(), "zgrid", "1234");
                                    return job.size() > 2 && job[1] == "HARBOR BRIDGE EAST";
                                }))
        << (job.size() > 1 ? job[1] : "no row") << "\n"
        << traces();

    clickOn("cmdMenubutton");
    std::this_thread::sleep_for(quickly);
    desktop_->press("Tab");
    desktop_->type("NORTH WALLS\n", Millis(60));
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    std::vector<std::string> release;
    EXPECT_TRUE(Desktop::within(Millis(5000),
                                [&] {
                                    release = rowOf(layout(), "Zgrid", "1234-1");
                                    // Tab goes into the name with the cell's text kept, as it does at any pace, so the
                                    // typing follows it.
                                    return release.size() > 2 && release[1] == "Release 1NORTH WALLS";
                                }))
        << (release.size() > 1 ? release[1] : "no row") << "\n"
        << traces();
    desktop_->press("Escape");
    ASSERT_TRUE(desktop_->awaitGone("RELEASES Screen")) << traces();
    std::this_thread::sleep_for(look);

    clickOn("cmdGotojobnumber");
    std::this_thread::sleep_for(quickly);
    desktop_->type("77777\n", Millis(60));
    EXPECT_TRUE(Desktop::within(Millis(10000), [&] {
        return std::ranges::any_of(desktop_->windows(),
                                   [](const ShownWindow& window) { return window.title == "77777"; });
    })) << traces();
    EXPECT_EQ(droppedSince(from), "");
}

} // namespace
} // namespace torvik
