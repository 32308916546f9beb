#pragma once

#include "core/doors/clock.h"

namespace torvik {

/// A clock that moves only when the test moves it.
struct FixedClock : Clock {
    DateTime date{2026, 3, 17, 10, 30, 0};
    double seconds = 0;

    DateTime now() const override { return date; }
    double monotonicSeconds() const override { return seconds; }
};

} // namespace torvik
