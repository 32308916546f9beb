/*
 * Offers the machine's local time and a steady count of seconds as a Clock.
 */
#pragma once

#include "core/doors/clock.h"

class QDateTime;

namespace torvik {

class SystemClock : public Clock {
public:
    DateTime now() const override;
    double monotonicSeconds() const override;
};

DateTime toDateTime(const QDateTime& moment);

} // namespace torvik
