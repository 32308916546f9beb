/*
 * Computes the bars of beams, columns, piers, stiffeners, footings and wall panels from numbered
 * answers, and compares them with figures that follow from the spans, covers and spacings. The
 * answer sets near the top describe sound elements; a test joins a few more answers to them, and
 * where an input occurs twice the later answer is stored last. The fixture turns answers into a
 * function line with element, works it out with compute, and reads it back as bars or as counted
 * notes. Both steps use the fixture's units and the shop, so a test that changes the units does so
 * before it builds a line. Some helpers are also tested directly, such as the spacing of ties, the
 * places of column bars and the area of a panel. The last test feeds in spoilt answers and only
 * asks that the lines stay sensible.
 */
#include <algorithm>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "barlist/functions/columns/bar_positions.h"
#include "barlist/functions/columns/vertical_bars.h"
#include "barlist/functions/inputs.h"
#include "barlist/functions/panels/diagonal_bars.h"
#include "barlist/functions/panels/panel_area.h"
#include "barlist/functions/panels/stiffener_places.h"
#include "barlist/functions/prompts/prompt.h"
#include "barlist/functions/steps/tie_zones.h"
#include "core/records/release_record.h"
#include "support/function_lines.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

// In the quarter inches that feet counts in an imperial job: inches(1) is 4 and feet(1) is 48.
// Bare figures such as 528 in the tests below are in the same unit, here 11-00.
constexpr Length inches(int count) {
    return feet(0, count);
}

// Takes the left side by value, so the shared answer sets stay as they are. Nothing is merged: an
// input in both sides is stored twice, and twoSpans + {{1, 52}} ends up with 52 in input 1.
Answers operator+(Answers answers, const Answers& more) {
    answers.insert(answers.end(), more.begin(), more.end());
    return answers;
}

class Elements : public testing::Test {
protected:
    Elements() {
        // Notes are compared as written, so the defaults are set here for both where they stand
        // and their case. A test of the other behaviour turns a setting back.
        shop.settings.commentStaysOnLine = true;
        shop.cad.upperCaseDescriptions = false;
    }

    // Unlike a bare call of storeInputValue, this makes a refused answer fail the test and names
    // its input, so that a mistyped answer does not pass for a result. A textInput of 0 means that
    // there is no text to store.
    BarlineRecord element(std::string_view code, const Answers& answers, int textInput = 0,
                          std::string_view text = "") const {
        BarlineRecord line = functionLine(code, "");
        for (const auto& [input, value] : answers)
            EXPECT_TRUE(storeInputValue(line, input, value, units, shop)) << input;
        if (textInput != 0) storeInputText(line, textInput, text);
        return line;
    }
    GeneratedLines compute(const BarlineRecord& line) const { return fcnLineCompute(line, release, units, shop); }
    Texts bars(std::string_view code, const Answers& answers) const {
        return barsOf(compute(element(code, answers)).lines);
    }

    /// "4 GB5 TIES @6"", for each line.
    Texts counted(const BarlineRecord& line) const {
        // A note can run on from comment into commentExpanded, and the two are joined without a
        // space.
        Texts texts;
        for (const BarlineRecord& made : compute(line).lines)
            texts.push_back(std::to_string(made.qty) + " " + made.comment.trimmed() + made.commentExpanded.trimmed());
        return texts;
    }

    Shop shop = starterShop();
    ReleaseRecord release;
    Units units = imperialUnits;
};

// clang-format off
const Answers twoSpans = {{1, 51}, {2, inches(2)}, {3, feet(1)}, {4, feet(20)}, {5, feet(1)}, {12, feet(20)},
    {51, feet(1)}, {6, feet(2)}, {7, feet(1)}, {9, 6}, {10, 6}, {11, feet(1)}, {31, 2}, {32, 2}};
// Meant to be added to an answer set with spans: on its own it holds no span length.
const Answers beamTies = {{13, 3}, {14, feet(1)}, {15, feet(2)}, {16, 8}, {17, 8}, {18, 8}, {19, 8}, {20, 4},
    {21, inches(6)}, {24, feet(1)}, {44, inches(2)}, {45, inches(2)}};
// A column 18 by 18 inches and 12-00 high, with #8 bars, two a face, lapped 3-04. sameAbove puts
// the same column on top of it.
const Answers storey = {{1, inches(18)}, {2, inches(18)}, {3, 6}, {10, feet(12)}, {11, 8}, {15, feet(3, 4)}, {17, 2},
    {18, 2}, {33, 3}};
const Answers sameAbove = {{4, inches(18)}, {5, inches(18)}, {16, 8}, {25, 2}, {26, 2}};
const Answers columnTies = {{35, inches(2)}, {36, inches(4)}, {37, feet(2)}, {38, feet(1)}, {45, inches(6)}, {46, feet(2)}};
const Answers pier = {{1, feet(30)}, {2, inches(3)}, {3, inches(3)}, {4, feet(2, 6)}, {5, inches(3)}, {7, 8}, {8, 8},
    {43, inches(6)}, {44, feet(4)}, {45, feet(1)}, {55, 4}};
const Answers stripFooting = {{3, feet(2)}, {4, feet(1)}, {33, feet(50, 6)}, {22, inches(3)}, {23, inches(3)},
    {24, inches(3)}, {11, 3}, {12, 5}, {13, feet(20)}, {14, feet(2)}, {19, 4}, {20, feet(1)}, {27, 5}, {28, feet(2)},
    {38, feet(2, 6)}};
const Answers plainPanel = {{1, feet(20)}, {2, feet(12)}, {3, inches(2)}};
const Answers panelMats = {{6, 4}, {7, 4}, {8, feet(2)}, {9, feet(2)}, {33, feet(1, 10)}};
const Answers door = {{13, feet(3)}, {14, feet(7)}, {15, feet(4)}};
// clang-format on

