/*
 * Checks how a pick and a displacement change the length stored in a bar line. The pick finds the
 * nearest segment of the drawn bar, the segment leads to the leg's dimension, and the displacement
 * from base to end point is turned into stored units and added or taken off. The tests stretch the
 * same line several times, so the expected lengths build on one another. An answer has to be
 * scripted before the stretch that asks for it.
 */
#include <gmock/gmock.h>

#include "cad/bentbar/bent_bar.h"
#include "cad/bentbar/stretch_edit.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "support/bent_line.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

// Segments are numbered from 1. The pick at (-4, -20) lies beyond the corner (0, -12), which is
// the nearest point of both B and C, so the order of the legs decides.
TEST(NearestSegment, TakesTheNearestLegAndTheEarlierOfTwo) {
    const std::vector<Point> bar{{0, 0}, {0, -12}, {60, -12}, {60, 0}};
    const struct {
        Point pick;
        int segment;
    } cases[] = {// (-4, -20) is 8 from both B and C: the earlier wins
                 {{30, -11}, 2}, {{1, -5}, 1}, {{59, -3}, 3}, {{-4, -20}, 1}, {{30, -6}, 2}, {{62, -6}, 3}};
    for (const auto& [pick, segment] : cases) {
        EXPECT_EQ(nearestPolylineSegment(bar, pick).value().segment, segment) << pick.x << ',' << pick.y;
    }
    EXPECT_DOUBLE_EQ(nearestPolylineSegment(bar, {30, -11})->length, 60);
    // A single point makes no segment, so there is nothing to return.
    EXPECT_FALSE(nearestPolylineSegment({{1, 1}}, {}));
}

struct Stretch : testing::Test {
    StretchOutcome stretch(BarlineRecord& line, Point pick, Point base, Point to, Units units = imperialUnits) {
        // A line without a type is a straight bar and gets a plain stroke of 100. Other lines are
        // drawn in section first, so they must have a geometry or value() fails.
        const std::vector<Point> vertices =
            line.typ.blank()
                ? std::vector<Point>{{0, 0}, {100, 0}}
                : prepareBentBar(line, bentBarGeometryText(line, units, shop).value(), BarView::Section, units, shop)
                      .value()
                      .drawn.points;
        return barStretchEdit(pick, vertices, line, base, to, units, shop, prompter);
    }

    Shop shop = starterShop();
    ScriptedPrompter prompter;
};

TEST_F(Stretch, ChangesThePickedLegsDimension) {
    // Type 17 is drawn from the origin down B, along C and up D.
    BarlineRecord line = bentLine("17", dimsOf("B48 C240 D48"));
    // The pick is 1 inch from C. The 10 inches dragged are 40 quarter inches, and 240 + 40 = 280.
    EXPECT_TRUE(stretch(line, {30, -11}, {0, 0}, {10, 0}).done);
    EXPECT_EQ(line.dim[Dim::C], 280) << "10 inches to the right, without a question";

    prompter.answer("Decrease length?", Answer::Yes);
    EXPECT_TRUE(stretch(line, {30, -11}, {10, 0}, {0, 0}).done);
    EXPECT_EQ(line.dim[Dim::C], 240);
    // No turns the same downward drag into an increase: 48 + 5 x 4 = 68.
    prompter.answer("Decrease length?", Answer::No);
    EXPECT_TRUE(stretch(line, {1, -5}, {0, 5}, {0, 0}).done) << "straight down asks too";
    EXPECT_EQ(line.dim[Dim::B], 68);
    EXPECT_TRUE(stretch(line, {1, -5}, {0, 0}, {0, 5}).done) << "straight up does not";
    EXPECT_EQ(line.dim[Dim::B], 88);

    // A tenth of an inch is 0.4 of a stored unit, which comes to no change at all.
    const StretchOutcome tiny = stretch(line, {30, -11}, {0, 0}, {0.1, 0});
    EXPECT_FALSE(tiny.done);
    EXPECT_EQ(tiny.message, "The Length increase/decrease you just specified is zero!");

    prompter.answer("Decrease length?", Answer::Yes);
    // 20 inches are 80 units, more than the 48 that D has, so the line is left alone.
    const StretchOutcome tooShort = stretch(line, {59, -3}, {20, 0}, {0, 0});
    EXPECT_FALSE(tooShort.done);
    EXPECT_THAT(tooShort.message, testing::HasSubstr("longer than the original bar dimension"));
    EXPECT_EQ(line.dim[Dim::D], 48);
}

TEST_F(Stretch, RefusesLegsWithoutADimensionOfTheirOwn) {
    // The arc of a type 9 is drawn on its radius, and a type 2A leaves the plane: neither has a leg to stretch.
    for (BarlineRecord line : {bentLine("9", dimsOf("R192 H192")), bentLine("2A", dimsOf("A48 B240 J24"))}) {
        // The copy shows that a refusal changes no field of the line, not just the dimensions.
        const BarlineRecord before = line;
        const StretchOutcome outcome = stretch(line, {1, 1}, {0, 0}, {10, 0});
        EXPECT_FALSE(outcome.done) << line.typ.trimmed();
        EXPECT_FALSE(outcome.message.empty());
        EXPECT_EQ(line, before);
    }

    // With every bend drawn as its arc, the chord of the bend of a type 17 is a leg of its own.
    shop.cad.bentBarLegSteps = true;
    BarlineRecord line = bentLine("17", dimsOf("B48 C240 D48"));
    const PreparedBar bar = prepareBentBar(line, bentBarGeometryText(line, imperialUnits, shop).value(),
                                           BarView::Section, imperialUnits, shop)
                                .value();
    ASSERT_EQ(bar.path.legs[1].letter, 'X');
    // The middle of the chord is picked so that the nearest segment is the bend X and not the B or
    // C beside it.
    const Point chord = (bar.drawn.points[1] + bar.drawn.points[2]) * 0.5;
    EXPECT_FALSE(barStretchEdit(chord, bar.drawn.points, line, {0, 0}, {10, 0}, imperialUnits, shop, prompter).done);
    EXPECT_EQ(line.dim[Dim::B], 48);
}

TEST_F(Stretch, AStraightBarTakesItsTagLengthInWholeStoredUnits) {
    BarlineRecord line = bentLine("", {}, "15");
    line.tagLen = 3000;
    EXPECT_TRUE(stretch(line, {50, 0}, {0, 0}, {12.4, 0}, softMetricUnits).done);
    EXPECT_EQ(line.tagLen, 3010) << "3012 down to a multiple of 5";

    prompter.answer("Decrease length?", Answer::Yes);
    const StretchOutcome outcome = stretch(line, {50, 0}, {4000, 0}, {0, 0}, softMetricUnits);
    EXPECT_EQ(outcome.message, "The Length decrease you just specified is longer than the original bar length!");
    EXPECT_EQ(line.tagLen, 3010);
}

} // namespace
} // namespace torvik
