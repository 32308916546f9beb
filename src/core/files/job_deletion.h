#pragma once

#include "core/records/release_record.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Each of these throws at the first file that it cannot keep a copy of or delete, and refuses a name that is not plain
// (isPlainName). A blank name deletes nothing, and neither does read-only mode.
namespace torvik {

struct Workstation;

/// Deletes what matches. Data files are first copied to the same place under DELETED, unless the shop keeps none.
void deleteToDeletedFolder(std::string_view pathOrPattern, Workstation& station);

/// A release drawing that no release of its number keeps any more: a later release of that number would open it as its
/// own, with bars and callouts in it that its list does not hold. It goes as a deleted file goes. One that cannot go is
/// told, after `whatIsDone`, and left; nothing is thrown.
void deleteDrawingLeftBehind(std::string_view path, std::string_view whatIsDone, Workstation& station);

/// The release's bar lists, companions and backups.
void deleteReleaseFiles(std::string_view release, Workstation& station);
void deleteEstimateFiles(std::string_view name, Workstation& station);
/// Its archived bar lists, in the folder of every detailer.
void deleteArchivedReleaseFiles(std::string_view release, Workstation& station);

enum class Archived : bool { Keep, Delete };

/// The files of each of the job's releases, as they were read before anything of the job went, then the job's release
/// file, notes and lock. A release whose number is not plain has no files; the user is told of it and the rest goes on.
void deleteJobFiles(std::string_view jobNumber, std::span<const ReleaseRecord> releases, Archived archived,
                    Workstation& station);

} // namespace torvik
