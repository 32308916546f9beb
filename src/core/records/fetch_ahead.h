#pragma once

#include <cstddef>

namespace torvik {

/// How many records ahead of its work a walk through a long list asks for them.
inline constexpr std::size_t recordsAhead = 8;

/// Asks for a record from memory before it is needed. A long list does not stay in the cache, and a walk that takes
/// its records in a scattered order, or only some of them, would otherwise wait for each.
template <class Record>
void fetchAhead(const Record& record) {
    constexpr std::size_t cacheLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(&record);
    for (std::size_t at = 0; at < sizeof(Record); at += cacheLine) __builtin_prefetch(bytes + at);
}

} // namespace torvik
