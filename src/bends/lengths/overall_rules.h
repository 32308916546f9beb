#pragma once

#include "bends/lengths/derivation.h"

namespace torvik {

/// Shapes of straight legs: the overall length O, the pitch J of repeating bars, and legs that follow from O.
void deriveOverallDims(Derivation& bar);

} // namespace torvik
