/*
 * Settles with the user which folder to import detailing files from, and tells whether a folder is
 * the shop's own. chooseImportFolder leads a path through proposal, drive check and folder check,
 * remembers it, then lists the files there and has them confirmed. The steps rely on tidyPath
 * having run first, since drive letters are compared as capitals. Paths that start with a slash
 * skip the drive rules.
 */
#include "jobs/import_folder.h"

#include "core/doors/disk.h"
#include "core/doors/folder_browser.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/last_used.h"
#include "core/shop.h"
#include "core/text/digits.h"
#include "core/workstation.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr const char* pathPrompt =
    "Import and Merge Barlist or Detailing Files\n\n"
    "If you are in BARLISTING Mode, only .DAT files will be imported\n\n"
    "If you are in DETAILING Mode, only .DET files will be imported\n\n\n"
    "Each File will first be copied to your \\QUENRA\\DATA folder\n\n"
    "If the barlist data file already exists, you either Replace or reName the file\n\n\n"
    "If the Job does not exist in the RIVAVIVIR, a new job line will be added for this "
    "file\n\n"
    "If the Release already exists in the Releases Screen, the release line data will "
    "be updated\n\n"
    "If the Release does not exist in the Releases Screen, a new release line will be "
    "added\n\n\n"
    "Enter Drive letter (or Valid Pathname), of files to be copied \n\n\n"
    "examples follow:\n"
    " A:  A:\\   A:\\TEMP   D:\\   M:\\TEMP\\BARFILES";

/// A folder of the desktop, outside the drives. Its name keeps its case.
bool isBrowsedPlace(std::string_view path) {
    return path.starts_with('/');
}

// Three characters at most, as in A: or A:\, count as the root; anything longer names a folder on
// the drive.
bool isDriveRoot(std::string_view path) {
    return !isBrowsedPlace(path) && path.size() <= 3;
}

// Drive paths become capitals, which the comparisons with "C" in acceptDrive and folderToRead
// need. A browsed place is only trimmed, because a change of case could name another folder.
std::string tidyPath(std::string_view path) {
    return isBrowsedPlace(trimmedView(path)) ? trimNulls(path) : trimUpper(path);
}

void tellCancelled(Prompter& prompter) {
    prompter.tell({importTitle, "Import cancelled by user.", Icon::Error});
}

void tellCannotProceed(const std::string& reason, Prompter& prompter) {
    prompter.tell(
        {std::string(importTitle) + " - Can not proceed.", reason + " for this procedure - Must cancel.", Icon::Error});
}

// Falls back to the path it was given when the user declines, when the station has no folder
// browser, or when the chosen folder does not exist.
std::string browseFrom(const std::string& path, Workstation& station) {
    const Question offer{"Import and Merge FOLDER",
                         "Browse for Import and Merge FOLDER?",
                         Icon::None,
                         Buttons::YesNo,
                         Answer::No,
                         Asked::Always};
    if (!station.prompter.askYes(offer) || !station.folderBrowser) return path;
    // M:\TEMP is split into M: and \TEMP. A browsed place has no drive, so the whole path goes in
    // as the folder.
    const std::string drive = isBrowsedPlace(path) ? "" : safeLeft(path, 2);
    const std::string folder = station.folderBrowser->browse(
        {"Browse for Quenra Import and Merge FOLDER", "*.D?T", drive, path.substr(drive.size())});
    return folderExists(folder, station.disk) ? trimNulls(folder) : path;
}

std::string askPath(Workstation& station) {
    const std::string last =
        tidyPath(readLastUsed(LastUsed::ImportFolder, station.shop.settings, station.disk, station.prompter));
    // Browsing only fills in the proposal; the text entered in the box that follows is what gets
    // used.
    const std::string proposal = browseFrom(last.empty() ? "A:\\" : last, station);
    return tidyPath(station.prompter.inputOrEmpty({importTitle, pathPrompt, proposal, Asked::ByCommand}));
}

// Tells the user the reason itself whenever it returns false, so the caller adds no message.
bool acceptDrive(const std::string& path, Workstation& station) {
    if (isBrowsedPlace(path)) return true;
    // Must come before the letter test, which reads the first character of the path and needs one
    // to be there.
    if (path.empty() || path.starts_with(':')) {
        tellCancelled(station.prompter);
        return false;
    }
    const std::string drive = safeLeft(path, 1);
    if (!isLetter(drive.front()) || (isDriveRoot(path) && sameText(drive + ":", station.shop.settings.dataDrive))) {
        tellCannotProceed(drive + " is an Invalid Drive", station.prompter);
        return false;
    }
    if (drive != "C")
        station.prompter.tell({importTitle, "(If necessary) Insert USB Flash Drive or CD into Drive " + drive});
    return true;
}

