#include "jobs/import_note.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_lock.h"
#include "core/files/release_names.h"
#include "core/files/release_rebuild.h"
#include "core/records/record_rules.h"
#include "core/shop.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"
#include "jobs/import_folder.h"
#include "jobs/job_import.h"
#include "jobs/lines_apart_from_file.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace torvik {
namespace {

constexpr std::string_view copyingNote = "COPYING";
constexpr std::string_view copiedNote = "COPIED";

std::string importNotePath(const Settings& settings) {
    return settings.miscFolder + "IMPORTING.TXT";
}

bool isListed(const std::string& release, const std::string& job, DataStore& store) {
    return std::ranges::any_of(store.loadReleases(job),
                               [&](const ReleaseRecord& each) { return sameText(each.releaseNumber, release); });
}

/// What became of the file that the note names, with the icon to tell it under.
std::pair<std::string, Icon> listFileOfNote(const std::string& target, bool copied, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string again = " Import it again.";
    // A database alone keeps no file of it: its rows may not all have been written, nor its release listed.
    if (!keepsBarListFiles(settings)) return {"It may not have been imported whole." + again, Icon::Warning};
    // The note names a file of the bar-list folder, and only that folder's file is listed.
    if (!sameText(target, barListFilePath(target.substr(target.find_last_of('\\') + 1), settings)) ||
        !fileExists(target, station.disk))
        return {"The file was not copied into the bar-list folder." + again, Icon::Warning};

    const std::string release = releaseNameFromBarListPath(target);
    const std::string damage = barListFileDamage(target, station.disk, LinesRequired::AtLeastOne);
    if (!damage.empty()) return {"The file copied is damaged: " + damage + "." + again, Icon::Warning};
    const ImportedBarList imported{.name = release, .path = target};
    const std::string job = jobOfImportedBarList(imported, station);
    // A copy that may not have been made is listed only where nothing lists the release yet; in the database, whose
    // rows it may not have filled, not at all.
    if (job.empty() || (!copied && (settings.edbInUse() || isListed(release, job, station.store))))
        return {"It may not have been imported whole." + again, Icon::Warning};
    std::optional<FileLock> lock;
    if (settings.rivavivirLocking && !(lock = FileLock::onJob(job, station.store)))
        throw Error("Job " + job, "it is being used by someone else, so release " + release + " is not listed");
    if (!settleReleasesApartFromFile(job, station, "release " + release))
        return {"Release " + release + " is not listed." + again, Icon::Warning};
    const RebuildOutcome listed = rebuildReleasesFromFiles(imported, station);
    return {"The file had been copied into the bar-list folder, and release " + release + " is now listed under job " +
                job + (listed.jobAdded ? ", which has been added to the jobs." : "."),
            Icon::Information};
}

} // namespace

void noteImport(ImportStage stage, const std::string& target, Workstation& station) {
    const std::string_view state = stage == ImportStage::Copying ? copyingNote : copiedNote;
    writeFileBytes(importNotePath(station.shop.settings), std::string(state) + "\r\n" + target + "\r\n", station.disk);
}

void dropImportNote(Workstation& station) {
    station.disk.remove(importNotePath(station.shop.settings));
}

bool keepsBarListFiles(const Settings& settings) {
    return !settings.edbInUse() || settings.edbDualWrite || settings.edbReadFromFlatFiles;
}

void listFileOfCutOffImport(Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string note = importNotePath(settings);
    if (settings.readOnlyMode) return;
    const std::optional<std::string> written = readFileBytes(note, station.disk);
    if (!written) return;
    const std::vector<std::string> lines = textLines(*written);
    const std::string target = lines.size() > 1 ? trimNulls(lines[1]) : "";
    const bool known = !lines.empty() && (lines[0] == copiedNote || lines[0] == copyingNote);
    if (target.empty() || !known) return station.disk.remove(note);
    Message told{importTitle, "Import and Merge did not finish with " + target + ".\n\n"};
    try {
        const auto [text, icon] = listFileOfNote(target, lines[0] == copiedNote, station);
        told.text += text;
        told.icon = icon;
    } catch (const Error& failure) {
        told.text += std::string(failure.what()) + "\n\nImport it again.";
        told.icon = Icon::Error;
    }
    // Told once, whatever came of it.
    station.disk.remove(note);
    station.prompter.tell(told);
}

} // namespace torvik
