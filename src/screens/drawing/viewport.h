#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>
#include <optional>

#include "cad/geometry/plane.h"

namespace torvik {

/// Which part of the drawing a window shows. Y runs up in the drawing and down on the screen.
struct Viewport {
    QSizeF size;
    Point centre{};
    double pixelsPerUnit = 1;

    QPointF toScreen(Point point) const {
        return {size.width() / 2 + (point.x - centre.x) * pixelsPerUnit,
                size.height() / 2 - (point.y - centre.y) * pixelsPerUnit};
    }
    Point toDrawing(QPointF pixel) const;
    Box visibleBox() const;
    /// From this viewport's pixels to those of another.
    QTransform to(const Viewport& other) const;

    void fit(const Box& box);
    /// The middle and the scale stay, so that a larger view shows more about the middle; a smaller one takes the
    /// scale that still shows all that was seen, where the old scale would not.
    void resize(QSizeF newSize);
    /// The window to fit so that `shown` is seen whole, a tenth of its longer side clear about it. Where it is no more
    /// than a speck in this view, or in the view of this size that showed `seen`, it is not blown up to fill the view
    /// but spans half of it, about its middle.
    Box framing(const Box& shown, const std::optional<Box>& seen = std::nullopt) const;
    /// Pans, at the same scale, to the middle of `wanted` with a tenth of its longer side clear about it; where that
    /// is more than the view holds, shows all of it.
    void takeIn(const Box& wanted);
    /// The window to fit so that `placed`, spanning less than a tenth of the view or more than all of it, spans a
    /// quarter of the view about its middle. Nothing where it can be seen as it is.
    std::optional<Box> seeing(const Box& placed) const;
    /// What is under the pixel stays there.
    void zoom(double factor, QPointF pixel);
    void pan(QPointF pixels);

    bool operator==(const Viewport&) const = default;
};

} // namespace torvik
