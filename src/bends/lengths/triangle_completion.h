#pragma once

#include "bends/catalogue/right_triangles.h"
#include "bends/lengths/derivation.h"

namespace torvik {

/// Works out the one missing side of a triangle, so that the sloped leg is always the longest. An offset typed equal
/// to the sloped leg counts as missing; one that is too long marks the bar's triangle as bad.
void rightTriangleCompletion(Derivation& bar, const RightTriangle& triangle);

} // namespace torvik
