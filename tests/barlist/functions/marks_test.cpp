/*
 * Checks how generated bars get, share, keep and change their marks, and how a function line's
 * group is replaced in the bar list. The fixture's regenerate and assign pass its shop, scripted
 * prompter and habits along, so answers must be queued before the call that asks for them.
 * Renumbering is compared with a plain model of the same rules, and the tests with thousands of
 * bars give input on which comparing pairs or walking marks one by one would be very slow. The
 * last tests interpolate marks, expand vary groups and split a hoop.
 */
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "barlist/functions/arc_split.h"
#include "barlist/functions/function_group.h"
#include "barlist/functions/inputs.h"
#include "barlist/functions/marks/auto_marks.h"
#include "barlist/functions/marks/next_mark.h"
#include "barlist/functions/marks/vary_marks.h"
#include "barlist/functions/vary_group.h"
#include "barlist/list/bar_list.h"
#include "bends/lengths/compute_line.h"
#include "core/lines/line_compare.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/release_record.h"
#include "support/bent_line.h"
#include "support/function_lines.h"
#include "support/starter_shop.h"

namespace torvik {
namespace {

class Marks : public testing::Test {
protected:
    BarlineRecord bar(std::string_view mark, std::string_view dims, std::string_view type = "2") const {
        BarlineRecord line = computeBarLineLengths(bentLine(type, dimsOf(dims)), units, shop).line;
        line.mark = mark;
        return line;
    }

    // The changed answers go into a copy of the function line, so the list changes only through
    // functionLineRegenerate. No group comes back when the answers are refused.
    std::optional<FunctionGroup> regenerate(BarList& list, LineNo line, const Answers& changes = {}) {
        BarlineRecord answered = list[line];
        for (const auto& [input, value] : changes) answered.dfInputs.at(input) = value;
        return functionLineRegenerate(list, line, answered, release, units, shop, prompter);
    }

    bool assign(BarList& list, LineNo line) {
        return nextMarkAssign(list, line, habits, release, units, shop, prompter);
    }

