#pragma once

#include <vector>

#include "cad/runs/range_layout.h"

namespace torvik {

/// The crossings of one bar line, sorted along the direction; the third coordinate is -1 where an opening cut it.
using CrossingRows = std::vector<Point>;

/// The coordinate that a bar of the direction runs along: x for 1, the horizontal bars, y for the vertical ones.
inline double alongDirection(Point point, int direction) {
    return direction == 1 ? point.x : point.y;
}

/// Where a bar line meets the outline, an even number of times. Odd counts move it aside by up to 0.2.
CrossingRows outlineCrossings(const Shape& outline, Segment bar, int direction);

/// Cuts the stretches inside the outline where they pass through openings.
void cutAtOpenings(CrossingRows& rows, const RangeArea& area, int direction);

} // namespace torvik
