#pragma once

#include "bends/lengths/derivation.h"

namespace torvik {

/// Fills in and corrects the dimensions that follow from the others for the bar's type.
void deriveTypeDims(Derivation& bar);

/// How far apart two values are, as a share of the larger.
float relativeDifference(double first, double second);

} // namespace torvik
