#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

/// Whether a bent line, once computed, lacks a leg between two given ones or has nothing but its last leg.
/// Always false where the shop has switched the check off.
bool missingBendDimCheck(const BarlineRecord& line, Units units, const Shop& shop);

} // namespace torvik
