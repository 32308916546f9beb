/*
 * Takes the smaller overall measure of a bent shape as its width, after leaning the shape over
 * where its type allows that.
 */
#include "bends/catalogue/bent_bar_width.h"

#include "bends/catalogue/bar_extents.h"
#include "bends/catalogue/working_dims.h"
#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

/// The shorter extent of a leaning bar: at 45 degrees, or flatter when the longer one is well over the limit.
BarExtents tiltedExtents(BarExtents extents, Units units, int widthLimit) {
    const int first = lenToQuarters(extents.first, units);
    const int second = lenToQuarters(extents.second, units);
    const double longer = std::max(first, second);
    // A reference into `extents`, so the side is picked by its length in quarter-inches but
    // changed in its own unit.
    int& shorter = first <= second ? extents.first : extents.second;

    // With a limit of 96 and a longer side of 192, the angle is 30 degrees and the shorter side
    // shrinks by cos 30. A longer side within the limit gets the right angle, which leads to the
    // 45-degree case below.
    const double angle = longer > widthLimit ? std::asin(widthLimit / longer) : tradeHalfPi;
    shorter = roundHalfEven(angle <= tradePi / 4 ? shorter * std::cos(angle) : shorter / tradeRootTwo);
    return extents;
}

} // namespace

Length bentBarWidth(const BarlineRecord& line, Units units, const Shop& shop) {
    BarExtents extents = barExtents(line.typ, line.dim);
    if (extents.tilted) extents = tiltedExtents(extents, units, shop.settings.maxBentWidth);

    const int first = lenToQuarters(extents.first, units);
    const int second = lenToQuarters(extents.second, units);
    // A measure of 0 counts as absent, so the other one is the width.
    if (first == 0) return second;
    return second == 0 ? first : std::min(first, second);
}

} // namespace torvik
