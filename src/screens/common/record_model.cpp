/*
 * Shows a `RecordTable` to a Qt view by asking it afresh for each text, colour and flag, and keeps
 * no copy of the contents. The only thing remembered is how many rows the view was last told of,
 * and `refresh` alone changes that number. The list may therefore grow or shrink first and the
 * view hear of it later. Rows count from 0 here and lines from 1 in the table; `cellAt` converts.
 */
#include "screens/common/record_model.h"

#include "platform/qt_text.h"
#include "screens/common/cell_delegate.h"
#include "screens/common/theme.h"

#include <QBrush>

#include <algorithm>

namespace torvik {
namespace {

QVariant choicesOf(const GridColumn& column) {
    if (column.choices.empty()) return {};
    QStringList choices;
    for (const std::string& choice : column.choices) choices << toQString(choice);
    return choices;
}

} // namespace

RecordModel::RecordModel(const RecordTable& table, std::vector<GridColumn> columns, int spareRows, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)), spareRows_(spareRows) {}

int RecordModel::columnOf(int field) const {
    const auto found = std::ranges::find(columns_, field, &GridColumn::field);
    return found == columns_.end() ? 0 : static_cast<int>(found - columns_.begin());
}

GridCell RecordModel::cellAt(const QModelIndex& index) const {
    return index.isValid() ? GridCell{index.row() + 1, column(index.column()).field} : GridCell{};
}

void RecordModel::refresh() {
    // Rows come and go at the end, wherever the list itself changed, and the `dataChanged` below
    // has the view read the shifted contents again. With 6 rows announced, 3 lines and 1 spare
    // row, 4 are wanted and rows 4 to 5 are removed.
    const int wanted = table_.lineCount() + spareRows_;
    if (wanted > rows_) {
        beginInsertRows({}, rows_, wanted - 1);
        rows_ = wanted;
        endInsertRows();
    } else if (wanted < rows_) {
        beginRemoveRows({}, wanted, rows_ - 1);
        rows_ = wanted;
        endRemoveRows();
    }
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

int RecordModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int RecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// The table is asked every time: a question that it puts repaints the grid while the list is half changed.
bool RecordModel::holdsRecord(const QModelIndex& index) const {
    return index.isValid() && index.row() < table_.lineCount();
}

bool RecordModel::isLocked(const QModelIndex& index) const {
    // The index must be valid, as `column` checks no range; both callers ask `holdsRecord` first.
    return column(index.column()).locked || table_.isLocked(cellAt(index));
}

QVariant RecordModel::data(const QModelIndex& index, int role) const {
    // Spare rows, and rows whose line has gone since the last `refresh`, stay blank.
    if (!holdsRecord(index)) return {};
    const GridColumn& shown = column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return toQString(table_.cellText(cellAt(index)));
    case Qt::TextAlignmentRole: return static_cast<int>(shown.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    case Qt::ForegroundRole:
        if (table_.isAlarming(cellAt(index))) return QBrush(QColor(colors::alarm));
        return QBrush(QColor(isLocked(index) ? colors::lockedText : colors::text));
    case MaxLengthRole: return shown.maxLength;
    case ChoicesRole: return choicesOf(shown);
    default: return {};
    }
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Horizontal) return section < columnCount() ? toQString(column(section).title) : QString();
    // The numbering runs on into the spare rows: below 3 lines the first one is headed 4.
    return section < table_.lineCount() ? toQString(table_.lineTitle(section + 1)) : QString::number(section + 1);
}

Qt::ItemFlags RecordModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    // Spare and locked cells stay enabled, so the cursor can stand on them, but
    // `TableView::beginEdit` refuses them.
    return holdsRecord(index) && !isLocked(index) ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::ItemIsEnabled;
}

} // namespace torvik
