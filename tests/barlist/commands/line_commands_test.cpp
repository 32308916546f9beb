/*
 * Runs the commands that work on a range or the whole of a bar list against scripted questions,
 * then checks the lines, messages and error sounds that result. Answers are queued in a
 * ScriptedPrompter, matched by a fragment of the question, before the command that asks is called.
 * Several commands must change the chosen lines together or not at all, so a copy taken beforehand
 * is compared with the list afterwards. Lengths are counted in quarter inches, and list[n] counts
 * lines from 1.
 */
#include "barlist/commands/conversion_chart.h"
#include "barlist/commands/f_column_codes.h"
#include "barlist/commands/find_text.h"
#include "barlist/commands/mark_prefix.h"
#include "barlist/commands/multiply_lines.h"
#include "barlist/commands/print_selection.h"
#include "core/lengths/length_entry.h"
#include "core/lines/line_weight.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(DeleteLines, AsksMoreOftenTheMoreLinesGo) {
    // The counts sit on both sides of two limits: 50 lines take one question and 51 take two; 200
    // still take two and 201 take three.
    for (const auto& [count, questions, sounds] : {std::tuple{50, 1, 0}, {51, 2, 1}, {200, 2, 1}, {201, 3, 3}}) {
        ScriptedPrompter prompter;
        for (int i = 0; i < questions; ++i) prompter.answer("Delete Lines  1 thru", Answer::Yes);
        EXPECT_TRUE(confirmDeleteLines({1, count}, prompter));
        EXPECT_EQ(prompter.errorSounds(), sounds) << count;
    }
}

TEST(MultiplyLines, ChangesTheChosenCountOfEveryLineOrOfNone) {
    using Counts = std::array<int, 3>; // quantity, Rq, Times
    struct Case {
        const char* choice;
        int factor; // negative divides
        Counts before;
        // Empty when the command must refuse and leave both lines as they were.
        std::optional<Counts> after;
    };
    // Times 0 counts as one, so X by 3 gives 3. R on an Rq of 0 works on the quantity instead (10
    // becomes 5), and Q on a quantity of 7 halves the Rq of 4 instead. Tripling 1,000,000,000
    // would pass the largest 32-bit int, so that quantity stays, yet the command goes through. The
    // cases without a result end on an odd count, which 2 does not divide.
    const Case cases[] = {
        {"x", 3, {5, 0, 0}, {{5, 0, 3}}},    {"R", 3, {5, 2, 0}, {{5, 6, 0}}},
        {"Q", 3, {5, 2, 0}, {{15, 2, 0}}},   {"Q", 3, {1'000'000'000, 0, 0}, {{1'000'000'000, 0, 0}}},
        {"Q", -2, {10, 4, 0}, {{5, 4, 0}}},  {"Q", -2, {7, 4, 0}, {{7, 2, 0}}},
        {"R", -2, {10, 4, 0}, {{10, 2, 0}}}, {"R", -2, {10, 0, 0}, {{5, 0, 0}}},
        {"Q", -2, {0, 0, 0}, {{0, 0, 0}}},   {"X", -2, {7, 0, 6}, {{7, 0, 3}}},
        {"Q", -2, {7, 0, 0}, std::nullopt},  {"R", -2, {7, 0, 0}, std::nullopt},
        {"R", -2, {5, 3, 0}, std::nullopt},  {"X", -2, {8, 0, 3}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        BarList list({tenFootBars(8), tenFootBars(c.before[0])});
        list[1].times = 4;
        list[2].req = c.before[1];
        list[2].times = c.before[2];
        const BarList before = list;
        ScriptedPrompter prompter;
        // The range 1 to 99 is cut to the two lines there are, as the expected question shows. The
        // "?" brings the question back with the reason.
        prompter.answer(" Lines  1 thru 2, ", Answer::Yes)
            .type("TIMES", "?")
            .type("X, R, Q or C, please: ? is none of them.", c.choice);
        std::string choice;
        multiplyDivideLinesAsk(list, {{1, 99}, std::abs(c.factor), c.factor > 0}, choice, prompter);

        EXPECT_EQ(list == before, !c.after);
        EXPECT_EQ(prompter.told("Line 2 "), !c.after);
        EXPECT_EQ((Counts{list[2].qty, list[2].req, list[2].times}), c.after.value_or(c.before));
    }
}

