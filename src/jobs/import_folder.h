#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvik {

struct Workstation;

inline constexpr const char* importTitle = "Import and Merge DETAILING Files";

struct ImportFolder {
    std::string path;               ///< With its closing separator.
    std::vector<std::string> files; ///< The detailing files in it; at least one.
};

/// Asks where to import from and has the user confirm what is there. Nothing, after saying why, when there is to be no
/// import. The place is offered again next time.
std::optional<ImportFolder> chooseImportFolder(Workstation& station);

/// Whether the folder is the shop's own bar-list folder, under whatever name.
bool isBarListFolder(const std::string& folder, Workstation& station);

} // namespace torvik
