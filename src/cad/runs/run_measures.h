#pragma once

#include <cmath>

#include "core/lengths/length_rounding.h"
#include "core/lengths/units.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {

/// Pi as the shop's stored lengths were worked out with it.
constexpr double runPi = 3.14159;

/// Stored length units to a drawing unit.
inline double runDivisor(Units units) {
    return units.imperial() ? 4.0 : 1.0;
}

inline double wholeUnits(double value) {
    return static_cast<double>(roundHalfEven(value));
}

/// The length of a bar's line in drawing units, from its whole stored units as the shop rounds them.
inline double lineLengthDrawn(double stored, Units units, const Shop& shop) {
    return static_cast<double>(roundLenIfSet(roundHalfEven(stored), units, shop)) / runDivisor(units);
}

/// How many pairs of a pad's or a circle's bars are drawn about each centre line; the rest are left out.
inline double mostRunPairs(const Shop& shop) {
    const int most = shop.cad.varyRunBarsDrawn < 1 ? 999999 : shop.cad.varyRunBarsDrawn;
    return std::floor(most / 2.0 + 0.5);
}

} // namespace torvik
