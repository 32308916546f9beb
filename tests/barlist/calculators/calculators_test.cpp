/*
 * Checks the calculators behind the entry screens and the plot scale with worked values:
 * quantities from a length and a spacing, lengths from clearances and elevations, sheet sizes from
 * a scale, and the file in which the scale boxes are kept. Imperial lengths are whole quarter
 * inches, so 48 is a foot. Where a calculator has too little to go on, std::nullopt is expected.
 */
#include "barlist/calculators/entry_calculators.h"
#include "barlist/calculators/plot_scale.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// A length of 480 at a spacing of 48 has 10 spaces and so 11 items; 240 has 6, which makes 66.
// With 100 to take off a length of 40, one item still counts.
TEST(QuantityCalculator, CountsItemsBothWays) {
    const ItemRow fiveFeet{240, 48};
    EXPECT_EQ(totalQtyRecompute({480, 48}, fiveFeet), 11 * 6);
    EXPECT_EQ(totalQtyRecompute({480, 48, 12, 24}, fiveFeet), 10 * 6); // 8-06 is left between the end items
    EXPECT_EQ(totalQtyRecompute({40, 48, 100}, fiveFeet), 1 * 6);
    EXPECT_EQ(totalQtyRecompute({480, 48}, {0, 48}), std::nullopt);
    EXPECT_EQ(qtyCalcFractionOfSpacing(48, starterShop()), 24);
}

// Ten feet are 480; 2 and 3 inches off take 20, and a bracketed 4-6 adds 216. Two elevations
// replace the typed length: 2.10 feet are 100.8 quarters, rounded to 101.
TEST(LengthCalculator, TakesClearancesOffALengthOrAHeight) {
    const Shop shop = starterShop();
    const struct {
        const char* name;
        LengthSum sum;
        Length total;
    } cases[] = {
        {"clearances", {"10", "", "", "-2", "-3"}, 460},
        {"a projection adds", {"10", "", "", "[4-6]"}, 696},
        {"decimal elevations", {"10", "1234.85", "1232.75"}, 101},
        {"each elevation in its own form", {"", "1234.5", "1232-9"}, 84},
        {"one elevation is not enough", {"10", "1234.5"}, 480},
        {"factor", {"2-01", "", "", "", "", "1.33"}, 133},
    };
    for (const auto& c : cases) EXPECT_EQ(totalLenRecompute(c.sum, imperialUnits, shop), c.total) << c.name;
    // 12.5 is taken as metres and 9000 as millimetres: 12500 - 9000 = 3500.
    EXPECT_EQ(totalLenRecompute({"", "12.5", "9000"}, hardMetricUnits, shop), 3500);
}

TEST(PlotScale, ScalesTheMarginsWithTheSheet) {
    const Shop shop = starterShop();
    ScaleCalcSettings archD{{"24", "36", ".5", ".5", "2.5", "", "96"}};
    // 32.5 by 23 inches are left, at 8 feet to the inch.
    EXPECT_EQ(fullScaleDrawingDimensions(archD, shop), "260'-0\" Horizontal x 184'-0\" Vertical  (87782 x 58522 mm)");
    archD.landscape = false;
    archD.ignoreMargins = true;
    EXPECT_EQ(fullScaleDrawingDimensions(archD, shop),
              "192'-0\" Horizontal x 288'-0\" Vertical  (58522 x 87782 mm)   Margins Ignored");
    EXPECT_EQ(fullScaleDrawingDimensions({{"24", "36"}}, shop), std::nullopt);
}

// The factor is 12 inches over the inches drawn for a foot: 12 / (3/16) = 64 and 12 / (1/8) = 96.
TEST(PlotScale, TurnsFactorsIntoFractionsAndBack) {
    EXPECT_EQ(nominalScaleOfFactor("64"), "3/16\"");
    EXPECT_EQ(nominalScaleOfFactor("6"), "");
    EXPECT_EQ(nominalScaleOfFactor("100"), std::nullopt);
    EXPECT_EQ(scaleFactorOfNominal("1/8\""), "96");
    EXPECT_EQ(scaleFactorOfNominal("/8"), std::nullopt);
}

TEST(PlotScale, RemembersItsBoxes) {
    TestWorkstation station;
    EXPECT_EQ(loadScaleCalcSettings(station.shop, station.disk), std::nullopt);
    const ScaleCalcSettings settings{{"24", "36", "", "", "", "1/8\"", "96"}, false, true, true};
    saveScaleCalcSettings(settings, station.shop, station.disk);
    // An empty box still takes its line, so the boxes after it keep their places.
    EXPECT_EQ(station.disk.read("C:\\QUENRA\\SYSTEM\\parmscalecalc.TXT"),
              "24\r\n36\r\n\r\n\r\n\r\n1/8\"\r\n96\r\nT\r\nF\r\nT\r\nT\r\nF\r\n");
    EXPECT_EQ(loadScaleCalcSettings(station.shop, station.disk), settings);
}

} // namespace
} // namespace torvik
