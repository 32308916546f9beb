#pragma once

#include "core/dates/date_time.h"

namespace torvik {

class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime now() const = 0;
    /// Seconds from some fixed moment; neither midnight nor a change of the time of day sets it back.
    virtual double monotonicSeconds() const = 0;
};

} // namespace torvik
