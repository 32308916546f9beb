#pragma once

#include <vector>

#include "cad/dxf/record.h"

namespace torvik {

/// The entity's records after a move, turn, even scaling or mirroring. Only the groups that hold its geometry change.
/// A kind whose geometry Torvik does not know, such as a hatch, throws `Error`.
std::vector<DxfRecord> transformed(EntityRecords entity, const Transform& transform);

} // namespace torvik
