/*
 * Drives a RecordTable from keyboard and mouse, with RecordModel between the table and the view.
 * Keys come to handleKey, for which commandFor picks an action, and clicks come to clickCell; both
 * run their action through runCommand, which guards it and then refreshes the grid. Moves by the
 * user go through userMove, where the table may refuse them, while placeCursor sets the cursor
 * unasked. The table's calls count lines from 1, the view counts rows from 0.
 */
#include "screens/common/record_grid.h"

#include "platform/qt_text.h"
#include "screens/common/cell_delegate.h"
#include "screens/common/commands.h"
#include "screens/common/record_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

/// A column's prompt as its strip shows it: wrapped, its last word goes to the last line with the word before it, so
/// that no word, as the "#." of "NEXT=next #.", stands there alone.
QString promptText(const GridColumn& column) {
    QString text = toQString(column.prompt);
    const qsizetype last = text.lastIndexOf(' ');
    // A space at either end, or a doubled one, is left as it is.
    if (last > 0 && last + 1 < text.size() && text[last - 1] != ' ') text[last] = QChar::Nbsp;
    return text;
}

} // namespace

RecordGrid::RecordGrid(RecordTable& table, std::vector<GridColumn> columns, RecordGridOptions options,
                       Prompter& prompter, QWidget* parent)
    : TableView(parent), table_(table), options_(options), prompter_(prompter),
      model_(new RecordModel(table, std::move(columns), options.grows ? options.rowsPerPage : 0, this)),
      pageFoot_(new QWidget(this)) {
    pageFoot_->setStyleSheet("background: " + QColor(colors::window).name());
    // The model comes first, since the widths and the hiding below apply to its columns.
    setModel(model_);
    for (int index = 0; index < model_->columnCount(); ++index) {
        setColumnCharacters(index, model_->column(index).width);
        setColumnHidden(index, model_->column(index).hidden);
    }
    setRowsPerPage(options.rowsPerPage);
    setFrozenColumns(options.frozenColumns);
    verticalHeader()->setVisible(options.showsLineTitles);
    // Clicks on the line titles reach the header's viewport, not the grid, so eventFilter picks
    // them up there.
    verticalHeader()->viewport()->installEventFilter(this);

    QPalette tinted = palette();
    tinted.setColor(QPalette::Base, options.cellColor);
    setPalette(tinted);
    // Qt emits this signal before the bar takes its new value; the queued call tells the table
    // once the scroll is done.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { table_.gridChanged(); }, Qt::QueuedConnection);
    });
}

const std::vector<GridColumn>& RecordGrid::columns() const {
    return model_->columns();
}

void RecordGrid::setPromptLabel(QLabel* label) {
    promptLabel_ = label;
    label->installEventFilter(this);
    // Without a cursor the column is -1, and the prompt of column 0 is shown.
    label->setText(promptText(model_->column(std::max(0, currentIndex().column()))));
}

GridCell RecordGrid::currentCell() const {
    return model_->cellAt(currentIndex());
}

void RecordGrid::refresh() {
    const QModelIndex cursor = currentIndex();
    model_->refresh();
    // Without a cursor it goes to the first line; one left behind the end goes to the last, as
    // placeCursor clamps it: row 7 with 5 lines left becomes row 4.
    if (!cursor.isValid())
        placeCursor(0, homeColumn());
    else if (cursor.row() >= table_.lineCount())
        placeCursor(cursor.row(), cursor.column());
    table_.gridChanged();
}

void RecordGrid::moveTo(GridCell cell) {
    // The entry is stored while the cursor is still in its cell. Unlike userMove, this asks no
    // mayMove and reports no cursorMoved.
    commitEdit();
    dropEndingKey();
    model_->refresh();
    placeCursor(cell.line - 1, model_->columnOf(cell.field));
    table_.gridChanged();
}

