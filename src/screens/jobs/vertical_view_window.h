#pragma once

#include "jobs/vertical_view.h"

namespace torvik {

class RecordGrid;
class RecordTable;
struct Workstation;

/// Writes the visible columns of one line of the table to the report file, and shows them beside the grid.
void showVerticalView(VerticalViewOf kind, const RecordTable& table, int line, RecordGrid& grid,
                      Workstation& workstation);

} // namespace torvik
