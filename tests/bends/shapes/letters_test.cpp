/*
 * Checks how a bend type determines the dimension letters it asks for, their default values, the
 * bend class of a line and the text of a dimension. The functions get the shop on each call, so
 * the tests change its settings or custom types and call again. Where a whole line is needed,
 * bar() builds one from size, type and dimensions, and defaultDimension writes its result back
 * into that line.
 */
#include "bends/letters/letters.h"

#include "bends/catalogue/standard_hooks.h"
#include "bends/letters/bend_class.h"
#include "bends/letters/count_text.h"
#include "bends/letters/default_dimensions.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "sample_bars.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using enum Dim;

BarlineRecord bar(std::string_view size, std::string_view type, std::string_view dims = "") {
    BarlineRecord line;
    line.szGr = size;
    line.typ = type;
    line.dim = dimsOf(dims);
    return line;
}

// A code that is not known as a whole falls back on its number: 5X takes the letters of 5, and
// S19XX those of S19. If that finds nothing either, the type gets the full dimLetterOrder. Case
// can matter, as 3D has its own letters and 3d gets the full order.
TEST(BendTypeLetters, ComeFromTheCodeThenItsNumber) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"T44", "ABCJOHKRG"},    {"5B", "ABCGJOHK"},     {"5X", "ABCDGJOHK"},    {"17B", "BCD"},
        {"37a", "ABGHOR"},       {"S19XX", "ABCO"},      {"3D", "ABCDEFGJOHK"},  {"3d", dimLetterOrder},
        {"17A", dimLetterOrder}, {"2C", dimLetterOrder}, {"28", dimLetterOrder}, {"s5b", dimLetterOrder},
        {"", dimLetterOrder},
    };
    const Shop shop;
    for (const auto& [code, letters] : cases) EXPECT_EQ(bendTypeLetters(code, shop), letters) << code;
}

TEST(BendTypeLetters, FollowTheSettingsOnEachCall) {
    Shop shop;
    const auto letters = [&] {
        std::string all;
        for (const char* code : {"19", "35", "36", "46", "T3"}) all += bendTypeLetters(code, shop) + " ";
        return all;
    };
    EXPECT_EQ(letters(), "BCDFHJOK ABCDEFJOHKR ABCHK BCDEFHK GOK ");
    shop.settings.customerStyle101 = shop.settings.alternateBendSet = true;
    shop.settings.type36WithoutA = shop.settings.typeT3WithoutG = true;
    EXPECT_EQ(letters(), "BCDHOK ABCDEJOHKR BCHK ABCDGHK OK ");
}

// The custom T4 has no letters, so the built-in ones stay in force. Stepping through the custom 17
// starts from nullopt with A, skips what is not in its list, and ends with nullopt after H.
TEST(BendTypeLetters, OfACustomTypeHoldUnlessBlank) {
    Shop shop;
    shop.customBendTypes = {customType("17", "ACH", {}), customType("T4", "", {})};
    EXPECT_EQ(bendTypeLetters("T4", shop), "ABCDEGHK");
    EXPECT_EQ(nextDimOfType("17", std::nullopt, shop), A);
    EXPECT_EQ(nextDimOfType("17", C, shop), H);
    EXPECT_EQ(nextDimOfType("17", H, shop), std::nullopt);
}

// A given value stays: G3 is not overwritten. An empty G takes the length of A if that is at most
// 4 quarters, or 1 inch, above the standard hook; at 5 above, the standard hook is used. F of 4A
// is borrowed from B50 even with hookDefaults off. The last case shows that false can be returned
// although O was filled.
TEST(DefaultDimension, FillsHooksAndBorrowedLegs) {
    Shop shop;
    const auto standard = [&](Dim dim, const char* type) { return standardHookDim(dim, type, 4, false, {}, shop); };
    const Length hook = standard(G, "S2");
    struct Case {
        BarlineRecord line;
        Dim dim;
        Length value;
        bool changed;
        bool hookDefaults = true;
    };
    const Case cases[] = {
        {bar("4", "S2"), G, hook, true},
        {bar("4", "S2", "A" + std::to_string(hook + 4)), G, hook + 4, true},
        {bar("4", "S2", "A" + std::to_string(hook + 5)), G, hook, true},
        {bar("4", "S2", "G3"), G, 3, false},
        {bar("4", "S2"), G, 0, false, false},
        {bar("4", "17"), A, 0, false},
        {bar("4", "T3"), G, 0, false},
        {bar("4", "T23"), G, 7, true},
        {bar("4", "1"), J, standard(J, "1"), true},
        {bar("4", "19"), J, 0, false},
        {bar("4", "4A", "B50"), F, 50, true, false},
        {bar("4", "B2A"), O, standard(A, "S4"), false, false},
    };
    // With a hook of zero, the cases that expect it could not be told from a dimension that was
    // left empty.
    ASSERT_GT(hook, 0);
    // Each case is copied, because defaultDimension changes the line it is given.
    for (Case c : cases) {
        SCOPED_TRACE(c.line.typ.trimmed() + " " + letterOf(c.dim));
        shop.settings.hookDefaults = c.hookDefaults;
        EXPECT_EQ(defaultDimension(c.dim, c.line, imperialUnits, shop), c.changed);
        EXPECT_EQ(c.line.dim[c.dim], c.value);
    }
}

