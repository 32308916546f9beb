#pragma once

#include <span>
#include <string>

#include "core/records/barline_record.h"

namespace torvik {

/// The square feet of a PANL line, its peak included and its openings but not its knockouts taken off, times its
/// multipliers.
double panelArea(const BarlineRecord& panel, Units units);

/// The area of inputs 1 and 2 of a function line, times its multipliers but not its quantity.
double functionAreaSquareFeet(const BarlineRecord& line, Units units);

/// "Panels Total Square Feet = 1,200" and the same for GRID and GRIX lines, with an empty line between them.
/// A total of 0 is left out.
std::string panelGridAreaTotals(std::span<const BarlineRecord> lines, Units units);

} // namespace torvik
