/*
 * Checks how typed dates are read, put in order and written out; text that is no date gives an
 * empty result or false, not an error.
 */
#include "core/dates/date_text.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(DateText, IsReadMonthFirstInAnySpelling) {
    for (const char* text : {"3/4/05", " 03-04-2005", "2005-03-04", "Mar 4, 2005", "4 march 05", "3/4/05 2:30 PM"}) {
        EXPECT_EQ(dateTextMmDdYy(text), "03/04/05") << text;
    }
    for (const char* text : {"", "hello", "2/29/23", "13/1/05", "3/4", "3/4/05 25:00", "12:30"}) {
        EXPECT_EQ(dateTextMmDdYy(text), "") << text;
    }
    EXPECT_EQ(dateTextMmDdYy("3/4", 2024), "03/04/24");
    EXPECT_EQ(dateTextOrNone(" HOLD "), "HOLD");
}

TEST(DateText, OrdersAcrossTheCentury) {
    // The four-digit year goes first so that plain text order is date order. The year 97 is read
    // as 1997, but 90 as 2090.
    EXPECT_EQ(dateSortKey("3/15/97"), "199703/15/");
    EXPECT_EQ(dateSortKey("12/31/90"), "209012/31/");
    const DateTime start{1999, 12, 31, 18}, end{2000, 1, 1};
    EXPECT_TRUE(dateBetween("12/31/99", start, end));
    // Only days count: 11 PM is within the range although end is midnight of that day.
    EXPECT_TRUE(dateBetween("1/1/00 11:00 PM", start, end));
    EXPECT_FALSE(dateBetween("1/2/00", start, end));
    EXPECT_FALSE(dateBetween("soon", start, end));
}

TEST(DateText, HasALongForm) {
    EXPECT_EQ(longDateTimeText(*readDate("1/1/00 12:05 AM")), "Saturday, Jan 1 2000 12:05 AM");
    EXPECT_EQ(longDateTimeText({1997, 3, 17, 14, 5}), "Monday, Mar 17 1997 02:05 PM");
}

} // namespace
} // namespace torvik
