/*
 * Each call opens a new search dialog over the front window and, once it has run, hands back the
 * folder open in it, or that folder joined with the file selected there.
 */
#include "screens/picker/file_search.h"

#include "jobs/picker/folder_tree.h"
#include "platform/dialog_runner.h"
#include "platform/keyboard_focus.h"
#include "screens/picker/file_search_dialog.h"

namespace torvik {

std::string FileSearch::browse(const FolderSearch& search) {
    FileSearchDialog dialog(search, disk_, prompter_, frontWindow());
    runDialog(dialog, Asked::ByCommand);
    return dialog.folder();
}

std::string FileSearch::chooseFile(const FolderSearch& search) {
    FileSearchDialog dialog(search, disk_, prompter_, frontWindow());
    runDialog(dialog, Asked::ByCommand);
    // Without a selected file the answer is an empty string, not the bare folder.
    return dialog.fileName().empty() ? "" : pathInFolder(dialog.folder(), dialog.fileName());
}

} // namespace torvik
