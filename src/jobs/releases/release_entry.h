#pragma once

#include "jobs/grid_column.h"

#include <string_view>

namespace torvik {

class ReleaseList;
struct Workstation;

/// Stores what was typed and applies the rule of its column. The release number has enterReleaseNumber().
void enterReleaseCell(ReleaseList& list, GridCell cell, std::string_view typed, Workstation& station);

/// The cautions about a cell's value, which come again when the page is turned away from it. Nothing is changed.
void repeatReleaseCautions(const ReleaseList& list, GridCell cell, Workstation& station);

} // namespace torvik