TEST(FColumnCodes, AsksBeforeReplacingAndRemovesOnlyTheWholeCode) {
    const Shop shop = starterShop();
    // The list and the prompter carry over from step to step, so each expected string builds on
    // the one before.
    ScriptedPrompter prompter;
    BarList list({tenFootBars(1), tenFootBars(2, "", "1a"), tenFootBars(3, "", "1")});
    const auto after = [&](const char* code, bool add) {
        setFColumnAsk(list, {{1, 3}, code, add}, shop, prompter);
        return list[1].fab.trimmed() + "," + list[2].fab.trimmed() + "," + list[3].fab.trimmed();
    };
    // Three characters are more than the code may have; no answer is queued, and no line changes.
    EXPECT_EQ(after("123", true), ",1a,1");
    prompter.answer("SURE", Answer::Yes).answer("already have", Answer::Cancel);
    EXPECT_EQ(after("7", true), ",1a,1");
    prompter.answer("Add digit(s) 12", Answer::Yes).answer("already have", Answer::No);
    EXPECT_EQ(after("1 2", true), "12,1a,1");
    prompter.answer("SURE", Answer::Yes);
    EXPECT_EQ(after("1A", false), "12,,1");
    prompter.answer("SURE", Answer::Yes).answer("already have", Answer::Yes);
    EXPECT_EQ(after("7", true), "7,7,7");
}

TEST(MarkPrefix, GoesInFrontOrBehindTheSize) {
    struct Case {
        const char *mark, *prefix;
        bool add, afterSize;
        const char* expected;
    };
    // Behind the size means after the leading size digits: 601 splits into 6 and 01, 1101 into 11
    // and 01. B601 does not begin with a size, so adding leaves it alone. Removing also takes the
    // prefix from the front (A601 becomes 601), but 6A, with nothing behind the A, keeps it.
    for (const Case& c : {Case{"601", "ab", true, false, "AB601"},
                          {"", "A", true, false, ""},
                          {"601", "A", true, true, "6A01"},
                          {"1101", "A", true, true, "11A01"},
                          {"B601", "A", true, true, "B601"},
                          {"AB601", "AB", false, false, "601"},
                          {"6A01", "A", false, true, "601"},
                          {"A601", "A", false, true, "601"},
                          {"6A", "A", false, true, "6A"}}) {
        BarList list({tenFootBars(1, c.mark)});
        ScriptedPrompter prompter;
        prompter.answer("SURE", Answer::Yes);
        markPrefixAsk(list, {{1, 1}, c.prefix, c.add, c.afterSize}, imperialUnits, prompter);
        EXPECT_EQ(list[1].mark.trimmed(), c.expected) << c.mark;
    }
}

TEST(MarkPrefix, ChangesAllOrNoneAndNamesTheCallsToRedraw) {
    // The length limit falls between the two prefixes tried: AB would make 1234567 nine characters
    // long and is refused for all three lines, while A makes it eight and goes through.
    BarList list({tenFootBars(1, "601"), tenFootBars(1, "A602"), tenFootBars(1, "1234567")});
    // The call number equals the line number, so the returned set reads as the lines that changed.
    for (BarlineRecord& line : list.linesToChange()) {
        line.callNo = static_cast<std::int16_t>(line.line);
        line.calloutOnDrawing = true;
    }
    const BarList before = list;
    ScriptedPrompter prompter;
    prompter.answer("SURE", Answer::Yes);
    markPrefixAsk(list, {{1, 3}, "AB"}, imperialUnits, prompter);
    EXPECT_TRUE(prompter.told("Line 3 Mark with prefix would be longer"));
    EXPECT_EQ(list, before);

    prompter.answer("SURE", Answer::Yes).answer("A602 This mark already has", Answer::No);
    EXPECT_EQ(markPrefixAsk(list, {{1, 3}, "A"}, imperialUnits, prompter).callsToRedraw, (std::set{1, 3}));
}

TEST(NoteSearch, FindsAndReplacesInNotesAndComments) {
    BarList list({tenFootBars(1), tenFootBars(2), {}});
    list[1].comment = "Ties at top";
    list[1].callNo = 4;
    list[1].calloutOnDrawing = true;
    list[3].code = "C";
    list[3].commentExpanded = "2 tie sets";
    std::vector<LineNo> visited;
    const FindTextScreen screen{[] {}, [&](LineNo line) { visited.push_back(line); }};
    ScriptedPrompter prompter;
    NoteSearch search;

    prompter.type("Find text", " tie").type("Replace With", "");
    prompter.answer("TIE is found on Line 1", Answer::No).answer("TIE is also found on Line 3", Answer::Yes);
    search.run(list, screen, prompter);
    EXPECT_EQ(visited, std::vector{3});
    EXPECT_TRUE(prompter.told("No additional occurrences of TIE"));

    prompter.type("Find text", "tie").type("Replace With", "Stirrup");
    prompter.answer("Replace TIE with Stirrup on Line 1", Answer::Yes).answer("go directly", Answer::No);
    prompter.answer("on Line 3", Answer::Yes).answer("go directly", Answer::Cancel).answer("update", Answer::Yes);
    EXPECT_EQ(search.run(list, screen, prompter), std::set{4});
    // The note is put in capitals around the replacement, which keeps the case it was typed in.
    EXPECT_EQ(list[1].comment.trimmed(), "StirrupS AT TOP");
    EXPECT_EQ(list[3].commentExpanded.trimmed(), "2 Stirrup SETS");
}

