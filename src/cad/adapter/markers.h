#pragma once

#include <string>

#include "cad/adapter/drafting.h"

namespace torvik {

enum class MarkerStyle { Plain, Large, AtDrawingScale };
enum class MarkerBars { Cross, Vertical, Horizontal, None };

/// A small circle that holds a text or, when that is blank, a plus or a minus: a bar seen end on, or a hook in plan.
struct CircleMarker {
    Point centre{};
    double size = 0;
    MarkerStyle style = MarkerStyle::Plain;
    std::string text{};
    MarkerBars bars = MarkerBars::Cross;
    bool centred = true; ///< Otherwise it sits on the point, like a letter on its line.
    Point base{};
    double angle = 0;  ///< Degrees about the base. The text is not turned.
    Point scaleBase{}; ///< What the drawing scale is applied about.
};

void drawCircleMarker(Drafting& drafting, const CircleMarker& marker, CallTag tag);

/// The lengths from which the column detailer sets out an outline, in the order in which it gives them.
struct OutlineMeasures {
    double p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, p7 = 0, p8 = 0, p9 = 0;
};

struct OutlineOffsets {
    double first = 0;
    double second = 0;
    double firstTotal = 0;
    double secondTotal = 0;
};

OutlineOffsets outlineGeometryHelper(const OutlineMeasures& measures);

} // namespace torvik
