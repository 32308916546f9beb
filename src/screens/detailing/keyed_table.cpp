/*
 * Turns key presses on a table into grid keys that reach pressed() together with whatever was
 * being typed. Keys come in through keyPressEvent() for the table and through eventFilter() for
 * the open cell editor, and both ask endsTyping() before calling handleKey(). The text of a
 * closing editor passes through cellEdited(), where taker_ decides whether it goes to the caller
 * of takeTyping() or to typingEnded().
 */
#include "screens/detailing/keyed_table.h"

#include "platform/qt_text.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace torvik {
namespace {

constexpr std::pair<Qt::Key, GridKey> gridKeys[] = {
    {Qt::Key_Return, GridKey::Enter},  {Qt::Key_Enter, GridKey::Enter},
    {Qt::Key_Tab, GridKey::Tab},       {Qt::Key_Backtab, GridKey::Backtab},
    {Qt::Key_Left, GridKey::Left},     {Qt::Key_Right, GridKey::Right},
    {Qt::Key_Up, GridKey::Up},         {Qt::Key_Down, GridKey::Down},
    {Qt::Key_PageUp, GridKey::PageUp}, {Qt::Key_PageDown, GridKey::PageDown},
    {Qt::Key_Home, GridKey::Home},     {Qt::Key_End, GridKey::End},
    {Qt::Key_Insert, GridKey::Insert}, {Qt::Key_Delete, GridKey::Delete},
    {Qt::Key_Escape, GridKey::Escape},
};

} // namespace

// taker_ points at a local, so it has to be cleared before the return. The result stays empty if
// the commit brings no call of cellEdited().
KeyedTable::Typed KeyedTable::takeTyping() {
    Typed typed;
    taker_ = &typed;
    commitEdit();
    taker_ = nullptr;
    return typed;
}

std::optional<GridKey> KeyedTable::meaningOf(const QKeyEvent& key) const {
    // Shift+Tab can arrive as Key_Tab with a modifier, which the table of keys would read as a
    // forward Tab.
    if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier)) return GridKey::Backtab;
    for (const auto& [code, meaning] : gridKeys)
        if (key.key() == code) return meaning;
    return std::nullopt;
}

bool KeyedTable::handleKey(const QKeyEvent& key) {
    const auto meaning = meaningOf(key);
    if (meaning) pressed(*meaning, takeTyping());
    return meaning.has_value();
}

void KeyedTable::cellEdited(const QModelIndex& index, const QString& text) {
    model()->setData(index, text); // so that it stays in view behind any question about it
    if (taker_)
        *taker_ = fromQString(text);
    else
        typingEnded(fromQString(text));
}

/// The editor keeps the keys that correct its text, and Esc, which drops it.
bool KeyedTable::endsTyping(const QKeyEvent& key) const {
    const auto meaning = meaningOf(key);
    if (!isEditing() || !meaning) return false;
    switch (*meaning) {
    // With "12" typed, Right leaves the cell if the caret stands behind the 2; further left it
    // just moves the caret.
    case GridKey::Right: return editor()->cursorPosition() == editor()->text().size();
    case GridKey::Left:
    case GridKey::Insert:
    case GridKey::Delete:
    case GridKey::Escape: return false;
    default: return true;
    }
}

void KeyedTable::keyPressEvent(QKeyEvent* event) {
    if (!endsTyping(*event) || !handleKey(*event)) TableView::keyPressEvent(event);
}

bool KeyedTable::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps a handled key from reaching the editor as well.
    if (event->type() == QEvent::KeyPress && watched == editor() && endsTyping(*static_cast<QKeyEvent*>(event)))
        return handleKey(*static_cast<QKeyEvent*>(event));
    return TableView::eventFilter(watched, event);
}

} // namespace torvik
