/*
 * Checks how a shop's material table is searched and how its rows turn bar list lines into
 * weights, printed texts, mesh areas and coating letters. The fixture fills one small table, and
 * the tests look sizes up in it by a position that starts at 1, with 0 for not found. Weights then
 * follow from the row found, the line's quantity and length, and the shop's settings. Each test
 * gets a new fixture, so a changed setting lasts to the end of its test and affects the later
 * expectations there.
 */
#include "core/lines/accessories.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/materials/size_markups.h"
#include "core/records/release_record.h"
#include "core/shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

MaterialRecord material(const char* category, const char* mode, const char* name, const char* longName,
                        const char* factor, double pounds) {
    MaterialRecord record;
    record.category = category;
    record.ish = mode;
    record.mat6 = name;
    record.mat12 = longName;
    record.wtFactor = factor;
    record.lbsPerUnit = pounds;
    return record;
}

// Lengths are quarter inches in imperial units, so 480 is 10 feet, and millimetres in metric
// units. The default of 0 suits accessories, which need no length.
BarlineRecord lineOf(int quantity, const char* size, Length length = 0) {
    BarlineRecord line;
    line.qty = quantity;
    line.szGr = size;
    line.tagLen = length;
    return line;
}

class Materials : public testing::Test {
protected:
    Materials() {
        // The order matters, because tests expect positions: the two size 10 rows are 1 and 2, "5"
        // is 3, CH is 4, TIE is 5, and the cleared record is 7.
        std::vector lines{material("R", "S", "10", "", "L", 0.376),
                          material("R", "I", "10", "", "L", 4.303),
                          material("R", "", "5", "#5 GR60", "L", 1.043),
                          material("A", "H", "CH", "CHAIRS", "Q", 2.1),
                          material("A", "", "TIE", "TIES", "B", 7),
                          material("M", "", "R66", "", "Q", 150),
                          MaterialRecord{}};
        // The vector counts from 0, so this is CH, which the lookups call 4.
        lines[3].keyCode = "K1";
        lines[4].qtyPerBag = 100;
        shop.materials = MaterialTable(lines);
    }

    double weigh(const BarlineRecord& line, Units units = imperialUnits) const { return lineWeight(line, units, shop); }

    Shop shop;
};

// A rebar row with a mode answers only to that mode, so hard metric finds no "10", while "5" has a
// blank mode and is found in any. Without a mode the first row of that name wins. Blanks around a
// name are ignored but case is not. An empty name gives 0 even though the cleared seventh row has
// an empty name too.
TEST_F(Materials, OnlyRebarBelongsToASizeMode) {
    EXPECT_EQ(materialIndex(" 10 ", imperialUnits, shop), 2);
    EXPECT_EQ(materialIndex("10", softMetricUnits, shop), 1);
    EXPECT_EQ(materialIndex("10", hardMetricUnits, shop), 0);
    EXPECT_EQ(findMaterialByShortName("10", std::nullopt, shop), 1);
    EXPECT_EQ(materialIndex("5", hardMetricUnits, shop), 3);
    EXPECT_EQ(materialIndex("CH", imperialUnits, shop), 4);
    EXPECT_EQ(materialIndex("ch", imperialUnits, shop), 0);
    EXPECT_EQ(materialIndex("", imperialUnits, shop), 0);
    EXPECT_EQ(shop.materials.count(), 7);
}

// Key codes ignore case, unlike short names. The alternate name needs its setting, and its result
// does not have to be a row of the table.
TEST_F(Materials, AKeyCodeOrAnAlternateNameLeadsToTheShortName) {
    EXPECT_EQ(resolveSizeGrade("k1", imperialUnits, shop).shortName, "CH");
    EXPECT_FALSE(resolveSizeGrade("K2", imperialUnits, shop).known);
    EXPECT_FALSE(resolveSizeGrade(" ", imperialUnits, shop).known);
    shop.settings.altSizeNames = true;
    EXPECT_EQ(materialShortName("5s", imperialUnits, shop), "5/8\"");
}

