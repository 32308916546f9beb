#pragma once

#include "barlist/functions/steps/bars.h"

namespace torvik {

/// The shapes that the bars of a tilt-up panel take. Those with hooks take the hook and mark of their RunSpec,
/// and are straight without a hook.
enum class PanelBar {
    Straight,
    Corner,
    BottomDiagonal, ///< Bent in the middle, when the panel asks for that.
    OverPeak,       ///< A top edge bar bent over a peak inside the panel.
    OverPeakHooked,
    SlopedHooked, ///< A top edge bar that rises to a peak at one end.
    VerticalEdge,
    BottomEdge,
    TopEdge,
    FullLengthExtra, ///< Beside an opening from edge to edge, hooked at both ends.
    SlabDowel,
    HookLap, ///< Carries the hook of a top edge bar that is too long to have its own.
};

/// Appends bars of a PANL line, their length rounded as the shop rounds generated bars. Bars longer than the stock
/// become straight stock bars with lapped end pieces. Nothing for a quantity below 1, or for bars shorter
/// than the panel's minimum.
void panelBarStep(Generation& work, PanelBar shape, const RunSpec& bars);

/// The diagonal bars at a corner of an opening, bent as `shape` is.
void panelDiagonalStep(Generation& work, const BarlineRecord& shape, const RunSpec& bars);

} // namespace torvik
