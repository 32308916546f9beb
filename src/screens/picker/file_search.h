#pragma once

#include "core/doors/folder_browser.h"

namespace torvik {

class Disk;
class Prompter;

/// The file search dialog, over whichever window is in front. Commands reach it as `Workstation::folderBrowser`.
class FileSearch : public FolderBrowser {
public:
    FileSearch(const Disk& disk, Prompter& prompter) : disk_(disk), prompter_(prompter) {}

    std::string browse(const FolderSearch& search) override;
    std::string chooseFile(const FolderSearch& search) override;

private:
    const Disk& disk_;
    Prompter& prompter_;
};

} // namespace torvik
