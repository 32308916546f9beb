/*
 * Asks for a quantity, a size and a formula in one line of text, and puts the bars made from them
 * in place of the line being edited. The prompt carries help taken from the shop's macro table,
 * adapted to the list's units. The answer is checked and turned into bars before the list is
 * touched, so a bad one leaves both the list and the line unchanged.
 */
#include "barlist/edit/line_commands.h"
#include "barlist/functions/macros.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/quantity_entry.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/pieces.h"

#include <fmt/core.h>

namespace torvik {
namespace {

// The help is that of the macros file, whose entries 13 to 28 explain how formulas are written.
constexpr int firstHelpEntry = 13;
constexpr int imperialHelpEntry = 19;
constexpr int metricHelpEntry = 20;
constexpr int examplesHeadingEntry = 22;
constexpr int lastHelpEntry = 28;

std::string helpLine(int entry, Units units, const MacroTable& macros) {
    // In a metric list, entry 19 gives way to the metric statement; in an imperial list, entry 20
    // gives way to the imperial one. The other entry of the pair keeps its text from the table.
    if (units.metric() && entry == imperialHelpEntry) return "METRIC File: ALL lengths are assumed to be METRIC";
    if (units.imperial() && entry == metricHelpEntry) return "IMPERIAL File: ALL lengths are assumed to be IMPERIAL";
    if (entry == lastHelpEntry) return "S90+SQRT([5-0]X[5-0]-[4-0]X[4-0])";

    // The table must hold this entry, since its note is read straight away.
    std::string note = trimNulls(macros.find(entry)->usageNote());
    // Entries 23 to 27 go on to the loop below, where L1 becomes [19-01] and L2 becomes [29-02].
    // The inserted text has no L in it, so later rounds leave it alone.
    if (entry == examplesHeadingEntry) return replaceAll(note, "of Macro", "of Pop-Up Macro");
    // A formula that is used once has its lengths written out.
    for (int length = 1; entry > examplesHeadingEntry && length <= 5; ++length)
        note = replaceAll(note, fmt::format("L{}", length), fmt::format("[{0}9-0{0}]", length));
    return note;
}

std::string macroPrompt(Units units, const MacroTable& macros) {
    const std::string request = "Enter Qty, Size, Formula (separate with commas)\nexample: 22,4,S90+1.33X[23-6]+48D\n";
    std::string text = request + "\n";
    for (int entry = firstHelpEntry; entry <= lastHelpEntry; ++entry) text += helpLine(entry, units, macros) + "\n";
    return text + std::string(40, '_') + "\n\n" + request;
}

GeneratedLines barsOfAnswer(const std::string& answer, BarlineRecord bars, EditContext& context) {
    std::vector<std::string> parts = splitCommaList(answer);
    // Makes sure of three parts: missing ones become empty and extra ones are cut off. The answer
    // 22,4 therefore has an empty formula and is refused below.
    parts.resize(3);
    const int quantity = leadingWholeNumber(parts[0]);
    bars.szGr = trimUpper(parts[1]);
    // The quantity must be at least 1 and below the limit, which is itself refused. An index of 0
    // stands for a size that is not found.
    if (quantity < 1 || quantity >= quantityLimit || isBlank(parts[2]) ||
        materialIndex(bars.szGr, context.units(), context.shop) == 0)
        return {.refusal = "This pop-up macro has an invalid qty or size\n" + answer};
    return popupMacroLines(trimmedView(parts[2]), quantity, bars, context.release, context.units(), context.shop);
}

} // namespace

EntryEnd runPopupMacro(CellEdit& edit, EditContext& context) {
    // Set before anything can fail, so that an empty answer or an error leaves the cursor on the
    // quantity.
    edit.outcome.cursor = Cell{edit.number, Field::Qty};
    const std::string answer = context.prompter.inputOrEmpty(
        {"Pop-Up Macro Formula", macroPrompt(context.units(), context.shop.macros), "", Asked::ByCommand});
    if (isBlank(answer)) return EntryEnd::Drop;

    GeneratedLines made = barsOfAnswer(answer, edit.line, context);
    // No lines means failure, whether the answer was refused or the formula gave no bars, and the
    // reason travels in the same result.
    if (made.lines.empty()) {
        context.prompter.playErrorSound();
        context.prompter.tell({"Pop-Up Macro Formula Error", made.refusal});
        return EntryEnd::Drop;
    }
    for (BarlineRecord& bar : made.lines) bar.plusMinus = edit.line.plusMinus;
    context.list.replaceRange(edit.number, edit.number, std::move(made.lines));
    // One line may have become several. The edit takes up the first of them, as it would otherwise
    // go on holding the line that was replaced.
    edit.line = context.list[edit.number];
    edit.outcome.cursor->field = lineIsBent(edit.line) ? Field::CutLen : Field::Type;
    return EntryEnd::Recompute;
}

} // namespace torvik
