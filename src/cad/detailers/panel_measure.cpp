/*
 * Measures a drawn panel outline and what lies inside it, and writes the sizes into the inputs of
 * the panel's line. The outline's box gives the width, its vertices tell a flat top from a peaked
 * one, and the entities inside the box become openings in the order in which the drawing returns
 * them. Lengths are scaled and rounded on the way, and the text returned is either a refusal or a
 * summary.
 */
#include "cad/detailers/panel_measure.h"

#include <algorithm>
#include <cmath>

#include "barlist/functions/panels/panel_inputs.h"
#include "cad/adapter/queries.h"
#include "cad/adapter/tags.h"
#include "cad/geometry/segments.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr int mostRectangles = 4;
// Each is the first of four inputs in a row: width, height, distance from a side and distance from
// the bottom.
constexpr std::array<int, 4> openingInputs{PanelInput::FirstOpening, PanelInput::SecondOpening,
                                           PanelInput::ThirdOpening, PanelInput::FourthOpening};

bool isRectangle(const Entity& entity) {
    const auto* polyline = std::get_if<PolylineShape>(&entity.shape);
    return polyline && polyline->closed && isRectanglePolyline(entity);
}

} // namespace

std::string panlInitFromPolyline(BarlineRecord& panel, const Drawing& drawing, const Handle& outline, Units units,
                                 const Shop& shop) {
    const std::optional<Entity> picked = drawing.find(outline);
    const auto* shape = picked ? std::get_if<PolylineShape>(&picked->shape) : nullptr;
    // Refusing before the first write leaves the line as it was.
    if (!shape || !shape->closed || shape->vertices.size() < 4) return "PANL: Invalid Polyline or Openings was picked";
    // A flat top or a missing opening writes nothing below, so values from an earlier outline
    // would otherwise remain.
    for (int input = 13; input <= 20; ++input) panel.dfInputs.at(input) = 0;
    for (int input = 38; input <= 49; ++input) panel.dfInputs.at(input) = 0;

    const double divisor = units.imperial() ? 4.0 : 1.0;
    // Imperial lengths are stored in quarters of a drawing unit: 10.3 drawn gives 41.2 and is kept
    // as 41.
    const auto stored = [divisor](double drawn) { return roundHalfEven(drawn * divisor); };
    const Box box = drawing.bounds(outline);
    panel.dfInputs.at(PanelInput::Width) = stored(box.width());

    // The top of a peaked panel rises above its eaves, the higher of its two upright sides.
    double leftTop = box.bottom;
    double rightTop = box.bottom;
    Point highest{box.left, box.bottom};
    for (const Vertex& vertex : shape->vertices) {
        const Point at = vertex.at;
        if (nearlyEqualTol(at.x, box.left, 1e-3)) leftTop = std::max(leftTop, at.y);
        if (nearlyEqualTol(at.x, box.right, 1e-3)) rightTop = std::max(rightTop, at.y);
        // Strictly higher, so the first of several equally high vertices gives the peak's place.
        if (at.y > highest.y) highest = at;
    }
    // The lower side counts as the eaves. With sides 30 and 20 high in a box 30 high, the eaves
    // are 20 and the peak is 10, placed at the higher side.
    const double eaves = std::min(leftTop, rightTop) - box.bottom;
    const double peak = box.height() - eaves;
    panel.dfInputs.at(PanelInput::Height) = stored(peak > 1e-3 ? eaves : box.height());
    if (peak > 1e-3) {
        panel.dfInputs.at(PanelInput::PeakHeight) = stored(peak);
        panel.dfInputs.at(PanelInput::PeakFromLeft) = stored(highest.x - box.left);
    }

    int circles = 0;
    int rectangles = 0;
    for (const Handle& handle : drawing.entitiesInside(box)) {
        if (handle == outline || isBarInSection(drawing, handle)) continue;
        const std::optional<Entity> entity = drawing.find(handle);
        if (!entity) continue;
        if (const auto* circle = std::get_if<CircleShape>(&entity->shape)) {
            // Counting goes on past the limit without writing, so that the refusal can give the
            // full number.
            if (++circles > 1) continue;
            panel.dfInputs.at(PanelInput::Radius) = stored(circle->radius);
            panel.dfInputs.at(PanelInput::FourthOpening + 2) = stored(box.right - circle->centre.x);
            panel.dfInputs.at(PanelInput::FourthOpening + 3) = stored(circle->centre.y - box.bottom);
        } else if (isRectangle(*entity)) {
            if (++rectangles > mostRectangles) continue;
            const Box opening = drawing.bounds(handle);
            const int first = openingInputs.at(static_cast<std::size_t>(rectangles - 1));
            // The second and fourth are measured from the right: an opening that ends at 200 in a
            // panel from 0 to 240 gets 40 before scaling.
            const bool fromRight = rectangles % 2 == 0;
            panel.dfInputs.at(first) = stored(opening.width());
            panel.dfInputs.at(first + 1) = stored(opening.height());
            panel.dfInputs.at(first + 2) = stored(fromRight ? box.right - opening.right : opening.left - box.left);
            panel.dfInputs.at(first + 3) = stored(opening.bottom - box.bottom);
        }
    }
    // Width, height and the openings within the limits are already in the line when one of these
    // refusals is returned.
    if (circles > 1) return "Too many Enclosed circles = " + std::to_string(circles);
    if (rectangles > mostRectangles) return "Too many Enclosed rectangles = " + std::to_string(rectangles);
    // The circle's position takes two inputs of the fourth opening, so beside a circle there is
    // room for three rectangles.
    if (circles > 0 && rectangles >= mostRectangles)
        return "Too many Enclosed openings = " + std::to_string(circles + rectangles);
    std::string report = "PANL successfully initialized\r\n\r\nCircular openings = " + std::to_string(circles) +
                         "\r\nRectangular openings = " + std::to_string(rectangles);
    if (peak > 1e-3) report += "\r\nSlope at top of panel, height = " + trimNulls(lenText(stored(peak), units, shop));
    return report;
}

} // namespace torvik
