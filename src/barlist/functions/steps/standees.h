#pragma once

#include "barlist/functions/element_inputs.h"
#include "barlist/functions/generation.h"

namespace torvik {

/// What a footing lends to the standees' blank answers, and the area that they stand in.
struct StandeeRoom {
    Length length = 0, width = 0;      ///< Inside the side clearances.
    double height = 0;                 ///< Between the mats.
    double foot = 0;                   ///< Long enough to rest on two bottom bars; 0 when that cannot be told.
    int sizeInput = 0, depthInput = 0; ///< The answers named when the depth leaves the standees no height.
};

/// Type 25 stands on the upper bars of the bottom mat, the others on the lower.
bool isType25(const Standees& standees);

/// One line of standees on a square grid that begins half a spacing in; none where they do not fit.
void standeeStep(Generation& work, const Standees& standees, const StandeeRoom& room);

} // namespace torvik
