#pragma once
// The bytes of metafile records, for seeds that a picture reader takes as the shop's own files.
#include "print/pictures/metafile_commands.h"

#include <string>
#include <vector>

namespace torvik {

/// Words as a metafile stores them, low byte first.
inline std::string bytesOfWords(const std::vector<int>& words) {
    std::string bytes;
    for (const int word : words) bytes += {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
    return bytes;
}

/// One record: its length in words, its command and its parameter words.
inline std::string metafileRecord(MetafileCommand command, const std::vector<int>& words) {
    return bytesOfWords({3 + static_cast<int>(words.size()), 0, static_cast<int>(command)}) + bytesOfWords(words);
}

} // namespace torvik
