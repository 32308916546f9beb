/*
 * Turns a bend type into the text of a small DXF drawing. The sketch's lines, all but the measure
 * lines, are first taken for their bounds and then scaled into the room below the type's name;
 * without a usable sketch, a rectangle with the name stands in. BlockFile gathers lines and texts
 * as they are drawn and wraps them in the ENTITIES section when its bytes are asked for.
 */
#include "print/blocks/bend_type_blocks.h"

#include "print/pictures/bend_sketch.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

/// Room left between the drawing and the block's edge.
constexpr double margin = 3;
constexpr double nameHeight = 4;

/// The smallest drawing that the CAD programs read: model space alone.
class BlockFile {
public:
    void line(Point from, Point to) {
        entities_ += fmt::format(
            "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n{:.4f}\r\n 20\r\n{:.4f}\r\n 11\r\n{:.4f}\r\n 21\r\n{:.4f}\r\n", from.x,
            from.y, to.x, to.y);
    }
    void text(Point at, double height, std::string_view words) {
        entities_ +=
            fmt::format("  0\r\nTEXT\r\n  8\r\n0\r\n 10\r\n{:.4f}\r\n 20\r\n{:.4f}\r\n 40\r\n{:.4f}\r\n  1\r\n{}\r\n",
                        at.x, at.y, height, words);
    }
    std::string bytes() const {
        return "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + entities_ + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    }

private:
    std::string entities_;
};

} // namespace

std::string bendTypeBlock(const BendCode& code, const Shop& shop) {
    const double width = code.isAnyCase(doubleWidthBlocks) ? 2 * bendBlockWidth : bendBlockWidth;
    BlockFile block;
    const std::optional<BendSketch> sketch = builtInSketch(code, shop);
    SketchBounds bounds;
    if (sketch) {
        for (const SketchLine& line : sketch->lines)
            if (line.kind != SketchLine::Kind::Measure) bounds.add(line.points);
    }
    const Point size = bounds.size();
    // Negating the comparison also catches a width that is not a number. A sketch without extent
    // in either direction has nothing to scale by, so it gets the rectangle too.
    if (!sketch || !(size.x >= 0) || (size.x <= 0 && size.y <= 0)) {
        const Point corners[] = {{0, 0}, {width, 0}, {width, bendBlockHeight}, {0, bendBlockHeight}, {0, 0}};
        for (int side = 0; side < 4; ++side) block.line(corners[side], corners[side + 1]);
        block.text({margin, bendBlockHeight / 2 - nameHeight / 2}, nameHeight, code.text());
        return block.bytes();
    }

    // The name stands along the top, so that the chart says which shape is which type; the sketch fills the rest.
    const double nameLine = bendBlockHeight - margin - nameHeight;
    block.text({margin, nameLine}, nameHeight, code.upper().text());
    const double sketchHeight = nameLine - 2 * margin;
    // One scale for both directions keeps the shape's proportions. In a block of single width the
    // room is 58.844 by 23.5, so a sketch of 10 by 5 takes min(5.8844, 4.7) = 4.7. A flat sketch
    // has 1e9 in its empty direction, which leaves the choice to the other.
    const double scale =
        std::min(size.x > 0 ? (width - 2 * margin) / size.x : 1e9, size.y > 0 ? sketchHeight / size.y : 1e9);
    const Point centre{width / 2, margin + sketchHeight / 2};
    const Point middle = (bounds.low + bounds.high) * 0.5;
    const auto fitted = [&](Point point) { return centre + (point - middle) * scale; };
    for (const SketchLine& line : sketch->lines) {
        if (line.kind == SketchLine::Kind::Measure) continue;
        // Adding to i, rather than subtracting from the unsigned size, keeps a line without points
        // out of the loop.
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
            block.line(fitted(line.points[i]), fitted(line.points[i + 1]));
    }
    return block.bytes();
}

} // namespace torvik
