#pragma once

#include "bends/geometry/bar_path.h"

#include <vector>

namespace torvik {

/// Millimetres, x to the right and y up.
struct PathPoint {
    double x = 0;
    double y = 0;
};

/// One leg as a polyline that starts where the leg before it ends.
struct TracedLeg {
    char letter = 'A';
    /// A curved leg, whose letter is that of its radius.
    bool arc = false;
    /// The leg's length is not the dimension entered under its letter.
    bool derived = false;
    /// Two for a straight leg.
    std::vector<PathPoint> points;
};

struct TraceStyle {
    /// The direction in which the bar sets out, in degrees counterclockwise from the x axis.
    double heading = 0;
    /// Above 0, a bend of 180 degrees is opened into a half circle this wide, so that the hook shows beside its leg.
    /// The half circle belongs to the shorter of the two legs.
    double hookWidth = 0;
};

/// A path as lines on paper, from the origin. Legs of no length are left out. A path in space is seen obliquely,
/// with z running back to the upper right, and a helix from the side.
std::vector<TracedLeg> tracePath(const BarPath& path, const TraceStyle& style = {});

/// The heading that shows a flat bar as bend charts do: as much of it as possible level or upright, with the longest
/// such leg level, and a plain arc standing on its chord.
double restingHeading(const BarPath& path);

} // namespace torvik
