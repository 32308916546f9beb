#include "program_on_desktop.h"

#include <algorithm>
#include <thread>

// The bar-list grid as the detailer left it: its lines after the strip, its pop-up's hint and buttons, and Esc in the
// dimension pop-up, on the two displays.
namespace torvik {
namespace {

struct Display {
    int width;
    int height;
};

void PrintTo(const Display& display, std::ostream* out) {
    *out << display.width << "x" << display.height;
}

class GridAsItWas : public ProgramOnDesktop, public testing::WithParamInterface<Display> {
protected:
    void SetUp() override {
        startAt(GetParam().width, GetParam().height);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    /// Straight bars of 2 #4 at 10-00, one a line, ending on the next line.
    void typeStraightLines(int count) {
        for (int line = 0; line < count; ++line) desktop_->type("\n2\n4\n10-00+", Millis(30));
    }

    /// The line numbers that the grid shows, top to bottom.
    std::vector<int> linesShown() {
        const ProgramLayout shown = layout();
        std::size_t lin = 0;
        std::size_t index = 0;
        for (const ProgramLayout::Column& column : shown.columns) {
            if (column.table != "zgrid") continue;
            if (column.header == "Lin") lin = index;
            ++index;
        }
        std::vector<int> lines;
        for (const ProgramLayout::Row& row : shown.rows) {
            if (row.table != "zgrid" || row.cells.size() <= lin) continue;
            const std::string& cell = row.cells[lin];
            if (!cell.empty() && std::isdigit(static_cast<unsigned char>(cell.front())))
                lines.push_back(std::stoi(cell));
        }
        return lines;
    }

    bool showing(const std::string& widget) { return layout().widgets.contains(widget); }
};

std::string describeLines(const std::vector<int>& lines) {
    std::string text;
    for (const int line : lines) text += " " + std::to_string(line);
    return text.empty() ? " none" : text;
}

// With the cursor on line 8 of 8, F12 and F12 again show lines 1 to 8 as before: the strip's page, from line 6, would
// leave lines 1 to 5 out of sight with rows to spare below.
TEST_P(GridAsItWas, F12AndBackShowTheLinesThatTheGridShowed) {
    if (IsSkipped()) return;
    typeStraightLines(8);
    desktop_->press("Up");
    std::vector<int> before;
    ASSERT_TRUE(Desktop::within(Millis(10000),
                                [&] {
                                    before = linesShown();
                                    return before.size() >= 8 && before.front() == 1;
                                }))
        << "before the strip:" << describeLines(before);
    const ShownWindow screen = detailing();
    std::this_thread::sleep_for(look);

    desktop_->press("F12");
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return detailing().outer.height < screen.outer.height / 2; }))
        << "no strip: " << describe(detailing().outer);
    std::vector<int> strip;
    EXPECT_TRUE(Desktop::within(Millis(5000),
                                [&] {
                                    strip = linesShown();
                                    return std::ranges::find(strip, 8) != strip.end();
                                }))
        << "the strip shows line 8:" << describeLines(strip);
    std::this_thread::sleep_for(look);

    desktop_->press("F12");
    ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return detailing().outer == screen.outer; }))
        << "back at " << describe(detailing().outer);
    std::vector<int> after;
    EXPECT_TRUE(Desktop::within(Millis(5000),
                                [&] {
                                    after = linesShown();
                                    return after.size() >= 8 && after.front() == 1;
                                }))
        << "after the strip:" << describeLines(after) << "\n"
        << traces();
}

// The pop-up of a T1 line low in the grid, line 16, and the bend picture beside it, leave whole the box under the grid
// that tells what the dimension takes and every button of the screen.
TEST_P(GridAsItWas, ThePopUpLeavesTheHintAndTheButtonsWhole) {
    if (IsSkipped()) return;
    typeStraightLines(15);
    desktop_->type("\n6\n5\n\n\n516\nT1\n\n", Millis(30));
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return showing("imgBendpic") && showing("Zgriddims"); }))
        << "no pop-up\n"
        << traces();
    std::this_thread::sleep_for(look);
    const ProgramLayout shown = layout();
    const Rect screen = detailing().inside;
    const Rect hint = shown.widgets.at("FieldPrompt");
    EXPECT_TRUE(screen.contains(hint) && desktop_->screen().contains(hint)) << "the hint at " << describe(hint);
    for (const char* popup : {"imgBendpic", "Zgriddims"}) {
        const Rect place = shown.widgets.at(popup);
        EXPECT_FALSE(place.intersects(hint)) << popup << " at " << describe(place) << " over the hint";
        for (const auto& [name, button] : shown.widgets) {
            if (!name.starts_with("cmd") && !name.starts_with("cmT")) continue;
            EXPECT_FALSE(place.intersects(button)) << popup << " at " << describe(place) << " over " << name;
        }
    }
}

// Esc in the dimension pop-up drops what is being typed, and only that: B entered as 1-00 stands, the pop-up stays for
// C, where 9-00 is typed and dropped by Esc, and 4-00 is entered, and D ends it. The line is 10 #5 of type 17 with
// legs 1-00, 4-00 and 1-00, as if no Esc had been pressed.
TEST_P(GridAsItWas, EscInTheDimensionPopUpDropsOnlyWhatIsBeingTyped) {
    if (IsSkipped()) return;
    desktop_->type("\n10\n5\n\n\n501\n17\n\n", Millis(30));
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return showing("Zgriddims"); })) << "no pop-up\n" << traces();
    std::this_thread::sleep_for(look);
    desktop_->type("1-00\n", Millis(30));
    std::this_thread::sleep_for(look);
    desktop_->press("Escape");
    std::this_thread::sleep_for(look);
    EXPECT_TRUE(showing("Zgriddims")) << "the pop-up stays after Esc";
    desktop_->type("9-00", Millis(30));
    desktop_->press("Escape");
    std::this_thread::sleep_for(look);
    desktop_->type("4-00\n1-00\n", Millis(30));
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return !showing("Zgriddims"); })) << "the pop-up is left";
    std::this_thread::sleep_for(look);

    clickOn("cmdSavefile");
    std::vector<BarlineRecord> lines;
    EXPECT_TRUE(Desktop::within(Millis(10000), [&] {
        lines = written(savedLines());
        return !lines.empty() && lines[0].dim[Dim::D] != 0;
    })) << describeLines(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].typ.trimmed(), "17");
    EXPECT_EQ(lines[0].dim[Dim::B], 48);
    EXPECT_EQ(lines[0].dim[Dim::C], 4 * 48);
    EXPECT_EQ(lines[0].dim[Dim::D], 48);
}

INSTANTIATE_TEST_SUITE_P(Displays, GridAsItWas, testing::Values(Display{1024, 768}, Display{1366, 768}),
                         [](const testing::TestParamInfo<Display>& display) {
                             return std::to_string(display.param.width) + "x" + std::to_string(display.param.height);
                         });

} // namespace
} // namespace torvik
