#pragma once

#include "core/lengths/units.h"
#include "core/records/barline_record.h"

#include <string>

namespace torvik {

struct Shop;

/// The one-line description that printouts and callouts show: "Accessories:  12 EA CHAIRS  (120 LBS)".
/// The weight is in the job's own unit (pounds with imperial lengths) or, without `ownUnit`, in the other.
std::string accessoryLineText(const BarlineRecord& line, bool ownUnit, bool showWeight, Units units, const Shop& shop);

/// An accessory material without length, mark or bend type as a free accessory line, for printing.
/// `pounds` is its weight as the totals count it. Any other line comes back as it is.
BarlineRecord accessoryQtyText(const BarlineRecord& line, double pounds, Units units, const Shop& shop);

} // namespace torvik
