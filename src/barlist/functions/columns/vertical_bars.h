#pragma once

#include <vector>

#include "barlist/functions/columns/bar_positions.h"
#include "barlist/functions/element_inputs.h"

namespace torvik {

/// The vertical steel of one storey of a column, and where each bar of it stands.
struct ColumnVerticalBars {
    std::vector<BarlineRecord> lines;
    /// The column's bars, each with its path and the label of its line.
    std::vector<ColumnBarPosition> column;
    /// The bars of the column above, in its own coordinates, which its offsets place over the column; those on a
    /// dowel have the dowel's path and label. Empty in the top storey.
    std::vector<ColumnBarPosition> above;
};

/// The vertical steel of one storey of a column: its bars, which continue into those of the column above, project
/// into it or stop below it, their couplers, and dowels for the bars above that have none below. Like bars share a
/// line, and each bar line has its number as its label. Refuses fewer than two bars on a face.
ColumnVerticalBars colmVerticalBarsLaidOut(const ColmInputs& column, Units units, const Shop& shop);

/// The lines of colmVerticalBarsLaidOut().
std::vector<BarlineRecord> colmVerticalBars(const ColmInputs& column, Units units, const Shop& shop);

/// The lap length that stands for a coupler, typed as ".001".
inline constexpr Length couplerLap = 1;

} // namespace torvik
