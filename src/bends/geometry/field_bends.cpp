/*
 * Folds end legs that are bent on site into the legs next to them, giving the bar as the shop
 * makes it. Two extents, of the field-bent legs and of the legs with a length, decide whether that
 * is possible before any length is moved.
 */
#include "bends/geometry/field_bends.h"

#include "core/numbers/rounding.h"
#include "core/text/text.h"

#include <utility>

namespace torvik {
namespace {

/// The first and the last of some legs; -1 when there are none.
struct Extent {
    int first = -1;
    int last = -1;
};

template <class Test>
Extent extentOf(const LegSequence& legs, Test holds) {
    Extent extent;
    for (int index = 0; index < countOf(legs); ++index) {
        if (!holds(legs[index])) continue;
        if (extent.first < 0) extent.first = index;
        extent.last = index;
    }
    return extent;
}

/// One end leg, both end legs, or the last two legs of one end.
bool liesAtEnds(Extent bent, Extent drawn) {
    const bool atStart = bent.first == drawn.first;
    const bool atEnd = bent.last == drawn.last;
    const int drawnLegs = drawn.last - drawn.first + 1;
    // Another leg with a length must remain to take up the straightened one.
    if (bent.first == bent.last) return drawnLegs > 1 && (atStart || atEnd);
    const bool neighbours = bent.last == bent.first + 1;
    return drawnLegs > 2 && ((atStart && atEnd) || (neighbours && (atStart || atEnd)));
}

} // namespace

std::optional<LegSequence> withFieldBendsStraightened(LegSequence legs, std::string_view fieldBentLetters) {
    const auto isFieldBent = [&](const Leg& leg) { return !leg.derived && contains(fieldBentLetters, leg.letter); };
    const Extent bent = extentOf(legs, isFieldBent);
    if (bent.first < 0) return legs;
    const Extent drawn = extentOf(legs, [](const Leg& leg) { return leg.length > 0; });
    if (!liesAtEnds(bent, drawn)) return std::nullopt;

    // Works inward over at most two legs. With 100, 200 and 500, the first two bent on site, 100
    // moves on to make 300, and that makes 800: the result is 0, 0, 800. Emptied legs keep their
    // places, so the extents stay valid for the other end.
    const auto straighten = [&](int end, int inward) {
        for (int index = end; index != end + 2 * inward && isFieldBent(legs[index]); index += inward) {
            legs[index + inward].length += std::exchange(legs[index].length, 0);
        }
    };
    if (bent.first == drawn.first) straighten(drawn.first, 1);
    if (bent.last == drawn.last) straighten(drawn.last, -1);
    return legs;
}

} // namespace torvik
