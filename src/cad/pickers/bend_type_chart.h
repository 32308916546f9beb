#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad/adapter/drafting.h"

namespace torvik {

class Disk;
struct Settings;

/// Orders bend types as the chart does: letters, then the number. "S4A" sorts as S4, and a file name by its
/// extension's letters: '17' is "   017", 'T1' "  T001".
std::string bendTypeSortKey(std::string_view entry);

/// One cell of the chart: its lower-left corner, and whether a type takes two cells.
struct BendChartCell {
    std::string entry; ///< As the placeholder names it.
    std::string type;  ///< Upper-case, without an extension.
    Point corner{};
    bool doubleWidth = false;
};

/// The cells from the upper-left corner `at`, `perRow` to a row, at chart scale `scale`. An entry may be a block
/// drawing's file name, with `blockExtension`.
std::vector<BendChartCell> layOutBendTypeChart(const std::vector<std::string>& entries, int perRow, Point at,
                                               double scale, std::string_view blockExtension = ".DXF");

/// What drawing the chart needs besides the drawing.
struct BendChartSource {
    const Disk& disk;
    const Settings& settings;
    std::string blockExtension = ".DXF"; ///< Of the block drawings that this drawing can take in.
};

/// Asks whether to sort, where the chart goes and how many types a row holds, then draws a block for each type, or a
/// named rectangle for a type whose block is missing.
void insertBendTypeBlocks(Drafting& drafting, const BendChartSource& source, std::vector<std::string> entries,
                          double scale, bool wholeFolder);

} // namespace torvik
