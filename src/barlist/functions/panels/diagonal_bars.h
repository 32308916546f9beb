#pragma once

#include "barlist/functions/panels/diagonal_choices.h"
#include "barlist/functions/panels/panel_layout.h"

#include <array>

namespace torvik {

/// The diagonal bars of a PANL line: a line for each corner of an opening or, in an estimate, their total.
void panlOpeningBars(Generation& work, const PanelOutline& panel);

/// Asks, opening by opening, which corners share the total that the line gives. Asks nothing of a line without one.
DiagonalBarChoices panlDiagonalBarsAsk(const BarlineRecord& panel, Prompter& prompter);

/// How far the diagonal bar at a corner of an opening runs one way from where it crosses the corner's diagonal, at
/// most half its length, before it meets the clear line of the panel's edge.
struct DiagonalReach {
    double length = 0;      ///< Along the bar, in the job's lengths.
    bool meetsSide = false; ///< The clear line that it meets is a side's, not the bottom's or the top's.
};

/// Its two ways from the corner (`right` and `up` 1 or -1, the way out of the opening): first towards (right, -up),
/// then towards (-right, up). A bar that does not reach its length one way is bent there, at the shorter way.
std::array<DiagonalReach, 2> openingCornerDiagonalReach(const PanelOutline& panel, Point corner, int right, int up,
                                                        Length length);

/// The note of the diagonal bars at one corner of an opening, the corner 1 lower left, 2 upper left, 3 upper right or
/// 4 lower right: "DIAG BARS OPG#1-ULC".
std::string openingCornerDiagonalsNote(int opening, int corner);

/// " 2EF" for 4 bars, half in each face; for an odd number, nothing.
std::string eachFaceText(std::int64_t count);

} // namespace torvik