TEST(TieZones, ZonesFollowEachOtherAndOneFillsTheRest) {
    // A zone is a quantity, a spacing and a distance. Zero for the quantity or the distance leaves
    // that one open.
    struct Case {
        const char* name;
        std::vector<TieZone> zones;
        std::vector<int> counts;
    };
    // A tie where two zones meet is counted once. In 10-00, each 2-00 end at 6 inches takes 4
    // spaces and 5 ties; the 6-00 between them has 7 places at 1-00, of which the ends already
    // hold two, so 5 are left. By quantity, 3 at 6 inches reach 1-00, 2 more reach 3-00, and the
    // last zone fills the remaining 7-00 with 7.
    const Case cases[] = {
        {"one spacing", {{0, feet(1)}}, {11}},
        {"both ends by distance", {{0, inches(6), feet(2)}, {0, feet(1)}, {0, inches(6), feet(2)}}, {5, 5, 5}},
        {"by quantity", {{3, inches(6)}, {2, feet(1)}, {0, feet(1)}}, {3, 2, 7}},
        {"all by distance", {{0, inches(6), feet(2)}, {0, feet(1), feet(8)}}, {5, 8}},
        {"an untied middle", {{0, inches(6), feet(2)}, {}, {0, inches(6), feet(2)}}, {5, 0, 5}},
        {"a distance past the end", {{0, feet(1), feet(50)}, {0, feet(1)}}, {11, 0}},
        {"the widest spacing fills", {{0, inches(4)}, {0, feet(1)}}, {0, 11}},
    };
    for (const Case& c : cases) EXPECT_EQ(tieZoneCounts(feet(10), c.zones), c.counts) << c.name;
}

TEST_F(Elements, ABeamIsLappedSpanBySpanAndJoinedUpToALength) {
    // Top bars lap in midspan: 0-10 of the support, 10-00 of the span and half the 2-00 lap make
    // 11-10. The bar over the middle support is 10-00 + 1-00 + 10-00 + 2-00 = 23-00.
    EXPECT_EQ(bars("BEAM", twoSpans), (Texts{"2 x type 2 A1-0 B11-10", "2 x 23-0", "2 x type 2 A1-0 B21-10",
                                             "2 x type 2 A1-0 B11-10", "2 x type 2 A1-0 B21-10"}));
    // Three supports of 1-00 and two spans of 20-00 are 43-00, and 2 inches off each end leaves
    // 42-8. With both hooks that is 44-08, within the 50-00 of input 25.
    EXPECT_EQ(bars("BEAM", twoSpans + Answers{{25, feet(50)}}),
              (Texts{"2 x type 2 A1-0 B42-8 G1-0", "2 x type 2 A1-0 B42-8 G1-0"}));
    // One span this time: 20-00 and two supports, less 4 inches, although the answers for the
    // second span are still there.
    EXPECT_EQ(bars("BEAM", twoSpans + Answers{{1, 53}, {34, 1}}), (Texts{"2 x type 2 A1-0 B21-8 G1-0", "2 x 21-8"}));
    // Three spans in style 2: the end bars lap in the middle span, whose bottom bars are embedded.
    EXPECT_EQ(bars("BEAM", twoSpans + Answers{{1, 52}, {52, feet(20)}, {53, feet(1)}}),
              (Texts{"2 x type 2 A1-0 B32-10", "2 x type 2 A1-0 B21-10", "2 x 22-0", "2 x type 2 A1-0 B32-10",
                     "2 x type 2 A1-0 B21-10"}));
}

TEST_F(Elements, BeamTiesRunFromBothSupports) {
    const BarlineRecord beam = element("BEAM", beamTies + Answers{{1, 51}, {4, feet(20)}, {42, 2}, {46, 2}, {48, 3}});
    // Four ties at 6 inches take 2-00 at each end of the 20-00 span, and 16 at 12 inches fill the
    // rest. There is one cap for each tie: 2 + 4 + 16 + 4 = 26.
    EXPECT_EQ(counted(beam), (Texts{"2 GB5 STIR over LT supp", "4 GB5 STIRRUPS @6\"", "16 GB5 STIRRUPS @12\"",
                                    "4 GB5 STIRRUPS @6\"", "26 GB5 Beam Caps"}));
    const auto lines = compute(beam).lines;
    EXPECT_EQ(marksOf(lines).back(), "3GB5-2");
    // The 2-00 and the 1-00 of the section, each less 2 inches on both sides. The cap spans the
    // narrower way.
    EXPECT_EQ(lines.front().dim[Dim::B], feet(1, 8));
    EXPECT_EQ(lines.front().dim[Dim::C], inches(8));
    EXPECT_EQ(lines.back().dim[Dim::B], inches(8));
}

TEST_F(Elements, JoiningBeamBarsKeepsTheNotesOfTheTies) {
    shop.settings.commentStaysOnLine = false;
    const Texts lines = counted(element("BEAM", twoSpans + beamTies + Answers{{25, feet(50)}, {47, 1}}));
    // A line of quantity 0 carries only a note. Both must still be there after the main bars have
    // been joined.
    EXPECT_EQ(std::ranges::count(lines, "0 GB5 TIES @12\""), 2);
}

TEST_F(Elements, ColumnBarsContinueStopOrGetDowels) {
    // A cranked bar still climbs the whole storey, B11-0 and C1-0, before its lap of 3-04, so it
    // adds up to the 15-4 of the straight one. A 1 in input 15 is not a length but asks for
    // couplers, which are listed as bars of no length. An extra bar above gets a dowel of 2-00
    // down and 3-04 up, 5-4.
    const std::tuple<const char*, Answers, Texts> cases[] = {
        {"cranked", sameAbove, {"4 x type 3 B11-0 C1-0 D3-4"}},
        {"small bars lap straight", sameAbove + Answers{{11, 5}, {16, 5}}, {"4 x 15-4"}},
        {"coupled", sameAbove + Answers{{15, 1}, {13, feet(2)}}, {"4 x 13-11", "4 x 0-0"}},
        {"the top storey", {{29, inches(2)}, {30, 90}, {32, 91}}, {"4 x type 8 A1-4 B11-10 G1-4"}},
        {"more bars above", sameAbove + Answers{{25, 3}, {28, feet(2)}}, {"4 x type 3 B11-0 C1-0 D3-4", "2 x 5-4"}},
        {"fewer bars above", sameAbove + Answers{{11, 5}, {16, 5}, {17, 3}, {31, feet(2)}}, {"4 x 14-0", "2 x 14-0"}},
    };
    for (const auto& [name, answers, expected] : cases) EXPECT_EQ(bars("COLM", storey + answers), expected) << name;
    // The bar above is a #7 here, so the coupler is named by both sizes, on the line of the bars
    // as well as on its own.
    EXPECT_EQ(counted(element("COLM", storey + sameAbove + Answers{{15, 1}, {16, 7}})),
              (Texts{"4 VB use #8-#7 TRAN CPLR", "4 #8-#7 TRAN CPLR"}));
    // Only that it is refused matters here, not the wording.
    EXPECT_FALSE(compute(element("COLM", storey + Answers{{18, 1}})).refusal.empty());
}