void RecordGrid::runCommand(const std::function<void()>& command) {
    if (!guarded(prompter_, command)) dropEndingKey();
    // Refreshed after a failure too, as the command may have changed rows before it threw.
    refresh();
}

void RecordGrid::cellEdited(const QModelIndex& index, const QString& text) {
    const GridCell cell = model_->cellAt(index);
    // An edit breaks a run of equal keys, so a Home after it counts as the first.
    lastKey_ = 0;
    runCommand([&] { table_.editCell(cell, fromQString(text)); });
}

bool RecordGrid::startsNextLine(const QKeyEvent& key) const {
    return options_.plusStartsNextLine && key.text() == "+" && currentCell().field != options_.plusIsTextIn;
}

bool RecordGrid::endsEdit(const QKeyEvent& key) const {
    return TableView::endsEdit(key) || key.key() == Qt::Key_Escape || startsNextLine(key);
}

bool RecordGrid::handleKey(const QKeyEvent& key) {
    // The key is noted even when it has no command, so Home, another key, Home is no repeat.
    const bool repeated = std::exchange(lastKey_, key.key()) == key.key();
    const std::function<void()> command = currentIndex().isValid() ? commandFor(key, repeated) : nullptr;
    if (command) runCommand(command);
    // True says that the key had a command, even if that command failed.
    return command != nullptr;
}

std::function<void()> RecordGrid::commandFor(const QKeyEvent& key, bool repeated) {
    const int row = currentIndex().row();
    const bool wholeList = repeated || key.modifiers().testFlag(Qt::ControlModifier);
    const bool inFirstColumn = currentIndex().column() == firstColumn();
    // This and the Enter option are checked before the switch, which would otherwise send Enter
    // sideways.
    if (startsNextLine(key)) return [=, this] { userMove(row + 1, firstColumn()); };
    if (isEnterKey(key) && options_.enterMovesDown) return [this] { stepDown(); };

    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: return [this] { stepSideways(+1, true); };
    case Qt::Key_Backtab: return [this] { stepSideways(-1, true); };
    case Qt::Key_Right: return [this] { stepSideways(+1, false); };
    case Qt::Key_Left: return [this] { stepSideways(-1, false); };
    case Qt::Key_Down: return [this] { stepDown(); };
    case Qt::Key_Up: return [this] { stepUp(); };
    case Qt::Key_PageDown: return [this] { turnPage(+1); };
    case Qt::Key_PageUp: return [this] { turnPage(-1); };
    case Qt::Key_Home: return [=, this] { goToPageEdge(false, wholeList); };
    case Qt::Key_End: return [=, this] { goToPageEdge(true, wholeList); };
    case Qt::Key_Insert:
        // Shift+Insert, commonly the key for pasting, gets no command here.
        if (inFirstColumn && key.modifiers() != Qt::ShiftModifier) return [=, this] { table_.insertPressed(row + 1); };
        return nullptr;
    case Qt::Key_Delete:
        // Never clears a cell: an emptied number would delete the job or the release.
        if (inFirstColumn) return [=, this] { table_.deletePressed(row + 1); };
        return nullptr;
    default: return nullptr;
    }
}

/// The nearest column that is shown, from `column` on in the direction of `step`; -1 when there is none.
int RecordGrid::visibleColumnFrom(int column, int step) const {
    for (; column >= 0 && column < model_->columnCount(); column += step)
        if (!isColumnHidden(column)) return column;
    return -1;
}

int RecordGrid::firstColumn() const {
    return std::max(0, visibleColumnFrom(0, +1));
}

int RecordGrid::homeColumn() const {
    return options_.homeField < 0 ? firstColumn() : model_->columnOf(options_.homeField);
}

