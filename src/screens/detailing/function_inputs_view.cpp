/*
 * Lays out a FunctionPopup's prompts as a table and moves through those that are asked. Inputs are
 * numbered from 1; cellOf turns a number into a cell, and mousePressEvent does the reverse, so the
 * two must change together. They stand either in one row under headings or in pairs of label and
 * answer columns. Answers go through enter, which lets the popup take or refuse them and then
 * redraws the table from it. input_ holds the current input, and goTo moves it together with the
 * selected cell and the hint.
 */
#include "screens/detailing/function_inputs_view.h"

#include "barlist/functions/popup/function_popup.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/theme.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace torvik {
namespace {

constexpr int perColumn = FunctionPopup::promptsPerColumn;
constexpr int labelCharacters = 22;
constexpr int answerCharacters = 9;

/// A heading in two lines, broken at the blank nearest its middle, so that a row of twelve fits the display.
QString heading(const std::string& label) {
    QString text = toQString(label).trimmed();
    const qsizetype middle = text.size() / 2;
    qsizetype nearest = -1;
    // Of two blanks equally near, the first wins. "Number of Pieces" has its middle at 8 and
    // blanks at 6 and 9, so it breaks before "Pieces". Labels of up to nine characters, or without
    // a blank, stay whole.
    for (qsizetype at = 0; at < text.size(); ++at)
        if (text[at] == ' ' && (nearest < 0 || qAbs(at - middle) < qAbs(nearest - middle))) nearest = at;
    if (text.size() > answerCharacters && nearest >= 0) text[nearest] = '\n';
    return text;
}

QStandardItem* makeItem(const std::string& text, bool typable) {
    auto* item = new QStandardItem(toQString(text));
    item->setEditable(typable);
    if (!typable) item->setBackground(QColor(colors::heading));
    return item;
}

} // namespace

FunctionInputsView::FunctionInputsView(FunctionPopup& popup, Prompter& prompter, QDialog& dialog, ShowHint showHint)
    : KeyedTable(&dialog), popup_(popup), prompter_(prompter), dialog_(dialog), showHint_(std::move(showHint)),
      model_(new QStandardItemModel(this)) {
    setObjectName("zgridfcn");
    setModel(model_);
    verticalHeader()->hide();
    horizontalHeader()->setVisible(!popup.inColumns());
    // The columns exist only after this, so their widths are set afterwards.
    showInputs();
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnCharacters(column, popup.inColumns() && column % 2 == 0 ? labelCharacters : answerCharacters);
    horizontalHeader()->setStretchLastSection(true);
    setRowsPerPage(model_->rowCount());
    goTo(popup.nextInput(0));
}

QModelIndex FunctionInputsView::cellOf(int input) const {
    if (!popup_.inColumns()) return model_->index(0, input - 1);
    // Answers take the odd columns, each with its label to the left. If perColumn were 10, input
    // 13 would be at row 12 % 10 = 2 and column 12 / 10 * 2 + 1 = 3.
    return model_->index((input - 1) % perColumn, (input - 1) / perColumn * 2 + 1);
}

void FunctionInputsView::showInputs() {
    const int count = popup_.inputCount();
    model_->setRowCount(popup_.inColumns() ? perColumn : 1);
    // The division rounds up so that a part-filled column still gets its pair: at 10 per column,
    // 13 inputs need 2 pairs, or 4 columns.
    model_->setColumnCount(popup_.inColumns() ? (count + perColumn - 1) / perColumn * 2 : count);
    for (int input = 1; input <= count; ++input) {
        const QModelIndex cell = cellOf(input);
        model_->setItem(cell.row(), cell.column(), makeItem(popup_.text(input), popup_.asks(input)));
        if (popup_.inColumns())
            model_->setItem(cell.row(), cell.column() - 1, makeItem(popup_.label(input), false));
        else
            model_->setHeaderData(cell.column(), Qt::Horizontal, heading(popup_.label(input)));
    }
}

