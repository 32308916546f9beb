/*
 * Drives the cursor through the grid of bar lines and passes what is typed to the edit engine. A
 * key press commits the typed text first; then the cursor goes where the engine sends it, stays if
 * the entry was refused, or moves as the key says. Moves between cells pass through leaveLineFor,
 * which has the line left behind checked, and arriveAt, which may append a blank line. While
 * popup_ is set, keys go to the dimension pop-up instead. Edits can change the number of lines, so
 * keepInList is called afterwards to bring cursor, page and field back within the list.
 */
#include "barlist/grid/entry_controller.h"

#include "barlist/grid/line_keys.h"
#include "barlist/list/release_contents.h"
#include "core/doors/prompter.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <utility>

namespace torvik {

// cursor_ takes its field from layout_, so layout_ must be declared before it in the class.
EntryController::EntryController(ReleaseContents& release, Workstation& workstation, EditEngine& engine,
                                 DrawingLink& drawing, EntryListener& listener)
    : release_(release), list_(release.list), workstation_(workstation), engine_(engine), drawing_(drawing),
      listener_(listener), layout_({}, release.units(), workstation.shop), cursor_{1, layout_.entryField()} {}

// Stops entries from being committed, not the cursor: commit returns an empty outcome, which press
// treats as leave to move on.
bool EntryController::locked() const {
    const Settings& settings = workstation_.shop.settings;
    return view_.reversedLengths || settings.readOnlyMode || settings.edbInUse();
}

const BarColumn& EntryController::currentColumn() const {
    return layout_.column(popup_ ? fieldOf(popup_->dims[popup_->row]) : cursor_.field);
}

void EntryController::press(GridKey key, const Typing& typing) {
    if (popup_) return pressInPopup(key, typing);
    if (key == GridKey::Escape) return;
    // The key is translated before it is remembered, so a key that acts as Enter also counts as
    // Enter when the next press is compared with it.
    if (actsAsEnter(key, list_[cursor_.line], cursor_.field, typing.text)) key = GridKey::Enter;
    // The exchange stands first so that the key is remembered even when text was typed. A press
    // counts as repeated if the same key came just before and nothing was typed with it.
    const bool repeated = std::exchange(lastKey_, key) == key && !typing.text;

    const EditOutcome outcome = commit(typing);
    if (outcome.cursor)
        moveTo(*outcome.cursor);
    else if (!outcome.refused)
        navigate(key, repeated, outcome);
    listener_.cellLeft();
}

// Commits what is typed without moving on by a key, and closes an open pop-up. False means that
// the entry was refused. Forgetting the last key makes the next press count as a first one.
bool EntryController::finishEntry(const Typing& typing) {
    lastKey_.reset();
    if (popup_) {
        if (!commitInPopup(typing)) return false;
        closePopup();
        return true;
    }
    const EditOutcome outcome = commit(typing);
    if (outcome.cursor) moveTo(*outcome.cursor);
    if (typing.text) listener_.cellLeft();
    return !outcome.refused;
}

EditOutcome EntryController::commit(const Typing& typing) {
    if (locked()) return {};
    if (cursor_.field == Field::Comment) {
        // Also when nothing was typed: this is what clears a bar that has been turned into a comment.
        const BarlineRecord& line = list_[cursor_.line];
        engine_.setComment(cursor_.line, typing.text.value_or(rTrimNulls(line.commentExpanded)));
        return {};
    }
    if (!typing.text) return {};
    EditOutcome outcome = engine_.edit(cursor_.line, cursor_.field, *typing.text, typing.pick);
    linesToPass_ += outcome.linesAddedBelow;
    // The engine means the start of that line, wherever the layout has it.
    if (outcome.cursor && outcome.cursor->line != cursor_.line) outcome.cursor->field = layout_.entryField();
    keepInList();
    return outcome;
}

void EntryController::navigate(GridKey key, bool repeated, const EditOutcome& outcome) {
    // A copy, so the position at the key press stays known while the calls below change cursor_.
    const auto [line, field] = cursor_;
    switch (key) {
    case GridKey::Enter:
    case GridKey::Tab:
    case GridKey::Right: return stepOn(key, outcome);
    case GridKey::Backtab:
    case GridKey::Left: return moveTo({line, layout_.before(field).value_or(field)});
    // Comment cells exist on comment lines alone, so going up from one starts at the entry field.
    case GridKey::Up: return moveTo({line - 1, field == Field::Comment ? layout_.entryField() : field});
    case GridKey::Down:
    case GridKey::Plus: return goToNextLine();
    case GridKey::Insert: return insertKey();
    case GridKey::Delete: return deleteKey();
    case GridKey::F9:
        if (lineIsPlainFunction(list_[line])) engine_.showGeneratedLines(line);
        return;
    default:
        if (const auto move = pageMove(key, repeated, page_, list_.size())) {
            // The checks run before the page is set, since they can shift the target. arriveAt
            // then turns the page again only if the target is not on it.
            const LineNo target = leaveLineFor(move->line);
            page_ = move->page;
            arriveAt({target, layout_.entryField()});
        }
    }
}

void EntryController::stepOn(GridKey key, const EditOutcome& outcome) {
    const StepRequest request{cursor_.field, key, outcome.copiedFromMark, locked()};
    const Step step = stepForward(list_[cursor_.line], request, layout_, release_.units(), workstation_.shop);
    switch (step.kind) {
    case Step::Kind::Field: return moveTo({cursor_.line, step.field});
    case Step::Kind::NextLine: return goToNextLine();
    case Step::Kind::DimensionPopup: return openPopup();
    }
}

void EntryController::goToNextLine() {
    moveTo({cursor_.line + 1 + linesToPass_, layout_.entryField()});
}

void EntryController::moveTo(Cell target) {
    // Stepping from quantity to size within a line fills in the size found above, and does so
    // before arriving, so the cell already shows it. An empty result leaves the line's size alone.
    if (target.line == cursor_.line && cursor_.field == Field::Qty && target.field == Field::Size && !locked()) {
        const std::string size = sizeFromAbove(list_, target.line, layout_.mode(), release_.units(), workstation_.shop);
        if (!size.empty()) list_[target.line].szGr = size;
    }
    arriveAt({leaveLineFor(target.line), target.field});
}

void EntryController::clickTo(Cell target) {
    const Cell left = cursor_;
    moveTo(target);
    if (target != left) listener_.cellLeft();
}

// At most one line is added, directly after the last. The steps are ordered: turnPageTo runs
// before keepInList, which would otherwise jump a whole page where a scroll by one row is wanted,
// and the new line is filled from the one above once the cursor is in place.
void EntryController::arriveAt(Cell target) {
    const LineNo line = std::min(target.line, list_.size() + 1);
    const bool isNew = line > list_.size();
    if (isNew) {
        list_.resetTotalLines(line);
        ++linesWhenScanned_; // a blank line is no accessory
    }
    cursor_ = {line, target.field};
    turnPageTo(line);
    keepInList();
    if (isNew) engine_.setSomeFieldsSameAsLineAbove(line);
}

/// Runs the checks on the cursor's line unless the cursor stays in it, and returns what has become of `target`.
LineNo EntryController::leaveLineFor(LineNo target) {
    const LineNo furthest = list_.size() + (view_.reversedLengths ? 0 : 1);
    target = target > furthest ? list_.size() : std::max(target, 1);
    const LineNo left = cursor_.line;
    if (target == left) return target;

    linesToPass_ = 0;
    if (view_.reversedLengths) return target;
    listener_.showEntryState();
    listener_.aboutToLeaveLine();
    // The move counts as made, so that a check which fails cannot hold the cursor in its line.
    cursor_.line = std::min(target, list_.size());
    const LineNo oldSize = list_.size();
    engine_.leaveLine(left);
    // A bar that was split pushes the lines below it down; going on must not type over its second piece.
    return target > left ? std::max(target + list_.size() - oldSize, 1) : target;
}

void EntryController::turnPageTo(LineNo line) {
    if (page_.shows(line)) return;
    // Stepping just below the page onto the last line can scroll by one row, if the setting asks
    // for it, instead of turning to another page.
    const bool onlyOneBeyond = line == page_.bottom() + 1 && line == list_.size();
    page_.top = onlyOneBeyond && workstation_.shop.cad.gridScrollAtEnd ? page_.top + 1 : page_.pageTopIndex(line);
}

void EntryController::scrollTo(LineNo top) {
    top = std::clamp(top, 1, list_.size());
    const LineNo target = leaveLineFor(std::min(cursor_.line + top - page_.top, list_.size()));
    page_.top = top;
    cursor_.line = std::min(target, page_.bottom());
    keepInList();
}

void EntryController::startRelease() {
    engine_.startRelease();
    // The pop-up is dropped without closePopup, which would compare and finish its dimensions
    // against a line of the new release.
    popup_.reset();
    lastKey_.reset();
    linesToPass_ = linesWhenScanned_ = 0;
    page_.top = 1;
    cursor_.line = 1;
    setUpGrid(layout_.mode(), page_.rows);
}

void EntryController::keepInList() {
    // The list must hold at least one line here, because std::clamp needs an upper bound that is
    // not below the lower.
    cursor_.line = std::clamp(cursor_.line, 1, list_.size());
    if (!page_.shows(cursor_.line)) page_.top = page_.pageTopIndex(cursor_.line);

    // The exchange stores the current count and yields the former one, so the whole list is
    // searched for accessories only when its length has changed.
    if (std::exchange(linesWhenScanned_, list_.size()) != list_.size())
        hasAccLines_ = std::ranges::any_of(list_.lines(), lineIsAcc);
    // Catches a cursor line that became an accessory while the count stayed the same. It can set
    // the flag but not clear it; that takes a new scan.
    hasAccLines_ = hasAccLines_ || lineIsAcc(list_[cursor_.line]);

    // A comment line has no cells after Code, and no other line has a comment.
    cursor_.field = layout_.shown(cursor_.field);
    const bool underComment = layout_.indexOf(cursor_.field) >= layout_.indexOf(Field::Comment);
    const bool isNote = lineIsNote(list_[cursor_.line]);
    const bool inComment = cursor_.field == Field::Comment;
    // A locked grid keeps the cursor out of the comment cell even on a comment line. Stepping back
    // relies on the layout having a column before Comment.
    if (inComment ? !isNote || locked() : isNote && underComment) cursor_.field = *layout_.before(Field::Comment);
}

void EntryController::setUpGrid(GridMode mode, int rows, std::optional<LineNo> top) {
    layout_ = GridLayout(mode, release_.units(), workstation_.shop);
    page_.rows = rows;
    if (top) page_.top = std::clamp(*top, 1, list_.size());
    cursor_.field = layout_.entryField();
    keepInList();
}

void EntryController::openPopup() {
    std::vector<Dim> dims = engine_.dimensionPrompts(cursor_.line);
    if (dims.empty()) return goToNextLine();
    // The copy of the line is what closePopup compares with to see whether anything was entered.
    popup_ = {std::move(dims), 0, list_[cursor_.line]};
}

void EntryController::pressInPopup(GridKey key, const Typing& typing) {
    // Esc drops what is being typed in a dimension, which the editor does; a dimension entered stands, as each entry
    // is made at once, and the pop-up stays until it is left by its first or last row, or by a click elsewhere.
    if (key == GridKey::Escape) return;
    if (!commitInPopup(typing)) return;
    const bool down = key == GridKey::Enter || key == GridKey::Down || key == GridKey::Tab;
    const bool up = key == GridKey::Up || key == GridKey::Backtab;
    // With three dimensions, going down from row 2 gives 3 and closes the pop-up; going up from
    // row 0 gives -1 and does the same. Either way the cursor continues on the next line. Other
    // keys commit and stay in their row.
    const int row = popup_->row + (down ? 1 : up ? -1 : 0);
    if (row >= 0 && row < countOf(popup_->dims)) {
        popup_->row = row;
        return;
    }
    // Closing comes first because it adds to linesToPass_ the lines that the dimensions brought
    // in, which goToNextLine then skips.
    closePopup();
    goToNextLine();
    listener_.cellLeft();
}

// A refused entry keeps its row, so the user can correct it.
void EntryController::choosePopupRow(int row, const Typing& typing) {
    if (popup_ && commitInPopup(typing)) popup_->row = std::clamp(row, 0, countOf(popup_->dims) - 1);
}

bool EntryController::commitInPopup(const Typing& typing) {
    // Nothing typed counts as success and does not reach the engine.
    return !typing.text || engine_.enterDimension(cursor_.line, popup_->dims[popup_->row], *typing.text);
}

void EntryController::closePopup() {
    // Compared before the reset, which destroys the copy. With no change the line is left as it
    // was and nothing is recomputed.
    const bool changed = list_[cursor_.line] != popup_->opened;
    popup_.reset();
    if (!changed) return;
    listener_.showEntryState();
    linesToPass_ += engine_.finishDimensions(cursor_.line).linesAddedBelow;
    keepInList();
}

// The column decides: in Code or Qty the line above is repeated, in the line number column a blank
// line is inserted, and elsewhere the key has no effect on the list.
void EntryController::insertKey() {
    if (view_.reversedLengths) return;
    if (cursor_.field == Field::Code || cursor_.field == Field::Qty) {
        if (repeatLineAbove(list_, cursor_.line)) workstation_.prompter.play(Sound::Beep);
    } else if (cursor_.field == Field::LineNumber) {
        list_.insertLines(cursor_.line, {BarlineRecord{}});
        listener_.showEntryState();
        workstation_.prompter.play(Sound::Beep);
        offerAdjacentVaryGroup(list_, cursor_.line, workstation_.prompter);
    }
    keepInList();
}

void EntryController::deleteKey() {
    if (view_.reversedLengths || cursor_.field != Field::LineNumber) return;
    // A whole group may go, so the cursor returns to where the first deleted line stood. If that
    // was the end of the list, keepInList moves it to the last line left.
    if (const auto deleted = deleteLineOrGroup(list_, cursor_.line, drawing_, workstation_.prompter))
        cursor_.line = deleted->first;
    keepInList();
}

} // namespace torvik
