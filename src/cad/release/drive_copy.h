#pragma once

#include "cad/release/revert.h"

#include <string>

namespace torvik {

struct DriveCopyRequest {
    std::string place; ///< A drive letter, or from three characters a folder.
    bool toDrive = true;
    bool withDrawingAndCompanions = true;
};

/// Carries the open release to a flash drive or a folder, or back from there over the files on this computer.
FilesReplaced copyToFromFloppyAsk(const DriveCopyRequest& request, OpenRelease& release, DrawingSession& drawing,
                                  Workstation& workstation);

} // namespace torvik
