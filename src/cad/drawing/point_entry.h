#pragma once

#include <optional>
#include <string_view>

#include "cad/geometry/plane.h"

namespace torvik {

/// Reads "x,y", or "@dx,dy" from the base point, in drawing units. Nothing for any other text.
std::optional<Point> parseTypedPoint(std::string_view typed, Point base);

/// The point straight across from the base, or straight above or below it, whichever is nearer.
Point orthogonalTo(Point base, Point point);

/// A leader's point, brought onto the level or the plumb through the point before it when it is within 15 degrees of
/// either, or all but on it.
Point straightenedFrom(Point previous, Point point);

} // namespace torvik
