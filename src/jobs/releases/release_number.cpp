/*
 * Decides what a typed release number means for its line: a first number, a rename, or a deletion
 * when the cell was emptied. enterReleaseNumber cleans the text and sorts out the case;
 * renameRelease and deleteRelease then ask the user and carry it through the files, the store, the
 * release list and the drawing. A rename works on a copy of the list, and the caller's list takes
 * the new number only after it has succeeded. A deletion changes the caller's list itself and
 * saves it at once.
 */
#include "jobs/releases/release_number.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/doors/tracker_link.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/file_renaming.h"
#include "core/files/job_deletion.h"
#include "core/files/job_renumbering.h"
#include "core/numbers/number_text.h"
#include "core/settings/drawing_folders.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/picker/recent_releases.h"
#include "jobs/releases/deletes_without_rows.h"
#include "jobs/releases/release_columns.h"
#include "jobs/releases/release_list.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr auto screenTitle = "Releases Screen";

// One change of number. `from` is what the line holds now, without surrounding blanks; `to` is the
// cleaned entry.
struct Renumbering {
    std::string from;
    std::string to; ///< Empty for a deletion.
};

struct FileMove {
    std::string from;
    std::string to;
};

/// Empty, and so no file, for a number that could reach other releases' files.
std::string releaseFile(std::string_view number, std::string_view extension, const Settings& settings) {
    return pathOfName(barListFolder(settings), number, extension);
}

// The lock covers deletions too, as an empty new number does not end in an underscore. A new
// number such as "5432-1_" passes even for a tagged release. Without the setting the bar list is
// not read at all.
bool refusedAsTagged(const Renumbering& numbers, Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (!settings.tagReleaseRenameLock || numbers.to.ends_with('_') || !isPlainName(numbers.from)) return false;
    if (!barListHasTaggedLines(releaseFile(numbers.from, ".DAT", settings), station.store)) return false;
    station.prompter.tell({screenTitle, "You can't DELETE or RENAME a Release which has been TAGGED!"});
    return true;
}

// A number can be in use without being in the list, through a bar list file or through lines in
// the store, so each of these is asked. The store is asked only for a plain name, and last, when
// neither the list nor the files have the number.
bool isTaken(const std::string& number, const ReleaseList& list, Workstation& station) {
    const Settings& settings = station.shop.settings;
    return list.lineOf(number) || fileIsThere(releaseFile(number, ".DET", settings), station.disk) ||
           fileIsThere(releaseFile(number, ".DAT", settings), station.disk) ||
           (isPlainName(number) && (station.store.storedLineCount(barListFilePath(number, settings)) > 0 ||
                                    station.store.storedLineCount(releaseFile(number, ".DAT", settings)) > 0));
}

/// Empty where the drawings are not kept on the data drive: only there does a rename take a release's drawing along,
/// or a delete take it away.
std::string drawingFolderOnTheDataDrive(const JobRecord& job, const CadFolderPreferences& drawings,
                                        const Settings& settings) {
    // Compares the first two characters, the drive: with the data drive "D:", a drawing folder
    // "D:\DWG" matches and "E:\DWG" does not. The folder returned is CADDWGS among the data
    // folders, not the one in the preferences, with the job's own folder below it where those are
    // in use.
    if (!sameText(safeLeft(drawings.folder, 2), safeLeft(settings.dataDrive, 2))) return {};
    const std::string folder = dataFolder(settings, "CADDWGS");
    return drawings.jobSubfolders ? pathOfName(folder, job.jobNumber, "\\") : folder;
}

// Nothing comes back where there is no drawing to move. A drawing already under the new number is
// an error, not a skipped move, since going on would leave the release with a drawing that is not
// its own.
std::optional<FileMove> drawingMove(const Renumbering& numbers, const JobRecord& job,
                                    const CadFolderPreferences& drawings, std::string_view extension,
                                    Workstation& station) {
    const std::string folder = drawingFolderOnTheDataDrive(job, drawings, station.shop.settings);
    FileMove move{pathOfName(folder, numbers.from, extension), pathOfName(folder, numbers.to, extension)};
    if (folder.empty() || !fileIsThere(move.from, station.disk)) return std::nullopt;
    if (fileIsThere(move.to, station.disk)) throw Error(move.to, "the new number has a drawing already");
    return move;
}

