/*
 * Answers from one line's contents, the layout and the shop's settings what a key leads to, and
 * returns the answer as a value. stepForward goes through ordered special cases, where an earlier
 * rule wins, and leaves tag length and dimensions to helpers of their own. pageMove works on its
 * own copy of the pager, and sizeFromAbove searches up the list. Nothing is kept between calls, so
 * the caller has to say when a key is repeated or a mark was copied.
 */
#include "barlist/grid/entry_navigator.h"

#include "bends/letters/letters.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"

namespace torvik {
namespace {

constexpr Step nextLine{Step::Kind::NextLine};

constexpr Step to(Field field) {
    return {Step::Kind::Field, field};
}

bool isLeavingLineKey(GridKey key) {
    // Relies on the order of GridKey: Up to Delete also takes in the page keys, Home, End and
    // Insert. Plus stands outside that range and is named apart.
    return (key >= GridKey::Up && key <= GridKey::Delete) || key == GridKey::Plus;
}

/// From the note or a dimension, on to the next dimension that the bend type uses.
Step stepThroughDimensions(const BarlineRecord& line, const StepRequest& request, const Shop& shop) {
    if (const auto next = nextDimOfType(line.typ, dimOf(request.from), shop)) return to(fieldOf(*next));
    // After the last dimension only Enter finishes the line; other keys go round to A.
    return request.key == GridKey::Enter ? nextLine : to(Field::DimA);
}

/// In recutting mode the cut length gives way to the recut code.
Step stepFromTagLength(const BarlineRecord& line, Field next, GridMode mode, Units units, const Shop& shop) {
    const bool straightBarDone = units.mode == ProgramMode::Barlisting && shop.settings.straightLineJumpNextRow &&
                                 !lineIsBent(line) && line.tagLen != 0 && next == Field::Mark;
    if (straightBarDone) return nextLine;
    // Comes before the recutting rule, so with this setting on the cursor goes to Mark even in
    // recutting mode, unless the units are estimating.
    if (shop.settings.skipCutLengthCell && !units.estimating()) return to(Field::Mark);
    return to(mode.recutting && next == Field::CutLen ? Field::RecutCode : next);
}

bool lendsItsSize(const BarlineRecord& line, Units units) {
    return !line.szGr.blank() && !sameText(line.szGr, "ACC") && !(line.code.blank() && line.tagLen == 0) &&
           !lineIsNote(line) && !lineIsEmpty(line, units);
}

} // namespace

bool plusIsNextLineKey(Field field, const Shop& shop) {
    if (field == Field::Comment) return shop.settings.plusNextLine;
    return !shop.settings.plusAsDecimalPoint && (field != Field::Note || shop.settings.plusNextLine);
}

// Typed text counts before the stored note: blanks typed over an old note mean that there is no
// note.
bool actsAsEnter(GridKey key, const BarlineRecord& line, Field field, const std::optional<std::string>& typed) {
    if (!isLeavingLineKey(key) || field == Field::Comment) return false;
    const bool hasNote = typed ? !isBlank(*typed) : !line.comment.blank();
    if (field == Field::Note && key != GridKey::Plus && hasNote && lineHasJohkDims(line)) return true;
    const bool touchesCallout = field != Field::Fab && (field != Field::Code || line.code.blank());
    return typed && touchesCallout && line.callNo != 0 && line.calloutOnDrawing;
}

Step stepForward(const BarlineRecord& line, const StepRequest& request, const GridLayout& layout, Units units,
                 const Shop& shop) {
    const Field from = request.from;
    if (from == Field::Comment) return nextLine;
    if (lineIsNote(line) && from == layout.before(Field::Comment))
        return request.locked ? nextLine : to(Field::Comment);

    const bool endsTheLine = request.key == GridKey::Enter && (from == Field::Note || from == Field::AccDescription);
    if (endsTheLine && line.typ.blank() && !layout.mode().recutting) return nextLine;
    if (endsTheLine && !line.typ.blank() && shop.settings.verticalDimensions && !request.locked)
        return {Step::Kind::DimensionPopup};

    const auto next = layout.after(from);
    if (!next) return request.key == GridKey::Right ? to(from) : nextLine;
    if (from == Field::TagLen) return stepFromTagLength(line, *next, layout.mode(), units, shop);
    if (from == Field::Mark && request.copiedFromMark && shop.settings.markCopyJumpNextRow && !line.mark.blank())
        return nextLine;
    // Enter on a line without a bend type gets this far only in recutting mode, and then takes the
    // next column as it stands.
    const bool amongDimensions = dimOf(*next) && !(endsTheLine && line.typ.blank());
    return amongDimensions ? stepThroughDimensions(line, request, shop) : to(*next);
}

std::optional<PageMove> pageMove(GridKey key, bool repeated, Pager page, LineNo lastLine) {
    switch (key) {
    case GridKey::Home: page.top = repeated ? 1 : page.top; break;
    case GridKey::PageUp: page.top = std::max(page.top - page.rows, 1); break;
    case GridKey::PageDown:
        if (lastLine <= page.bottom()) return std::nullopt;
        page.top += page.rows;
        break;
    case GridKey::End:
        // Puts the last line on the bottom row: with 50 lines and 20 rows the page starts at 31.
        if (repeated) page.top = lastLine >= page.rows ? lastLine - page.rows + 1 : page.pageTopIndex(lastLine);
        return PageMove{page, page.bottom()};
    default: return std::nullopt;
    }
    return PageMove{page, page.top};
}

std::string sizeFromAbove(const BarList& list, LineNo line, GridMode mode, Units units, const Shop& shop) {
    if (!list[line].szGr.blank()) return "";
    if (mode.accessories) return "ACC";
    if (!shop.settings.askBarSize || list[line].qty == 0 || !list[line].code.blank()) return "";
    for (LineNo above = line - 1; above >= 1; --above)
        if (lendsItsSize(list[above], units)) return list[above].szGr.trimmed();
    return "";
}

} // namespace torvik
