#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace torvik {

struct Shop;

struct EqualBends {
    int angle = 0;
    std::int64_t count = 0;
};

/// The bends that a bar's deduction counts. For many ties they are fewer than the bar has.
struct CountedBends {
    std::vector<EqualBends> bends;
    /// What a custom type adds to their deduction.
    double extraInches = 0;

    std::int64_t count() const;
};

/// `code` is in capitals. Nothing for a repeating bar whose pitches do not come out even.
std::optional<CountedBends> countedBends(const BendCode& code, const Dimensions& dims, int barSize, Units units,
                                         const Shop& shop);

} // namespace torvik
