#pragma once

#include <string>

namespace torvik {

/// The input with a few of its numbers, written or binary, exchanged for small, huge or tiny ones. Most faults of
/// arithmetic need several such values at once, which changing single bytes is slow to bring about.
std::string withOtherNumbers(std::string input, unsigned seed);

} // namespace torvik
