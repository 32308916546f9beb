#pragma once

#include <string>
#include <string_view>

namespace torvik {

class Disk;
class Prompter;
struct CadSettings;
struct Shop;

/// The folder of a release's drawing. A job's own sub-folder is made when it is missing.
std::string drawingFolderFor(std::string_view drawingName, const Shop& shop, Disk& disk);

/// Where library drawings are exported to and imported from. It may not exist yet.
std::string drawingLibraryFolder(const CadSettings& cad);

struct CadFolderPreferences {
    std::string folder; ///< Empty when none is set: the default folder is not put in.
    bool jobSubfolders = false;
};

/// The two folder lines as they stand in the file, for commands that rename or copy a whole job.
CadFolderPreferences readCadFolderPreferences(const Disk& disk);

/// Flashes what is being drawn, for the shops that have asked to see it.
void cadStatusNotice(std::string_view text, const CadSettings& cad, Prompter& prompter);

} // namespace torvik
