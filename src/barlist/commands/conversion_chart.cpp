/*
 * Builds one chart from a comma-separated entry, choosing the direction of conversion for each
 * item by itself, and shows it in a single box.
 */
#include "barlist/commands/conversion_chart.h"

#include "core/doors/prompter.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/text/pieces.h"
#include "core/text/text.h"

namespace torvik {

void showLengthConversionChart(Units units, const Shop& shop, Prompter& prompter, const TypedLengthReader& read) {
    const Units imperial = units.with(LengthUnit::Imperial);
    const Units metric = units.with(LengthUnit::Metric);
    const std::string typed =
        prompter.inputOrEmpty({"Convert Imperial Length to/from Metric",
                               "Enter one or more lengths (separate with comma)", "", Asked::ByCommand});

    std::string chart;
    for (const std::string& item : splitCommaList(typed)) {
        // "5-6" is thus read as imperial and "1500" as millimetres, even within one entry.
        if (contains(item, '.') || contains(item, '-')) {
            chart += item + "  =  " + lenText(quartersToExactMm(read(item, imperial)), metric, shop) + " mm\n\n";
        } else {
            // Rounds to whole quarter-inches: 1500 mm is 236.2 quarters, which becomes 236, or 59
            // inches.
            const Length quarters = roundHalfEven(read(item, metric) * inchesPerMm * quartersPerInch);
            chart += item + " mm  =  " + lenText(quarters, imperial, shop) + "\n\n";
        }
    }
    // Without any item there is no box at all.
    if (!chart.empty()) prompter.tell({"Length Conversion Chart", chart});
}

} // namespace torvik