/// The labels of the bars of a layout, and their kinds, bar by bar.
std::pair<Texts, std::vector<ColumnBarKind>> labelsAndKinds(const std::vector<ColumnBarPosition>& bars) {
    std::pair<Texts, std::vector<ColumnBarKind>> seen;
    for (const ColumnBarPosition& bar : bars) {
        seen.first.push_back(bar.label);
        seen.second.push_back(bar.kind);
    }
    return seen;
}

TEST_F(Elements, ColumnBarsKnowTheirPathAndTheLabelOfTheirLine) {
    using enum ColumnBarKind;
    // 18 by 18 inches, 1 1/2 inches clear to #4 ties: the bars stand 1 3/4 inches in, 14 1/2 inches apart at the
    // corners. Four #8 a face below (x 7, 26.33, 45.67 and 65 quarters), three above (7, 36 and 65).
    const Answers fourUnderThree = {{17, 4}, {18, 4}, {25, 3}, {26, 3}, {31, feet(3, 4)}, {33, 4}};
    const ColmInputs column = colmInputsUnpack(element("COLM", storey + sameAbove + fourUnderThree), units, shop);
    const ColumnVerticalBars laid = colmVerticalBarsLaidOut(column, units, shop);
    ASSERT_EQ(laid.lines.size(), 3U);
    // The corners lap their corners, cranked by two diameters. The bars next to a corner on faces 1 and 3 and their
    // opposites take the middle bar above, 9 2/3 quarters away: cranked by 17 2/3, rising 106 from 470. The other
    // four project, on a crank of a #8 and a #4 that the column above asks no offset of.
    const auto dims = [](const BarlineRecord& line) {
        return std::vector<Length>{line.dim[Dim::B], line.dim[Dim::C], line.dim[Dim::D], line.dim[Dim::H]};
    };
    // A crank rises six times its offset and ends at the floor, 576. An offset of 8 therefore
    // rises 48 from 528, and one of 6 rises 36 from 540.
    EXPECT_EQ(dims(laid.lines[0]), (std::vector<Length>{528, 48, 160, 8}));
    // C is measured along the slope: a rise of 106 and an offset of 17 2/3 give 107.
    EXPECT_EQ(dims(laid.lines[1]), (std::vector<Length>{470, 107, 160, 18}));
    EXPECT_EQ(dims(laid.lines[2]), (std::vector<Length>{540, 36, 160, 6}));
    EXPECT_EQ(laid.lines[2].comment.trimmed(), "VB proj abv FF");
    // Four bars a face share their corners, so there are twelve, split evenly over the three
    // lines.
    for (const BarlineRecord& line : laid.lines) EXPECT_EQ(line.qty, 4);
    // Faces 1 and 2 from low x, then the bars between the corners of faces 3 and 4 from low y.
    EXPECT_EQ(labelsAndKinds(laid.column),
              (std::pair{Texts{"1", "2", "3", "1", "1", "2", "3", "1", "2", "3", "2", "3"},
                         std::vector{Continues, Continues, Projects, Continues, Continues, Continues, Projects,
                                     Continues, Continues, Projects, Continues, Projects}}));
    EXPECT_EQ(laid.column[0].partner, 0);
    // A partner is a position in the other layout, and the two sides must point at each other: 8
    // here, 6 above.
    EXPECT_EQ(laid.column[8].partner, 6);
    EXPECT_EQ(laid.above[6].partner, 8);
    // Heights count from the floor below: the crank starts at 528, ends at 576, and the lap of 160
    // takes the bar to 736.
    EXPECT_THAT(laid.column[0].points,
                testing::ElementsAre(Point{7, 7, 0}, Point{7, 7, 528}, Point{12, 7, 576}, Point{12, 7, 736}));
    // A projecting bar is marked as cranked, yet its path keeps to its own x.
    EXPECT_DOUBLE_EQ(laid.column[2].points[2].x, laid.column[2].x);
    EXPECT_TRUE(laid.column[2].cranked);
    // Bars below carry up into the eight above, so none needs a dowel.
    EXPECT_EQ(labelsAndKinds(laid.above).second, std::vector<ColumnBarKind>(8, None));
    // The plain function and the one that also returns the layouts must agree on the lines, or a
    // drawing would differ from the list.
    EXPECT_EQ(laid.lines, colmVerticalBars(column, units, shop));

    // Two a face under three: the four bars above between the corners stand on dowels 2-00 down, to the lap's end.
    const Answers twoUnderThree = {{25, 3}, {26, 3}, {28, feet(2)}, {33, 4}};
    const ColumnVerticalBars dowelled = colmVerticalBarsLaidOut(
        colmInputsUnpack(element("COLM", storey + sameAbove + twoUnderThree), units, shop), units, shop);
    EXPECT_EQ(barsOf(dowelled.lines), (Texts{"4 x type 3 B11-0 C1-0 D3-4", "4 x 5-4"}));
    EXPECT_EQ(labelsAndKinds(dowelled.column).first, (Texts{"1", "1", "1", "1"}));
    // A label stays empty where a bar from below takes the place; only the four dowels, on the
    // second line, are labelled.
    EXPECT_EQ(labelsAndKinds(dowelled.above),
              (std::pair{Texts{"", "2", "", "", "2", "", "2", "2"},
                         std::vector{None, Dowel, None, None, Dowel, None, Dowel, Dowel}}));
    // From 96 below the floor at 576 to 160 above it, 256 in all, which is the 5-4 of the line.
    EXPECT_THAT(dowelled.above[1].points, testing::ElementsAre(Point{36, 7, 480}, Point{36, 7, 736}));

    // A column above set an inch to the right keeps its own layout; its dowels stand where it does.
    const ColumnVerticalBars offset = colmVerticalBarsLaidOut(
        colmInputsUnpack(element("COLM", storey + sameAbove + twoUnderThree + Answers{{6, inches(1)}}), units, shop),
        units, shop);
    EXPECT_DOUBLE_EQ(offset.above[1].x, 36);
    EXPECT_EQ(offset.above[1].kind, Dowel);
    // x is measured in the column above, but points in the column below, hence the inch, 4
    // quarters, between them.
    EXPECT_DOUBLE_EQ(offset.above[1].points.front().x, 36 + 4);

    // The top storey: 2 inches under the floor, hooks of 1-04 that turn 90 towards the middle and 91 away from it.
    const ColumnVerticalBars top = colmVerticalBarsLaidOut(
        colmInputsUnpack(element("COLM", storey + Answers{{29, inches(2)}, {30, 90}, {32, 91}}), units, shop), units,
        shop);
    // The path ends at 568, 2 inches under the 576 of the floor, and starts and ends with a hook
    // of 64.
    EXPECT_THAT(top.column[0].points, testing::ElementsAre(Point{6.75 - 64, 6.75, 0}, Point{6.75, 6.75, 0},
                                                           Point{6.75, 6.75, 568}, Point{6.75 + 64, 6.75, 568}));
    // The opposite side mirrors the first: 72 - 6.75 is 65.25, and away from the middle is now
    // towards higher x.
    EXPECT_DOUBLE_EQ(top.column[1].points.front().x, 65.25 + 64);
    EXPECT_EQ(top.column[1].kind, ColumnBarKind::Stops);
}

