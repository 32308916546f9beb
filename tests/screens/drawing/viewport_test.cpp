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

} // namespace
} // namespace torvik
