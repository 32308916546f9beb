#include "program_on_desktop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace torvik {
namespace {

class KeysForWhatIsGone : public ProgramOnDesktop {
protected:
    void SetUp() override {
        startAtChosenSize();
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    std::string lastNotice(std::string_view kind, std::size_t from) {
        std::string told;
        for (const std::string& line : traceLines(from))
            if (line.find(kind) != std::string::npos) told = line;
        return told;
    }

    /// Whether every key pressed since trace line `from` has been given to a window or dropped: the let-go of a key
    /// may wait behind the command that its press began.
    bool pressesPlaced(std::size_t from) {
        return Desktop::within(Millis(3000), [&] {
            std::map<std::string, std::string> last;
            std::set<std::string> presses;
            for (const std::string& line : traceLines(from)) {
                std::istringstream words(line);
                std::string at;
                std::string event;
                std::string id;
                words >> at >> event >> id;
                if (event == "key" && line.find(" press ") != std::string::npos) presses.insert(id);
                if (event == "key" || event == "wait" || event == "deliver" || event == "drop") last[id] = event;
            }
            return std::ranges::all_of(
                presses, [&](const std::string& id) { return last[id] == "deliver" || last[id] == "drop"; });
        });
    }
};

// A function code whose size names no material: what was typed for its later prompts is dropped, named key by key.
TEST_F(KeysForWhatIsGone, FunctionCodeWithARefusedSize) {
    if (IsSkipped()) return;
    const int runs = runsAtEachPace();
    std::size_t count = 0;
    for (int run = 1; run <= runs; ++run) {
        const std::size_t from = traced();
        desktop_->type(withEnters("LINE|30|"), Millis(80));
        desktop_->type(withEnters("50|10|1|"), Millis(80));
        for (const char* key : {"Tab", "Escape", "Left", "Up", "Down", "Right"}) desktop_->press(key);
        // The refusal's box has no title of its own.
        const auto refusal = [&] {
            return std::ranges::any_of(desktop_->windows(),
                                       [](const ShownWindow& window) { return window.title == "Torvik"; });
        };
        ASSERT_TRUE(Desktop::within(Millis(10000), refusal)) << traces();
        std::this_thread::sleep_for(seen);
        desktop_->press("alt+o");
        ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return !refusal(); })) << traces();
        awaitSeen("Detailing Function: LINE");
        ASSERT_TRUE(awaitKeysPlaced()) << traces();
        const std::string dropped = lastNotice(" notice dropped ", from);
        desktop_->type(withEnters("5|50|10|1|"), Millis(80));
        desktop_->press("Next");
        count += 2;
        const std::vector<BarlineRecord> lines = saved(count);
        bool good = lines.size() == count;
        if (good) {
            const BarlineRecord& code = lines[count - 2];
            good =
                code.code.trimmed() == "LINE" && code.szGr.trimmed() == "5" && isBar(lines.back(), 11, "5", feet(50));
        }
        for (const char* name : {"50 Enter 10 Enter 1 Enter", "Tab", "Esc", "Left", "Up", "Down", "Right"})
            if (dropped.find(name) == std::string::npos) good = false;
        EXPECT_TRUE(good) << describeLines(lines) << "\n" << dropped << "\n" << traces();
        if (!good) break;
    }
}

// A right click on Typ of the empty line after the last, and a double click on Typ of the bar that a LINE made, each
// say that the bar cannot be drawn. The points typed on at once for the bar are dropped with the command and named,
// though the window system sends the rest of the click, its release, after them: none reaches the grid.
TEST_F(KeysForWhatIsGone, PointsForABarThatItsLineCannotDraw) {
    if (IsSkipped()) return;
    desktop_->type(withEnters("|12|4|24-00+LINE|5|50|10|1|"), Millis(80));
    desktop_->press("Next");
    ASSERT_EQ(saved(3).size(), 3U) << traces();
    struct Refusal {
        std::string_view title;
        std::function<void(const Rect&)> click;
        int line;
        std::string keys;
        std::string named;
    };
    const std::vector<Refusal> refusals = {
        {"Bend type can not be drawn",
         [this](const Rect& cell) { desktop_->click(cell.x + cell.width / 2, cell.y + cell.height / 2, 3); }, 4,
         "200,0\n@20,0\n\n", "given up: 200,0 Enter @20,0 Enter Enter"},
        {"Barline can not be drawn",
         [this](const Rect& cell) { desktop_->doubleClick(cell.x + cell.width / 2, cell.y + cell.height / 2); }, 3,
         "100,0\n@10,0\n\n", "given up: 100,0 Enter @10,0 Enter Enter"},
    };
    for (const Refusal& refusal : refusals) {
        // Apart from the keys dropped before, which would be told in one notice with these.
        std::this_thread::sleep_for(Millis(3100));
        const std::size_t from = traced();
        refusal.click(cellOf(refusal.line, "Typ"));
        desktop_->type(refusal.keys, Millis(40));
        ASSERT_FALSE(awaitOpened(refusal.title, from).empty()) << traces();
        awaitSeen(refusal.title);
        desktop_->press("alt+o");
        ASSERT_TRUE(desktop_->awaitGone(refusal.title)) << traces();
        EXPECT_TRUE(pressesPlaced(from)) << traces();
        EXPECT_NE(lastNotice(" notice dropped ", from).find(refusal.named), std::string::npos) << refusal.title << "\n"
                                                                                               << traces();
    }
    const std::vector<BarlineRecord> lines = saved(3);
    const std::vector<SheetLine> kept = {
        {"", "", 12, "4", feet(24)},
        {"", "LINE", 0, "5", 0},
        {"", "", 11, "5", feet(50), "", "", "11 runs @ 12\""},
    };
    EXPECT_TRUE(lines.size() == kept.size() && std::ranges::equal(lines, kept, holds)) << describeLines(lines);
}

