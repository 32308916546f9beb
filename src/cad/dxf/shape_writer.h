#pragma once

#include <vector>

#include "cad/dxf/dxf_file.h"
#include "cad/geometry/shape.h"

namespace torvik {

/// The start of any entity, on layer 0, as yet without handle and owner.
DxfRecord startEntity(std::string_view type, std::string_view subclass, const DxfDialect& dialect);

/// The records of a new entity. In R12, what that version lacks becomes a polyline.
/// A shape that no CAD program would accept throws `Error`.
std::vector<DxfRecord> writeShape(const Shape& shape, const DxfDialect& dialect);

/// A faceted tube along the path.
std::vector<DxfRecord> writeTube(std::vector<Point> path, double radius, const DxfDialect& dialect);

/// Replaces the words of a TEXT or an MTEXT.
void writeWords(DxfRecord& record, std::string_view text, const DxfDialect& dialect);

} // namespace torvik
