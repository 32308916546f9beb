/*
 * Checks which lines a call number covers and how lines without a call get new numbers.
 */
#include "barlist/list/call_numbers.h"

#include "core/error.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

BarList listOfCalls(const std::vector<std::int16_t>& calls) {
    std::vector<BarlineRecord> lines(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) lines[i].callNo = calls[i];
    return BarList(lines);
}

TEST(CallNumbers, ACalloutRunsFromItsFirstLineToItsLast) {
    BarList list = listOfCalls({0, 4, 9, 4, 0});
    EXPECT_EQ(linesOfCallout(list, 4), (LineRange{2, 4}));
    EXPECT_FALSE(linesOfCallout(list, 0));
    EXPECT_FALSE(isCalloutOnDrawing(list, 4));
    showThisCallToBeOnDrawing(list, 4);
    EXPECT_TRUE(isCalloutOnDrawing(list, 4));
    EXPECT_FALSE(list[5].calloutOnDrawing);
}

TEST(CallNumbers, NewOnesFollowTheHighestAndNeverWrap) {
    BarList list = listOfCalls({0, 9, 4, 0});
    assignMissingCallNumbers(list);
    EXPECT_TRUE(list == listOfCalls({10, 9, 4, 11}));
    // This is the largest 16-bit call number; counting on would turn it negative.
    EXPECT_THROW(callNoAfter(32767), Error);
}

} // namespace
} // namespace torvik
