#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cad/geometry/shape.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Shop;
struct Units;

/// One bar of a tilt-up panel to draw, in drawing units, with the parts of its label.
struct PanelBar {
    Segment bar{};
    int count = 0;     ///< Nothing is drawn below 1.
    Length length = 0; ///< In the job's lengths; 0 for the distance between the ends.
    int size = 0;
    double spacing = 0;
    bool labelled = false;
    int labelQuantity = 0;     ///< Shown before the label; 0 for none.
    std::string labelBase{};   ///< "MK 501" in place of the size; empty for the size.
    std::string labelSuffix{}; ///< " EF", " MID", the spacing.
    double width = 0;          ///< Of the polyline; 0 for the bar's diameter.
    bool onePiece = false;     ///< Drawn between its ends as they stand: no stock bars, no rounding.
};

struct PanelDrawing {
    std::vector<PanelBar> bars{};
    std::vector<CircleShape> dowelEnds{};
};

/// Asks which corners take corner bars: 1 lower left, 2 upper left, 4 upper right, 8 lower right, added.
using CornerQuestion = std::function<int()>;

/// The bars of a PANL line on its outline, whose lowest vertex is `origin`: edge, field and extra bars by the panel's
/// bar groups, then corner bars, diagonal bars at the opening corners (bent where their lines are), the sloped top edge
/// bars of a peak, and slab dowels. `generated` are the line's bar lines, whose marks label the edge bars.
PanelDrawing detailTiltPanel(const BarlineRecord& panel, Point origin, const std::vector<BarlineRecord>& generated,
                             Units units, const Shop& shop, const CornerQuestion& corners);

/// The prompt of the corner question.
std::string cornerBarsQuestion();

} // namespace torvik
