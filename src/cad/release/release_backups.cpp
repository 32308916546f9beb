/*
 * Works out where a detailing file, its companions and their backup sets lie, and copies the three
 * files from one such place to another. Paths follow from the detailing file's path, with the
 * settings used for the sets in DETBACK, and nothing is remembered between calls.
 */
#include "cad/release/release_backups.h"

#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"

namespace torvik {
namespace {

struct BackupPlace {
    bool besideTheList;
    std::string_view lines, entityLinks, callRecords;
};

/// In the order of BackupSet.
constexpr std::array<BackupPlace, 4> backupPlaces{{
    {true, ".DEK", ".DEZ", ".DEX"},
    {false, ".DET1", ".DEE1", ".DEC1"},
    {false, ".DET2", ".DEE2", ".DEC2"},
    {false, ".DET3", ".DEE3", ".DEC3"},
}};

void copyCompanions(const ReleaseFiles& from, const ReleaseFiles& to, Disk& disk) {
    copyFileIfPresent(from.entityLinks, to.entityLinks, disk);
    copyFileIfPresent(from.callRecords, to.callRecords, disk);
}

} // namespace

ReleaseFiles releaseFilesAt(std::string_view detailingFilePath) {
    // The list's path is kept as given, whatever its extension; the companions differ from it by
    // extension alone.
    return {std::string(detailingFilePath), withExtension(detailingFilePath, ".DEE"),
            withExtension(detailingFilePath, ".DEC")};
}

ReleaseFiles backupFiles(std::string_view detailingFilePath, BackupSet set, const Settings& settings) {
    // The set's number picks the row, so a change to BackupSet needs the same change here: Saved
    // is 2 and gives .DET2, .DEE2 and .DEC2. A number past the last row throws.
    const BackupPlace& place = backupPlaces.at(static_cast<std::size_t>(set));
    const std::string path = place.besideTheList ? std::string(detailingFilePath)
                                                 : dataFolder(settings, "DETBACK") + fileNamePart(detailingFilePath);
    return {withExtension(path, place.lines), withExtension(path, place.entityLinks),
            withExtension(path, place.callRecords)};
}

void copyReleaseFiles(const ReleaseFiles& from, const ReleaseFiles& to, Disk& disk) {
    copyCompanions(from, to, disk);
    copyFileIfPresent(from.lines, to.lines, disk);
}

void backupCopyOfDetDecDee(std::string_view detailingFilePath, BackupSet set, const Settings& settings, Disk& disk) {
    copyReleaseFiles(releaseFilesAt(detailingFilePath), backupFiles(detailingFilePath, set, settings), disk);
}

} // namespace torvik
