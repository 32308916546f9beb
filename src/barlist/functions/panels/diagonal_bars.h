#pragma once

#include "barlist/functions/panels/diagonal_choices.h"
#include "barlist/functions/panels/panel_layout.h"

namespace torvik {

/// The diagonal bars of a PANL line: a line for each corner of an opening or, in an estimate, their total.
void panlOpeningBars(Generation& work, const PanelOutline& panel);

/// Asks, opening by opening, which corners share the total that the line gives. Asks nothing of a line without one.
DiagonalBarChoices panlDiagonalBarsAsk(const BarlineRecord& panel, Prompter& prompter);

/// The note of the diagonal bars at one corner of an opening, the corner 1 lower left, 2 upper left, 3 upper right or
/// 4 lower right: "DIAG BARS OPG#1-ULC".
std::string openingCornerDiagonalsNote(int opening, int corner);

/// " 2EF" for 4 bars, half in each face; for an odd number, nothing.
std::string eachFaceText(std::int64_t count);

} // namespace torvik
