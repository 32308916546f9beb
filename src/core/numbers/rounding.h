#pragma once

#include <cstdint>

// Every way from a real to a whole number has a name here. None is undefined: a result beyond 32 bits stops at the
// end of the range, and NaN gives 0. Where a rule must refuse such a value, it asks fitsInt32() first.
namespace torvik {

/// The value of pi that the trade's stored lengths were worked out with.
inline constexpr double tradePi = 3.14159;

/// Nearest, halves to the even neighbour: how a real is stored unless a rule says otherwise.
std::int32_t roundHalfEven(double value);
/// floor(value + 0.5), also when negative.
std::int32_t roundHalfUp(double value);
/// Nearest, halves away from zero.
std::int32_t roundHalfAway(double value);
std::int32_t floorToInt(double value);
std::int32_t ceilToInt(double value);
/// Towards zero.
std::int32_t truncateToInt(double value);

std::int64_t roundHalfEven64(double value);
std::int64_t roundHalfUp64(double value);
std::int64_t roundHalfAway64(double value);
std::int64_t floorToInt64(double value);

bool fitsInt16(double value);
bool fitsInt32(double value);

/// Checked narrowing: a value outside the narrower type stops at the end of its range.
std::int16_t narrowToInt16(std::int64_t value);
std::int32_t narrowToInt32(std::int64_t value);
/// To single precision, for the fields and comparisons that are held so.
float toSingle(double value);

/// The size of a container as the int that counts and line numbers use.
template <class Container>
int countOf(const Container& container) {
    return narrowToInt32(static_cast<std::int64_t>(container.size()));
}

} // namespace torvik
