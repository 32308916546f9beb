#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cad/adapter/drafting.h"
#include "cad/callout/callout_file.h"
#include "cad/drawing/ghost.h"
#include "cad/geometry/plane.h"

namespace torvik {

struct DrawingCompanions;
struct Shop;

/// A bar size and its lap, as a lap schedule lists them.
struct LapRow {
    std::string size;
    std::string lap;
};

/// What drawing a callout needs besides its file.
struct CalloutInsertion {
    Drafting& drafting;
    DrawingCompanions& companions;
    BarList& list;
    CalloutChoices& choices;
    const Shop& shop;
    Units units;
    Point at{};
    bool newPickPt = true;
    bool zoomIt = true;
    double minimumWidth = 0;
    int scheduleBreakRows = 0;
    std::vector<LapRow> laps{}; ///< Drawn beside the table when there are any.
    /// The questions after the table: rotation, displacement and leaders. Off for a redraw.
    bool adjust = true;
    double* lastRotation = nullptr;
};

struct InsertedCallout {
    Point at{}; ///< The corner as the layout moved it.
    Box extents{};
};

/// What the callout of a file will draw with its corner at the insertion's point, for the pick of that point.
Ghost calloutGhost(const CalloutInsertion& insertion, const CalloutFile& file);

/// Draws the callout of a file, records each call's placement and choices, and marks its lines as drawn.
InsertedCallout insertTextCallout(const CalloutInsertion& insertion, const CalloutFile& file);

/// The window that a zoom to these extents shows: a quarter of the size on each side, more for a wide box.
Box zoomWindowAround(const Box& extents);
/// Nothing happens for extents that hold nothing. When the preferences say never to zoom, the view is kept as it
/// stood before the command.
void zoomToExtents(Drawing& drawing, const CadSettings& cad, const Box& extents);
/// The box of a call's entities in the drawing; empty when none is left.
Box callExtents(const Drawing& drawing, const CallIndex& calls, int callNo);

} // namespace torvik
