/*
 * Takes a bend type typed or picked for a bar line, stores it and empties the dimensions of the
 * old shape. The text is first brought to its final form, then the user may be asked to confirm,
 * and only after that is the line written. A dropped entry therefore leaves the line as it was.
 */
#include "barlist/edit/columns.h"
#include "bends/letters/letters.h"
#include "core/files/file_names.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/digits.h"

namespace torvik {
namespace {

/// The number pad has no letters: 51 stands for S1, and 62 for T2.
std::string withSeriesLetter(const std::string& type) {
    // Only the first digit is replaced, so 510 becomes S10 and 617 becomes T17, while 613 is in no
    // range and stays as typed.
    const int number = integerFromText(trimToDigitEnd(type));
    const auto within = [number](int first, int last) { return number >= first && number <= last; };
    if (within(51, 59) || within(510, 512) || number == 519) return "S" + type.substr(1);
    if (within(61, 69) || within(610, 612) || within(617, 627)) return "T" + type.substr(1);
    return type;
}

bool mayEraseDimensions(const CellEdit& edit, const std::string& newType, EditContext& context) {
    const BarlineRecord& line = edit.line;
    // The first and the last line of the list, and lists in estimating units, change type without
    // a question.
    const bool warns = context.shop.cad.bendTypeChangeWarning && !context.units().estimating() && edit.number > 1 &&
                       edit.number < context.list.size() && !line.typ.blank() && !sameText(line.typ, newType) &&
                       lineHasDims(line);
    if (!warns) return true;
    const std::string warning =
        "Warning: You are about to change this bend type from " + line.typ.trimmed() + " to " + newType;
    context.prompter.playErrorSound();
    return context.prompter.askYes(
        {warning, warning + "\n\nCareful: If you answer Yes, the bend type will be changed and bend dimensions erased!",
         Icon::Error, Buttons::YesNo, Answer::No});
}

void resetLengths(BarlineRecord& line, const Settings& settings) {
    if (!settings.keepTagLengthOnType) line.tagLen = 0;
    // A tag length that is kept counts as entered unless it is 0.
    line.tagLenEntered = line.tagLen != 0;
    line.cutLen = 0;
    line.cutLenEntered = false;
}

} // namespace

EntryEnd enterBendType(CellEdit& edit, EditContext& context) {
    BarlineRecord& line = edit.line;
    std::string type = trimUpper(edit.text);
    if (sameText(type, line.typ)) return EntryEnd::Drop;
    if (type == "?") {
        type = trimUpper(context.dialogs.pickBendType().value_or(""));
        if (type.empty()) return EntryEnd::Drop;
    }
    type = withSeriesLetter(trimNulls(safeLeft(type, line.typ.width)));
    if (type == "." && edit.number > 1) type = context.list[edit.number - 1].typ.trimmed();
    if (!mayEraseDimensions(edit, type, context)) return EntryEnd::Drop;

    if (type == "FB" && context.shop.settings.typeFbCheck) {
        // A bar that is bent in the field has no shape from which to work its lengths out.
        line.tagLenEntered = true;
        line.cutLenEntered = true;
    } else {
        resetLengths(line, context.shop.settings);
        edit.markDataChanged = true;
    }
    // Both branches lose the dimensions, so the question has to come before this point.
    line.dim = {};
    // The type names its picture's file.
    line.typ = cleanFileName(type, context.prompter);
    return EntryEnd::Recompute;
}

} // namespace torvik
