#include "barlist/edit/length_reader.h"
#include "barlist/edit/recutting.h"
#include "support/entry_bench.h"

namespace torvik {
namespace {

class LineCommands : public EntryBench {
protected:
    LineCommands() { loadNumbered(); }

    // Each line's quantity equals its first position, 1 to 5, so after a move or copy the
    // quantities alone tell which line went where.
    void loadNumbered() {
        std::vector<BarlineRecord> lines;
        for (int number = 1; number <= 5; ++number) lines.push_back(straightLine(number, "5", feet(10)));
        load(lines);
    }
};

TEST_F(LineCommands, ACancelledCommandLeavesTheListAsItWas) {
    load({straightLine(2, "5", feet(10)), straightLine(2, "5", feet(14)), straightLine(7, "5", feet(10))});
    const BarList before = list;
    for (const char* word : {"c", "M", "'c", "V", "MA", "QS", "SS", "CALC"}) {
        prompter.type("", std::nullopt);
        engine.edit(3, Field::Qty, word);
        EXPECT_TRUE(list == before) << word;
    }
    prompter.answer("Pick Area", Answer::No);
    engine.edit(3, Field::Qty, "Q");
    engine.edit(3, Field::Qty, "NL");
    EXPECT_TRUE(list == before);
}

TEST_F(LineCommands, MoveAndCopy) {
    const struct {
        LineNo at;
        const char* word;
        const char* answer;
        const char* title;
        std::vector<int> order;
    } cases[] = {
        {2, "M", "4,99", "Move Lines 4 thru 5 to Line 2", {1, 4, 5, 2, 3}},
        {5, "m", "1,2", "Move Lines 1 thru 2 to Line 5", {3, 4, 1, 2, 5}},
        {5, "C", "2", "Copy Lines 2 thru 2", {1, 2, 3, 4, 2, 5}},
        {2, "C", "1,3 rev", "Copy (reverse order) Lines", {1, 3, 2, 1, 2, 3, 4, 5}},
        {1, "C", "4,2", "Copy Lines 4 thru 2", {1, 2, 3, 4, 5}},
    };
    for (const auto& [at, word, answer, title, order] : cases) {
        loadNumbered();
        prompter.type("Lines Function", answer).answer(title, Answer::Yes);
        engine.edit(at, Field::Qty, word);
        EXPECT_EQ(quantities(), order) << title;
        // Whatever quantity has landed on the third line, its number must be 3 again, which shows
        // that the command renumbered the list.
        EXPECT_EQ(list[3].line, 3);
    }
}

TEST_F(LineCommands, AMoveMayNeitherSwallowItsLineNorCutACallout) {
    list[2].callNo = list[3].callNo = 7;
    prompter.type("Move", "1,4").type("Move", "1,2");
    // In the Code cell a bare letter such as C can be a function code, so a leading apostrophe
    // marks the word as a line command.
    engine.edit(4, Field::Code, "'m");
    engine.edit(5, Field::Code, "'M");
    EXPECT_TRUE(prompter.told("Not able to move these lines to line 4"));
    EXPECT_TRUE(prompter.told("just part of existing callout # 7"));
    EXPECT_EQ(quantities(), (std::vector{1, 2, 3, 4, 5}));
}

TEST_F(LineCommands, EachGroupOfAMultipleCopyGetsItsOwnTimesCallsAndFunctionGroup) {
    list[2] = functionLine("LINE", "5");
    list.renumberLines();
    for (BarlineRecord& line : list.rangeToChange(2, 4)) line.times = 12;
    for (BarlineRecord& line : list.rangeToChange(2, 3)) line.callNo = line.functionGroup = 4;
    list[1].fab = "T";

    // Taking 12 from a Times of 12 would leave the original lines with none, so the answer is
    // refused and the notice names the first such line.
    prompter.type("Copy Lines", "mc").type("MULTIPLE COPY", "2,4 MC -12,2");
    engine.edit(1, Field::Qty, "C");
    EXPECT_TRUE(prompter.told("The Times value on line 2 is 12 Times"));

    prompter.type("Copy Lines", "mc").type("MULTIPLE COPY", "2,4 MC 5,-3");
    engine.edit(1, Field::Qty, "C");
    // The count runs on from the refusal before: one sound for -12,2 and one for the negative
    // group in 5,-3.
    EXPECT_EQ(prompter.errorSounds(), 2);

    prompter.type("Copy Lines", "mc").type("MULTIPLE COPY", "2,4 MC -10,5,3").answer("Make 2 Copies", Answer::Yes);
    engine.edit(1, Field::Qty, "C");
    std::vector<std::array<int, 3>> found;
    for (const BarlineRecord& line : list.range(1, 8)) found.push_back({line.times, line.callNo, line.functionGroup});
    const std::vector<std::array<int, 3>> expected{{5, 5, 5}, {5, 5, 5}, {5, 7, 0}, {3, 6, 6},
                                                   {3, 6, 6}, {3, 8, 0}, {0, 0, 0}, {2, 4, 4}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(list[6].fab.trimmed(), "T");
    EXPECT_EQ(release.companions.callRecords.size(), 6U);
}

TEST_F(LineCommands, VaryGroupsAreSetAndCleared) {
    prompter.type("Starting", "2").type("Ending", "4").type("NOT a Vary Group", "4").type("Ending", "9");
    engine.edit(3, Field::Qty, "vset");
    engine.edit(3, Field::Qty, "VSETX");
    EXPECT_NE(list[2].varyGroup, 0);
    EXPECT_EQ(list[3].varyGroup, list[2].varyGroup);
    EXPECT_EQ(list[4].varyGroup, 0);
    EXPECT_EQ(list[3].qty, 3);
}

// The count is the number of spacings, a part of one counting as a whole, plus the bar at the
// start: 20-0 at 1-0 is 20 spacings and 21 bars, while 20-0 at 12-00 is 1.67, taken as 2, and so 3
// bars.
TEST_F(LineCommands, SpanAndSpacingCountsBars) {
    // A bare spacing is in feet. None when the span is shorter than the spacing, or either is not more than 0: the
    // quantity stays as it was, and a notice says why. A length calculator left, with nothing or 0, gives no length.
    const struct {
        const char* answer;
        int count;
        std::string why;
        std::optional<Length> calculated = std::nullopt;
    } cases[] = {
        {"20-0,1-0", 21, ""},
        {"20,12\"", 21, ""},
        {"20-0,12", 3, ""},
        {"20-0,", 1, ""},
        {"10-00,12", 1, "10-00,12 gives no bar: the span, 10-00, is shorter than the spacing, 12-00."},
        {"10-00,0", 1, "10-00,0 gives no bar: the spacing must be more than 0."},
        {"0,1-0", 1, "0,1-0 gives no bar: the span must be more than 0."},
        // Along a list of spacings the rest ends in a bar of its own: 0, 6", 1-06 ... 19-06, 20-00.
        {"20-0,1@6\",R@1-0", 22, ""},
        {"0,1@6\",R@1-0", 1, "0,1@6\",R@1-0 gives no bar: the span must be more than 0."},
        {"20-0,1@6\",1-0", 1,
         "20-0,1@6\",1-0 gives no bar: a list of spacings is a count, @ and a spacing for each group, as "
         "1@6\",6@12\",R@24\"."},
        {"--,1-0", 21, "", feet(20)},
        {"--,1-0", 1, "--,1-0 gives no bar: the length calculator gave no span."},
        {"--,1-0", 1, "--,1-0 gives no bar: the length calculator gave no span.", 0},
        {"--,1@6\",R@1-0", 1, "--,1@6\",R@1-0 gives no bar: the length calculator gave no span."},
        {"20-0,--", 1, "20-0,-- gives no bar: the length calculator gave no spacing."},
    };
    for (const auto& [answer, count, why, calculated] : cases) {
        // A count of 1 in the table is this value left untouched, not a single bar counted;
        // without the reset, the row before would show through.
        list[1].qty = 1;
        prompter.messages.clear();
        prompter.type("Span/Spacing", answer);
        // An answer with -- first brings up the offer to pick from the drawing; No leads on to the
        // calculator, which returns the length set below.
        if (callsLengthCalculator(answer)) prompter.answer("Pick Length from CAD", Answer::No);
        dialogs.length = calculated;
        engine.edit(1, Field::Qty, "ss");
        EXPECT_EQ(list[1].qty, count) << answer;
        EXPECT_EQ(prompter.told("gives no bar"), !why.empty()) << answer;
        if (!why.empty()) {
            EXPECT_TRUE(prompter.told(why)) << answer;
        }
    }

    // The points are 240 inches apart, so SSP proposes a span of 20-00 and leaves the spacing to
    // be typed.
    drawing.points = {Point{0, 0}, Point{240, 0}};
    list[1].comment = "top";
    prompter.type("Span/Spacing", "20+4,2-0N").type("Span/Spacing", "24-00,2-0");
    engine.edit(1, Field::Req, "SSP");
    EXPECT_EQ(prompter.inputs.end()[-2].proposal, "20-00,");
    // The formula is shown as the span it comes to, and the box says so over its own text.
    EXPECT_EQ(prompter.inputs.back().proposal, "24-00,2-0");
    EXPECT_EQ(prompter.inputs.back().text,
              "20+4 comes to a span of 24-00: Enter counts along it.\n\n" + prompter.inputs.end()[-2].text);
    // The second answer is the one counted: 24-00 at 2-0 is 12 spacings, so 13 bars, and its
    // spacing goes in front of the comment already there.
    EXPECT_EQ(list[1].req, 13);
    EXPECT_EQ(list[1].comment.trimmed(), "spac 2-0 top");

    // A formula that comes to no span is proposed again as typed, saying why: the box's own example, with its
    // diameters, on a line with no size, and a formula that comes to less than nothing.
    list[2].szGr = "";
    const std::string example = "48D + 1.33 x ( [23-6] + [10-0] - [0-6] ),8\"";
    const struct {
        LineNo line;
        std::string answer;
        std::string why;
    } formulas[] = {
        {2, example,
         "48D+1.33X([23-6]+[10-0]-[0-6]) comes to no span: the line has no bar size, which D, S90, S135 and S180 "
         "need."},
        {2, "23-6+10-0,8\"", "23-6+10-0 comes to a span of 33-06: Enter counts along it."},
        {1, "[1-0]-[2-0],1-0", "[1-0]-[2-0] comes to no span: a formula, please, whose length is more than 0."},
    };
    for (const auto& [at, answer, why] : formulas) {
        prompter.inputs.clear();
        // The second answer cancels, so exactly two boxes come up and the quantity plays no part.
        prompter.type("Span/Spacing", answer).type("Span/Spacing", std::nullopt);
        engine.edit(at, Field::Qty, "SS");
        ASSERT_EQ(prompter.inputs.size(), 2U) << answer;
        EXPECT_EQ(prompter.inputs.back().text, why + "\n\n" + prompter.inputs.front().text);
        if (!contains(why, "no span")) continue;
        EXPECT_EQ(prompter.inputs.back().proposal, answer);
    }

    // A span or a spacing that cannot be read, for an E or a D that would be a power of ten, is asked again, saying
    // what a length is, with the answer proposed as typed; a number stops at a letter, so 10-0x is 10-00.
    const struct {
        const char* answer;
        std::string why;
    } unread[] = {{"10-0E,1-0N", "The span 10-0E cannot be read: a length is feet, or feet, a dash and inches, as "
                                 "10-06, and holds no E or D."},
                  {"20-0, 1D", "The spacing 1D cannot be read: a length is feet, or feet, a dash and inches, as 10-06, "
                               "or inches with an inch mark, as 8\", and holds no E or D."},
                  {"10-0x,1-00", ""}};
    for (const auto& [answer, why] : unread) {
        list[1].qty = 1;
        prompter.inputs.clear();
        prompter.type("Span/Spacing", answer);
        // Only an unreadable answer needs this second one. Both ways lead to 10-00 at 1-00, hence
        // 11 bars in every row.
        if (!why.empty()) prompter.type("Span/Spacing", "10-00,1-00");
        engine.edit(1, Field::Qty, "ss");
        EXPECT_EQ(list[1].qty, 11) << answer;
        ASSERT_EQ(prompter.inputs.size(), why.empty() ? 1U : 2U) << answer;
        if (!why.empty()) {
            EXPECT_EQ(prompter.inputs.back().text, why + "\n\n" + prompter.inputs.front().text);
            EXPECT_EQ(prompter.inputs.back().proposal, answer);
        }
    }

    // 100 feet at one inch would be 1201 bars; the cell refuses that and keeps the 13 that SSP put
    // there.
    prompter.type("Span/Spacing", "100,0-1");
    EXPECT_TRUE(engine.edit(1, Field::Req, "SS").refused);
    EXPECT_EQ(list[1].req, 13);
}

TEST_F(LineCommands, TheQuantityCalculatorStartsFromAPickedArea) {
    // Areas are in square inches, 144 to the square foot: 120 less two openings of 10 leaves 100,
    // and the calculator starts from its square root, 10 feet.
    drawing.shapes = {PickedShape{.area = 120 * 144}};
    drawing.openings = {10 * 144, 10 * 144};
    dialogs.quantity = 36;
    prompter.answer("Pick Area", Answer::Yes);
    engine.edit(1, Field::Qty, "q");
    EXPECT_TRUE(prompter.told("2 Enclosed Polylines, Total sq ft = 20.00\n\nNet Total sq ft = 100.\n"));
    EXPECT_EQ(dialogs.calculatorStarts, std::vector<Length>{feet(10)});
    EXPECT_EQ(list[1].qty, 36);
}

TEST_F(LineCommands, VariedLengthsReplaceTheirExamples) {
    load({straightLine(2, "5", feet(10)), straightLine(2, "5", feet(13)), {}});
    prompter.type("TOTAL LINES", "1").answer("Shortest", Answer::Yes);
    prompter.type("TOTAL LINES", "4").answer("Shortest", Answer::Yes);
    const EditOutcome outcome = engine.edit(3, Field::Qty, "v");
    // The total counts the two lines that it is made from: asked again, the box says so over its own text.
    ASSERT_GE(prompter.inputs.size(), 2U);
    EXPECT_EQ(prompter.inputs.back().text,
              "At least 2 lines in total, please, the 2 previous lines among them: 1 is fewer.\n\n" +
                  prompter.inputs.end()[-2].text);
    // Four lines from 10-0 to 13-0 make three steps of a foot. The two examples become the first
    // and last of them.
    EXPECT_EQ(barsOf(list.lines()), (Texts{"2 x 10-0", "2 x 11-0", "2 x 12-0", "2 x 13-0"}));
    EXPECT_TRUE(list[1].mark.blank() && list[4].mark.blank());
    EXPECT_EQ(outcome.cursor.value().line, 5);
}

TEST_F(LineCommands, VariedLengthsRefuseUnlikeBarsAndTakenMarks) {
    engine.edit(3, Field::Qty, "V");
    EXPECT_TRUE(prompter.told("incompatible"));

    load({withMark(bentLine("17", dimsOf("B48 C48")), "502"),
          withMark(straightLine(2, "5", feet(10)), "501"),
          withMark(straightLine(2, "5", feet(12)), "503"),
          {}});
    const BarList before = list;
    prompter.type("TOTAL LINES", "3").answer("Shortest", Answer::Yes);
    engine.edit(4, Field::Qty, "V");
    EXPECT_TRUE(prompter.told("Mark =  502 on line 1"));
    EXPECT_TRUE(list == before);
}

TEST_F(LineCommands, VariedDimensionsMoveInTheIncrementsAsked) {
    station.shop.settings.askDimIncrements = true;
    // Lengths are in quarter inches, so B runs from 4-0 to 5-2. Three even steps would give about
    // 4-4.7 and 4-9.3, and the nearest multiples of three inches are 4-6 and 4-9. The last line
    // keeps 5-2, though that is no multiple.
    load(
        {withMark(bentLine("17", dimsOf("B192 C50")), "501"), withMark(bentLine("17", dimsOf("B248 C50")), "504"), {}});
    prompter.type("TOTAL LINES", "4").answer("Shortest", Answer::Yes).answer("whole inch", Answer::No);
    prompter.type("Enter Imperial increments", "0-3");
    engine.edit(3, Field::Qty, "V");
    EXPECT_EQ(barsOf(list.range(1, 4)), (Texts{"1 x type 17 B4-0 C1-0.2", "1 x type 17 B4-6 C1-0.2",
                                               "1 x type 17 B4-9 C1-0.2", "1 x type 17 B5-2 C1-0.2"}));
}

TEST_F(LineCommands, APopupMacroTakesAFormulaOfAnyLength) {
    list[2].ep = "EP";
    prompter.type("Pop-Up Macro", "5,ZZ,[10-0]");
    engine.edit(2, Field::Qty, "ma");
    EXPECT_TRUE(prompter.told("invalid qty or size"));

    // Eight feet and 48 diameters of a half-inch bar, 24 inches, make 10-0, so the whole formula
    // is worked out even though the comment keeps only its first 20 characters and three dots.
    prompter.type("IMPERIAL File", "22,4,[1-0]+[1-0]+[1-0]+[1-0]+[1-0]+[1-0]+[1-0]+[1-0]+48D");
    const EditOutcome outcome = engine.edit(2, Field::Qty, "MA");
    EXPECT_EQ(barsOf(list.range(2, 2)), Texts{"22 x 10-0"});
    EXPECT_EQ(list[2].ep.trimmed(), "EP");
    EXPECT_EQ(list[2].comment.trimmed(), "[1-0]+[1-0]+[1-0]+[1...");
    EXPECT_EQ(outcome.cursor, (Cell{2, Field::Type}));
}

TEST_F(LineCommands, RecuttingSparesTheLinesThatTheDetailerHasDecided) {
    EXPECT_FALSE(recuttingOnOrOff(false, release, prompter).on);
    EXPECT_TRUE(prompter.told("NO Fabrication Union Rule"));
    // Any text counts as a rule here, even NONE; without one, recutting stays off and a notice
    // says so.
    release.job.fabRule = "NONE";
    engine.edit(3, Field::ShipQty, "4");
    EXPECT_EQ(recuttingOnOrOff(false, release, prompter).cursorLine, 3);
    engine.edit(3, Field::ShipLen, "40-6");
    // Shop lengths too are in quarter inches, 48 to the foot and 4 to the inch.
    EXPECT_EQ(list[3].rcShopLen, 40 * 48 + 6 * 4);

    prompter.answer("Except those", Answer::Yes).answer("EVEN THOSE", Answer::Yes);
    recutAllButROrILines(release, station.shop, prompter);
    EXPECT_EQ(list[3].k9, 4);
    recutAllLines(release, station.shop, prompter);
    EXPECT_EQ(list[3].k9, 0);
    EXPECT_TRUE(list[3].rcCode.blank());
}

} // namespace
} // namespace torvik
