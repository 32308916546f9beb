/*
 * Takes typed text into columns that need little more than a check, such as labour, coating,
 * notes, accessories and shipping. Values go into the edit's own line, and the result tells the
 * caller to drop the entry, store it, or store it and work the line out again. Two kinds of
 * refusal differ: an unreadable shipping figure leaves the line as it was, while an unknown labour
 * or coating code is blanked and the line is recomputed.
 */
#include "barlist/edit/columns.h"
#include "barlist/list/shorthand.h"
#include "core/lengths/length_entry.h"
#include "core/lines/f_column.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/quantity_entry.h"
#include "core/numbers/whole_numbers.h"

#include <utility>

namespace torvik {
namespace {

/// A change of case or of blanks is stored too, but is no reason to work the line out again.
template <std::size_t N>
EntryEnd storeText(FixedText<N>& field, std::string_view text) {
    // Compared before the field is overwritten; afterwards the two would no longer show a change.
    const bool same = sameText(field, text);
    field = text;
    return same ? EntryEnd::Store : EntryEnd::Recompute;
}

/// A code that nobody knows is taken out of the line, and the cursor waits for a better one.
template <std::size_t N>
EntryEnd blankRefusedCode(FixedText<N>& field, const Message& message, CellEdit& edit, Prompter& prompter) {
    // The Drop that refuseEntry returns is passed over on purpose: the field is emptied below, and
    // that has to reach the line.
    refuseEntry(edit, prompter);
    Message told = message;
    told.typedOn = okDropsUnread();
    prompter.tell(told);
    prompter.entryRefused();
    field = "";
    return EntryEnd::Recompute;
}

EntryEnd enterRecutCode(CellEdit& edit, Prompter& prompter) {
    const std::string code = trimUpper(edit.text);
    const bool known = sameAsAny(code, {"R", "I", ""});
    if (!known) prompter.playErrorSound();
    // An unknown code is not refused but stored as blank after the sound. An empty entry is a
    // known one and erases the code.
    edit.line.rcCode = known ? code : "";
    if (code == "R") edit.line.k9 = edit.line.rcShopLen = 0;
    return EntryEnd::Recompute;
}

/// "I" keeps the job's recut rule away from what the detailer has said about shipping.
EntryEnd enterShipping(CellEdit& edit, EditContext& context) {
    if (edit.field == Field::ShipQty) {
        const ParsedQuantity pieces = parseQuantity(trimmedView(edit.text));
        // Leaves before the code is set to I, so a refused figure changes nothing in the line.
        if (pieces.refused) return refuseEntry(edit, context.prompter);
        edit.line.k9 = pieces.value;
    } else {
        const ParsedLength length = parseLen(trimmedView(edit.text), context.units(), context.shop);
        if (length.refused) return refuseEntry(edit, context.prompter);
        edit.line.rcShopLen = length.value;
    }
    edit.line.rcCode = "I";
    return EntryEnd::Recompute;
}

} // namespace

// Returns Drop so that a caller can refuse and leave in one statement.
EntryEnd refuseEntry(CellEdit& edit, Prompter& prompter) {
    prompter.playErrorSound();
    edit.outcome.refused = true;
    return EntryEnd::Drop;
}

EntryEnd enterLabour(CellEdit& edit, EditContext& context) {
    auto& labour = edit.line.lab;
    // The field holds the new text from here on. An unchanged code is not looked up again.
    if (storeText(labour, trimUpper(edit.text)) == EntryEnd::Store) return EntryEnd::Store;
    // The short name replaces the typed one before the check, so the check and the message below
    // both use it. A blank code passes, which is how the field is erased.
    labour = materialShortName(labour.trimmed(), context.units(), context.shop);
    if (!labour.blank() && !isSizeGradeKnown(labour, context.units(), context.shop))
        return blankRefusedCode(labour, {"", "Labor Code " + std::string(labour) + " Not Found"}, edit,
                                context.prompter);
    edit.markDataChanged = true;
    return EntryEnd::Recompute;
}

EntryEnd enterCoating(CellEdit& edit, EditContext& context) {
    auto& coating = edit.line.ep;
    // G is turned into GA before the comparison, so typing G on a line that has GA counts as no
    // change.
    if (storeText(coating, sameText(edit.text, "G") ? "GA" : trimUpper(edit.text)) == EntryEnd::Store)
        return EntryEnd::Store;
    // Blank gets no exception of its own here, unlike the labour code; isCoatingCode decides on it
    // too.
    if (const std::string code = coating.trimmed(); !isCoatingCode(code)) {
        const Message message{code + " is Invalid",
                              code + " is Not a Valid EP Field entry\n\nPlease correct this entry!", Icon::Warning};
        return blankRefusedCode(coating, message, edit, context.prompter);
    }
    edit.markDataChanged = true;
    return EntryEnd::Recompute;
}

EntryEnd enterPlainField(CellEdit& edit, EditContext& context) {
    BarlineRecord& line = edit.line;
    const Shop& shop = context.shop;
    switch (edit.field) {
    case Field::Fab: {
        // Must be read before the field is set, or the entry would match itself.
        const bool same = sameText(lineRelOrFText(line, shop), edit.text);
        setLineRelOrF(line, trimUpper(edit.text), shop);
        return same ? EntryEnd::Store : EntryEnd::Recompute;
    }
    case Field::Note: return storeText(line.comment, rTrimNulls(shorthandMaybe(edit.text, shop)));
    case Field::AccUnits: return storeText(line.accUnits, trimmedView(edit.text));
    case Field::AccDescription: return storeText(line.accDesc, trimmedView(edit.text));
    case Field::AccLbs: {
        const std::int32_t pounds = leadingWholeNumber(edit.text);
        // The exchange stores the new weight and gives back the old one. Going from 120 to 120
        // needs no recomputation, while 120 to 125 does.
        return std::exchange(line.accLbs, pounds) == pounds ? EntryEnd::Store : EntryEnd::Recompute;
    }
    case Field::RecutCode: return enterRecutCode(edit, context.prompter);
    case Field::ShipQty:
    case Field::ShipLen: return enterShipping(edit, context);
    // Columns not named here are left untouched.
    default: return EntryEnd::Drop;
    }
}

} // namespace torvik
