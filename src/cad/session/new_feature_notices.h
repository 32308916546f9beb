#pragma once

#include <string_view>

namespace torvik {

struct Workstation;

/// The last step of start-up: shows each notice that this computer has not shown yet. The first offers to keep
/// drawings in a folder for each job.
void newFeatureNotices(std::string_view drawingExtension, Workstation& station);

} // namespace torvik
