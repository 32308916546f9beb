#pragma once

#include <vector>

#include "cad/drawing/entity.h"

namespace torvik {

/// The vertices of a polyline of any form; none for another kind.
std::vector<Point> polylineVertices(const Entity& entity);

// Outlines are light-weight polylines: these take no other kind for one.
int lwPolylineVertexCount(const Entity& entity);
bool isPolylineClosed(const Entity& entity);
bool isRectanglePolyline(const Entity& entity);

/// Counts heavy 2-D polylines too, but not 3-D ones.
int polylineVertexCountAny(const Entity& entity);

struct LowestVertex {
    Point at{};
    double angle = 0; ///< Degrees, of the flatter edge that rises from it to the right.
};

/// The lowest vertex of an outline, and of those the leftmost: where its structure is measured from.
LowestVertex polylineLowestVertex(const Entity& entity);

} // namespace torvik
