/*
 * Builds the printed text of an accessory line, and turns a plain material line into the free
 * accessory line that such text is made from. accessoryQtyText() fills the description, units and
 * pounds on a copy; accessoryLineText() reads those same fields along with the piece count, so a
 * converted line can be handed straight to it.
 */
#include "core/lines/accessories.h"

#include "core/lengths/conversion.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <fmt/core.h>

namespace torvik {

std::string accessoryLineText(const BarlineRecord& line, bool ownUnit, bool showWeight, Units units, const Shop& shop) {
    const bool labelled = !shop.settings.accessoryNoLabel;
    const std::string gap(labelled ? 0 : 7, ' ');
    std::string text = labelled ? "Accessories: " : gap;
    if (line.qty != 0) text += signedNumberText(lineTotalPieces(line));
    text += " " + gap + line.accUnits.trimmed() + " " + gap + line.accDesc.trimmed();
    if (!showWeight || line.accLbs == 0) return text;

    // Two flags pick the unit: kilograms for a metric job in its own unit or an imperial job in
    // the other one. The stored weight is in pounds, so 120 is shown as 54 KG, rounded down.
    const bool kilograms = ownUnit == units.metric();
    return text + " " + gap +
           (kilograms ? fmt::format(" ({} KG)", floorToInt(line.accLbs * kilogramsPerPound))
                      : fmt::format(" ({} LBS)", line.accLbs));
}

BarlineRecord accessoryQtyText(const BarlineRecord& line, double pounds, Units units, const Shop& shop) {
    const bool plain = line.tagLen == 0 && line.mark.blank() && !lineIsBent(line);
    if (!plain || lineIsAcc(line) || !lineIsAccessory(line, units, shop)) return line;

    BarlineRecord accessory = line;
    accessory.szGr = "ACC";
    accessory.accDesc = sizeGradeLookup(line.szGr, "", units, shop).material;
    accessory.accLbs = roundHalfEven(pounds);

    // Looked up by the original line's size, since the copy's already reads ACC.
    const int index = materialIndex(line.szGr, units, shop);
    const MaterialRecord* material = materialAt(index, shop);
    const std::string factor = material ? material->wtFactor.trimmed() : "";
    if (factor == "Q" || factor == "B") accessory.accUnits = "Pcs";
    if (factor == "F") accessory.accUnits = "LF";
    if (factor == "B") {
        const std::string withBags =
            fmt::format("{}  {} bags", accessory.accDesc.trimmed(), bagCount(lineTotalPieces(line), index, shop));
        // When the text would not stay below the field's width, the bag count is left off rather
        // than cut short.
        if (withBags.size() < accessory.accDesc.width) accessory.accDesc = withBags;
    }
    return accessory;
}

} // namespace torvik
