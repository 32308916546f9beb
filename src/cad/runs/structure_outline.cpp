/*
 * Turns a function line's size inputs into its outline in plan, and a picked outline back into
 * inputs. One table says which inputs hold the sides of a rectangle, and both directions read it;
 * circles and polygons are worked out by code. In imperial units an input counts quarters of a
 * drawing unit, so it is divided by 4 for drawing and multiplied by 4 when picked.
 */
#include "cad/runs/structure_outline.h"

#include <cmath>

#include "cad/adapter/tags.h"
#include "cad/geometry/segments.h"
#include "core/lines/function_codes.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

constexpr double pi = 3.14159;

/// The inputs that give a rectangular outline its two sides.
struct RectangleSides {
    FunctionCode code;
    // Both are positions in dfInputs, not sizes.
    int length;
    int width;
};

constexpr std::array<RectangleSides, 10> rectangles{{
    {FunctionCode::Line, 1, 2},
    {FunctionCode::Grid, 1, 2},
    {FunctionCode::Grix, 1, 2},
    {FunctionCode::Vary, 1, 3},
    {FunctionCode::Cmuv, 3, 1},
    {FunctionCode::Panl, 1, 2},
    {FunctionCode::Colm, 1, 2},
    {FunctionCode::Fpad, 3, 4},
    {FunctionCode::Fcon, 3, 4},
    {FunctionCode::Stif, 2, 3},
}};

PolylineShape rectangleFrom(Point base, double first, double second) {
    return {{{base}, {{base.x + first, base.y}}, {{base.x + first, base.y + second}}, {{base.x, base.y + second}}},
            true};
}

// Walks the sides counterclockwise, the first along +x and each next one turned by 360 / sides
// degrees. A hexagon of side 10 from (0, 0) goes to (10, 0), then at 60 degrees to about (15,
// 8.66). The closed flag draws the last side back to the base.
PolylineShape polygonFrom(Point base, int sides, double side) {
    PolylineShape polygon{{}, true};
    Point at = base;
    for (int k = 0; k < sides; ++k) {
        polygon.vertices.push_back({at});
        const double angle = 2 * pi * k / sides;
        at = at + Point{std::cos(angle), std::sin(angle)} * side;
    }
    return polygon;
}

} // namespace

std::optional<Shape> structureOutlineShape(const BarlineRecord& line, const OutlineAt& at, Units units) {
    const FunctionCode code = functionCodeOf(line);
    const double divisor = units.imperial() ? 4.0 : 1.0;
    const auto in = [&](int number) { return line.dfInputs.at(number) / divisor; };
    for (const RectangleSides& sides : rectangles) {
        if (sides.code != code) continue;
        double length = in(sides.length);
        double width = in(sides.width);
        // The longer of inputs 1 and 2 counts, so the table's input 1 is only a start: 300 and 420
        // give 420.
        if (code == FunctionCode::Vary) length = std::max(in(1), in(2));
        if (length <= 0 || width <= 0) return std::nullopt;
        if (!at.lengthOnFirstSide) std::swap(length, width);
        return rectangleFrom(at.base, length, width);
    }
    switch (code) {
    case FunctionCode::Circ:
        if (in(1) <= 0) return std::nullopt;
        return CircleShape{at.base, in(1) / 2};
    case FunctionCode::Radi:
    case FunctionCode::Dnut: {
        const double radius = code == FunctionCode::Dnut ? std::max(in(1), in(2)) : in(1);
        if (radius <= 0) return std::nullopt;
        return CircleShape{at.base, radius};
    }
    case FunctionCode::Drpr:
        if (in(4) <= 0) return std::nullopt;
        return CircleShape{at.base, in(4) / 2};
    case FunctionCode::Hexa:
    case FunctionCode::Octa: {
        const int sides = code == FunctionCode::Hexa ? 6 : 8;
        const double half = pi / sides;
        double side = in(2);
        // The size across flats in input 11 goes before the side in input 2, and that before the
        // centre-to-corner radius in input 1. An octagon 100 across has sides of 2 * tan(22.5
        // degrees) * 50, about 41.4.
        if (in(11) > 0)
            side = 2 * std::tan(half) * in(11) / 2;
        else if (side <= 0)
            side = 2 * std::sin(half) * in(1);
        if (side <= 0) return std::nullopt;
        return polygonFrom(at.base, sides, side);
    }
    default: return std::nullopt;
    }
}

bool proposeStructureInputs(BarlineRecord& line, const PickedShape& outline, Units units) {
    const FunctionCode code = functionCodeOf(line);
    const double divisor = units.imperial() ? 4.0 : 1.0;
    // A measure of zero or less leaves the input as it was. In imperial units a drawn 30.1 becomes
    // 120.4 and is stored as 120.
    const auto store = [&](int input, double drawn) {
        if (drawn > 0) line.dfInputs.at(input) = roundHalfEven(drawn * divisor);
    };
    const bool rectangle = outline.kind == PickedShape::Kind::LwPolyline && outline.vertexCount == 4;
    const double first = outline.firstChord;
    // An area of 1000 over a first side of 40 gives 25. A first side of no length gives 0, which
    // store passes over.
    const double second = first > 0 ? outline.area / first : 0;
    for (const RectangleSides& sides : rectangles) {
        if (sides.code != code || !rectangle || code == FunctionCode::Panl || code == FunctionCode::Vary) continue;
        store(sides.length, first);
        store(sides.width, second);
    }
    if (outline.kind == PickedShape::Kind::Circle) {
        if (code == FunctionCode::Circ) store(1, 2 * outline.radius);
        if (code == FunctionCode::Radi) store(1, outline.radius);
    }
    // Filling input 11 is enough, since it outranks inputs 1 and 2 when the outline is drawn.
    if ((code == FunctionCode::Hexa || code == FunctionCode::Octa) && outline.kind == PickedShape::Kind::LwPolyline)
        store(11, outline.height);
    return outline.lowestEdgeAngle >= 0 && outline.lowestEdgeAngle < 90 * 0.999999;
}

std::optional<Handle> drawStructureOutline(Drafting& drafting, const BarlineRecord& line, const OutlineAt& at,
                                           Units units) {
    std::optional<Shape> shape = structureOutlineShape(line, at, units);
    if (!shape) return std::nullopt;
    const Handle outline = addTagged(drafting, *shape, {line.callNo});
    // The shape is laid square to the axes and turned only once drawn. A polygon turns about its
    // first corner, not its centre.
    if (at.rotation != 0) drafting.drawing.rotate(outline, at.base, detailingRadians(at.rotation));
    setEntityColourByKind(drafting, outline, DrawingKind::Outline);
    return outline;
}

} // namespace torvik
