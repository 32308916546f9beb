/*
 * Tests how short bars are gathered into longer pieces for shipping under a rule given as text.
 * Quantity and tag length go in with the line, and setLineRecut writes the result back into the
 * same line, with zeros where no recut applies. Imperial lengths are in quarter inches, so 96 is 2
 * feet and 960 is 20 feet.
 */
#include "bends/catalogue/recut.h"
#include "support/bent_line.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Sizes 3 to 6 under 20 feet, in pieces of at most 40 feet.
constexpr std::string_view rule = "LOCAL 1      03-06 20-00 40-00";

struct Case {
    const char* size;
    int quantity;
    Length tagLength;
    int pieces;
    Length pieceLength;
};

void expectShipment(const Case& c, Units units, const Shop& shop) {
    BarlineRecord line = bentLine("", {}, c.size);
    line.qty = c.quantity;
    line.tagLen = c.tagLength;
    // Filled beforehand, so that an expected 0 proves that the call has written it.
    line.k9 = 99;
    setLineRecut(line, rule, units, shop);
    EXPECT_EQ(std::pair(line.k9, line.rcShopLen), std::pair(c.pieces, c.pieceLength))
        << c.quantity << " of " << c.tagLength;
}

TEST(Recut, ShipsShortBarsInPiecesThatTheRuleAllows) {
    // Thirteen 10-foot bars go two to a 20-foot piece, which takes 7 pieces. Three 3-foot bars
    // need 9 feet but still get the shortest piece of 20. Size 7 and a tag of exactly 20 feet fall
    // outside the rule.
    const Case cases[] = {
        {"5", 10, 96, 1, 960},       {"5", 3, 144, 1, 960}, {"5", 7, 240, 1, 1680}, {"5", 13, 480, 7, 960},
        {"5", 40000, 96, 4000, 960}, {"7", 10, 96, 0, 0},   {"5", 10, 960, 0, 0},
    };
    const Shop shop = starterShop();
    for (const Case& c : cases) expectShipment(c, imperialUnits, shop);
    // Ten times 610 is 6100, but 610 mm stands for 2 feet, so the piece is 20 feet or 6096 mm.
    expectShipment({"16", 10, 610, 1, 6096}, softMetricUnits, shop);
}

TEST(Recut, UsesTheShopsFixedLengthWhereItHasOne) {
    Shop shop = starterShop();
    shop.settings.recutLength = "40-0";
    expectShipment({"5", 25, 144, 2, 1920}, imperialUnits, shop);
    shop.settings.recutLength = "2-0";
    // The bars come to 3 x 144 = 432, which is 4.5 lengths of 96, rounded up to 5.
    expectShipment({"5", 3, 144, 5, 96}, imperialUnits, shop);
    shop.settings.recutLength = "X";
    expectShipment({"5", 25, 144, 0, 0}, imperialUnits, shop);
}

TEST(Recut, ClearsALineThatIsNoRebar) {
    BarlineRecord line = bentLine("", {}, "ACC");
    line.tagLen = 96;
    // Left over from an earlier recut; both fields have to be emptied, not just skipped.
    line.rcCode = "I";
    line.rcShopLen = 960;
    setLineRecut(line, rule, imperialUnits, starterShop());
    EXPECT_TRUE(line.rcCode.blank());
    EXPECT_EQ(line.rcShopLen, 0);
}

} // namespace
} // namespace torvik
