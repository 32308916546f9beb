#pragma once

#include <string>
#include <vector>

namespace torvik {

/// A metafile of 100 by 50 units. Each record is its command followed by its parameter words.
inline std::string metafileBytes(std::vector<std::vector<int>> records) {
    std::vector<int> words{0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 1440, 0, 0, 0, 1, 9, 0x300, 0, 0, 0, 0, 0, 0};
    records.push_back({0});
    for (const std::vector<int>& record : records) {
        words.insert(words.end(), {static_cast<int>(record.size()) + 2, 0});
        words.insert(words.end(), record.begin(), record.end());
    }
    std::string bytes;
    for (const int word : words) bytes += {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8 & 0xFF)};
    return bytes;
}

/// One line from corner to corner.
inline std::string diagonalMetafile() {
    return metafileBytes({{0x0325, 2, 0, 0, 100, 50}});
}

} // namespace torvik
