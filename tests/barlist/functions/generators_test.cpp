/*
 * Runs the bar-list generators on written answers and checks the bars, notes, weights and refusals
 * that come back. Most tests go through compute, which builds a size 5 function line from pairs of
 * input number and value and passes it to fcnLineCompute; the panel and tie tests run one step on
 * a Generation instead. Lengths are whole quarter-inches, so 48 is 1-0 and 40 is 0-10. A test's
 * changes to the shop must come before the call they should affect, and do not reach other tests,
 * since GoogleTest builds a new fixture for each.
 */
#include <random>

#include <gtest/gtest.h>

#include "barlist/functions/listing.h"
#include "barlist/functions/macros.h"
#include "barlist/functions/steps/panel_bars.h"
#include "barlist/functions/steps/ties.h"
#include "core/records/release_record.h"
#include "core/text/char_codes.h"
#include "support/function_lines.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

class Generators : public testing::Test {
protected:
    GeneratedLines compute(std::string_view code, const Answers& answers, Units units = imperialUnits) const {
        return fcnLineCompute(functionLine(code, "5", answers), release, units, shop);
    }

    Shop shop = starterShop();
    ReleaseRecord release;
};

// For LINE, input 1 is the length of a run, 2 the width the runs are spread over, 3 the spacing, 4
// the stock length, 5 the lap and 9 what comes off each end. The order matters too: a later test
// changes the spacing through index 2.
const Answers slabRuns = {{1, feet(50)}, {2, feet(10)}, {3, feet(1)}, {4, feet(20)}, {5, feet(2)}, {9, feet(0, 2)}};

TEST_F(Generators, LineLapsStockBarsAcrossTheSpan) {
    const GeneratedLines made = compute("LINE", slabRuns);
    // 10-0 at 1-0 has 10 spaces and so 11 runs. A run is 50-0 less 0-2 at both ends, 49-8. Two
    // 20-0 bars and a short one lose two laps of 2-0, so the short one is 49-8 - 40-0 + 4-0 =
    // 13-8. The parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(barsOf(made.lines), (Texts{"22 x 20-0", "11 x 13-8"}));
    EXPECT_EQ(notesOf(made.lines), (Texts{"11 runs @ 12\", Lap 24\"", "1 run=2x20' + 1 SHORT"}));
    EXPECT_EQ(made.weight, 459 + 157); // 440 and 150.33 feet at 1.043 pounds

    shop.settings.firstBarSetInFraction = 0.5;
    shop.settings.firstBarSetInCodes[1] = "GRID,LINE";
    EXPECT_EQ(compute("LINE", slabRuns).lines.back().qty, 10);
}

TEST_F(Generators, LineEndsItsRunsAsTheHooksRequire) {
    struct Case {
        const char* name;
        Answers answers;
        Texts bars;
    };
    // Inputs 7 and 8 are the hooks at the two ends. The halved case has 14-0 left after two stock
    // bars, which becomes two 8-0 pieces lapping 2-0, one for each hook. At 38-0 two stock bars
    // fit exactly, 20 + 20 - 2, so the hook gets a piece of its own with the lap as its straight
    // leg. Input 12 puts the hook on a stock bar instead, 1-0 + 19-0. Input 11 rounds the last
    // bar: 40-0 leaves 4-0, which becomes 5-0.
    const Case cases[] = {
        {"one bar", {{1, feet(10)}, {7, 48}, {8, 40}}, {"3 x type 2 A1-0 B10-0 G0-10"}},
        {"180 degrees", {{1, feet(10)}, {7, 28}, {10, 1}}, {"3 x type 1 A0-7 B10-0"}},
        {"135 at both ends", {{1, feet(10)}, {7, 24}, {8, 24}, {10, 2}}, {"3 x type T17 A0-6 B10-0 G0-6"}},
        {"135 at one end", {{1, feet(10)}, {8, 24}, {10, 2}}, {"3 x type 36 B10-0 C0-6"}},
        {"short bar halved",
         {{1, feet(50)}, {7, 48}, {8, 40}},
         {"6 x 20-0", "3 x type 2 A1-0 B8-0", "3 x type 2 A0-10 B8-0"}},
        {"whole stock bars", {{1, feet(38)}, {7, 48}}, {"6 x 20-0", "3 x type 2 A1-0 B2-0"}},
        {"hook past the stock", {{1, feet(19, 6)}, {7, 48}}, {"3 x 19-6", "3 x type 2 A1-0 B2-0"}},
        {"hook on a stock bar", {{1, feet(50)}, {7, 48}, {12, 1}}, {"3 x type 2 A1-0 B19-0", "3 x 20-0", "3 x 15-0"}},
        {"rounded up", {{1, feet(40)}, {11, feet(5)}}, {"6 x 20-0", "3 x 5-0"}},
        {"rounded to stock", {{1, feet(42)}, {11, feet(5)}}, {"9 x 20-0"}},
    };
    for (Case c : cases) {
        // The table is const, so the answers common to all cases go into a copy. Input 6 asks for
        // 3 runs, which is why the quantities are multiples of 3.
        c.answers.insert(c.answers.end(), {{4, feet(20)}, {5, feet(2)}, {6, 3}});
        EXPECT_EQ(barsOf(compute("LINE", c.answers).lines), c.bars) << c.name;
    }
}

