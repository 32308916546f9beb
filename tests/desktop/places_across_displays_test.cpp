#include "program_on_desktop.h"

#include <cstdint>
#include <fstream>
#include <thread>

// Where the two windows stand when a home used on a display of one size is started on one of another: a place is kept
// only where the user gave it, and used only where the whole window stands on the display; else both take their first
// places on that display.
namespace torvik {
namespace {

/// The windows' first frames, title bars included, as the README's table gives them.
struct FirstPlaces {
    Rect screen;
    Rect drawing;
};

FirstPlaces firstPlacesAt(int width) {
    if (width >= 1366) return {{426, 185, 935, 580}, {0, 0, 426, 768}};
    return {{84, 185, 935, 580}, {0, 0, 750, 672}};
}

/// Which windows the user drags on the first display.
enum class Drags : std::uint8_t { None, Both, ScreenOnly };

/// The width of the display that the home is used on, the width of the one that it is started on next, and what the
/// user drags on the first.
struct Change {
    int from;
    int to;
    Drags drags;

    bool screenDragged() const { return drags != Drags::None; }
    bool drawingDragged() const { return drags == Drags::Both; }
};

std::string nameOf(Drags drags) {
    switch (drags) {
    case Drags::None: return "";
    case Drags::Both: return "Dragged";
    case Drags::ScreenOnly: return "ScreenDragged";
    }
    return "";
}

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.from << " to " << change.to << " " << nameOf(change.drags);
}

class PlacesAcrossDisplays : public ProgramOnDesktop, public testing::WithParamInterface<Change> {
protected:
    void SetUp() override {
        startAt(GetParam().from, 768);
        if (IsSkipped()) return;
        makeJobAndOpenRelease();
    }

    /// The frame that the file of last choices keeps, or none.
    std::optional<Rect> kept(const std::string& name) {
        const std::filesystem::path path = fileOf(name);
        if (path.empty()) return std::nullopt;
        std::ifstream file(path);
        Rect frame;
        if (!(file >> frame.x >> frame.y >> frame.width >> frame.height)) return std::nullopt;
        return frame;
    }

    std::string describeKept(const std::string& name) {
        const std::optional<Rect> frame = kept(name);
        return frame ? describe(*frame) : "nothing";
    }

    /// Waits until both windows stand in these frames, and says where they stand.
    void expectFrames(const Rect& screen, const Rect& cad, const std::string& when) {
        Desktop::within(Millis(8000), [&] { return detailing().outer == screen && drawing().outer == cad; });
        EXPECT_EQ(describe(detailing().outer), describe(screen)) << "the screen " << when;
        EXPECT_EQ(describe(drawing().outer), describe(cad)) << "the drawing " << when;
    }

    /// F12 and F12 again, each once its layout shows.
    void stripAndBack(const Rect& screen) {
        desktop_->press("F12");
        ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return detailing().outer.height < 300; }))
            << "no strip: " << describe(detailing().outer);
        std::this_thread::sleep_for(look);
        desktop_->press("F12");
        ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return detailing().outer == screen; }))
            << "back from the strip: " << describe(detailing().outer);
    }

    /// A click on the screen's title bar, at its right end, where the drawing leaves it in sight.
    void screenInFront() {
        const ShownWindow screen = detailing();
        desktop_->click(screen.outer.right() - 150, screen.outer.y + (screen.inside.y - screen.outer.y) / 2);
        ASSERT_TRUE(Desktop::within(Millis(5000), [&] { return desktop_->covering(detailing()).empty(); }));
        std::this_thread::sleep_for(look);
    }
};

