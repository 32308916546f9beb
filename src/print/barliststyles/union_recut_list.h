#pragma once

#include "print/barlist/planned_barlist.h"

namespace torvik {

class Canvas;

/// Adds the union recut list of a release to the canvas, from a clean page on: every line in two blocks side by side,
/// a recut line with its recut quantity and shop length and, under "----RECUT TO----", its own.
void layOutUnionRecutList(Canvas& canvas, const PlannedBarlist& list);

} // namespace torvik