TEST_F(Generators, GrixGivesTheWidthItsOwnBars) {
    const Answers mat = {{1, feet(30)}, {2, feet(10)}, {3, feet(1)}, {4, feet(20)}, {5, feet(2)}};
    EXPECT_EQ(barsOf(compute("GRID", mat).lines), (Texts{"11 x 20-0", "11 x 12-0", "31 x 10-0"}));

    Answers mixed = mat;
    // Inputs 10 and 11 give the width bars their own size and spacing: 30-0 at 2-0 makes 16. Input
    // 16 doubles the quantities, while the notes still show the undoubled runs.
    mixed.insert(mixed.end(), {{10, 4}, {11, feet(2)}, {16, 2}});
    const std::vector<BarlineRecord> lines = compute("GRIX", mixed).lines;
    ASSERT_EQ(barsOf(lines), (Texts{"22 x 20-0", "22 x 12-0", "32 x 10-0"}));
    EXPECT_EQ(notesOf(lines), (Texts{"LW 11runs@12\", Lap 24\"", "1 run=1x20' + 1 SHORT", "SW 16runs@24\""}));
    EXPECT_EQ(lines[1].szGr.trimmed() + lines[2].szGr.trimmed(), "54");
}

TEST_F(Generators, VaryStepsFromTheLongerLengthToTheShorter) {
    const GeneratedLines made =
        compute("VARY", {{1, feet(6)}, {2, feet(10)}, {3, feet(4)}, {4, feet(1)}, {5, feet(20)}});
    EXPECT_EQ(barsOf(made.lines), (Texts{"1 x 10-0", "1 x 9-0", "1 x 8-0", "1 x 7-0", "1 x 6-0"}));
    EXPECT_EQ(notesOf(made.lines)[0], "Spacing  @ 12\" 5 Different Run Lengths:");
    EXPECT_EQ(notesOf(made.lines)[2], "Run #2 of 5");
    // The shorter length was given first, but the returned function line has the longer one in
    // input 1.
    EXPECT_EQ(made.functionLine.dfInputs[1], feet(10));

    // With no span, input 7 gives the number of runs. Input 8 takes its 0-2 off both ends, so 9-0
    // becomes 8-8, and equal runs still get a line each.
    EXPECT_EQ(barsOf(compute("VARY", {{1, feet(10)}, {2, feet(6)}, {7, 3}}).lines),
              (Texts{"1 x 10-0", "1 x 8-0", "1 x 6-0"}));
    EXPECT_EQ(barsOf(compute("VARY", {{1, feet(9)}, {2, feet(9)}, {7, 2}, {8, 8}}).lines),
              (Texts{"1 x 8-8", "1 x 8-8"}));

    // Tapering to nothing, 10-00 over 4-00 at 1-00 has runs of 120, 90, 60, 30 and 0 inches: the last is no bar, and
    // the heading counts the four that are.
    const std::vector<BarlineRecord> taper = compute("VARY", {{1, feet(10)}, {3, feet(4)}, {4, feet(1)}}).lines;
    EXPECT_EQ(barsOf(taper), (Texts{"1 x 10-0", "1 x 7-6", "1 x 5-0", "1 x 2-6"}));
    EXPECT_EQ(notesOf(taper), (Texts{"Spacing  @ 12\" 4 Different Run Lengths:", "Run #1 of 4", "Run #2 of 4",
                                     "Run #3 of 4", "Run #4 of 4"}));
}

