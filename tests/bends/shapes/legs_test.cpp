/*
 * Checks the table of built-in shape rows and the leg sequences used for cutting. The first tests
 * walk allShapeRows() and hold the table to its own rules: the number of bends, whether each row
 * can be reached, and which letters a type may use. The later ones call legSequenceBending, mostly
 * through cutText, and compare texts such as "B96 +90 G24", first for built-in types, then after
 * changes of settings, and last for custom types whose angles and extra length are read from their
 * texts.
 */
#include "bends/deduction/counted_bends.h"
#include "bends/geometry/geometry.h"
#include "bends/legs/cut_legs.h"
#include "bends/legs/shape_table.h"
#include "bends/letters/letters.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "sample_bars.h"

#include <gtest/gtest.h>

#include <map>

namespace torvik {
namespace {

// "none" means that no sequence came back, while an empty text means a sequence without legs. The
// cases keep the two apart: 17 with only A10 gives "", and 17 without dimensions gives "none". The
// size is always 5.
std::string cutText(const BendCode& code, std::string_view dims, const Shop& shop, Units units = {}) {
    const std::optional<CutLegs> cut = legSequenceBending(code, dimsOf(dims), 5, units, shop);
    return cut ? legSequenceText(cut->legs) : "none";
}

// Bends are summed by their count, as one entry can stand for several. A row of n legs needs n - 1
// turns between them, and one more if it ends on an arc, whose own sweep is then stored as a bend
// too.
TEST(ShapeTable, HasOneBendBetweenNeighbouringLegs) {
    for (const ShapeRow* row : allShapeRows()) {
        int bends = 0;
        for (const Bend& bend : row->bends) bends += bend.count;
        const bool endsOnArc = contains(row->terms.arcs, row->legs.back());
        EXPECT_EQ(bends, countOf(row->legs) - (endsOnArc ? 0 : 1)) << row->codes.text();
    }
}

// Rows are taken in order, so a row without a condition settles its codes and a later row for the
// same code could not be reached. Cut and drawing are walked separately, because one code may have
// a row for each; a row for both is checked in both walks.
TEST(ShapeTable, HasNoRowThatAnEarlierOneHides) {
    for (const ShapeUse use : {ShapeUse::Cut, ShapeUse::Drawing}) {
        std::map<std::string, bool> settled;
        for (const ShapeRow* row : allShapeRows()) {
            if (row->terms.use != use && row->terms.use != ShapeUse::Both) continue;
            for (const std::string& code : split(row->codes, ' ')) {
                // std::exchange returns what the earlier rows left for this code, false if there
                // were none, and records whether the present row is unconditional. Only a row that
                // follows an unconditional one fails.
                EXPECT_FALSE(std::exchange(settled[code], row->terms.when == nullptr)) << code;
            }
        }
    }
}

TEST(ShapeTable, UsesOnlyTheLettersOfEachType) {
    // Legs that a row shares with a longer relative; they have no length and are trimmed.
    const std::map<std::string, std::string_view> spareLegs = {
        {"9F", "F"},  {"12A", "E"}, {"16", "E"}, {"33", "AG"}, {"43", "F"},  {"T58", "FG"}, {"T50", "G"},
        {"C", "D"},   {"D", "E"},   {"DA", "E"}, {"DP", "E"},  {"A", "G"},   {"AA", "G"},   {"AP", "G"},
        {"DTH", "G"}, {"RL", "B"},  {"RR", "B"}, {"RT", "B"},  {"RLX", "B"}, {"RLY", "E"},  {"S31", "G"},
    };
    Shop shop;
    // Stays on for both passes, so that the rows of type 25 are matched against the letters that
    // go with this setting.
    shop.settings.type25AltLegs = true;
    for (const bool alternate : {false, true}) {
        shop.settings.alternateBendSet = alternate;
        for (const ShapeRow* row : allShapeRows()) {
            for (const std::string& code : split(row->codes, ' ')) {
                std::string allowed = bendTypeLetters(code, shop);
                if (spareLegs.contains(code)) allowed += spareLegs.at(code);
                // A type that asks for A alone may still have a B leg.
                if (allowed == "A") allowed += 'B';
                const MeasuredBar bar(soundDims(code), 2, shop);
                // Rows for both uses are looked up as drawings. The lookup goes by code, so the
                // legs may come from another row of the same code.
                const ShapeUse use = row->terms.use == ShapeUse::Cut ? ShapeUse::Cut : ShapeUse::Drawing;
                const std::optional<LegSequence> legs = builtInLegs(code, use, bar);
                ASSERT_TRUE(legs) << code;
                for (const Leg& leg : *legs) {
                    // Derived legs are worked out from other dimensions, so their letter need not
                    // be among those the type asks for.
                    EXPECT_TRUE(leg.derived || contains(allowed, leg.letter)) << code << " " << leg.letter;
                }
            }
        }
    }
}

// Computes the angles twice, once with only the letters that the type asks for and once with all
// sound dimensions. A difference means that an angle depends on a letter nobody is asked for, and
// such a bar would change shape with a value left over from another type.
TEST(ShapeTable, TakesItsAnglesOnlyFromTheLettersOfEachType) {
    const Shop shop;
    const auto angles = [&](const BendCode& code, const Dimensions& dims) {
        std::vector<int> all;
        for (const ShapeUse use : {ShapeUse::Cut, ShapeUse::Drawing}) {
            // A refusal adds no angles, so if one set of dimensions is refused and the other is
            // not, the lists differ in length and the test fails.
            const std::optional<LegSequence> legs = builtInLegs(code, use, MeasuredBar(dims, 2, shop));
            for (const Leg& leg : legs.value_or(LegSequence{})) all.push_back(leg.angle);
        }
        return all;
    };
    for (const ShapeRow* row : allShapeRows()) {
        for (const std::string& code : split(row->codes, ' ')) {
            // T7C shares the lean of T7A, though nobody is asked for its J.
            const std::string letters = bendTypeLetters(code, shop) + (code == "T7C" ? "J" : "");
            Dimensions own;
            for (const char letter : letters) own[*dimOfLetter(letter)] = soundDims(code)[*dimOfLetter(letter)];
            EXPECT_EQ(angles(code, own), angles(code, soundDims(code))) << code;
        }
    }
}

TEST(ShapeTable, CountsBendsOnEveryDrawnTypeButThese) {
    // Stored cut lengths rest on these having no deduction, although their drawings have bends.
    constexpr std::string_view undeducted = "6B 6C 10 81 S11 S22 SP SP1 T3 T3A T3B T3G T3H T15 T26 T38 T39 T40 T99 STR";
    const Shop shop;
    for (const std::string& code : builtInTypesWithPath()) {
        // A 3D that can be drawn seldom has the span that its count asks for.
        if (isSpecialTypeCode(code) || code == "3D") continue;
        const std::optional<CountedBends> counted = countedBends(code, soundDims(code), 5, imperialUnits, shop);
        // Compares in both directions: a listed type must count no bends, and a type off the list
        // must count some. value() throws if there is no count at all, which fails the test as
        // well.
        EXPECT_EQ(counted.value().count() == 0, BendCode(code).is(undeducted)) << code;
    }
}

// An absent leg between two given ones stays with length zero, as C0 in S6, while absent legs at
// the ends are dropped. Type 19 with H2400 over B4800 turns 30 degrees. In 9, H150 is R100 x (1 -
// cos 120), so the sweep is 240. In 4A, O100 less R40 leaves 60, half of A120, for a turn of 60;
// O40 less R40 leaves nothing, and the answer is "none".
TEST(CutLegs, OfBuiltInTypes) {
    // In 71, K400 over E500 gives 53 degrees, and the second turn of 37 completes the right angle.
    // T52 derives E60 from 36 and 48 as the drawing does.
    const std::array<std::string_view, 3> cases[] = {
        {"2", "B96 G24", "B96 +90 G24"},
        {"S6", "B10 D10", "B10 +90 C0 +90 D10"},
        {"17", "A10", ""},
        {"17", "", "none"},
        {"81", "B10 D10", "none"},
        {"b5", "A10 B10", "none"},
        {"44", "B10 C100 D10 H100", "B10 +82 C100 -90 D10"},
        {"19", "B4800 C10 H2400", "B4800 +30 C10"},
        {"4", "D10 E100 F10 H50", "D10 +30 E100 -30 F10"},
        {"4A", "A120 B1 O100 R40", "A120 -60 B1"},
        {"4A", "A120 B1 O40 R40", "none"},
        {"9", "B1 H150 R100", "B1 +240 R100"},
        {"9B", "A1 B159 G1 R100", "A1 +44 B159 +91 R100 +44 G1"},
        {"9E", "A1 B159 G1 R100", "A1 -45 B159 +91 R100 -46 G1"},
        {"10B", "B103 C103 D105 E1 J100 K100 R100", "B103 +60 C103 +59 D105 +61 E1"},
        {"13B", "A1 B200 D1 K100", "A1 -120 B200 +210 D1"},
        {"25B", "B1 C100 D100 E100 F1 H50 J50 R50", "B1 +150 C100 +0 D100 +210 E100 +150 F1"},
        {"35", "D100 E100 H50 R70", "none"},
        {"35A", "D100 E100 H50 J1 R70", "D100 -14 E100 +44 J1"},
        {"35A", "C1 D100 H50 J1", "C1 -30 D100 +0 E0 +0 J1"},
        {"48", "C1 D100 E100 F1 H130 K60", "C1 +53 D100 +60 E100 +67 F1"},
        {"71", "D100 E500 F1 K400", "D100 -53 E500 -37 F1"},
        {"74", "B1 C9 D9 E1 H5 K10", "B1 +45 C9 -90 D9 +45 E1"},
        {"80A", "B1 C100 D1 G1 R200", "G1 +90 B1 +28 C100 +62 D1"},
        {"80", "A1 B1 C100", "A1 +90 B1 +0 C100"},
        {"S19", "A100 B100 C1 O300", "C1 +90 C1"},
        {"S31", "A1 B1 C314 D1 G1 R200", "A1 -45 B1 +90 D1 -45 G1"},
        {"T4A", "A1 B1 C1 H50 K100", "A1 -135 B1 -53 C1"},
        {"T4A", "A1 B1 C1 H50", "A1 -90 B1 -90 C1"},
        {"T7D", "C100 D100 H50 J64", "none"},
        {"T7D", "C1 E1", "C1 -0 D0 -0 E1"},
        {"T12", "A1 B1 C1 H50 K100", "A1 +53 B1 +153 C1"},
        {"T46", "A1 B1 F40 R30", "B1 -36 F40 +180 A1"},
        {"T52", "A1 B1 F36 J48", "B1 -53 E60 +180 A1"},
        {"T62", "C100 D100 H10 R90", "none"},
    };
    const Shop shop;
    for (const auto& [code, dims, legs] : cases) EXPECT_EQ(cutText(code, dims, shop), legs) << code << " " << dims;
}

TEST(CutLegs, FollowTheSettings) {
    Shop shop;
    const auto all = [&] {
        return cutText("19", "C1 D100 H50 K87", shop) + ", " + cutText("36", "A100 B1 H50", shop) + ", " +
               cutText("25", "B1 C100 H50", shop);
    };
    EXPECT_EQ(all(), "C1 -60 D100, A100 +180 B1, B1 +150 C100");
    // Each of the three texts changes: type 19 turns 30 degrees instead of 60, type 36 turns 30
    // instead of 180, and type 25 turns 90 instead of 150. The same shop is used again, so results
    // must not be kept from the first call.
    shop.settings.customerStyle101 = shop.settings.alternateBendSet = shop.settings.type25AltLegs = true;
    EXPECT_EQ(all(), "C1 -30 D100, A100 +30 B1, B1 +90 C100");
}

TEST(CutLegs, OfAMetricBarTakeTheirAnglesFromQuarterInches) {
    // 100 mm and 60 mm are 16 and 9 quarters: 34 degrees, where the millimetres would give 37.
    EXPECT_EQ(cutText("19", "B100 C254 H60", Shop{}, softMetricUnits), "B16 +34 C40");
}

// The custom 17 takes the place of the built-in one. Its 1.5691 radians are 89.9 degrees and come
// out as 90, and the ++ at the end of a text joins the next text to it, so BC is ARCSIN(H/C) = 30
// degrees. Without B, both turns next to it become 0, and CD keeps its 180.
TEST(CutLegs, OfACustomTypeComeFromItsTexts) {
    Shop shop;
    shop.customBendTypes = {customType("17", "ABCDH", {"AB=1.5691", "BC=ARCSIN(++", "H/C)", "CD=PI"}),
                            customType("Q2", "A", {})};
    EXPECT_EQ(cutText("17", "A1 B2 C100 D4 H50", shop), "A1 +90 B2 +30 C100 +180 D4");
    EXPECT_EQ(cutText("17", "A1 C100 D4 H50", shop), "A1 +0 B0 +0 C100 +180 D4");
    EXPECT_EQ(cutText("Q2", "A1", shop), "none");
}

TEST(CutLegs, OfACustomTypeCarryItsExtra) {
    // [0-02] is 2 inches and a trailing minus makes it negative; [50] is in millimetres, 50 / 25.4
    // = 1.9685 inches. [<6,0-02] holds for sizes below 6, so size 5 takes 2 and size 6 goes on to
    // 3. Of two entries without a condition the last one counts. A+B adds the legs, 48 + 24
    // quarters, or 18 inches.
    const std::tuple<const char*, int, double> cases[] = {
        {"[0-02]", 5, 2},          {"[0-02-]", 5, -2},     {"[50]", 5, 1.9685}, {"[<6,0-02][0-03]", 5, 2},
        {"[<6,0-02][0-03]", 6, 3}, {"[0-02][0-03]", 5, 3}, {"A+B", 5, 18},
    };
    Shop shop;
    for (const auto& [text, size, inches] : cases) {
        // The tenth text is the one that holds the extra, so nine empty ones come before it.
        shop.customBendTypes = {customType("Q1", "AB", {"", "", "", "", "", "", "", "", "", text})};
        const std::optional<CutLegs> cut = legSequenceBending("Q1", dimsOf("A48 B24"), size, {}, shop);
        EXPECT_NEAR(cut.value().extraInches, inches, 1e-9) << text;
    }
}

} // namespace
} // namespace torvik
