#pragma once

#include <QColor>
#include <QPolygonF>
#include <optional>

#include "cad/drawing/figure.h"
#include "screens/drawing/viewport.h"

class QPainter;

namespace torvik {

/// A colour of the CAD colour index, as it shows on a dark ground.
QColor indexedColour(int index);

/// Paints figures. What is out of view costs next to nothing, what is too small to make out is a dot, and a line of
/// letters too small to read is a light bar the size of its letters.
class FigurePainter {
public:
    /// With a `highlight`, everything is painted in that colour.
    FigurePainter(QPainter& painter, const Viewport& viewport, std::optional<QColor> highlight = {});

    void paint(const Figure& figure);

private:
    void paint(const Stroke& stroke);
    void paint(const Lettering& lettering);
    void useColour(int colour);

    QPainter& painter_;
    const Viewport& viewport_;
    Box visible_;
    std::optional<QColor> highlight_;
    std::optional<int> colour_;
    QTransform fontToLine_;
    QColor lightBar_;
    QPolygonF pixels_;
};

} // namespace torvik
