#pragma once

#include "bends/catalogue/working_dims.h"

namespace torvik {

/// Type 13, an arc C of the radius R that runs on into the sloped leg B: completes B, K, C, H and O.
/// Dimensions that make no such shape stay as they are.
void deriveType13Dims(WorkingDims& dims, double barDiameter);

/// Type 32, a straight leg B that runs on into an arc (length C, radius R, chord K, rise J): completes the arc,
/// the height H, and B or the overall length O.
void deriveType32Dims(WorkingDims& dims);

/// Solves the arc whose four measures these letters hold.
void completeArc(WorkingDims& dims, Dim length, Dim radius, Dim chord, Dim rise);

} // namespace torvik
