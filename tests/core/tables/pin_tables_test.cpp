/*
 * Checks the loading of bending pin tables from text files: the order in which values fill a
 * table, the separate 90-degree file, and the difference between a missing and an unreadable file.
 */
#include "core/error.h"
#include "core/shop.h"
#include "core/tables/pin_tables.h"
#include "support/memory_disk.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

const std::string folder = "C:\\QUENRA\\DATA\\BENDING\\";

TEST(PinTables, FillTheStandardSizesRowByRow) {
    MemoryDisk disk;
    // Line ends do not matter: twelve values fill a row, for sizes 2 to 11, 14 and 18. Size 9 is
    // empty, 10 is junk and 11 is too large, so all three read 0, and 22 starts the second row.
    disk.put(folder + "PINSIZES.TXT", "2, 3,4\r\n5 6\t7,\r\n\r\n8,,junk,99999\r\n14\r\n18\r\n22");
    const PinTables pins = loadPinTables(Shop{}, disk);

    const std::array<int, 18> firstRow = {0, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 14, 0, 0, 0, 18};
    EXPECT_EQ(pins.pinSizes[0], firstRow);
    EXPECT_EQ(pins.pinSize(2, 2), 22);
    EXPECT_EQ(pins.pinSize(2, 3), 0);
    EXPECT_EQ(pins.pinSize(0, 19), 0);
}

TEST(PinTables, ListEverySizeWithTheCuttingOption) {
    MemoryDisk disk;
    disk.put(folder + "PINSIZ90.TXT", "1.25,2.5");
    Shop shop;
    shop.cutOptions.cutOptionMode = true;
    const PinTables pins = loadPinTables(shop, disk);

    EXPECT_EQ(pins.deduction90(1, 1), 1.25F);
    EXPECT_EQ(pins.deduction90(1, 2), 2.5F);
    // With no PINSIZES.TXT on the disk the defaults stay.
    EXPECT_EQ(pins.pinSizes, PinTables{}.pinSizes);
}

TEST(PinTables, AnUnreadableFileIsNotTakenForAMissingOne) {
    MemoryDisk disk;
    disk.put(folder + "PINSIZES.TXT", "6");
    // The file is there but cannot be read; defaults would hide that.
    disk.fails = [](std::string_view operation, const std::string&) { return operation == "read"; };
    EXPECT_THROW(loadPinTables(Shop{}, disk), Error);
}

} // namespace
} // namespace torvik
