#pragma once

#include <QTableView>

namespace torvik {

/// The geometry that all grids share: widths in characters, a page of so many rows, and columns that stay in view.
/// Screens use `TableView`, which adds the typing.
class PagedTable : public QTableView {
public:
    explicit PagedTable(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    /// Wide enough for so many characters of the grid's font, and for the column's title.
    void setColumnCharacters(int column, int characters);
    /// The first columns stay where they are when the grid scrolls sideways.
    void setFrozenColumns(int count);

    /// The rows are sized so that this many fill the grid, as far as they stay legible. 0 leaves them alone.
    void setRowsPerPage(int rows);
    /// How many rows a page really has.
    int pageRows() const;
    int topRow() const;
    void setTopRow(int row);

    QSize sizeHint() const override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int naturalRowHeight() const;
    void fitRows();
    int frozenWidth() const;
    void placeFrozenHeader();

    QHeaderView* frozenHeader_;
    int frozenColumns_ = 0;
    int rowsPerPage_ = 0;
};

} // namespace torvik
