#include "cad/session/prototype.h"

#include "cad/session/drawing_files.h"
#include "core/doors/disk.h"
#include "core/doors/folder_browser.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_access.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {
namespace {

/// Empty when the user gives up.
std::string choosePrototype(std::string_view extension, Workstation& station) {
    const std::string folder = station.shop.cad.drawingFolder + "DWGPROTO";
    ensureFolder(folder + "\\", station.disk);
    const FolderSearch search{"Browse for Torvik Prototype Drawing", "*" + std::string(extension), safeLeft(folder, 2),
                              safeMid(folder, 3)};
    do {
        std::string chosen = station.folderBrowser ? station.folderBrowser->chooseFile(search) : "";
        if (!isBlank(chosen)) return chosen;
        station.prompter.playErrorSound();
    } while (
        station.prompter.askYes({"", "You did not click to choose a particular Prototype Drawing.\n\nTry again?"}));
    return "";
}

} // namespace

bool offerPrototype(std::string_view release, std::string_view extension, const DrawingFiles& files,
                    Workstation& station) {
    Prompter& prompter = station.prompter;
    if (!prompter.askYes({trimNulls(release) + ": Torvik Drawing Not Found", "Browse for Prototype Drawing?"}))
        return false;

    const std::string prototype = choosePrototype(extension, station);
    if (prototype.empty() || !fileExists(prototype, station.disk) ||
        !prompter.askYes({prototype, "Copy Prototype Drawing to " + files.name() + " ?"})) {
        prompter.playErrorSound();
        prompter.tell({"Prototype Drawing NOT Copied", "Prototype drawing NOT COPIED", Icon::Warning});
        return false;
    }
    // Someone else may have made the drawing while the questions were open.
    if (!station.disk.createExclusively(files.path(), station.disk.read(prototype)))
        throw Error(files.path(), "the drawing exists already");
    prompter.playNoticeSound();
    prompter.tell({"Successful Copy", prototype + ": Prototype drawing successfully copied"});
    return true;
}

} // namespace torvik