TEST_F(Generators, ACountFromTheSpanYieldsToATypedOne) {
    // The length is 10-0 + 2-6 with 0-3 taken off twice. Inputs 1 and 2 give the count until input
    // 3 holds a quantity.
    const Answers parts = {{4, feet(10)}, {5, feet(2, 6)}, {10, feet(0, 3)}, {1, feet(4, 6)}, {2, feet(1)}};
    EXPECT_EQ(barsOf(compute("MLEN", parts).lines), Texts{"5 x 12-0"});
    Answers typed = parts;
    typed.push_back({3, 8});
    EXPECT_EQ(barsOf(compute("MLEN", typed).lines), Texts{"8 x 12-0"});
    EXPECT_EQ(compute("MLEN", typed, imperialUnits.with(ProgramMode::Estimating)).functionLine.qty, 8);

    // A spacing below zero counts nothing, so a typed quantity stands in, as it does for a blank one.
    Answers runs = slabRuns;
    runs[2].second = -feet(0, 1);
    runs.push_back({6, 4});
    EXPECT_EQ(barsOf(compute("LINE", runs).lines), (Texts{"8 x 20-0", "4 x 13-8"}));
}

TEST_F(Generators, TieCodesShareOneSection) {
    // Input 6 comes off both sides, so 2-4 becomes 2-0 and 1-10 becomes 1-6. Two legs of each and
    // two 0-6 hooks make the tag length of 8-0.
    const Answers section = {{1, feet(2, 4)}, {2, feet(1, 10)}, {3, feet(10, 4)}, {4, feet(1)}, {6, feet(0, 2)}};
    const std::string outer = "11 x type T2 A0-6 B1-6 C2-0 D1-6 E2-0 G0-6";
    EXPECT_EQ(barsOf(compute("RTI", section).lines), Texts{outer});
    EXPECT_EQ(compute("RTI", section).lines[0].tagLen, feet(8));
    EXPECT_EQ(compute("RTI", section).functionLine.dfInputs[7], feet(0, 2));
    EXPECT_EQ(compute("RTIS", section).lines[0].typ.trimmed(), "T1");
    EXPECT_EQ(barsOf(compute("3RT", section).lines), (Texts{outer, "11 x type T2 A0-6 B0-6 C2-0 D0-6 E2-0 G0-6",
                                                            "11 x type T2 A0-6 B0-8 C1-6 D0-8 E1-6 G0-6"}));
    const BarlineRecord diamond = compute("BDT", section).lines.at(1);
    EXPECT_EQ(std::tuple(diamond.qty, diamond.typ.trimmed(), diamond.dim[Dim::H], diamond.dim[Dim::K]),
              std::tuple(11, "T4", feet(2), feet(1, 6)));
    EXPECT_GE(diamond.tagLen, feet(6)); // four sides of at least 1-3, and two hooks
}

TEST_F(Generators, MacrosReadTheirLengthsFromTheLine) {
    // Input 4 carries the code HK as a number, and L1 and L2 read inputs 5 and 6. Each S90 adds
    // 0-10 to this size 5 bar, so 10-0 + 1-0 + 1-8 = 12-8.
    shop.macros.entries[49] = MacroEntry("hooked both ends", "S90+L1+L2+S90", "HK");
    shop.settings.macroNoteComment = true;
    Answers answers = {{3, 4}, {5, feet(10)}, {6, feet(1)}, {4, numberFromChars("HK")}};
    EXPECT_EQ(barsOf(compute("MACR", answers).lines), Texts{"4 x 12-8"});
    EXPECT_EQ(notesOf(compute("MACR", answers).lines), Texts{"HOOKED BOTH ENDS"});
    answers.back().second = numberFromChars("NO");
    EXPECT_NE(compute("MACR", answers).refusal, "");

    // Here the bracketed lengths stand in the text itself: 13-6 and one 0-10 hook give 14-4. The
    // note keeps the first 20 characters and ends in dots.
    const GeneratedLines once =
        popupMacroLines("[10-0]+[2-0]+[1-0]+[0-6]+S90", 22, functionLine("", "5"), release, imperialUnits, shop);
    EXPECT_EQ(barsOf(once.lines), Texts{"22 x 14-4"});
    EXPECT_EQ(notesOf(once.lines), Texts{"[10-0]+[2-0]+[1-0]+[..."});
}

