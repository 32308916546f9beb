#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Disk;
struct Settings;

// These answer quietly: what cannot be seen counts as absent. To read, use readFileBytes(), which tells the two apart.

/// A path with "*" asks for any plain file that matches; any other also finds a folder.
bool fileExists(std::string_view path, const Disk& disk);
bool folderExists(std::string_view path, const Disk& disk);
/// The drive that the text's first letter names.
bool driveExists(std::string_view drive, const Disk& disk);
/// The names, without folder, of the plain files that match.
std::vector<std::string> listFiles(std::string_view pattern, const Disk& disk);
/// Nothing when the drive cannot say.
std::optional<std::int64_t> diskFreeBytes(std::string_view path, const Settings& settings, const Disk& disk);
/// A folder that cannot be made stays missing, and the write that needs it says so.
void ensureFolder(std::string_view path, Disk& disk);

// These throw when the disk fails.

/// For a decision that must not take a file that cannot be seen for a missing one, such as whether to overwrite it.
bool fileIsThere(std::string_view path, const Disk& disk);
/// 0 for a missing file.
std::int64_t fileLength(std::string_view path, const Disk& disk);
/// Nothing for a missing file.
std::optional<std::string> readFileBytes(std::string_view path, const Disk& disk);
/// Replaces the file in one step, and makes its folder when that is missing.
void writeFileBytes(std::string_view path, std::string_view bytes, Disk& disk);
/// As writeFileBytes(), for a place that must be there: a lost folder is a failure.
void replaceFile(std::string_view path, std::string_view bytes, Disk& disk);
/// Copies over the target, making its folder. False, and nothing done, when the source is missing.
bool copyFileIfPresent(std::string_view from, std::string_view to, Disk& disk);
/// Deletes the file, or every file that matches a pattern with "*".
void deleteFiles(std::string_view pathOrPattern, Disk& disk);
/// Renames over the target. False, and nothing done, when the source is missing.
bool renameFileIfPresent(std::string_view from, std::string_view to, Disk& disk);

} // namespace torvik
