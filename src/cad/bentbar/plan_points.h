#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/plan_view.h"
#include "cad/bentbar/bar_points.h"
#include "cad/bentbar/bend_path.h"
#include "core/records/dimensions.h"

#include <vector>

// A bar seen from above: the path that it is drawn along, and the end-on markers of its hooks that point out of the
// paper.
namespace torvik {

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
