#pragma once

#include "print/barlist/column_layout.h"

// What a line prints in the cells of its row.
namespace torvik {

/// With the shop's markup for scrap, in the printed unit.
double printedLineWeight(const BarlineRecord& line, const PlannedBarlist& list);

/// The dimensions as the columns show them: a form without a column for R lends it another's.
Dimensions printedDimensions(const BarlineRecord& line, const BarlistForm& form);

/// A line that customer style 101 lists only for its note.
bool isNoteRow(const BarlineRecord& line, const PlannedBarlist& list);

/// Every cell of a bar's row but the item number.
ListCells barRowCells(const BarlineRecord& line, double weight, const PlannedBarlist& list);
/// Mesh, or an accessory.
ListCells itemRowCells(const BarlineRecord& line, const PlannedBarlist& list);
/// A box of the straight bar schedule.
ListCells straightItemCells(const BarlineRecord& line, const PlannedBarlist& list);

} // namespace torvik
