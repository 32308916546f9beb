/*
 * Draws circle markers with a text or bars inside, and computes offsets for an outline. The circle
 * is placed first, and its centre and radius then position whatever goes inside it.
 */
#include "cad/adapter/markers.h"

#include <algorithm>

#include "cad/adapter/polylines.h"
#include "cad/adapter/shapes.h"
#include "cad/adapter/texts.h"
#include "cad/adapter/transforms.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// The bar is as long as the marker's size, which is the full diameter unless the style is Large.
void drawMarkerBar(Drafting& drafting, const CircleMarker& marker, Point centre, Point direction, CallTag tag) {
    const Point half = direction * (marker.size / 2);
    const NewPolyline bar{.points = {centre - half, centre + half},
                          .width = marker.size / 8,
                          .base = marker.base,
                          .angleAboutBase = marker.angle};
    setEntityColourByKind(drafting, cadAddPolyline(drafting, bar, tag), DrawingKind::Bars);
}

} // namespace

void drawCircleMarker(Drafting& drafting, const CircleMarker& marker, CallTag tag) {
    const bool large = marker.style == MarkerStyle::Large;
    const bool scaled = marker.style == MarkerStyle::AtDrawingScale;
    const double radius = large ? 4 * marker.size : marker.size / 2;
    // A marker that is not centred is raised by 0.8 of its radius: size 10 gives radius 5 and a
    // lift of 4. A large one is never raised.
    const Point centre = marker.centre + Point{0, large || marker.centred ? 0 : 0.8 * radius};

    const Handle circle = cadAddCircle(drafting, {centre, radius}, tag, DrawingKind::Bars);
    if (scaled) scaleByDrawingScale(drafting, circle, marker.scaleBase);
    rotateEntityByHandle(drafting.drawing, circle, marker.base, marker.angle);

    if (!isBlank(marker.text)) {
        const double height = 0.75 * radius;
        // The text starts left of and below the centre by fractions of its height: radius 10 gives
        // height 7.5, so 2.25 left and 3.75 down.
        const auto text = cadAddText(drafting, {marker.text, centre - Point{0.3, 0.5} * height, height}, {tag.callNo});
        if (text && scaled) scaleByDrawingScale(drafting, *text, marker.scaleBase);
        return;
    }
    const bool cross = marker.bars == MarkerBars::Cross;
    if (cross || marker.bars == MarkerBars::Vertical) drawMarkerBar(drafting, marker, centre, {0, 1}, tag);
    if (cross || marker.bars == MarkerBars::Horizontal) drawMarkerBar(drafting, marker, centre, {1, 0}, tag);
}

// With p4 10, p5 4, p3 2 and p1 9, a is 6 and first is 1.3 * (9 - 6) = 3.9, so firstTotal is 9.9.
OutlineOffsets outlineGeometryHelper(const OutlineMeasures& measures) {
    const double a = measures.p4 - measures.p5;
    const double b = measures.p6 - measures.p7;
    const double first = 1.3 * (std::max(a + measures.p3, measures.p1) - a);
    const double second = measures.p2 - std::max(measures.p9 + b, measures.p8);
    return {first, second, a + first, b + second};
}

} // namespace torvik
