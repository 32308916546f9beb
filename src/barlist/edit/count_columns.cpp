/*
 * Handles what is typed into the quantity and the two multiplier columns, which is either a count
 * or a command word. Commands run first and may ask questions, copy lines or work out a count;
 * whatever is left is parsed as a number. Typed and calculated counts end in storeCount, which
 * refuses a bad one and asks for a recompute only when the value differs. The span and spacing
 * command stores its own count, because it may also change the note.
 */
#include "barlist/edit/columns.h"
#include "barlist/edit/drawing_picks.h"
#include "barlist/edit/length_reader.h"
#include "barlist/edit/line_commands.h"
#include "barlist/functions/steel_percent.h"
#include "bends/entry/stock_quantity.h"
#include "core/lines/vary_groups.h"
#include "core/numbers/formula.h"
#include "core/numbers/number_text.h"
#include "core/numbers/quantity_entry.h"
#include "core/numbers/whole_numbers.h"

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

// Bounds what the span and spacing command may put into X or Rq.
constexpr int largestMultiplier = 999;

// Returns a reference, so callers read and replace the count in one step. Each field other than
// Times and Req means the quantity.
std::int32_t& countOfField(CellEdit& edit) {
    return edit.field == Field::Times ? edit.line.times : edit.field == Field::Req ? edit.line.req : edit.line.qty;
}

/// The spacing goes in front of the note where there is room, and takes the place of an earlier spacing.
void addSpacingNote(BarlineRecord& line, const std::string& spacing) {
    const std::string note = line.comment.trimmed();
    if (spacing.empty() || (!note.empty() && spacing.size() + 1 + note.size() > printedNoteWidth)) return;
    // A note that contains SPAC anywhere is replaced whole; another, such as TOP, follows the
    // spacing after one blank.
    line.comment = note.empty() || contains(upperCase(note), "SPAC") ? spacing : spacing + " " + note;
}

EntryEnd enterSpanAndSpacing(CellEdit& edit, EditContext& context) {
    // Callers send every text that begins with SS, so other words, such as SSX, end here with
    // nothing stored.
    if (!sameAsAny(edit.text, {"SS", "SSP"})) return EntryEnd::Drop;
    const SpanSpacing answer = spanSpacingFunction(edit.line, sameText(edit.text, "SSP"), context);
    if (answer.count <= 0) return EntryEnd::Drop;
    // The note is written before the count is tested. A count that is too large is refused, but
    // the line is still recomputed with its new note.
    addSpacingNote(edit.line, answer.note);
    if (answer.count > (edit.field == Field::Qty ? quantityLimit - 1 : largestMultiplier))
        refuseEntry(edit, context.prompter);
    else
        countOfField(edit) = answer.count;
    return EntryEnd::Recompute;
}

EntryEnd storeCount(CellEdit& edit, const ParsedQuantity& count, Prompter& prompter) {
    if (count.refused) return refuseEntry(edit, prompter);
    // The exchange stores the new count and hands back the old: 4 typed over 4 needs no recompute,
    // 6 over 4 does.
    return std::exchange(countOfField(edit), count.value) == count.value ? EntryEnd::Store : EntryEnd::Recompute;
}

EntryEnd storeCalculated(CellEdit& edit, std::optional<int> quantity, Prompter& prompter) {
    if (!quantity) return EntryEnd::Drop;
    // The number goes through the same parser as typed text, so a calculated quantity meets the
    // same refusals.
    return storeCount(edit, parseQuantity(std::to_string(*quantity)), prompter);
}

// The command acts on the range of lines asked for, not on the edited cell, so the typed word is
// dropped at the end.
EntryEnd askVaryGroup(bool clear, EditContext& context) {
    const std::string title = clear ? "Set Lines as NOT a Vary Group" : "Set Lines as a Vary Group";
    const auto askLine = [&](const char* text) {
        return integerFromValue(leadingNumber(context.prompter.inputOrEmpty({title, text, "", Asked::ByCommand})));
    };
    const LineNo first = askLine("Vary Group: Starting Line Number");
    const LineNo last = askLine("Vary Group: Ending Line Number");
    setVaryGroup(context.list.linesToChange(), first, last, clear);
    context.prompter.playNoticeSound();
    return EntryEnd::Drop;
}

