/*
 * Carries what is typed in the bar list into the list's lines. A typed cell travels as a CellEdit
 * with a copy of its line: enterColumn hands it to the rule of its column, and the EntryEnd that
 * comes back tells endEntry whether to drop the copy, store it, or store and recompute it. The
 * popup's dimensions are stored one by one and go through endEntry once, at the end. All methods
 * work on the one EditContext in State, where a changed callout's number waits between calls.
 */
#include "barlist/edit/edit_engine.h"

#include "barlist/check/same_mark.h"
#include "barlist/edit/columns.h"
#include "barlist/edit/dimension_entry.h"
#include "barlist/edit/length_reader.h"
#include "barlist/edit/line_above.h"
#include "barlist/edit/list_scan.h"
#include "barlist/edit/row_leave.h"
#include "barlist/functions/compute.h"
#include "barlist/functions/listing.h"
#include "barlist/list/shorthand.h"
#include "bends/lengths/compute_line.h"
#include "bends/letters/letters.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"

#include <algorithm>

namespace torvik {
namespace {

/// What a function line generates is not typed over. Blanking its size is how the detailer asks for another.
bool isLocked(const CellEdit& edit) {
    if (!lineHasFcnCode(edit.line)) return false;
    if (edit.field == Field::Size) return !isBlank(edit.text);
    return edit.field == Field::Qty || edit.field == Field::TagLen || edit.field == Field::Mark ||
           edit.field == Field::Type;
}

EntryEnd enterColumn(CellEdit& edit, EditContext& context) {
    // The lock is tested before any column's rule runs, because those rules may change the list
    // themselves. Blanking a locked cell or retyping what it shows is dropped without a word; any
    // other text is refused.
    if (isLocked(edit)) {
        const auto held = lineColumnText(edit.line, edit.field, context.units(), context.shop);
        const bool harmless = isBlank(edit.text) || sameText(edit.text, held.value_or(""));
        return harmless ? EntryEnd::Drop : refuseEntry(edit, context.prompter);
    }
    // The switch has no case for dimensions, so without this line they would be entered as plain
    // fields.
    if (dimOf(edit.field)) return enterGridDimension(edit, context);
    switch (edit.field) {
    case Field::Labour: return enterLabour(edit, context);
    case Field::Coating: return enterCoating(edit, context);
    case Field::Times:
    case Field::Req: return enterMultiplier(edit, context);
    case Field::Code: return enterCode(edit, context);
    case Field::Qty: return enterQuantity(edit, context);
    case Field::Size: return enterSize(edit, context);
    case Field::TagLen:
    case Field::CutLen: return enterLength(edit, context);
    case Field::Mark: return enterMark(edit, context);
    case Field::Type: return enterBendType(edit, context);
    default: return enterPlainField(edit, context);
    }
}

/// Some shops' printouts have J, O, H and K where the note would stand.
void moveNoteBelow(CellEdit& edit, EditContext& context) {
    BarList& list = context.list;
    const LineNo number = edit.number;
    if (context.shop.settings.commentStaysOnLine || list[number].comment.blank() || !lineHasJohkDims(list[number]))
        return;
    // The note is copied out before the insertion, and the line is looked up by number again after
    // it, so no reference into the list has to survive the insertion.
    BarlineRecord noteLine;
    noteLine.comment = list[number].comment;
    list.insertLines(number + 1, {noteLine});
    list[number].comment = "";
    list[number].noteOnNextLine = true;
    copyFieldsFromLineAbove(number + 1, context);
    context.prompter.play(Sound::Beep);
    if (number + 1 == list.size()) edit.outcome.linesAddedBelow = 1;
}

void endEntry(CellEdit& edit, EntryEnd end, EditContext& context) {
    if (end == EntryEnd::Drop) return;
    context.list[edit.number] = edit.line;
    if (end == EntryEnd::Store) return;
    // The computed line goes into the list but not back into edit.line, so the steps after this
    // one must read the list by number.
    context.list[edit.number] = computeBarLine(edit.line, context.units(), context.shop, context.prompter).line;
    if (edit.markDataChanged) keepMarkConsistent(edit.number, context);
    moveNoteBelow(edit, context);
}

/// The F column is in no callout, and a function line's callout follows its inputs.
bool showsInCallout(const BarlineRecord& line, Field field) {
    // The line is judged as it stands after the entry: a callout number of 0 means it has none,
    // and an entry in the code column counts only if it left the code blank.
    return line.callNo != 0 && field != Field::Fab && (field != Field::Code || line.code.blank());
}

} // namespace

struct EditEngine::State {
    EditContext context;
};

// The four references fill the context's first members in their declared order, and its other
// references are then bound through them, so all four objects must outlive the engine.
EditEngine::EditEngine(ReleaseContents& release, Workstation& workstation, EntryDialogs& dialogs, DrawingLink& drawing)
    : state_(new State{{release, workstation, dialogs, drawing}}) {}

// Defined below State, so that the type is complete where the members are destroyed.
EditEngine::~EditEngine() = default;

void EditEngine::startRelease() {
    // Only the pending work is dropped; the mark habits, mark numbers and last rotation stay.
    state_->context.pending = {};
}

EditOutcome EditEngine::edit(LineNo line, Field field, std::string_view typed, const MaterialPick& pick) {
    EditContext& context = state_->context;
    BarList& list = context.list;
    // Typing on the row just past the end, 13 in a list of 12, makes that line first, since the
    // copy below needs it to exist.
    if (line == list.size() + 1) list.resetTotalLines(line);
    context.contents.edited = true;
    context.pending.disputedMark.clear();

    CellEdit edit{line, field, rTrimNulls(typed), list[line], pick};
    if (edit.text == ".." && line > 1)
        edit.text = lineColumnText(list[line - 1], field, context.units(), context.shop).value_or(edit.text);
    const EntryEnd end = enterColumn(edit, context);
    endEntry(edit, end, context);

    // One number is held, so a later changed callout replaces an earlier one, while an entry that
    // shows in no callout leaves it standing.
    if (end != EntryEnd::Drop && showsInCallout(list[edit.number], field))
        context.pending.changedCallNo = list[edit.number].callNo;
    return edit.outcome;
}

void EditEngine::setComment(LineNo line, std::string_view typed) {
    EditContext& context = state_->context;
    BarlineRecord& record = context.list[line];
    if (!lineIsNote(record) || fcnIndexIsElement(functionCodeOf(record))) return;

    std::string text = rTrimNulls(typed);
    if (context.shop.settings.commentShorthand && contains(text, '\\')) text = shorthandMaybe(text, context.shop);
    // The record is a reference into the list and is rewritten in place, so this copy is all that
    // can tell afterwards whether anything changed.
    const BarlineRecord before = record;
    clearLineKeepKeys(record);
    record.code = "C";
    record.commentExpanded = text;
    if (record != before) context.contents.edited = true;
    if (record.callNo > 0 && rTrimNulls(record.commentExpanded) != rTrimNulls(before.commentExpanded))
        context.pending.changedCallNo = record.callNo;
}

std::vector<Dim> EditEngine::dimensionPrompts(LineNo line) const {
    const EditContext& context = state_->context;
    const Settings& settings = context.shop.settings;
    std::string letters = bendTypeLetters(context.list[line].typ, context.shop);
    // Letters sort by their position in the shop's order: with "ABR", the letters "RBA" become A,
    // B, R. A letter missing from the order is found at npos, the largest position, and so comes
    // last.
    if (settings.dimensionLetterOrderValid)
        std::ranges::sort(letters, {}, [&](char letter) { return settings.dimensionLetterOrder.find(letter); });
    std::vector<Dim> dims;
    for (const char letter : letters)
        if (const auto dim = dimOfLetter(upperCase(letter))) dims.push_back(*dim);
    return dims;
}

bool EditEngine::enterDimension(LineNo line, Dim dim, std::string_view typed) {
    EditContext& context = state_->context;
    // Work is done on a copy, so a refused or unchanged entry leaves the list alone. Nothing is
    // recomputed here; that waits for finishDimensions.
    BarlineRecord record = context.list[line];
    const DimensionResult result = applyDimensionEntry(record, dim, typed, DimensionPlace::Popup, context);
    if (result == DimensionResult::Changed) {
        context.list[line] = record;
        context.contents.edited = true;
        context.pending.changedCallNo = record.callNo;
    }
    return result != DimensionResult::Refused;
}

EditOutcome EditEngine::finishDimensions(LineNo line) {
    EditContext& context = state_->context;
    context.contents.edited = true;
    context.pending.disputedMark.clear();
    // No cell was typed, so the text is empty. endEntry takes the edit by reference and therefore
    // sees whatever finishDimensionEdit did to it.
    CellEdit edit{line, Field::DimA, "", context.list[line]};
    endEntry(edit, finishDimensionEdit(edit, context), context);
    return edit.outcome;
}

void EditEngine::setSomeFieldsSameAsLineAbove(LineNo line) {
    copyFieldsFromLineAbove(line, state_->context);
}

void EditEngine::leaveLine(LineNo line) {
    runRowLeaveChecks(line, state_->context);
}

void EditEngine::redoChangedCallouts() {
    // Lines count from 1, so 0 names none of them.
    redoCalloutsOnLeaving(0, state_->context);
}

Length EditEngine::lengthCalculatorForm(std::string_view typed, Units units) {
    // The qualification is needed: unqualified, the name would find this member instead of the
    // free function. Text that gives no length returns 0.
    return torvik::lengthCalculatorForm(typed, units, state_->context).length.value_or(0);
}

void EditEngine::showGeneratedLines(LineNo line) {
    EditContext& context = state_->context;
    const BarlineRecord functionLine = context.list[line];
    // The lines are generated afresh from the copy for the report alone, and the list keeps its
    // own.
    const GeneratedLines made = fcnLineCompute(functionLine, context.release, context.units(), context.shop);
    context.dialogs.showReport(derivedLinesTitle(functionLine, line),
                               writeEstimateFunctionQuantities(made.functionLine, made.lines, ListingUse::Viewer,
                                                               context.units(), context.shop));
}

bool EditEngine::errorAndAdjustmentScan() {
    return scanBarList(state_->context);
}

RecomputeCounts EditEngine::massageAllBentLines() {
    return recomputeBentLines(state_->context);
}

} // namespace torvik
