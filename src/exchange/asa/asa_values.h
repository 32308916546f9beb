#pragma once

#include "core/lengths/units.h"

#include <string>
#include <string_view>

namespace torvik {

struct Shop;

/// A length as the exchange file writes it: feet, two inch digits and the quarter digit (or a blank), or the
/// millimetres, without a dash; under one foot the feet are "0". Empty for a length below 1. `dropQuarter` leaves the
/// quarter digit out; `sixWide` right-aligns the text in 6 columns, where otherwise it has 5.
/// Throws an Error when the length does not fit its columns.
std::string asaLengthText(Length length, bool dropQuarter, bool sixWide, LengthUnit unit);

/// The code that the long name of the material named by `sizeGrade` holds in brackets: "[XYZ]" gives XYZ. Empty
/// when the material is unknown or its name has no such code.
std::string asaSizeFromSzGr(std::string_view sizeGrade, Units units, const Shop& shop);

/// The exchange file's coating letter of a coating code: E, G, S, W or empty.
std::string asaCoatingCode(std::string_view code);

} // namespace torvik
