/*
 * Starts a release's missing drawing as a copy of a prototype the user picks. The prototype folder
 * is made if needed and searched, then a file is chosen, confirmed and copied to the path in
 * files. False means that nothing was copied, whether the user declined, there was nothing to
 * offer or the choice was dropped; a drawing that turns up in the meantime raises an Error
 * instead.
 */
#include "cad/session/prototype.h"

#include <algorithm>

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

std::string prototypeFolder(const Workstation& station) {
    return station.shop.cad.drawingFolder + "DWGPROTO";
}

/// Whether the prototype folder holds a drawing to offer.
bool hasPrototypes(std::string_view extension, Workstation& station) {
    const std::string folder = prototypeFolder(station);
    // The folder is made on the way, so the message about an empty one names a place where a
    // drawing can be put.
    ensureFolder(folder + "\\", station.disk);
    const std::vector<FileInfo> drawings = station.disk.list(folder + "\\*" + std::string(extension));
    // A subfolder whose name fits the mask is not a drawing.
    return std::ranges::any_of(drawings, [](const FileInfo& file) { return !file.isFolder; });
}

/// Empty when the user gives up.
std::string choosePrototype(std::string_view extension, Workstation& station) {
    const std::string folder = prototypeFolder(station);
    const FolderSearch search{"Browse for Torvik Prototype Drawing", "*" + std::string(extension), safeLeft(folder, 2),
                              safeMid(folder, 3)};
    do {
        // Without a folder browser the choice stays empty, and the question repeats until it is
        // answered No.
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
    // A browse with nothing to choose from would only lead to "NOT COPIED": say once where prototypes go instead.
    if (!hasPrototypes(extension, station)) {
        prompter.tell({"No Prototype Drawing",
                       "There is no prototype drawing in " + prototypeFolder(station) +
                           "\\\n\nA drawing put in that folder is offered here. This release starts with a new, "
                           "empty drawing."});
        return false;
    }

    const std::string prototype = choosePrototype(extension, station);
    // The order matters: the file is looked for only when one was chosen, and the user is asked
    // only when it exists.
    if (prototype.empty() || !fileExists(prototype, station.disk) ||
        !prompter.askYes({prototype, "Copy Prototype Drawing to " + files.name() + " ?"})) {
        prompter.playErrorSound();
        prompter.tell({"Prototype Drawing NOT Copied", "Prototype drawing NOT COPIED", Icon::Warning});
        return false;
    }
    // Someone else may have made the drawing while the questions were open.
    if (!station.disk.createExclusively(files.path(), station.disk.read(prototype)))
        throw Error(files.path(), "the drawing exists already");
    // Reached only when the file was newly created; otherwise the Error has already left the
    // function.
    prompter.playNoticeSound();
    prompter.tell({"Successful Copy", prototype + ": Prototype drawing successfully copied"});
    return true;
}

} // namespace torvik