TEST_F(Elements, ColumnTiesAreListedFromTheFloorUp) {
    // 2-00 at 4 inches is 6 spaces and 7 ties, and 2-00 at 6 inches is 4 spaces and 5 ties. The
    // middle only adds the ties between those two zones, as their end ties are already counted.
    EXPECT_EQ(counted(element("COLM", storey + sameAbove + columnTies)),
              (Texts{"4 VB lap w/above bar", "7 TIES bottom ties @4\"", "7 Col TIES @12\"", "5 TIES bm/slab @6\""}));
    // The lap reaches 1-02 above the bottom zone.
    EXPECT_EQ(counted(element("COLM", storey + sameAbove + columnTies + Answers{{39, inches(6)}})).at(2),
              "3 TIES over vb1lap @6\"");
}

TEST_F(Elements, EveryOfferedTieTypeHasAtLeastTheLengthOfItsOutline) {
    // The length must be more than the outline, since the hooks come on top, and less than four
    // times it, which catches a dimension that is counted twice or in the wrong unit. The ASSERT
    // leaves only this lambda, so the other types are still tried, and it keeps back() away from
    // the lines of a refused element.
    const auto expectTies = [&](const BarlineRecord& line, const std::string& type, Length outline) {
        const GeneratedLines made = compute(line);
        ASSERT_EQ(made.refusal, "") << type;
        EXPECT_GT(made.lines.back().tagLen, outline) << type;
        EXPECT_LT(made.lines.back().tagLen, 4 * outline) << type;
    };
    // 18 inches less 1 1/2 on each side is 15, and four such sides are the 5-00 outline.
    for (const std::string type : {"T1", "T2", "T20", "T21", "B1", "B2", "B3", "B4", "B5", "T1A", "T28"})
        expectTies(element("COLM", storey + columnTies, 34, type), type, feet(5));
    for (const std::string type : {"1", "2", "3", "3A", "3B", "4", "12"})
        expectTies(element("DRPR", pier, 53, type), type, feet(5));
    const Answers span = beamTies + Answers{{4, feet(20)}};
    // A closed tie of 1-08 by 0-08 is 4-08 around. The open stirrups of the next loop lack one
    // short side, which leaves 4-00.
    for (const int type : {1, 6, 7, 8}) expectTies(element("BEAM", span + Answers{{47, type}}), "T", feet(4, 8));
    for (int type = 1; type <= 9; ++type) expectTies(element("BEAM", span + Answers{{48, type}}), "S", feet(4));
}

TEST(ColumnBars, SecondBarsAreSpreadOverTheFaces) {
    // Gives the positions of the second bars in layout order: the two faces of n bars first, then
    // the bars between the corners of the other two faces.
    const auto flagged = [](int n, int m, int quantity) {
        std::vector<int> positions;
        int position = 0;
        for (const ColumnBarPosition& bar : colmBarPositions({96, 96, n, m, quantity}, imperialUnits)) {
            if (bar.secondBar) positions.push_back(position);
            ++position;
        }
        return positions;
    };
    // Positions 0 to 4 and 5 to 9 are the faces of five, and 10 and 11 stand between them. The
    // three second bars go to three different faces.
    EXPECT_EQ(flagged(5, 3, 3), (std::vector{1, 8, 10}));
    EXPECT_EQ(flagged(4, 2, 3), (std::vector{1, 2, 6}));
    // With two bars a face there are only corners, and a corner is never made a second bar, so the
    // quantity of 3 has no effect.
    EXPECT_EQ(flagged(2, 2, 3), std::vector<int>{});
    // Corners come first, then the bars within the faces of n, then those between them.
    EXPECT_EQ(colmBarVisitOrder({.n = 4, .m = 3}), (std::vector{0, 3, 4, 7, 1, 2, 5, 6, 8, 9}));
    // A #10 of the metric series is 3/8 inch thick, also in a job measured in feet.
    EXPECT_NEAR(colmBarPositions({96, 96, 2, 2, 0, 6, 10}, imperialUnits.with(SizeMode::SoftMetric))[0].x, 6.79, 0.01);
}