    Shop shop = starterShop();
    const Units units = imperialUnits;
    ReleaseRecord release;
    ScriptedPrompter prompter;
    MarkHabits habits;
};

const Answers hookedRuns = {{1, feet(50)}, {4, feet(20)}, {5, feet(2)}, {6, 3}, {7, 48}, {8, 40}};

TEST_F(Marks, RegeneratingReplacesTheGroupAndNothingElse) {
    BarList list({bar("507", "A40 B200"), functionLine("LINE", "5", hookedRuns), bar("403", "A40 B300")});
    list[1].callNo = 4;
    list[3].szGr = "4";
    // Line numbers start at 1 and a group includes its function line. Here one line of straight
    // stock and two of hooked pieces follow it, so it spans 2 to 5. The hooked pieces share the
    // number after 507 and differ by suffix; straight stock gets no mark.
    ASSERT_EQ(regenerate(list, 2), (FunctionGroup{2, 5}));
    EXPECT_EQ(marksOf(list.lines()), (Texts{"507", "", "", "508-1", "508-2", "403"}));
    for (const BarlineRecord& line : list.range(2, 5))
        EXPECT_EQ(std::pair(line.callNo, line.functionGroup), (std::pair<short, short>(5, 1)));
    EXPECT_EQ(functionGroupPtrsIdentify(list.lines(), 4), (FunctionGroup{2, 5}));
    EXPECT_EQ(functionGroupPtrsIdentify(list.lines(), 6), std::nullopt);

    ASSERT_EQ(regenerate(list, 2, {{1, feet(10)}}), (FunctionGroup{2, 3}));
    EXPECT_EQ(barsOf(list.range(3, 4)), (Texts{"3 x type 2 A1-0 B10-0 G0-10", "1 x type 2 A0-10 B6-3"}));

    // A 25-0 lap on 20-0 stock is refused, and the copy proves that the list then stays as it was.
    const BarList before = list;
    EXPECT_EQ(regenerate(list, 2, {{1, feet(50)}, {5, feet(25)}}), std::nullopt);
    EXPECT_EQ(list, before);
    EXPECT_TRUE(prompter.told("The lap must be shorter"));
}

TEST_F(Marks, AGroupAtTheEndOfTheListGrowsAndShrinks) {
    BarList list({functionLine("LINE", "5", {{1, feet(10)}, {4, feet(20)}, {5, feet(2)}, {6, 2}})});
    EXPECT_EQ(regenerate(list, 1), (FunctionGroup{1, 2}));
    EXPECT_EQ(regenerate(list, 1, {{1, feet(30)}}), (FunctionGroup{1, 3})); // a stock bar and a short one
    EXPECT_EQ(regenerate(list, 1, {{1, feet(10)}}), (FunctionGroup{1, 2}));
    EXPECT_EQ(list.size(), 2);
}

TEST_F(Marks, TheArcsOfARingAndItsClosingArcShareAMarkAsAAndB) {
    BarList list(
        {functionLine("DNUT", "5", {{1, feet(12)}, {2, feet(11)}, {3, feet(1)}, {4, feet(20)}, {5, feet(2)}})});
    // The number after the dash separates the two rings, and the letter separates the two bars
    // within a ring.
    const FunctionGroup rings = regenerate(list, 1).value();
    EXPECT_EQ(marksOf(list.range(3, rings.last)), (Texts{"501-1A", "501-1B", "501-2A", "501-2B"}));
}

TEST_F(Marks, UnchangedBarsCanKeepTheirOldMarks) {
    shop.cad.automarkNumericMarks = true;
    BarList list({bar("508", "A40 B200"), functionLine("LINE", "5", hookedRuns)});
    regenerate(list, 2);
    EXPECT_EQ(marksOf(list.range(4, 5)), (Texts{"509", "510"}));
    // Input 6 changes how many bars there are but not their shape, so the bar is recognised and
    // keeps the mark written by hand.
    list[4].mark = "5W1";
    prompter.answer("Match Marks?", Answer::Yes);
    regenerate(list, 2, {{6, 7}});
    EXPECT_EQ(marksOf(list.range(4, 5)), (Texts{"5W1", "510"}));
}

TEST_F(Marks, AnElementsBarsShareAMarkOnlyWhenTheyAreTheSameBar) {
    const std::vector<BarlineRecord> list = {bar("502", "A40 B900"), functionLine("FCON", "")};
    // The second bar is the first turned end for end, with its hook at G instead of A, so both get
    // 503. The third has that shape too but becomes size 4, and so takes its number from another
    // series.
    std::vector<BarlineRecord> made = {bar("", "A40 B200"), bar("", "B200 G40"), bar("", "B200 G40"),
                                       bar("", "A40 B300")};
    made[2].szGr = "4";
    fcnLinesAutoMark(made, {list, 2, {}}, release, units, shop, prompter);
    EXPECT_EQ(marksOf(made), (Texts{"503", "503", "401", "504"}));
}

TEST_F(Marks, ThousandsOfBarsOfOneLengthAreNotComparedInPairs) {
    const std::vector<BarlineRecord> list = {functionLine("DNUT", "5")};
    std::vector<BarlineRecord> made(30000, bar("", "B2880", "9"));
    // R is set after the lengths were computed, so the bars differ in R but agree in length.
    // Sorting them by length alone would leave about 450 million pairs to compare.
    for (int arc = 0; arc < 29999; ++arc) made[arc].dim[Dim::R] = 1000 + arc;
    made.back() = made.front();
    fcnLinesAutoMark(made, {list, 1, {}}, release, units, shop, prompter);
    EXPECT_NE(made[1].mark, made[0].mark);
    EXPECT_EQ(made.back().mark, made[0].mark);

    made.pop_back();
    // Now 29999 different bars hold A1. They are taken in order, and each moves on while another
    // bar still has its mark: index 0 goes to A2 and index 29997 to A29999. The last is then alone
    // on A1 and keeps it.
    for (BarlineRecord& arc : made) arc.mark = "A1";
    renumberConflictingMarks(made, list, units);
    EXPECT_EQ(made[29997].mark.trimmed(), "A29999");
    EXPECT_EQ(made.back().mark.trimmed(), "A1");
}

TEST_F(Marks, ThousandsOfBarsOfAnElementAreNotEachComparedWithAllTheOthers) {
    const std::vector<BarlineRecord> list = {functionLine("FCON", "")};
    std::vector<BarlineRecord> made(20000, bar("", "A40 B200"));
    for (int length = 0; length < 20000; ++length) made[length].dim[Dim::B] = 200 + length;
    fcnLinesAutoMark(made, {list, 1, {}}, release, units, shop, prompter);
    EXPECT_EQ(marksOf(std::span(made).first(2)), (Texts{"501", "502"}));
    // The mark is the size digit followed by a running number, so the 99th bar is 599 and the
    // 20000th is 520000.
    EXPECT_EQ(made[98].mark.trimmed(), "599");
    EXPECT_EQ(made.back().mark.trimmed(), "520000");
}

/// Renumbering as it was first written: each bar with lines elsewhere walks the marks from the one it wants.
class PlainRenumbering {
public:
    // All lines are counted before any is moved, so a line also gives way to bars further down.
    // Each marked line is taken off its mark before the search; otherwise it would count as
    // another line of its own bar. It is counted again under the mark it ends with, which later
    // lines then see.
    void renumber(std::vector<BarlineRecord>& generated, std::span<const BarlineRecord> list, Units units) {
        // Two lines are the same bar if they agree once marks, notes, quantities and multipliers
        // are cleared. The line is taken by value, so the caller's stays whole.
        const auto barOf = [&](BarlineRecord line) {
            line.fab = line.mark = line.plusMinus = line.comment = line.commentExpanded = line.code = "";
            line.req = line.times = line.qty = line.cutLen = 0;
            line.estMult = 0;
            return lineIdentity(line, units);
        };
        for (const auto lines : {list, std::span<const BarlineRecord>(generated)}) {
            for (const BarlineRecord& line : lines)
                if (!line.mark.blank()) count(line.mark.trimmed(), barOf(line), +1);
        }
        for (BarlineRecord& line : generated) {
            if (line.mark.blank()) continue;
            const std::string wanted = line.mark.trimmed();
            const std::string bar = barOf(line);
            count(wanted, bar, -1);
            const std::string mark = freeMark(wanted, bar, line.mark.width);
            count(mark, bar, +1);
            if (mark != wanted) line.mark = mark;
        }
    }

private:
    struct Holder {
        std::string bar;
        std::string spelling;
        int lines = 0;
    };

