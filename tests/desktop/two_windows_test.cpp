#include "program_on_desktop.h"

#include <thread>

// The detailing screen and the drawing window where neither leaves the other room: a part of each in reach, the way
// back by Esc, and the drawing's content where the screen leaves it in sight.
namespace torvik {
namespace {

class TwoWindows : public ProgramOnDesktop, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        startAt(GetParam(), 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    bool sideBySide() const { return GetParam() >= 1366; }

    bool inFront(const std::function<ShownWindow()>& window) {
        return Desktop::within(Millis(5000), [&] { return desktop_->covering(window()).empty(); });
    }

    /// A point of the drawing's canvas that the screen does not hide.
    std::pair<int, int> shownPointOfDrawing() {
        const Rect canvas = placeOf("drawingCanvas");
        return {canvas.x + 40, canvas.y + 40};
    }

    void clickOnDrawing() {
        const auto [x, y] = shownPointOfDrawing();
        desktop_->click(x, y);
        EXPECT_TRUE(inFront([this] { return drawing(); })) << "a click on the drawing brings it in front";
    }

    /// Line 1, 10 #5 of type 17 with legs 1-00, 4-00 and 1-00, typed as a new user types it, the cursor on line 2.
    void typeBentLine() {
        desktop_->type("\n10\n5\n\n\n501\n17\n\n", Millis(40));
        std::this_thread::sleep_for(seen);
        desktop_->type("1\n4\n1\n", Millis(40));
        ASSERT_TRUE(awaitKeysPlaced());
        std::this_thread::sleep_for(look);
    }

    /// A double click on Typ of line 1 asks for the bar's insertion point, and a person has seen it.
    void startBarOnLineOne() {
        Rect typ;
        for (const ProgramLayout::Column& column : layout().columns)
            if (column.table == "zgrid" && column.header == "Typ") typ = column.place;
        ASSERT_GT(typ.width, 0) << "no Typ column";
        // Line 1 is the first row under the headers, 16 high.
        desktop_->doubleClick(typ.x + typ.width / 2, typ.bottom() + 8);
        std::this_thread::sleep_for(seen);
    }

    /// Pixels of the canvas, where the screen leaves it in sight, that are not the drawing's ground.
    int inkInSight() {
        const Rect canvas = placeOf("drawingCanvas");
        Rect part = canvas;
        if (!sideBySide()) part.height = detailing().outer.y - canvas.y;
        return desktop_->pixelsUnlikeItsCorner(part);
    }
};

// At 1366 the two stand side by side. At 1024 the drawing stands at the top left, 750 wide, down to the screen's lower
// rows of buttons: whichever is in front, the drawing's part above the screen and the screen's part right of the
// drawing and its lower rows stay in reach, and a click there brings that window in front and is taken.
TEST_P(TwoWindows, EachKeepsAPartInReachAndAClickThereIsTaken) {
    if (IsSkipped()) return;
    const ShownWindow cad = drawing();
    if (sideBySide()) {
        EXPECT_EQ(describe(cad.outer), describe({0, 0, 426, 768}));
    } else {
        EXPECT_EQ(cad.outer.x, 0);
        EXPECT_EQ(cad.outer.y, 0);
        EXPECT_EQ(cad.outer.width, 750);
        EXPECT_GT(cad.outer.bottom(), placeOf("zgrid").y) << "the drawing reaches over the grid";
        for (const char* button : {"cmdMiscmenu", "cmdSavefile", "cmTotwtrefresh", "cmdTotalweight", "cmdCadscr",
                                   "cmdLibrary", "cmdAutocadcall", "cmdCadsetfocus"})
            EXPECT_FALSE(placeOf(button).intersects(cad.outer)) << button << " under the drawing";
    }

    desktop_->type("\n24\n6\n19-06\n", Millis(40));
    ASSERT_TRUE(awaitKeysPlaced());
    clickOnDrawing();
    clickOn("cmdSavefile");
    std::vector<BarlineRecord> lines;
    EXPECT_TRUE(Desktop::within(Millis(10000), [&] { return !(lines = written(savedLines())).empty(); }))
        << "Save at the first click";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].qty, 24) << describeLines(lines);
    EXPECT_EQ(lines[0].tagLen, 19 * 48 + 6 * 4) << describeLines(lines);
    EXPECT_TRUE(inFront([this] { return detailing(); })) << "the screen in front";

