/*
 * Builds lines for rings, ellipses, circles, polygons, ties, spirals, masonry and mesh from
 * numbered answers, and compares the bars, notes and dimensions with figures that can be worked
 * out by hand. Typically a test makes a function line, sends it through fcnLineCompute with the
 * fixture's shop and release, and turns the generated lines into short texts. The shop is read at
 * each computation, so a test can change a setting between two calls and see what it does to the
 * same answers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "barlist/functions/arc_split.h"
#include "barlist/functions/compute.h"
#include "barlist/functions/function_group.h"
#include "barlist/list/bar_list.h"
#include "core/records/release_record.h"
#include "support/function_lines.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

class Areas : public testing::Test {
protected:
    std::vector<BarlineRecord> linesOf(const BarlineRecord& line) const {
        return fcnLineCompute(line, release, imperialUnits, shop).lines;
    }
    // The size is fixed at 5, so a test that needs another size or a quantity of its own builds
    // the line itself and calls the other overload.
    std::vector<BarlineRecord> linesOf(std::string_view code, const Answers& answers) const {
        return linesOf(functionLine(code, "5", answers));
    }

    // googletest makes a new fixture for each test, so a setting changed in one test does not
    // reach the next.
    Shop shop = starterShop();
    ReleaseRecord release;
};

// Radii of 12-00 and 11-00, stock of 20-00 and laps of 2-00. The outer ring is 75-04 3/4 around
// and its five laps make that 85-04 3/4, so four whole bars leave 5-04 3/4, which is made up to
// 10-0 unless a setting says otherwise.
const Answers twoRings = {{1, feet(12)}, {2, feet(11)}, {3, feet(1)}, {4, feet(20)}, {5, feet(2)}};
const Answers columnSpiral = {{1, feet(2, 6)}, {2, feet(10)}, {3, feet(0, 6)}, {5, feet(60)}};

TEST_F(Areas, EachCodeGivesTheBarsOfItsRule) {
    struct Case {
        const char* name;
        const char* code;
        Answers answers;
        // In the order in which the lines are generated, because the lists are compared item by
        // item.
        Texts bars;
    };
    // The digit after a point counts quarter inches: 17-1.2 is 17-01 1/2. Chords at 2-00 in a
    // circle 10-00 across, with none at the centre, stand 1-00 and 3-00 off it: twice the root of
    // 25 - 1 is about 9-10, and twice the root of 25 - 9 is 8-00. Radial bars are 10-00 less the
    // radius at which they start. Stock of 60-00 halved twice is 15-00, and those five pieces less
    // five laps of 2-00 give the 63-05 1/2 around the ellipse.
    const Case cases[] = {
        {"two rings",
         "DNUT",
         twoRings,
         {"4 x type 9 B20-0", "1 x type 9 B10-0", "3 x type 9 B20-0", "1 x type 9 B17-1.2"}},
        {"a flat ring ships straight", "DNUT", {{2, feet(20)}, {4, feet(20)}, {5, feet(2)}}, {"7 x 20-0"}},
        {"unless all are bent", "DNUT", {{2, feet(20)}, {4, feet(20)}, {5, feet(2)}, {9, 1}}, {"7 x type 9 B20-0"}},
        {"a sector of one bar has no lap",
         "DNUT",
         {{1, feet(10)}, {4, feet(20)}, {5, feet(2)}, {7, 90}},
         {"1 x type 9 B15-8.1"}},
        {"stock halved twice",
         "ELLI",
         {{1, feet(8)}, {2, feet(12)}, {5, feet(60)}, {6, feet(2)}},
         {"1 x type 9 B15-0", "1 x type 9 B15-0", "1 x type 9 B15-0", "1 x type 9 B15-0", "1 x type 9 B13-5.2"}},
        {"chords in pairs", "CIRC", {{1, feet(10)}, {2, feet(2)}}, {"2 x 9-10", "2 x 8-0"}},
        {"a centre bar, each way in three layers",
         "CIRC",
         {{1, feet(10)}, {2, feet(3)}, {8, 2}, {9, 3}, {10, 1}},
         {"6 x 10-0", "12 x 8-0"}},
        {"staggered starts",
         "RADI",
         {{1, feet(10)}, {2, feet(1)}, {6, feet(1)}, {7, feet(5)}, {8, feet(2, 6)}},
         {"32 x 5-0", "16 x 7-6", "16 x 9-0"}},
        {"hexagon",
         "HEXA",
         {{2, feet(4)}, {4, feet(2)}, {5, feet(20)}, {6, feet(2)}, {8, 6}, {10, feet(2)}},
         {"2 x 6-11", "2 x 3-6", "2 x 6-10", "2 x 4-7", "3 x type 3 C3-0 D4-0 E3-0"}},
        {"edge bars too wide to ship",
         "HEXA",
         {{2, feet(20)}, {4, feet(100)}, {5, feet(60)}, {8, 6}, {10, feet(2)}},
         {"3 x 20-0", "3 x type 3 C2-0 D20-0 E2-0"}},
        {"octagon", "OCTA", {{4, feet(2)}, {5, feet(20)}, {11, feet(10)}}, {"4 x 10-0", "4 x 8-2", "4 x 4-2"}},
        {"lapped verticals", "COLV", {{1, feet(30)}, {4, feet(20)}, {5, feet(2)}, {6, 8}}, {"8 x 20-0", "8 x 12-0"}},
        {"both bars of a cell are hooked",
         "CMUV",
         {{1, feet(10)}, {5, 1}, {6, feet(4)}, {7, feet(2)}, {8, 2}, {9, feet(0, 10)}},
         {"2 x 6-0", "2 x type 2 A0-10 B6-0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(barsOf(linesOf(c.code, c.answers)), c.bars) << c.name;
}

TEST_F(Areas, RingsAreDescribedAndMayBeCutIntoEqualPieces) {
    shop.cad.upperCaseDescriptions = false;
    const Texts notes = notesOf(linesOf("DNUT", twoRings));
    EXPECT_EQ(notes[0], "spac @ 12\"  place from ctr to ext edge, lap 24\"");
    EXPECT_EQ(notes[1], "12-00 rad circ Lap 24\"");
    EXPECT_EQ(notes[2], "12-00 rad, lap w/above");

    // The outer ring closes with 5-04 3/4, which holds its two laps as it is.
    shop.settings.ringShortPieceLap = true;
    EXPECT_EQ(barsOf(linesOf("DNUT", twoRings)).at(1), "1 x type 9 B5-4.3");

    shop.settings.shortPieceMinimum = true;
    // The length with its laps is shared out evenly: 85-04 3/4 over five pieces is just under
    // 17-01.
    EXPECT_EQ(barsOf(linesOf("DNUT", twoRings)), (Texts{"5 x type 9 B17-1", "4 x type 9 B19-3.2"}));
}

TEST_F(Areas, RingsThatWouldKeepTheDetailerWaitingAreRefused) {
    // Some 30,000 bars around an ellipse six miles long; some 3,000 hoops, each cut into a hundred pieces or so.
    const std::pair<const char*, Answers> cases[] = {
        {"ELLI", {{1, feet(32768)}, {2, feet(3)}, {3, feet(3)}, {4, feet(0, 6)}, {5, feet(30)}}},
        {"DNUT", {{1, feet(65)}, {2, feet(9320)}, {3, feet(3)}}},
    };
    for (const auto& [code, answers] : cases) {
        const GeneratedLines made = fcnLineCompute(functionLine(code, "5", answers), release, imperialUnits, shop);
        EXPECT_EQ(made.refusal, "These inputs make too many bars to work out.") << code;
    }

    // An oval of 101 runs, some two thousand bars, is worked out: the runs after the second are each named once.
    const Answers oval = {{1, feet(100)}, {2, feet(50)}, {3, feet(50)}, {4, feet(0, 6)}, {5, feet(20)}, {6, feet(2)}};
    const Texts notes = notesOf(linesOf("ELLI", oval));
    // 50-00 at 0-06 is 100 spaces and so 101 runs, of which the first two have notes of their own.
    EXPECT_EQ(std::ranges::count(notes, "next inner ellipse"), 99);
}

// 6-00 by 2-00 across 10-00 at 1-00 counts 11 runs, but the short half-axis is 0 at the third: the fourth, 3-00 by
// -1-00, would be some 18-10 around, longer than the third's 15-11, and the runs after it have no perimeter at all.
TEST_F(Areas, TheRunsOfAnOvalEndWhereItsShortHalfAxisDoes) {
    const Answers oval = {{1, feet(6)}, {2, feet(2)}, {3, feet(10)}, {4, feet(1)}, {5, feet(20)}, {6, feet(2)}};
    const Texts notes = notesOf(linesOf("ELLI", oval));
    // A run can take several lines but is named on one, so the names count the runs: short
    // half-axes of 2-00, 1-00 and 0.
    EXPECT_EQ(std::ranges::count(notes, "outer run - center LW") + std::ranges::count(notes, "first inner ellipse") +
                  std::ranges::count(notes, "next inner ellipse"),
              3);
}

TEST_F(Areas, ACircularTieOfOneBarIsAHoop) {
    const Answers answers = {{1, feet(2, 4)}, {2, feet(10, 4)}, {3, feet(1)}, {4, feet(20)}, {5, feet(1, 6)}, {7, 8}};
    const BarlineRecord hoop = linesOf("CTI", answers).at(0);
    // A span over the one record, so that barsOf can take it without a list.
    EXPECT_EQ(barsOf({&hoop, 1}), Texts{"11 x type T3"});
    // The hoop is 4 inches smaller than input 1, and its lap K is input 5. Comparing the whole of
    // dim also shows that no other dimension is filled in.
    EXPECT_EQ(hoop.dim, (Dimensions{{Dim::O, feet(2)}, {Dim::K, feet(1, 6)}}));
    EXPECT_EQ(linesOf("CTIS", answers).at(0).typ.trimmed(), "T3A");
}

TEST_F(Areas, AHoopLongerThanTheStockBecomesOneRingOfArcs) {
    BarlineRecord hoop = functionLine("", "5");
    hoop.qty = 3;
    hoop.typ = "T3";
    // 24-00 across is the outer ring of twoRings again, so the same pieces are expected.
    hoop.dim[Dim::O] = feet(24);
    hoop.tagLen = feet(75, 5);
    ScriptedPrompter prompter;
    prompter.answer("split this arc", Answer::Yes).type("Stock, Lap", "20-00,2-00");
    const ArcBarSplit split = arcBarSplit(hoop, "", true, release, imperialUnits, shop, prompter);
    EXPECT_EQ(barsOf(split.ringOfOne), (Texts{"4 x type 9 B20-0", "1 x type 9 B10-0"}));
    // The split is worked out for one hoop; ringOf then multiplies by the quantity of the original
    // line, here 3.
    EXPECT_EQ(barsOf(ringOf(split.ringOfOne, hoop)), (Texts{"12 x type 9 B20-0", "3 x type 9 B10-0"}));
}

TEST_F(Areas, MasonryCellsAreCountedInRq) {
    // 12-00 in lifts of 4-00 gives two bars with a 2-00 lap and a top bar without one. The
    // quantity is per cell; 20-00 at 4-00 makes the 6 cells of req.
    const auto lines = linesOf("CMUV", {{1, feet(12)}, {3, feet(20)}, {4, feet(4)}, {6, feet(4)}, {7, feet(2)}});
    EXPECT_EQ(barsOf(lines), (Texts{"2 x 6-0", "1 x 4-0"}));
    EXPECT_EQ(notesOf(lines), (Texts{"CMU Verts@48\" LAP 24\"", "TOP CMU Vert Bars"}));
    for (const BarlineRecord& line : lines) EXPECT_EQ(line.req, 6);
}

TEST_F(Areas, MeshComesInSheetsOrRolls) {
    const Answers slab = {{1, feet(40)}, {2, feet(20)}, {3, 10}};
    // The same slab both times: the first letter of the size decides between sheets and rolls.
    EXPECT_EQ(linesOf(functionLine("MESH", "SW1.4", slab)).at(0).qty, 6);
    EXPECT_EQ(linesOf(functionLine("MESH", "RW1.4", slab)).at(0).qty, 2);
}

TEST_F(Areas, ASpiralIsCutIntoOverlappingPiecesOnlyWhereTheShopWants) {
    BarlineRecord line = functionLine("SPRL", "4", columnSpiral);
    line.qty = 1;
    // D holds turns, though it prints like a length: 10-00 at a pitch of 0-06 is 20 turns, and 3
    // are added.
    EXPECT_EQ(barsOf(linesOf(line)), Texts{"1 x type SP A10-0 B2-6 C0-6 D23-0"});
    shop.settings.roundBarSplit = true;
    // A turn is 7.85 feet long, so 60-00 holds 7. Each of the three joints repeats a turn: 3 x 7 +
    // 5 = 23 + 3.
    EXPECT_EQ(barsOf(linesOf(line)), (Texts{"3 x type SP A3-6 B2-6 C0-6 D7-0", "1 x type SP A2-6 B2-6 C0-6 D5-0"}));
}

TEST_F(Areas, ChangingASpiralKeepsTheNumberOfSpirals) {
    BarlineRecord line = functionLine("SPRL", "4", columnSpiral);
    line.qty = 5;
    BarList list;
    list.insertLines(1, {line});
    ScriptedPrompter prompter;
    ASSERT_TRUE(functionLineRegenerate(list, 1, line, release, imperialUnits, shop, prompter));

    // Start again from the line as the list now holds it, with the quantity the first pass left
    // there; the new input is set on this copy, not in the list.
    line = list[1];
    line.dfInputs[2] = feet(12);
    ASSERT_TRUE(functionLineRegenerate(list, 1, line, release, imperialUnits, shop, prompter));
    // One line, so the old spiral was replaced and not added to. 24 turns and 3 more make 27.
    EXPECT_EQ(barsOf(list.lines()), Texts{"5 x type SP A12-0 B2-6 C0-6 D27-0"});
}

} // namespace
} // namespace torvik
