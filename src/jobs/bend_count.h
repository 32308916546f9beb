#pragma once

#include "core/records/dimensions.h"

#include <algorithm>

namespace torvik {

/// The production report's figure for a bar's bends: one fewer than its dimensions, H, K, O and R counted too.
constexpr int bendsInBar(const Dimensions& dims) {
    int given = 0;
    for (const Dim dim : allDims)
        if (dims[dim] != 0) ++given;
    return std::max(0, given - 1);
}

} // namespace torvik
