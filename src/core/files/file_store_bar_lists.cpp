#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/files/record_file.h"
#include "core/lines/line_lists.h"
#include "core/records/record_rules.h"
#include "core/settings/settings.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr std::size_t jobOffset = barListJobOffset;
constexpr std::size_t releaseOffset = barListReleaseOffset;
constexpr auto linesOffset = static_cast<std::size_t>(barListHeaderSize);

/// Writes over the bytes at `offset`; a file that is too short grows with zeros.
void overlay(std::string& file, std::size_t offset, std::string_view bytes) {
    file.resize(std::max(file.size(), offset + bytes.size()));
    file.replace(offset, bytes.size(), bytes);
}

std::string familyWord(ProgramMode mode) {
    return mode == ProgramMode::Estimating ? "QUENRAXESTMODE" : "QUENRAX";
}

void overlayHeader(std::string& file, std::string_view caption, BarListHeader header) {
    normalizeRelease(header.release);
    overlay(file, 0, caption);
    overlay(file, jobOffset, encodeRecord(header.job));
    overlay(file, releaseOffset, encodeRecord(header.release));
}

BarListHeader decodeHeader(std::string_view file) {
    BarListHeader header{decodeRecord<JobRecord>(file, jobOffset), decodeRecord<ReleaseRecord>(file, releaseOffset)};
    normalizeRelease(header.release);
    return header;
}

/// The header that a save carries over. A list that is too long to be loaded is not saved over either.
std::string existingHeader(std::string_view path, const Disk& disk) {
    requireCountable(path, static_cast<std::size_t>(barListFileLineCount(path, disk)));
    std::string header = fileLength(path, disk) > 0 ? disk.readHead(path, linesOffset) : "";
    header.resize(linesOffset);
    return header;
}

} // namespace

std::string barListFileBytes(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                             ProgramMode mode) {
    std::string file(linesOffset, '\0');
    overlayHeader(file, familyWord(mode), header);
    return file + fileOfRecords(path, lines);
}

std::optional<StoredBarList> FileStore::loadBarList(std::string_view path) {
    const std::optional<std::string> bytes = readFileBytes(path, disk_);
    if (!bytes) {
        requireDataFolder(path);
        return std::nullopt;
    }
    // An empty file is a list that was made and never written; one that ends inside its header was cut short, and
    // taking it for a list of no lines would let the next save write that over the lines that were lost.
    if (!bytes->empty() && bytes->size() < linesOffset)
        throw Error(path,
                    fmt::format("the file ends after {} bytes, inside the {}-byte header of a bar list: it was cut "
                                "short and cannot be read as a list",
                                bytes->size(), linesOffset));
    const std::string_view lineBytes = std::string_view(*bytes).substr(std::min(linesOffset, bytes->size()));
    // A file cut inside its first line holds no whole line: the list is the one cleared line of a new file.
    const bool firstLineCut = !lineBytes.empty() && lineBytes.size() < recordSize<BarlineRecord>;
    StoredBarList list{decodeHeader(*bytes),
                       firstLineCut ? std::vector<BarlineRecord>(1) : recordsOfFile<BarlineRecord>(path, lineBytes)};
    list.cutOffBytes = lineBytes.size() % recordSize<BarlineRecord>;
    list.wholeLines = lineBytes.size() / recordSize<BarlineRecord>;
    convertSizeNames(list.lines, shop_);
    return list;
}

std::optional<BarListHeader> FileStore::loadBarListHeader(std::string_view path) {
    if (isBlank(path) || !disk_.info(path)) return std::nullopt;
    return decodeHeader(disk_.readHead(path, linesOffset));
}

bool FileStore::barListExists(std::string_view path) {
    return fileIsThere(path, disk_);
}

void FileStore::saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                            ProgramMode mode) {
    if (settings_.readOnlyMode) return;
    if (isBlank(path)) requirePlainName(header.release.releaseNumber);
    if (mode == ProgramMode::Estimating) ensureFolder(folderPart(path), disk_);
    try {
        trace({"b1", "b2"});
        std::string file = existingHeader(path, disk_);
        trace({"b3", "b4"});
        overlayHeader(file, familyWord(mode), header);
        trace({"b5", "b6", "b7", "b8", "b9"});
        file += fileOfRecords(path, lines);
        trace({"b10"});
        replaceFile(path, file, disk_);
        trace({"b11", "b12"});
    } catch (const Error&) {
        trace({"error berror"});
        throw;
    }
}

void FileStore::saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) {
    if (!settings_.readOnlyMode) replaceFile(path, existingHeader(path, disk_) + fileOfRecords(path, lines), disk_);
}

void FileStore::writeBarListHeader(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    if (settings_.readOnlyMode) return;
    std::optional<std::string> file = readFileBytes(path, disk_);
    if (!file) return;
    const std::string weight = fmt::format("   WT = {}{:10}", header.release.weightTotals.total(), "");
    overlayHeader(*file, familyWord(mode) + weight, header);
    replaceFile(path, *file, disk_);
}

/// Support has a user switch these on to learn over the telephone how far a save gets.
void FileStore::trace(std::initializer_list<std::string_view> markers) {
    if (!settings_.debugTrace) return;
    for (const std::string_view marker : markers) prompter_.tell({"", std::string(marker)});
}

} // namespace torvik
