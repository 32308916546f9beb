#pragma once

#include "barlist/commands/line_range.h"

#include <functional>

namespace torvik {

struct Workstation;

struct InsertFileRequest {
    /// The range that the dialog proposes, which stands for the whole file.
    static constexpr LineRange allLines{1, 9999};

    std::string file; ///< A release, a file name or a whole path, as typed.
    LineNo at = 1;
    LineRange lines = allLines;
    bool eraseFromFile = false;
    bool eraseFFields = false;
};

/// The file of the open list, and how that list is saved. The saving throws when it fails.
struct OpenListFile {
    std::string path;
    std::function<void()> save;
};

/// Copies lines of another bar list into this one, after a check of their marks against those that it has.
/// Lines are erased from the other file only once their copies have been saved.
ListCommandResult insertFileAtLine(BarList& list, const InsertFileRequest& request, const OpenListFile& own,
                                   Units units, Workstation& workstation);

} // namespace torvik
