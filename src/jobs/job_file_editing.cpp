/*
 * Carries out the choosing, creating and deleting of one kind of job file, while a derived editor
 * supplies save, load and createEmpty for its own table. A change of file goes through open, which
 * keeps the table, currentFile_ and the call of filesChanged in step. The file in hand is saved
 * before another is opened, except after its own deletion.
 */
#include "jobs/job_file_editing.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/job_deletion.h"
#include "core/records/job_record.h"
#include "core/shop.h"
#include "core/workstation.h"

namespace torvik {

// The name is cleaned first and then cut to the width of a job number, so that it can match one.
std::string askJobFileName(const InputRequest& request, Prompter& prompter) {
    return safeLeft(cleanFileName(prompter.inputOrEmpty(request), prompter), decltype(JobRecord::jobNumber)::width);
}

std::string JobFileEditing::pathOf(std::string_view name) const {
    return pathOfName(dataFolder(station_.shop.settings, kind_.dataSubFolder), name);
}

// A name that is not plain counts as absent, and no path is made from it.
bool JobFileEditing::exists(std::string_view name) const {
    return isPlainName(name) && fileIsThere(pathOf(name), station_.disk);
}

std::vector<std::string> JobFileEditing::fileNames() const {
    return listFiles(dataFolder(station_.shop.settings, kind_.dataSubFolder) + "*", station_.disk);
}

// currentFile_ changes only after load returns, so a load that throws leaves the old name in
// place. filesChanged comes last and finds the new one.
void JobFileEditing::open(const std::string& name) {
    requirePlainName(name);
    load(name);
    currentFile_ = name;
    filesChanged();
}

void JobFileEditing::tell(const std::string& text) const {
    station_.prompter.tell({kind_.name + " File", text});
}

bool JobFileEditing::refusedAsCurrent(const std::string& name) const {
    if (!sameText(name, currentFile_)) return false;
    tell(name + " is the current " + kind_.name + " file!");
    return true;
}

void JobFileEditing::chooseFile(const std::string& name) {
    if (refusedAsCurrent(name)) return;
    save();
    open(name);
    tell("Now you can Edit " + kind_.name + " File: " + name);
}

/// Empty for a start from scratch; nothing when the user gives up.
std::optional<std::string> JobFileEditing::askFileToCopy(const std::string& title) const {
    Prompter& prompter = station_.prompter;
    const std::string question =
        "Copy from existing " + kind_.nameInCopyQuestion + " file, enter Job Number (empty means start from scratch) ";
    while (true) {
        const std::string typed = trimUpper(prompter.inputOrEmpty({title, question, defaultFile, Asked::ByCommand}));
        const std::string name = nameToCopy(typed);
        // An empty answer is not looked up on the disk; where nameToCopy leaves it empty,
        // createFile starts from scratch.
        if (typed.empty() || exists(name)) return name;
        if (prompter.ask({kind_.notFoundTitle, "File Not Found: " + typed, Icon::None, Buttons::RetryCancel}) !=
            Answer::Retry)
            return std::nullopt;
    }
}

void JobFileEditing::createFile(const std::string& proposedJob) {
    const std::string title = "Create New " + kind_.name + " File";
    const std::string name = askJobFileName(
        {title, "Enter the Job Number, example: 1234", proposedJob, Asked::ByCommand}, station_.prompter);
    if (name.empty() || refusedAsCurrent(name)) return;
    if (exists(name)) return tell(name + " -- This " + kind_.name + " file already exists!");
    // exists is false for a name that is not plain as well, so such a name gets this far and has
    // to be stopped before anything is written.
    requirePlainName(name);

    // Saved before the question, since the file in hand may itself be the model and the copy is
    // made from the disk. Giving up there leaves it saved and creates nothing.
    save();
    const std::optional<std::string> model = askFileToCopy(title);
    if (!model) return;
    if (model->empty())
        createEmpty(name);
    else
        station_.disk.copy(pathOf(*model), pathOf(name));
    open(name);
    tell(name + " -- " + kind_.name + " file created, you can now edit it");
}

void JobFileEditing::deleteFile() {
    Prompter& prompter = station_.prompter;
    const std::string& kind = kind_.name;
    const std::string title = kind + " File Delete";
    const std::string name =
        askJobFileName({"Delete " + kind + " File", "Enter the " + kind + " File Number to Delete, example: 1234", "",
                        Asked::ByCommand},
                       prompter);
    if (name.empty()) return;
    if (!exists(name)) return prompter.tell({title, name + " -- " + kind + " file not found!"});
    if (sameText(name, defaultFile))
        return prompter.tell({kind + " File Not Deleted", "The Default " + kind + " file Cannot be Deleted!"});
    if (!prompter.askYes({title, "Delete " + kind + " File " + name + " -- Are You Sure??", Icon::None, Buttons::YesNo,
                          Answer::No, Asked::Always}))
        return prompter.tell({"", "No Action Taken"});

    deleteToDeletedFolder(pathOf(name), station_);
    // open calls filesChanged itself, so only this branch has to. Below it nothing is saved first,
    // because currentFile_ still names the file just deleted.
    if (!sameText(name, currentFile_)) return filesChanged();
    prompter.tell({title, "The current " + kind + " file was just deleted.\nSwitching to Default File"});
    open(defaultFile);
}

} // namespace torvik
