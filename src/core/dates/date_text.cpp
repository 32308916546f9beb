/*
 * Reads dates as people type them and writes them in fixed forms. readDate cuts a time off at the
 * last space before the first colon, lets readDay settle the date and adds the time to it. Text
 * that gives no real calendar date comes back as no value, which dateTextMmDdYy and dateSortKey
 * turn into an empty text and dateBetween into false. The clock is not read here, so a date typed
 * without a year needs thisYear.
 */
#include "core/dates/date_text.h"

#include "core/numbers/whole_numbers.h"
#include "core/text/digits.h"
#include "core/text/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace torvik {
namespace {

constexpr std::array<std::string_view, 12> monthNames{"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
// Starts with Sunday because c_encoding counts from Sunday as 0.
constexpr std::array<std::string_view, 7> weekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

std::chrono::year_month_day calendarDay(const DateTime& date) {
    return std::chrono::year{date.year} / date.month / date.day;
}

int fullYear(int twoDigits) {
    // 91 becomes 1991 and 90 becomes 2090.
    return twoDigits + (twoDigits > 90 ? 1900 : 2000);
}

std::vector<std::string> wordsOf(std::string text, std::string_view separators) {
    std::ranges::replace_if(
        text, [&](char c) { return contains(separators, c); }, ' ');
    std::vector<std::string> words = split(text, ' ');
    // Neighbouring separators leave empty words, as in "Mar. 5, 2024"; without this the count of
    // words would be wrong.
    std::erase(words, "");
    return words;
}

std::optional<int> numberIn(std::string_view word, int lowest, int highest) {
    // The length is checked before the conversion, so a long run of digits cannot overflow.
    if (!isAllDigits(word) || word.size() > 4) return std::nullopt;
    const int number = integerFromText(word);
    return number >= lowest && number <= highest ? std::optional(number) : std::nullopt;
}

std::optional<int> monthNamed(std::string_view word) {
    for (int month = 1; month <= 12; ++month) {
        const std::string_view name = monthNames[month - 1];
        // MAR and MARCH match, but SEPT does not.
        if (sameText(word, name) || sameText(word, name.substr(0, 3))) return month;
    }
    return std::nullopt;
}

std::optional<DateTime> readDay(const std::string& text, std::optional<int> thisYear) {
    std::vector<std::string> words = wordsOf(text, "/-.,");
    if (words.size() == 2 && thisYear) words.push_back(std::to_string(*thisYear));
    if (words.size() != 3) return std::nullopt;
    if (numberIn(words[0], 100, 9999)) {
        // Year first: 2024 3 5 becomes 3 5 2024. Only a value from 100 up counts as such a year,
        // so 24/3/5 is read as month 24 and refused.
        std::rotate(words.begin(), words.begin() + 1, words.end());
    } else if (monthNamed(words[1])) {
        // 5 MAR 2024 becomes MAR 5 2024. Figures are not swapped, so 13/5/2024 fails on its month.
        std::swap(words[0], words[1]);
    }

    const auto month = isAllDigits(words[0]) ? numberIn(words[0], 1, 12) : monthNamed(words[0]);
    const auto day = numberIn(words[1], 1, 31);
    const auto year = numberIn(words[2], 0, 9999);
    if (!month || !day || !year) return std::nullopt;
    const DateTime date{*year < 100 ? fullYear(*year) : *year, *month, *day};
    // Each number can be in range and the day still not exist, as with February 30.
    return calendarDay(date).ok() ? std::optional(date) : std::nullopt;
}

std::optional<DateTime> withTime(DateTime date, std::string text) {
    const bool afternoon = text.ends_with("PM");
    const bool twelveHours = afternoon || text.ends_with("AM");
    if (twelveHours) text.resize(text.size() - 2);
    std::vector<std::string> words = wordsOf(text, ":");
    if (words.size() == 2) words.emplace_back("0");
    if (words.size() != 3) return std::nullopt;

    const auto hour = numberIn(words[0], 0, twelveHours ? 12 : 23);
    const auto minute = numberIn(words[1], 0, 59);
    const auto second = numberIn(words[2], 0, 59);
    if (!hour || !minute || !second) return std::nullopt;
    // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
    date.hour = twelveHours ? *hour % 12 + (afternoon ? 12 : 0) : *hour;
    date.minute = *minute;
    date.second = *second;
    return date;
}

} // namespace

std::optional<DateTime> readDate(std::string_view text, std::optional<int> thisYear) {
    const std::string typed = trimUpper(text);
    const std::size_t colon = typed.find(':');
    if (colon == std::string::npos) return readDay(typed, thisYear);

    const std::size_t gap = typed.rfind(' ', colon);
    if (gap == std::string::npos) return std::nullopt;
    const auto day = readDay(typed.substr(0, gap), thisYear);
    return day ? withTime(*day, typed.substr(gap)) : std::nullopt;
}

std::string dateTextMmDdYy(const DateTime& date) {
    // 2024 is written as 24, but 1850 stays in full, which makes the text longer than eight
    // characters.
    const int century = date.year >= 2000 ? 2000 : date.year >= 1900 ? 1900 : 0;
    return fmt::format("{:02}/{:02}/{:02}", date.month, date.day, date.year - century);
}

std::string dateTextMmDdYyyy(const DateTime& date) {
    return fmt::format("{:02}-{:02}-{:04}", date.month, date.day, date.year);
}

std::string dateTextMmDdYy(std::string_view text, std::optional<int> thisYear) {
    const auto date = readDate(text, thisYear);
    return date ? dateTextMmDdYy(*date) : "";
}

std::string dateTextOrNone(std::string_view text, std::optional<int> thisYear) {
    // Text that does not open with a digit is handed back without being read as a date, so a
    // leading month name is not converted here.
    return startsWithNonDigit(text) ? trimNulls(text) : dateTextMmDdYy(text, thisYear);
}

std::string_view weekdayName(const DateTime& date) {
    const auto day = calendarDay(date);
    return day.ok() ? weekdayNames[std::chrono::weekday(day).c_encoding()] : "";
}

std::string longDateText(const DateTime& date) {
    const auto day = calendarDay(date);
    if (!day.ok()) return {};
    return fmt::format("{}, {} {} {}", weekdayNames[std::chrono::weekday(day).c_encoding()],
                       monthNames[date.month - 1].substr(0, 3), date.day, date.year);
}

std::string longDateTimeText(const DateTime& moment) {
    const std::string date = longDateText(moment);
    if (date.empty()) return {};
    // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
    return fmt::format("{} {:02}:{:02} {}", date, (moment.hour + 11) % 12 + 1, moment.minute,
                       moment.hour < 12 ? "AM" : "PM");
}

bool dateBetween(std::string_view date, const DateTime& start, const DateTime& end) {
    const auto moment = readDate(date);
    // Only the days are compared, so both ends count in full whatever their times.
    return moment && calendarDay(start) <= calendarDay(*moment) && calendarDay(*moment) <= calendarDay(end);
}

std::string dateSortKey(std::string_view date) {
    std::string text = dateTextMmDdYy(date);
    // An unreadable date gives empty text and a year such as 1850 a longer one; neither has a
    // two-digit year at its end, so both are returned unchanged.
    if (text.size() != 8) return text;
    // 03/05/24 becomes 202403/05/, so plain text order goes by year, then month, then day.
    return std::to_string(fullYear(integerFromText(text.substr(6)))) + text.substr(0, 6);
}

} // namespace torvik
