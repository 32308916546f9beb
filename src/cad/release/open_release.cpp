#include "cad/release/open_release.h"

#include "cad/release/file_commit.h"
#include "cad/release/release_backups.h"
#include "cad/session/drawing_session.h"
#include "core/dates/date_text.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/companion_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/lines/f_column.h"
#include "core/lines/line_lists.h"
#include "core/records/record_rules.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace torvik {
namespace {

bool isBegun(const BarlineRecord& line) {
    return !line.fab.blank() || !line.lab.blank() || !line.ep.blank() || line.fColumnRelease != 0 || line.times != 0 ||
           line.req != 0;
}

} // namespace

OpenRelease::OpenRelease(std::string name, const BarListHeader& header, std::optional<FileLock> lock,
                         ReleaseContents& contents, Workstation& workstation, std::optional<StoredBarList> lines)
    : name_(std::move(name)), path_(barListFilePath(name_, workstation.shop.settings)), lock_(std::move(lock)),
      contents_(contents), workstation_(workstation),
      drawingSettings_(getDwgSettings(name_, workstation.shop.settings, workstation.disk)) {
    // Whoever holds the release finishes a save of it that was cut off: another one may still be under way. The
    // opening of a release with its drawing has done so already, with the drawing among the files, before the lines
    // were read.
    const bool finished = !workstation.shop.settings.readOnlyMode && finishInterruptedSave(path_, "", workstation);
    if (finished || !lines)
        reload();
    else
        takeLines(std::move(*lines));
    drawingOnDisk_ = contents_.companions;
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
    takeLines(std::move(*stored));
}

void OpenRelease::takeLines(StoredBarList stored) {
    tellIfCutOff(path_, stored, workstation_.prompter);
    DrawingCompanions companions = loadCompanions(path_, workstation_.disk);

    BarList list(std::move(stored.lines));
    list.resetTotalLines(std::max(1, lastUsedBarLine(list.lines(), unitsFromHeader(stored.header.job))));
    convertFabToFabLongMaybe(list, workstation_.shop);
    contents_.list = std::move(list);
    contents_.companions = std::move(companions);
}

bool OpenRelease::saveBarList(TrailingLines trailing, DrawingSession* drawing) {
    const Settings& settings = workstation_.shop.settings;
    if (settings.readOnlyMode) return false;

    const LineNo lineCount = linesToSave(trailing);
    lastSaveFailed_ = true;
    bool drawingSaved = false;
    try {
        drawingSaved = writeFiles(lineCount, drawing);
    } catch (const Error& error) {
        throw Error(error.thing(), error.cause() + "\n\nRelease " + name_ + " was NOT saved.");
    }
    lastSaveFailed_ = false;

    if (lineCount == 0)
        contents_.list = {};
    else
        contents_.list.resetTotalLines(lineCount);
    return drawingSaved;
}

LineNo OpenRelease::linesToSave(TrailingLines trailing) const {
    const BarList& list = contents_.list;
    if (trailing == TrailingLines::Keep) return list.size();
    const LineNo last = lastUsedBarLine(list.lines(), contents_.units());
    const bool nextStays = trailing == TrailingLines::DropUnlessBegun && list.has(last + 1) && isBegun(list[last + 1]);
    return nextStays ? last + 1 : last;
}

void OpenRelease::noteCompanionsOfDrawingOnDisk() {
    drawingOnDisk_ = contents_.companions;
}

