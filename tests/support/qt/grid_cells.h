#pragma once

#include "core/records/barline_record.h"

#include <QPoint>
#include <QString>

class QTableView;

// Where a user points and clicks in a grid of lines, for tests.
namespace torvik {

/// The centre of the cell on `line`, counted from 1, under the column headed `header`.
QPoint cellOf(QTableView& grid, LineNo line, const QString& header);

/// Double clicks that cell. A double click reaches the grid as a click and then the double click.
void doubleClicks(QTableView& grid, LineNo line, const QString& header);

} // namespace torvik
