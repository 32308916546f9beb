/*
 * Reads and writes whole text files as lists of lines, with the byte functions for access and
 * textLines and textFromLines for the conversion. Only readLines lets the caller tell a missing
 * file from an empty one; the other readers treat both as empty text.
 */
#include "core/files/text_file.h"

#include "core/error.h"
#include "core/files/file_access.h"
#include "core/text/text_lines.h"

namespace torvik {

std::optional<std::vector<std::string>> readLines(std::string_view path, const Disk& disk) {
    const std::optional<std::string> bytes = readFileBytes(path, disk);
    if (!bytes) return std::nullopt;
    return textLines(*bytes);
}

std::vector<std::string> readLinesPadded(std::string_view path, std::size_t count, const Disk& disk) {
    std::vector<std::string> lines = textLines(readFileBytes(path, disk).value_or(""));
    // This also shortens: of a file with 5 lines, a count of 3 keeps the first 3.
    lines.resize(count);
    return lines;
}

std::string readTextFile(std::string_view path, const Disk& disk) {
    return textFromLines(textLines(readFileBytes(path, disk).value_or("")));
}

void writeLines(std::string_view path, const std::vector<std::string>& lines, Disk& disk) {
    writeFileBytes(path, textFromLines(lines), disk);
}

void writeMarkerFile(std::string_view path, Disk& disk) {
    try {
        writeLines(path, {"text"}, disk);
    } catch (const Error&) {
        // The notice comes again, which harms nobody.
    }
}

} // namespace torvik
