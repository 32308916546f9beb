/*
 * Makes bars from macro formulas, either stored ones that a function line names by ID or one that
 * is handed in as text. macroLineCompute() finds the macro, evaluates its formula with the lengths
 * answered on the line, adds a derived line and then fills an empty note. popupMacroLines() builds
 * and weighs its single line itself and reports a failure in its result. macroNoteShow() uses the
 * same lookup only to display the macro.
 */
#include "barlist/functions/macros.h"

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/bars.h"
#include "bends/entry/macro_formula.h"
#include "bends/lengths/compute_line.h"
#include "core/lines/line_weight.h"
#include "core/shop.h"
#include "core/text/char_codes.h"

namespace torvik {
namespace {

std::string macroIdOf(const BarlineRecord& line) {
    // The ID is kept as a number among the answers and is turned back into its characters here.
    return charsFromNumber(line.dfInputs[4]);
}

/// Null unless the ID names a macro that has a formula.
const MacroEntry* findMacro(std::string_view id, const Shop& shop) {
    // A blank ID is never looked up, and an entry without a formula counts as not found, so
    // callers have one test to make.
    const MacroEntry* macro = isBlank(id) ? nullptr : shop.macros.find(shop.macros.lookupCode3(id));
    return macro && macro->used() ? macro : nullptr;
}

std::string usageNoteOf(const MacroEntry& macro) {
    return trimUpper(safeLeft(macro.usageNote(), 35));
}

void fillEmptyNote(Generation& work, const MacroEntry& macro) {
    const Settings& settings = work.shop.settings;
    // Outside an estimate this needs a derived line to exist, so it has to run after
    // derivedLineStep().
    auto& comment = work.units.estimating() ? work.functionLine.comment : work.lines.front().comment;
    // A note that is already there is never replaced.
    if (!(settings.macroCommentFill || settings.macroNoteComment) || !comment.blank()) return;
    const std::string note = safeLeft(usageNoteOf(macro), printedNoteWidth);
    // The usage note goes first if its setting is on and it has text; otherwise the macro's ID is
    // the note.
    comment = settings.macroNoteComment && !note.empty() ? note : trimNulls(macro.id());
}

std::string givesNoLength(std::string_view formula) {
    return "The formula " + trimNulls(formula) + " gives no length.";
}

} // namespace

void macroLineCompute(Generation& work) {
    const int count = work.fcnBarCount(work.input(1), work.input(2), {1, 2, 3});
    if (count < 1) return;
    const std::string id = macroIdOf(work.functionLine);
    const MacroEntry* macro = findMacro(id, work.shop);
    // The code below dereferences the macro, so it relies on refuseInputs() not returning.
    if (!macro)
        refuseInputs("Macro file " + work.shop.macros.macroFileName + " has no formula with the ID \"" + id + "\".");

    MacroLengths lengths{};
    int input = 5;
    // The lengths are the answers from prompt 5 on, in order, as many as MacroLengths holds.
    for (Length& length : lengths) length = work.input(input++);
    const EntryBar bar = entryBarOf(work.functionLine, work.release, work.units);
    const Length length = evaluateMacroFormula(macro->formula(), lengths, bar, work.units, work.shop);
    if (length <= 0) refuseInputs(givesNoLength(macro->formula()));
    derivedLineStep(work, {count, length});
    fillEmptyNote(work, *macro);
}

GeneratedLines popupMacroLines(std::string_view formula, int quantity, const BarlineRecord& bars,
                               const ReleaseRecord& release, Units units, const Shop& shop) {
    BarlineRecord line;
    derivedLineCopyHeader(line, bars);
    line.qty = quantity;
    // entryBarOf() reads the bar from the new line, so the header must have been copied into it by
    // now.
    line.tagLen = popupMacroCompute(formula, entryBarOf(line, release, units), units, shop);
    if (line.tagLen <= 0) return {.functionLine = bars, .refusal = givesNoLength(formula)};
    if (shop.settings.macroFormulaComment) {
        // A formula that is too long gives up three characters for the dots, so that the note
        // still fits the printed width.
        line.comment =
            formula.size() <= printedNoteWidth ? std::string(formula) : safeLeft(formula, printedNoteWidth - 3) + "...";
    }
    // The computed line replaces the draft before it is weighed and returned.
    line = computeBarLineLengths(line, units, shop).line;
    return {.functionLine = bars, .lines = {line}, .weight = lineWeight(line, units, shop)};
}

void macroNoteShow(const BarlineRecord& line, const Shop& shop, Prompter& prompter) {
    const std::string id = macroIdOf(line);
    std::string text = "The Macro Usage Note for this macro is currently empty";
    if (const MacroEntry* macro = findMacro(id, shop)) {
        text = "Current Macros File Name = " + shop.macros.macroFileName + "\n\nMacro ID = " + id +
               "\n\nFormula = " + trimUpper(macro->formula()) + "\n\nUsage Note = " + usageNoteOf(*macro);
    } else {
        prompter.playErrorSound();
    }
    prompter.tell({"Formula and Usage Note for Macro ID = " + id, text});
}

} // namespace torvik
