#include "barlist/edit/function_entry.h"

#include "barlist/edit/drawing_picks.h"
#include "barlist/edit/function_initialisation.h"
#include "barlist/edit/function_structure.h"
#include "barlist/edit/length_reader.h"
#include "barlist/functions/function_group.h"
#include "barlist/functions/inputs.h"
#include "barlist/functions/popup/function_popup.h"
#include "barlist/functions/prompts/prompt.h"
#include "barlist/list/call_numbers.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/whole_numbers.h"

#include <algorithm>

namespace torvik {
namespace {

bool isInsideFunctionGroup(const BarList& list, LineNo line) {
    return line > 1 && line < list.size() && list[line - 1].functionGroup > 0 &&
           list[line - 1].functionGroup == list[line + 1].functionGroup;
}

bool hasSpiralQuantity(BarlineRecord& line, Prompter& prompter) {
    if (line.qty == 0)
        line.qty = integerFromText(
            prompter.inputOrEmpty({"Detailing Functions", line.code.trimmed() + " Enter quantity of bars"}));
    return line.qty != 0;
}

/// An element whose answers ask for its drawing: its outline at a picked point and, with 2, its bars too.
void drawElementAsked(LineNo number, EditContext& context) {
    const BarlineRecord& line = context.list[number];
    const FunctionCode code = functionCodeOf(line);
    if (!fcnIndexIsElement(code) || line.callNo < 1) return;
    const int choice = line.dfInputs.at(drawChoiceInput(code));
    if ((choice != 1 && choice != 2) || !context.drawing.offers(DrawingCommand::DrawStructure)) return;
    const auto placement = pickStructurePlacement(code, context);
    if (!placement) return;
    drawStructure(number, {.suffix = choice == 2 ? StructureSuffix::DD : StructureSuffix::D, .placement = placement},
                  context);
}

/// Puts the answered line and its bars into the list, and returns the last line of them. Nothing when the answers
/// make no bars.
std::optional<LineNo> takeAnswers(LineNo number, const BarlineRecord& answered, const FunctionStructure& asked,
                                  EditContext& context) {
    BarList& list = context.list;
    // Bars already drawn are laid again from the new answers, in the drawing as in the list.
    const FunctionStructure structure = structureAskedAgain(answered, asked, context.contents.companions);
    if (structure.drawsBars() && functionCodeOf(answered) == FunctionCode::Rang) {
        // A range's bars are those that the drawing turns out to take; every other line makes its own.
        list[number] = answered;
        if (answered.callNo == 0) list[number].callNo = callNoAfter(callNoHigh(list));
        return number + drawStructure(number, structure, context);
    }
    const auto group = functionLineRegenerate(list, number, answered, context.release, context.units(), context.shop,
                                              context.prompter);
    if (!group) return std::nullopt;
    drawStructure(number, structure, context);
    drawElementAsked(number, context);
    return group->last;
}

void noteStaleCallout(const BarlineRecord& opened, const BarlineRecord& line, EditContext& context) {
    const FunctionCode code = functionCodeOf(line);
    const bool asksForDrawing = fcnIndexIsElement(code) && line.dfInputs.at(drawChoiceInput(code)) > 0;
    const bool changed =
        line.dfInputs != opened.dfInputs || line.dim != opened.dim || line.commentExpanded != opened.commentExpanded;
    if (asksForDrawing ? context.drawing.offers(DrawingCommand::DrawStructure) : changed && opened.callNo > 0)
        context.pending.changedFunctionCallNo = line.callNo;
}

/// False when the detailer drops the answers. Answers that make no bars come up again, to be corrected.
bool askInputs(CellEdit& edit, FunctionStructure structure, EditContext& context) {
    proposeInputs(edit.line, structure, context);
    context.list[edit.number] = edit.line;
    FunctionPopup popup(edit.line, context.release, context.units(), context.shop);
    popup.setLengthCalculator([&context] { return lengthCalculator("--", context).length; });
    while (context.dialogs.askFunctionInputs(edit.number, popup)) {
        const auto last = takeAnswers(edit.number, popup.line(), structure, context);
        if (!last) continue;
        noteStaleCallout(edit.line, context.list[edit.number], context);
        const bool isRange = functionCodeOf(edit.line) == FunctionCode::Rang;
        edit.outcome.cursor = isRange ? Cell{edit.number, Field::Qty} : Cell{*last + 1, Field::Code};
        return true;
    }
    edit.outcome.cursor = Cell{edit.number, Field::Code};
    return false;
}

void clearStockAndLapInputs(BarlineRecord& line, Units units, const Shop& shop) {
    for (const Prompt& prompt : promptsOf(functionCodeOf(line))) {
        const bool followsSize = prompt.dash.rule == InputDefault::Stock || prompt.dash.rule == InputDefault::Lap;
        if (followsSize && prompt.dash.size.first == SizeInput::ownSize)
            storeInputValue(line, prompt.input, 0, units, shop);
    }
}

} // namespace

EntryEnd enterFunction(CellEdit& edit, EditContext& context) {
    const Prompter::CommandInputs prompts(context.prompter);
    BarlineRecord& line = edit.line;
    const FunctionCode code = functionCodeOf(line);
    if (isInsideFunctionGroup(context.list, edit.number)) {
        // What was typed for the code's prompts has no prompt to go to.
        Prompter::CommandTyping typing(context.prompter);
        typing.giveUp();
        context.prompter.playErrorSound();
        context.prompter.tell({"Function code not allowed here",
                               "Function code is not allowed in the middle of another function group!", Icon::Error});
        return EntryEnd::Drop;
    }
    if (code == FunctionCode::Sprl && !hasSpiralQuantity(line, context.prompter)) return EntryEnd::Recompute;

    std::optional<FunctionStructure> structure = FunctionStructure{};
    if (fcnIndexIsElement(code))
        initialiseFunctionLine(edit, context);
    else if (line.szGr.blank())
        structure = askSizeAndStructure(edit, context);
    if (!structure) return EntryEnd::Recompute;

    // A bar gives up its line only to a function that is carried through.
    const BarlineRecord before = context.list[edit.number];
    if (!askInputs(edit, *structure, context) && lineIsActive(before, context.shop)) context.list[edit.number] = before;
    return EntryEnd::Drop;
}

EntryEnd changeFunctionSize(CellEdit& edit, EditContext& context) {
    const Prompter::CommandInputs prompts(context.prompter);
    const FunctionCode code = functionCodeOf(edit.line);
    const BarlineRecord before = edit.line;
    edit.line.szGr = "";
    if (fcnIndexIsElement(code) || code == FunctionCode::Comment) return EntryEnd::Store;

    const auto structure = askSizeAndStructure(edit, context);
    if (!structure) return EntryEnd::Drop;
    clearStockAndLapInputs(edit.line, context.units(), context.shop);
    // Unless its bars are generated anew, the line must go on describing the old ones.
    if (!askInputs(edit, *structure, context)) context.list[edit.number] = before;
    return EntryEnd::Drop;
}

} // namespace torvik
