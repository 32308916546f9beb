#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Disk;

/// Nothing for a missing file. One that cannot be read throws.
std::optional<std::vector<std::string>> readLines(std::string_view path, const Disk& disk);
/// Exactly `count` lines: those that the file lacks, or all when it is missing, are empty.
std::vector<std::string> readLinesPadded(std::string_view path, std::size_t count, const Disk& disk);
/// Each line followed by CR LF; empty for a missing file.
std::string readTextFile(std::string_view path, const Disk& disk);

/// Replaces the file in one step, and makes its folder when that is missing.
void writeLines(std::string_view path, const std::vector<std::string>& lines, Disk& disk);
/// Leaves a file whose existence says that a notice was shown. If it cannot, the notice just comes again.
void writeMarkerFile(std::string_view path, Disk& disk);

} // namespace torvik
