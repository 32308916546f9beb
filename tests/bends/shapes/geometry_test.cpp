/*
 * Checks the paths that pathOfShape builds for drawing a bar, whether flat, in space or as a
 * helix, and how tracePath turns them into points. Most tests hand expectPaths a table of type
 * code, dimensions and expected text; path() adds the fixture's units, shop and spiral form, and
 * pathText makes the result readable. Changing units, spirals or a setting midway affects the
 * calls that follow. Broader tests then run the built-in types with sound dimensions and with
 * random ones.
 */
#include "bends/geometry/geometry.h"

#include "bends/deduction/deduction.h"
#include "bends/geometry/trace.h"
#include "bends/legs/shape_table.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "sample_bars.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace torvik {
namespace {

// A flat path reads as letter and length, then the signed turn in degrees towards the next leg,
// with * before an arc. A spatial path reads as one displacement for each leg. A helix is neither,
// and std::get would throw on it, so a helix has to be compared as a BarPath.
std::string pathText(const std::optional<BarPath>& path) {
    if (!path) return "none";
    if (const auto* planar = std::get_if<PlanarPath>(&*path)) return legSequenceText(planar->legs);
    std::vector<std::string> steps;
    for (const SpatialStep& step : std::get<SpatialPath>(*path).steps) {
        steps.push_back(fmt::format("{}({},{},{})", step.letter, step.x, step.y, step.z));
    }
    return join(steps, " ");
}

/// Metric, so that the path shows the dimensions as they are given.
class Geometry : public testing::Test {
protected:
    std::optional<BarPath> path(const BendCode& code, std::string_view dims, const std::string& fieldBent = "") const {
        return pathOfShape({code, dimsOf(dims), fieldBent, 16, spirals}, units, shop);
    }

    void expectPaths(std::initializer_list<std::array<std::string_view, 3>> cases) const {
        for (const auto& [code, dims, text] : cases) EXPECT_EQ(pathText(path(code, dims)), text) << code << " " << dims;
    }

