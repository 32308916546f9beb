#include "program_on_desktop.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace torvik {
namespace {

using Corner = std::pair<double, double>;

std::vector<std::vector<Corner>> polylinesIn(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::vector<Corner>> found;
    std::string code;
    std::string value;
    bool inPolyline = false;
    bool inVertex = false;
    const auto trim = [](std::string& text) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
        text.erase(0, text.find_first_not_of(' '));
    };
    while (std::getline(file, code) && std::getline(file, value)) {
        trim(code);
        trim(value);
        if (code == "0") {
            inVertex = inPolyline && value == "VERTEX";
            if (value == "POLYLINE") found.emplace_back();
            inPolyline = value == "POLYLINE" || inVertex;
        } else if (inVertex && code == "10") {
            found.back().emplace_back(std::stod(value), 0.0);
        } else if (inVertex && code == "20" && !found.back().empty()) {
            found.back().back().second = std::stod(value);
        }
    }
    return found;
}

Corner alongLongestLeg(const std::vector<Corner>& bar) {
    Corner best{0, 0};
    double longest = 0;
    for (std::size_t corner = 1; corner < bar.size(); ++corner) {
        const auto& [x0, y0] = bar[corner - 1];
        const auto& [x1, y1] = bar[corner];
        if (std::hypot(x1 - x0, y1 - y0) <= longest) continue;
        longest = std::hypot(x1 - x0, y1 - y0);
        best = {x0 + (x1 - x0) / 4, y0 + (y1 - y0) / 4};
    }
    return best;
}

std::string asPoint(Corner point) {
    return fmt::format("{:.4f},{:.4f}\n", point.first, point.second);
}

class GoneKeys : public ProgramOnDesktop {
protected:
    void SetUp() override {
        int width = 1366;
        int height = 768;
        if (const char* display = std::getenv("TORVIK_DESKTOP_DISPLAY"); display && *display)
            std::sscanf(display, "%dx%d", &width, &height);
        startAt(width, height);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    std::string lastNotice(std::string_view kind, std::size_t from) {
        std::string told;
        for (const std::string& line : traceLines(from))
            if (line.find(kind) != std::string::npos) told = line;
        return told;
    }

    std::string deliveredTo(std::string_view window, std::size_t from) {
        std::string found;
        for (const std::string& line : traceLines(from))
            if (line.find(" deliver ") != std::string::npos && line.find(window) != std::string::npos)
                found += "\n  " + line;
        return found;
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

    void shot(const std::string& name) {
        const char* folder = std::getenv("TORVIK_CHECK_SHOTS");
        if (!folder) return;
        [[maybe_unused]] const int done = std::system(
            ("import -display " + desktop_->name() + " -window root '" + folder + "/" + name + ".png' 2>/dev/null")
                .c_str());
    }

    void drawBentBar() {
        desktop_->type("\n10\n5\n\n\n501\n17\n\n1\n4\n1\n", Millis(40));
        std::this_thread::sleep_for(look);
        const ProgramLayout shown = layout();
        const auto typ = std::find_if(shown.columns.begin(), shown.columns.end(),
                                      [](const ProgramLayout::Column& column) { return column.header == "Typ"; });
        ASSERT_NE(typ, shown.columns.end());
        desktop_->doubleClick(typ->place.x + typ->place.width / 2, typ->place.bottom() + 10);
        std::this_thread::sleep_for(look);
        desktop_->type("0,0\n", Millis(40));
        std::this_thread::sleep_for(look);
        desktop_->type("@10,0\n", Millis(40));
        ASSERT_TRUE(answer("Draw bar in SECTION VIEW", "\n"));
    }
};

// A function code whose size names no material: what was typed for its later prompts is dropped, named key by key.
TEST_F(GoneKeys, FunctionCodeWithARefusedSize) {
    if (IsSkipped()) return;
    const int runs = runsAtEachPace();
    int passed = 0;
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
        if (run == 1) shot("material-refused");
        desktop_->press("alt+o");
        ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return !refusal(); })) << traces();
        awaitSeen("Detailing Function: LINE");
        ASSERT_TRUE(awaitKeysPlaced()) << traces();
        const std::string dropped = lastNotice(" notice dropped ", from);
        if (run == 1) shot("size-asked-again");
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
        std::cout << "run " << run << ": " << dropped << "\n";
        EXPECT_TRUE(good) << describeLines(lines) << "\n" << dropped << "\n" << traces();
        passed += good ? 1 : 0;
        if (!good) break;
    }
    std::cout << "FunctionCodeWithARefusedSize: " << passed << " of " << runs << "\n";
}

