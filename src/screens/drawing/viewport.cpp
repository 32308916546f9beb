#include "screens/drawing/viewport.h"

#include <algorithm>

namespace torvik {
namespace {

/// Of the longer side of what is framed, on each side of it.
constexpr double framingMargin = 1.0 / 10;
/// What spans less of the view than this, either way, shows as no more than a speck.
constexpr double mostSpeck = 1.0 / 20;
/// Of the view, what is placed in an empty drawing spans at least, to be made out.
constexpr double leastSeen = 1.0 / 10;

double limited(double pixelsPerUnit) {
    return std::clamp(pixelsPerUnit, 1e-7, 1e4);
}

} // namespace

Point Viewport::toDrawing(QPointF pixel) const {
    return centre + Point{pixel.x() - size.width() / 2, size.height() / 2 - pixel.y()} * (1 / pixelsPerUnit);
}

Box Viewport::visibleBox() const {
    return Box::around(toDrawing({0, 0}), toDrawing({size.width(), size.height()}));
}

QTransform Viewport::to(const Viewport& other) const {
    const double factor = other.pixelsPerUnit / pixelsPerUnit;
    const QPointF corner = other.toScreen(toDrawing({0, 0}));
    return {factor, 0, 0, factor, corner.x(), corner.y()};
}

void Viewport::fit(const Box& box) {
    if (box.empty() || size.isEmpty()) return;
    centre = box.centre();
    const double unitsPerPixel = std::max(box.width() / size.width(), box.height() / size.height());
    if (unitsPerPixel > 0) pixelsPerUnit = limited(1 / unitsPerPixel);
}

void Viewport::resize(QSizeF newSize) {
    const Box seen = visibleBox();
    const Point middle = centre;
    const double scale = pixelsPerUnit;
    const bool wasEmpty = size.isEmpty();
    size = newSize;
    if (wasEmpty) return;
    fit(seen);
    centre = middle;
    pixelsPerUnit = std::min(pixelsPerUnit, scale);
}

Box Viewport::framing(const Box& shown, const std::optional<Box>& seen) const {
    const double side = std::max(shown.width(), shown.height());
    double scale = pixelsPerUnit;
    if (seen && !seen->empty() && !size.isEmpty())
        scale = std::min(size.width() / seen->width(), size.height() / seen->height());
    if (side * scale < mostSpeck * std::min(size.width(), size.height())) {
        const Point middle = shown.centre();
        return {middle.x - shown.width(), middle.y - shown.height(), middle.x + shown.width(),
                middle.y + shown.height()};
    }
    return shown.grown(side * framingMargin);
}

void Viewport::takeIn(const Box& wanted) {
    if (wanted.empty() || size.isEmpty()) return;
    const Box framed = wanted.grown(std::max(wanted.width(), wanted.height()) * framingMargin);
    centre = framed.centre();
    if (framed.width() * pixelsPerUnit > size.width() || framed.height() * pixelsPerUnit > size.height()) fit(framed);
}

std::optional<Box> Viewport::seeing(const Box& placed) const {
    const double side = std::max(placed.width(), placed.height());
    const double room = std::min(size.width(), size.height());
    if (side <= 0 || room <= 0) return std::nullopt;
    if (const double pixels = side * pixelsPerUnit; pixels >= room * leastSeen && pixels <= room) return std::nullopt;
    return Box::around(centre, centre).grown(side * 2);
}

void Viewport::zoom(double factor, QPointF pixel) {
    const Point held = toDrawing(pixel);
    pixelsPerUnit = limited(pixelsPerUnit * factor);
    centre = centre + (held - toDrawing(pixel));
}

void Viewport::pan(QPointF pixels) {
    centre = centre + Point{-pixels.x(), pixels.y()} * (1 / pixelsPerUnit);
}

} // namespace torvik
