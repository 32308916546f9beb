#include "screens/common/table_view.h"

#include "platform/keyboard_focus.h"
#include "screens/common/cell_delegate.h"
#include "screens/common/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace torvik {
namespace {

constexpr int noLengthLimit = 32767;
constexpr int editorFrame = 2;

bool isCharacter(const QKeyEvent& key) {
    // Ctrl with Alt is how some keyboards type their third characters.
    const bool isCommand = key.modifiers().testFlag(Qt::ControlModifier) != key.modifiers().testFlag(Qt::AltModifier);
    return !key.text().isEmpty() && key.text().front().isPrint() && !isCommand;
}

bool isTabKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

} // namespace

bool isEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

void commitOpenEdits(QWidget& window) {
    for (QTableView* table : window.findChildren<QTableView*>()) {
        auto* view = dynamic_cast<TableView*>(table);
        if (view && view->window() == window.window()) view->commitEdit();
    }
}

// Qt's own editors commit on every loss of focus, a message box included, and from inside their closing. One editor
// that the view owns has neither trouble.
TableView::TableView(QWidget* parent)
    : PagedTable(parent), editor_(new QLineEdit(viewport())), ruleColor_(colors::gridLine) {
    setItemDelegate(new CellDelegate(*this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    editor_->setObjectName("cellEditor");
    editor_->setStyleSheet(QString("QLineEdit { border: %1px solid %2; padding: 0 -1px; background: %3; }")
                               .arg(editorFrame)
                               .arg(QColor(colors::accent).name(), QColor(colors::prompt).name()));
    editor_->hide();
    editor_->installEventFilter(this);
}

void TableView::setRowShade(int shade) {
    rowBrightness_ = 245 - 10 * std::clamp(shade, 0, 9);
    viewport()->update();
}

bool TableView::beginEdit() {
    const QModelIndex index = currentIndex();
    if (isEditing()) return true;
    if (!index.flags().testFlag(Qt::ItemIsEditable)) return false;
    scrollTo(index);
    if (const QVariant choices = index.data(ChoicesRole); choices.isValid()) {
        offerChoices(choices.toStringList());
        return false;
    }

    const QVariant forEditing = index.data(Qt::EditRole);
    const QString text = (forEditing.isValid() ? forEditing : index.data()).toString();
    const int limit = index.data(MaxLengthRole).toInt();
    editing_ = index;
    editor_->setFont(font());
    editor_->setMaxLength(limit > 0 ? limit : noLengthLimit);
    editor_->setText(text);
    placeEditor();
    editor_->show();
    editor_->setFocus();
    return true;
}

void TableView::offerChoices(const QStringList& choices) {
    const QPersistentModelIndex index = currentIndex();
    auto* menu = new QMenu(this);
    menu->setObjectName("cellChoices");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMinimumWidth(visualRect(index).width());
    for (const QString& choice : choices) {
        QAction* action = menu->addAction(QString(choice).replace("&", "&&"));
        connect(action, &QAction::triggered, this, [this, menu, index, choice] {
            // A menu that came up as a window of its own stays on a choice, as a pop-up does not.
            menu->close();
            if (index.isValid()) cellEdited(index, choice);
        });
        if (choice == index.data().toString()) menu->setActiveAction(action);
    }
    const QPoint under = viewport()->mapToGlobal(visualRect(index).bottomLeft());
    // Titled as the column, where it comes up as a window of its own.
    const QString title = model()->headerData(index.column(), Qt::Horizontal).toString();
    showPopUpKeepingTheKeyboard(*menu, title, [menu, under] { menu->popup(under); });
}

void TableView::cancelEdit() {
    editing_ = QPersistentModelIndex();
    if (window()->focusWidget() == editor_) setFocus();
    editor_->hide();
}

void TableView::commitEdit() {
    const QModelIndex index = editing_;
    cancelEdit();
    if (index.isValid() && editor_->isModified()) cellEdited(index, editor_->text());
}

void TableView::cellEdited(const QModelIndex& index, const QString& text) {
    model()->setData(index, text);
}

bool TableView::handleKey(const QKeyEvent&) {
    return false;
}

bool TableView::endsEdit(const QKeyEvent& key) const {
    const int code = key.key();
    const bool leavesRow =
        code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_PageUp || code == Qt::Key_PageDown;
    return isEnterKey(key) || isTabKey(key) || leavesRow || (code >= Qt::Key_F1 && code <= Qt::Key_F12);
}

bool TableView::startEditWith(QKeyEvent& key) {
    const bool opens = key.key() == Qt::Key_Space || key.key() == Qt::Key_F2;
    const bool erases = key.key() == Qt::Key_Backspace;
    const bool cuts = key.matches(QKeySequence::Cut);
    if (!opens && !erases && !cuts && !isCharacter(key) && !key.matches(QKeySequence::Paste)) return false;
    if (!beginEdit() || opens) return true;
    if (cuts || (!typingAppends_ && !erases)) editor_->selectAll();
    static_cast<QObject*>(editor_)->event(&key);
    return true;
}

void TableView::keyPressEvent(QKeyEvent* event) {
    if (isEditing()) {
        if (!editorKeyPressed(*event)) static_cast<QObject*>(editor_)->event(event);
        return;
    }
    event->accept();
    if (handleKey(*event) || startEditWith(*event)) return;
    if (isEnterKey(*event)) return setCurrentIndex(moveCursor(MoveNext, Qt::NoModifier));
    PagedTable::keyPressEvent(event);
}

bool TableView::editorKeyPressed(QKeyEvent& key) {
    if (!endsEdit(key)) {
        if (key.key() != Qt::Key_Escape) return false;
        cancelEdit();
        key.accept();
        return true;
    }
    endingKeyDropped_ = false;
    commitEdit();
    // Sent afresh, so that a key which the grid does not want still reaches the window.
    if (!endingKeyDropped_) QCoreApplication::sendEvent(this, &key);
    key.accept();
    return true;
}

bool TableView::event(QEvent* event) {
    // Tab is a cursor key here; Qt would take it for a change of focus.
    if (event->type() == QEvent::KeyPress && tabKeyNavigation()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isTabKey(*key) && !key->modifiers().testFlag(Qt::ControlModifier)) {
            keyPressEvent(key);
            return true;
        }
    }
    return PagedTable::event(event);
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_ || !isEditing()) return PagedTable::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        // A key that the editor does not want must not come round to it again by way of the view.
        if (!editorKeyPressed(key)) watched->event(event);
        key.accept();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        QTimer::singleShot(0, this, [this] {
            if (window()->focusWidget() != editor_) commitEdit();
        });
    }
    return false;
}

