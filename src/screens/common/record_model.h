#pragma once

#include "screens/common/record_table.h"

#include <QAbstractTableModel>

#include <vector>

namespace torvik {

/// Shows a `RecordTable` through a table of columns.
class RecordModel : public QAbstractTableModel {
public:
    /// `spareRows` empty rows follow the last line.
    RecordModel(const RecordTable& table, std::vector<GridColumn> columns, int spareRows, QObject* parent);

    const std::vector<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int index) const { return columns_[static_cast<std::size_t>(index)]; }
    /// The grid column that shows a field; the first when none does.
    int columnOf(int field) const;
    GridCell cellAt(const QModelIndex& index) const;

    /// Catches up with the table's length and contents. The cursor and the scroll position stay.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool holdsRecord(const QModelIndex& index) const;
    bool isLocked(const QModelIndex& index) const;

    const RecordTable& table_;
    std::vector<GridColumn> columns_;
    int spareRows_;
    int rows_ = 0;
};

} // namespace torvik
