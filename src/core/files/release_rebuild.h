#pragma once

#include "core/lengths/units.h"

#include <string>
#include <string_view>

namespace torvik {

struct Workstation;

struct ImportedBarList {
    std::string name; ///< The release; an extension is ignored.
    std::string path; ///< The imported file, whose header gives the job and the release.
    bool replaceRelease = true;
    ProgramMode mode = ProgramMode::Detailing;
    /// A company whose name holds this word is asked before a release line is replaced. An empty one never matches.
    std::string askingCompanyWord;
};

struct RebuildOutcome {
    bool jobAdded = false;
    bool releaseAdded = false;
};

/// The job whose releases `rebuildReleasesFromFiles` would change; empty when it would change none.
std::string jobOfImportedBarList(const ImportedBarList& imported, Workstation& station);

/// Brings the job master and the job's release file in line with a bar list that has just been imported.
RebuildOutcome rebuildReleasesFromFiles(const ImportedBarList& imported, Workstation& station);

} // namespace torvik
