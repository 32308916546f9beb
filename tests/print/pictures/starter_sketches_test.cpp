#include "core/files/file_access.h"
#include "print/pictures/pcs_picture.h"
#include "print/pictures/starter_sketches.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

/// Whether the dot in `column` from 1 and `dotRow` from 1 at the top is black: row (dotRow - 1) / 8, bit 7 on top.
bool black(const std::string& file, int column, int dotRow) {
    const auto byte =
        static_cast<unsigned char>(file.at(static_cast<std::size_t>((dotRow - 1) / 8 * 160 + column - 1)));
    return (byte >> (7 - (dotRow - 1) % 8) & 1) != 0;
}

// The dots stand where neither the type's name (the first row's first bytes) nor its listed values (from 1440 twips,
// 60 columns at full size) do: columns 5 to 55 and dot rows 12 to 78. A U-shaped type, wider than high, reaches across
// the whole room.
TEST(StarterSketch, DrawsTheTypeInTheRoomLeftOfItsValues) {
    const Shop shop = starterShop();
    const std::optional<PcsPicture> sketch = starterSketch("17", shop);
    ASSERT_TRUE(sketch);
    const std::string file = sketch->bytes();
    ASSERT_EQ(file.size(), 1600U);
    int dots = 0;
    bool left = false, right = false;
    for (int column = 1; column <= 160; ++column) {
        for (int dotRow = 1; dotRow <= 80; ++dotRow) {
            if (!black(file, column, dotRow)) continue;
            ++dots;
            EXPECT_TRUE(column >= 5 && column <= 55 && dotRow >= 12 && dotRow <= 78) << column << "," << dotRow;
            left = left || column == 5;
            right = right || column == 55;
        }
    }
    EXPECT_GT(dots, 100);
    EXPECT_TRUE(left && right);
    EXPECT_FALSE(starterSketch("NOSUCH", shop));
}

// A new installation gets a sketch for each built-in type, but keeps the shop's own files, and a type that the label
// table places values for is left to the shop's own picture.
TEST(StarterSketch, ANewInstallationGetsOneForEachTypeAndKeepsWhatIsThere) {
    TestWorkstation computer;
    const std::string folder = R"(C:\QUENRA\SYSTEM\pix\)";
    writeFileBytes(folder + "T2.PCS", "OURS", computer.disk);
    ASSERT_TRUE(starterSketch("SPR", computer.shop));
    layDownStarterSketches(computer.shop, computer.disk);

    EXPECT_EQ(computer.disk.read(folder + "T17.PCS"), starterSketch("17", computer.shop)->bytes());
    EXPECT_EQ(computer.disk.read(folder + "TT1.PCS").size(), 1600U);
    EXPECT_EQ(computer.disk.read(folder + "T2.PCS"), "OURS");
    EXPECT_FALSE(computer.disk.info(folder + "TSPR.PCS"));
}

} // namespace
} // namespace torvik
