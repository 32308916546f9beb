#pragma once

#include "cad/drawing/entity.h"
#include "cad/dxf/dxf_file.h"

namespace torvik {

/// Flags of a POLYLINE.
namespace dxf {
inline constexpr int closedPolyline = 1;
inline constexpr int spatialPolyline = 8;
inline constexpr int polygonMesh = 16;
inline constexpr int closedAcross = 32;
inline constexpr int faceMesh = 64;
} // namespace dxf

/// What the records say of an entity. Whether a block is an external reference is for the caller to find out.
Entity readEntity(EntityRecords records, const DxfDialect& dialect);

} // namespace torvik
