#pragma once

#include <array>
#include <optional>
#include <vector>

#include "cad/adapter/drafting.h"

namespace torvik {

/// Adds a shape; when the drawing refuses it, tells the user why and that there was an error adding `what`.
std::optional<Handle> addOrReport(Drafting& drafting, const Shape& shape, std::string_view what);

// These put the new entity on the layer of its kind, and leave its colour alone.

/// False when a line could not be added; the user has been told.
bool cadAddLine(Drafting& drafting, Segment line, CallTag tag, DrawingKind kind);
/// The four lines of an upright rectangle, in the order in which they are drawn.
std::array<Segment, 4> rectangleSides(Point corner, Point opposite);
bool cadAddRectangle(Drafting& drafting, Point corner, Point opposite, CallTag tag, DrawingKind kind);
/// The ellipse round a callout's call number.
EllipseShape ringShape(Point centre, double semiMajorAxis);

Handle cadAddCircle(Drafting& drafting, CircleShape circle, CallTag tag, DrawingKind kind, bool notAnOpening = false);

/// The flat ellipse that rings a cell of a callout table.
Handle cadAddEllipse(Drafting& drafting, Point centre, double semiMajorAxis, CallTag tag, DrawingKind kind);

/// Makes horizontal or vertical each segment that is within 15 degrees of it.
std::vector<Point> straightenedLeader(std::vector<Point> points);

/// Unless `exact`, the points are straightened first.
Handle cadAddLeader(Drafting& drafting, const std::vector<Point>& points, double arrowSize, bool exact, CallTag tag,
                    DrawingKind kind);

} // namespace torvik
