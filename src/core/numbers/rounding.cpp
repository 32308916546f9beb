/*
 * Rounds a real while it is still a double, then lets saturated() convert it, so the integer
 * limits are handled in one place. The half-up functions get there through the floor functions.
 * The narrowing functions clamp before they cast, and the fits functions only test a range.
 */
#include "core/numbers/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvik {
namespace {

template <class Int>
Int saturated(double whole) {
    using Limits = std::numeric_limits<Int>;
    // NaN fails both comparisons below, so without this line it would reach the cast.
    if (std::isnan(whole)) return 0;
    if (whole <= static_cast<double>(Limits::min())) return Limits::min();
    // As a double, the 64-bit maximum becomes 2^63, one above the largest integer, so `>=` has to
    // stop that value before the cast.
    if (whole >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Int>(whole);
}

} // namespace

std::int32_t roundHalfEven(double value) {
    // nearbyint() follows the current floating-point rounding mode; halves go to even under the
    // default one.
    return saturated<std::int32_t>(std::nearbyint(value));
}
std::int32_t roundHalfUp(double value) {
    // -2.5 gives floor(-2.0) = -2 here, while roundHalfAway() gives -3.
    return floorToInt(value + 0.5);
}
std::int32_t roundHalfAway(double value) {
    return saturated<std::int32_t>(std::round(value));
}
std::int32_t floorToInt(double value) {
    return saturated<std::int32_t>(std::floor(value));
}
std::int32_t ceilToInt(double value) {
    return saturated<std::int32_t>(std::ceil(value));
}
std::int32_t truncateToInt(double value) {
    return saturated<std::int32_t>(std::trunc(value));
}

std::int64_t roundHalfEven64(double value) {
    return saturated<std::int64_t>(std::nearbyint(value));
}
std::int64_t roundHalfUp64(double value) {
    return floorToInt64(value + 0.5);
}
std::int64_t roundHalfAway64(double value) {
    return saturated<std::int64_t>(std::round(value));
}
std::int64_t floorToInt64(double value) {
    return saturated<std::int64_t>(std::floor(value));
}

// The value is tested unrounded: 32767.4 does not fit, although it would round to 32767. NaN does
// not fit either.
bool fitsInt16(double value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}
bool fitsInt32(double value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

std::int16_t narrowToInt16(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

std::int32_t narrowToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

float toSingle(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

} // namespace torvik
