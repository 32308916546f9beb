/*
 * Takes what was typed into the tag or cut length column and writes it to the edited line, along
 * with the mark that says it was entered. The text is read first, as a special entry, through the
 * calculator or as a typed length; a weight in the tag column then has its length worked out from
 * the bar size. The result tells the caller to drop the entry, store it or recompute.
 */
#include "barlist/edit/columns.h"
#include "barlist/edit/length_reader.h"
#include "bends/entry/length_entry.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"

namespace torvik {
namespace {

constexpr Length longestMillimetres = 999'999;
constexpr Length longestFeet = 9'999;

/// Of the special entries these columns know diameters (48D) and inches (-6I), but neither hooks nor laps.
LengthReading readLength(const CellEdit& edit, EditContext& context) {
    const std::string text = trimUpper(edit.text);
    // An empty text fails ends_with first, so size() - 1 is not reached with a size of 0.
    const bool diameters = text.ends_with('D') && isNumericText(text.substr(0, text.size() - 1));
    const bool inches = text.starts_with('-') && text.ends_with('I');
    if (diameters || inches) {
        const EntryBar bar = entryBarOf(edit.line, context.release, context.units());
        if (const auto length = specialLength(text, bar, false, context.units(), context.shop)) return {length};
    }
    return lengthCalculator(text, context);
}

/// W30 is as much of the line's bar as weighs 30 pounds, and W30K or W30KG as much as weighs 30 kilograms.
Length lengthOfWeight(const std::string& entry, const BarlineRecord& line, EditContext& context) {
    const Units units = context.units();
    Length length = lengthForWeight(leadingNumber(entry.substr(1)), line.szGr, units, context.shop);
    // The length so far is for pounds. A kilogram is more, so the division makes W30K about 2.2
    // times as long as W30.
    if (entry.ends_with('K') || entry.ends_with("KG")) length = roundHalfEven(length / kilogramsPerPound);
    if (units.metric()) length = quartersToExactMm(length);
    // Whole feet are compared, so 9999 feet and some inches still pass. Anything longer beeps and
    // gives 0.
    if (units.metric() ? length <= longestMillimetres : length / quartersPerFoot <= longestFeet) return length;
    context.prompter.play(Sound::Beep);
    return 0;
}

} // namespace

EntryEnd enterLength(CellEdit& edit, EditContext& context) {
    const LengthReading reading = readLength(edit, context);
    edit.outcome.refused = reading.refused;
    if (!reading.length) return EntryEnd::Drop;

    BarlineRecord& line = edit.line;
    const bool isTag = edit.field == Field::TagLen;
    Length& length = isTag ? line.tagLen : line.cutLen;
    Flag16& entered = isTag ? line.tagLenEntered : line.cutLenEntered;
    const std::string text = trimUpper(edit.text);
    const bool isWeight =
        isTag && text.size() > 1 && text.starts_with('W') && findMaterial(line.szGr, context.units(), context.shop);
    // Typing a bent bar's computed length over itself fixes it.
    const bool fixesLength = length != 0 && !entered && lineIsBent(line);
    // For a weight the reading is not the bar's length, so an equal number here proves nothing and
    // the length is still worked out.
    if (*reading.length == length && !isWeight && !fixesLength) return EntryEnd::Store;

    length = isWeight ? lengthOfWeight(text, line, context) : *reading.length;
    entered = *reading.length != 0;
    edit.markDataChanged = true;
    return EntryEnd::Recompute;
}

} // namespace torvik
