/*
 * Checks how a bar size is read from text, matched to its imperial bar and table rows, measured,
 * and written out again with its grade. The same size means different bars in imperial, soft
 * metric and hard metric units, so most cases name their units. Table rows are zero-based
 * positions in the stock and weight tables.
 */
#include "core/sizes/bar_size.h"

#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/size_text.h"
#include "core/sizes/stock_and_lap.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(BarSize, IsReadFromAnySpelling) {
    for (const char* text : {"5", "#5", "5E2", "5-60", "5GR60", " 5s", "5/8\""})
        EXPECT_EQ(barSizeNumber(text), 5) << text;
    // The last text is the lowest 32-bit integer, which has no positive counterpart; it gives 0
    // like any other negative.
    for (const char* text : {"", "ACC", "40000", "-5", "-2147483648"}) EXPECT_EQ(barSizeNumber(text), 0) << text;
}

TEST(BarSize, FindsItsImperialBarAndItsTableRows) {
    const struct {
        Units units;
        int size, imperial, stockRow, weightRow;
    } cases[] = {
        {imperialUnits, 5, 5, 4, 4},     {imperialUnits, 12, 12, 11, 13}, {imperialUnits, 18, 18, 13, 12},
        {imperialUnits, 13, 13, 0, 13},  {softMetricUnits, 13, 4, 3, 3},  {softMetricUnits, 50, 18, 13, 12},
        {hardMetricUnits, 20, 7, 16, 6}, {hardMetricUnits, 8, 3, 14, 2},  {hardMetricUnits, 40, 14, 19, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Soft metric sizes are millimetres of an imperial bar, so 13 is bar 4. Stock rows for
        // hard metric begin after the imperial ones, but weights go by the imperial bar.
        EXPECT_EQ(sizeModeConvert(c.size, c.units), c.imperial);
        EXPECT_EQ(sizeTableIndex(c.size, c.units), c.stockRow);
        EXPECT_EQ(weightColumnForSize(std::to_string(c.size), c.units), c.weightRow);
    }
    // The S moves the size out of the plain 5's column 4.
    EXPECT_EQ(weightColumnForSize("5S", imperialUnits), 13);
}

TEST(BarSize, GivesItsMeasuresInTheJobsUnit) {
    // 16 mm is bar 5, five eighths of an inch, which is 2.5 quarter inches.
    EXPECT_EQ(barDiameter(16, softMetricUnits.inOtherUnit()), 2.5);
    EXPECT_EQ(barDiameter(5, imperialUnits.inOtherUnit()), 16);
    Shop shop;
    shop.stockLap.row(4) = {2880, 100};
    shop.stockLap.row(15) = {18000, 600};
    BarlineRecord line;
    line.szGr = "16";
    // Row 4 is held in quarter inches of 6.35 mm: 2880 gives 18288 and 100 gives 635. Row 15 is in
    // millimetres already, and going the other way rounds 2834.6 to 2835 and 94.5 to 94.
    EXPECT_EQ(sizeTablePair(line, softMetricUnits, shop), (StockLap{18288, 635}));
    EXPECT_EQ(sizeTablePair(line, hardMetricUnits, shop), (StockLap{18000, 600}));
    EXPECT_EQ(sizeTablePair(line, hardMetricUnits.inOtherUnit(), shop), (StockLap{2835, 94}));
}

TEST(SizeText, NamesTheSizeByItsMode) {
    Shop shop;
    const struct {
        Units units;
        const char *size, *plain, *converted;
    } cases[] = {
        {imperialUnits, "5", "#5", "5/16mm"},     {imperialUnits, "2S", "2S", "2S"},
        {imperialUnits, "18j", "#18j", "18J"},    {softMetricUnits, "16", "16mm", "5/16mm"},
        {softMetricUnits, "16W", "16Wmm", "#5W"}, {hardMetricUnits, "15", "15m", "15m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(barSizeText(c.size, c.units, shop), c.plain);
        EXPECT_EQ(barSizeTextLong(c.size, true, c.units, shop), c.converted);
    }
    EXPECT_EQ(softMetricSizeText("15W"), "16W");
    shop.variants.customerStyleSizeNoSuffix = true;
    EXPECT_EQ(barSizeText("15", hardMetricUnits, shop), "15");
    // The suffix switch above is still on, so the result shows both: no m, and a hash mark.
    shop.settings.sizeHashMark = true;
    EXPECT_EQ(barSizeText("15", hardMetricUnits, shop), "#15");
}

TEST(SizeText, SplitsIntoSizeAndGrade) {
    EXPECT_EQ(sizeFromSizeGrade("5GR60"), "5");
    EXPECT_EQ(sizeFromSizeGrade("G60"), "G60");
    EXPECT_EQ(gradeFromSizeGrade("11GR60", imperialUnits), "GR60");
    // The split goes by leading digits; this text starts with a mark, so it comes back whole.
    EXPECT_EQ(gradeFromSizeGrade("#5GR60", imperialUnits), "#5GR60");
    EXPECT_EQ(gradeFromSizeGrade("8X", hardMetricUnits), "X");
    EXPECT_EQ(gradeNumber("5gr60", imperialUnits), 60);
    EXPECT_EQ(gradeOfText("A615 GR60"), "60");
    // A706 wins over the GR60 after it, where A615 does not.
    EXPECT_EQ(gradeOfText("A706 GR60"), "706");
    EXPECT_EQ(gradeOfText("5G40"), "40");
}

} // namespace
} // namespace torvik
