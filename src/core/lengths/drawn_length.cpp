#include "core/lengths/drawn_length.h"

#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/settings/settings.h"

namespace torvik {
namespace {

/// A length this little short of a whole unit was meant to be it.
constexpr double drawingSlack = 0.01;
/// A line drawn 10 feet long can measure a last binary digit less, which must not cost it a quarter inch.
constexpr double arithmeticSlack = 1e-7;

} // namespace

Length lengthToStoredUnits(double length, PickRounding rounding, Units units, const Settings& settings) {
    const std::int32_t whole = floorToInt(length + drawingSlack);
    if (units.metric())
        return rounding.toFiveMillimetres ? roundDownToFive(whole) : floorToInt(length + arithmeticSlack);
    if (rounding.toInches && settings.roundCutLengthsToInch)
        return narrowToInt32(std::int64_t{whole} * quartersPerInch);
    return floorToInt((length + arithmeticSlack) * quartersPerInch);
}

Length lengthToStoredRounded(double length, Units units, const Settings& settings) {
    return lengthToStoredUnits(length, {true, true}, units, settings);
}

} // namespace torvik
