#pragma once

#include <compare>

namespace torvik {

/// A moment in local time.
struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 of the implicit comparison for a pointer
    auto operator<=>(const DateTime&) const = default;
};

} // namespace torvik
