#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace torvik {

/// Bytes such as a crash or another program leaves in a file: the same ones for the same seed.
inline std::string junkBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& each : bytes) each = static_cast<char>(byte(generator));
    return bytes;
}

} // namespace torvik
