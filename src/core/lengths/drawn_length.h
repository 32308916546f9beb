#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct Settings;

struct PickRounding {
    bool toInches = false; ///< Acts only in shops that round cut lengths to inches.
    bool toFiveMillimetres = false;
};

/// Inches or millimetres of the drawing as a stored length. It always rounds down, so that the bar fits.
Length lengthToStoredUnits(double length, PickRounding rounding, Units units, const Settings& settings);
Length lengthToStoredRounded(double length, Units units, const Settings& settings);

} // namespace torvik
