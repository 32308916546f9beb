#pragma once

#include "core/lengths/units.h"
#include "core/numbers/point.h"

#include <optional>
#include <string>
#include <vector>

namespace torvik {

class Prompter;
struct BarlineRecord;
struct Shop;

/// The segment of a polyline nearest to a point, from 1, with its length.
struct NearestSegment {
    int segment = 0;
    double length = 0;
};

/// Nothing for fewer than two vertices. Of two equally near, the earlier.
std::optional<NearestSegment> nearestPolylineSegment(const std::vector<Point>& vertices, Point point);

struct StretchOutcome {
    bool done = false;
    /// Why not, when not done.
    std::string message;
};

/// Lengthens or shortens a drawn bar's line by the drag from `base` to `displacement`: for a bent line the dimension
/// of the leg picked at `pick` on the bar's `vertices`, for a straight line its tag length. A drag to the left, or
/// straight down, asks whether it shortens. The line changes only when it is done; a pick on a bend's chord, an arc,
/// or a bar of a type that leaves the plane is refused.
StretchOutcome barStretchEdit(Point pick, const std::vector<Point>& vertices, BarlineRecord& line, Point base,
                              Point displacement, Units units, const Shop& shop, Prompter& prompter);

} // namespace torvik
