#pragma once

#include <string>
#include <vector>

namespace torvik {

struct Workstation;

struct JobImportOutcome {
    bool completed = false; ///< The run went through all its files.
    int imported = 0;
    int newJobLines = 0;
    int newReleaseLines = 0;
    int linesNotStored = 0;               ///< Of the files, by a database that keeps no line without a size.
    std::vector<std::string> failedFiles; ///< The user has been told of each.
};

/// Import/Merge: copies the detailing files of a folder that the user names into the data folder, and enters their
/// jobs and releases. It writes the job master, so a list of jobs must be saved before and loaded again afterwards.
/// Begins with listFileOfCutOffImport().
JobImportOutcome importAndMergeBarLists(Workstation& station);

/// A run of Import/Merge on this workstation that was cut off after a file's copy and before its release line leaves
/// that file unlisted: it is listed now, as the run would have listed it, and the user told; where it cannot be told
/// whether the copy is whole, the user is told to import it again.
void listFileOfCutOffImport(Workstation& station);

} // namespace torvik
