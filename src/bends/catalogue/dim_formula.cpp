/*
 * Evaluates the bend tables' formulas for one bar's dimensions.
 */
#include "bends/catalogue/dim_formula.h"

#include <algorithm>

namespace torvik {

double DimSum::of(const WorkingDims& dims) const {
    double sum = 0;
    // The weights lie in the order of `allDims`, as the constructor fills them.
    for (std::size_t slot = 0; slot < weights_.size(); ++slot) sum += weights_[slot] * dims[allDims[slot]];
    return sum;
}

std::optional<Length> DimFormula::of(const Dimensions& dims) const {
    const WorkingDims values(dims);
    if (function_) return nearestLength(function_(values));
    // A plain sum is stored three times, so the maximum is that sum.
    return nearestLength(std::max({largestOf_[0].of(values), largestOf_[1].of(values), largestOf_[2].of(values)}));
}

} // namespace torvik
