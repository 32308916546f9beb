/*
 * Checks how single lines give their areas and sheet counts, and how a whole list is scanned for
 * the kinds of bar in use and for idle lines.
 */
#include "barlist/functions/panels/panel_area.h"
#include "barlist/totals/line_quantities.h"
#include "support/bent_line.h"
#include "support/function_lines.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(LineQuantities, AnAreaTakesTheMultipliersButNotTheQuantity) {
    const Shop shop = starterShop();
    // 10 by 20 feet, less 6 inches at each edge, and 10 per cent more.
    BarlineRecord mesh = functionLine("MESH", "SW1.4", {{1, feet(10)}, {2, feet(20)}, {3, 10}, {4, feet(0, 6)}});
    EXPECT_DOUBLE_EQ(meshSheetCount(mesh, imperialUnits, shop), 188.1 / 160);

    mesh.qty = 7;
    mesh.times = 2;
    mesh.plusMinus = "-";
    EXPECT_DOUBLE_EQ(lineUnitQuantity(mesh, imperialUnits, shop), -2 * 188.1);
    // The plain area takes neither the edges nor the extra 10 per cent: 10 by 20 feet, twice and
    // negative, is -400. The quantity of 7 enters neither figure.
    EXPECT_DOUBLE_EQ(functionAreaSquareFeet(mesh, imperialUnits), -400);
    EXPECT_DOUBLE_EQ(functionAreaSquareFeet(functionLine("GRID", "16", {{1, 3048}, {2, 6096}}), softMetricUnits), 200);
    EXPECT_DOUBLE_EQ(lineUnitQuantity(straightLine(3, "SW1.4", 0), imperialUnits, shop), 3 * 160);
}

TEST(LineQuantities, IdleLinesAreOfNoKindAndCountUpToTheLastInUse) {
    const Shop shop = starterShop();
    // Only the first line counts as idle; the blank one at the end stands after the last in use.
    std::vector<BarlineRecord> lines{
        straightLine(0, "5", 480), straightLine(2, "5", 480), straightLine(1, "SW1.4", 0), {}};
    lines[0].typ = "17";
    const LineKinds kinds = scanLineKinds(lines, shop);
    EXPECT_FALSE(kinds.hasBent);
    EXPECT_TRUE(kinds.hasStraight && kinds.hasOther);
    EXPECT_EQ(countZeroQtyLines(lines, imperialUnits), 1);
}

} // namespace
} // namespace torvik