bool FunctionInputsView::enter(const std::string& typed) {
    bool taken = false;
    // `taken` stays false unless the popup finishes and accepts the answer. The table is redrawn
    // either way, so it shows what the popup holds and not what was typed.
    guarded(prompter_, [&] { taken = popup_.enter(input_, typed, prompter_); });
    showInputs();
    return taken;
}

void FunctionInputsView::goTo(std::optional<int> input) {
    // Without an input to go to, the current one stays, and its cell and hint are set again.
    // Callers can therefore pass on a search that found nothing.
    input_ = input.value_or(input_);
    setCurrentIndex(cellOf(input_));
    if (showHint_) showHint_(popup_.hint(input_));
}

std::optional<int> FunctionInputsView::previousInput() const {
    for (int input = input_ - 1; input >= 1; --input)
        if (popup_.asks(input)) return input;
    return std::nullopt;
}

/// The answer in the same row of the next column, or the first one after it that is asked.
std::optional<int> FunctionInputsView::besideInput(int direction) const {
    if (!popup_.inColumns()) return direction < 0 ? previousInput() : popup_.nextInput(input_);
    const int beside = input_ + direction * perColumn;
    // Searching from beside - 1 lets the neighbour itself be found. At 10 per column, Left from 13
    // tries 3 and then the inputs after it, which can lead back to 13; Left from 4 gives -6 and so
    // no move.
    return beside < 1 ? std::nullopt : popup_.nextInput(beside - 1);
}

std::optional<GridKey> FunctionInputsView::meaningOf(const QKeyEvent& key) const {
    if (key.text() == "+" && popup_.plusIsNextLineKey(input_)) return GridKey::Plus;
    return KeyedTable::meaningOf(key);
}

bool FunctionInputsView::handleKey(const QKeyEvent& key) {
    if (key.text() != "?" || !popup_.offersHelp(input_)) return KeyedTable::handleKey(key);
    enter("?");
    return true;
}

void FunctionInputsView::pressed(GridKey key, const Typed& typed) {
    // A refused answer stops the key here, so the user stays on the cell to correct it.
    if (typed && !enter(*typed)) return;
    // Looked up after the answer is entered, so that it goes by what the popup asks for now.
    const auto next = popup_.nextInput(input_);
    switch (key) {
    case GridKey::Down:
        // A single row has nothing below it, so Down finishes the dialog; in columns it moves on
        // as Enter does, and past the last asked input that finishes too.
        if (!popup_.inColumns()) return dialog_.accept();
        [[fallthrough]];
    case GridKey::Enter:
    case GridKey::Tab: return next ? goTo(next) : dialog_.accept();
    case GridKey::Up:
    case GridKey::Backtab: return goTo(previousInput());
    case GridKey::Left: return goTo(besideInput(-1));
    case GridKey::Right: return goTo(besideInput(1));
    case GridKey::Home:
    case GridKey::PageUp: return goTo(popup_.nextInput(0));
    case GridKey::End:
        while (popup_.nextInput(input_)) goTo(popup_.nextInput(input_));
        return;
    case GridKey::Delete: enter(""); return;
    case GridKey::Plus:
    case GridKey::PageDown: return dialog_.accept();
    case GridKey::Escape: return dialog_.reject();
    default: return;
    }
}

void FunctionInputsView::typingEnded(const std::string& typed) {
    enter(typed);
}

void FunctionInputsView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    // Reverses cellOf: at 10 per column, row 2 of column 2 or 3 gives 1 * 10 + 2 + 1 = 13, so a
    // click on the label also leads to its answer.
    const int input = popup_.inColumns() ? index.column() / 2 * perColumn + index.row() + 1 : index.column() + 1;
    const Typed typed = takeTyping();
    // Typing under way is entered even when the click lands on no cell or on an input that is not
    // asked; the move follows only if that answer is taken.
    if ((!typed || enter(*typed)) && index.isValid() && popup_.asks(input)) goTo(input);
}

} // namespace torvik
