#pragma once

#include "barlist/functions/generation.h"

namespace torvik {

// One generator for each code or family of codes. Each appends the bars that the inputs call for, or calls
// refuseInputs(); fcnLineCompute() then works out their lengths and weight. docs/function-codes.md states the rules.

void generateLine(Generation& work);
void generateGrid(Generation& work); ///< GRID and GRIX
void generateVary(Generation& work);
void generateMlen(Generation& work);
void generateRectangularTies(Generation& work); ///< RTI, 3RT, BDT and their seismic forms
void macroLineCompute(Generation& work);

} // namespace torvik
