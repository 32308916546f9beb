#pragma once

#include <string>

namespace torvik {

struct FolderSearch {
    std::string caption;
    std::string pattern;
    std::string drive;
    std::string folder;
};

/// The file-search dialog, for a rule that needs the user to point at a folder or a file.
class FolderBrowser {
public:
    virtual ~FolderBrowser() = default;

    /// The folder on show when the dialog was closed. Nothing has checked it.
    virtual std::string browse(const FolderSearch& search) = 0;
    /// The path of the file that was chosen; empty when none was.
    virtual std::string chooseFile(const FolderSearch& search) = 0;
};

} // namespace torvik
