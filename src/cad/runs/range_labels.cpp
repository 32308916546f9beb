/*
 * Writes the final label texts of a range's runs once the marks of its bar lines are known.
 * Drawing takes the stored records in order, finds the line that each number leads to, builds a
 * text from the two, and puts it beside the run or into a label already drawn. It ends by clearing
 * the numbers and records, so the lines must be merged and marked before it.
 */
#include "cad/runs/range_labels.h"

#include <cmath>

#include "cad/bentbar/bar_label.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

namespace torvik {
namespace {

std::string lengthPart(double drawn, Units units, const Shop& shop) {
    // An imperial length is counted in quarter inches, so 12.5 drawn becomes 50 before it is put
    // into words.
    const double factor = units.imperial() ? 4.0 : 1.0;
    return trimNulls(lenTextShortInches(roundHalfEven(drawn * factor), units, shop)) + lenUnitSuffix(units) + " ";
}

/// The line whose mark labels the run: the first that the run made, or the one that its bars went into.
const BarlineRecord* lineOfRun(int number, const RangeRunLabels& labels, const std::vector<BarlineRecord>& lines) {
    // The first try looks for the number itself, the second for the one that took it over; a merge
    // is followed one step and no further.
    for (int tries = 0; tries < 2; ++tries) {
        for (const BarlineRecord& line : lines)
            if (line.k9 == number) return &line;
        const auto merged = labels.mergedInto.find(number);
        if (merged == labels.mergedInto.end()) return nullptr;
        number = merged->second;
    }
    return nullptr;
}

} // namespace

std::string rangeRunLabelText(const RunLabelRecord& record, const BarlineRecord& line, Units units, const Shop& shop) {
    LabelVariables variables{.labelBarCount = record.label.runLabelQty};
    // A bar without a mark is told by its length, as a drawn bar's label does.
    const std::string named =
        line.mark.blank() ? trimNulls(lenText(line.tagLen, units, shop)) : "MK" + line.mark.trimmed();
    std::string text = bentBarLabelText(named, barSizeNumber(line.szGr.trimmed()), true, line.ep.trimmed(), line.times,
                                        variables, units, shop);
    if (shop.cad.rangBentLabelLength) text += " @ " + lengthPart(record.label.spacing, units, shop);
    if (shop.cad.runLabelLap && record.lapLength > 0) {
        // The text so far may end in a blank, which would stand before the comma.
        if (text.ends_with(' ')) text.pop_back();
        text += ", Lap " + lengthPart(record.lapLength, units, shop);
    }
    return text;
}

void rangBentLabelsDraw(Drafting& drafting, RangeRunLabels& labels, std::vector<BarlineRecord>& lines, Units units,
                        const Shop& shop) {
    const bool labelDrawnWithRun = shop.cad.runLabelStyle && shop.cad.runLabelMode == 'Y';
    for (std::size_t at = 0; at < labels.records.size(); ++at) {
        const RunLabelRecord& record = labels.records[at];
        // Numbers count from 1, so the record at index 0 belongs to `k9` 1. A record that leads to
        // no line is left unlabelled.
        const BarlineRecord* line = lineOfRun(static_cast<int>(at) + 1, labels, lines);
        if (!line) continue;
        const std::string text = rangeRunLabelText(record, *line, units, shop);
        if (!labelDrawnWithRun || record.label.runLabelQty <= 1) placeRunLabelText(drafting, record.label, text);
        if (!record.handle.empty() && drafting.drawing.find(record.handle))
            drafting.drawing.setText(record.handle, text);
    }
    for (BarlineRecord& line : lines) line.k9 = 0;
    labels = {};
}

} // namespace torvik