    clickOnDrawing();
    clickOn("cmTotwtrefresh");
    EXPECT_TRUE(inFront([this] { return detailing(); })) << "Wt brings the screen in front";

    clickOnDrawing();
    clickOn("cmdMiscmenu");
    EXPECT_TRUE(Desktop::within(Millis(5000), [this] { return desktop_->window("Misc. Menu").has_value(); }))
        << "Menu at the first click";
    EXPECT_TRUE(answer("Misc. Menu", "\x1b"));

    // The drawing's hint tells the way back.
    clickOnDrawing();
    desktop_->press("Escape");
    EXPECT_TRUE(inFront([this] { return detailing(); })) << "Esc brings the screen back";
}

// Esc at a pick that placed nothing gives the screen back at once, with no pause on the drawing; Esc after CAD Screen
// leaves the screen the window in use, its title lit, as the keys go to its grid.
TEST_P(TwoWindows, EscGivesTheScreenBackAtOnce) {
    if (IsSkipped()) return;
    clickOn("cmdCadsetfocus");
    EXPECT_TRUE(Desktop::within(Millis(5000),
                                [this] { return desktop_->activeTitle().find("Torvik Drawing") != std::string::npos; }))
        << "CAD Screen: " << desktop_->activeTitle();
    std::this_thread::sleep_for(look);
    desktop_->press("Escape");
    EXPECT_TRUE(Desktop::within(Millis(2000),
                                [this] { return desktop_->activeTitle().find("CAD DETAILING") != std::string::npos; }))
        << "Esc after CAD Screen: " << desktop_->activeTitle();

    typeBentLine();
    startBarOnLineOne();
    if (!sideBySide()) {
        EXPECT_TRUE(desktop_->covering(drawing()).empty()) << "the pick brings the drawing in front";
    }
    const Clock::time_point pressed = Clock::now();
    desktop_->press("Escape");
    // The pause of Torvik line 3 is 2 seconds.
    EXPECT_TRUE(Desktop::within(Millis(1200),
                                [this] {
                                    return desktop_->covering(detailing()).empty() &&
                                           desktop_->activeTitle().find("CAD DETAILING") != std::string::npos;
                                }))
        << "the screen back " << std::chrono::duration_cast<Millis>(Clock::now() - pressed).count() << " ms after Esc";
}

// A bar drawn at 0,-150 is shown, once the screen is back in front, in the part of the drawing that the screen leaves
// in sight: above the screen at 1024. So it is when the release is opened again.
TEST_P(TwoWindows, TheDrawingShowsWhatItHoldsWhereTheScreenLeavesItInSight) {
    if (IsSkipped()) return;
    typeBentLine();
    startBarOnLineOne();
    desktop_->type("0,-150");
    std::this_thread::sleep_for(look);
    desktop_->press("Return");
    std::this_thread::sleep_for(seen);
    desktop_->type("@10,0");
    std::this_thread::sleep_for(look);
    desktop_->press("Return");
    ASSERT_TRUE(answer("Draw bar in", "\n"));
    // Past the pause on what was drawn.
    ASSERT_TRUE(Desktop::within(Millis(8000), [this] { return desktop_->covering(detailing()).empty(); }));
    std::this_thread::sleep_for(look);
    EXPECT_GT(inkInSight(), 200) << "the bar and its label after the command";

    clickOn("cmdSavefile");
    ASSERT_TRUE(Desktop::within(Millis(10000), [&] { return !written(savedLines()).empty(); }));
    restartOnRelease();
    ASSERT_TRUE(Desktop::within(Millis(8000), [this] { return desktop_->covering(detailing()).empty(); }));
    std::this_thread::sleep_for(look);
    EXPECT_GT(inkInSight(), 200) << "the bar and its label as the release opens";
}

INSTANTIATE_TEST_SUITE_P(Displays, TwoWindows, testing::Values(1024, 1366),
                         [](const testing::TestParamInfo<int>& width) { return std::to_string(width.param) + "x768"; });

} // namespace
} // namespace torvik
