/*
 * Lets the user swap the data drive through a loop of browsing, checking and asking again. The
 * browsing helper reduces the chosen folder to a drive such as "D:", and the public function
 * decides whether that drive will do. The settings are only read here, so the change takes effect
 * through the returned drive.
 */
#include "core/settings/data_drive.h"

#include "core/doors/folder_browser.h"
#include "core/doors/prompter.h"
#include "core/files/file_access.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {
namespace {

constexpr const char* caption = "Browse for DATA DRIVE";

/// The drive of the folder that the user pointed at; empty when there is no such folder on a drive.
std::string browseForDrive(Workstation& workstation) {
    if (workstation.folderBrowser == nullptr) return "";
    const std::string& start = workstation.shop.settings.alternateDriveStart;
    const std::string folder =
        trimNulls(workstation.folderBrowser->browse({caption, "QUENRA", safeLeft(start, 2), start + R"(\QUENRA\)"}));
    const std::string drive = upperCase(safeLeft(folder, 2));
    // Any existing folder on a drive passes, since the caller looks for the data folder itself. A
    // network path starts with two backslashes instead of a letter and colon, so it gives an empty
    // result.
    return drive.ends_with(':') && folderExists(folder, workstation.disk) ? drive : "";
}

} // namespace

std::optional<std::string> askForAlternateDataDrive(Workstation& workstation) {
    Prompter& prompter = workstation.prompter;
    if (!prompter.askYes({caption, "Browse for DATA DRIVE?", Icon::None, Buttons::YesNo, Answer::No}))
        return std::nullopt;

    const std::string usual = workstation.shop.settings.dataDrive;
    std::string trouble;
    do {
        const std::string drive = browseForDrive(workstation);
        const bool isUsual = sameText(drive, usual);
        // An empty drive must be ruled out first, because the path would then start with a
        // backslash and mean the current drive's root.
        if (!isUsual && !drive.empty() && folderExists(drive + R"(\QUENRA\DATA\)", workstation.disk)) {
            prompter.playNoticeSound();
            prompter.tell({"DATA DRIVE is " + drive,
                           "For the duration of this Torvik session,\n\nthe DATA DRIVE is changed to " + drive});
            return drive;
        }
        prompter.playErrorSound();
        trouble = drive + (isUsual ? " is your usual DATA DRIVE" : " is an INVALID DATA DRIVE");
    } while (prompter.askYes({trouble, trouble + "\n\nTry Again?", Icon::Error, Buttons::YesNo, Answer::Yes}));

    prompter.tell({"DATA DRIVE is " + usual, "DATA DRIVE reverts to the usual drive, namely " + usual});
    return std::nullopt;
}

} // namespace torvik