TEST(PrintSelection, TakesKnownSizesOfOneValueWithTheirTotalPieces) {
    const Shop shop = starterShop();
    BarList list({tenFootBars(4, "", "1"), tenFootBars(5, "", "1A"), tenFootBars(6, "", "1"), tenFootBars(7, "", "1")});
    list[1].req = 3;
    list[1].times = 2;
    list[1].estMult = 1.5;
    list[3].szGr = "NOTHING";
    list[4].plusMinus = "-";
    ScriptedPrompter prompter;
    const auto cancelSort = [](std::vector<BarlineRecord>&) { return false; };

    prompter.type("Barlist Printout", "123").type("Barlist Printout", "1").answer("Sort", Answer::No);
    const auto lines = chooseLinesToPrint(list, imperialUnits, shop, prompter, cancelSort).lines.value();
    ASSERT_EQ(quantitiesOf(lines), (std::vector{36, -7}));
    EXPECT_TRUE(prompter.told("Not Printed, Size/Grade Not In Material File: Line 3"));
    // The multipliers are now worked into the quantity; a printed line that still carried them
    // would count them twice.
    for (const BarlineRecord& line : lines) EXPECT_EQ(lineTotalPieces(line), line.qty);

    prompter.type("Barlist Printout", std::nullopt).answer("Sort", Answer::Yes);
    const LinesToPrint cancelled = chooseLinesToPrint(list, imperialUnits, shop, prompter, cancelSort);
    // With the sort given up there are no lines, and stoppedByMarks stays false, which tells this
    // end from a printout held back by its marks.
    EXPECT_FALSE(cancelled.lines);
    EXPECT_FALSE(cancelled.stoppedByMarks);
}

// A list brought in whole keeps what it holds. The printout names what would print under an unsettled mark: a mark
// of two bars stops it before anything is asked, a line still to be marked is named and printed.
TEST(PrintSelection, AMarkOfTwoBarsStopsThePrintoutAndAMarkStillToBeGivenIsNamed) {
    const Shop shop = starterShop();
    BarList list({tenFootBars(2, "401"), tenFootBars(3, "402"), tenFootBars(4, "401"), tenFootBars(5, "402"),
                  tenFootBars(6, "Changeme"), tenFootBars(7, "401")});
    list[3].tagLen = 12 * quartersPerFoot;
    list[4].comment = "AT TOP"; // notes may differ under one mark
    ScriptedPrompter prompter;
    const LinesToPrint stopped = chooseLinesToPrint(list, imperialUnits, shop, prompter, [](auto&) { return true; });
    EXPECT_FALSE(stopped.lines);
    EXPECT_TRUE(stopped.stoppedByMarks);
    EXPECT_TRUE(prompter.questions.empty());
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].title, "Barlist NOT Printed");
    EXPECT_EQ(prompter.messages[0].text,
              "Mark 401 names more than one bar: Lines 1, 3, 6\n\nChangeme, a Mark still to be given: Line 5\n\n"
              "Nothing is printed while a mark names more than one bar. Make the lines of each mark named above one "
              "bar (edit one of them and answer Yes to \"Change ALL Matching Mark Lines\"), or give some of them "
              "another mark, then print again.");

    list[3].tagLen = 10 * quartersPerFoot;
    prompter.messages.clear();
    prompter.answer("Sort", Answer::No);
    EXPECT_EQ(chooseLinesToPrint(list, imperialUnits, shop, prompter, [](auto&) { return true; }).lines.value().size(),
              6U);
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].text, "Changeme, a Mark still to be given: Line 5");
}

TEST(ConversionChart, ConvertsEachWay) {
    const Shop shop = starterShop();
    ScriptedPrompter prompter;
    prompter.type("Convert", "3-06,1000");
    showLengthConversionChart(imperialUnits, shop, prompter,
                              [&](std::string_view text, Units units) { return lengthOfText(text, units, shop); });
    // 3-06 is 42 inches or 1066.8 mm, shown as 1067. 1000 mm is 39.37 inches, to the nearest
    // quarter 3 feet, 3 inches and 1 quarter, written 3-031. Spaces are taken out so that padding
    // does not count.
    EXPECT_EQ(replaceAll(prompter.messages.at(0).text, " ", ""), "3-06=1067mm\n\n1000mm=3-031\n\n");
}

} // namespace
} // namespace torvik
