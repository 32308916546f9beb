/*
 * Checks the list of bar lines as a container: inserting, replacing, deleting, its size limit, its
 * record of changes and its lookups by mark, call and tag length. Lines are told apart by their
 * quantities, which linesOf() puts in and quantitiesOf() reads back. Line numbers count from 1 and
 * must match the positions after each operation. The lookups and the change record have to follow
 * edits made through the index operator as well as those made by the list's own methods.
 */
#include "barlist/list/bar_list.h"

#include "core/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace torvik {
namespace {

std::vector<BarlineRecord> linesOf(std::initializer_list<int> quantities) {
    std::vector<BarlineRecord> lines;
    for (const int qty : quantities) lines.push_back({.qty = qty});
    return lines;
}

std::vector<int> quantitiesOf(const BarList& list) {
    std::vector<int> quantities;
    for (const BarlineRecord& line : list.lines()) {
        quantities.push_back(line.qty);
        // The quantities already include this line, so their number is its position counted from
        // 1.
        EXPECT_EQ(line.line, std::ssize(quantities));
    }
    return quantities;
}

TEST(BarList, InsertsAndReplacesAndKeepsItsNumbers) {
    BarList list(linesOf({1, 2, 3}));
    list.insertLines(2, linesOf({7, 8}));
    // The list has five lines at this point, so 6 is one past the end and appends.
    list.insertLines(6, linesOf({9}));
    EXPECT_EQ(quantitiesOf(list), (std::vector{1, 7, 8, 2, 3, 9}));
    // Three lines give way to one: 7, 8 and 2 become 5, leaving 1, 5, 3, 9. The next call grows
    // the list by putting 6 and 4 in place of the 9.
    list.replaceRange(2, 4, linesOf({5}));
    list.replaceRange(4, 4, linesOf({6, 4}));
    EXPECT_EQ(quantitiesOf(list), (std::vector{1, 5, 3, 6, 4}));
}

TEST(BarList, DeletingTheLastLinesLeavesABlankOne) {
    BarList list(linesOf({1, 2, 3, 4, 5}));
    list[1].noteOnNextLine = true;
    list.deleteLines(2, 3);
    EXPECT_EQ(quantitiesOf(list), (std::vector{1, 4, 5}));
    EXPECT_FALSE(list[1].noteOnNextLine);
    list.deleteLines(2, 3);
    // The range reaches the end of the list, so a blank line takes the place of what was deleted.
    EXPECT_EQ(quantitiesOf(list), (std::vector{1, 0}));
    list.deleteLines(1, 3);
    EXPECT_EQ(list.size(), 2);
    list.resetTotalLines(0);
    // Even a total of 0 leaves one blank line.
    EXPECT_EQ(quantitiesOf(list), (std::vector{0}));
}

TEST(BarList, RefusesToGrowPastItsLimit) {
    BarList list;
    list.resetTotalLines(maxBarLines);
    EXPECT_THROW(list.insertLines(1, linesOf({1})), Error);
    EXPECT_THROW(list.resetTotalLines(maxBarLines + 1), Error);
    EXPECT_EQ(list.size(), maxBarLines);
    // The refused insertion must not have moved or changed anything.
    EXPECT_EQ(list[1].qty, 0);
}

// What the list says has changed is what those who keep figures of its lines weigh again: a line that changed and is
// not named keeps a stale figure.
TEST(BarList, NamesTheLinesThatMayHaveChanged) {
    const struct {
        const char* name;
        std::function<void(BarList&)> change;
        std::vector<LineNo> changed;
    } cases[] = {
        {"a line written", [](BarList& list) { list[3].qty = 9; }, {3}},
        {"a line read", [](BarList& list) { EXPECT_EQ(std::as_const(list)[3].qty, 3); }, {}},
        {"a line inserted, which moves those below",
         [](BarList& list) { list.insertLines(4, linesOf({7})); },
         {4, 5, 6}},
        // The line above loses its note on the next line.
        {"a line deleted", [](BarList& list) { list.deleteLines(2, 2); }, {1, 2, 3, 4}},
        {"lines overwritten in their places",
         [](BarList& list) {
             list.replaceRange(2, 3, linesOf({7, 8}));
         },
         {2, 3}},
        {"every line handed out", [](BarList& list) { list.linesToChange(); }, {1, 2, 3, 4, 5}},
        {"the list cut", [](BarList& list) { list.resetTotalLines(3); }, {3}},
        {"another list put in its place",
         [](BarList& list) {
             list = BarList(linesOf({1, 2}));
         },
         {1, 2}},
    };
    for (const auto& each : cases) {
        BarList list(linesOf({1, 2, 3, 4, 5}));
        // The count is taken before the change and serves as the reader's bookmark; one taken
        // afterwards yields no lines.
        const std::uint64_t before = list.changeCount();
        each.change(list);
        EXPECT_EQ(list.changedSince(before), each.changed) << each.name;
        EXPECT_EQ(list.changedSince(list.changeCount()), std::vector<LineNo>()) << each.name;
    }
    // A count that the list never gave names every line.
    const BarList list(linesOf({1, 2}));
    EXPECT_EQ(list.changedSince(list.changeCount() + 1), (std::vector<LineNo>{1, 2}));
}

TEST(BarList, FindsTheLinesOfAMarkACallAndATagLengthAsTheyChange) {
    std::vector<BarlineRecord> lines = linesOf({1, 2, 3, 4});
    lines[0].mark = "501";
    // Blanks before or after a mark are ignored, both in the stored marks and in the one asked
    // for.
    lines[1].mark = " 502";
    lines[2].mark = "501 ";
    lines[1].callNo = lines[3].callNo = 4;
    lines[0].tagLen = lines[2].tagLen = lines[3].tagLen = 96;
    BarList list(lines);
    EXPECT_EQ(list.linesWithCall(4), (std::vector<LineNo>{2, 4}));
    EXPECT_EQ(list.linesWithCall(0), std::vector<LineNo>());
    EXPECT_EQ(list.linesWithMark("501"), (std::vector<LineNo>{1, 3}));
    EXPECT_EQ(list.linesWithMark("502 "), (std::vector<LineNo>{2}));
    EXPECT_EQ(list.linesWithMark(" "), std::vector<LineNo>());
    // Line 4 has no mark.
    EXPECT_EQ(list.markedLinesOfTagLength(96), (std::vector<LineNo>{1, 3}));
    EXPECT_EQ(list.markedLinesOfTagLength(0), (std::vector<LineNo>{2}));
    list[4].mark = "502";
    list.deleteLines(1, 1);
    EXPECT_EQ(list.linesWithMark("501"), (std::vector<LineNo>{2}));
    EXPECT_EQ(list.linesWithMark("502"), (std::vector<LineNo>{1, 3}));
    EXPECT_EQ(list.linesWithCall(4), (std::vector<LineNo>{1, 3}));
    EXPECT_EQ(list.markedLinesOfTagLength(96), (std::vector<LineNo>{2, 3}));
    list[1].callNo = 5;
    EXPECT_EQ(list.linesWithCall(4), (std::vector<LineNo>{3}));
    // A line that joins a key ahead of the lines that it has already stands first.
    list[1].callNo = 4;
    list[1].tagLen = 96;
    list[2].mark = "";
    EXPECT_EQ(list.linesWithCall(4), (std::vector<LineNo>{1, 3}));
    EXPECT_EQ(list.markedLinesOfTagLength(96), (std::vector<LineNo>{1, 3}));
    EXPECT_EQ(list.markedLinesOfTagLength(0), std::vector<LineNo>());
    list = BarList(linesOf({1}));
    EXPECT_EQ(list.linesWithMark("502"), std::vector<LineNo>());
    EXPECT_EQ(list.markedLinesOfTagLength(96), std::vector<LineNo>());
}

} // namespace
} // namespace torvik
