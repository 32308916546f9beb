/*
 * Removes the files of releases, estimates and jobs, which it finds by name pattern in a subfolder
 * of the data folder. The named deletes build such a pattern and hand it to deleteToDeletedFolder,
 * which either deletes outright or copies first and deletes afterwards. Archived lists lie on the
 * detailer drive and are deleted directly, with no copy. Errors go up to the caller, except in
 * deleteDrawingLeftBehind, which turns them into a message.
 */
#include "core/files/job_deletion.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/workstation.h"

namespace torvik {
namespace {

void deleteFilesNamed(std::string_view name, std::string_view subFolder, Workstation& station) {
    if (isBlank(name)) return;
    // The name becomes part of a wildcard path, so it is checked before the pattern is built.
    requirePlainName(name);
    deleteToDeletedFolder(pathOfName(dataFolder(station.shop.settings, subFolder), name, ".*"), station);
}

/// Each line of more than 10 characters names one by its first 8.
std::vector<std::string> archivedDetailers(const std::string& drive, const Disk& disk) {
    std::vector<std::string> detailers;
    const auto lines = readLines(drive + "\\barlists\\detailer.txt", disk);
    if (!lines) return detailers;
    // A name that is not plain is passed over without a throw, so one odd line does not keep the
    // other detailers' folders from being handled.
    for (const std::string& line : *lines)
        if (line.size() > 10 && isPlainName(safeLeft(line, 8))) detailers.push_back(safeLeft(line, 8));
    return detailers;
}

} // namespace

void deleteToDeletedFolder(std::string_view pathOrPattern, Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (isBlank(pathOrPattern) || settings.readOnlyMode) return;
    const std::string pattern = trimNulls(pathOrPattern);
    const std::string folder = folderPart(pattern);
    const std::string data = dataFolder(settings);
    // A folder outside the data folder has no matching place under DELETED, so its files go
    // without a copy.
    if (!settings.keepDeletedFiles || !folder.starts_with(data)) return deleteFiles(pattern, station.disk);

    // Only what has a copy is deleted, and nothing before all have one.
    std::vector<std::string> kept;
    // Cutting off the data folder leaves the subfolder, so a file in BARLISTS is copied to
    // BARLISTS under DELETED.
    const std::string keepFolder = dataFolder(settings, "DELETED") + folder.substr(data.size());
    for (const FileInfo& file : station.disk.list(pattern))
        if (!file.isFolder && copyFileIfPresent(folder + file.name, keepFolder + file.name, station.disk))
            kept.push_back(folder + file.name);
    for (const std::string& path : kept) station.disk.remove(path);
}

void deleteDrawingLeftBehind(std::string_view path, std::string_view whatIsDone, Workstation& station) {
    try {
        deleteToDeletedFolder(path, station);
    } catch (const Error& failure) {
        station.prompter.tell({"Old Files Not Removed",
                               std::string(whatIsDone) +
                                   ", but a drawing is left that a new release of its number would open:\n" +
                                   std::string(path) + "\n\n" + failure.what(),
                               Icon::Warning});
    }
}

void deleteReleaseFiles(std::string_view release, Workstation& station) {
    deleteFilesNamed(release, "BARLISTS", station);
}

void deleteEstimateFiles(std::string_view name, Workstation& station) {
    deleteFilesNamed(name, "ESTIMATE", station);
}

void deleteArchivedReleaseFiles(std::string_view release, Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (isBlank(release) || isBlank(settings.detailerDrive) || settings.readOnlyMode) return;
    requirePlainName(release);
    for (const std::string& detailer : archivedDetailers(settings.detailerDrive, station.disk)) {
        // Gives BARLISTS, then the detailer's name, then archived; the release pattern is added to
        // that.
        const std::string folder = pathOfName(settings.detailerDrive + "\\BARLISTS\\", detailer, "\\archived\\");
        deleteFiles(pathOfName(folder, release, ".*"), station.disk);
    }
}

void deleteJobFiles(std::string_view jobNumber, std::span<const ReleaseRecord> releases, Archived archived,
                    Workstation& station) {
    for (const ReleaseRecord& release : releases) {
        // Tested here because deleteReleaseFiles would throw on such a name and end the loop.
        if (release.releaseNumber.blank() || !isPlainNameOrTell(release.releaseNumber, station.prompter)) continue;
        deleteReleaseFiles(release.releaseNumber, station);
        if (archived == Archived::Delete) deleteArchivedReleaseFiles(release.releaseNumber, station);
    }
    // The job's own files go last: a throw in the loop leaves its release file in place.
    deleteFilesNamed(jobNumber, "REL", station);
}

} // namespace torvik
