/*
 * Counts the bars that a span takes at a given spacing, with barCountForSpanReal doing the
 * arithmetic for the other two functions.
 */
#include "core/lengths/bar_count.h"

#include "core/numbers/rounding.h"

#include <cmath>

namespace torvik {

int barCountForSpan(Length span, Length spacing) {
    return barCountForSpanReal(span, spacing);
}

int barCountForSpanReal(Length span, double spacing) {
    if (spacing <= 0 || span < spacing) return 0;
    // Taking 1 off keeps an exact multiple from counting its end bar twice. Span 48 at spacing 12
    // gives floor(47 / 12) + 2 = 5, and span 49 gives 6.
    return floorToInt(std::floor((span - 1) / spacing) + 2);
}

BarCount barCountForSpanBeep(Length span, Length spacing) {
    const int count = barCountForSpan(span, spacing);
    if (count == 0 && spacing != 0) return {1, true};
    return {count, false};
}

} // namespace torvik
