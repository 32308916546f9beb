#pragma once

#include "core/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

/// Reads "3/15/97", "03-15-1997", "1997-03-15" or "Mar 15, 1997", with or without a time of day after it.
/// The month comes before the day in every locale, and a two-digit year above 90 is 19xx.
/// A typed date may leave its year out when `thisYear` is given.
std::optional<DateTime> readDate(std::string_view text, std::optional<int> thisYear = {});

/// "MM/DD/YY", the form in which the records keep dates.
std::string dateTextMmDdYy(const DateTime& date);

/// "MM-DD-YYYY", the form of the dates that printouts stamp.
std::string dateTextMmDdYyyy(const DateTime& date);

/// The date in the text as "MM/DD/YY"; empty when it is no date.
std::string dateTextMmDdYy(std::string_view text, std::optional<int> thisYear = {});

/// As dateTextMmDdYy(), but a word such as "HOLD" stands in place of a date and is kept.
std::string dateTextOrNone(std::string_view text, std::optional<int> thisYear = {});

/// "Saturday"; empty for a day that the calendar does not have.
std::string_view weekdayName(const DateTime& date);

/// "Saturday, Mar 15 1997".
std::string longDateText(const DateTime& date);
/// "Saturday, Mar 15 1997 02:05 PM".
std::string longDateTimeText(const DateTime& moment);

/// Whether the text is a date from `start` to `end`, both included. Times of day do not count.
bool dateBetween(std::string_view date, const DateTime& start, const DateTime& end);

/// A key whose text order is date order: "199703/15/". Empty, which sorts first, when the text is no date.
std::string dateSortKey(std::string_view date);

} // namespace torvik