    // Marks that differ only in case share an entry. A holder is dropped with its last line, which
    // frees the mark for other bars, so a removal must follow an addition of the same mark and
    // bar.
    void count(const std::string& mark, const std::string& bar, int change) {
        std::vector<Holder>& holders = holders_[upperCase(mark)];
        auto holder = std::ranges::find(holders, bar, &Holder::bar);
        if (holder == holders.end()) holder = holders.insert(holders.end(), {bar, mark});
        linesOfBar_[bar] += change;
        if ((holder->lines += change) == 0) holders.erase(holder);
    }

    // Lines of the same bar may share a mark, so only a different bar counts as taking it. The
    // holder's own spelling is returned because the next mark is built from it.
    std::optional<std::string> takenAs(const std::string& mark, const std::string& bar) {
        for (const Holder& holder : holders_[upperCase(mark)])
            if (holder.bar != bar) return holder.spelling;
        return std::nullopt;
    }

    static std::string following(const std::string& mark) {
        // For a mark of digits alone the search gives npos, and adding 1 wraps it to 0, so the
        // whole mark is the number. Leading zeros are lost: A007 is followed by A8.
        const std::size_t numberAt = mark.find_last_not_of("0123456789") + 1;
        return mark.substr(0, numberAt) + std::to_string(leadingWholeNumber(mark.substr(numberAt)) + 1);
    }