TEST_F(Elements, StiffenersHaveVerticalsZonesAndCaps) {
    const Answers cage = {{1, 6}, {2, feet(1)}, {3, feet(10)}, {26, 5}, {29, 3}, {35, inches(6)}};
    // The lower 2-00 at 4 inches has 7 ties and the other 8-00 at 12 inches adds 8; each of the 15
    // gets a cap.
    EXPECT_EQ(counted(element("STIF", cage + Answers{{28, 6}, {33, 2}, {38, inches(4)}, {39, feet(2)}, {46, feet(1)}})),
              (Texts{"4 Stiffener 1 Vert Edge", "8 Stiffener 1 Verts", "7 St 1 Bot TIES @4\"", "8 St 1 Top TIES @12\"",
                     "15 St 1 Tie caps"}));

    const BarlineRecord two = element("STIF", cage + Answers{{8, feet(1)}, {9, feet(20)}, {38, feet(1)}});
    EXPECT_EQ(counted(two).back(), "21 St 2 TIES @12\"");
    // The function line that comes back must give the same bars when it is computed again, or
    // regenerating a list would change it.
    EXPECT_EQ(counted(compute(two).functionLine), counted(two));

    // A lone middle zone is closed up for the first stiffener, and only gets its distance from the second.
    const BarlineRecord middle = element("STIF", cage + Answers{{8, feet(1)}, {9, feet(4)}, {42, feet(1)}});
    // Computed from the function line that came back, so the zones as they were stored count:
    // 10-00 at 12 inches is 11 ties and 4-00 is 5.
    EXPECT_EQ(counted(compute(middle).functionLine),
              (Texts{"12 Stiffener 1 Verts", "11 St 1 TIES @12\"", "5 St 2 TIES @12\""}));
}

TEST_F(Elements, APierHasTiesOrASpiral) {
    // 30-00 less 3 inches at both ends leaves 29-06. The top 4-00 at 6 inches has 9 ties, and the
    // 25-06 below adds 26 at 12 inches.
    EXPECT_EQ(counted(element("DRPR", pier + Answers{{64, 4}}, 53, "3")),
              (Texts{"8 Drl Pier Vert", "9 Drl Pier TOP TIES @6\"", "26 Drl Pr CNTR TIES @12\"",
                     "4 Drl Pier Alignment Bars"}));
    const auto lines = compute(element("DRPR", pier, 53, "99")).lines;
    EXPECT_EQ(barsOf(lines), (Texts{"8 x 29-6", "1 x type T99 A29-6 B2-0 D37-0"}));
    EXPECT_EQ(lines.at(1).commentExpanded.trimmed(), "T99: Mid=25-06@12\",Top=4-00@6\"");
    // 37 turns around 2-00 across, at 6.28 feet each.
    EXPECT_EQ(lines.back().tagLen, feet(232, 6));
    // 1-06 is too short for a coupler of its own.
    EXPECT_EQ(bars("DRPR", pier + Answers{{10, feet(14)}, {12, 1}, {43, 0}, {45, 0}}), (Texts{"8 x 14-0", "8 x 15-6"}));
}

TEST_F(Elements, PierHooksKeepTheirAngleAndDirection) {
    // Top angle, bottom angle, expected bar. A last digit of 1 turns the hook the other way, so 91
    // with 91 is type 2 but 91 with 90 is type 8. T5 has its 180 hook at A whichever end that is,
    // so the last case swaps the two lengths.
    const std::tuple<int, int, const char*> cases[] = {
        {91, 91, "8 x type 2 A1-4 B29-6 G0-11"},    {91, 90, "8 x type 8 A1-4 B29-6 G0-11"},
        {180, 181, "8 x type 24 A1-4 B29-6 G0-11"}, {180, 90, "8 x type T5 A1-4 B29-6 G0-11"},
        {90, 180, "8 x type T5 A0-11 B29-6 G1-4"},
    };
    for (const auto& [top, bottom, bar] : cases)
        EXPECT_EQ(bars("DRPR", pier + Answers{{15, feet(1, 4)}, {16, top}, {17, inches(11)}, {18, bottom}}).at(0), bar);
}

TEST_F(Elements, APierSpiralIsCutFromWholeStockBars) {
    shop.settings.roundBarSplit = true;
    // 60 feet give 9 of the 37 turns, and each of the four joints takes one.
    const auto lines = compute(element("DRPR", pier + Answers{{7, 0}}, 53, "99")).lines;
    ASSERT_EQ(lines.size(), 3U);
    // Nine turns need only 56-07, but the piece is listed at the full 60-00. The last has 37 + 4 -
    // 36 = 5 turns, which is 31-05.
    EXPECT_EQ(std::pair(lines[1].qty, lines[1].tagLen), std::pair(4, feet(60)));
    EXPECT_EQ(std::pair(lines[2].qty, lines[2].tagLen), std::pair(1, feet(31, 5)));
}