void TableView::mousePressEvent(QMouseEvent* event) {
    commitEdit();
    PagedTable::mousePressEvent(event);
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && indexAt(event->pos()) == currentIndex()) beginEdit();
}

void TableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    commitEdit();
    PagedTable::currentChanged(current, previous);
    if (rowBrightness_ < 255 && current.row() != previous.row()) viewport()->update();
}

// Qt paints the whole table again when the focus comes or goes, which each entry does twice (into the editor and
// back). The focus shows only in the cursor cell's frame, and in the table's own frame, so those alone are painted.
void TableView::focusInEvent(QFocusEvent* event) {
    if (!currentIndex().isValid()) return PagedTable::focusInEvent(event); // Qt finds the first cell to stand on
    setAttribute(Qt::WA_InputMethodEnabled, currentIndex().flags().testFlag(Qt::ItemIsEditable));
    repaintFocusLook();
}

void TableView::focusOutEvent(QFocusEvent*) {
    repaintFocusLook();
}

void TableView::repaintFocusLook() {
    update(QRegion(rect()) - contentsRect());
    viewport()->update(visualRect(currentIndex()));
}

void TableView::placeEditor() {
    if (!isEditing()) return;
    // In a tight row the frame reaches over the neighbours, and leaves the text whole.
    const QRect cell = visualRect(editing_);
    const int overhang = std::max(fontMetrics().height() + 2 * editorFrame - cell.height() + 1, 0) / 2;
    editor_->setGeometry(cell.adjusted(0, -overhang, 0, overhang));
}

void TableView::scrollContentsBy(int dx, int dy) {
    PagedTable::scrollContentsBy(dx, dy);
    placeEditor();
}

void TableView::updateGeometries() {
    PagedTable::updateGeometries();
    placeEditor();
}

} // namespace torvik
