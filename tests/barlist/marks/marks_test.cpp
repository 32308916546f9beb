/*
 * Covers the numbering of new marks and the search for lines that share a mark but differ in their
 * data. The next mark can be found by a pass over the lines, by MarkNumbers kept along with a
 * list, or by RunningMarks while lines are being marked; the pass is the yardstick that the other
 * two must equal. The conflict tests script the answers to the scan's questions in the order they
 * are expected. Marks are compared without regard to case or surrounding blanks.
 */
#include "barlist/marks/mark_conflicts.h"
#include "barlist/marks/next_mark.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace torvik {
namespace {

BarlineRecord bar(const char* size, const char* mark) {
    BarlineRecord line;
    line.szGr = size;
    line.mark = mark;
    return line;
}

class Marks : public testing::Test {
protected:
    /// Found by a pass over the lines, and the same through the numbers of the marks, of a list or while marking.
    std::string next(BarlineRecord line, bool perSize = true) const {
        std::vector list = lines;
        // The bar to be marked goes last. The pass and RunningMarks take its index from 0, which
        // is lines.size(); the BarList takes its line number from 1, which is list.size().
        list.push_back(line);
        const std::string passed = nextMarkText(list, lines.size(), perSize, {}, imperialUnits, shop);
        MarkNumbers numbers;
        EXPECT_EQ(
            nextMarkText(BarList(list), numbers, static_cast<LineNo>(list.size()), perSize, {}, imperialUnits, shop),
            passed);
        EXPECT_EQ(RunningMarks(list, {}, imperialUnits, shop).next(lines.size(), perSize), passed);
        return passed;
    }

    std::vector<LineNo> scan(bool ignoreNotes = false) {
        // The upper bound may lie far past the last line, so this scans the list whatever its
        // length.
        return markConflictScan(lines, 1, maxBarLines, ignoreNotes, imperialUnits, prompter);
    }

    std::vector<BarlineRecord> lines;
    Shop shop;
    ScriptedPrompter prompter;
};

TEST_F(Marks, TheNextFollowsTheHighest) {
    // Numbers run per size or across sizes. After 503, a bar of size 4 gets 401 if its size is
    // counted alone and 404 if not. A single letter is kept, as in 5B05 to 6B06, while 5DB9 with
    // two letters is left out and the count starts at 501. After 599 the number grows to three
    // digits, and the suffix of 507-2 is dropped.
    const struct {
        const char *highestSize, *highest, *size;
        bool perSize;
        const char* next;
    } cases[] = {
        {"5", "503", "5", true, "504"},    {"5", "503", "4", true, "401"},    {"5", "503", "4", false, "404"},
        {"5", "599", "5", true, "5100"},   {"5", "501", "11", false, "1102"}, {"11", "1105", "5", false, "506"},
        {"5", "5B05", "6", false, "6B06"}, {"5", "5DB9", "5", true, "501"},   {"5", "5E12", "5", true, "5E13"},
        {"5", "507-2", "5", true, "508"},  {"5", "507A", "5", true, "508A"},  {"5", "A009", "5", true, "A010"},
    };
    for (const auto& c : cases) {
        lines = {bar(c.highestSize, c.highest)};
        EXPECT_EQ(next(bar(c.size, ""), c.perSize), c.next) << c.highest;
    }
}

// The numbers of the marks are kept from one mark to the next as the list changes, and find what a pass would.
TEST_F(Marks, KeptNumbersFollowTheList) {
    BarList list({bar("5", "503"), bar("5", "505"), bar("4", "409"), bar("5", "505"), bar("5", "")});
    // One object serves every step below without being reset, so a change it missed would show in
    // a later step.
    MarkNumbers numbers;
    const struct {
        const char* name;
        std::function<void()> change;
        bool perSize;
        const char* next;
    } changes[] = {
        {"as it is", [] {}, true, "506"},
        {"of all sizes", [] {}, false, "510"},
        {"a mark raised", [&] { list[2].mark = "507"; }, true, "508"},
        {"that mark given up", [&] { list[2].mark = ""; }, true, "506"},
        {"a line deleted", [&] { list.deleteLines(1, 2); }, false, "510"},
        {"a line inserted", [&] { list.insertLines(1, {bar("5", "512")}); }, true, "513"},
        {"another list",
         [&] {
             list = BarList({bar("5", "501"), bar("5", "")});
         },
         true, "502"},
    };
    for (const auto& each : changes) {
        each.change();
        const std::string passed = nextMarkText(list.lines(), list.size() - 1, each.perSize, {}, imperialUnits, shop);
        EXPECT_EQ(passed, each.next) << each.name;
        EXPECT_EQ(nextMarkText(list, numbers, list.size(), each.perSize, {}, imperialUnits, shop), passed) << each.name;
    }
}

// Lines marked one after another find what a pass would, whatever marks they had and are given.
TEST_F(Marks, RunningNumbersFollowTheMarksGiven) {
    const char* marks[] = {"", "", "501", "503", "503", "409", "5E12", "507-2", "5DB9", "1105", "A009", "5B05"};
    const char* sizes[] = {"4", "5", "11"};
    // A fixed seed gives the same sequence in each run, so the round and change named in a failure
    // can be reached again.
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::vector<BarlineRecord> lines(random() % 12 + 1);
        for (BarlineRecord& line : lines) line = bar(sizes[random() % 3], marks[random() % std::size(marks)]);
        RunningMarks running(lines, {}, imperialUnits, shop);
        for (int change = 0; change < 20; ++change) {
            const std::size_t changed = random() % lines.size();
            lines[changed].mark = marks[random() % std::size(marks)];
            // The mark is written first and then reported; the next question relies on this call
            // to take the old mark out and the new one in.
            running.markChanged(changed);
            const std::size_t asked = random() % lines.size();
            for (const bool perSize : {true, false}) {
                ASSERT_EQ(running.next(asked, perSize), nextMarkText(lines, asked, perSize, {}, imperialUnits, shop))
                    << "round " << round << ", change " << change;
            }
        }
    }
}

