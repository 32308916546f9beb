/*
 * Turns the bytes of a Windows metafile into a list of records for the player. The reader strips
 * an optional leading block that gives the picture's edges, checks the header, then walks the
 * records by their own lengths up to the end record. Each record keeps a copy of its parameters,
 * so the result does not depend on the caller's bytes. A bad header or record length gives up the
 * whole picture, not just the rest of it.
 */
#include "print/pictures/metafile.h"

#include "print/pictures/metafile_commands.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr std::uint32_t placeableKey = 0x9AC6CDD7;
constexpr std::size_t placeableBytes = 22;
constexpr std::size_t headerBytes = 18;
/// A record starts with its length in words and its command.
constexpr std::size_t recordHeadBytes = 6;

MetafileRecord wordsOf(std::string_view bytes, std::size_t count) {
    return {0, bytes.substr(0, count)};
}

bool isHeader(const MetafileRecord& header) {
    const bool inMemoryOrOnDisk = header.word(0) == 1 || header.word(0) == 2;
    return header.wordCount() == headerBytes / 2 && inMemoryOrOnDisk && header.word(1) == headerBytes / 2;
}

std::optional<PageBox> frameOf(const MetafileRecord& placeable) {
    const auto edge = [&](std::size_t index) { return static_cast<double>(placeable.signedWord(index)); };
    const PageBox frame{edge(3), edge(4), edge(5), edge(6)};
    // Only a zero width or height is refused, since the player divides by both. Negative ones stay
    // and mean an axis that runs the other way.
    return frame.width() != 0 && frame.height() != 0 ? std::optional(frame) : std::nullopt;
}

bool setsExtent(const MetafileRecord& record) {
    return MetafileCommand{record.function()} == MetafileCommand::SetWindowExtent && record.word(0) != 0 &&
           record.word(1) != 0;
}

} // namespace

int MetafileRecord::word(std::size_t index) const {
    if (index >= wordCount()) return 0;
    return static_cast<unsigned char>(bytes_[2 * index]) + 256 * static_cast<unsigned char>(bytes_[2 * index + 1]);
}

int MetafileRecord::signedWord(std::size_t index) const {
    return static_cast<std::int16_t>(word(index));
}

std::uint32_t MetafileRecord::doubleWord(std::size_t index) const {
    return static_cast<std::uint32_t>(word(index)) | static_cast<std::uint32_t>(word(index + 1)) << 16U;
}

std::string_view MetafileRecord::bytesFrom(std::size_t index, std::size_t count) const {
    // A start past the end would make substr throw, so it is answered with an empty view first.
    return index > wordCount() ? std::string_view() : std::string_view(bytes_).substr(2 * index, count);
}

std::optional<Metafile> readMetafile(std::string_view bytes) {
    Metafile picture;
    const MetafileRecord placeable = wordsOf(bytes, placeableBytes);
    if (bytes.size() >= placeableBytes && placeable.doubleWord(0) == placeableKey) {
        picture.frame = frameOf(placeable);
        bytes.remove_prefix(placeableBytes);
    }
    if (!isHeader(wordsOf(bytes, headerBytes))) return std::nullopt;
    bytes.remove_prefix(headerBytes);

    for (;;) {
        const MetafileRecord head = wordsOf(bytes, recordHeadBytes);
        // Widened before doubling: 0x80000000 words would wrap to 0 in 32 bits.
        const std::uint64_t size = 2 * std::uint64_t{head.doubleWord(0)};
        // A length of 0 would keep the loop in place for ever. Bytes that run out before an end
        // record also read as length 0 and stop here.
        if (size < recordHeadBytes || size > bytes.size()) return std::nullopt;
        if (MetafileCommand{head.word(2)} == MetafileCommand::End) break;
        picture.records.emplace_back(head.word(2), bytes.substr(recordHeadBytes, size - recordHeadBytes));
        bytes.remove_prefix(size);
    }
    if (!picture.frame && std::ranges::none_of(picture.records, setsExtent)) return std::nullopt;
    return picture;
}

} // namespace torvik
