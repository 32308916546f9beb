/*
 * Takes the vertical bars that the column function lays out and turns them into circles, labels
 * and paths in drawing units. The column's own bars come first, then the dowels of the column
 * above, both through the same helper.
 */
#include "cad/detailers/column_section.h"

#include "barlist/functions/columns/vertical_bars.h"
#include "barlist/functions/element_inputs.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {

std::vector<ColumnBarDrawn> columnBarsDrawn(const BarlineRecord& column, Point base, Units units, const Shop& shop) {
    const ColmInputs inputs = colmInputsUnpack(column, units, shop);
    // Both counts must reach 2, or nothing is laid out or drawn.
    if (inputs.n < 2 || inputs.m < 2) return {};
    const ColumnVerticalBars bars = colmVerticalBarsLaidOut(inputs, units, shop);
    // Imperial positions are divided by 4, so 48 becomes 12; metric ones stay. The base shifts x
    // and y but not z.
    const double divisor = units.imperial() ? 4.0 : 1.0;
    const auto drawn = [&](Point at) {
        return Point{base.x + at.x / divisor, base.y + at.y / divisor, at.z / divisor};
    };

    std::vector<ColumnBarDrawn> drawnBars;
    const auto add = [&](const ColumnBarPosition& bar, Point at, bool dowel) {
        // A bar without a label or a path is left out.
        if (bar.label.empty() || bar.points.empty()) return;
        ColumnBarDrawn& made = drawnBars.emplace_back();
        const Point centre = drawn(at);
        made.section = {{centre.x, centre.y}, lengthToDrawingUnits(bar.size, units) / 2};
        made.label = bar.label;
        for (const Point& point : bar.points) {
            // Compared after conversion with the last point kept, so a repeated point adds no
            // segment of zero length.
            if (made.path.empty() || drawn(point) != made.path.back()) made.path.push_back(drawn(point));
        }
        made.dowel = dowel;
    };
    for (const ColumnBarPosition& bar : bars.column) add(bar, {bar.x, bar.y}, false);
    // A dowel stands where its bar above does.
    for (const ColumnBarPosition& bar : bars.above) {
        if (bar.kind == ColumnBarKind::Dowel) add(bar, bar.points.front(), true);
    }
    return drawnBars;
}

} // namespace torvik
