#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct Workstation;

/// Bend types, and the folder whose picture files they were found by.
struct PicturedTypes {
    std::string folder;
    std::vector<std::string> types;
};

/// The types whose picture file stands in the full picture folder and begins with `prefix`; all of them for "ALL".
PicturedTypes picturedBendTypes(std::string_view prefix, Workstation& workstation);

/// The same for a sheet. For "ALL" the user chooses between every type and those in the list folder.
PicturedTypes chooseBendTypesToPrint(std::string_view prefix, Workstation& workstation);

/// What a list that found no type says: that the folder holds no picture, or none that begins with the prefix.
std::string noPicturesListed(std::string_view prefix, std::string_view folder);

} // namespace torvik
