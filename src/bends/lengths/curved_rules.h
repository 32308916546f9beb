#pragma once

#include "bends/lengths/derivation.h"

namespace torvik {

/// Arcs, half circles and spirals: arc lengths, radii, chords, rises and turns from one another.
Then deriveCurvedDims(Derivation& bar);

} // namespace torvik
