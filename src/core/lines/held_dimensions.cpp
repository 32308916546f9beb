/*
 * Unpacks the two dimension slots and the sign that one number, holdDims, carries.
 */
#include "core/lines/held_dimensions.h"

#include <cstdlib>

namespace torvik {

DimensionHold holdOfDimension(Dim dim, int holdDims) {
    // 307 marks slots 3 and 7 as field bent; -307 marks the same two as critical.
    const int slots = std::abs(holdDims);
    if (slotOf(dim) != slots / 100 && slotOf(dim) != slots % 100) return DimensionHold::None;
    return holdDims > 0 ? DimensionHold::FieldBent : DimensionHold::Critical;
}

} // namespace torvik
