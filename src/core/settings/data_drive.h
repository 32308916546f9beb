#pragma once

#include <optional>
#include <string>

namespace torvik {

struct Workstation;

/// Offers to work on another data drive for this session. The drive, when the user picked a usable one.
std::optional<std::string> askForAlternateDataDrive(Workstation& workstation);

} // namespace torvik
