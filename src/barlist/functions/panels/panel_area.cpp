#include "barlist/functions/panels/panel_area.h"

#include "barlist/functions/panels/panel_openings.h"
#include "barlist/totals/line_quantities.h"
#include "barlist/totals/weighing.h"
#include "core/lengths/conversion.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"

#include <cmath>

namespace torvik {
namespace {

constexpr int peakInput = 48;

/// In the square of the job's length unit.
double netFace(const BarlineRecord& panel) {
    const double width = panel.dfInputs[1];
    const double height = panel.dfInputs[2];
    double face = width * height + (panel.dfInputs[peakInput] > 0 ? width * panel.dfInputs[peakInput] / 2 : 0);
    if (height == 0) return face;
    for (const PanelOpening& opening : panelOpenings(panel)) {
        if (!opening.knockout) face -= opening.width * opening.height * (opening.round ? tradePi / 4 : 1);
    }
    return face;
}

std::string squareFeetText(double area) {
    return " Total Square Feet = " + formatNumberText(std::floor(area), "##,###,###");
}

} // namespace

double panelArea(const BarlineRecord& panel, Units units) {
    BarlineRecord counted = panel;
    if (!units.estimating()) {
        counted.estMult = 1;
        counted.plusMinus = "";
    }
    const double inch = units.imperial() ? quartersPerInch : mmPerInch;
    return lineMultiplier(counted) * (netFace(panel) / (inch * inch)) / 144;
}

std::string panelGridAreaTotals(std::span<const BarlineRecord> lines, Units units) {
    double panels = 0;
    double grids = 0;
    for (const BarlineRecord& line : lines) {
        if (sameText(line.code, "PANL")) panels += panelArea(line, units);
        if (sameAsAny(line.code, {"GRID", "GRIX"})) grids += functionAreaSquareFeet(line, units);
    }
    std::vector<std::string> totals;
    if (panels != 0) totals.push_back("Panels" + squareFeetText(panels));
    if (grids != 0) totals.push_back("Grid/Grix" + squareFeetText(grids));
    return join(totals, "\n\n");
}

} // namespace torvik