TEST_F(Marks, AStyleMakesTheMarkFromTheBar) {
    MaterialRecord rebar;
    rebar.category = "R";
    rebar.mat6 = "5";
    shop.materials = MaterialTable({rebar});
    BarlineRecord line = bar("5", "-");
    line.tagLen = 254;
    shop.settings.markStyle = 1;
    // Lengths are in quarter inches: 254 is 5 feet (240), 3 inches (12) and 2 quarters. Behind the
    // size 5 this reads 05-03 and 2.
    EXPECT_EQ(next(line), "505-032");

    line.typ = "T1";
    line.dim = {{Dim::B, 24}, {Dim::C, 447}};
    shop.settings.markStyle = 2;
    // B is 24 quarters or 6 inches, which gives 06. C is 447 quarters or 111.75 inches, which
    // rounds to 112 and leaves 12 as its last two digits.
    EXPECT_EQ(next(line), "5T0612");
    line.mark = "5T0612";
    lines = {line};
    EXPECT_EQ(next(bar("5", "")), "501") << "automatic marks stay outside the numbering";
}

TEST_F(Marks, TheCoatingLetterIsLeftToTheCaller) {
    shop.settings.marksWithCoating = true;
    shop.settings.markStyle = 2;
    lines = {bar("5", "503E")};
    BarlineRecord epoxy = bar("5", "");
    epoxy.ep = "E";
    // 503E counts as number 503, and the new mark comes back without an E although the bar is
    // coated.
    EXPECT_EQ(next(epoxy), "504");
}

TEST_F(Marks, MustBeginWithTheSize) {
    // A letter in front of the size is passed over, and a mark without digits, like TOP below, has
    // no size to contradict.
    EXPECT_TRUE(markMatchesSize(bar("12", "A12B"), imperialUnits, shop));
    EXPECT_TRUE(markMatchesSize(bar("5", "TOP"), imperialUnits, shop));
    EXPECT_FALSE(markMatchesSize(bar("5", "4A12"), imperialUnits, shop));
}

