#include "barlist/list/bar_list.h"

#include "core/error.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(line.line, std::ssize(quantities));
    }
    return quantities;
}

TEST(BarList, InsertsAndReplacesAndKeepsItsNumbers) {
    BarList list(linesOf({1, 2, 3}));
    list.insertLines(2, linesOf({7, 8}));
    list.insertLines(6, linesOf({9}));
    EXPECT_EQ(quantitiesOf(list), (std::vector{1, 7, 8, 2, 3, 9}));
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
    EXPECT_EQ(quantitiesOf(list), (std::vector{1, 0}));
    list.deleteLines(1, 3);
    EXPECT_EQ(list.size(), 2);
    list.resetTotalLines(0);
    EXPECT_EQ(quantitiesOf(list), (std::vector{0}));
}

TEST(BarList, RefusesToGrowPastItsLimit) {
    BarList list;
    list.resetTotalLines(maxBarLines);
    EXPECT_THROW(list.insertLines(1, linesOf({1})), Error);
    EXPECT_THROW(list.resetTotalLines(maxBarLines + 1), Error);
    EXPECT_EQ(list.size(), maxBarLines);
    EXPECT_EQ(list[1].qty, 0);
}

} // namespace
} // namespace torvik
