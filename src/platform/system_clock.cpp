/*
 * Reads the local date and time through Qt, and running time from the steady clock, which a change
 * of the system's time does not move.
 */
#include "platform/system_clock.h"

#include <QDateTime>

#include <chrono>

namespace torvik {

DateTime toDateTime(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

DateTime SystemClock::now() const {
    return toDateTime(QDateTime::currentDateTime());
}

// Only the difference between two readings means anything.
double SystemClock::monotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace torvik
