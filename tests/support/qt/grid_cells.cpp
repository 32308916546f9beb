/*
 * Turns a line number and a column heading into a point in the grid, and sends mouse clicks there.
 */
#include "support/qt/grid_cells.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

namespace torvik {

QPoint cellOf(QTableView& grid, LineNo line, const QString& header) {
    const QAbstractItemModel& page = *grid.model();
    int column = 0;
    while (column < page.columnCount() && page.headerData(column, Qt::Horizontal) != header) ++column;
    return grid.visualRect(page.index(line - 1, column)).center();
}

void doubleClicks(QTableView& grid, LineNo line, const QString& header) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, line, header));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, line, header));
}

} // namespace torvik
