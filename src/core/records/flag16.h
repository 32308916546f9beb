#pragma once

#include <cstdint>

namespace torvik {

/// A yes or no as the files hold it: -1 or 0 when we set it, and whatever another program wrote until then.
struct Flag16 {
    std::int16_t raw = 0;

    constexpr Flag16& operator=(bool on) {
        raw = on ? -1 : 0;
        return *this;
    }
    constexpr operator bool() const { return raw != 0; }
    bool operator==(const Flag16&) const = default;
};

} // namespace torvik