TEST_F(Elements, PreferencesAndCustomerStylesChangeTheBars) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*set)(Shop&);
        BarlineRecord line;
        Texts bars;
    };
    // An answer of 0 takes the runs and the transverse bars out again, leaving the dowels as the
    // only line.
    const Answers dowelsOnly = stripFooting + Answers{{11, 0}, {20, 0}};
    const Answers standeesOnly = {{3, feet(6)},  {4, feet(6)}, {13, inches(8)}, {26, 4},
                                  {27, feet(2)}, {28, 2},      {30, feet(1)}};
    // Mats that start a whole 2-00 in run from 2-00 to 18-00, so 9 bars. Dowels not shortened are
    // 0-09 in the footing and 2-06 above it, 3-3, where the same footing otherwise gives 3-2.
    const Case cases[] = {
        {"mat a whole spacing in",
         [](Shop& s) { s.settings.panlSetInFullSpacing = true; },
         element("PANL", plainPanel + Answers{{7, 4}, {9, feet(2)}}),
         {"9 x 11-8"}},
        {"style 2 lapped at the supports",
         [](Shop& s) { s.settings.beamStyleOneAll = true; },
         element("BEAM", twoSpans + Answers{{1, 52}, {9, 0}, {25, feet(50)}}),
         {"2 x type 2 A1-0 B42-8 G1-0"}},
        {"projecting bars straight",
         [](Shop& s) { s.settings.columnSmallBarPath = true; },
         element("COLM", storey + sameAbove + Answers{{17, 3}, {31, feet(2)}}),
         {"4 x type 3 B11-0 C1-0 D2-0", "2 x 14-0"}},
        {"dowels not shortened",
         [](Shop& s) { s.settings.fconDowelDeduction = false; },
         element("FCON", dowelsOnly),
         {"26 x type 2 A0-10 B3-3"}},
        {"dowels of type 17",
         [](Shop& s) { s.variants.customerStyleStateCerts = true; },
         element("FCON", dowelsOnly),
         {"26 x type 17 B0-10 C3-2"}},
        {"standee feet of 18 inches",
         [](Shop& s) { s.variants.customerStyleStockRuns = true; },
         element("FPAD", standeesOnly),
         {"9 x type 26 B1-6 C1-0 D0-8 E1-0 F1-6"}},
        {"standee feet of 1.5 gaps",
         [](Shop& s) { s.variants.customerStyleEstimateSuffix = true; },
         element("FPAD", standeesOnly),
         {"9 x type 26 B1-0 C1-0 D0-8 E1-0 F1-0"}},
    };
    for (const Case& c : cases) {
        // Each case works on a copy, so that its setting does not stay on for the next.
        Shop changed = shop;
        c.set(changed);
        EXPECT_EQ(barsOf(fcnLineCompute(c.line, release, units, changed).lines), c.bars) << c.name;
    }

    shop.settings.beamTiesNoteStyle = 2;
    const Texts notes = counted(element("BEAM", twoSpans + beamTies));
    EXPECT_EQ(notes.at(0), "2 GB5 @ TOP OUTER");
    EXPECT_EQ(notes.at(3), "4 GB5 TIES @6\" OC");
}

TEST_F(Elements, AMetricJobCountsInMillimetres) {
    // Before the element is built, since its answers are stored in these units too; from here a
    // length of 1 is a millimetre.
    units = hardMetricUnits;
    const BarlineRecord footing = element("FCON", {{3, 900},
                                                   {4, 450},
                                                   {33, 6150},
                                                   {22, 75},
                                                   {23, 75},
                                                   {24, 75},
                                                   {19, 15},
                                                   {20, 300},
                                                   {27, 15},
                                                   {28, 400},
                                                   {38, 600},
                                                   {41, 10},
                                                   {42, 1000}});
    // 6150 less 75 at both ends is 6000: 20 spaces of 300 and 15 of 400, each with one bar more.
    EXPECT_EQ(counted(footing), (Texts{"21 Bot trv @ 300mm", "16 Dwls @ 400mm", "6 Standees @ 1000mm"}));
    const auto lines = compute(footing).lines;
    // Depth less cover, plus the projection, less the thickness of the 15 bar.
    EXPECT_EQ(lines.at(1).dim[Dim::B], 450 - 75 + 600 - 15);
    EXPECT_EQ(lines.at(2).dim[Dim::B], 300 + 6 * 25);

    // A 25M bar is 25 mm thick whatever the length unit.
    const Answers column = {{1, 500}, {2, 500}, {3, 40}, {4, 500}, {5, 500}, {10, 3600}, {11, 25}, {15, 1006},
                            {16, 25}, {17, 2},  {18, 2}, {25, 2},  {26, 2},  {33, 10},   {47, 3}};
    const auto storeyLines = compute(element("COLM", column)).lines;
    // The crank is offset by two bar diameters, as in the imperial column.
    EXPECT_EQ(storeyLines.at(0).dim[Dim::H], 50);
    EXPECT_EQ(storeyLines.at(1).dim[Dim::B], 500 - 2 * (40 + 25));
    EXPECT_EQ(storeyLines.at(1).comment.trimmed(), "alignment ties @ 500mm");
}

TEST_F(Elements, AContinuousFootingHasRunsTransverseBarsAndDowels) {
    // 50-06 less the covers is 50-00: pieces of 20-00, 20-00 and 14-00 with two laps of 2-00, for
    // each of 3 runs. That gives 51 transverse bars at 1-00 and 26 dowels at 2-00.
    EXPECT_EQ(bars("FCON", stripFooting), (Texts{"6 x 20-0", "3 x 14-0", "51 x 1-6", "26 x type 2 A0-10 B3-2"}));
    // With 10-00 in input 15 the closing 14-00 pieces are made up to 20-00, so the three runs
    // become nine equal bars.
    EXPECT_EQ(bars("FCON", stripFooting + Answers{{15, feet(10)}, {29, 1}}),
              (Texts{"9 x 20-0", "51 x 1-6", "26 x 3-2"}));

    const GeneratedLines tied = compute(element("FCON", stripFooting + Answers{{16, 2}, {17, 3}, {18, feet(1)}}));
    EXPECT_EQ(tied.warnings.size(), 1U);
    EXPECT_EQ(tied.lines.at(2).typ.trimmed(), "T2");

    BarlineRecord coated = element("FCON", {{33, feet(10)}, {11, 2}, {12, 5}});
    coated.ep = "E";
    // The coating set on the function line has to reach the bars made from it.
    EXPECT_EQ(compute(coated).lines.at(0).ep.trimmed(), "E");

    // Sizes are now answered as 13 and 16, while lengths are still in quarter inches.
    units = imperialUnits.with(SizeMode::SoftMetric);
    EXPECT_EQ(compute(element("FCON", stripFooting + Answers{{12, 16}, {19, 13}, {27, 16}})).lines.back().dim[Dim::B],
              151);
}

