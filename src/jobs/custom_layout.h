#pragma once

#include "core/files/last_used.h"
#include "jobs/grid_column.h"

#include <optional>
#include <span>

// A shop's own order, widths and choice of columns for the jobs and releases grids. Torvik only reads these files.
namespace torvik {

struct ColumnPlacement {
    int position = 0; ///< The grid column, from 1.
    int maxLength = 0;
    bool shown = true;
};

/// The placement of field n is at index n - 1.
using CustomLayout = std::vector<ColumnPlacement>;

/// Every position is taken once, the first by the job or release number, and no column is longer than its field.
bool isUsableLayout(std::span<const GridLayoutItems> columns);

/// The layout in a file of the misc folder, when the shop uses such files and this one is usable and named "Custom".
std::optional<CustomLayout> loadCustomLayout(std::string_view fileName, std::size_t columnCount,
                                             const Settings& settings, const Disk& disk);

/// Moves, sizes and hides `columns`, whose fields count from 1. Field 1 keeps its size, and a hidden one stays hidden.
std::vector<GridColumn> applyCustomLayout(std::vector<GridColumn> columns, const CustomLayout& layout);

} // namespace torvik