void RecordGrid::stepSideways(int step, bool wraps) {
    const int row = currentIndex().row();
    // Past the last shown column Tab goes to the next line's home column, and past the first
    // Backtab goes to the end of the line before. The arrows do not wrap, and Backtab on row 0
    // stays put.
    const int next = visibleColumnFrom(currentIndex().column() + step, step);
    if (next >= 0)
        userMove(row, next);
    else if (wraps && step > 0)
        userMove(row + 1, homeColumn());
    else if (wraps && row > 0)
        userMove(row - 1, visibleColumnFrom(model_->columnCount() - 1, -1));
}

void RecordGrid::stepDown() {
    const int row = currentIndex().row();
    // With row 20 on top and 20 rows to a page, this is row 39.
    const bool onLastRow = row == topRow() + pageRows() - 1;
    userMove(row + 1, options_.grows && onLastRow ? firstColumn() : currentIndex().column());
}

void RecordGrid::stepUp() {
    if (currentIndex().row() == topRow()) table_.leavingPage(currentCell());
    userMove(currentIndex().row() - 1, currentIndex().column());
}

void RecordGrid::turnPage(int direction) {
    // The table hears of it while the cursor is still on the old page, and the line count is used
    // after that call and the refresh, in case it has changed.
    table_.leavingPage(currentCell());
    model_->refresh();
    const int top = std::max(0, topRow() + direction * pageRows());
    // With 45 lines and pages of 20, the page from row 40 is the last; a further step would start
    // at 60 and is dropped.
    if (top >= table_.lineCount()) return;
    setTopRow(top);
    userMove(top, homeColumn());
}

void RecordGrid::goToPageEdge(bool bottom, bool ofWholeList) {
    if (ofWholeList) setTopRow(bottom ? std::max(0, table_.lineCount() - pageRows()) : 0);
    // With 45 lines, pages of 20 and row 40 on top, the bottom is row 44, not 59.
    userMove(bottom ? std::min(topRow() + pageRows(), table_.lineCount()) - 1 : topRow(), homeColumn());
}

void RecordGrid::userMove(int row, int column) {
    // Here the table can add a line. If it does not, the clamp below keeps the cursor on the last
    // one.
    if (row == table_.lineCount()) table_.passedLastLine();
    model_->refresh();
    if (table_.lineCount() == 0) return;

    // Read after the refresh, so that both ends of the move are taken from the same state of the
    // model.
    const QModelIndex from = currentIndex();
    const QModelIndex to = model_->index(std::clamp(row, 0, table_.lineCount() - 1), column);
    const CursorMove move{model_->cellAt(from), model_->cellAt(to), to.column() - from.column()};
    if (to == from) return scrollTo(to);
    // mayMove is asked before the cursor moves and cursorMoved is told after; a move to the same
    // cell does neither.
    if (!table_.mayMove(move)) return;
    placeCursor(to.row(), to.column());
    table_.cursorMoved(move);
}

void RecordGrid::placeCursor(int row, int column) {
    if (table_.lineCount() == 0) return setCurrentIndex({});
    const QModelIndex index = model_->index(std::clamp(row, 0, table_.lineCount() - 1), column);
    // The page is turned before the cursor is set, as Qt by itself would scroll just far enough to
    // show the cell.
    turnToPageOf(index.row());
    setCurrentIndex(index);
    scrollTo(index);
    if (promptLabel_) promptLabel_->setText(promptText(model_->column(column)));
}

/// Pages are counted from the line that is on top now. A single line behind the page is scrolled in instead.
void RecordGrid::turnToPageOf(int row) {
    const int page = pageRows();
    const int below = row - topRow();
    if (below >= 0 && below < page) return;
    if (below == page && row == table_.lineCount() - 1) return setTopRow(topRow() + 1);
    // With row 20 on top and pages of 10, row 35 is 15 below, leaves 5, and gets 30 on top. Row 17
    // is -3 below; the added page turns the remainder into 7, and the top is 10.
    setTopRow(std::max(0, row - (below % page + page) % page));
}

