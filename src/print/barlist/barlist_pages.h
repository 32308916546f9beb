#pragma once

#include "print/barlist/planned_barlist.h"

namespace torvik {

class Canvas;
class Progress;

/// Adds one copy of the bar list to the canvas, from a clean page on. `note` is the line typed for the top of its first
/// page, and `progress` counts the list's lines.
/// Returns the bar-list number that follows those it used, or nothing when the user cancelled.
std::optional<int> layOutBarlist(Canvas& canvas, const PlannedBarlist& list, const std::string& note, int barListNumber,
                                 Progress& progress);

} // namespace torvik
