#pragma once

#include <string>
#include <vector>

#include "cad/adapter/bar_segments.h"
#include "cad/adapter/drafting.h"
#include "cad/adapter/run_labels.h"
#include "cad/geometry/plane.h"

namespace torvik {

/// One run of bar to draw: stock bars lapped from its start toward its end, and the bars that close it.
/// Lengths are drawing units.
struct BarRun {
    Segment bar{};
    double lineLength = 0;      ///< Of the bar line that it stands for; 0 where that is the bar as drawn.
    double turn = 0;            ///< Degrees counter-clockwise,
    bool turnEachPiece = false; ///< about each piece's first point, else about the run's start.
    double stock = 0;
    double lap = 0;
    int fullBars = 0;
    double shortLength = 0; ///< 0 when the run ends on a stock bar.
    double endBar = 0;      ///< A stock bar that carries the start hook, less that hook; laid first.
    double endBarExtension = 0;
    double shortBarExtension = 0;
    double startHook = 0;
    double endHook = 0;
    int size = 0;
    double diameter = 0;
    double spacing = 0; ///< Between the bars that the run stands for; sizes its label.
    bool labelled = true;
    bool repeat = false; ///< Another run draws this bar.
    bool range = false;
    int barsShown = 0; ///< How many bars the one drawn stands for; 0 for itself alone.
    double rangeEnd = 0;
};

/// Where a structure stands: its runs are turned about the base point by the rotation, in degrees.
struct RunPlacement {
    Point base{};
    double rotation = 0;
};

/// The bar segments that draw a run: its lapped bars, then its hook legs, each turned as the run and its structure are.
std::vector<BarSegment> runSegments(const BarRun& run, const RunPlacement& placement);

/// Where the label of a run goes: along the run as it is drawn, turned with its structure.
RunLabel runLabelOf(const BarRun& run, const RunPlacement& placement, int callNo);

/// Draws the run as polylines of the bar's width in the bars' colour and layer, tagged with the call, and its label
/// unless it has none; nothing for a repeated run. The handles of what it drew.
std::vector<Handle> drawBarRun(Drafting& drafting, const BarRun& run, const RunPlacement& placement, int callNo,
                               std::string_view label);

} // namespace torvik
