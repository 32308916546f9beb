#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct Workstation;

/// The types whose picture file stands in the full picture folder and begins with `prefix`; all of them for "ALL".
std::vector<std::string> picturedBendTypes(std::string_view prefix, Workstation& workstation);

/// The same for a sheet. For "ALL" the user chooses between every type and those in the list folder.
std::vector<std::string> chooseBendTypesToPrint(std::string_view prefix, Workstation& workstation);

} // namespace torvik
