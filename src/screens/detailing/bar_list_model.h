#pragma once

#include "barlist/grid/entry_controller.h"
#include "barlist/grid/grid_colors.h"

#include <QAbstractTableModel>
#include <QColor>

namespace torvik {

QColor toQColor(ColorValue color);

/// One page of the bar list. It holds the page as it was when last refreshed, so that the grid can be painted behind
/// a question while the engine is half-way through a change.
class BarListModel : public QAbstractTableModel {
public:
    BarListModel(const EntryController& controller, const ReleaseContents& release, const Shop& shop, QObject* parent);

    /// Takes over the controller's columns, rows and colours.
    void reset();
    /// Catches up with the page, the cursor and the lines, and has the rows repainted that differ.
    void refresh();

    bool isCommentRow(int row) const;
    Cell cellAt(const QModelIndex& index) const;
    QModelIndex indexOf(Cell cell) const;
    const GridColors& colors() const { return colors_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    /// Only shows the text, until the next refresh; storing it is the controller's work.
    bool setData(const QModelIndex& index, const QVariant& text, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct ShownCell {
        QString text;
        ColorValue color = 0;
    };
    struct Row {
        std::optional<BarlineRecord> line; ///< Nothing below the end of the list.
        bool isComment = false;
        std::vector<ShownCell> cells;
        bool showsTyping = false;
    };

    Row rowOf(const std::optional<BarlineRecord>& line) const;
    const BarColumn& columnAt(const QModelIndex& index) const;
    const BarColumn& columnOf(const Row& row, int column) const;
    const GridColors& colorsOf(const BarColumn& column) const;
    QColor background(const QModelIndex& index) const;
    bool isCursor(const QModelIndex& index) const;
    void repaintRow(int row);

    const EntryController& controller_;
    const ReleaseContents& release_;
    const Shop& shop_;
    GridLayout layout_;
    GridColors colors_;
    GridColors recutColors_;
    int commentColumn_ = 0;
    LineNo top_ = 1;
    Cell cursor_;
    bool popupOpen_ = false;
    std::vector<Row> rows_;
};

} // namespace torvik
