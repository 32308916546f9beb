#pragma once

#include "screens/common/paged_table.h"

#include <QPersistentModelIndex>

class QLineEdit;

namespace torvik {

/// The view of every grid: a cursor cell that is typed into, as in a spreadsheet.
///
/// A cell can be typed into when its model flags it editable. A character starts the edit; Space, F2 and a double
/// click open it with its text kept. What was typed reaches `cellEdited` exactly once, and only after the editor has
/// closed, so that it may ask questions, change the model and move the cursor.
class TableView : public PagedTable {
public:
    explicit TableView(QWidget* parent = nullptr);

    bool isEditing() const { return editing_.isValid(); }
    /// Opens the editor on the cursor cell with the caret behind its text. False when the cell is locked.
    bool beginEdit();
    /// Closes an open editor and hands on what was typed.
    void commitEdit();
    void cancelEdit();

    /// Typing adds to a cell's text instead of replacing it.
    void setTypingAppends(bool appends) { typingAppends_ = appends; }

    /// Shades the cursor's row: 0 lightly, up to 9 darkest.
    void setRowShade(int shade);
    /// 255 when the row is not shaded.
    int currentRowBrightness() const { return rowBrightness_; }
    void setRuleColor(const QColor& color) { ruleColor_ = color; }
    QColor ruleColor() const { return ruleColor_; }

protected:
    QLineEdit* editor() const { return editor_; }
    /// The user finished an edit that changed or retyped the cell. By default the text goes to the model.
    virtual void cellEdited(const QModelIndex& index, const QString& text);
    /// Sees each key first while no editor is open, and each key that ended an edit. True when it dealt with it.
    virtual bool handleKey(const QKeyEvent& key);
    /// Whether a key typed in the editor ends the edit and then acts on the grid: by default Enter, Tab, the keys
    /// that leave the row and the function keys. Esc abandons the edit unless this claims it.
    virtual bool endsEdit(const QKeyEvent& key) const;
    /// Call from `cellEdited` when the entry was refused or has placed the cursor: the key that ended it is dropped.
    void dropEndingKey() { endingKeyDropped_ = true; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    bool startEditWith(QKeyEvent& key);
    bool editorKeyPressed(QKeyEvent& key);
    void offerChoices(const QStringList& choices);
    void placeEditor();
    void repaintFocusLook();

    QLineEdit* editor_;
    QPersistentModelIndex editing_;
    bool typingAppends_ = false;
    bool endingKeyDropped_ = false;
    int rowBrightness_ = 255;
    QColor ruleColor_;
};

/// Ends the typing in every grid of a window. Commands and closing call it first, so that no entry is lost.
void commitOpenEdits(QWidget& window);

/// Return or the keypad's Enter.
bool isEnterKey(const QKeyEvent& key);

} // namespace torvik