// A typed point on nothing at Stretch's first pick asks whether to pick again; the points typed after it are dropped
// with words, and the stretch done again goes as typed.
TEST_F(GoneKeys, StretchPickOnNothing) {
    if (IsSkipped()) return;
    drawBentBar();
    std::this_thread::sleep_for(look);
    clickOn("cmdSavefile");
    std::vector<BarlineRecord> lines;
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() == 1; }));
    Length tag = lines.front().tagLen;
    const int runs = runsAtEachPace();
    int passed = 0;
    for (int run = 1; run <= runs; ++run) {
        std::vector<std::vector<Corner>> bars;
        ASSERT_TRUE(
            Desktop::within(Millis(5000), [&] { return (bars = polylinesIn(fileOf("1234-1.DXF"))).size() == 1; }));
        const Corner leg = alongLongestLeg(bars.front());
        const std::size_t from = traced();
        clickOn("cmdStretchedit");
        std::this_thread::sleep_for(look);
        desktop_->type("500,500\n", Millis(60));
        desktop_->type(asPoint(leg) + "@1,0\n", Millis(60));
        const bool asked =
            Desktop::within(Millis(10000), [&] { return desktop_->window("Pick Structure").has_value(); });
        EXPECT_TRUE(asked) << "no question at a typed point on nothing\n" << traces();
        if (!asked) break;
        awaitSeen("Pick Structure");
        if (run == 1) shot("stretch-on-nothing");
        desktop_->press("alt+y");
        ASSERT_TRUE(desktop_->awaitGone("Pick Structure")) << traces();
        const bool placed = pressesPlaced(from);
        const std::string dropped = lastNotice(" notice dropped ", from);
        std::this_thread::sleep_for(look);
        desktop_->type(asPoint(leg), Millis(60));
        std::this_thread::sleep_for(look);
        desktop_->type(asPoint(leg), Millis(60));
        std::this_thread::sleep_for(look);
        desktop_->type("@1,0\n", Millis(60));
        ASSERT_TRUE(answer("Stretch another Drawn Bar?", "n")) << traces();
        clickOn("cmdSavefile");
        Desktop::within(Millis(5000), [&] {
            lines = written(savedLines());
            return lines.size() != 1 || lines.front().tagLen != tag;
        });
        bool good = placed && lines.size() == 1 && lines.front().tagLen == tag + quartersPerInch;
        if (dropped.find("given up") == std::string::npos || dropped.find("Enter @1,0 Enter") == std::string::npos)
            good = false;
        std::cout << "run " << run << ": " << dropped << "\n";
        EXPECT_TRUE(good) << describeLines(lines) << "\n" << dropped << "\n" << traces();
        passed += good ? 1 : 0;
        if (!good) break;
        tag = lines.front().tagLen;
    }
    std::cout << "StretchPickOnNothing: " << passed << " of " << runs << "\n";
}

// The length calculator's pick hit by a typed point on nothing asks its question; the points typed after it are
// dropped with words.
TEST_F(GoneKeys, LengthCalculatorPickOnNothing) {
    if (IsSkipped()) return;
    const int runs = runsAtEachPace();
    int passed = 0;
    for (int run = 1; run <= runs; ++run) {
        const std::size_t from = traced();
        desktop_->type(withEnters("|4|5|--|"), Millis(80));
        ASSERT_TRUE(answer("Length Calculator", "y")) << traces();
        std::this_thread::sleep_for(look);
        desktop_->type("500,500\n", Millis(60));
        desktop_->type("0,0\n@10,0\n", Millis(60));
        const bool asked = Desktop::within(Millis(10000), [&] { return desktop_->window("Pick Entity").has_value(); });
        EXPECT_TRUE(asked) << "no question at a typed point on nothing\n" << traces();
        if (!asked) break;
        awaitSeen("Pick Entity");
        if (run == 1) shot("calculator-on-nothing");
        desktop_->press("alt+n");
        ASSERT_TRUE(desktop_->awaitGone("Pick Entity")) << traces();
        const bool placed = pressesPlaced(from);
        const std::string dropped = lastNotice(" notice dropped ", from);
        std::this_thread::sleep_for(look);
        if (run == 1) shot("calculator-two-points");
        bool good = placed && dropped.find("0,0 Enter @10,0 Enter") != std::string::npos;
        std::cout << "run " << run << ": " << dropped << "\n";
        // Leave the calculator and the line as they are.
        for (int tries = 0; tries < 6; ++tries) {
            if (desktop_->activeTitle().find("CAD DETAILING") != std::string::npos) break;
            desktop_->press("Escape");
            std::this_thread::sleep_for(look);
        }
        EXPECT_TRUE(good) << dropped << "\n" << traces();
        passed += good ? 1 : 0;
        if (!good) break;
        desktop_->press("Escape");
        std::this_thread::sleep_for(look);
        desktop_->press("Down");
        std::this_thread::sleep_for(look);
    }
    std::cout << "LengthCalculatorPickOnNothing: " << passed << " of " << runs << "\n";
}

} // namespace
} // namespace torvik