TEST_F(Generators, ImpossibleInputsAreRefused) {
    // LINE has a lap as long as its stock, so a further bar would gain nothing. GRID and VARY ask
    // for enormous counts. RTI loses 0-6 on both sides of a 1-0 section, which leaves zero.
    const std::pair<const char*, Answers> cases[] = {
        {"LINE", {{1, feet(50)}, {4, feet(20)}, {5, feet(20)}, {6, 1}}},
        {"GRID", {{1, 2'000'000'000}, {2, 2'000'000'000}, {3, 1}, {4, 1'000'000}}},
        {"VARY", {{1, feet(10)}, {3, 2'000'000'000}, {4, 1}}},
        {"RTI", {{1, feet(1)}, {2, feet(1)}, {5, 1}, {6, feet(0, 6)}}},
    };
    for (const auto& [code, answers] : cases) {
        const GeneratedLines made = compute(code, answers);
        EXPECT_TRUE(made.lines.empty() && !made.refusal.empty()) << code;
    }
}

TEST_F(Generators, AnyAnswersGiveLinesOrARefusal) {
    // Zero stands three times so that blank inputs are common, and the last two figures are the
    // limits of 32 bits, where sums and changes of sign can overflow. The fixed seed below makes a
    // failure repeatable.
    constexpr std::int32_t figures[] = {0,  0,  0,   1,   2,    3,         5,         -1,       8,
                                        48, 96, 480, 960, 2400, 1'000'000, INT32_MAX, INT32_MIN};
    std::mt19937 random(1);
    for (const FunctionCodeEntry& entry : functionCodeTable()) {
        for (int trial = 0; trial < 60; ++trial) {
            Answers answers;
            for (int input = 1; input <= 49; ++input)
                answers.push_back({input, figures[random() % std::size(figures)]});
            const GeneratedLines made = compute(functionCodeText(entry.code), answers);
            ASSERT_LT(made.lines.size(), std::size_t{maxBarLines}) << entry.text;
            for (const BarlineRecord& line : made.lines)
                ASSERT_TRUE(line.qty >= 0 && (line.qty == 0 || line.tagLen >= 0)) << entry.text;
        }
    }
}

TEST_F(Generators, ALongHookedPanelBarBecomesStraightStockAndHookPieces) {
    shop.stockLap.row(4) = {feet(20), feet(2)};
    // At 30-0 the two edges differ. The bottom edge runs straight, 20-0 + 12-0 less a lap, with
    // small hook pieces lapped on at the ends. The vertical edge has one 20-0 bar between two
    // hooked pieces of 7-0: 20 + 14 - 4 = 30.
    const std::tuple<PanelBar, Length, Texts> cases[] = {
        {PanelBar::BottomEdge, feet(15), {"2 x type 2 A0-10 B15-0 G0-10"}},
        {PanelBar::BottomEdge, feet(38), {"4 x 20-0", "4 x type 2 A0-10 B2-0"}},
        {PanelBar::BottomEdge, feet(30), {"2 x 20-0", "2 x 12-0", "4 x type 2 A0-10 B2-0"}},
        {PanelBar::VerticalEdge, feet(30), {"2 x 20-0", "4 x type 2 A0-10 B7-0"}},
    };
    for (const auto& [shape, length, bars] : cases) {
        SCOPED_TRACE(testing::Message() << (shape == PanelBar::BottomEdge ? "bottom" : "vertical") << " edge of "
                                        << length << " quarter-inches");
        Generation work(functionLine("PANL", "5", {{31, 2}, {36, 2}, {37, 2}}), release, imperialUnits, shop);
        panelBarStep(work, shape, {2, length, "EDGE", 40, "5EBP1"});
        EXPECT_EQ(barsOf(work.lines), bars);
        for (const BarlineRecord& line : work.lines) EXPECT_EQ(line.mark.blank(), line.typ.blank());
    }
}

TEST_F(Generators, ATiesNoteMakesWayForItsHookHeightOnlyWhereTheShopWants) {
    for (const bool stays : {true, false}) {
        shop.settings.commentStaysOnLine = stays;
        Generation work(functionLine("COLM", "4"), release, imperialUnits, shop);
        tieStep(
            work,
            {.quantity = 3, .innerLength = 96, .innerWidth = 48, .hook = 18, .type = "T1", .description = "Col ties"});
        // With the setting off, the tie's own line has no note and the next line carries it.
        EXPECT_EQ(notesOf(work.lines), stays ? Texts{"Col ties"} : (Texts{"", "Col ties"}));
    }
}

TEST_F(Generators, TheListingShowsOneUnitAndTheMultipliedTotal) {
    const Units estimate = imperialUnits.with(ProgramMode::Estimating);
    BarlineRecord line = functionLine("MLEN", "5", {{3, 10}, {4, feet(20)}});
    // One unit is 200 feet at 1.043 pounds, 208.6, listed as 208. The total takes 2 x 3 units
    // before rounding, 1251.6 to 1252, where 6 x 208 would give 1248.
    line.req = 2;
    line.times = 3;
    const auto rows = writeEstimateFunctionQuantities(line, fcnLineCompute(line, release, estimate, shop).lines,
                                                      ListingUse::Viewer, estimate, shop);
    EXPECT_EQ(rows, (Texts{padRight("10     #5        20-00     STR", 72) + "208 LB", std::string(78, ' '),
                           padRight(padLeft("Required = 2   Times = 3   Total = 1252 LB", 61), 72) + "208 LB"}));
}

} // namespace
} // namespace torvik
