#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

struct Workstation;

/// The path of the job's notes document. A job without one gets it from a file that the user browses to, or from the
/// shop's template. Nothing when it still has none.
std::optional<std::string> provideJobNotes(std::string_view jobNumber, Workstation& station);

} // namespace torvik
