/*
 * Rounds lengths to whole inches as the shop's settings and the job's units ask. The settings are
 * tested in the two predicates, and the rounding of quarters is done in roundLength(), which
 * leaves the callers to keep millimetres away from it.
 */
#include "core/lengths/length_rounding.h"

#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <cmath>

namespace torvik {

// Adding 2 before the floor sends 6 quarters to 8 and 5 to 4; adding 3 sends 5 to 8 as well.
Length roundLength(Length quarters, bool up) {
    return floorToInt(quartersPerInch * std::floor((quarters + (up ? 3.0 : 2.0)) / quartersPerInch));
}

Length roundLenToInch(Length length, Units units) {
    return units.metric() ? length : roundLength(length);
}

Length roundLenUpToInch(Length length, Units units) {
    return units.metric() ? length : roundLength(length, true);
}

bool roundsCutLengthsToInch(Units units, const Shop& shop) {
    return shop.settings.roundCutLengthsToInch && !units.showQuarterInches;
}

bool roundsLengthsToInch(Units units, const Shop& shop) {
    return shop.settings.roundLengthsToInch && !units.showQuarterInches;
}

Length roundLenIfSet(Length length, Units units, const Shop& shop) {
    return roundsLengthsToInch(units, shop) ? roundLenToInch(length, units) : length;
}

Length roundLenInches(Length length, Units units, const Shop& shop) {
    const Settings& settings = shop.settings;
    if (units.metric() || !(settings.roundInchEnds || settings.dropQuarterInches)) {
        return roundLenIfSet(length, units, shop);
    }
    std::int64_t inches = floorToInt(length / 4.0);
    const std::int64_t quarters = settings.dropQuarterInches ? 0 : length - inches * quartersPerInch;
    // The second % keeps the remainder within 0 to 11 for negative lengths too. It is taken once,
    // before either move, so an 11 that goes up to the foot cannot be moved again. 10 ft 11 1/4 in
    // becomes 11 ft 0 1/4 in, or 11 ft when quarters are dropped.
    const std::int64_t overFoot = (inches % 12 + 12) % 12;
    if (settings.roundInchEnds && overFoot == 11) ++inches;
    if (settings.roundInchEnds && overFoot == 1) --inches;
    return narrowToInt32(inches * quartersPerInch + quarters);
}

} // namespace torvik
