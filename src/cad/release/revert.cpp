/*
 * Puts a backup set back over a release's files, once the user has chosen it from a numbered menu
 * and confirmed twice. Until then no file is touched. A set without the drawing is copied under
 * the open drawing and the list read again; the set with it needs the drawing closed first, and
 * the caller must then open the release anew. The returned FilesReplaced tells the caller which of
 * these happened.
 */
#include "cad/release/revert.h"

#include "barlist/totals/report_texts.h"
#include "cad/release/open_release.h"
#include "cad/release/release_backups.h"
#include "cad/session/drawing_session.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/file_access.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

#include <fmt/core.h>

namespace torvik {
namespace {

struct RevertChoice {
    BackupSet set;
    bool withDrawing = false;
};

/// Numbered from 1 in the menu; the number after the last cancels.
constexpr std::array<RevertChoice, 4> revertChoices{
    {{BackupSet::Longest}, {BackupSet::Loaded}, {BackupSet::Saved}, {BackupSet::Opened, true}}};

// Empty for a missing file, so the menu still lists that choice; revertToBackupFile() turns it
// down once chosen.
std::string fileDate(const std::string& path, const Disk& disk) {
    const std::optional<FileInfo> file = disk.info(path);
    return file ? dateWithWeekday(file->modified, false) : "";
}

std::string revertMenu(const OpenRelease& release, const DrawingSession& drawing, const Workstation& station) {
    const Disk& disk = station.disk;
    std::string menu;
    int number = 0;
    for (const RevertChoice& choice : revertChoices) {
        const std::string path = backupFiles(release.detailingFilePath(), choice.set, station.shop.settings).lines;
        // The number is raised before it is printed, so the first choice is 1, and the drawing's
        // lines below repeat the number of their own choice.
        menu += fmt::format("\n\n {}) {}\n        File date: {}   {} Lines", ++number, path, fileDate(path, disk),
                            barListFileLineCount(path, disk));
        if (!choice.withDrawing) continue;
        const std::string copy = drawing.filesOf(release.name()).openingCopyPath();
        menu += fmt::format("\n\n        DWG FILE: {} Size:  {} K\n\n"
                            "        ** Choice {} also copies the DRAWING BACKUP **",
                            fileDate(copy, disk), fileLength(copy, disk) / 1000, number);
    }
    // The 5 and the 1-5 are fixed text and must agree with the size of revertChoices, from which
    // askChoice() works out the cancel number.
    return menu + "\n\n 5)  CANCEL - take no action\n\nPlease enter your choice below (1-5)\n\n";
}

std::optional<RevertChoice> askChoice(const std::string& menu, Prompter& prompter) {
    const InputRequest request{"Choose the detailing Backup file to Revert to", menu, "1", Asked::ByCommand};
    // Each repeat is built from the untouched request, so that error texts do not pile up over
    // several wrong answers.
    InputRequest asked = request;
    while (true) {
        const std::string typed = prompter.inputOrEmpty(asked);
        const int number = leadingWholeNumber(typed);
        // 0 and 5 cancel, 2 picks the entry at index 1, and 6 or a negative number asks again.
        if (number == 0 || number == countOf(revertChoices) + 1) return std::nullopt;
        if (number > 0 && number <= countOf(revertChoices)) return revertChoices.at(number - 1);
        prompter.playErrorSound();
        asked = askedAgain(
            request, noneOfChoices(fmt::format("A number from 1 to {}", countOf(revertChoices) + 1), trimNulls(typed)));
    }
}

bool confirmRevert(const RevertChoice& choice, int lineCount, Prompter& prompter) {
    const std::string title = fmt::format("Revert to {}Backup File with {} Lines - Careful!",
                                          choice.withDrawing ? "Drawing .dwg file and " : "", lineCount);
    // Both questions default to No, and a single No ends the revert.
    for (const char* question : {"Are you SURE", "Are you SURE you are SURE"})
        if (!prompter.askYes({title, question, Icon::None, Buttons::YesNo, Answer::No, Asked::Always})) return false;
    if (choice.withDrawing)
        prompter.tell({title, "Click OKAY and you'll be able to return to this same release in a few seconds . . ."});
    return true;
}

} // namespace

FilesReplaced revertToBackupFile(OpenRelease& release, DrawingSession& drawing, Workstation& workstation) {
    Prompter& prompter = workstation.prompter;
    Disk& disk = workstation.disk;
    const Settings& settings = workstation.shop.settings;
    const std::string& path = release.detailingFilePath();
    // Thrown before the menu, so a read-only user is not led through choices that cannot be
    // carried out.
    if (settings.readOnlyMode) throw Error(path, "nothing is changed in Read Only Mode");

    const std::optional<RevertChoice> choice = askChoice(revertMenu(release, drawing, workstation), prompter);
    if (!choice) return FilesReplaced::No;
    const ReleaseFiles backup = backupFiles(path, choice->set, settings);
    // Checked ahead of the confirmation, which quotes the line count of this file.
    if (!fileIsThere(backup.lines, disk)) {
        prompter.tell({"", backup.lines + ": Backup File Not Found"});
        prompter.playErrorSound();
        return FilesReplaced::No;
    }
    if (!confirmRevert(*choice, barListFileLineCount(backup.lines, disk), prompter)) return FilesReplaced::No;

    if (!choice->withDrawing) {
        copyReleaseFiles(backup, releaseFilesAt(path), disk);
        // Must follow the copying, as it reads the files just put back. The open drawing is not
        // adjusted here; that is left to the caller.
        release.reload();
        prompter.playNoticeSound();
        return FilesReplaced::Reloaded;
    }
    // Closed before its file is replaced. The backups are left alone, since the opening copy among
    // them is what is restored below.
    drawing.saveAndClose(DrawingBackups::Leave);
    try {
        copyReleaseFiles(backup, releaseFilesAt(path), disk);
        drawing.restoreOpeningCopy(release.name());
    } catch (const Error&) {
        // The drawing was closed above, so after a failed copy it is opened again before the error
        // goes on to the caller.
        reopenDrawing(release, drawing);
        throw;
    }
    // The release still holds the old list in memory here; saving it would undo the revert.
    return FilesReplaced::WithDrawing;
}

// Leaves the opening copy as it was, so that it still shows the drawing from before this
// reopening. The setup is finished only if the drawing did open.
void reopenDrawing(OpenRelease& release, DrawingSession& drawing) {
    if (drawing.open(release.name(), OpeningCopy::Leave) == DrawingOpened::Yes)
        drawing.finishSetup(release.drawingSettings(), release.contents().units());
}

} // namespace torvik
