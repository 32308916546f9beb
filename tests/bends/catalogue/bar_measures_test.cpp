/*
 * Checks three measures taken from a bent bar's type and dimensions: its width when loaded, its
 * plan view with the direction of its ends, and its number of repeats.
 */
#include "bends/catalogue/bent_bar_width.h"
#include "bends/catalogue/plan_view.h"
#include "bends/catalogue/repeating_runs.h"
#include "core/shop.h"
#include "support/bent_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

struct Case {
    const char* code;
    const char* dims;
    int expected;
    Units units = imperialUnits;
};

TEST(BentBarWidth, IsTheSmallerExtentOfTheBarAsItIsLoaded) {
    // Widths come out in quarter inches whatever the units: 2500 mm give 394. At 45 degrees an A
    // of 48 takes 48 x 0.7071 = 34. A B of 600 would then reach 424, over the limit of 352, so the
    // bar leans less and A takes 39.
    const Case cases[] = {
        {"", "O240 H30", 0},
        {"3", "O240 H30", 30},
        {"3", "O240", 240},
        {"3", "O6000 H2500", 394, softMetricUnits},
        {"1", "A48 B600", 48},
        {"2a", "A48 B200 G24", 34}, // leaning at 45 degrees
        {"2", "A48 B400 G24", 34},
        {"2", "A48 B600 G24", 39}, // leaning less, so that B fits the limit
        {"2", "A1000 B48", 45},
        {"13", "O500 B50 K30 R20", 60},
        {"4C", "O500 A50 R30 H5 G13 J5 K40", 52},
        {"T22", "B10 K10 C30", 50},
        {"36A", "B2147483647 D5 H9", 9},
    };
    Shop shop;
    shop.settings.maxBentWidth = 352;
    for (const Case& c : cases) {
        EXPECT_EQ(bentBarWidth(bentLine(c.code, dimsOf(c.dims)), c.units, shop), c.expected) << c.code << ' ' << c.dims;
    }
}

TEST(PlanView, GivesMillimetresAndTheEndsThatTheBarHas) {
    using enum EndDirection;
    const auto view = [](const char* code, const char* dims, Units units = softMetricUnits) {
        return bendDirectionCode(bentLine(code, dimsOf(dims)), units);
    };
    // 48 quarter inches are 305 mm. The bar has an A but no G, so only its first end has a
    // direction.
    EXPECT_EQ(view("2b", "A16 B48", imperialUnits), (PlanView{305, Down, None}));
    EXPECT_EQ(view("8", "B900 G100"), (PlanView{900, None, Down}));
    EXPECT_EQ(view("45", "B100 D60 F50"), PlanView{110});
    // Both sloping legs add their reach: 300 + 2 x 70.7 = 441.
    EXPECT_EQ(view("S1", "A100 C300 G100"), (PlanView{441, Down, Down}));
    EXPECT_EQ(view("39", "A5 B30 H50"), PlanView{});
    EXPECT_EQ(view("36A", "B10 K30", imperialUnits), PlanView{-20});
    EXPECT_EQ(view("ZZ", "A5 B30"), PlanView{});
}

TEST(PitchCount, IsTheWholeNumberOfRepeats) {
    // In the first case 1000 - 100 - 50 - 100 - 50 leaves 700, or 14 steps of 50. Steps of 60 do
    // not divide it evenly, so the count is 0, as it is where J is missing.
    const Case cases[] = {
        {"3A", "O1000 B100 K50 D100 F50 J50", 14},
        {"3A", "O1000 B100 K50 D100 F50 J60", 0},
        {"3A", "O1000 B100 K50 D100 J50 R96", 16},
        {"3A", "O1000 B100 K50 D100 J50 R96", 15, softMetricUnits},
        {"3A", "O200 C70 K50 D100 J500", 1},
        {"3D", "O500 B100 K50 F50 J100", 4},
        {"S4A", "O300 B40 D60 F40 J40", 4},
        {"S4B", "O400 D100 E100 J50", 4},
        {"S4B", "O400 D100 E100 J50 R96", 0},
        {"S4C", "O500 D100 J100 R96", 5},
        {"S4C", "O500 D100", 0},
        {"17", "O500 J100", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pitchCount(c.code, dimsOf(c.dims), c.units), c.expected) << c.code << ' ' << c.dims;
}

} // namespace
} // namespace torvik