/// A drive that carries a whole data folder keeps its lists there, not in its root.
std::string folderToRead(const std::string& path, Workstation& station) {
    const std::string drive = safeLeft(path, 1);
    const std::string barLists = drive + R"(:\quenra\data\barlists\)";
    // Drives A and B are left out by the comparison with "C", and longer paths by the root test,
    // so neither gets the question.
    if (isDriveRoot(path) && drive >= "C" && folderExists(barLists, station.disk) &&
        station.prompter.askYes(
            {importTitle, "Utilize folder " + barLists + "\nInstead of " + drive + ":\\", Icon::None}))
        return barLists;
    const char separator = isBrowsedPlace(path) ? '/' : '\\';
    return path.ends_with(separator) ? path : path + separator;
}

// Looks for .DAT files only to choose the wording: a user with barlists but no detailing files is
// pointed to the other mode. The import is cancelled either way.
void tellNoFiles(const std::string& folder, Workstation& station) {
    const std::string text =
        listFiles(folder + "*.DAT", station.disk).empty()
            ? "No Files to Import!"
            : "No Detailing (.DET) Files to Import!\n\nHowever, there are Barlist (.DAT) Files to Import.\n\n"
              "Suggest you exit back to the Master Menu, click on Barlisting, then click Import/Merge";
    station.prompter.tell({importTitle, text + "\n\n\nImport cancelled.", Icon::Error});
}

bool confirmFiles(const std::vector<std::string>& files, Prompter& prompter) {
    constexpr std::size_t mostShown = 51;
    constexpr std::size_t namesPerLine = 3;
    std::string text = fmt::format("Files to be Imported = {}\n\n", files.size());
    // Counting from 1 puts the line break after every third name, so the 51 names shown fill 17
    // rows. With 60 files, the text ends in "Plus 9 more files".
    for (std::size_t shown = 1; shown <= files.size() && shown <= mostShown; ++shown)
        text += fitWidth(files[shown - 1], 16) + (shown % namesPerLine == 0 ? "\n" : "");
    if (files.size() > mostShown) text += fmt::format("\n\nPlus {} more files", files.size() - mostShown);

    if (prompter.ask({importTitle, text, Icon::None, Buttons::OkCancel, {}, Asked::Always}) == Answer::Ok) return true;
    tellCancelled(prompter);
    return false;
}

} // namespace

std::optional<ImportFolder> chooseImportFolder(Workstation& station) {
    const std::string path = askPath(station);
    const bool isValidDrive = acceptDrive(path, station);
    // The folder is looked for only on an accepted drive, so a refusal is not followed by a second
    // message about the path.
    if (isValidDrive && !folderExists(path, station.disk)) {
        tellCannotProceed(path + ": Invalid Import Path", station.prompter);
        return std::nullopt;
    }
    // Comes before the return for a refused drive, so that path is stored as well; a missing
    // folder has already returned. A stored path that reads back empty makes askPath start from
    // A:\.
    writeLastUsed(LastUsed::ImportFolder, path, station.shop.settings, station.disk, station.prompter);
    if (!isValidDrive) return std::nullopt;

    // The files are listed from the folder that folderToRead settles on, which may be the barlists
    // folder of the drive and not the path just stored.
    ImportFolder folder{folderToRead(path, station), {}};
    folder.files = listFiles(folder.path + "*.DET", station.disk);
    if (folder.files.empty()) {
        tellNoFiles(folder.path, station);
        return std::nullopt;
    }
    return confirmFiles(folder.files, station.prompter) ? std::optional(folder) : std::nullopt;
}

// Comparing the two names would miss a second drive letter for the same share, or a link. A file that is put into the
// one and shows in the other settles it.
bool isBarListFolder(const std::string& folder, Workstation& station) {
    const std::string probe = "IMPORTED.TMP";
    const std::string ownFolder = barListFolder(station.shop.settings);
    writeFileBytes(ownFolder + probe, "", station.disk);
    // The probe's name is appended directly, so the folder must end in its separator, as
    // ImportFolder's path does.
    const bool showsThere = fileIsThere(folder + probe, station.disk);
    station.disk.remove(ownFolder + probe);
    // The probe must also be gone after its removal. A folder that holds a file of that name by
    // itself would still show it, and so is not taken for the shop's own.
    return showsThere && !fileIsThere(folder + probe, station.disk);
}

} // namespace torvik
