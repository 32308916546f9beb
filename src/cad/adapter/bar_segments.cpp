/*
 * Lays a bar out as overlapping stock pieces, each drawn as its own polyline, coloured, and
 * returned in the order of the run.
 */
#include "cad/adapter/bar_segments.h"

#include "cad/adapter/polylines.h"
#include "cad/geometry/segments.h"

namespace torvik {

std::vector<Handle> drawBarSegment(Drafting& drafting, const BarSegment& bar, CallTag tag) {
    std::vector<Handle> pieces;
    // The extra round is for the last piece, so a bar shorter than one stock length has no full
    // pieces and is drawn by that round alone.
    for (int i = 1; i <= bar.fullPieces + 1; ++i) {
        const double length = i <= bar.fullPieces ? bar.stock : bar.lastPiece;
        if (!(length > 0)) continue;
        // Each piece starts one lap before the previous one ends: with stock 60 and lap 2 they
        // start at 0, 58 and 116.
        const double from = (i - 1) * (bar.stock - bar.lap);
        const Point start = pointAlongSegment(bar.along, from);
        const Point end = pointAlongSegment(bar.along, from + length);
        const Handle piece = cadAddPolyline(drafting,
                                            {.points = {start, end},
                                             .width = bar.width,
                                             .angle = bar.turn,
                                             .base = bar.base,
                                             .angleAboutBase = bar.angle},
                                            tag);
        setEntityColourByKind(drafting, piece, DrawingKind::Bars);
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace torvik
