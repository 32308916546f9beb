/*
 * Works out the areas of panels and grids in square feet and joins them into a text of totals.
 * Panels go through panelArea(), which allows for peaks and openings, and grids through
 * functionAreaSquareFeet(), a plain rectangle.
 */
#include "barlist/functions/panels/panel_area.h"

#include <cmath>

#include "barlist/functions/panels/panel_inputs.h"
#include "barlist/functions/panels/panel_openings.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"

namespace torvik {

double panelArea(const BarlineRecord& panel, Units units) {
    const double width = panel.dfInputs[PanelInput::Width];
    const double height = panel.dfInputs[PanelInput::Height];
    // A peak adds a triangle: 40 wide, 10 high and a peak of 4 give 40 * 12 = 480. A negative peak
    // counts as none.
    double area = width * (height + std::max(panel.dfInputs[PanelInput::PeakHeight], 0) / 2.0);
    for (const PanelOpening& opening : panelOpenings(panel)) {
        if (height != 0 && !opening.knockout)
            area -= opening.width * opening.height * (opening.round ? tradePi / 4 : 1);
    }

    // Works on a copy with a quantity of 1, so the line's own quantity does not enter the area;
    // outside estimates its estimating fields are neutralized too.
    BarlineRecord one = panel;
    one.qty = 1;
    if (!units.estimating()) {
        one.estMult = 1;
        one.plusMinus = "";
    }
    const double foot = units.imperial() ? quartersPerFoot : 12 * mmPerInch;
    return lineTotalPieces(one) * area / (foot * foot);
}

double functionAreaSquareFeet(const BarlineRecord& line, Units units) {
    return feetOfLength(line.dfInputs[1], units) * feetOfLength(line.dfInputs[2], units) * lineMultiplier(line);
}

std::string panelGridAreaTotals(std::span<const BarlineRecord> lines, Units units) {
    double panels = 0;
    double grids = 0;
    for (const BarlineRecord& line : lines) {
        if (sameText(line.code, "PANL")) panels += panelArea(line, units);
        if (sameAsAny(line.code, {"GRID", "GRIX"})) grids += functionAreaSquareFeet(line, units);
    }
    std::vector<std::string> totals;
    for (const auto& [name, area] : {std::pair("Panels", panels), std::pair("Grid/Grix", grids)}) {
        // Rounds down only after adding up, so two panels of 10.6 show 21. A total of 0 is left
        // out, and without any the text is empty.
        if (area != 0)
            totals.push_back(name + (" Total Square Feet = " + formatNumberText(std::floor(area), "##,###,###")));
    }
    return join(totals, "\n\n");
}

} // namespace torvik
