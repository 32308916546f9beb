/*
 * Writes computed lengths back into whole-number dimensions. A real value passes through
 * nearestLength, and when it is rejected the old dimension stays.
 */
#include "bends/catalogue/working_dims.h"

#include <cmath>

namespace torvik {

std::optional<Length> nearestLength(double value) {
    if (!fitsInt32(value)) return std::nullopt;
    return roundHalfEven(value);
}

void WorkingDims::set(Dim letter, double value) {
    dims_[letter] = nearestLength(value).value_or(dims_[letter]);
}

void WorkingDims::setRoundedDown(Dim letter, double value) {
    set(letter, std::floor(value));
}

void WorkingDims::fillFrom(Dim letter, Dim source) {
    if (empty(letter) && given(source)) dims_[letter] = dims_[source];
}

double WorkingDims::run(Dim slope, Dim rise) const {
    const double leg = dims_[slope];
    const double offset = dims_[rise];
    // A leg of 5 with an offset of 3 gives 4.
    return offset > 0 && offset < leg ? std::sqrt(leg * leg - offset * offset) : 0;
}

} // namespace torvik
