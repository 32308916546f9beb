#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

namespace torvik {

/// The two overall measures of a bent shape, in the unit of its dimensions.
struct BarExtents {
    int first = 0;
    int second = 0;
    bool tilted = false; ///< the shape can be loaded leaning over
};

/// Both are 0 for a type without a rule.
BarExtents barExtents(const BendCode& code, const Dimensions& dims);

} // namespace torvik