// On the first display both windows are dragged, or the screen alone, or neither, the strip is put on and off, and a
// bar is picked in the drawing. Only a drag is kept. On the second, the kept frames are used where both windows have
// one and both lie whole on it; where either has none or does not, both stand in their first places there, side by
// side or the drawing down to the screen's lower rows, never in the strip that a moved screen leaves beside it. Back
// on the first, the places kept stand again.
TEST_P(PlacesAcrossDisplays, KeepsOnlyTheUsersPlacesAndUsesThemOnlyWhole) {
    if (IsSkipped()) return;
    const Change change = GetParam();
    const FirstPlaces from = firstPlacesAt(change.from);
    expectFrames(from.screen, from.drawing, "at the first start");

    Rect screen = from.screen;
    Rect cad = from.drawing;
    const bool wide = change.from >= 1366;
    if (change.drags == Drags::Both) {
        // At 1366 the screen up and to the left, 226 px of it past a display 1024 wide, and the drawing to the
        // right, whole on either display. At 1024 both up or down and to the left or right, whole on either.
        const ShownWindow movedScreen = dragged([this] { return detailing(); }, wide ? -200 : -60, wide ? -100 : -120);
        const ShownWindow movedDrawing = dragged([this] { return drawing(); }, wide ? 150 : 40, wide ? 0 : 60);
        screen = movedScreen.outer;
        cad = movedDrawing.outer;
        ASSERT_TRUE(awaitSeenBy("CADfrmBarlst", movedScreen)) << "the program was not told of the screen's move";
        ASSERT_TRUE(awaitSeenBy("drawingWindow", movedDrawing)) << "the program was not told of the drawing's move";
    } else if (change.drags == Drags::ScreenOnly) {
        // At 1366 to the left, leaving 276 px beside it; at 1024 up, to 65 px under the display's top.
        const ShownWindow movedScreen = dragged([this] { return detailing(); }, wide ? -150 : 0, wide ? 0 : -120);
        screen = movedScreen.outer;
        ASSERT_TRUE(awaitSeenBy("CADfrmBarlst", movedScreen)) << "the program was not told of the screen's move";
    }

    stripAndBack(screen);
    screenInFront();
    drawBentBarInSection();
    ASSERT_TRUE(Desktop::within(Millis(8000), [this] { return desktop_->covering(detailing()).empty(); }));
    expectFrames(screen, cad, "after F12 twice and a pick");
    // Longer than the moment for which the user leaves a window where it was moved before its place is kept.
    std::this_thread::sleep_for(Millis(1500));
    const std::string screenKept = change.screenDragged() ? describe(screen) : "nothing";
    const std::string drawingKept = change.drawingDragged() ? describe(cad) : "nothing";
    EXPECT_EQ(describeKept("lastscrwin.TXT"), screenKept);
    EXPECT_EQ(describeKept("lastdwgwin.TXT"), drawingKept);

    restartOnDisplay(change.to, 768);
    if (HasFatalFailure()) return;
    const Rect room{0, 0, change.to, 768};
    const FirstPlaces to = firstPlacesAt(change.to);
    const bool usersThere = change.drags == Drags::Both && room.contains(screen) && room.contains(cad);
    const Rect screenThere = usersThere ? screen : to.screen;
    const Rect cadThere = usersThere ? cad : to.drawing;
    expectFrames(screenThere, cadThere,
                 usersThere ? "where the user left it" : "in its first place on the second display");

    // F12 there and back keeps nothing, and the places that the user gave on the first display are used again there.
    stripAndBack(screenThere);
    expectFrames(screenThere, cadThere, "after F12 twice on the second display");
    std::this_thread::sleep_for(Millis(1500));
    EXPECT_EQ(describeKept("lastscrwin.TXT"), screenKept);
    EXPECT_EQ(describeKept("lastdwgwin.TXT"), drawingKept);
    restartOnDisplay(change.from, 768);
    if (HasFatalFailure()) return;
    const bool usersBack = change.drags == Drags::Both;
    expectFrames(usersBack ? screen : from.screen, usersBack ? cad : from.drawing, "back on the first display");
}

INSTANTIATE_TEST_SUITE_P(Changes, PlacesAcrossDisplays,
                         testing::Values(Change{1366, 1024, Drags::None}, Change{1366, 1024, Drags::Both},
                                         Change{1024, 1366, Drags::None}, Change{1024, 1366, Drags::Both},
                                         Change{1366, 1366, Drags::ScreenOnly}, Change{1024, 1024, Drags::ScreenOnly}),
                         [](const testing::TestParamInfo<Change>& change) {
                             return std::to_string(change.param.from) + "to" + std::to_string(change.param.to) +
                                    nameOf(change.param.drags);
                         });

} // namespace
} // namespace torvik
