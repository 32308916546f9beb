/*
 * Computes a copy of the line and walks its legs in bending order, looking for a gap or a lone
 * last leg.
 */
#include "bends/lengths/missing_dimension.h"

#include "bends/catalogue/leg_order.h"
#include "bends/lengths/compute_line.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"

namespace torvik {

bool missingBendDimCheck(const BarlineRecord& line, Units units, const Shop& shop) {
    if (!shop.settings.extraDimCheck || !lineIsBent(line)) return false;
    const BarlineRecord computed = computeBarLineLengths(line, units, shop).line;
    // The computed type is used, since the computation may have changed it.
    const auto legs = legOrder(computed.typ, shop);

    bool begun = false;
    bool holeBehind = false;
    for (const std::optional<Dim>& leg : legs) {
        // A place without a letter counts as an empty leg. Legs of 10, 0 and 5 are reported at the
        // 5; 10, 5 and 0 are not, as nothing follows the hole.
        const Length length = leg ? computed.dim[*leg] : 0;
        if (length > 0) {
            // A type with a single leg is exempt, because its first leg is also its last.
            const bool startsAtLastLeg = !begun && legs.size() > 1 && &leg == &legs.back();
            if (holeBehind || startsAtLastLeg) return true;
            begun = true;
        } else if (length == 0 && begun) {
            holeBehind = true;
        }
    }
    return false;
}

} // namespace torvik