    // Walks on from a taken mark until one is free or held by the same bar. A bar with no other
    // line cannot meet its own mark on the way, so it starts where the last such walk from this
    // wanted mark had got to. If A1 stays taken, the first such bar gets A2 and sets reached to
    // A2; the next starts there and gets A3.
    std::string freeMark(const std::string& wanted, const std::string& bar, std::size_t width) {
        std::string& reached = reached_.try_emplace(upperCase(wanted), wanted).first->second;
        const bool goesOn = linesOfBar_[bar] == 0 && takenAs(wanted, bar);
        std::string mark = goesOn ? reached : wanted;
        std::vector<std::string> passed;
        while (const std::optional<std::string> taken = takenAs(mark, bar)) {
            passed.push_back(*taken);
            mark = following(*taken);
            // ABCDEFG9 would grow to nine characters, too many for the field. The line then keeps
            // the mark it wanted, conflict and all, and the marks passed are remembered so that a
            // later walk stops on meeting one of them.
            if (mark.size() > width || deadEnds_.contains(*taken)) {
                deadEnds_.insert(passed.begin(), passed.end());
                return wanted;
            }
            // This comes after the width test, so reached never holds a mark that is too long.
            if (goesOn) reached = mark;
        }
        return mark;
    }

    std::map<std::string, std::vector<Holder>> holders_;
    std::map<std::string, int> linesOfBar_;
    std::map<std::string, std::string> reached_;
    std::set<std::string> deadEnds_;
};

TEST_F(Marks, RenumberingGivesWhatWalkingEveryMarkGives) {
    // Chosen to collide: spellings that differ in case, neighbouring numbers, marks with no
    // number, and two that soon run out of width.
    const char* marks[] = {"", "A1", "a1", "A2", "A3", "A5", "B", "b1", "B2", "ABCDEFG8", "ABCDEFG9", "5-9"};
    std::vector<BarlineRecord> bars;
    for (int length = 100; length < 700; length += 100) bars.push_back(bar("", fmt::format("A40 B{}", length)));
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        const auto someLines = [&](std::size_t most) {
            std::vector<BarlineRecord> lines(random() % most);
            for (BarlineRecord& line : lines) {
                // Rounds draw from two to six different bars, so that shared marks and conflicts
                // both occur. The mark is set after the copy, which would otherwise blank it.
                line = bars[random() % (round % 5 + 2)];
                line.mark = marks[random() % std::size(marks)];
            }
            return lines;
        };
        const std::vector<BarlineRecord> list = someLines(12);
        std::vector<BarlineRecord> made = someLines(16);
        std::vector<BarlineRecord> expected = made;
        // The model keeps its counts between calls, so each round needs a new one.
        PlainRenumbering().renumber(expected, list, units);
        renumberConflictingMarks(made, list, units);
        ASSERT_EQ(marksOf(made), marksOf(expected)) << "round " << round;
    }
}

TEST_F(Marks, ThousandsOfBarsOnTwoLinesEachDoNotWalkEachOthersMarks) {
    const std::vector<BarlineRecord> list = {functionLine("DNUT", "5")};
    std::vector<BarlineRecord> made;
    // Each bar stands on two lines, so it might find its own mark further on and cannot simply
    // start where the last bar stopped. Walking from A1 each time would take about 50 million
    // steps. The second line of a pair shares the mark its twin has just been given.
    for (int length = 0; length < 10000; ++length) {
        made.push_back(bar("A1", "A40 B100"));
        made.back().dim[Dim::B] = 100 + length;
        made.push_back(made.back());
    }
    renumberConflictingMarks(made, list, units);
    EXPECT_EQ(marksOf(std::span(made).first(4)), (Texts{"A2", "A2", "A3", "A3"}));
    EXPECT_EQ(made[19997].mark.trimmed(), "A10000");
    // The last bar finds the mark that all the others have left.
    EXPECT_EQ(made.back().mark.trimmed(), "A1");
}

TEST_F(Marks, APanelIsMarkedByItsIdUnlessAnotherHasIt) {
    shop.settings.panelIdAutomark = "Y";
    std::vector<BarlineRecord> list = {functionLine("PANL", "")};
    storeInputText(list[0], 58, "P7");
    const std::vector<BarlineRecord> unmarked = {functionLine("C", ""), bar("", "", ""), bar("5CB1", "B96 C96", "17")};
    // The panel's ID replaces even a mark that is already there, 5CB1, while the line with code C
    // gets none and uses up no number.
    std::vector<BarlineRecord> made = unmarked;
    fcnLinesAutoMark(made, {list, 1, {}}, release, units, shop, prompter);
    EXPECT_EQ(marksOf(made), (Texts{"", "P7-1", "P7-2"}));

    // With a second panel of the same ID the marks would be ambiguous, so the bars are left alone
    // and the user is told.
    list.push_back(list[0]);
    made = unmarked;
    fcnLinesAutoMark(made, {list, 2, {}}, release, units, shop, prompter);
    EXPECT_EQ(made, unmarked);
    EXPECT_TRUE(prompter.told("same ID number: P7"));
}

TEST_F(Marks, AMarkOfAnotherBarMovesOnToTheNextNumber) {
    const std::vector<BarlineRecord> list = {bar("b5", "A40 B576"), bar("b6", "A40 B480"), bar("C", "A40 B1"),
                                             bar("A09", "A40 B2"),  bar("501", "A40 B3"),  bar("ABCDEFG9", "A40 B4")};
    std::vector<BarlineRecord> made;
    // B5 belongs to another bar spelled b5, and the next mark, b6, is already this very bar, so it
    // is shared. Of the two X1 at the end, the first moves on and the second can then stay.
    for (const char* mark : {"B5", "C", "A09", "501", "ABCDEFG9", "X1"}) made.push_back(bar(mark, "A40 B480"));
    made.push_back(bar("X1", "A40 B96"));
    renumberConflictingMarks(made, list, units);
    EXPECT_EQ(marksOf(made), (Texts{"b6", "C1", "A10", "502", "ABCDEFG9", "X2", "X1"}));
}

TEST_F(Marks, AnEditedLineIsOfferedTheMarkOfTheSameBar) {
    // A mark that another line also has stays as it is, unasked.
    BarList shared({bar("501", "A40 B200"), bar("502", "A40 B200"), bar("502", "A40 B300")});
    EXPECT_FALSE(assign(shared, 2));
    EXPECT_EQ(marksOf(shared.lines()), (Texts{"501", "502", "502"}));

    BarList list({bar("501", "A40 B200"), bar("", "B200 G40"), bar("", "A40 B200")});
    prompter.answer("From <EMPTY> To 501?", Answer::Yes).answer("with matching mark?", Answer::Yes);
    EXPECT_TRUE(assign(list, 2));
    EXPECT_EQ(list[2].dim, list[1].dim);
    EXPECT_TRUE(assign(list, 3));
    EXPECT_EQ(marksOf(list.lines()), (Texts{"501", "501", "501"}));

    list[3].mark = "502";
    // Turning down the mark and then answering Yes to the next question switches the check off in
    // habits, which the fixture keeps from one assign to the next.
    prompter.answer("From 502 To 501?", Answer::No).answer("Same bar found", Answer::Yes);
    EXPECT_FALSE(assign(list, 3));
    EXPECT_FALSE(habits.identicalMarkCheck(shop));
}

TEST_F(Marks, ACoatedBarGetsTheNextMarkAndNotABlackBars) {
    BarList list({bar("501", "A40 B200"), bar("", "B200 G40"), bar("", "A40 B300")});
    // The shape is that of 501, but the coating makes it a different bar, so no match is found and
    // the next number is used.
    list[2].ep = "E";
    prompter.type("Mark is EMPTY on line 2", "n").answer("with Next Mark?", Answer::Yes);
    EXPECT_TRUE(assign(list, 2));
    EXPECT_TRUE(assign(list, 3));
    EXPECT_EQ(marksOf(list.lines()), (Texts{"501", "502", "503"}));
}

TEST_F(Marks, VaryingBarsAreMarkedFromTheFirstAndLastMark) {
    // The numbers are the bars to mark and the bars requested. Where the two marks leave too
    // little room, the count runs past the last, A1 to A5, or starts above the first when going
    // down, A3 to A1. Equal marks get a suffix placed before any trailing letter, as in 5-1A. With
    // W1234567 the suffix would not fit, so XX is used.
    const std::tuple<const char*, const char*, int, int, const char*> cases[] = {
        {"601", "612", 5, 5, "601 602 603 604 605"},
        {"601", "612", 6, 6, "601 603 605 607 609 612"},
        {"601", "612", 3, 12, "601 602 603"},
        {"603", "601", 3, 3, "603 602 601"},
        {"601E", "603E", 3, 3, "601E 602E 603E"},
        {"B5-001", "", 3, 3, "B5-001 B5-002 B5-003"},
        {"A5", "A5", 2, 2, "A5-1 A5-2"},
        {"5A", "5A", 2, 2, "5-1A 5-2A"},
        {"1A1", "1C1", 3, 3, "1A1 1B1 1C1"},
        {"A1", "A3", 5, 5, "A1 A2 A3 A4 A5"},
        {"A2", "A1", 3, 3, "A3 A2 A1"},
        {"W1234567", "W1234567", 2, 2, "XX-1 XX-2"},
    };
    for (const auto& [first, last, count, requested, marks] : cases) {
        EXPECT_EQ(join(varyMarkInterpolate(first, last, count, requested, units), " "), marks)
            << first << " to " << last << ", " << requested << " of " << count;
    }
}

TEST_F(Marks, AVaryGroupStepsEvenlyAndSharesLinesWithinTheVariance) {
    BarlineRecord shortest = bar("V1", "", "");
    BarlineRecord longest = bar("V7", "", "");
    shortest.tagLen = feet(10);
    longest.tagLen = feet(10, 6);
    const auto expand = [&](VaryOptions options) {
        return barsOf(varyGroupExpand(shortest, longest, options, 9, units, shop));
    };
    EXPECT_EQ(expand({.count = 3}), (Texts{"1 x 10-6", "1 x 10-3", "1 x 10-0"}));
    // Seven bars over 0-6 step by 0-1, and a variance of 8 is 0-2, so three neighbours share a
    // line: 10-0 to 10-2, 10-3 to 10-5, and 10-6 alone. The line takes the shortest of its bars,
    // or the longest when towardsShorter is off.
    EXPECT_EQ(expand({.count = 7, .variance = 8, .longestFirst = false}), (Texts{"3 x 10-0", "3 x 10-3", "1 x 10-6"}));
    EXPECT_EQ(expand({.count = 7, .variance = 8, .towardsShorter = false}),
              (Texts{"3 x 10-6", "3 x 10-3", "1 x 10-0"}));

    // The slope between a 3-4-5 and a 12-5-13 is 9 inches long: 8 high leaves 4.12 across.
    const auto bent = varyGroupExpand(bar("1", "B96 C20 D96 H16 K12", "3"), bar("3", "B192 C52 D96 H48 K20", "3"),
                                      {.count = 3, .evenlySpaceH = true}, 9, units, shop);
    // The middle bar lies halfway: B 96 and 192 give 144, or 3-0, and C 20 and 52 give 36, or 0-9.
    EXPECT_EQ(barsOf(bent)[1], "1 x type 3 B3-0 C0-9 D2-0");
    EXPECT_EQ(bent[1].dim[Dim::H], 32);
    EXPECT_NEAR(bent[1].dim[Dim::K], 16, 1);
    EXPECT_EQ(std::pair(bent[1].varyGroup, bent[1].mark.trimmed()), std::pair(9, std::string("2")));
}

TEST_F(Marks, AHighHoopIsSplitWithItsOwnLap) {
    BarlineRecord hoop = bar("501", "O960 K96", "T3");
    // The lap proposed, 2-00, equals the hoop's K of 96 quarter-inches. The hoop is changed in
    // place into three arcs of type 9.
    prompter.answer("LINE 1 -- Type T3 - Do you want to split", Answer::Yes).type("Arc Bar Size 5", "2-0");
    EXPECT_EQ(arcBarSplit(hoop, "LINE 1 -- ", false, release, units, shop, prompter).piecesOfEach, 3);
    EXPECT_EQ(trimNulls(prompter.inputs[0].proposal), "2-00");
    EXPECT_EQ(std::pair(hoop.qty, hoop.typ.trimmed()), std::pair(3, std::string("9")));
}

} // namespace
} // namespace torvik