// The grade 60 can come only from the long name "#5 GR60". Size 10 has no long name, so its short
// name is printed as the material. An accessory prints no grade even when one is given, and an
// unknown size leaves all three texts empty.
TEST_F(Materials, PrintTheirOwnGradeUnlessOneIsGiven) {
    const auto printed = [&](const char* size, const char* grade) {
        const PrintTexts texts = sizeGradeLookup(size, grade, imperialUnits, shop);
        return texts.size + "|" + texts.material + "|" + texts.grade;
    };
    EXPECT_EQ(printed("5", ""), "5|#5 GR60|60");
    EXPECT_EQ(printed("10", "75"), "10|10|75");
    EXPECT_EQ(printed("CH", "75"), "CH|CHAIRS|");
    EXPECT_EQ(printed("??", "75"), "||");
}

TEST_F(Materials, WeighByTheFootThePieceOrTheBag) {
    // 10 bars x 10 feet x 1.043 is 104.3, which rounds to 104. The metric line below has the same
    // 10 feet as 3048 mm.
    EXPECT_EQ(weigh(lineOf(10, "5", 480)), 104);
    EXPECT_EQ(weigh(lineOf(10, "5", 3048), softMetricUnits), 104);
    EXPECT_EQ(weigh(lineOf(3, "CH")), 6);
    // Bags are counted whole: 101 ties at 100 per bag take 2 bags of 7 pounds.
    EXPECT_EQ(weigh(lineOf(101, "TIE")), 14);
    EXPECT_EQ(weigh(lineOf(3, "??", 480)), 0);

    BarlineRecord deducted = lineOf(5, "CH");
    deducted.plusMinus = "-";
    // Halves round toward positive infinity here, not away from zero.
    EXPECT_EQ(weigh(deducted), -10); // -10.5 goes up
    // The product is about 1.5 trillion, far beyond a 32-bit integer, so the weight must not pass
    // through one.
    BarlineRecord many = lineOf(99999, "R66");
    many.times = 99999;
    EXPECT_EQ(weigh(many), 99999.0 * 99999 * 150);
}

// With recutMode on, a line coded "I" weighs by its shop length instead of its tag length: 2 x 60
// feet x 1.043 is 125.16. Code "R" then weighs nothing. With the mode off the recut fields change
// nothing.
TEST_F(Materials, WeighAsTheShopPrefers) {
    BarlineRecord recut = lineOf(10, "5", 480);
    recut.rcCode = "I";
    recut.k9 = 2;
    recut.rcShopLen = 2880;
    EXPECT_EQ(weigh(recut), 104);
    shop.settings.recutMode = true;
    EXPECT_EQ(weigh(recut), 125);
    recut.rcCode = "R";
    EXPECT_EQ(weigh(recut), 0);

    shop.settings.metricWeightRounding = true;
    // 10430 is the weight of exactly 10 feet per bar. The full 3055 mm would give about 10454, so
    // the length is rounded before it is multiplied.
    EXPECT_EQ(weigh(lineOf(1000, "5", 3055), softMetricUnits), 10430);
    shop.settings.weightRoundUp = 2;
    // 3 x 2.1 is 6.3, which gave 6 under the usual rounding.
    EXPECT_EQ(weigh(lineOf(3, "CH")), 7);
}

// For mesh without an area of its own, the first letter of the name chooses the default, in either
// case: 5 x 750 for "r66" and 5 x 32 for "S66". S44 uses its own 160. RAIL also starts with R but
// is an accessory, so it covers nothing, and neither does position 0.
TEST_F(Materials, MeshCoversItsOwnAreaOrTheShopsDefault) {
    std::vector lines{material("M", "", "r66", "", "Q", 150), material("M", "", "S66", "", "Q", 30),
                      material("M", "", "S44", "", "Q", 40), material("A", "", "RAIL", "", "Q", 1)};
    lines[2].sqFtPer = 160;
    shop.materials = MaterialTable(lines);
    shop.settings.defaultRollSqFt = 750;
    shop.settings.defaultSheetSqFt = 32;
    for (const auto& [index, area] : {std::pair{1, 3750}, {2, 160}, {3, 800}, {4, 0}, {0, 0}})
        EXPECT_EQ(meshSquareFeet(index, 5, shop), area) << index;
}

