#pragma once

#include "cad/drawing/drawing.h"
#include "cad/runs/range_layout.h"

namespace torvik {

/// The outline as the drawing has it, with the closed shapes whose reference point lies within its extents: closed
/// polylines by their lowest vertex, circles and ellipses by their centre. A circle that shows a bar in section is
/// no opening. The dimensions of the function line hold the handles, as numbers, of openings that bars run through.
RangeArea rangeAreaOf(const Drawing& drawing, const Handle& outline, const BarlineRecord& functionLine);

} // namespace torvik
