/*
 * Puts together the texts of the detailing screen: its caption, line count, reports and the rows
 * of the materials pick list. The functions only read their arguments and leave showing the result
 * to the caller.
 */
#include "barlist/grid/screen_texts.h"

#include "core/lengths/conversion.h"
#include "core/shop.h"
#include "core/text/pieces.h"

#include <fmt/core.h>

namespace torvik {

std::string screenCaption(Units units, std::string_view ownStockLapJob, bool smallScreen, const Shop& shop) {
    const std::string caption =
        "Torvik - CAD DETAILING Mode - " + unitModeCaption(units) + " - Macros File=" + shop.macros.macroFileName;
    // Only one ending is used: read-only mode hides the stock and lap file, and that file hides
    // the F12 hint.
    if (shop.settings.readOnlyMode) return caption + "     **** READ ONLY MODE ****";
    if (!isBlank(ownStockLapJob)) return caption + " - Stock/Lap File=" + trimNulls(ownStockLapJob);
    return caption + (smallScreen ? "     Press F12 for Main Screen" : "     Press F12 for Popup Screen");
}

std::string lineCountText(LineNo count) {
    return fmt::format(" {} Line{}", count, pluralSuffix(count));
}

// The recomputed lines are the bent ones without entered lengths: 12 bent and 3 entered give 9.
Message recomputeReport(const RecomputeCounts& counts) {
    return {"Recomputed Tag and Cut Lengths",
            fmt::format("Total Bent Lines ={}\n\nBent Lines with Entered Tag or Cut Length(s) ={}\n\n"
                        "Bent Lines Recomputed ={}\n",
                        counts.bentLines, counts.lengthEnteredLines, counts.bentLines - counts.lengthEnteredLines)};
}

Message scanReport(bool finished) {
    return {"Error and Adjustment Scan", finished ? "All Lines Have been Scanned" : "Error Scan Canceled"};
}

std::vector<MaterialChoice> materialChoices(std::string_view typed, Units units, const Shop& shop) {
    // The match ignores case, and an empty start lets every name through.
    const std::string start = trimUpper(typed);
    std::vector<MaterialChoice> choices;
    for (const SizeName& entry : shop.sizeNames.entries(units.sizes)) {
        const std::string name = trimNulls(entry.code);
        if (!upperCase(name).starts_with(start)) continue;
        // The name gets nine characters, so index 7 exists even for a short one; the bar replaces
        // the eighth character and the description starts at index 9.
        std::string row = fitWidth(name, 9) + trimNulls(entry.description);
        row[7] = '|';
        choices.push_back({trimNulls(safeLeft(name, 6)), row});
    }
    return choices;
}

} // namespace torvik