// A bar without a length is inactive, while an accessory needs none. A line with the code "LINE"
// is counted only when estimating, whatever its size and length.
TEST_F(Materials, DecideWhichLinesAreActive) {
    EXPECT_TRUE(lineIsActive(lineOf(1, "5", 48), shop));
    EXPECT_FALSE(lineIsActive(lineOf(1, "5"), shop));
    EXPECT_TRUE(lineIsActive(lineOf(1, "CH"), shop));
    BarlineRecord function = lineOf(1, "5", 48);
    function.code = "LINE";
    EXPECT_FALSE(lineIsCounted(function, imperialUnits, shop));
    EXPECT_TRUE(lineIsCounted(function, imperialUnits.with(ProgramMode::Estimating), shop));
}

// The returned line still weighs 14 pounds when weighed again. The first flag chooses pounds or
// kilograms, and 14 pounds become 6.35, shown as 6. An accessory with a tag length is returned
// unchanged.
TEST_F(Materials, AnAccessoryPrintsAsAFreeLine) {
    const BarlineRecord free = accessoryQtyText(lineOf(101, "TIE"), 14, imperialUnits, shop);
    EXPECT_EQ(weigh(free), 14);
    EXPECT_EQ(accessoryLineText(free, true, true, imperialUnits, shop), "Accessories:  101 Pcs TIES  2 bags  (14 LBS)");
    EXPECT_EQ(accessoryLineText(free, false, true, imperialUnits, shop), "Accessories:  101 Pcs TIES  2 bags  (6 KG)");
    EXPECT_EQ(accessoryQtyText(lineOf(1, "TIE", 48), 7, imperialUnits, shop), lineOf(1, "TIE", 48));
}

// The letter is not added twice when the mark already ends in it, and nothing is added when the
// release has the same coating. F2 adds both of its characters. A difference from the release is
// not enough by itself: GA under an EP release leaves the mark alone.
TEST_F(Materials, AMarkTakesTheCoatingLetterThatTheReleaseLacks) {
    const struct {
        const char *release, *coating, *mark, *result;
    } cases[] = {{"", "EP", "501", "501E"}, {"", "EP", "501E", "501E"}, {"", "F2", "501", "501F2"},
                 {"", "", "501", "501"},    {"GA", "GA", "501", "501"}, {"GA", "SS", "501", "501S"},
                 {"EP", "GA", "501", "501"}};
    for (const auto& c : cases) {
        ReleaseRecord release;
        release.matCode = c.release;
        BarlineRecord line;
        line.ep = c.coating;
        EXPECT_EQ(addCoatingToText(c.mark, line, release, shop), c.result) << c.release << '/' << c.coating;
    }
}

// The exact index reports Unknown for a code without a row, while the broad one still puts it
// under Epoxy or Black. Codes are read in either case, and one without a word of its own, such as
// X7, is shown as it is.
TEST_F(Materials, CoatingCodesHaveARowAndAWord) {
    const struct {
        const char* code;
        Coating exact, broad;
        const char* word;
    } cases[] = {{"b", Coating::Black, Coating::Black, "BLACK"},
                 {"10", Coating::Epoxy, Coating::Epoxy, "10 MIL EPOXY"},
                 {"F2", Coating::Fx, Coating::Black, "MMF2"},
                 {"X7", Coating::Unknown, Coating::Epoxy, "X7"},
                 {"FS", Coating::Unknown, Coating::Black, "FORM SAVER"}};
    for (const auto& c : cases) {
        BarlineRecord line;
        line.ep = c.code;
        EXPECT_EQ(coatingIndexOfLine(line), c.exact) << c.code;
        EXPECT_EQ(coatingIndexWithDefault(line, false), c.broad) << c.code;
        EXPECT_EQ(coatingNameOfCode(c.code, shop), c.word);
    }
    EXPECT_EQ(coatingCodeByIndex(Coating::Black), "  ");
    EXPECT_EQ(coatingCodeByIndex(Coating::BlackByCode), "BL");
}

// The second line for size 5 has no third value, so the epoxy markup of 4 stays while the plain
// one goes from 2.5 to 3. Size 25 gets no markup, and the unreadable "x" does not stop the reading
// of the line after it.
TEST(SizeMarkups, ALaterLineOverwritesOnlyWhatItGives) {
    const SizeMarkups markups("5,2.5,4\r\n25,1,1\r\nx\r\n5,3\r\n");
    EXPECT_EQ(markups.of(5).plain, 3);
    EXPECT_EQ(markups.of(5).epoxy, 4);
    EXPECT_EQ(markups.of(25).plain, 0);
}

} // namespace
} // namespace torvik
