/*
 * Works out piece counts and mesh areas of bar lines, and tells what kinds of line a list holds.
 * Areas are in square feet whatever the job's units, and the sheet count is the line's area
 * divided by the area of one piece.
 */
#include "barlist/totals/line_quantities.h"

#include "bends/catalogue/bend_code.h"
#include "core/lengths/conversion.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

double squareFeetPerPiece(const BarlineRecord& line, Units units, const Shop& shop) {
    const int material = materialIndex(line.szGr, units, shop);
    return trimUpper(line.szGr).starts_with('R') ? meshRollSqFt(material, shop) : meshSheetSqFt(material, shop);
}

} // namespace

int countZeroQtyLines(std::span<const BarlineRecord> lines, Units units) {
    // Cutting the list at its last used line keeps the empty lines behind it out of the count.
    return narrowToInt32(std::ranges::count(lines.first(lastUsedBarLine(lines, units)), 0.0, lineTotalPieces));
}

double lineUnitQuantity(const BarlineRecord& line, Units units, const Shop& shop) {
    if (functionCodeOf(line) != FunctionCode::Mesh)
        return lineTotalPieces(line) * squareFeetPerPiece(line, units, shop);
    // The allowance comes off at both ends of each side, before the conversion to feet. Sides of
    // 20 and 10 feet with 1 foot per edge leave 18 by 8, or 144 square feet; 5 percent added makes
    // 151.2, before the line's multiplier.
    const double bothEdges = 2.0 * line.dfInputs[4];
    const double area =
        feetOfLength(line.dfInputs[1] - bothEdges, units) * feetOfLength(line.dfInputs[2] - bothEdges, units);
    const double addedPercent = line.dfInputs[3];
    return area * (1 + addedPercent / 100) * lineMultiplier(line);
}

double meshSheetCount(const BarlineRecord& line, Units units, const Shop& shop) {
    const double perPiece = squareFeetPerPiece(line, units, shop);
    // The result is not rounded: 151.2 square feet in sheets of 40 give 3.78.
    return perPiece == 0 ? 0 : lineUnitQuantity(line, units, shop) / perPiece;
}

LineKinds scanLineKinds(std::span<const BarlineRecord> lines, const Shop& shop) {
    LineKinds kinds;
    for (const BarlineRecord& line : lines) {
        if (!lineIsActive(line, shop)) continue;
        // Bentness is asked of rebar only, so a line sets exactly one flag, though a list may set
        // all three.
        if (!lineIsRebar(line, shop))
            kinds.hasOther = true;
        else
            (lineIsBent(line) ? kinds.hasBent : kinds.hasStraight) = true;
    }
    return kinds;
}

bool lineNeedsPrep(const BarlineRecord& line, const Shop& shop) {
    return lineIsRebar(line, shop) && (!line.lab.blank() || isSpecialTypeCode(line.typ));
}

bool cutOptionImperial(Units units, const Shop& shop) {
    // Either style turns the answer to false, even with the mode on and the job imperial.
    const bool metricStyle = shop.settings.customerStyle101 || shop.settings.customerStyle102;
    return shop.cutOptions.cutOptionMode && units.imperial() && !metricStyle;
}

} // namespace torvik
