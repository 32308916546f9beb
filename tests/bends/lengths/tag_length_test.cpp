/*
 * Checks the formula that adds up a bar's tag length from its dimensions, without the rest of the
 * line computation. The dimensions are taken as complete, so one that a formula needs has to be in
 * the row. Zero is the answer when no valid length comes out. Shop settings and custom types can
 * replace a formula, which the last test covers.
 */
#include "bends/lengths/tag_length.h"
#include "core/shop.h"
#include "support/bent_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

struct Case {
    const char* code;
    const char* dims;
    Length expected;
    Units units = imperialUnits;
};

void expectLengths(std::initializer_list<Case> cases, const Shop& shop = {}) {
    for (const Case& c : cases) {
        // The 2.5 is the bar's diameter in quarter inches, 5/8 inch; it matters where a circle is
        // measured less the bar.
        EXPECT_EQ(tagFormula(c.code, dimsOf(c.dims), 2.5, c.units, shop), c.expected) << c.code << ' ' << c.dims;
    }
}

TEST(TagLength, AddsTheLegsAsOftenAsTheShapeHasThem) {
    // Negative dimensions add nothing, nor do letters that are no legs of the type, like H in type
    // 17. The powers of ten in T43 show how often each leg is taken: 12212 is E once, D and C
    // twice, B once and A twice.
    expectLengths({
        {"17", "A10 B-3 D5 H99", 15},
        {"B1", "A4 B8 C12 D16 E20 F24 G28 H32 J36", 240},
        {"T43", "A1 B10 C100 D1000 E10000", 12212},
        {"T3E", "A5 C10 G5 K7", 80},
        {"35", "A10 B10 C10 D10 E10 F99 J6", 56},
        {"46", "B10 E10", 20},
        {"CX", "B10", 10},
    });
}

TEST(TagLength, MeasuresCurves) {
    // D counts turns, kept as 48 each in imperial units but as plain numbers in metric ones. The
    // 576 of SPS is thus 12 turns: 2 flat ones of 314.16 and 10 that climb 24 each, with E and F
    // added.
    expectLengths({
        {"T3", "A9 O100", 316},
        {"T3A", "A10 G10 K10 O100", 344},
        {"T42", "H100 O300 K10", 724},
        {"T50", "A10 F30 R40 J10", 91},
        {"S11", "A10 G10 H100 O50", 244}, // 20 + 150 + 74.6
        {"S12", "H100 K24 O50", 0},
        {"9FX", "A24 B10 C100 D48 E24 J96", 336},
        {"SP", "B48 D2", 301, softMetricUnits},
        {"SPS", "B100 C24 D576 E10 F10", 3799}, // 628.3 + 10 x 315.07 + 20
        {"SPR", "A48 B96 C30 H40 K60", 620},
    });
}

TEST(TagLength, CountsWholePitchesOnly) {
    // In the first row O850 is B100, F50, three cranks of 200 and two flats E50 between them.
    // Along the bar that makes 150 + 3 x 100 + 2 x 50 + 6 x 70 = 970. With O851 the pitches no
    // longer come out even, and without the pitch J they cannot be counted, so both give 0.
    expectLengths({
        {"3A", "B100 C70 D100 E50 F50 K50 J250 O850", 970},
        {"3A", "B100 C70 D100 E50 F50 K50 J250 O851", 0},
        {"3A", "B100 C70 D100 E50 F50 K50 O850", 0},
        {"3A", "B100 C70 D100 E50 K50 J250 O750 R96", 850}, // ends on half a crank
        {"3A", "B100 C70 D100 F50 K50 J250 O350", 390},
        {"3D", "B100 C70 D100 E50 F50 K50 J250 O700", 800},
        {"S4A", "B40 C30 D60 E20 F40 J80 O300", 480},
        {"S4B", "C30 D60 E20 J80 O240", 390},
        {"S4C", "C30 D60 E20 J80 O240 R96", 390},
        {"S4C", "C300 D600 E200 J800 O40600", 70600, softMetricUnits},
    });
}

TEST(TagLength, FollowsTheShopsChoices) {
    Shop shop;
    shop.settings.alternateBendSet = true;
    shop.settings.pieceMarkMode = true;
    shop.settings.t3CircleLessBar = true;
    // Sized before the records are filled, so that both can be reached by index.
    shop.customBendTypes.resize(2);
    shop.customBendTypes[0].typeCode = "84";
    shop.customBendTypes[1].typeCode = "Q1";
    // The two parts are joined into one formula, with case and blanks ignored: 2 x 10 + 3 = 23,
    // and B plays no part.
    shop.customBendTypes[1].tagFormulaPart1 = "ax2+";
    shop.customBendTypes[1].tagFormulaPart2 = " H";
    // T3 is now measured on 100 - 2.5 = 97.5, which is 306.3 round and 308 in whole inches. The
    // custom 84 has no formula and gets the sum of its legs.
    expectLengths({{"35", "A10 B10 C10 D10 E10 J6", 50},
                   {"46", "B10 E10", 10},
                   {"CX", "B10", 32},
                   {"T3", "O100", 308},
                   {"84", "A1 G2", 3},
                   {"Q1", "A10 B7 H3", 23}},
                  shop);
}

} // namespace
} // namespace torvik
