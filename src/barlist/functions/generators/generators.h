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

void generateDnut(Generation& work);
void generateElli(Generation& work);
void generateCircularTies(Generation& work); ///< CTI and CTIS
void generateCirc(Generation& work);
void generateRadi(Generation& work);
void generateSprl(Generation& work);
void generatePolygonMat(Generation& work); ///< HEXA and OCTA
void generateMesh(Generation& work);
void generateColv(Generation& work);
void generateCmuv(Generation& work);

void generateBeam(Generation& work);
void generatePanl(Generation& work);
void generateColm(Generation& work);
void generateStif(Generation& work);
void generateDrpr(Generation& work);
void generateFcon(Generation& work);
void fpadGenerate(Generation& work);

} // namespace torvik