// A typed point on nothing at Stretch's first pick asks whether to pick again: the points typed on while the question
// came up, the bar's and the stretch's, go to the pick asked again once it is answered Yes, and stretch the bar.
TEST_F(KeysForWhatIsGone, StretchPickOnNothingPickedAgain) {
    if (IsSkipped()) return;
    drawBentBarInSection();
    std::this_thread::sleep_for(look);
    clickOn("cmdSavefile");
    std::vector<BarlineRecord> lines;
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() == 1; }));
    Length tag = lines.front().tagLen;
    const int runs = runsAtEachPace();
    for (int run = 1; run <= runs; ++run) {
        std::vector<std::vector<Corner>> bars;
        ASSERT_TRUE(
            Desktop::within(Millis(5000), [&] { return (bars = polylinesOf(fileOf("1234-1.DXF"))).size() == 1; }));
        const Corner leg = onLongestLeg(bars.front());
        const std::size_t from = traced();
        clickOn("cmdStretchedit");
        std::this_thread::sleep_for(look);
        desktop_->type("500,500\n", Millis(60));
        desktop_->type(pointText(leg) + pointText(leg) + "@1,0\n", Millis(60));
        const bool asked =
            Desktop::within(Millis(10000), [&] { return desktop_->window("Pick Structure").has_value(); });
        EXPECT_TRUE(asked) << "no question at a typed point on nothing\n" << traces();
        if (!asked) break;
        awaitSeen("Pick Structure");
        desktop_->press("alt+y");
        ASSERT_TRUE(desktop_->awaitGone("Pick Structure")) << traces();
        ASSERT_TRUE(answer("Stretch another Drawn Bar?", "n")) << traces();
        const bool placed = pressesPlaced(from);
        const std::string dropped = lastNotice(" notice dropped ", from);
        clickOn("cmdSavefile");
        Desktop::within(Millis(5000), [&] {
            lines = written(savedLines());
            return lines.size() != 1 || lines.front().tagLen != tag;
        });
        const bool good =
            placed && dropped.empty() && lines.size() == 1 && lines.front().tagLen == tag + quartersPerInch;
        EXPECT_TRUE(good) << describeLines(lines) << "\n" << dropped << "\n" << traces();
        if (!good) break;
        tag = lines.front().tagLen;
    }
}

// The length calculator's pick hit by a typed point on nothing asks its question; the points typed after it are
// dropped with words.
TEST_F(KeysForWhatIsGone, LengthCalculatorPickOnNothing) {
    if (IsSkipped()) return;
    const std::size_t from = traced();
    desktop_->type(withEnters("|4|5|--|"), Millis(80));
    ASSERT_TRUE(answer("Length Calculator", "y")) << traces();
    std::this_thread::sleep_for(look);
    desktop_->type("500,500\n", Millis(60));
    desktop_->type("0,0\n@10,0\n", Millis(60));
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return desktop_->window("Pick Entity").has_value(); }))
        << "no question at a typed point on nothing\n"
        << traces();
    awaitSeen("Pick Entity");
    desktop_->press("alt+n");
    ASSERT_TRUE(desktop_->awaitGone("Pick Entity")) << traces();
    EXPECT_TRUE(pressesPlaced(from)) << traces();
    EXPECT_NE(lastNotice(" notice dropped ", from).find("given up: 0,0 Enter @10,0 Enter"), std::string::npos)
        << traces();
    // The two points given up, and the calculator left: the line has no length, and nothing else was typed.
    std::this_thread::sleep_for(look);
    desktop_->press("Escape");
    awaitSeen("Length Calculator");
    desktop_->press("Escape");
    ASSERT_TRUE(desktop_->awaitGone("Length Calculator")) << traces();
    std::this_thread::sleep_for(look);
    desktop_->press("Escape");
    const std::vector<BarlineRecord> lines = saved(1);
    ASSERT_EQ(lines.size(), 1u) << describeLines(lines);
    EXPECT_TRUE(isBar(lines.front(), 4, "5", 0) && lines.front().mark.trimmed().empty()) << describeLines(lines);
}

} // namespace
} // namespace torvik
