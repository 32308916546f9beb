#pragma once

#include "cad/bentbar/bend_path.h"
#include "core/numbers/point.h"
#include "core/records/dimensions.h"

#include <optional>
#include <vector>

// From a bar's path to the points of its drawing: the walk along the legs, bars in space and spirals seen from the
// side. Everything is in the bar's own frame, from the origin, in drawing units (inches for imperial jobs,
// millimetres for metric ones); the drawer moves and turns it into place.
namespace torvik {

/// As a call's record keeps it.
enum class BarView : std::int16_t { Section = 0, PlanPlus = 1, PlanMinus = 2, ThreeD = 3 };

constexpr bool isPlan(BarView view) {
    return view == BarView::PlanPlus || view == BarView::PlanMinus;
}

/// A hook that points out of the paper, drawn end on as a circle of the bar's diameter.
struct HookMarker {
    Point centre{};
    /// Both diameters drawn across it, or only the upright one.
    bool cross = true;

    bool operator==(const HookMarker&) const = default;
};

struct BarPoints {
    std::vector<Point> points;
    /// Of the segment that starts at each point.
    std::vector<double> bulges;
    std::vector<HookMarker> markers;
    /// Added to the X of every point but the last, so that the first hook's marker stands clear of the line.
    double planOffset = 0;
};

/// Millimetres of a path in drawing units.
double drawingUnitsOf(double millimetres, bool imperial);

/// Walks the legs from the origin, setting out at `heading` degrees.
BarPoints walkPath(const BendPath& path, const BendCode& type, double heading, bool imperial, double planOffset = 0);

/// A bar in space, step by step.
BarPoints coordinatePoints(const BendPath& path, bool imperial);

/// A spiral seen from the side, as a zigzag between its two faces. Nothing when A, B or C is missing, or it has fewer
/// than 4 turns.
std::optional<BarPoints> spiralSection(const Dimensions& dims, double barDiameter, Units units);

} // namespace torvik
