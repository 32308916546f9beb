#pragma once

#include <vector>

#include "cad/geometry/shape.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Shop;
struct Units;

/// The vertical bars of a COLM line in section, as circles of their diameters within its outline, whose lower left
/// corner is `base`; in drawing units. None for a column whose faces hold no bars.
std::vector<CircleShape> columnBarsInSection(const BarlineRecord& column, Point base, Units units, const Shop& shop);

} // namespace torvik
