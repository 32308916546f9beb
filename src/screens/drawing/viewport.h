#pragma once

#include <QPointF>
#include <QRectF>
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
    /// Fits the box to `part` of the view, in its pixels, with the box's middle at the part's.
    void fit(const Box& box, const QRectF& part);
    /// The middle and the scale stay, so that a larger view shows more about the middle; a smaller one takes the
    /// scale that still shows all that was seen, where the old scale would not.
    void resize(QSizeF newSize);
    /// The window to fit so that `shown` is seen whole, a tenth of its longer side clear about it. Where it is no more
    /// than a speck in this view, or in the view of this size that showed `seen`, it is not blown up to fill the view
    /// but spans half of it, about its middle.
    Box framing(const Box& shown, const std::optional<Box>& seen = std::nullopt) const;
    /// Pans, at the same scale, no further than it takes to have `wanted`, with a tenth of its longer side about it,
    /// a tenth of the view clear of the view's edges: so the view keeps as much as it can of what it showed. Where
    /// that is more than the view holds, it shows all of it, as far from the edges.
    void takeIn(const Box& wanted);
    /// The window to fit so that `about` is in the middle of the view, at the same scale where `placed` can be seen
    /// as it is; where it would span less than a tenth of the view or more than all of it, it spans a quarter.
    Box seeing(const Box& placed, Point about) const;
    /// What is under the pixel stays there.
    void zoom(double factor, QPointF pixel);
    void pan(QPointF pixels);

    bool operator==(const Viewport&) const = default;
};

} // namespace torvik