// Takes every file of the release whatever its extension, so files of a new kind move along too.
// The extension is what follows the old number in the file name: from "5432-1.det" the six
// characters of the number are cut, leaving ".DET" for the new name.
std::vector<FileMove> barListMoves(const Renumbering& numbers, Workstation& station) {
    const Settings& settings = station.shop.settings;
    std::vector<FileMove> moves;
    if (!isPlainName(numbers.from)) return moves;
    for (const FileInfo& file : station.disk.list(releaseFile(numbers.from, ".*", settings))) {
        if (file.isFolder) continue;
        const std::string extension = upperCase(file.name.substr(numbers.from.size()));
        moves.push_back({barListFolder(settings) + file.name, releaseFile(numbers.to, extension, settings)});
    }
    return moves;
}

// Returns false when the number is taken or the user says no, with nothing changed by then.
// Failures after the question leave as exceptions.
bool renameRelease(const Renumbering& numbers, const ReleaseList& list, int line, std::string_view drawingExtension,
                   Workstation& station) {
    Prompter& prompter = station.prompter;
    if (isTaken(numbers.to, list, station)) {
        prompter.tell({screenTitle, "You can't Change the name to an Existing Release Number!"});
        return false;
    }
    const CadFolderPreferences drawings = readCadFolderPreferences(station.disk);
    const std::string title = "Rename Release " + numbers.from + " to " + numbers.to;
    const std::string note = isBlank(drawings.folder) ? "Note: This will NOT rename the Torvik drawing"
                                                      : "Note: This will ALSO rename the Torvik drawing";
    if (!prompter.askYes({.title = title,
                          .text = note + "\n\n\n" + title + "\n\nAre you SURE?",
                          .defaultAnswer = Answer::No,
                          .asked = Asked::Always}))
        return false;

    // The moves are collected before the first copy, so a drawing that stands in the way throws
    // while all files are still as they were.
    std::vector<FileMove> moves = barListMoves(numbers, station);
    if (const auto drawing = drawingMove(numbers, list.job(), drawings, drawingExtension, station))
        moves.push_back(*drawing);
    // In database mode the release's lines are rows as well, and they take its new number with its row and its
    // files: a failure of any leaves them all under the old one.
    const bool movesRows = isPlainName(numbers.from) && isPlainName(numbers.to);
    FileRenaming files(station);
    files.run([&] {
        const std::string job = list.job().jobNumber.trimmed();
        for (const FileMove& move : moves)
            // The list set aside at an opening would otherwise be taken up, under the new number, as the old one's.
            if (files.copyIfPresent(move.from, move.to) && upperCase(move.to).ends_with(".DEA"))
                renumberBarListHeader(move.to, job, numbers.to, station);
        // The number is changed in a copy, so that a failed save leaves the caller's list with the
        // old number, in line with the files.
        ReleaseList renamed = list;
        storeReleaseCell(renamed.change(line), ReleaseField::Number, numbers.to);
        // The filed release is renamed before the list is saved. If either step fails, the names
        // are swapped back and the error is thrown on, so that the surrounding run learns of it.
        try {
            station.store.renameFiledRelease(job, numbers.from, numbers.to);
            if (movesRows)
                renamed.saveRelList(ReleaseList::Renamed{numbers.from, numbers.to});
            else
                renamed.saveRelList();
        } catch (const Error&) {
            station.store.renameFiledRelease(job, numbers.to, numbers.from);
            throw;
        }
    });
    // Without the database its rows keep the old number until it is in use.
    noteRenamedWithoutRows(list.job().jobNumber.trimmed(), numbers.from, numbers.to, station);
    // Reached only after the run has succeeded, as are the message and the note above; a failed
    // rename leaves the recent releases alone.
    RecentReleases(station).forget(numbers.from, numbers.to);
    prompter.tell({"Rename Release",
                   "Release " + upperCase(numbers.from) + ".DET has just been RENAMED TO: " + numbers.to + ".DET"});
    return true;
}

