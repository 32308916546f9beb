/*
 * Finds or creates the notes document of a job and hands back its path. Three sources are tried in
 * order, each only when the one before gave nothing: the document already on disk, a file the user
 * browses for, and the shared template. Both copying helpers write straight to the job's document
 * path and report by their result whether it was filled.
 */
#include "jobs/releases/job_notes.h"

#include "core/doors/folder_browser.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {
namespace {

constexpr auto templateName = "TEMPLATEJOBNOTES.DOC";

bool copyBrowsedNotes(const std::string& document, Workstation& station) {
    Prompter& prompter = station.prompter;
    const FolderSearch search{"Browse for Job Notes File", "*.DOC", station.shop.settings.dataDrive,
                              R"(\QUENRA\DATA\REL\)"};
    const Question browse{"Browse for Job Notes File?",
                          "Browse for Job Notes File?\n\n"
                          "(If you answer NO, then the standard Job Notes .doc file will be used)",
                          Icon::None,
                          Buttons::YesNo,
                          Answer::No,
                          Asked::Always};
    // Asks again after every failed try, so the loop ends only with a finished copy or with a No,
    // which passes the job on to the template.
    while (prompter.askYes(browse)) {
        // Without a folder browser the choice is empty, fails the test for .DOC below and is told
        // as not copied.
        const std::string chosen = station.folderBrowser ? station.folderBrowser->chooseFile(search) : "";
        const std::string copying = "Copy Job Notes File " + fileNamePart(chosen) + " to " + fileNamePart(document);
        // The order matters: the user is asked to confirm only a file that is there, and nothing
        // is copied before the Yes. A No here counts as a failed try as well. Upper-casing lets
        // notes.doc pass.
        if (contains(upperCase(chosen), ".DOC") && fileIsThere(chosen, station.disk) &&
            prompter.askYes({chosen, copying, Icon::None, Buttons::YesNo, {}, Asked::Always}) &&
            copyFileIfPresent(chosen, document, station.disk)) {
            prompter.playNoticeSound();
            return true;
        }
        prompter.playErrorSound();
        prompter.tell({chosen, "Job Notes not copied!", Icon::Warning});
    }
    return false;
}

bool copyTemplate(const std::string& document, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string shared = dataFolder(settings, "REL") + templateName;
    // The template is fetched from the misc folder only while the release folder has none. That
    // copy stays there even if the question below is answered No, so later jobs find it at once.
    // The error is told only when neither place can supply it.
    if (!fileIsThere(shared, station.disk) &&
        !copyFileIfPresent(settings.miscFolder + templateName, shared, station.disk)) {
        station.prompter.playErrorSound();
        station.prompter.tell({"Job Notes Not Found",
                               "Job Notes File Not Found. Template file missing.\n\n"
                               "Use Microsoft Word to create your own Job Notes template .doc file\n\n"
                               "Save the template file in C:\\QUENRA\\SYSTEM\\MISC\\TEMPLATEJOBNOTES.DOC\n\n"
                               "Contact Torvik support if you need help with the template.",
                               Icon::Error});
        return false;
    }
    // A No and a failed copy both give false, and the caller then gets no path.
    return station.prompter.askYes({"Job Notes", "Job Notes File Not Found. Create from Template File?", Icon::None}) &&
           copyFileIfPresent(shared, document, station.disk);
}

} // namespace

std::optional<std::string> provideJobNotes(std::string_view jobNumber, Workstation& station) {
    // Comes first because the number becomes part of a file name in the next step.
    requirePlainName(jobNumber);
    std::string document = pathOfName(dataFolder(station.shop.settings, "REL"), jobNumber, ".DOC");
    if (fileIsThere(document, station.disk) || copyBrowsedNotes(document, station) || copyTemplate(document, station))
        return document;
    return std::nullopt;
}

} // namespace torvik