    Shop shop;
    Units units = softMetricUnits;
    SpiralForm spirals = SpiralForm::SideView;
};

// In TR1, H50 over C100 gives a slope of 30 degrees, and the last leg R25 is D20 + E5. In 48, K60
// leans D100 by 53 degrees and lifts it 80; the other 20 of H100 lean E50 by 24, and the middle
// turn of 103 completes 180. T52 gets E60 from the triangle of 36 and 48.
TEST_F(Geometry, OfFlatBars) {
    expectPaths({
        {"DT", "A1000", "A1000"},
        {"s1", "A10 B10", "none"},
        {"1A", "A10 B20 G10", "A10 +180 B20"},
        {"TR1", "B9 C100 D20 E5 H50", "B9 -30 C100 +30 R25"},
        {"48", "C1 D100 E50 F1 H100 K60", "C1 +53 D100 +103 E50 +24 F1"},
        {"74", "B1 C100 D100 E1 H50", "B1 +30 C100 -120 D100 +30 E1"},
        {"74", "B1 C100 E1 H50", "none"},
        {"35A", "C1 D100 H50", "none"},
        {"T7D", "C1 E1", "none"},
        {"T52", "A1 B1 F36 J48", "B1 -53 E60 +180 A1"},
    });
}

// The sweep of an arc comes from whatever the type gives. In 9, the rise H50 is R100 x (1 - cos
// 60), half of a sweep of 120 degrees. In 9B, the arc length 157 over R100 is 1.57 radians, or 90
// degrees. T3 halves O200 to R100 and adds the lap K157, another 90 degrees, to the full circle,
// hence 450.
TEST_F(Geometry, OfCurvedBars) {
    // S11 ends in a half circle as wide as O, so O10 needs a height of 5 and cannot fit into H3.
    // S30 works the other way round: C1100 over a sweep of 210 degrees gives R300.
    expectPaths({
        {"9", "H50 R100", "*R100 +120"},
        {"9B", "A9 B157 D7 G9 R100", "A9 +45 *R100 +90 D0 +45 G9"},
        {"9B", "B157 R100", "*R100 +90"},
        {"T3", "K157 O200", "*R100 +450"},
        {"84", "A157 B9 C50 J100 R100", "*R100 +90 F0 -90 B9 -29 F0 -16 *J100 -29 F0"},
        {"S11", "H30 O9", "D26 +0 *R4 +180 D26"},
        {"S11", "H3 O10", "none"},
        {"S30", "B100 C1100 D9 J50", "B100 -0 *R300 +210 D9"},
        {"S31", "B9 C314 D9 R200", "B9 +0 *R200 +90 D9"},
        {"SP1", "B9 D100 H300 R100", "B9 -0 *R100 -150 D100"},
        {"T42", "H100 K9 O300", "K9 -0 *R33 -180 D200 -0 *A42 -180 D200"},
        {"T46", "A9 B100 D9 F30 J20 K50 R40", "D9 +0 *R26 +120 B100 -53 E50 +180 A9"},
    });
}

// The overall O has to be B, whole pitches of J and a closing part. For 3F that is 2 + 30 + (8 + 4
// + 8) + 6 = 58. The 3A without F stops on top of its second crank, 2 + 30 + 8 + 4 = 44, and 3D
// stops after one slope, 2 + 30 + 8 + 6 = 46. O59 matches no such sum and gives no path.
TEST_F(Geometry, OfRepeatingBars) {
    // The side view of SP slants its E legs by half the pitch: 50 across B400 makes 403 long and
    // about 7 degrees off, hence turns of 172 and, for two slants together, 165.
    expectPaths({
        {"3F", "A1 B2 C10 D4 E5 F6 G7 H5 J30 K8 O58",
         "A1 +90 B2 -30 C10 +30 D4 +30 C10 -30 E5 -30 C10 +30 D4 +30 C10 -30 F6 +90 G7"},
        {"3A", "B2 C10 D4 E5 H5 J30 K8 O44 R2", "B2 -30 C10 +30 D4 +30 C10 -30 E5 -30 C10 +30 D4"},
        {"3A", "B2 C10 D4 E5 H5 J30 K8 O59", "none"},
        {"3D", "B2 C10 D4 E5 F6 H5 J30 K8 O46", "B2 -30 C10 +30 D4 +30 C10 -30 E5 -30 C10 +30 F6"},
        {"S4A", "A1 B2 C3 D4 F6 G7", "A1 -90 B2 -90 C3 +90 D4 +90 C3 -90 F6 -90 G7"},
        {"S4B", "A1 B2 C3 D4 E5 R1", "A1 +90 B2 +90 D4 +90 C3 -90 E5 -90 C3 +90 D4"},
        {"S4C", "B2 C3 D4 E5 F6 J9 O13", "B2 -90 D4 -90 C3 +90 E5 +90 C3 -90 D4 -90 F6"},
        {"9FX", "B2 C157 D4 J3 R100",
         "B2 +45 *R100 +90 F0 +45 B2 -90 D4 -90 B2 +45 *R100 +90 F0 +45 B2 -90 D4 -90 B2 +45 *R100 +90 F0 +45 B2"},
        {"SP", "A9 B400 C100 D4", "B400 -172 E403 +165 E403 -172 B400"},
        {"SP", "A9 B400 C100 D2", "none"},
    });
}

// Each step is a displacement in x, y and z. In 6B, C50 with a rise of H30 moves 40 along, from
// the 3-4-5 triangle.
TEST_F(Geometry, OfBarsThatLeaveThePlane) {
    expectPaths({
        {"2B", "A40 B100 G30", "A(0,-40,0) B(100,0,0) G(0,0,-30)"},
        {"6B", "A9 C50 H30 K20", "A(0,0,-9) C(40,30,0)"},
        {"6B", "A9 C50 H30", "none"},
        {"26B", "B1 C2 D3 E4 F5 H6", "B(0,0,1) C(0,2,0) D(3,-6,0) E(0,-4,0) F(0,0,5)"},
        {"25", "C50 D9 E20 H30 K20", "C(40,30,10) D(9,0,0) E(0,-30,10)"},
        {"74A", "C50 D50 H30 K80", "C(40,15,0) D(40,-15,0)"},
        {"SPR", "A1 H6 K7", "none"},
    });
    // With this setting, type 25 turns from a spatial path into a flat one of B and C.
    shop.settings.type25AltLegs = true;
    spirals = SpiralForm::Wound;
    expectPaths({
        {"25", "B1 C2", "B1 +90 C2"},
        {"SPR", "A1 H6 J1 K7", "K(7,0,0) H(0,6,0) K(-7,0,0) H(0,-6,16) K(7,0,0) H(0,6,0) K(-7,0,0) H(0,-6,0)"},
    });
    // The radius is half of B400, and the first numbers of the sections add up to the five turns
    // of D5. The middle section has the full pitch C100, the two end ones half of it.
    EXPECT_EQ(path("SP", "B400 C100 D5"), BarPath(HelixPath{200, {{2, 50}, {2, 100}, {1, 50}}}));
}

// Dimensions come in as quarter inches: B48 is 12 inches, or 304.8 mm, shown as 305. D144 of SP is
// three turns, as an imperial count is stored at 48 for each unit.
TEST_F(Geometry, OfAnImperialBarIsInMillimetres) {
    units = imperialUnits;
    expectPaths({
        {"17", "B48 C4800", "B305 +90 C30480"},
        {"2A", "B1200", "B(7620,0,0)"},
        {"SP", "A9 B40 C4 D144", "B254 -177 B254"},
    });
}

TEST_F(Geometry, OfCustomTypes) {
    // The texts give the size of each turn in radians and the bend codes its direction: in Q1,
    // code 1 turns AB by -90 and code 2 turns BC by +30. Code 4 in Q2 sends C straight out of the
    // plane. The custom 17 hides the built-in type of that name, and its code of 0 leaves it
    // without a path.
    shop.customBendTypes = {
        customType("Q1", "ABC", {"AB=PI/2", "BC=ARCSIN(H/C)"}, {1, 2}),
        customType("Q2", "ABCD", {"AB=1.5", "BC=1", "CD=PI/3"}, {2, 4, 1}),
        customType("Q3", "A", {}, {1}),
        customType("17", "AB", {"AB=1"}, {0}),
    };
    expectPaths({
        {"Q1", "A1 B2 C100 H50", "A1 -90 B2 +30 C100"},
        {"Q2", "A1 B2 C3 D100", "A(1,0,0) B(0,2,0) C(0,0,-3) D(-50,-87,0)"},
        {"Q3", "A100", "A100"},
        {"17", "A1 B2 C3", "none"},
    });
    EXPECT_FALSE(bendTypeHasArc("Q1", shop));
    EXPECT_TRUE(bendTypeHasArc("Q2", shop));
    EXPECT_FALSE(isDrawableBendType("17", shop));
}

// The lengths are powers of two, so a sum shows which legs were joined: C7 is A1 + B2 + C4, and
// C28 is C4 + D8 + G16. Marked legs must form a run from an end of the bar; C alone, or A and C
// with B unmarked between them, gives no path.
TEST_F(Geometry, StraightensFieldBentEndLegs) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"A", "B3 +90 C4 +90 D8 +90 G16"},
        {"AB", "C7 +90 D8 +90 G16"},
        {"AG", "B3 +90 C4 +90 D24"},
        {"DG", "A1 +90 B2 +90 C28"},
        {"C", "none"},
        {"AC", "none"},
    };
    for (const auto& [marked, legs] : cases) EXPECT_EQ(pathText(path("S6", "A1 B2 C4 D8 G16", marked)), legs) << marked;
    EXPECT_EQ(pathText(path("S6", "B2", "B")), "none");
}