EntryEnd runStockCalculator(CellEdit& edit, EditContext& context) {
    return storeCalculated(
        edit, stockQuantityCalculator(edit.line, context.release, context.units(), context.shop, context.prompter),
        context.prompter);
}

EntryEnd runQuantityCalculator(CellEdit& edit, EditContext& context) {
    // Stays 0 when the user declines the pick or cancels it. The calculator gets the one figure
    // for both of its sides.
    Length side = 0;
    if (context.prompter.askYes({"Quantity Calculator", "Pick Area from CAD Drawing?", Icon::None, Buttons::YesNo,
                                 Answer::No, Asked::Always})) {
        if (const auto outline = context.drawing.pickShape("", {}))
            side = reportNetArea(*outline, "Polyline was Picked", context);
    }
    return storeCalculated(edit, context.dialogs.calculateQuantity(edit.line.qty, side, side, context.units()),
                           context.prompter);
}

EntryEnd runSteelCalculator(CellEdit&, EditContext& context) {
    steelConcretePercent(context.units(), context.shop, context.prompter);
    return EntryEnd::Drop;
}

// Serves two words of the table and tells them apart by the cell's text, which enterQuantity has
// already trimmed and put in upper case.
EntryEnd copyNeighbour(CellEdit& edit, EditContext& context) {
    return copyNeighbourLine(edit, edit.text, context.list) ? EntryEnd::Recompute : EntryEnd::Drop;
}

/// None of these words is ever stored: the line keeps its quantity unless the command gives it another.
struct QuantityCommand {
    std::string_view word;
    EntryEnd (*run)(CellEdit&, EditContext&);
};

// A word must match the whole text. One that begins with SS would never be reached here, since
// enterQuantity takes that prefix first.
constexpr QuantityCommand quantityCommands[] = {
    {"VSET", [](CellEdit&, EditContext& context) { return askVaryGroup(false, context); }},
    {"VSETX", [](CellEdit&, EditContext& context) { return askVaryGroup(true, context); }},
    {"LL", copyNeighbour},
    {"NL", copyNeighbour},
    {"QS", runStockCalculator},
    {"Q", runQuantityCalculator},
    {"C", [](CellEdit& edit, EditContext& context) { return transferLines(edit, LineTransfer::Copy, context); }},
    {"M", [](CellEdit& edit, EditContext& context) { return transferLines(edit, LineTransfer::Move, context); }},
    {"V", varyLengths},
    {"MA", runPopupMacro},
    {"CALC", runSteelCalculator},
};

} // namespace

EntryEnd enterQuantity(CellEdit& edit, EditContext& context) {
    edit.text = trimUpper(edit.text);
    // With the apostrophe gone, 'C and C run the same command in this column.
    if (edit.text.starts_with('\'')) edit.text.erase(0, 1);
    if (edit.text.starts_with("SS")) return enterSpanAndSpacing(edit, context);
    const auto* command = std::ranges::find(quantityCommands, edit.text, &QuantityCommand::word);
    if (command != std::end(quantityCommands)) return command->run(edit, context);

    const ParsedQuantity quantity = isFormulaText(edit.text)
                                        ? parseQuantityShape(edit.text, context.shop.settings.divisionQuantityAdd)
                                        : parseQuantity(edit.text);
    return storeCount(edit, quantity, context.prompter);
}

EntryEnd enterMultiplier(CellEdit& edit, EditContext& context) {
    if (trimUpper(edit.text).starts_with("SS")) return enterSpanAndSpacing(edit, context);
    ParsedQuantity count = parseQuantity(trimmedView(edit.text));
    // A multiplier must also come back unchanged from integerFromValue, a test that quantities do
    // not have to pass.
    count.refused = count.refused || integerFromValue(count.value) != count.value;
    return storeCount(edit, count, context.prompter);
}

} // namespace torvik