TEST_F(Marks, AConflictOffersToRenameTheLine) {
    lines = {bar("6", "5a1"), bar("5", "5A1"), bar("5", "5A1"), bar("4", "changeme"), bar("5", "CHANGEME")};
    lines[2].qty = 7;
    prompter.answer("Mark Conflict 5a1", Answer::No).answer("Lines: 1 and 3", Answer::Yes);
    EXPECT_EQ(scan(), std::vector{1});
    EXPECT_EQ(lines[0].mark.trimmed(), "Changeme");
    EXPECT_EQ(prompter.questions[0].text,
              "WARNING: Mark 5a1\n\nappears on both of these Lines: 1 and 2\n\nyet these lines have Different Data!! "
              "(Size/Grade are different)\n\n\nDo you want to Change the mark on line 1\n\nto read 'Changeme'?\n");
}

TEST_F(Marks, DifferentNotesAreAcceptedOnceForAFullList) {
    lines.assign(maxBarLines, bar("5", "501"));
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].comment = std::to_string(i);
    EXPECT_TRUE(scan(true).empty());
    // Every line has a note of its own, yet one Yes settles the mark for the whole list instead of
    // a question for each pair.
    prompter.answer("Notes Different 501", Answer::Yes);
    EXPECT_TRUE(scan().empty());
}

TEST_F(Marks, ARefusedCutLengthIsAConflictAndCancelEndsTheScan) {
    lines = {bar("5", "501"), bar("5", "501")};
    lines[1].cutLen = 48;
    // Refusing the cut lengths turns them into a conflict. The brackets are empty because no other
    // field differs. Cancel then ends the scan with nothing renamed.
    prompter.answer("CUTLENGTHS Different 501", Answer::No).answer("Data!! ()", Answer::Cancel);
    EXPECT_TRUE(scan().empty());
    EXPECT_TRUE(prompter.told("Cancelling Mark Conflict Scan"));
}

TEST_F(Marks, WhatMayDifferUnderOneMark) {
    const std::string notes = "Notes Different 501", cutLengths = "CUTLENGTHS Different 501";
    const struct {
        void (*change)(BarlineRecord&);
        bool ignoreNotes;
        std::vector<std::string> questions; ///< each answered No
    } cases[] = {
        {[](BarlineRecord& l) { l.qty = l.times = l.req = 9, l.fab = "T"; }, false, {}},
        {[](BarlineRecord& l) { l.mark = " 501", l.comment = "top "; }, false, {}},
        {[](BarlineRecord& l) { l.comment = "BOTTOM"; }, true, {}},
        {[](BarlineRecord& l) { l.comment = "BOTTOM"; }, false, {notes, "(Notes are", notes, "(Notes are"}},
        {[](BarlineRecord& l) { l.cutLen = 50; }, false, {cutLengths, "Data!! ()", cutLengths, "Data!! ()"}},
        {[](BarlineRecord& l) { l.dim[Dim::B] = 30; }, false, {"Dimension(s) are different", "line 2"}},
        {[](BarlineRecord& l) { l.cutLen = 50, l.comment = "BOTTOM"; }, false, {"(Notes are different)", "line 2"}},
        {[](BarlineRecord& l) { l.cutLen = 50, l.comment = "BOTTOM"; },
         true,
         {cutLengths, "line 1", cutLengths, "line 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        lines.assign(3, bar("5", "501"));
        for (BarlineRecord& line : lines) line.comment = "TOP", line.dim[Dim::B] = 24, line.cutLen = 48;
        lines[2].mark = "502";
        c.change(lines[1]);
        ScriptedPrompter asked;
        for (const std::string& question : c.questions) asked.answer(question, Answer::No);
        EXPECT_TRUE(markConflictScan(lines, 1, maxBarLines, c.ignoreNotes, imperialUnits, asked).empty());
    }
}

TEST_F(Marks, VaryingBarsMayNotTakeTheMarkOfAnotherShape) {
    lines = {bar("5", "A12")};
    std::vector generated{bar("6", "a12")};
    // Size 6 against size 5 is allowed under one mark; a dimension that differs, as set next, is
    // not.
    EXPECT_FALSE(varyMarkConflict(generated, lines, 4));
    generated[0].dim[Dim::B] = 48;
    EXPECT_EQ(varyMarkConflict(generated, lines, 4), "A12 on line 1");
    EXPECT_FALSE(varyMarkConflict(generated, lines, 3));
}

} // namespace
} // namespace torvik
