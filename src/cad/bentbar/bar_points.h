#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/plan_view.h"
#include "cad/bentbar/bend_path.h"
#include "core/numbers/point.h"
#include "core/records/dimensions.h"

#include <optional>
#include <vector>

// From a bar's path to the points of its drawing: the corrections that make bends and hooks look like bent steel,
// the direction in which each type sets out, the walk along the legs, bars in space, spirals seen from the side, and
// bars seen from above. Everything is in the bar's own frame, from the origin, in drawing units (inches for imperial
// jobs, millimetres for metric ones); the drawer moves and turns it into place.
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

/// What the corrections need to know of the bar, in millimetres.
struct BarBending {
    BendCode type;
    /// The diameter of the bends.
    int bendDiameter = 100;
    /// The bar's own diameter.
    double barDiameter = 0;
    bool imperial = true;
};

/// The diameter of the bends, from the type's standard J or, for the types whose own J it is, the line's.
struct BendDiameter {
    int millimetres = 100;
    /// The line's J was outside 25 to 900 millimetres, and the standard one was taken.
    bool refused = false;
};
BendDiameter bendDiameterOf(const BarlineRecord& line, Units units, const Shop& shop);

/// Each bend under 180 degrees becomes a shorter corner and a bowed chord of its arc; the legs on either side lose the
/// setback.
void bendsAsChords(BendPath& path, const BarBending& bar);
/// A hook of 180 degrees becomes a quarter turn and a half circle; an arc of more than a turn is split in two.
void hooksAsHalfCircles(BendPath& path, const BarBending& bar);

/// The path made ready for a flat section or a 3-D view: the corrections that the view and the preferences ask for,
/// then the bar's thickness. `legSteps` draws every bend as its arc in section too.
BendPath preparedPath(BendPath path, const BarBending& bar, BarView view, bool legSteps);

/// The direction, in degrees, in which a flat bar of the type sets out in section.
double startAngle(const BendPath& path, const BendCode& type);

/// Walks the legs from the origin, setting out at `heading` degrees.
BarPoints walkPath(const BendPath& path, const BendCode& type, double heading, bool imperial, double planOffset = 0);

/// A bar in space, step by step.
BarPoints coordinatePoints(const BendPath& path, bool imperial);

/// A spiral seen from the side, as a zigzag between its two faces. Nothing when A, B or C is missing, or it has fewer
/// than 4 turns.
std::optional<BarPoints> spiralSection(const Dimensions& dims, double barDiameter, Units units);

/// What a bar seen from above needs.
struct PlanBar {
    BendCode type;
    bool spatial = false;
    PlanView ends;
    /// The line's dimensions in whole millimetres.
    Dimensions dims;
    /// In drawing units.
    double barDiameter = 0;
    bool imperial = true;
};

/// The path of a bar seen from above, with the offset that it is walked with.
struct PlanPath {
    BendPath path;
    double planOffset = 0;
    int length = 0; ///< Of the bar between its hooks, in millimetres, after their shortening.
};
PlanPath planPath(const PlanBar& bar, const BendPath& drawn, BarView view);

/// The end-on markers of the hooks that point out of the paper, in drawing units.
std::vector<HookMarker> planHookMarkers(const PlanBar& bar, const PlanPath& plan, BarView view);

} // namespace torvik
