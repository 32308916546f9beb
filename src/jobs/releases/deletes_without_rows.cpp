#include "jobs/releases/deletes_without_rows.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr std::string_view noteExtension = ".DRL";

/// Empty, and so no note, for a job number that could reach another file.
std::string notePath(std::string_view jobNumber, const Settings& settings) {
    return pathOfName(dataFolder(settings, "REL"), jobNumber, noteExtension);
}

std::vector<std::string> notedReleases(const std::string& path, const Disk& disk) {
    std::vector<std::string> releases;
    for (const std::string& line : readLines(path, disk).value_or(std::vector<std::string>{})) {
        const std::string release = trimUpper(line);
        if (!release.empty() && std::ranges::find(releases, release) == releases.end()) releases.push_back(release);
    }
    return releases;
}

std::string whatStays(bool hasRow, int lines) {
    std::string text = hasRow ? "its row of Releases" : "";
    if (hasRow && lines > 0) text += " and ";
    if (lines > 0) text += fmt::format("{} of its bar list", lines == 1 ? "1 line" : std::to_string(lines) + " lines");
    return text;
}

} // namespace

void noteDeletedWithoutRows(std::string_view jobNumber, std::string_view release, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string path = notePath(trimUpper(jobNumber), settings);
    if (settings.edbInUse() || settings.readOnlyMode || path.empty() || isBlank(release)) return;
    std::vector<std::string> releases = notedReleases(path, station.disk);
    if (std::ranges::find(releases, trimUpper(release)) != releases.end()) return;
    releases.push_back(trimUpper(release));
    writeLines(path, releases, station.disk);
}

void settleDeletesWithoutRows(std::string_view jobNumber, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string path = notePath(trimUpper(jobNumber), settings);
    if (!settings.edbInUse() || settings.readOnlyMode || path.empty() || !fileIsThere(path, station.disk)) return;
    std::vector<ReleaseRecord> releases = station.store.loadReleases(trimUpper(jobNumber));
    bool releasesChanged = false;
    for (const std::string& release : notedReleases(path, station.disk)) {
        const std::string list = barListFilePath(release, settings);
        // Numbered again since, with files of its own: it is a release of its job once more.
        if (!isPlainName(release) || fileIsThere(list, station.disk)) continue;
        const auto row = std::ranges::find_if(
            releases, [&](const ReleaseRecord& each) { return sameText(each.releaseNumber.trimmed(), release); });
        const int lines = station.store.storedLineCount(list);
        if (row == releases.end() && lines == 0) continue;
        const bool hasRow = row != releases.end();
        const char* const they = (hasRow && lines > 0) || lines > 1 ? "them" : "it";
        if (!station.prompter.askYes({.title = "Deleted Release " + release,
                                      .text = fmt::format("Release {} was deleted while the database was not in use, "
                                                          "and the database still holds {}.\n\nDelete {} as well? No "
                                                          "keeps {}, and lists the release again.",
                                                          release, whatStays(hasRow, lines), they, they),
                                      .defaultAnswer = Answer::No}))
            continue;
        // Refused where another workstation has changed them since they were counted: the note stays.
        if (lines > 0) station.store.deleteStoredLines(list);
        if (hasRow) {
            releases.erase(row);
            releasesChanged = true;
        }
    }
    if (releasesChanged) station.store.saveReleases(trimUpper(jobNumber), releases);
    station.disk.remove(path);
}

void settleEveryDeleteWithoutRows(Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (!settings.edbInUse() || settings.readOnlyMode) return;
    const std::string folder = dataFolder(settings, "REL");
    for (const FileInfo& file : station.disk.list(folder + "*" + std::string(noteExtension))) {
        if (file.isFolder) continue;
        settleDeletesWithoutRows(file.name.substr(0, file.name.size() - noteExtension.size()), station);
    }
}

} // namespace torvik
