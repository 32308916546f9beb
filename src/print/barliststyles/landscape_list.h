#pragma once

#include "print/barlist/planned_barlist.h"

namespace torvik {

class Canvas;

/// Adds one copy of the landscape bar list to the canvas, from a clean page on: the bent bars one to a line with
/// their dimensions, the straight bars in a table of three columns, the special and the other lines, the notes and
/// the receipt. Copy 1 is the first. Returns the bar-list number that follows those it used.
int layOutLandscapeList(Canvas& canvas, const PlannedBarlist& list, int copy, int barListNumber);

} // namespace torvik
