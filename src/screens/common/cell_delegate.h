#pragma once

#include <QStyledItemDelegate>

namespace torvik {

class TableView;

/// What a model may tell a `TableView` besides Qt's own roles (display, edit, alignment, font and the two colours).
enum CellRole {
    MaxLengthRole = Qt::UserRole, ///< int: how many characters can be typed
    ChoicesRole,                  ///< QStringList: the cell is a drop-down list of these
};

/// Paints the cells of every grid: their rules, the shade of the current row and the frame of the cursor.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TableView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// Between a cell's edge and its text, in pixels.
    static constexpr int padding = 3;

private:
    QColor background(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    TableView& view_;
};

} // namespace torvik
