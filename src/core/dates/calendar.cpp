/*
 * Counts days by reducing each moment to its calendar day, so 23:59 to 00:01 the next day gives 1.
 */
#include "core/dates/calendar.h"

#include "core/numbers/rounding.h"

#include <chrono>

namespace torvik {
namespace {

std::chrono::sys_days dayOf(const DateTime& moment) {
    return std::chrono::year(moment.year) / moment.month / moment.day;
}

} // namespace

int daysBetween(const DateTime& from, const DateTime& to) {
    return narrowToInt32((dayOf(to) - dayOf(from)).count());
}

} // namespace torvik
