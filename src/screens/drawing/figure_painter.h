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

/// Whether the figure's letters are too small to read in `viewport`, and so painted larger than their box.
bool enlargesLetters(const Figure& figure, const Viewport& viewport);

/// Paints figures. What is out of view costs next to nothing, what is too small to make out is a dot, and letters too
/// small to read are drawn as large as the least that can be read.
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
    QPolygonF pixels_;
};

} // namespace torvik
