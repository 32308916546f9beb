#pragma once

#include "core/lengths/units.h"

namespace torvik {

// Weights are pounds, also in a metric job. A line's own, plain weight is lineWeight().

struct BarlineRecord;
struct ReleaseRecord;
struct Shop;

/// As lineWeight(), but a function line weighs nothing or, in an estimate, what its bars weigh.
double lineCalcWeight(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop);

/// lineCalcWeight() with the shop's markup for scrap; not rounded.
double lineWeightWithMarkup(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop);

} // namespace torvik
