/*
 * Copies one page of bar lines into ready-made cells of text and colour, and answers the grid's
 * painting from that copy. reset() takes over the controller's layout and blanks the rows;
 * refresh() then compares the copy with the release's list and rebuilds the rows that differ. Rows
 * count from 0 at top_, which turns a row into a line number and back. setData() alters the copy
 * alone.
 */
#include "screens/detailing/bar_list_model.h"

#include "barlist/list/release_contents.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "platform/qt_text.h"
#include "screens/common/cell_delegate.h"
#include "screens/common/theme.h"

#include <utility>

namespace torvik {

// Red sits in the lowest byte: 0x4080FF gives red 255, green 128 and blue 64.
QColor toQColor(ColorValue color) {
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

BarListModel::BarListModel(const EntryController& controller, const ReleaseContents& release, const Shop& shop,
                           QObject* parent)
    : QAbstractTableModel(parent), controller_(controller), release_(release), shop_(shop),
      layout_(controller.layout()) {}

// The layout comes first, since the colours, the comment column and the number of cells in a row
// are taken from it. The rows start blank, and refresh() fills them once the reset has ended.
void BarListModel::reset() {
    beginResetModel();
    layout_ = controller_.layout();
    colors_ = gridColors(layout_.mode(), shop_);
    recutColors_ = recutColumnColors(colors_);
    commentColumn_ = *layout_.indexOf(Field::Comment);
    rows_.assign(controller_.page().rows, rowOf(std::nullopt));
    endResetModel();
    refresh();
}

void BarListModel::refresh() {
    const int cursorRow = cursor_.line - top_;
    top_ = controller_.page().top;
    cursor_ = controller_.cursor();
    popupOpen_ = controller_.popup().has_value();

    for (int row = 0; row < countOf(rows_); ++row) {
        const LineNo number = top_ + row;
        const auto line = release_.list.has(number) ? std::optional(release_.list[number]) : std::nullopt;
        // Typed text leaves the stored line as it was, so comparing the lines would miss it; the
        // flag forces the rebuild.
        const bool changed = rows_[row].showsTyping || line != rows_[row].line;
        if (changed) rows_[row] = rowOf(line);
        if (changed || row == cursorRow || number == cursor_.line) repaintRow(row);
    }
}

void BarListModel::repaintRow(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

BarListModel::Row BarListModel::rowOf(const std::optional<BarlineRecord>& line) const {
    Row row{line, line && lineIsNote(*line), std::vector<ShownCell>(layout_.columns().size())};
    // Below the end of the list the cells are empty but present, so data() can still index them.
    if (!line) return row;
    const Units units = release_.units();
    for (int place = 0; place < columnCount(); ++place) {
        const BarColumn& column = columnOf(row, place);
        row.cells[place] = {toQString(cellText(*line, column.field, units, shop_, controller_.unitView())),
                            cellTextColor(*line, column, colorsOf(column), shop_)};
    }
    return row;
}

bool BarListModel::isCommentRow(int row) const {
    return rows_[row].isComment;
}

// On a comment row every column from the comment column on stands for the comment, so a click
// there finds that field too.
const BarColumn& BarListModel::columnOf(const Row& row, int column) const {
    return row.isComment && column >= commentColumn_ ? layout_.column(Field::Comment) : layout_.columns()[column];
}

const BarColumn& BarListModel::columnAt(const QModelIndex& index) const {
    return columnOf(rows_[index.row()], index.column());
}

Cell BarListModel::cellAt(const QModelIndex& index) const {
    return {top_ + index.row(), columnAt(index).field};
}

QModelIndex BarListModel::indexOf(Cell cell) const {
    // A field without a column falls to column 0; a line off the page gives an invalid index.
    return index(cell.line - top_, layout_.indexOf(cell.field).value_or(0));
}

int BarListModel::rowCount(const QModelIndex&) const {
    return countOf(rows_);
}

int BarListModel::columnCount(const QModelIndex&) const {
    return countOf(layout_.columns());
}

bool BarListModel::isCursor(const QModelIndex& index) const {
    return top_ + index.row() == cursor_.line && !popupOpen_ && columnAt(index).field == cursor_.field;
}

const GridColors& BarListModel::colorsOf(const BarColumn& column) const {
    return isRecutField(column.field) ? recutColors_ : colors_;
}

QColor BarListModel::background(const QModelIndex& index) const {
    if (isCursor(index)) return colors::prompt;
    const GridColors& colors = colorsOf(columnAt(index));
    if (top_ + index.row() != cursor_.line) return toQColor(colors.back);
    // With a popup open isCursor() is false for every cell, and the Type cell of the cursor's line
    // takes the panel colour.
    if (popupOpen_ && columnAt(index).field == Field::Type) return toQColor(colors.panel);
    return toQColor(colors.currentRow.value_or(colors.back));
}

QVariant BarListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const ShownCell& cell = rows_[index.row()].cells[index.column()];
    switch (role) {
    case Qt::DisplayRole: return cell.text;
    case Qt::EditRole: return columnAt(index).appends ? cell.text : cell.text.trimmed();
    case Qt::ForegroundRole: return isCursor(index) ? QColor(colors::text) : toQColor(cell.color);
    case Qt::BackgroundRole: return background(index);
    case Qt::TextAlignmentRole: return static_cast<int>(columnAt(index).rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    case MaxLengthRole: return columnAt(index).limit;
    default: return {};
    }
}

bool BarListModel::setData(const QModelIndex& index, const QVariant& text, int) {
    Row& row = rows_[index.row()];
    row.cells[index.column()].text = text.toString();
    row.showsTyping = true;
    repaintRow(index.row());
    return true;
}

QVariant BarListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return toQString(layout_.columns()[section].header);
}

Qt::ItemFlags BarListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const bool typable = columnAt(index).limit > 0 && !controller_.locked();
    return typable ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::ItemFlags(Qt::ItemIsEnabled);
}

} // namespace torvik
