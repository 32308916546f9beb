#pragma once

#include "core/text/fixed_text.h"

namespace torvik {

/// The first record of a cutting run, which the suite writes. Only its release numbers mean anything here.
struct RunRecord {
    FixedText<62> head;
    std::array<FixedText<12>, 20> releaseNumbers; ///< A blank one is an empty slot.
    FixedText<1650> tables;
};

} // namespace torvik
