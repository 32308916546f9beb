#pragma once

#include "core/records/dimensions.h"

namespace torvik {

/// How the detailer has marked a dimension: its leg is bent on site, or its length is critical.
enum class DimensionHold { None, FieldBent, Critical };

/// The mark that a line's `holdDims` puts on one dimension.
DimensionHold holdOfDimension(Dim dim, int holdDims);

} // namespace torvik
