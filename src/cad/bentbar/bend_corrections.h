#pragma once

#include "bends/catalogue/bend_code.h"
#include "cad/bentbar/bar_points.h"
#include "cad/bentbar/bend_path.h"

// The corrections that make a bar's bends and hooks look like bent steel when it is drawn, in the millimetres of its
// path.
namespace torvik {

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

} // namespace torvik
