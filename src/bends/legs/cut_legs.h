#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/legs/leg.h"
#include "core/records/dimensions.h"

#include <optional>

namespace torvik {

struct Shop;

struct CutLegs {
    /// In quarter-inches, without the end legs that have no length.
    LegSequence legs;
    /// What a custom type adds to the deduction of its bends.
    double extraInches = 0;
};

/// The legs and bends that the bend deduction is counted from. `barSize` only chooses a custom type's extra.
/// Nothing for a bar without dimensions, a type without legs, or dimensions that make no such bar.
std::optional<CutLegs> legSequenceBending(const BendCode& code, const Dimensions& dims, int barSize, Units units,
                                          const Shop& shop);

} // namespace torvik
