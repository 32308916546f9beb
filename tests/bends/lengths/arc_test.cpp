/*
 * Solves a circular arc from whichever of its length, radius, chord and rise are given, where 0
 * stands for a measure not known. The tests take the pairs in turn, then surplus measures, then
 * impossible ones, which must come back unchanged.
 */
#include "bends/lengths/arc.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(Arc, AnyTwoMeasuresGiveTheOthers) {
    // Radius 1000 and rise 200: chord 2 x 600, length 4 x atan(1/3) x 1000.
    constexpr Arc whole{1287, 1000, 1200, 200};
    constexpr std::array measures = {&Arc::length, &Arc::radius, &Arc::chord, &Arc::rise};
    for (std::size_t first = 0; first < measures.size(); ++first) {
        for (std::size_t second = first + 1; second < measures.size(); ++second) {
            Arc typed;
            // Pointers to members let one loop fill two fields and leave the others at 0; the six
            // pairs come from the two outer loops.
            for (const auto measure : {measures[first], measures[second]}) typed.*measure = whole.*measure;
            const Arc solved = solveArcInt(typed);
            for (const auto measure : measures) EXPECT_NEAR(solved.*measure, whole.*measure, 1) << first << second;
        }
    }
}

TEST(Arc, OfThreeMeasuresOneIsWorkedOutAnewAndFourAreKept) {
    // Length and radius win over the odd third measure: the angle is 1 radian, so the chord is 200
    // x sin(0.5) = 96 and the rise 12. With four measures given nothing is missing, and they stay
    // even though they disagree.
    EXPECT_EQ(solveArcInt({100, 100, 0, 77}), (Arc{100, 100, 96, 12}));
    EXPECT_EQ(solveArcInt({100, 100, 77, 0}), (Arc{100, 100, 96, 12}));
    EXPECT_EQ(solveArcInt({100, 100, 77, 77}), (Arc{100, 100, 77, 77}));
}

TEST(Arc, MeasuresThatMakeNoArcAreLeftAlone) {
    // The first chord is longer than the diameter of 200, and the fourth radius is negative. The
    // last would need a radius of about 5 x 10^17, far beyond 32 bits.
    for (const Arc& arc :
         {Arc{0, 100, 201, 0}, Arc{0, 100, 0, 100}, Arc{100, 0, 0, 158}, Arc{100, -5, 0, 0}, Arc{0, 0, 2e9, 1}}) {
        EXPECT_EQ(solveArcInt(arc), arc);
    }
}

TEST(Arc, AFlatMetricArcGetsItsLargeRadius) {
    // Roughly the length squared over 8 times the rise, 50000. In so flat an arc a small rounding
    // moves the radius a good deal, hence the wide tolerance.
    EXPECT_NEAR(solveArcInt({.length = 12000, .rise = 360}).radius, 49940, 150);
}

} // namespace
} // namespace torvik
