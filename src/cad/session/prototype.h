#pragma once

#include <string_view>

namespace torvik {

class DrawingFiles;
struct Workstation;

/// Offers to start a release's missing drawing from a prototype. True when one was copied into its place.
bool offerPrototype(std::string_view release, std::string_view extension, const DrawingFiles& files,
                    Workstation& station);

} // namespace torvik
