/*
 * Converts between drawing units and screen pixels, and moves or scales the view. All of it rests
 * on size, centre and pixelsPerUnit, from which toDrawing undoes toScreen. framing and seeing
 * change nothing and return a box for fit, while fit, resize, takeIn, zoom and pan act on the view
 * itself.
 */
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

// The lower bound keeps the scale above zero, as the conversions divide by it.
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
    // Where this view's top left pixel lands in the other.
    const QPointF corner = other.toScreen(toDrawing({0, 0}));
    return {factor, 0, 0, factor, corner.x(), corner.y()};
}

void Viewport::fit(const Box& box) {
    fit(box, QRectF(QPointF(0, 0), size));
}

void Viewport::fit(const Box& box, const QRectF& part) {
    if (box.empty() || part.isEmpty()) return;
    // The tighter direction decides: a box of 200 by 50 in 400 by 300 pixels needs 0.5 units per
    // pixel, so the scale becomes 2.
    const double unitsPerPixel = std::max(box.width() / part.width(), box.height() / part.height());
    if (unitsPerPixel > 0) pixelsPerUnit = limited(1 / unitsPerPixel);
    // The centre is worked out with the new scale, so this has to follow it.
    const QPointF offCentre = part.center() - QPointF(size.width() / 2, size.height() / 2);
    centre = box.centre() + Point{-offCentre.x(), offCentre.y()} * (1 / pixelsPerUnit);
}

void Viewport::resize(QSizeF newSize) {
    // Taken while size is still the old one.
    const Box seen = visibleBox();
    const Point middle = centre;
    const double scale = pixelsPerUnit;
    const bool wasEmpty = size.isEmpty();
    size = newSize;
    if (wasEmpty) return;
    fit(seen);
    centre = middle;
    // In a larger view fit would enlarge what was seen; the smaller of the two scales prevents
    // that.
    pixelsPerUnit = std::min(pixelsPerUnit, scale);
}

Box Viewport::framing(const Box& shown, const std::optional<Box>& seen) const {
    const double side = std::max(shown.width(), shown.height());
    double scale = pixelsPerUnit;
    // The scale at which `seen` just fits this view, instead of the present one.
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
    const Box seen = visibleBox();
    const Point clear{seen.width() * framingMargin, seen.height() * framingMargin};
    const Box inner{seen.left + clear.x, seen.bottom + clear.y, seen.right - clear.x, seen.top - clear.y};
    // Too large to be panned into place. A frame 80 wide gets a window of 80 / 0.8 = 100, with 10
    // clear at each side.
    if (framed.width() > inner.width() || framed.height() > inner.height()) {
        // Fitted to the view less its clear edges.
        const Point half = Point{framed.width(), framed.height()} * (0.5 / (1 - 2 * framingMargin));
        const Point middle = framed.centre();
        fit({middle.x - half.x, middle.y - half.y, middle.x + half.x, middle.y + half.y});
        return;
    }
    // Zero when the span already lies inside. It is no longer than the inner one here, so it can
    // stick out at one end only.
    const auto shift = [](double low, double high, double innerLow, double innerHigh) {
        return low < innerLow ? low - innerLow : high > innerHigh ? high - innerHigh : 0.0;
    };
    centre = centre + Point{shift(framed.left, framed.right, inner.left, inner.right),
                            shift(framed.bottom, framed.top, inner.bottom, inner.top)};
}

Box Viewport::seeing(const Box& placed, Point about) const {
    const double side = std::max(placed.width(), placed.height());
    const double room = std::min(size.width(), size.height());
    const double pixels = side * pixelsPerUnit;
    // The window is four sides wide: for a side of 10 it reaches 20 each way from `about`.
    if (side > 0 && room > 0 && (pixels < room * leastSeen || pixels > room))
        return Box::around(about, about).grown(side * 2);
    const Point half{size.width() / 2 / pixelsPerUnit, size.height() / 2 / pixelsPerUnit};
    return {about.x - half.x, about.y - half.y, about.x + half.x, about.y + half.y};
}

void Viewport::zoom(double factor, QPointF pixel) {
    const Point held = toDrawing(pixel);
    pixelsPerUnit = limited(pixelsPerUnit * factor);
    // The held point has slid under the new scale, and the centre moves by as much to bring it
    // back. Once the scale is at its limit, nothing slides and nothing moves.
    centre = centre + (held - toDrawing(pixel));
}

void Viewport::pan(QPointF pixels) {
    centre = centre + Point{-pixels.x(), pixels.y()} * (1 / pixelsPerUnit);
}

} // namespace torvik