/// Rows are whole pixels high, so a page leaves a few over, in which the top of the next page's first row would show.
void RecordGrid::updateGeometries() {
    TableView::updateGeometries();
    const QRect rows = viewport()->geometry();
    // A viewport of 505 pixels with rows of 20 leaves 5 at the foot for pageFoot_ to cover.
    const int spare = rows.height() % verticalHeader()->defaultSectionSize();
    pageFoot_->setGeometry(frameWidth(), rows.bottom() + 1 - spare, rows.right() + 1 - frameWidth(), spare);
    pageFoot_->raise();
}

void RecordGrid::clickCell(int row, int column) {
    lastKey_ = 0;
    setFocus();
    runCommand([&] { userMove(row, column); });
}

void RecordGrid::mousePressEvent(QMouseEvent* event) {
    // Both are taken before commitEdit, which may refresh the grid and scroll it.
    const QModelIndex index = indexAt(event->pos());
    const bool wasCurrent = index == currentIndex();
    commitEdit();
    if (!index.isValid()) return;
    if (event->button() == Qt::RightButton) {
        runCommand([&] { table_.rightClicked(index.row() + 1); });
        // Rows behind the last line cannot take the cursor, and the right click may itself have
        // changed the number of lines.
        if (index.row() >= table_.lineCount()) return;
    }
    clickCell(index.row(), index.column());
    // The first click on a cell with choices moves the cursor there; a further one opens them.
    if (event->button() == Qt::LeftButton && wasCurrent && currentIndex().data(ChoicesRole).isValid()) beginEdit();
}

// Dragging would move the cursor behind the table's back.
void RecordGrid::mouseMoveEvent(QMouseEvent*) {}

void RecordGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !indexAt(event->pos()).isValid() || !currentIndex().isValid()) return;
    // Stays true if the table throws, so Qt's own double click does not follow a failure.
    bool handled = true;
    runCommand([&] { handled = table_.doubleClicked(currentCell().line); });
    if (!handled) TableView::mouseDoubleClickEvent(event);
}

/// A click on a line's title acts as one on its first cell.
/// The label keeps the height of its longest prompt at its width, so the grid above it stays put as the cursor moves.
void RecordGrid::holdPromptHeight() {
    // A label that is not shown measures the prompts, so the real one keeps its text meanwhile.
    QLabel probe;
    probe.setFont(promptLabel_->font());
    probe.setStyleSheet(promptLabel_->styleSheet());
    probe.setTextFormat(promptLabel_->textFormat());
    probe.setWordWrap(promptLabel_->wordWrap());
    // Applies the style sheet now, as it could change the measured height.
    probe.ensurePolished();
    int tallest = 0;
    for (const GridColumn& column : model_->columns()) {
        probe.setText(promptText(column));
        tallest = std::max(tallest, probe.heightForWidth(promptLabel_->width()));
    }
    // The new height may bring another Resize, but at the same width it gives the same result, so
    // this settles.
    promptLabel_->setMinimumHeight(tallest);
}

bool RecordGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == promptLabel_ && event->type() == QEvent::Resize) {
        holdPromptHeight();
        // False lets the label handle its own resize as well.
        return false;
    }
    const bool isDouble = event->type() == QEvent::MouseButtonDblClick;
    const bool isClick = isDouble || event->type() == QEvent::MouseButtonPress;
    if (!isClick || watched != verticalHeader()->viewport()) return TableView::eventFilter(watched, event);

    const auto& click = *static_cast<QMouseEvent*>(event);
    const int row = rowAt(click.pos().y());
    commitEdit();
    // From here on the result is true, so the header does not act on the click itself; below the
    // last row nothing else happens.
    if (row < 0) return true;
    if (click.button() == Qt::RightButton) {
        runCommand([&] { table_.rightClicked(row + 1); });
        if (row >= table_.lineCount()) return true;
    }
    clickCell(row, firstColumn());
    if (isDouble && currentIndex().isValid()) runCommand([&] { table_.doubleClicked(currentCell().line); });
    return true;
}

} // namespace torvik
