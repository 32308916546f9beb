/*
 * Pins down how bend codes are read and compared, which of them a shop knows, and what hangs on
 * that: the note for an unknown type and the right triangles of a known one. Codes are matched as
 * whole words of a blank-separated list, with or without regard to case depending on the call.
 * Custom records and settings change the answers, so the tests that need a Shop build their own.
 */
#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/right_triangles.h"
#include "core/shop.h"
#include "support/bent_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using enum Dim;
using Triangles = std::vector<RightTriangle>;

TEST(BendCode, MatchesWholeCodesOnly) {
    const BendCode code = FixedText<3>(" T4");
    // T4 counts here because it stands as a word of its own at the end; inside T43, ST4 or T4A it
    // does not. The blank in front of the code is ignored.
    EXPECT_TRUE(code.is("T43 ST4 T4"));
    EXPECT_FALSE(code.is("T43 ST4 T4A"));
    EXPECT_FALSE(BendCode("t4").is("T4"));
    EXPECT_TRUE(BendCode("t4").isAnyCase("T4"));
    EXPECT_FALSE(BendCode("1 2").is("1 2 3"));
    EXPECT_FALSE(BendCode(FixedText<3>()).is("1 2"));
    // The E must not be taken for an exponent, which would make 60 of this code.
    EXPECT_EQ(BendCode("6E1").number(), 6);
    EXPECT_EQ(BendCode("S9A").numberInSeries('S'), 9);
}

TEST(BendCode, FindsTheSameCodesInAListSpelledOutAsInOneReadAtRunTime) {
    constexpr CodeList spelled = "T43 ST4 T4 9FX 12C";
    // The same text, but known only at run time, so that both ways of matching are held to the
    // same answers.
    const std::string read(spelled.text());
    const std::pair<std::string_view, bool> cases[] = {
        {"T4", true},  {"ST4", true}, {"9FX", true}, {"12C", true}, {"T43", true}, {"T44", false},
        {"9F", false}, {"12", false}, {"C", false},  {"", false},   {"t4", false}, {"T4 9FX", false},
    };
    for (const auto& [text, listed] : cases) {
        EXPECT_EQ(BendCode(text).is(spelled), listed) << text;
        EXPECT_EQ(BendCode(text).is(read), listed) << text;
    }
    EXPECT_TRUE(BendCode("12C").numberIs("3 12"));
    EXPECT_FALSE(BendCode("12C").numberIs("3 1"));
}

TEST(BendTypes, AreKnownByNumberNameFamilyOrCustomRecord) {
    Shop shop;
    shop.customBendTypes.emplace_back().typeCode = "q1";
    // A leading blank, a leading zero and a decimal zero still mean type 3, yet 074 in the next
    // list is not type 74.
    for (const char* code : {"3", " 3", "03", "3.0", "74", "9A", "3a", "LK9", "DTS", "UX", "Q1"}) {
        EXPECT_TRUE(isKnownBendType(code, shop)) << code;
    }
    for (const char* code : {"", "0", "28", "074", "76", "37A", "3E", "5a", "1E1", "T41"}) {
        EXPECT_FALSE(isKnownBendType(code, shop)) << code;
    }
}

TEST(BendTypes, AnUnknownTypeWithOnlyAnAPointsToItsSketch) {
    Shop shop;
    shop.settings.specialBendNoteOn = true;
    // The pointer to the sketch needs an unknown type, the letter A, and no dimension beside A.
    // The three calls after this one break one condition apiece and get the bare length back.
    EXPECT_EQ(specialBendTypeNote("1-00", dimsOf("A48"), "ZZ", A, shop),
              "1-00   Special Bend Type - See special sketch");
    EXPECT_EQ(specialBendTypeNote("1-00", dimsOf("A48 R1"), "ZZ", A, shop), "1-00");
    EXPECT_EQ(specialBendTypeNote("1-00", dimsOf("A48"), "ZZ", B, shop), "1-00");
    EXPECT_EQ(specialBendTypeNote("1-00", dimsOf("A48"), "2", A, shop), "1-00");
}

TEST(RightTriangles, FollowTheTypeAndTheBendSet) {
    Shop shop;
    // The first letter of a triple is the sloping side and the other two are its legs: with O 3
    // and E 4, B is 5. The order of the triples counts in the comparison.
    EXPECT_EQ(rightTrianglesOfType("t62", shop), (Triangles{{B, O, E}, {C, H, K}, {D, R, J}}));
    EXPECT_EQ(rightTrianglesOfType("5A", shop), (Triangles{{C, H, K}}));
    EXPECT_EQ(rightTrianglesOfType("17", shop), Triangles{});

    shop.settings.alternateBendSet = true;
    shop.settings.customerStyle101 = true;
    EXPECT_EQ(rightTrianglesOfType("5A", shop), (Triangles{{C, H, K}, {A, H, K}}));
    EXPECT_EQ(rightTrianglesOfType("35A", shop), (Triangles{{D, J, O}, {E, R, K}}));
    EXPECT_EQ(rightTrianglesOfType("19", shop), (Triangles{{B, H, K}, {B, H, K}}));
}

TEST(RightTriangles, OfACustomTypeReplaceTheBuiltInOnes) {
    Shop shop;
    CustomBendTypeRecord& custom = shop.customBendTypes.emplace_back();
    custom.typeCode = "3";
    // Two letters make no triangle, and neither does a triple with an X. Both are skipped without
    // ending the search, so slot 4 still counts, small letters included.
    custom.rightTriangles[0] = "CH";
    custom.rightTriangles[1] = "CXK";
    custom.rightTriangles[4] = "ajr";
    EXPECT_EQ(rightTrianglesOfType("3", shop), (Triangles{{A, J, R}}));
}

} // namespace
} // namespace torvik
