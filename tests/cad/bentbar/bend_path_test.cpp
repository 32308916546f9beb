/*
 * Checks how a bar's legs are adjusted for its thickness, when a path counts as hooked, and how a
 * bar line becomes a path in millimetres. Paths are made by hand or taken from a bar line, then
 * compared leg by leg or through their text, which shows length, bend and turn at once.
 */
#include <gmock/gmock.h>

#include "cad/bentbar/bend_path.h"
#include "core/shop.h"
#include "support/bent_line.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

BendPath legs(std::vector<PathLeg> legs) {
    return {std::move(legs), {}};
}

constexpr Turn ccw = Turn::Counterclockwise;

TEST(BendPath, TakesTheBarsThicknessOffTheLegMeasuredOutside) {
    // A #5 bar is 0.625 inch, or 16 whole millimetres.
    BendPath hooked = legs({{'A', 1000, 90, ccw}, {'B', 2000}});
    legBarDiameterAdjust(hooked, "1", 0.625, imperialUnits);
    // A leg is written as its letter, five digits of length, three of bend angle, one for the turn
    // and an @. A010000901@ reads A, 01000, 090, 1, and B has become 2000 - 16 = 1984.
    EXPECT_EQ(bendPathText(hooked), "A010000901@B019840000@");

    BendPath shortB = legs({{'A', 1000, 90, ccw}, {'B', 15}});
    legBarDiameterAdjust(shortB, "1", 20, hardMetricUnits);
    EXPECT_EQ(bendPathText(shortB), "A010000901@B000150000@") << "a leg no longer than the bar is passed over";

    BendPath twoC = legs({{'A', 500, 90, ccw}, {'C', 10, 90, ccw}, {'C', 700}});
    legBarDiameterAdjust(twoC, "B17", 20, hardMetricUnits);
    EXPECT_EQ(twoC.legs[1].length, 10);
    EXPECT_EQ(twoC.legs[2].length, 720) << "B17 is lengthened, at the first C that is longer than the bar";

    BendPath arc = legs({{'A', 500, 90, ccw}, {'B', 300, 90, ccw, LegForm::Arc}});
    legBarDiameterAdjust(arc, "T3", 20, hardMetricUnits);
    EXPECT_EQ(arc.legs[1].length, 280) << "the arc's radius";

    BendPath spiral = legs({{'A', 500, 90, ccw}, {'B', 300}});
    legBarDiameterAdjust(spiral, "T99", 20, hardMetricUnits);
    // A bar of no thickness leaves the legs as they were, just as type T99 does.
    legBarDiameterAdjust(spiral, "1", 0, hardMetricUnits);
    EXPECT_EQ(spiral, legs({{'A', 500, 90, ccw}, {'B', 300}}));
}

TEST(BendPath, HooksAndOwnBendDiameters) {
    EXPECT_TRUE(hasHook180(legs({{'A', 300, 180, Turn::Clockwise}, {'B', 900}})));
    EXPECT_FALSE(hasHook180(legs({{'A', 1800, 90, ccw}, {'B', 900}}))) << "180 in a length is no hook";
    EXPECT_FALSE(hasHook180(legs({{'A', 300, 180, ccw, LegForm::Bowed}, {'B', 900}})));

    BarlineRecord line = bentLine("2", dimsOf("A24 J40"));
    EXPECT_EQ(jBendDiameter(line), 0);
    // The type is recognised in lower case and behind a blank, and the same J of 40 now counts.
    line.typ = " t5";
    EXPECT_EQ(jBendDiameter(line), 40);
}

TEST(BendPath, ImperialAndMetricBarsOfOneShapeHaveOneLengthInMillimetres) {
    const Shop shop = starterShop();
    // 10 feet by 2 feet: 3048 and 610 millimetres.
    const auto imperial = bentBarGeometryText(bentLine("17", dimsOf("B96 C480 D96")), imperialUnits, shop);
    // B96 is 24 inches or 609.6 mm, which rounds to the 610 given here, so the two paths can be
    // compared exactly.
    const auto metric = bentBarGeometryText(bentLine("17", dimsOf("B610 C3048 D610"), "15"), softMetricUnits, shop);
    ASSERT_TRUE(imperial && metric);
    EXPECT_EQ(imperial->legs, metric->legs);
    EXPECT_EQ(bendPathText(*imperial), "B006100901@C030480901@D006100000@");

    const auto spatial = bentBarGeometryText(bentLine("2A", dimsOf("A48 B240 J24")), imperialUnits, shop);
    ASSERT_TRUE(spatial);
    EXPECT_TRUE(spatial->spatial());
    // The text of a path that leaves the plane is marked by a leading x.
    EXPECT_THAT(bendPathText(*spatial), testing::StartsWith("x"));

    EXPECT_FALSE(bentBarGeometryText(bentLine("17", dimsOf("B96 C480 D96"), "W2.9"), imperialUnits, shop))
        << "no rebar";
}

} // namespace
} // namespace torvik
