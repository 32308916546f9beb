#pragma once

#include <vector>

#include "barlist/functions/element_inputs.h"

namespace torvik {

/// The vertical steel of one storey of a column: its bars, which continue into those of the column above, project
/// into it or stop below it, their couplers, and dowels for the bars above that have none below. Like bars share a
/// line, and each bar line has its number as its label. Refuses fewer than two bars on a face.
std::vector<BarlineRecord> colmVerticalBars(const ColmInputs& column, Units units, const Shop& shop);

/// The lap length that stands for a coupler, typed as ".001".
inline constexpr Length couplerLap = 1;

} // namespace torvik
