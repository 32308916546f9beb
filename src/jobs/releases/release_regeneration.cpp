/*
 * Rebuilds the release list of a job from the headers of its bar list files, once the user has
 * agreed twice. Each file found gives a release name, the name gives a bar list path, and the
 * header stored there gives one release record. The records are gathered apart and handed to the
 * list in a single step, so its lines are not replaced while headers are still being read.
 */
#include "jobs/releases/release_regeneration.h"

#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/releases/release_list.h"

namespace torvik {
namespace {

// Both questions default to No, and the second is put only after a Yes to the first.
bool confirmRegeneration(const std::string& jobNumber, Prompter& prompter) {
    const auto agrees = [&](std::string text) {
        return prompter.askYes({.title = "Regenerate Releases File",
                                .text = std::move(text),
                                .defaultAnswer = Answer::No,
                                .asked = Asked::Always});
    };
    return agrees("This will ERASE your current releases file and Regenerate\n"
                  "the release screen from those Barlist files (.DAT)\n"
                  "which exist in your data directory (line 2, setup preferences)\n\n"
                  "The files which will be included are only those that start with: " +
                  jobNumber +
                  "\nIf you have any doubts about this procedure, DO NOT PROCEED - Call First!!\n\n"
                  "Are you sure you want to Regenerate the Release File?") &&
           agrees("Are you sure you are sure? ");
}

} // namespace

bool regenerateReleases(ReleaseList& list, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string jobNumber = list.job().jobNumber.trimmed();
    if (!confirmRegeneration(jobNumber, station.prompter)) return false;

    // A release that was renamed a moment ago still has its old number in its header.
    list.updateRelInfo();
    std::vector<ReleaseRecord> found;
    // The dash belongs to the pattern: job 1234 finds 1234-1.DAT but not 12345-1.DAT.
    for (const std::string& file : listFiles(pathOfName(barListFolder(settings), jobNumber, "-*.DAT"), station.disk)) {
        const std::string name = cleanFileName(releaseNameFromDatPath(file), station.prompter);
        // A name for which the store returns no header is passed over and adds no release.
        if (const auto header = station.store.loadBarListHeader(barListFilePath(name, settings)))
            found.push_back(header->release);
    }
    list.regenerateFrom(found);
    station.prompter.playNoticeSound();
    return true;
}

} // namespace torvik
