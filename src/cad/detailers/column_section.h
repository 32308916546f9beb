#pragma once

#include <string>
#include <vector>

#include "cad/geometry/shape.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Shop;
struct Units;

/// One vertical bar of a column as it is drawn, in drawing units.
struct ColumnBarDrawn {
    /// The bar in section, a circle of its diameter.
    CircleShape section{};
    /// The label of its bar line.
    std::string label{};
    /// The bar from its foot to its top, z from the column's floor.
    std::vector<Point> path{};
    bool dowel = false; ///< Of a bar of the column above.
};

/// The vertical bars of a COLM line within its outline, whose lower left corner is `base`, and the dowels of the bars
/// of the column above that stand on them: each where the function line's own bars place it, with its label. None
/// for a column whose faces hold no bars.
std::vector<ColumnBarDrawn> columnBarsDrawn(const BarlineRecord& column, Point base, Units units, const Shop& shop);

} // namespace torvik
