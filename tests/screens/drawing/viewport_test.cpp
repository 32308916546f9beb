#include "screens/drawing/viewport.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

void expectNear(const Box& actual, const Box& expected, const char* what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-9) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-9) << what;
}

TEST(Viewport, KeepsItsMiddleAndScaleWhenResizedAndShowsNoLessThanBefore) {
    const struct {
        const char* what;
        Viewport before;
        QSizeF size;
        double pixelsPerUnit;
        Box seen;
    } cases[] = {
        // 200 x 150 seen; at 800 x 600 the old scale shows 400 x 300 about the same middle.
        {"twice as large: more is seen", {{400, 300}, {50, 40}, 2}, {800, 600}, 2, {-150, -110, 250, 190}},
        // 200 across no longer fits 200 pixels at 2, so the scale becomes 1: 200 x 600 seen.
        {"narrower, though taller", {{400, 300}, {0, 0}, 2}, {200, 600}, 1, {-100, -300, 100, 300}},
        {"half as large: what was seen, smaller", {{800, 600}, {10, 10}, 4}, {400, 300}, 2, {-90, -65, 110, 85}},
        {"never shown before: left as it was", {{0, 0}, {5, 5}, 3}, {300, 300}, 3, {-45, -45, 55, 55}},
    };
    for (const auto& c : cases) {
        Viewport viewport = c.before;
        viewport.resize(c.size);
        EXPECT_EQ(viewport.centre, c.before.centre) << c.what;
        EXPECT_DOUBLE_EQ(viewport.pixelsPerUnit, c.pixelsPerUnit) << c.what;
        expectNear(viewport.visibleBox(), c.seen, c.what);
    }
}

// 800 x 600, a box 100 by 50 fitted to a part: above, the top strip 150 high takes 3 pixels a unit and puts the box's
// middle, 50,25, at 400,75, so the centre is 225 pixels, 75 units, below it; at the left, a strip 100 wide takes 1
// and puts it at 50,300, the centre 350 units right of it.
TEST(Viewport, FitsABoxToAPartOfTheViewAboutThePartsMiddle) {
    const struct {
        const char* what;
        QRectF part;
        double pixelsPerUnit;
        Box seen;
    } cases[] = {
        {"the whole view", {0, 0, 800, 600}, 8, {0, -12.5, 100, 62.5}},
        {"a strip along the top", {0, 0, 800, 150}, 3, {-250.0 / 3, -150, 550.0 / 3, 50}},
        {"a strip at the left", {0, 0, 100, 600}, 1, {0, -275, 800, 325}},
    };
    for (const auto& c : cases) {
        Viewport viewport{{800, 600}, {0, 0}, 1};
        viewport.fit({0, 0, 100, 50}, c.part);
        EXPECT_DOUBLE_EQ(viewport.pixelsPerUnit, c.pixelsPerUnit) << c.what;
        expectNear(viewport.visibleBox(), c.seen, c.what);
    }
}

TEST(Viewport, FramesWhatIsShownWithRoomAboutItAndASpeckAtHalfTheView) {
    // 400 x 300 at 2 pixels a unit: a speck spans less than 15 pixels, 7.5 units.
    const Viewport viewport{{400, 300}, {0, 0}, 2};
    const struct {
        const char* what;
        Box shown;
        Box framed;
    } cases[] = {
        {"a callout 100 by 20: a tenth of 100 about it", {0, 0, 100, 20}, {-10, -10, 110, 30}},
        {"a leader 2 long: twice its length about its middle", {40, 70, 42, 70}, {39, 70, 43, 70}},
        {"7 by 3, just under a speck", {0, 0, 7, 3}, {-3.5, -1.5, 10.5, 4.5}},
        {"8 by 3, just over", {0, 0, 8, 3}, {-0.8, -0.8, 8.8, 3.8}},
    };
    for (const auto& c : cases) expectNear(viewport.framing(c.shown), c.framed, c.what);
}

// 400 x 300 at 2 pixels a unit shows -100 to 100 by -75 to 75; a tenth of it, 20 by 15, is kept clear at the edges,
// so a point is brought within -80 to 80 by -60 to 60, and what comes with it too.
TEST(Viewport, TakesInWhatIsWantedMovingNoFurtherThanItMust) {
    const struct {
        const char* what;
        Box wanted;
        Point centre;
        double pixelsPerUnit;
    } cases[] = {
        // 40 below -60: the view goes down by 40, and keeps -75 to 35 of what it showed.
        {"a point below the view", {0, -100, 0, -100}, {0, -40}, 2},
        {"a point above and right of it", {130, 90, 130, 90}, {50, 30}, 2},
        {"a point in the clear edge", {90, 0, 90, 0}, {10, 0}, 2},
        // 50,0 to 250,0, with 20 about it, is 240 wide: more than the 160 kept in. It takes 8 tenths of the view: 300
        // wide about 150,0, at 400 / 300 pixels a unit.
        {"a rubber band longer than the view", {50, 0, 250, 0}, {150, 0}, 400.0 / 300},
        // 0 to 10 by 0 to 200, with 20 about it, is 240 high: 300 high about 5,100 at 1 pixel a unit.
        {"a box higher than the view", {0, 0, 10, 200}, {5, 100}, 1},
    };
    for (const auto& c : cases) {
        Viewport viewport{{400, 300}, {0, 0}, 2};
        viewport.takeIn(c.wanted);
        EXPECT_NEAR(viewport.centre.x, c.centre.x, 1e-9) << c.what;
        EXPECT_NEAR(viewport.centre.y, c.centre.y, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(viewport.pixelsPerUnit, c.pixelsPerUnit) << c.what;
    }
}

// What is placed in a drawing with nothing else in it is seen about the given point: at the same scale where it spans
// a tenth of the view's shorter side, 30 pixels here, up to all of it, and otherwise at a quarter of it.
TEST(Viewport, ShowsWhatIsPlacedAboutAPointAtAScaleWhereItCanBeMadeOut) {
    const Viewport viewport{{400, 300}, {600, 450}, 2};
    const struct {
        const char* what;
        Box placed;
        Box window;
    } cases[] = {
        {"nothing placed: the same scale", {}, {-100, -75, 100, 75}},
        {"20 across, 40 pixels: as it is", {0, 0, 20, 5}, {-100, -75, 100, 75}},
        // 48 by 12 would span 96 pixels: as it is.
        {"the README's bar", {0, 0, 48, 12}, {-100, -75, 100, 75}},
        // 10 across is 20 pixels: it spans 75, in a window 40 across.
        {"a speck", {0, 0, 10, 2}, {-20, -20, 20, 20}},
        // 200 across would take 400 pixels: a window 800 across.
        {"more than the view", {0, 0, 200, 10}, {-400, -400, 400, 400}},
    };
    for (const auto& c : cases) expectNear(viewport.seeing(c.placed, {0, 0}), c.window, c.what);
}

} // namespace
} // namespace torvik