// The question comes first and the store's own deletion next, because that one may refuse and must
// do so before a file is gone. The files, the list and the drawing follow.
bool deleteRelease(ReleaseList& list, int line, std::string_view drawingExtension, Workstation& station) {
    // A copy, because the line it comes from is erased below while the number is still needed.
    const std::string number = list.at(line).releaseNumber.trimmed();
    // In database mode the release's lines are rows as well, and they go with it.
    const std::string path = barListFilePath(number, station.shop.settings);
    const int storedLines = isPlainName(number) ? station.store.storedLinesOfRelease(path) : 0;
    std::string text = "Are you SURE";
    if (storedLines > 0)
        text += fmt::format("\n\nThe database holds {} of its bar list: {} deleted with it.",
                            storedLines == 1 ? "1 line" : std::to_string(storedLines) + " lines",
                            storedLines == 1 ? "it is" : "they are");
    if (!station.prompter.askYes(
            {.title = "Delete Release " + number, .text = text, .defaultAnswer = Answer::No, .asked = Asked::Always}))
        return false;
    // In database mode its row and its lines go in one step, refused where another workstation has changed any of
    // them since they were read: then nothing of the release goes.
    station.store.deleteStoredRelease(list.job().jobNumber.trimmed(), number);
    if (station.tracker) station.tracker->releaseDeleted(number, list.job().jobNumber);
    if (isPlainName(number)) deleteReleaseFiles(number, station);
    // Saving writes the whole list, so other changes waiting in it go to the release file as well.
    // The job's weights are brought up to date after that, as they follow the release file.
    list.erase(line);
    list.saveRelList();
    // Without the database its rows stay, and are seen to once it is in use.
    noteDeletedWithoutRows(list.job().jobNumber.trimmed(), number, station);
    RecentReleases(station).forget(number);
    list.updateJobWeights();
    // The drawing comes last, when the release is already gone. It is left alone when drawings are
    // kept off the data drive or the number is not a plain name.
    const std::string folder =
        drawingFolderOnTheDataDrive(list.job(), readCadFolderPreferences(station.disk), station.shop.settings);
    const std::string drawing = isPlainName(number) ? pathOfName(folder, number, drawingExtension) : "";
    if (!folder.empty() && fileIsThere(drawing, station.disk))
        deleteDrawingLeftBehind(drawing, "Release " + number + " is deleted", station);
    return true;
}

} // namespace

// Typing "5432-1" over the bare prefix "5432-" simply stores it, typing "5432-2" over "5432-1"
// renames, and emptying that cell deletes. The entry is cut to the width of the record's number
// field before any comparison, so the files and the record get the same number.
ReleaseNumberOutcome enterReleaseNumber(ReleaseList& list, int line, std::string_view typed,
                                        std::string_view drawingExtension, Workstation& station) {
    using enum ReleaseNumberOutcome;
    const Renumbering numbers{list.at(line).releaseNumber.trimmed(),
                              safeLeft(cleanFileName(typed, station.prompter), ReleaseRecord{}.releaseNumber.width)};
    // Only a cell that the user emptied deletes, not a name of which cleaning leaves nothing.
    if (numbers.to.empty() && !isBlank(typed)) return Refused;

    // A line that holds just the prefix has no files to rename or delete. Retyping the same number
    // skips both as well and goes straight to the store below.
    const bool wasNumbered = !numbers.from.empty() && !sameText(numbers.from, list.releasePrefix());
    if (wasNumbered && !sameText(numbers.from, numbers.to)) {
        if (refusedAsTagged(numbers, station)) return Refused;
        // Must return here: the line has been erased, and the store below would write into the one
        // that moved up.
        if (numbers.to.empty()) return deleteRelease(list, line, drawingExtension, station) ? Deleted : Refused;
        if (!renameRelease(numbers, list, line, drawingExtension, station)) return Refused;
    }

    // The line itself is left out, or retyping its own number would count as a duplicate. An empty
    // number is never one. After a rename nothing is found here, since isTaken has refused numbers
    // of the list already.
    const bool isDuplicate = list.lineOf(numbers.to, line).has_value();
    if (isDuplicate) station.prompter.tell({"", "Duplicate Release Name"});
    // A duplicate empties the cell, so Refused from this point comes with a changed list, unlike
    // the returns above. The warning that follows looks at all lines, not only this one.
    storeReleaseCell(list.change(line), ReleaseField::Number, isDuplicate ? "" : numbers.to);
    warnOfForeignReleaseNumbers(list, station);
    return isDuplicate ? Refused : Stored;
}

// For job 5432 a release "5433-1" is warned about; lines without a number are passed over. Any
// answer but OK ends the round, so a long list need not be clicked through. Nothing is changed.
void warnOfForeignReleaseNumbers(const ReleaseList& list, Workstation& station) {
    if (!station.shop.settings.releaseNumberCheck) return;
    const std::string job = trimUpper(list.job().jobNumber);
    for (int line = 1; line <= list.count(); ++line) {
        const std::string number = trimUpper(list.at(line).releaseNumber);
        if (number.empty() || number.starts_with(job)) continue;
        if (station.prompter.ask({"Release Number on" + signedNumberText(line),
                                  "Warning: Release Number does not start with Job Number", Icon::Warning,
                                  Buttons::OkCancel}) != Answer::Ok)
            return;
    }
}

} // namespace torvik
