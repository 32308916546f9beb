#pragma once

#include "barlist/functions/generation.h"

namespace torvik {

/// The turns that close a spiral's two ends, beyond those that climb its height.
inline constexpr int spiralEndTurns = 3;

/// Like spirals of the function line's present size.
struct SpiralSpec {
    std::int64_t quantity = 0;
    Length diameter = 0;
    Length height = 0;
    Length pitch = 0; ///< 0 for a pier whose zones differ.
    int turns = 0;    ///< The end turns included.
    Length stock = 0;
};

/// One line of type SP, or T99 for a drilled pier. Where the shop wants it, a spiral longer than the stock becomes
/// pieces that overlap.
void spiralStep(Generation& work, const SpiralSpec& spiral);

} // namespace torvik