TEST_F(Geometry, OfALineHeedsItsMarksAndTheAllowedSizes) {
    BarlineRecord line;
    line.szGr = "16";
    line.typ = "17";
    line.dim = dimsOf("B1 C2 D4");
    // A negative value marks no leg. The value 2 set below marks B, which is then joined to C as
    // C3.
    line.holdDims = -2;
    EXPECT_EQ(pathText(legSequenceGeometry(line, units, shop)), "B1 +90 C2 +90 D4");
    line.holdDims = 2;
    // A soft metric 16 is a #5, so this list lets it through. The empty entry in the next list
    // leads to no path, although 5 is still named in it.
    shop.settings.allowedBarSizes = "4,5";
    EXPECT_EQ(pathText(legSequenceGeometry(line, units, shop)), "C3 +90 D4");
    shop.settings.allowedBarSizes = "4,,5";
    EXPECT_EQ(pathText(legSequenceGeometry(line, units, shop)), "none");
}

TEST_F(Geometry, EveryDrawableTypeHasAPath) {
    spirals = SpiralForm::Wound;
    for (const std::string& code : builtInTypesWithPath()) {
        EXPECT_TRUE(isDrawableBendType(code, shop)) << code;
        // The sound dimensions are quarter inches, so this takes imperialUnits and not the metric
        // units of the fixture.
        EXPECT_TRUE(pathOfShape({code, soundDims(code), "", 2, spirals}, imperialUnits, shop)) << code;
    }
    for (const char* code : {"", "sp", "555"}) EXPECT_TRUE(isDrawableBendType(code, shop)) << code;
    for (const char* code : {"c", "2C", "10A", "26C", "80", "SPS", "ST", "GU", "UX"}) {
        EXPECT_FALSE(isDrawableBendType(code, shop)) << code;
    }
}

