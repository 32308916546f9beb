#pragma once

#include "core/lengths/units.h"
#include "core/records/dimensions.h"

namespace torvik {

/// The turns that a spiral of the height A and the pitch C needs, three spare ones included, as D holds them.
double spiralTurns(const Dimensions& dims, Units units);

/// Whether the turns in D are more than three, or more than 40 %, off that count.
bool spiralTurnsDiffer(const Dimensions& dims, Units units);

/// The length of a round spiral of the diameter B, the pitch C and D turns, of which two are flat.
double spiralLength(const Dimensions& dims, Units units);

/// The length of a rectangular spiral, H by K: flat turns A and J, and turns B, D and F at the pitches C, E and G.
double rectSpiralLength(const Dimensions& dims, Units units);

} // namespace torvik
