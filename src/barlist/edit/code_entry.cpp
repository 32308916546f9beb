#include "barlist/edit/columns.h"
#include "barlist/edit/function_entry.h"
#include "barlist/edit/line_commands.h"
#include "barlist/list/shorthand.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"

#include <fmt/core.h>

namespace torvik {
namespace {

/// Where the shop types detailing labels into this column, whatever is no code is a label. "Z" always asks for the
/// list of codes.
bool isDetailingLabel(const std::string& text, const BarlineRecord& line, const Shop& shop) {
    return shop.settings.detailLabels && fcnAbbrevIndex(text, true) == FunctionCode::Unknown && !lineIsNote(line) &&
           text != "Z";
}

bool mayConvertBar(const CellEdit& edit, FunctionCode code, EditContext& context) {
    const BarlineRecord& line = edit.line;
    const bool isValidBar = line.code.blank() && !line.szGr.blank() && lineTotalPieces(line) != 0;
    if (!isValidBar || context.units().estimating() || edit.number == 1 || edit.number == context.list.size())
        return true;
    context.prompter.playErrorSound();
    // No keeps the bar and refuses the code: what was typed on for the function's inputs before the warning could be
    // read is for prompts that will not come, not for the cells after the code.
    const bool converts = context.prompter.askYes(
        {"Barline is about to be changed to a function code or comment",
         fmt::format("Warning: You are about to convert this valid bar line into a {} code line!\n\n"
                     "Careful: If you answer Yes, the barline will be erased!",
                     code == FunctionCode::Comment ? "Comment" : "Function"),
         Icon::Error,
         Buttons::YesNo,
         Answer::No,
         Asked::OnData,
         {{"Yes", TypedOnGoes::On}, {"No", TypedOnGoes::UnreadDropped}}});
    if (!converts) context.prompter.entryRefused();
    return converts;
}

/// Beams, panels and ranges would take the bar's dimensions for inputs. Its size and quantity are of use to a function.
void eraseBarShape(BarlineRecord& line) {
    line.tagLen = line.cutLen = 0;
    line.tagLenEntered = line.cutLenEntered = false;
    line.mark = "";
    line.typ = "";
    line.dim = {};
    line.holdDims = 0;
}

EntryEnd enterNewCode(CellEdit& edit, std::string text, EditContext& context) {
    BarlineRecord& line = edit.line;
    if (contains(text, '\\')) text = safeLeft(trimUpper(shorthandMaybe(text, context.shop)), line.code.width);
    if (isDetailingLabel(text, line, context.shop)) {
        line.code = "";
        line.detLabel = text;
        return EntryEnd::Store;
    }

    FunctionCode code = fcnCodeIndex(text, context.shop.settings.detailLabels);
    if (code == FunctionCode::Unknown) {
        const auto picked = context.dialogs.pickFunctionCode();
        if (!picked) {
            edit.outcome.cursor = Cell{edit.number, Field::Code};
            return EntryEnd::Drop;
        }
        code = *picked;
    }
    if (code != FunctionCode::None && !mayConvertBar(edit, code, context)) return EntryEnd::Drop;
    line.code = code == FunctionCode::None ? "" : functionCodeText(code);
    line.detLabel = "";
    if (code == FunctionCode::None || code == FunctionCode::Comment) return EntryEnd::Store;
    eraseBarShape(line);
    return enterFunction(edit, context);
}

} // namespace

EntryEnd enterCode(CellEdit& edit, EditContext& context) {
    BarlineRecord& line = edit.line;
    const std::string typed = trimNulls(edit.text);
    const std::string text = upperCase(typed);
    // The underscore makes a label even of what would be a code.
    if (typed.size() >= 2 && typed.ends_with('_')) {
        line.detLabel = typed.substr(0, typed.size() - 1);
        return EntryEnd::Store;
    }
    if (copyNeighbourLine(edit, text, context.list)) return EntryEnd::Recompute;

    // A function line keeps its code: any entry there, the code itself included, brings its inputs up again.
    if (lineHasFcnCode(line) && functionCodeOf(line) != FunctionCode::Comment) return enterFunction(edit, context);
    // Without the apostrophe these two are the comment and the mesh code.
    if (text == "'C") return transferLines(edit, LineTransfer::Copy, context);
    if (text == "'M") return transferLines(edit, LineTransfer::Move, context);
    return lineHasFcnCode(line) ? EntryEnd::Drop : enterNewCode(edit, text, context);
}

} // namespace torvik