bool OpenRelease::writeFiles(LineNo lineCount, DrawingSession* drawing) {
    Disk& disk = workstation_.disk;
    const Settings& settings = workstation_.shop.settings;
    const ReleaseFiles files = releaseFilesAt(path_);
    const std::string drawingPath = drawing && drawing->drawing() ? drawing->drawing()->path() : "";
    std::optional<std::string> drawingBytes;
    if (!drawingPath.empty()) drawingBytes = drawing->bytesToSave();

    // Without the drawing, what is written is what the drawing on disk holds: the links and calls of the drawing as
    // last saved, and lines that show no callout that only the unsaved drawing has.
    const std::span<const BarlineRecord> inMemory = contents_.list.range(1, lineCount);
    const std::vector<BarlineRecord> lines = drawingBytes
                                                 ? std::vector<BarlineRecord>(inMemory.begin(), inMemory.end())
                                                 : linesAsDrawnOnDisk(inMemory, contents_.companions, drawingOnDisk_);
    const DrawingCompanions& companions = drawingBytes ? contents_.companions : drawingOnDisk_;

    // The list, its links, its calls and its drawing are read back together, and a link names an entity of the
    // drawing by its handle, so all of them change in one step.
    FileCommit commit(saveRecordPath(path_), filesOfSave(path_, drawingPath, settings), disk);
    const auto writeCompanions = [&] {
        commit.write(files.entityLinks, entityLinkFileBytes(companions));
        commit.write(files.callRecords, callRecordFileBytes(companions));
    };

    // The list's file keeps what the old one's header holds beyond the job and the release.
    const std::string linesFile = FileCommit::aside(files.lines);
    const auto keepHead = [&] {
        commit.write(files.lines, fileIsThere(files.lines, disk) ? disk.readHead(files.lines, barListHeaderSize) : "");
    };
    if (!settings.edbInUse()) {
        keepHead();
        workstation_.store.saveBarList(linesFile, header(), lines);
        // A network drive has been known to take a write and keep only the first part of it.
        if (barListFileLineCount(linesFile, disk) < lineCount) throw Error(path_, "the file was cut short");
        writeCompanions();
        stageBackups(commit, linesFile);
        if (drawingBytes) commit.write(drawingPath, *drawingBytes);
    } else {
        writeCompanions();
        if (drawingBytes) commit.write(drawingPath, *drawingBytes);
        // A database keeps the lines in a transaction of its own, committed once every file is written aside; the
        // record notes the rows just before, so that whoever finds it knows by them whether they were committed.
        BarListSaveSteps steps;
        if (settings.edbDualWrite) {
            keepHead();
            steps.fileAt = linesFile;
        }
        bool staged = false;
        steps.beforeCommit = [&](const std::string& rows) {
            stageBackups(commit, linesFile);
            staged = true;
            commit.noteRows(rows);
        };
        workstation_.store.saveBarListInSteps(path_, header(), lines, steps);
        if (!staged) stageBackups(commit, linesFile);
        // A list that came from the files may hold what no row keeps: the detailer hears of it once.
        if (const LinesNotKept notKept = linesNotKept(lines); !contents_.linesNotKeptTold && !notKept.empty()) {
            contents_.linesNotKeptTold = true;
            workstation_.prompter.tell(
                {"Lines Not Stored", "Release " + name_ + ":\n\n" + linesNotKeptText(notKept), Icon::Warning});
        }
    }
    commit.commit();
    if (!drawingBytes) return false;
    drawing->noteSaved(*drawingBytes);
    drawingOnDisk_ = contents_.companions;
    return true;
}

