#pragma once

#include "core/lengths/units.h"
#include "core/records/barline_record.h"

#include <vector>

class QWidget;

namespace torvik {

struct Workstation;

/// Shows the sort options and saves them, also on Cancel. False for Cancel.
bool chooseSortOptions(Workstation& workstation, QWidget* parent);

/// Asks for the options and sorts by them. False only for Cancel: "Do NOT Sort" and a size/grade that is not on file
/// leave the lines as they are, and the command goes on.
bool sortWithChosenOptions(std::vector<BarlineRecord>& lines, Units units, Workstation& workstation, QWidget* parent);

} // namespace torvik