// The trace starts at the origin, so the distance of its last point from there is the gap in the
// tie. Many rows use 3-4-5 triangles to keep the slopes exact; the tolerance of 8 is for
// whole-number lengths such as H212, which stands for 300 over the square root of 2.
TEST_F(Geometry, ClosedTiesClose) {
    // Without their hooks, so that the two ends meet.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"T1 T2 T6 T10 41", "B400 C300 D400 E300"},
        {"T3C T3D T3F T3J", "C300"},
        {"T3K", "B300 C300 H212"},
        {"T3L T3P", "B400 C300 D200 K150"},
        {"T4 T4A", "B500 C500 D500 E500 H300 K400"},
        {"T7 T7B T8", "B300 C700 D500 E300 H300"},
        {"T35", "B300 C300 D500 E700 H300"},
        {"T11", "B500 C700 D100 E500 F400 H400"},
        {"T12 T13", "B500 C800 D500 H300 K400"},
        {"T3 T3A", "O600"},
    };
    for (const auto& [codes, dims] : cases) {
        for (const std::string& code : split(codes, ' ')) {
            const PathPoint end = tracePath(path(code, dims).value()).back().points.back();
            EXPECT_LT(std::hypot(end.x, end.y), 8) << code;
        }
    }
}

TEST_F(Geometry, AnyDimensionsGiveAResultOrARefusal) {
    std::vector<std::string> codes = builtInTypesWithPath();
    for (const ShapeRow* row : allShapeRows()) codes.push_back(split(row->codes, ' ').front());
    // 0 and 100 are listed twice, so that absent legs and equal legs come up more often. The two
    // extremes must stay last, because the choice below cuts them off by position.
    constexpr Length values[] = {0, 0, 1, 2, 50, 100, 100, -7, 40'000, longestMeasurable, INT32_MAX, INT32_MIN};
    // The seed is fixed and the standard defines the sequence of this generator, so a failure can
    // be repeated.
    std::mt19937 random(1);
    for (const std::string& code : codes) {
        for (int round = 0; round < 30; ++round) {
            ShapeInput shape{code, {}, "", 16, round % 3 == 0 ? SpiralForm::Wound : SpiralForm::SideView};
            // The first 20 rounds draw from ten values, and the last 10 rounds from all twelve.
            const std::size_t choices = std::size(values) - (round < 20 ? 2 : 0);
            for (const Dim dim : allDims) shape.dims[dim] = values[random() % choices];
            // Units change with every round and the spiral form follows a cycle of three, so six
            // rounds cover each pairing.
            const Units either = round % 2 == 0 ? imperialUnits : imperialUnits.with(LengthUnit::Metric);

            EXPECT_GE(bendDeductionCompute(code, 5, shape.dims, 400, either, shop).length, -102) << code;
            const std::optional<BarPath> drawn = pathOfShape(shape, either, shop);
            if (!drawn) continue;
            for (const TracedLeg& leg : tracePath(*drawn, {restingHeading(*drawn), 20})) {
                // A sum is finite only if both parts are, so one check covers x and y.
                ASSERT_TRUE(std::isfinite(leg.points.back().x + leg.points.back().y)) << code;
            }
        }
    }
}

// A runs 100 back from the origin, and its hook drops the body to y = -50. B then goes from x =
// -100 to 900, and the second hook returns to y = 0, where G runs back 100 and ends at 800. The
// body keeps exactly two points and its full 1000, so no part of a hook's offset lands on it.
TEST_F(Geometry, TraceOpensHooksOnTheirOwnLeg) {
    const BarPath hooked = path("1", "A100 B1000 G100").value();
    const std::vector<TracedLeg> legs = tracePath(hooked, {restingHeading(hooked), 50});
    ASSERT_EQ(legs.size(), 3U);
    const TracedLeg& body = legs[1];
    ASSERT_EQ(body.points.size(), 2U);
    EXPECT_EQ(body.letter, 'B');
    EXPECT_NEAR(body.points[1].x - body.points[0].x, 1000, 1e-6);
    EXPECT_NEAR(body.points[0].y, -50, 1e-6);
    EXPECT_NEAR(legs[2].points.back().x, 800, 1e-6);
    EXPECT_NEAR(legs[2].points.back().y, 0, 1e-6);
}

} // namespace
} // namespace torvik