/// The backups beside the files and the save set, made from what the save has written aside. The longest list is
/// kept only while no longer one has been saved, and the save set only for a list of four lines or more.
void OpenRelease::stageBackups(FileCommit& commit, const std::string& lines) {
    Disk& disk = workstation_.disk;
    const Settings& settings = workstation_.shop.settings;
    const ReleaseFiles files = releaseFilesAt(path_);
    const ReleaseFiles longest = backupFiles(path_, BackupSet::Longest, settings);
    const ReleaseFiles saved = backupFiles(path_, BackupSet::Saved, settings);
    const ReleaseFiles written{lines, FileCommit::aside(files.entityLinks), FileCommit::aside(files.callRecords)};
    try {
        if (fileIsThere(lines, disk) && fileLength(lines, disk) > fileLength(longest.lines, disk))
            commit.copy(lines, longest.lines);
        commit.copy(written.entityLinks, longest.entityLinks);
        commit.copy(written.callRecords, longest.callRecords);
        if (barListFileLineCount(lines, disk) >= fewestLinesOfSavedSet) {
            ensureFolder(folderPart(saved.lines), disk);
            if (fileIsThere(lines, disk)) commit.copy(lines, saved.lines);
            commit.copy(written.entityLinks, saved.entityLinks);
            commit.copy(written.callRecords, saved.callRecords);
        }
    } catch (const Error& error) {
        // The release itself is safe, so a backup that fails stops nothing.
        for (const ReleaseFiles* set : {&longest, &saved})
            for (const std::string* path : {&set->lines, &set->entityLinks, &set->callRecords}) commit.leaveOut(*path);
        workstation_.prompter.tell({"Backup NOT Made", error.what(), Icon::Warning});
    }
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

std::vector<BarlineRecord> linesAsDrawnOnDisk(std::span<const BarlineRecord> lines, const DrawingCompanions& inMemory,
                                              const DrawingCompanions& onDisk) {
    std::set<int> callsOnDisk;
    std::set<Handle> handlesOnDisk;
    for (const EntityLinkRecord& link : onDisk.entityLinks) {
        callsOnDisk.insert(link.callNumber);
        handlesOnDisk.insert(trimUpper(trimNulls(link.entityHandle.raw())));
    }
    std::set<int> callsInMemory;
    std::set<Handle> handlesInMemory;
    for (const EntityLinkRecord& link : inMemory.entityLinks) {
        callsInMemory.insert(link.callNumber);
        handlesInMemory.insert(trimUpper(trimNulls(link.entityHandle.raw())));
    }
    std::vector<BarlineRecord> written(lines.begin(), lines.end());
    for (BarlineRecord& line : written) {
        // A callout drawn since the drawing was saved is not on the drawing that the files go with.
        if (line.calloutOnDrawing && callsInMemory.contains(line.callNo) && !callsOnDisk.contains(line.callNo))
            line.calloutOnDrawing = false;
        // Nor is an entity drawn since, whose handle that drawing may give to another.
        const Handle handle = trimUpper(trimNulls(line.cadEntityHandle.raw()));
        if (!handle.empty() && handlesInMemory.contains(handle) && !handlesOnDisk.contains(handle))
            line.cadEntityHandle = "";
    }
    return written;
}

std::string saveRecordPath(std::string_view detailingFilePath) {
    return std::string(detailingFilePath) + ".SAVING";
}

std::vector<std::string> filesOfSave(std::string_view detailingFilePath, std::string_view drawingPath,
                                     const Settings& settings) {
    const ReleaseFiles files = releaseFilesAt(detailingFilePath);
    const ReleaseFiles longest = backupFiles(detailingFilePath, BackupSet::Longest, settings);
    const ReleaseFiles saved = backupFiles(detailingFilePath, BackupSet::Saved, settings);
    std::vector<std::string> paths;
    for (const ReleaseFiles* set : {&files, &longest, &saved})
        paths.insert(paths.end(), {set->lines, set->entityLinks, set->callRecords});
    if (!drawingPath.empty()) paths.emplace_back(drawingPath);
    return paths;
}

namespace {

/// A detailer who saw "Saving File" expects the edits to be there: the opening says what it kept of a save that was
/// cut off. The save is known by the time of its record, which every save writes whatever the mode; the detailing
/// file's own time tells of the save before it only where every save writes that file.
void tellCutOffSave(std::string_view detailingFilePath, bool finished, const std::optional<DateTime>& recorded,
                    Workstation& workstation) {
    const Settings& settings = workstation.shop.settings;
    const std::string release = releaseNameFromBarListPath(detailingFilePath);
    const std::string onRecord = recorded ? " on " + longDateTimeText(*recorded) : "";
    const std::optional<FileInfo> list = workstation.disk.info(detailingFilePath);
    const bool listHasSaveTime = list && (!settings.edbInUse() || settings.edbDualWrite);
    const std::string savedBefore = listHasSaveTime ? " on " + longDateTimeText(list->modified) : "";
    const std::string cutOff =
        "The last save of release " + release +
        " was cut off: the program or the computer stopped, or the drive failed, while it was saving.\n\n";
    if (finished) {
        workstation.prompter.tell(
            {"Last Save Finished " + release,
             cutOff +
                 "Every file of that save had been written, and it has now been finished: the release holds "
                 "what that save was given" +
                 onRecord + ". Nothing was lost.",
             Icon::Information});
        return;
    }
    workstation.prompter.playErrorSound();
    workstation.prompter.tell(
        {"Last Save NOT Finished " + release,
         cutOff + "Not all of its files had been written, so that save" + (recorded ? "," + onRecord + "," : "") +
             " has been undone. " +
             (list || settings.edbInUse()
                  ? "The release is as it was saved before it" + savedBefore +
                        ": the edits made after that save are NOT in it. Look over the list and make them again."
                  : "The release had not been saved before: it has no lines yet."),
         Icon::Warning});
}

} // namespace

bool finishInterruptedSave(std::string_view detailingFilePath, std::string_view drawingPath, Workstation& workstation) {
    const std::string record = saveRecordPath(detailingFilePath);
    // A save in database mode committed its rows, or not, once every file had been written aside.
    const auto rowsHold = [&](std::string_view print) {
        return workstation.store.barListRowsPrint(detailingFilePath) == std::optional<std::string>(print);
    };
    const std::optional<FileInfo> recorded = workstation.disk.info(record);
    const CommitFound found = finishOrUndoCommit(
        record, filesOfSave(detailingFilePath, drawingPath, workstation.shop.settings), workstation.disk, rowsHold);
    if (found == CommitFound::Finished || found == CommitFound::Undone)
        tellCutOffSave(detailingFilePath, found == CommitFound::Finished,
                       recorded ? std::optional(recorded->modified) : std::nullopt, workstation);
    if (found == CommitFound::Unreadable) {
        workstation.prompter.playErrorSound();
        workstation.prompter.tell({"Damaged Save Record Removed",
                                   record +
                                       "\n\nThis record of a save that was cut off is damaged: it does not end as a "
                                       "save writes it.\nThe save has been undone: the release's files are as they "
                                       "were before it, and the record is gone.",
                                   Icon::Warning});
    }
    return found != CommitFound::Nothing;
}

void convertFabToFabLongMaybe(BarList& list, const Shop& shop) {
    const auto hasRelease = [](const BarlineRecord& line) { return line.fColumnRelease != 0; };
    if (!shop.cad.fColumnIsRel || std::ranges::any_of(list.lines(), hasRelease)) return;
    for (BarlineRecord& line : list.linesToChange()) {
        if (line.fab.blank()) continue;
        setLineRelOrF(line, trimUpper(line.fab), shop);
        line.fab = "";
    }
}

} // namespace torvik
