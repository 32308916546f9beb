/*
 * Follows what an operator types into a length or quantity field until it is a number: special
 * entries, formulas, the stock calculator and tie spacings, and then the arcs that ship straight
 * or in pieces. An entry that cannot be worked out gives no value, zero or the typed text back,
 * depending on the function. The dialogs run against a scripted prompter, which hands out answers
 * and records what was shown. Imperial lengths are in quarter inches, so feet(1) is 48.
 */
#include <gtest/gtest.h>

#include "bends/entry/arc_bars.h"
#include "bends/entry/macro_formula.h"
#include "bends/entry/span_spacing.h"
#include "bends/entry/stock_quantity.h"
#include "bends/lengths/compute_line.h"
#include "core/records/release_record.h"
#include "support/bent_line.h"
#include "support/function_lines.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

// GoogleTest builds a new fixture for each test, so changes to the shop and the recorded prompts
// do not carry over from one to the next.
class LengthEntries : public testing::Test {
protected:
    Shop shop = starterShop();
    ScriptedPrompter prompter;
    const Units units = imperialUnits;
};

TEST_F(LengthEntries, SpecialEntriesDependOnTheBar) {
    struct Case {
        const char* typed;
        EntryBar bar;
        std::optional<Length> length;
    };
    // 12D on a #5 is 12 x 5/8 = 7.5 inches, rounded up to 8, which is 32. AT13 gives 188 with the
    // second field of the bar set, against the 144 that the formula test gets without it. A plain
    // length such as 2-6 is no special entry, and diameters need a bar size above 0.
    const Case cases[] = {
        {"s90", {5}, 40},         {"/90", {5, false, true}, 24},
        {"12D", {5}, 32},         {"-6I", {5}, 24},
        {"AT13", {5, true}, 188}, {"S45", {5}, {}},
        {"0D", {5}, {}},          {"12D", {0}, {}},
        {"2-6", {5}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(specialLength(c.typed, c.bar, true, units, shop), c.length) << c.typed;
    // Both entries come back as typed, and the two calls together show a single message.
    EXPECT_EQ(evaluateLengthEntry("AT13", {5}, false, units, shop, prompter), "AT13");
    EXPECT_EQ(evaluateLengthEntry("lap?", {5}, true, units, shop, prompter), "lap?");
    EXPECT_EQ(prompter.messages.size(), 1U);
}

TEST_F(LengthEntries, FormulasGiveALengthOrNothing) {
    // Without brackets a dash joins feet and inches, so the first sums three lengths; between
    // brackets it subtracts. The fourth is 10 inches + 15 feet + 30 inches = 18-4. A result below
    // zero, an unknown word, a missing operator or an open bracket gives 0.
    const std::pair<const char*, Length> cases[] = {
        {"23-6+2-4+1-1", feet(26, 11)},
        {"23-6", feet(23, 6)},
        {"[23-6]+[2-4]-[1-1]", feet(24, 9)},
        {"S90+1.5X[10-0]+48D", feet(18, 4)},
        {"s90 + sqrt([5-0]x[5-0]-[4-0]x[4-0])", feet(3, 10)},
        {"10-0+AT13", feet(13)},
        {"[1-0]-[2-0]", 0},
        {"[10-0]+WHAT", 0},
        {"2[10-0]", 0},
        {"[10-0", 0},
    };
    for (const auto& [formula, length] : cases)
        EXPECT_EQ(popupMacroCompute(formula, {5}, units, shop), length) << formula;
    // In a metric job the number with a decimal point is in metres and the whole ones are in
    // millimetres: 5600 + 50 + 150.
    EXPECT_EQ(popupMacroCompute("5.6+50+150", {16}, softMetricUnits, shop), 5800);
}

TEST_F(LengthEntries, TheFormulaBoxAsksUntilItHasALength) {
    // The first formula needs a bar size and none is given; the second is negative. In the third
    // the bare 2 means feet, so 1-6 and 2-0 make 3-6.
    prompter.type("Length Formula", "s90+48d").type("Length Formula", "[1]-[2]").type("Length Formula", "1-6+2");
    EXPECT_EQ(lengthFormulaDialog({}, units, shop, prompter), feet(3, 6));
    EXPECT_TRUE(prompter.told("bar size unknown"));
    EXPECT_EQ(prompter.errorSounds(), 2);
    // The box proposes the refused formula again, in capitals, so that it can be corrected rather
    // than retyped.
    EXPECT_EQ(prompter.inputs[1].proposal, "S90+48D");
    // A formula of no length is asked again with why, over the box's own text.
    EXPECT_EQ(prompter.inputs[2].proposal, "[1]-[2]");
    EXPECT_EQ(prompter.inputs[2].text,
              "[1]-[2] comes to no length: a formula, please, whose length is more than 0.\n\n" +
                  prompter.inputs[0].text);
    // Leaving the box ends the asking and gives no value, which differs from a length of 0.
    prompter.type("Length Formula", std::nullopt);
    EXPECT_EQ(lengthFormulaDialog({}, units, shop, prompter), std::nullopt);
}

TEST_F(LengthEntries, TheStockCalculatorPoolsTheClosingPieces) {
    // Row 4 serves the #5 bar, and the first proposal further down is built from it.
    shop.stockLap.row(4) = {feet(40), feet(2, 6)};
    // The answer holds stock length, lap, number of runs and length of a run. For 90-0, two bars
    // reach 77-6, and the closing piece is 12-6 plus the lap, 15 feet. Ten of those make 150 feet,
    // 4 more bars, so 20 + 4 = 24. With a lap of 3 feet two bars reach exactly 77-0, and nothing
    // is left to close.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"40-0,2-6,10,90-0", 24},  {"40-0,2-6,10,30-0", 8}, {"40-0,AT13,3,77-0", 6},
        {"40-0,40-0,10,90-0", {}}, {"40-0,2-6,10", {}},     {"", {}},
    };
    for (const auto& [answer, bars] : cases) {
        // A lap as long as the stock, a missing field and an empty answer give no value, with one
        // error sound apiece.
        prompter.type("Stock Quantity", answer);
        EXPECT_EQ(stockQuantityCalculator(functionLine("", "5"), {}, units, shop, prompter), bars) << answer;
    }
    EXPECT_EQ(prompter.inputs[0].proposal, "40-00 , 2-06 , 1 , 9000-0 ");
    EXPECT_EQ(prompter.errorSounds(), 3);
}

TEST_F(LengthEntries, TiesAreCountedGroupByGroup) {
    // Ties are the spaces plus one: 2 spaces of 10 leave 80, which is 4 of 20, so 7. With 105 the
    // remaining 85 needs a fifth space. A group that is too long stops at the end of the span, so
    // 9@30 over 100 is 4 spaces and 5 ties. The last case must come out without overflowing an
    // int.
    const std::tuple<const char*, Length, int> cases[] = {
        {"x,2@10,R@20", 100, 7}, {"x, 2@10, rem20", 105, 8},
        {"x,2@10", 100, 3},      {"x,R20", 100, 6},
        {"x,9@30", 100, 5},      {"x,@10", 100, 0},
        {"x,", 100, 0},          {"x,R@1", 2'000'000'000, 2'000'000'001},
    };
    for (const auto& [entry, span, ties] : cases)
        EXPECT_EQ(tieCountFromSpacings(entry, span, softMetricUnits, shop), ties) << entry;
    EXPECT_EQ(tieCountFromSpacings("x,2@6\",R@24\"", feet(5), units, shop), 5);
}

TEST_F(LengthEntries, AFlatArcShipsStraight) {
    BarlineRecord arc = bentLine("9", {{Dim::B, feet(10)}, {Dim::R, feet(15) - 1}});
    arc.tagLen = feet(10);
    // For an arc of 10 feet the limit is a radius of exactly 15 feet; a quarter inch less and the
    // bar may not ship straight.
    EXPECT_FALSE(type9CanShipStraight(arc, units));
    ++arc.dim[Dim::R];
    prompter.answer("LINE 3: Do you want this Type 9", Answer::Yes);
    EXPECT_TRUE(type9ShipStraightAsk(arc, "LINE 3: ", units, prompter));
    EXPECT_EQ(barsOf({&arc, 1}), Texts{"1 x 10-0"});
}

TEST_F(LengthEntries, AHighArcIsCutIntoTheFewestPiecesThatShip) {
    // A 20-foot hoop is 62-10 round. Halves with their laps pass a half circle; thirds are 5-10 high.
    BarlineRecord hoop =
        computeBarLineLengths(bentLine("T3", {{Dim::O, feet(20)}, {Dim::K, feet(2)}}), units, shop).line;
    const BarlineRecord whole = hoop;
    // A lap of 40 feet leaves no split that ships, and the line must then come back exactly as it
    // was.
    EXPECT_FALSE(splitIntoArcs(hoop, feet(40), units, shop));
    EXPECT_EQ(hoop, whole);
    ASSERT_EQ(splitIntoArcs(hoop, feet(2), units, shop), 3);
    EXPECT_EQ(std::tuple(hoop.qty, hoop.typ.trimmed(), hoop.dim[Dim::R]), std::tuple(3, "9", feet(10)));
    // A third of the circle, 20.94 feet, plus one lap of 2 feet.
    EXPECT_NEAR(hoop.dim[Dim::B], feet(22, 11), 2);

    BarlineRecord metric = computeBarLineLengths(bentLine("T3", {{Dim::O, 6000}}, "16"), softMetricUnits, shop).line;
    ASSERT_TRUE(splitIntoArcs(metric, 600, softMetricUnits, shop));
    // Again a third of the circle and one lap: 6283 + 600.
    EXPECT_EQ(std::tuple(metric.qty, metric.dim[Dim::B], metric.dim[Dim::R]), std::tuple(3, 6883, 3000));

    // Long laps take many pieces; a lap longer than the bar leaves none that ship.
    const struct {
        const char* type;
        int feet, lapFeet, pieces;
    } cases[] = {{"T3", 233, 80, 231}, {"T3", 30000, 500, 215}, {"9", 5110, 500, 310}, {"9", 20, 80, 0}};
    for (const auto& c : cases) {
        const bool round = std::string_view(c.type) == "T3";
        BarlineRecord line =
            computeBarLineLengths(
                round ? bentLine("T3", {{Dim::O, feet(c.feet)}, {Dim::K, feet(2)}})
                      : bentLine("9", {{Dim::R, feet(c.feet)}, {Dim::B, feet(3 * c.feet)}, {Dim::O, feet(2 * c.feet)}}),
                units, shop)
                .line;
        EXPECT_EQ(splitIntoArcs(line, feet(c.lapFeet), units, shop), c.pieces) << c.type << c.feet;
        // Where no split is found the line keeps its quantity of 1.
        EXPECT_EQ(line.qty, std::max(c.pieces, 1)) << c.type << c.feet;
    }
}

} // namespace
} // namespace torvik
