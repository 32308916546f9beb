#pragma once

#include "barlist/functions/generation.h"

namespace torvik {

/// A circle, oval or sector's arc, to be made of lapped stock bars.
struct RingRun {
    Length length = 0;
    Length stock = 0;
    Length lap = 0;
    bool sector = false;  ///< Open, so that it has one lap less.
    bool bendAll = false; ///< No arc ships straight.
};

struct RingSplit {
    Length stock = 0; ///< The standard length that stands in for the one given, or that one.
    int fullBars = 0;
    Length shortLength = 0; ///< The closing bar with its laps; 0 for none.

    int shortBars() const { return shortLength > 0 ? 1 : 0; }
    int bars() const { return fullBars + shortBars(); }
};

/// Refuses a ring that no number of stock bars covers.
RingSplit ringStockSplit(Generation& work, const RingRun& ring);

/// Makes the arcs fit for the truck: flat ones ship straight unless `bendAll`, high ones become lapped pieces. Leaves
/// every line computed.
void arcLinesFinish(Generation& work, Length lap, bool bendAll = false);

/// The answer to "Deg<360" when it makes a sector; 0 for a full circle.
int sectorDegrees(int answer);

} // namespace torvik