TEST_F(Elements, ASpreadFootingHasMatsEachWayAndStandees) {
    const Answers pad = {{3, feet(6)}, {4, feet(6)}, {5, feet(2)}, {10, 5}, {13, feet(1)}};
    const BarlineRecord square =
        element("FPAD", pad + Answers{{8, 4}, {12, feet(1)}, {26, 4}, {27, feet(2)}, {28, 2}}, 1, "F6");
    // 7 bars each way are listed as one line of 14 because the footing is square. The oblong one
    // below needs a line for each direction.
    EXPECT_EQ(counted(square), (Texts{"0 F6 NOTED AS SPREAD FTG SQ 6-00", "14 7@12\" Bars EW Bot",
                                      "14 7@12\" Bars EW Top", "9 Standees @ 24\""}));
    EXPECT_EQ(barsOf(compute(square).lines),
              (Texts{"14 x 5-6", "14 x 5-6", "9 x type 26 B1-6 C1-5.2 D0-8 E1-5.2 F1-6"}));
    // 8-00 less 3 inches at both ends is 7-6. The 5-06 width takes 6 spaces at 1-00 and 7 bars,
    // and the 7-06 takes 8 spaces and 9 bars.
    EXPECT_EQ(bars("FPAD", pad + Answers{{4, feet(8)}, {16, 1}, {18, inches(7)}}),
              (Texts{"7 x type 1 A0-7 B7-6 G0-7", "9 x type 1 A0-7 B5-6 G0-7"}));
}

TEST_F(Elements, AGradeComesFromTheMaterialsTableOrIsReportedMissing) {
    std::vector<MaterialRecord> materials = shop.materials.lines();
    // Copied from a row of the table so that the other fields stay filled in; only the name and
    // the printed grade change.
    MaterialRecord strong = materials.at(3);
    strong.mat6 = "5-75";
    strong.tagGradeToPrint = "75";
    materials.insert(materials.begin() + 4, strong);
    shop.materials = MaterialTable(materials);

    const GeneratedLines made = compute(element("FCON", stripFooting, 48, "75"));
    EXPECT_EQ(made.lines.at(0).szGr.trimmed(), "5-75");
    // The table has no #4 of grade 75, so those bars keep the plain size and the one warning
    // reports it.
    EXPECT_EQ(made.lines.at(2).szGr.trimmed(), "4");
    EXPECT_EQ(made.warnings.size(), 1U);
}

TEST_F(Elements, PanelBarsAreCutAtOpenings) {
    const Answers trimmed = {{4, 5}, {5, 5}, {22, 5}, {23, feet(4)}, {24, 1}, {34, feet(2)}, {35, feet(2)}};
    // Cover takes 4 inches off each run. Above the 7-00 door that leaves 4-8, to the left of it
    // 3-8 and to the right 12-8.
    EXPECT_EQ(bars("PANL", plainPanel + panelMats + door + trimmed),
              (Texts{"1 x 11-8", "1 x 11-8", "7 x 11-8", "2 x 4-8", "1 x 3-8", "1 x 12-8", "1 x 19-8", "3 x 3-8",
                     "3 x 12-8", "2 x 19-8", "1 x 7-0", "2 x 8-10", "1 x 4-0", "1 x 4-0"}));

    // Stubs shorter than the 5-00 of input 21, the 4-8 and 3-8 pieces, are dropped. Bars run on
    // through a knockout. Under a peak that rises 5-00 in 10-00, the bars at 2-00 and 18-00 gain
    // 1-00, giving 12-8, and the one in the middle gains the full 5-00, giving 16-8.
    const std::tuple<const char*, Answers, Texts> cases[] = {
        {"stubs left out", door + Answers{{21, feet(5)}}, {"7 x 11-8", "3 x 12-8", "2 x 19-8"}},
        {"knockout", door + Answers{{57, 1}}, {"9 x 11-8", "5 x 19-8"}},
        // Like pieces below both windows share a line; those left of the first and right of the second do not.
        {"two windows",
         {{13, feet(3)},
          {14, feet(3)},
          {15, feet(3)},
          {16, feet(4)},
          {17, feet(3)},
          {18, feet(3)},
          {19, feet(3)},
          {20, feet(4)}},
         {"5 x 11-8", "4 x 3-8", "4 x 4-8", "3 x 19-8", "2 x 2-8", "2 x 7-8", "2 x 2-8"}},
        {"zone", {{62, 1}, {63, feet(3)}, {64, feet(3, 6)}}, {"7 x 11-8", "5 x 19-8"}},
        {"circle", {{6, 0}, {44, feet(10)}, {45, feet(6)}, {46, feet(1)}}, {"8 x 11-8", "1 x 4-8", "1 x 4-8"}},
        {"peak",
         {{9, feet(8)}, {48, feet(5)}, {49, feet(10)}},
         {"2 x 12-8", "1 x 16-8", "5 x 19-8", "1 x 19-4", "1 x 11-4", "1 x 3-4"}},
    };
    for (const auto& [name, answers, expected] : cases)
        EXPECT_EQ(bars("PANL", plainPanel + panelMats + answers), expected) << name;
    EXPECT_EQ(compute(element("PANL", {})).refusal, "Panel Width can not be zero");
}

TEST_F(Elements, AnEdgeBarTooLongForItsPeakIsLappedThere) {
    // Each slope rises 9 in 40 feet, so it is 41 long; a #5 is lapped 2-01.
    const Texts edges =
        bars("PANL", {{1, feet(80)}, {2, feet(12)}, {3, inches(2)}, {4, 5}, {31, 1}, {48, feet(9)}, {49, feet(40)}});
    // Along the bottom, 60-0 and 21-9 less a lap of 2-01 make 79-08, the width less cover. Each
    // slope has a bar of 41-00 less 2 inches, and the bent bar laps both of them at the peak.
    EXPECT_EQ(edges, (Texts{"1 x 60-0", "1 x 21-9", "1 x 40-10", "1 x 40-10", "1 x type 3 B2-1 C2-1"}));
}

