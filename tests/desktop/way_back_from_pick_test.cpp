#include "program_on_desktop.h"

#include <fstream>
#include <tuple>

// The way back from a pick in the drawing to the detailing screen, through the window manager's own part of the
// screen: its title bar.
namespace torvik {
namespace {

/// The display's width, and which of a bar's two picks waits: 1 for its insertion point, 2 for its rotation point.
class WayBackFromPick : public ProgramOnDesktop, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        startAt(std::get<0>(GetParam()), 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    std::vector<std::string> traceLines() {
        std::ifstream file(folder_ / "keys.trace");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    /// The step of the newest pick that the key trace shows opened in the drawing and seen; empty until then.
    std::string seenPick() {
        std::string opened;
        std::string seen;
        for (const std::string& line : traceLines()) {
            if (line.find(" open ") != std::string::npos && line.find(" - Torvik Drawing\"") != std::string::npos)
                opened = stepOf(line);
            if (line.find(" seen ") != std::string::npos && stepOf(line) == opened) seen = opened;
        }
        return seen;
    }

    bool ended(const std::string& step) {
        for (const std::string& line : traceLines())
            if (line.find(" end ") != std::string::npos && stepOf(line) == step) return true;
        return false;
    }

    static std::string stepOf(const std::string& line) {
        const std::size_t at = line.find(" step=");
        return at == std::string::npos ? std::string() : line.substr(at + 6, line.find(' ', at + 6) - at - 6);
    }

    bool active(std::string_view title) {
        return Desktop::within(Millis(5000), [&] { return desktop_->activeTitle().find(title) != std::string::npos; });
    }
};

// A bar's insertion point, or its rotation point once the insertion point is typed, waits in the drawing, which has
// the keyboard; its hint, with the way back under it, takes no more room than the prompt line had before. A click on
// the screen's title bar, where the drawing leaves it in sight, ends the pick as a click on the grid does: the screen
// comes back in front with the keyboard, and what is typed next goes to its grid, none of it to the point entry. The
// next command picks again.
TEST_P(WayBackFromPick, AClickOnTheScreensTitleBarEndsThePickAndTheKeysGoToTheScreen) {
    if (IsSkipped()) return;
    Desktop& desktop = *desktop_;
    desktop.type("\n10\n5\n\n\n501\n17\n\n1\n4\n1\n", Millis(40));
    ASSERT_TRUE(awaitKeysPlaced()) << traces();
    Rect typ;
    for (const ProgramLayout::Column& column : layout().columns)
        if (column.table == "zgrid" && column.header == "Typ") typ = column.place;
    ASSERT_GT(typ.width, 0) << "no Typ column";
    const int promptHeight = placeOf("drawingPrompt").height;
    // Line 1 is the first row under the headers, 16 high.
    desktop.doubleClick(typ.x + typ.width / 2, typ.bottom() + 8);
    std::string pick;
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return !(pick = seenPick()).empty(); })) << traces();
    if (std::get<1>(GetParam()) == 2) {
        const std::string insertion = pick;
        desktop.type("0,0\n", Millis(40));
        ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return (pick = seenPick()) != insertion; })) << traces();
    }
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return active("Torvik Drawing"); }))
        << "the pick has the keyboard: " << desktop.activeTitle();
    EXPECT_EQ(placeOf("drawingPrompt").height, promptHeight) << "the hint wraps";

    // Right of the drawing, clear of the buttons at the title bar's right end.
    const ShownWindow screen = detailing();
    const int left = std::max(screen.outer.x, drawing().outer.right());
    desktop.click((left + screen.outer.right() - 100) / 2, (screen.outer.y + screen.inside.y) / 2);
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return ended(pick); })) << "the pick waits on\n" << traces();
    EXPECT_TRUE(active("CAD DETAILING")) << desktop.activeTitle();
    EXPECT_TRUE(Desktop::within(Millis(5000), [this] { return desktop_->covering(detailing()).empty(); }))
        << "the screen in front";

    const std::size_t before = traceLines().size();
    // Down and back up, to line 1's Typ: the grid moves, and the line stays as it was for the next command. Each key's
    // press and release are given to a window.
    desktop.press("Down");
    desktop.press("Up");
    std::vector<std::string> given;
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] {
        const std::vector<std::string> lines = traceLines();
        given.clear();
        for (std::size_t at = before; at < lines.size(); ++at)
            if (lines[at].find(" deliver ") != std::string::npos || lines[at].find(" drop ") != std::string::npos)
                given.push_back(lines[at]);
        return given.size() >= 4;
    })) << traces();
    for (const std::string& line : given)
        EXPECT_TRUE(line.find(" deliver ") != std::string::npos &&
                    line.find(" to=QTableView#zgrid@") != std::string::npos)
            << line;

    // The command given up is over: the next one picks again.
    const std::string givenUp = pick;
    desktop.doubleClick(typ.x + typ.width / 2, typ.bottom() + 8);
    EXPECT_TRUE(Desktop::within(Millis(10000), [&] { return (pick = seenPick()) != givenUp; })) << traces();
    desktop.press("Escape");
    EXPECT_TRUE(Desktop::within(Millis(5000), [&] { return ended(pick); })) << traces();
}

INSTANTIATE_TEST_SUITE_P(Displays, WayBackFromPick,
                         testing::Combine(testing::Values(1024, 1366), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::to_string(std::get<0>(info.param)) + "x768_" +
                                    (std::get<1>(info.param) == 1 ? "insertion" : "rotation");
                         });

} // namespace
} // namespace torvik
