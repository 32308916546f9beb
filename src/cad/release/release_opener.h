#pragma once

#include "cad/release/open_release.h"

#include <memory>

namespace torvik {

class DrawingSession;

/// Shows the release picker with a proposal, and returns what was typed; nothing when the user exits Torvik.
using PickRelease = std::function<std::optional<std::string>(const std::string& proposal)>;

/// Told of the release whose header has been read, before its text height and drawing are asked for; null when that
/// opening came to nothing.
using ReleaseOpening = std::function<void(const OpenRelease* release)>;

/// Asks for releases, first proposing `proposal`, until one opens with its drawing. Null when the user gives up or
/// Torvik must end. `establishRelease` remembers the missing release for which the user last had the suite started.
std::unique_ptr<OpenRelease> chooseAndOpenRelease(const PickRelease& pick, std::string proposal,
                                                  ReleaseContents& contents, std::string& establishRelease,
                                                  DrawingSession& drawing, Workstation& workstation,
                                                  const ReleaseOpening& opening = {});

/// Says that the suite, in which a missing job or release would be established, is not on this computer.
void establishInSuite(Workstation& workstation);

} // namespace torvik
