#pragma once

#include <vector>

#include "cad/adapter/drafting.h"

namespace torvik {

/// One bar laid along a segment as stock pieces that overlap by a lap. Lengths are in drawing units.
struct BarSegment {
    Segment along{};
    double stock = 0;
    double lap = 0;
    /// Full stock pieces; one more piece of `lastPiece` follows them.
    int fullPieces = 0;
    double lastPiece = 0;
    /// The bar's diameter, drawn as the polylines' width.
    double width = 0;
    /// Degrees by which each piece is turned about its own first point.
    double turn = 0;
    /// The structure's rotation in degrees about its base point, given to each piece.
    Point base{};
    double angle = 0;
};

/// Draws the pieces in the bars' colour and layer, each tagged with the call, and gives them in order. A piece of no
/// length is not drawn. The run's label is the caller's: see placeRunLabelText().
std::vector<Handle> drawBarSegment(Drafting& drafting, const BarSegment& bar, CallTag tag);

} // namespace torvik
