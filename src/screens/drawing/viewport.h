#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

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
    /// What is under the pixel stays there.
    void zoom(double factor, QPointF pixel);
    void pan(QPointF pixels);

    bool operator==(const Viewport&) const = default;
};

} // namespace torvik