TEST_F(Elements, APanelIsDescribedAndHasCornerBarsAndDowels) {
    const Answers extras = {{10, 2}, {11, 4},       {12, feet(2)},   {51, feet(2)},
                            {52, 4}, {53, feet(3)}, {54, inches(8)}, {56, inches(6)}};
    // The description is a line of quantity 0, and its panel number comes from text input 58.
    EXPECT_EQ(counted(element("PANL", plainPanel + extras, 58, "12")),
              (Texts{"0 Panel # 12 Thickness = 6\"", "8 CORNER BARS 1EF", "10 Slab Dowels @ 24\""}));
}

TEST_F(Elements, DiagonalsGoToTheChosenCornersAndStayInsideThePanel) {
    // Raising the door by 2-06 gives it lower corners too, so there are four for the diagonals to
    // go to.
    const Answers diagonals = plainPanel + door + Answers{{16, feet(2, 6)}, {28, 5}, {23, feet(4)}, {29, 5}};
    const BarlineRecord panel = element("PANL", diagonals);
    // Five bars are shared out over the corners, and the first corner takes the one left over.
    // With two corners chosen below they become 3 and 2.
    EXPECT_EQ(barsOf(compute(panel).lines), (Texts{"2 x 4-0", "1 x 4-0", "1 x 4-0", "1 x 4-0"}));

    ScriptedPrompter prompter;
    prompter.type("Opening #1", "2,3");
    // The corners chosen in the prompt are not kept in the line but handed to the computation as
    // its last argument.
    const auto lines = fcnLineCompute(panel, release, units, shop, panlDiagonalBarsAsk(panel, prompter)).lines;
    EXPECT_EQ(barsOf(lines), (Texts{"3 x 4-0", "2 x 4-0"}));
    EXPECT_EQ(notesOf(lines), (Texts{"DIAG BARS OPG#1-ULC", "DIAG BARS OPG#1-URC"}));

    const Answers nearEdge = diagonals + Answers{{15, feet(1)}};
    // The bend keeps the bar's length: 0-11 3/4 and 3-00 1/4 are still 4-00.
    EXPECT_EQ(bars("PANL", nearEdge).front(), "2 x type 3 C0-11.3 D3-0.1");
    shop.settings.panelCornerStraight = true;
    EXPECT_EQ(bars("PANL", nearEdge).front(), "2 x 4-0");
}

TEST_F(Elements, PanelAreaLeavesOutOpeningsButNotKnockouts) {
    BarlineRecord panel =
        element("PANL", plainPanel + door + Answers{{17, feet(2)}, {18, feet(2)}, {48, feet(2)}, {57, 2}});
    // 20-00 by 12-00, plus a gable of 20-00 by 2-00 halved, less the 3-00 by 7-00 door. The 2-00
    // by 2-00 opening is the knockout, so its 4 square feet stay in.
    EXPECT_DOUBLE_EQ(panelArea(panel, units), 240 + 20 - 21);
    panel.times = 5;
    const std::vector lines{panel, functionLine("GRID", "5", {{1, feet(10)}, {2, feet(3)}})};
    EXPECT_EQ(panelGridAreaTotals(lines, units),
              "Panels Total Square Feet = 1,195\n\nGrid/Grix Total Square Feet = 30");
}

TEST_F(Elements, StiffenersStandBesideOpeningsButNotOutsideThePanel) {
    BarlineRecord stif = functionLine("STIF", "");
    const Answers nearRightEdge = {{17, feet(3)}, {18, feet(3)}, {19, inches(6)}};
    stiffenersFromPanel(stif, element("PANL", plainPanel + door + nearRightEdge), feet(1));
    const auto& in = stif.dfInputs;
    // Each stands 2 inches clear of its opening: 4-00 - 1-00 - 0-02 is 2-10, and 7-00 + 0-02 is
    // 7-02. The second opening ends 6 inches from the right edge, so a stiffener 1-00 wide would
    // not fit there and its input stays 0.
    EXPECT_EQ((std::vector{in[4], in[10], in[16], in[20]}), (std::vector{feet(2, 10), feet(7, 2), feet(15, 4), 0}));
    EXPECT_EQ(in[3], feet(11, 8));
}

// Wholly random answers are nearly always refused at once, so these spoil a few answers of a sound element.
TEST_F(Elements, SpoiltAnswersGiveLinesOrARefusal) {
    // Zero, small counts that also serve as choices, negative values, 1-00 and 10-00, and figures
    // large enough to overflow careless arithmetic.
    constexpr std::int32_t figures[] = {0, 1, 2, 3, 4, 8, -1, -48, 48, 480, 9999, 100'000, INT32_MAX, INT32_MIN};
    const BarlineRecord sound[] = {element("BEAM", twoSpans + beamTies),
                                   element("COLM", storey + sameAbove + columnTies),
                                   element("DRPR", pier),
                                   element("DRPR", pier, 53, "99"),
                                   element("FCON", stripFooting),
                                   element("PANL", plainPanel + panelMats + door + Answers{{4, 5}, {5, 5}, {22, 5}})};
    // The fixed seed repeats the same spoilt answers from run to run, so a failure can be found
    // again.
    std::mt19937 random(2);
    for (BarlineRecord line : sound) {
        const BarlineRecord unspoilt = line;
        const auto prompts = promptsOf(functionCodeOf(line));
        // Restoring the line in the loop header keeps the damage to six answers a trial; otherwise
        // it would build up until nearly everything was refused.
        for (int trial = 0; trial < 200; ++trial, line = unspoilt) {
            // The result is ignored on purpose, unlike in element, as an input may turn such a
            // figure down.
            for (int i = 0; i < 6; ++i)
                storeInputValue(line, prompts[random() % prompts.size()].input, figures[random() % std::size(figures)],
                                units, shop);
            for (const BarlineRecord& made : compute(line).lines)
                ASSERT_TRUE(made.qty == 0 || (made.qty > 0 && made.tagLen >= 0)) << line.code.trimmed() << trial;
        }
    }
}

} // namespace
} // namespace torvik
