/*
 * Checks which standard hook a bend type puts on a given letter and how long it is. The type and
 * letter choose the kind of hook, the bar size chooses its length, and the units and the shop's
 * settings then adjust it; a custom type names its hooks itself. Imperial results are in quarter
 * inches and metric ones in millimetres. The last test turns a hooked bar into a type 17 of plain
 * legs.
 */
#include "bends/catalogue/standard_hooks.h"
#include "core/shop.h"
#include "support/bent_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using enum Dim;

TEST(StandardHooks, EachLetterTakesTheHookOfItsType) {
    // The six hooks of a #5, all different.
    constexpr int hook180 = 28, hook180J = 20, hook90 = 40, tie90 = 24, tie135 = 22, hook135H = 15;
    // An expected 0 means that the type has no standard hook at that letter. Since the six lengths
    // differ, a hook of the wrong kind cannot pass. Codes in small letters, such as 37c and h16,
    // count as well.
    const struct {
        const char* code;
        Dim letter;
        int expected;
    } cases[] = {
        {"1", A, hook180},   {"1A", G, hook90},  {"2", G, hook90},     {"41", A, tie135},    {"3C", A, tie90},
        {"3C", B, hook180},  {"3E", G, 0},       {"7C", J, 0},         {"37c", G, tie135},   {"36B", A, hook180},
        {"S1", A, tie135},   {"S4", G, tie90},   {"S9G", A, hook180},  {"S9D", G, tie90},    {"S2D", G, 0},
        {"S7A", G, tie90},   {"S7A", H, 0},      {"S7A", J, hook180J}, {"S9H", H, 0},        {"T1", H, hook135H},
        {"T1", J, hook180J}, {"T2", A, tie90},   {"T5", A, hook180},   {"T5", G, tie90},     {"T6", G, tie135},
        {"T9", A, tie135},   {"T9", G, tie90},   {"T9A", G, hook180},  {"T45", G, tie90},    {"T45", B, tie135},
        {"T53", A, 0},       {"h16", G, hook90}, {"H16", H, 0},        {"B17", K, hook180J}, {"RLY", A, hook90},
        {"GT", A, hook180},  {"DT", A, 0},
    };
    const Shop shop;
    for (const auto& [code, letter, expected] : cases) {
        EXPECT_EQ(standardHookDim(letter, code, 5, false, imperialUnits, shop), expected) << code << letterOf(letter);
    }
    // The fourth argument alone lengthens this hook of a #3 by a quarter inch, from 4 inches to 4
    // 1/4. A #9 has no such tie hook, so the answer is 0.
    EXPECT_EQ(standardHookDim(A, "T1", 3, false, imperialUnits, shop), 16);
    EXPECT_EQ(standardHookDim(A, "T1", 3, true, imperialUnits, shop), 17);
    EXPECT_EQ(standardHookDim(A, "T1", 9, false, imperialUnits, shop), 0);
}

TEST(StandardHooks, FollowTheUnitsAndTheShopsTables) {
    Shop shop;
    EXPECT_EQ(standardHookDim(A, "2", 16, false, softMetricUnits, shop), 250);
    EXPECT_EQ(standardHookDim(A, "2", 15, false, hardMetricUnits, shop), 250);

    // Two quarter inches on top of the 28 of a #5. A size without a hook stays at 0 instead of
    // becoming 2, and in a metric job the same half inch is 12.7 mm.
    shop.settings.hookExtension = 2;
    EXPECT_EQ(standardHookDim(A, "1", 5, false, imperialUnits, shop), 30);
    EXPECT_EQ(standardHookDim(A, "1", 12, false, imperialUnits, shop), 0);
    EXPECT_EQ(standardHookDim(A, "1", 16, false, softMetricUnits, shop), 188); // 175 + 12.7

    // The hook extension is still 2 here, but the 90 degree hook of type 2 does not take it: 10
    // inches are exactly 254 mm.
    shop.settings.metricHooksFromImperial = true;
    shop.settings.hardMetricHooks = true;
    EXPECT_EQ(standardHookDim(A, "2", 16, false, softMetricUnits, shop), 254);
    EXPECT_EQ(standardHookDim(A, "2", 15, false, hardMetricUnits, shop), 260);
    // Metric bar sizes with imperial lengths: the answer goes back to quarter inches, 40 for 10
    // inches.
    EXPECT_EQ(standardHookDim(A, "2", 15, false, hardMetricUnits.with(LengthUnit::Imperial), shop), 40);
}

TEST(StandardHooks, OfACustomTypeAreThoseThatItNames) {
    Shop shop;
    CustomBendTypeRecord& custom = shop.customBendTypes.emplace_back();
    custom.hookSpecs[0] = "G135";
    custom.hookSpecs[1] = "A90";
    // Renames the one custom record before asking, so that the same two hook specs can be tried
    // under different codes.
    const auto hook = [&](const char* code, Dim letter) {
        custom.typeCode = code;
        return standardHookDim(letter, code, 5, false, imperialUnits, shop);
    };
    EXPECT_EQ(hook("Q1", A), 40);
    // The same spec A90 gives the tie hook of 24 instead of 40, because the code begins with T.
    EXPECT_EQ(hook("TQ", A), 24);
    EXPECT_EQ(hook("Q1", G), 22);
    // J is named by neither spec and still gets its 180 degree hook, while B gets nothing.
    EXPECT_EQ(hook("Q1", J), 20);
    EXPECT_EQ(hook("Q1", B), 0);
}

TEST(StandardHooks, HooksBecomeTheLegsOfAType17) {
    BarlineRecord line = bentLine("2", dimsOf("A10 B20 G70"));
    makeLineType17(line);
    EXPECT_EQ(line.typ.trimmed(), "17");
    // A, B and G move to B, C and D, and the old letters are left empty.
    EXPECT_EQ(line.dim, dimsOf("B10 C20 D70"));
}

} // namespace
} // namespace torvik
