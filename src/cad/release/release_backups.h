#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvik {

class Disk;
struct Settings;

/// The backups of a detailing file and its companions. The first lies beside them, the others in DETBACK.
enum class BackupSet : std::uint8_t {
    Longest, ///< The longest list ever saved, so that an emptied list never takes the last good copy.
    Loaded,
    Saved, ///< The last save of four lines or more.
    Opened,
};

/// A detailing file with its entity links and its call records.
struct ReleaseFiles {
    std::string lines;
    std::string entityLinks;
    std::string callRecords;
};

ReleaseFiles releaseFilesAt(std::string_view detailingFilePath);
ReleaseFiles backupFiles(std::string_view detailingFilePath, BackupSet set, const Settings& settings);

/// Copies those that exist, the companions first: while the list is the old one, nothing is lost.
void copyReleaseFiles(const ReleaseFiles& from, const ReleaseFiles& to, Disk& disk);

void backupCopyOfDetDecDee(std::string_view detailingFilePath, BackupSet set, const Settings& settings, Disk& disk);

/// Beside the list, as its first backup: in database mode, the side of a list that its file and rows held apart and
/// that the detailer did not open.
inline constexpr std::string_view asideExtension = ".DEA";

/// A save makes the Saved set only of a list that is at least this long.
inline constexpr int fewestLinesOfSavedSet = 4;

} // namespace torvik
