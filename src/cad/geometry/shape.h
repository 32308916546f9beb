#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cad/geometry/plane.h"

namespace torvik {

// What an entity looks like, in plan. All angles are radians, counter-clockwise.

struct LineShape {
    Point start{};
    Point end{};
};

struct ArcShape {
    Point centre{};
    double radius = 0;
    double startAngle = 0;
    double sweep = 0; ///< Negative runs clockwise.
};

struct CircleShape {
    Point centre{};
    double radius = 0;
};

struct EllipseShape {
    Point centre{};
    Point majorAxis{}; ///< From the centre to one end.
    double ratio = 1;
    double startParameter = 0;
    double sweep = fullTurn;
};

struct Vertex {
    Point at{};
    double bulge = 0; ///< Of the segment that starts here: the tangent of a quarter of its angle.
    double startWidth = 0;
    double endWidth = 0;
};

enum class PolylineForm { LightWeight, Heavy, Spatial };

struct PolylineShape {
    std::vector<Vertex> vertices{};
    bool closed = false;
    PolylineForm form = PolylineForm::LightWeight;
};

struct TextShape {
    std::string text{};
    Point at{};
    double height = 1;
    double rotation = 0;
    double widthFactor = 1;
    std::string style{};
    /// Where `at` lies in the text's box, in shares of its width and height from the lower left corner.
    Point anchor{};
    bool multiLine = false;
    double wrapWidth = 0;
};

struct LeaderShape {
    std::vector<Point> points{}; ///< The arrow is at the first.
    double arrowSize = 0;        ///< 0 leaves it to the drawing's dimension style.
    bool spline = false;
};

struct BlockShape {
    std::string name{};
    Point at{};
    Point scale{1, 1, 1};
    double rotation = 0;
    /// One reference can repeat its block, as for a grid of piers. The spacing is turned with it, but not scaled.
    int columns = 1;
    int rows = 1;
    Point spacing{};
};

/// Anything else. It is kept as it is, and shown by a rough outline or a block where it has one.
struct OtherShape {
    std::vector<Point> outline{};
    std::string block{};
    std::vector<std::vector<Point>> hatchEdges{};
};

using Shape = std::variant<OtherShape, LineShape, ArcShape, CircleShape, EllipseShape, PolylineShape, TextShape,
                           LeaderShape, BlockShape>;

/// Joins lambdas into one visitor of a `Shape`.
template <class... Cases>
struct ShapeCases : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
ShapeCases(Cases...) -> ShapeCases<Cases...>;

/// An open polyline of straight, thin segments.
PolylineShape polylineThrough(const std::vector<Point>& points, PolylineForm form = PolylineForm::LightWeight);

} // namespace torvik
