#pragma once

#include "bends/lengths/derivation.h"

namespace torvik {

/// Completes every right triangle of the bar's type that lacks one side.
void completeTriangles(Derivation& bar);

} // namespace torvik
