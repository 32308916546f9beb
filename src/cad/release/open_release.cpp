#include "cad/release/open_release.h"

#include "cad/release/release_backups.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/companion_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/lines/f_column.h"
#include "core/lines/line_lists.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace torvik {
namespace {

bool isBegun(const BarlineRecord& line) {
    return !line.fab.blank() || !line.lab.blank() || !line.ep.blank() || line.fColumnRelease != 0 || line.times != 0 ||
           line.req != 0;
}

/// Writes the files back as they were, and removes those that were not there. False when the disk refuses.
bool putBack(const std::vector<std::pair<std::string, std::optional<std::string>>>& files, Disk& disk) {
    try {
        for (const auto& [path, bytes] : files) {
            if (bytes)
                replaceFile(path, *bytes, disk);
            else if (fileIsThere(path, disk))
                deleteFiles(path, disk);
        }
        return true;
    } catch (const Error&) { // NOLINT(bugprone-empty-catch): the failure of the save is the one that is told
        return false;
    }
}

} // namespace

OpenRelease::OpenRelease(std::string name, const BarListHeader& header, std::optional<FileLock> lock,
                         ReleaseContents& contents, Workstation& workstation)
    : name_(std::move(name)), path_(barListFilePath(name_, workstation.shop.settings)), lock_(std::move(lock)),
      contents_(contents), workstation_(workstation),
      drawingSettings_(getDwgSettings(name_, workstation.shop.settings, workstation.disk)) {
    reload();
    setHeader(header);
}

OpenRelease::~OpenRelease() {
    contents_ = {};
}

/// A header that came with a copied file still names the release that it was copied from.
void OpenRelease::setHeader(BarListHeader header) {
    contents_.job = header.job;
    contents_.release = header.release;
    contents_.release.releaseNumber = name_;
}

void OpenRelease::reload() {
    std::optional<StoredBarList> stored = workstation_.store.loadBarList(path_);
    if (!stored) throw Error(path_, "the detailing file is missing");
    tellIfCutOff(path_, *stored, workstation_.prompter);
    DrawingCompanions companions = loadCompanions(path_, workstation_.disk);

    BarList list(std::move(stored->lines));
    list.resetTotalLines(std::max(1, lastUsedBarLine(list.lines(), unitsFromHeader(stored->header.job))));
    convertFabToFabLongMaybe(list, workstation_.shop);
    contents_.list = std::move(list);
    contents_.companions = std::move(companions);
}

void OpenRelease::saveBarList(TrailingLines trailing) {
    const Settings& settings = workstation_.shop.settings;
    if (settings.readOnlyMode) return;

    const LineNo lineCount = linesToSave(trailing);
    lastSaveFailed_ = true;
    try {
        writeFiles(lineCount);
    } catch (const Error& error) {
        throw Error(error.thing(), error.cause() + "\n\nRelease " + name_ + " was NOT saved.");
    }
    lastSaveFailed_ = false;

    if (lineCount == 0)
        contents_.list = {};
    else
        contents_.list.resetTotalLines(lineCount);
    backUp([&] { backupMaybe(path_, settings, workstation_.disk); });
}

LineNo OpenRelease::linesToSave(TrailingLines trailing) const {
    const BarList& list = contents_.list;
    if (trailing == TrailingLines::Keep) return list.size();
    const LineNo last = lastUsedBarLine(list.lines(), contents_.units());
    const bool nextStays = trailing == TrailingLines::DropUnlessBegun && list.has(last + 1) && isBegun(list[last + 1]);
    return nextStays ? last + 1 : last;
}

void OpenRelease::writeFiles(LineNo lineCount) {
    Disk& disk = workstation_.disk;
    // The list, its links and its calls are read back together. The tables go first, and what they held is put back
    // when the list cannot be written, so that a save that fails leaves the three of one and the same save.
    std::vector<std::pair<std::string, std::optional<std::string>>> tables;
    for (const char* extension : {".DEE", ".DEC"}) {
        std::string path = withExtension(path_, extension);
        std::optional<std::string> bytes = readFileBytes(path, disk);
        tables.emplace_back(std::move(path), std::move(bytes));
    }
    try {
        saveCompanions(path_, contents_.companions, disk);
        workstation_.store.saveBarList(path_, header(), contents_.list.range(1, lineCount));
    } catch (const Error& error) {
        if (putBack(tables, disk)) throw;
        throw Error(error.thing(), error.cause() + "\n\nThe links and calls of its drawing could not be put back.");
    }
    // A network drive has been known to take a write and keep only the first part of it.
    if (!workstation_.shop.settings.edbInUse() && barListFileLineCount(path_, disk) < lineCount)
        throw Error(path_, "the file was cut short");
}

void OpenRelease::makeOpeningBackups() {
    const Settings& settings = workstation_.shop.settings;
    if (settings.readOnlyMode) return;
    backUp([&] {
        for (const BackupSet set : {BackupSet::Opened, BackupSet::Loaded})
            backupCopyOfDetDecDee(path_, set, settings, workstation_.disk);
    });
}

/// The release itself is safe, so a backup that fails stops nothing.
void OpenRelease::backUp(const std::function<void()>& copy) {
    try {
        copy();
    } catch (const Error& error) {
        workstation_.prompter.tell({"Backup NOT Made", error.what(), Icon::Warning});
    }
}

void convertFabToFabLongMaybe(BarList& list, const Shop& shop) {
    const auto hasRelease = [](const BarlineRecord& line) { return line.fColumnRelease != 0; };
    if (!shop.cad.fColumnIsRel || std::ranges::any_of(list.lines(), hasRelease)) return;
    for (BarlineRecord& line : list.lines()) {
        if (line.fab.blank()) continue;
        setLineRelOrF(line, trimUpper(line.fab), shop);
        line.fab = "";
    }
}

} // namespace torvik