TEST(FindTriangleForLetter, PassesOverTheSlopedLeg) {
    const Shop shop;
    EXPECT_EQ(findTriangleForLetter("S2C", R, shop), (RightTriangle{G, J, R}));
    EXPECT_EQ(findTriangleForLetter("T48", E, shop), std::nullopt);
}

TEST(BendClassOfLine, GoesByTypeThenSize) {
    using enum BendClass;
    Shop shop;
    shop.settings.estimatingLightBent = true;
    shop.customBendTypes = {customType("T1", "AB", {}), customType("Q1", "AB", {})};
    // Size decides for type 2: a 3 is light and a 4 heavy, and a soft metric 10 counts as a #3. S3
    // and 26B are light even at size 9, type 9 is heavy even at size 3 but light when estimating
    // with the setting above. A custom type goes by its class letter, in either case, and T1
    // without one is heavy.
    shop.customBendTypes[1].classLetter = "l";
    const Units estimate = imperialUnits.with(ProgramMode::Estimating);
    const std::tuple<const char*, const char*, Units, BendClass> cases[] = {
        {"5", "", {}, Straight},
        {"5", "DTT", {}, Straight},
        {"4", "2", {}, Heavy},
        {"3", "2", {}, Light},
        {"9", "s3", {}, Light},
        {"9", "26B", {}, Light},
        {"3", "9", {}, Heavy},
        {"9", "9", estimate, Light},
        {"5", "T1", {}, Heavy},
        {"5", "Q1", {}, Light},
        {"10", "2", softMetricUnits, Light},
    };
    for (const auto& [size, type, units, expected] : cases) {
        EXPECT_EQ(bendClassOfLine(bar(size, type), units, shop), expected) << size << " " << type;
    }
}

// A digit from 1 to 9 has to follow the first letter, so TR1, B0 and a bare T are refused. T99 is
// refused as well, although it has such a digit.
TEST(TypeFamilies, ReadTheSecondCharacter) {
    for (const char* code : {"T3", "b11", "B2A"}) EXPECT_TRUE(isTOrBType(code)) << code;
    for (const char* code : {"T99", "TR1", "B0", "T"}) EXPECT_FALSE(isTOrBType(code)) << code;
    for (const char* code : {"S4A", "37B"}) EXPECT_TRUE(isSortSType(code)) << code;
    for (const char* code : {"SP", "S"}) EXPECT_FALSE(isSortSType(code)) << code;
}

// An imperial count is stored at 48 for each unit, so 240 prints as 5 turns and 144 as 3 arcs. A
// metric count prints as it stands, and a dimension that is no count returns the text passed in.
TEST(ShapeDimText, PrintsCountsWithTheirWord) {
    const Shop shop;
    const Dimensions dims = dimsOf("C240 D240 J144");
    EXPECT_EQ(shapeDimText("x", dims, D, "SP", imperialUnits, shop), "5 trn");
    EXPECT_EQ(shapeDimText("x", dims, D, "SP", softMetricUnits, shop), "240 trn");
    EXPECT_EQ(shapeDimText("x", dims, J, "9FX", imperialUnits, shop), "3 Arcs");
    EXPECT_EQ(shapeDimText("x", dims, C, "SPR", imperialUnits, shop), "x");
}

} // namespace
} // namespace torvik
