/*
 * Describes bars that leave the plane as a chain of strides, each measured from the end of the one
 * before. `spatialStrides` chooses a builder by type, and the builders collect their legs in a
 * `Walk`; `customStrides` instead reads the bends of a `CustomShape`. Coordinates stay fractional,
 * and an empty list stands for a bar that cannot be made.
 */
#include "bends/geometry/spatial_shapes.h"

#include "bends/catalogue/repeating_runs.h"
#include "bends/geometry/repeating_shapes.h"
#include "bends/legs/angles.h"
#include "bends/legs/custom_shape.h"
#include "core/numbers/rounding.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using Strides = std::vector<Stride>;

/// Collects the legs of a bar.
class Walk {
public:
    // Keeps a reference, so the bar must outlive the walk.
    explicit Walk(const MeasuredBar& bar) : bar_(bar) {}

    // Records the stride even when it is zero, whereas `along` drops a leg without length.
    Walk& step(Dim leg, double x, double y, double z) {
        strides_.push_back({letterOf(leg), x, y, z});
        return *this;
    }

    /// The leg's own length along an axis, given as (0, -1, 0) or the like; left out when it has none.
    Walk& along(Dim leg, int x, int y, int z) {
        const int length = bar_[leg];
        return length > 0 ? step(leg, x * length, y * length, z * length) : *this;
    }

    // Moves the list out, so it has to be the last call on a walk.
    Strides done() { return std::move(strides_); }

private:
    const MeasuredBar& bar_;
    Strides strides_;
};

// `hand` is 1 or -1: a type and its mirror image.

Strides twistedHooks(const MeasuredBar& bar, int hand) {
    return Walk(bar).along(A, 0, -1, 0).step(B, bar[B], 0, 0).along(G, 0, 0, hand).done();
}

Strides twistedReturn(const MeasuredBar& bar, int hand) {
    return Walk(bar).along(A, 0, -1, 0).step(B, bar[B], 0, 0).along(C, 0, 0, hand).along(D, 0, -1, 0).done();
}

Strides crankWithSideHooks(const MeasuredBar& bar, int hand) {
    // C must exceed H for its level run to be more than 0: C = 500 and H = 300 run 400. K is only
    // compared and enters no stride.
    if (!given<H, K>(bar) || bar[C] <= bar[H] || bar[C] <= bar[K]) return {};
    return Walk(bar)
        .along(A, 0, 0, -hand)
        .along(B, 1, 0, 0)
        .step(C, otherSide(bar[C], bar[H]), bar[H], 0)
        .along(D, 1, 0, 0)
        .along(G, 0, 0, hand)
        .done();
}

// D is the level run of the top, not its sloping length: D = 400 with a `topFall` of 30 gives the
// stride (400, -30, 0).
Strides standee(const MeasuredBar& bar, int hand, int topFall) {
    if (!given<C, D, E>(bar)) return {};
    return Walk(bar)
        .along(B, 0, 0, 1)
        .along(C, 0, 1, 0)
        .step(D, bar[D], -topFall, 0)
        .along(E, 0, -1, 0)
        .along(F, 0, 0, hand)
        .done();
}

/// The leg C rises to `firstRise`, the leg E comes down from H.
Strides splayedStandee(const MeasuredBar& bar, int firstRise) {
    // The heights add up to 0, so both feet stand at one level: with H = 300 and a `firstRise` of
    // 200, C climbs 200, D another 100, and E drops 300. The two halves of K set the feet K apart
    // in depth.
    if (!given<C, D, E, H, K>(bar)) return {};
    return Walk(bar)
        .along(B, -1, 0, 0)
        .step(C, otherSide(bar[C], firstRise), firstRise, bar[K] / 2.0)
        .step(D, bar[D], bar[H] - firstRise, 0)
        .step(E, otherSide(bar[E], bar[H]), -bar[H], bar[K] / 2.0)
        .along(F, -1, 0, 0)
        .done();
}

// C and D only decide whether there is a bar; their strides are halves of K and H, up to the peak
// and down again.
Strides peakedStandee(const MeasuredBar& bar) {
    if (!given<D, H, K>(bar) || bar[C] <= bar[H]) return {};
    return Walk(bar)
        .along(B, 0, 0, 1)
        .step(C, bar[K] / 2.0, bar[H] / 2.0, 0)
        .step(D, bar[K] / 2.0, -bar[H] / 2.0, 0)
        .along(E, 1, 0, 0)
        .done();
}

/// Turns around a K by H rectangle: close-wound at both ends, with three runs at their own pitches in between.
Strides squareSpiral(const MeasuredBar& bar, Units units) {
    // Each pair is a dimension that holds a number of turns and the pitch of those turns, in
    // winding order.
    const std::pair<Dim, int> runs[] = {
        {A, bar.barDiameter()}, {B, bar[C]}, {D, bar[E]}, {F, bar[G]}, {J, bar.barDiameter()}};
    Walk walk(bar);
    for (const auto& [count, pitch] : runs) {
        const int turns = countHeldIn(bar[count], units);
        // The limit holds for each run by itself, and one run above it discards the whole spiral.
        if (turns > mostRepeats) return {};
        for (int turn = 1; turn <= turns; ++turn) {
            // Only the last turn of J stays flat, and only when J holds a whole number of turns.
            const bool endsFlat = count == J && turn * countUnit(units) == bar[J];
            walk.step(K, bar[K], 0, 0).step(H, 0, bar[H], 0).step(K, -bar[K], 0, 0);
            // The fourth side closes the rectangle and carries the whole pitch; the other three
            // stay level.
            walk.step(H, 0, -bar[H], endsFlat ? 0 : pitch);
        }
    }
    return walk.done();
}

/// A custom leg's direction is measured from the first leg, not from the one before it.
Stride customStride(char letter, double length, std::optional<double> radians, int bendCode) {
    if (!radians) return {letter};
    // From code 3 on the leg runs square to the plane, and the angle only has to exist.
    if (bendCode >= 3) return {letter, 0, 0, bendCode == 3 ? length : -length};
    const double signedLength = bendCode == 2 ? length : -length;
    // Angles within 0.1 radians of square, about 5.7 degrees, are drawn exactly square.
    const bool nearlySquare = std::abs(*radians - tradePi / 2) < 0.1;
    if (nearlySquare) return {letter, 0, signedLength, 0};
    // Length 200 at 60 degrees gives about (100, 173) for code 2, and (-100, -173) for the codes
    // below it.
    return {letter, signedLength * std::cos(*radians), signedLength * std::sin(*radians), 0};
}

} // namespace

std::vector<Stride> spatialStrides(const BendCode& code, const MeasuredBar& bar, Units units) {
    const int hand = code.is("2B 2E 6C 26A") ? -1 : 1;
    if (code.is("2A 2B")) return twistedHooks(bar, hand);
    if (code.is("2D 2E")) return twistedReturn(bar, hand);
    if (code.is("6B 6C")) return crankWithSideHooks(bar, hand);
    // When the dimensions fail the test, no later code matches either, and the result is empty.
    if (code.is("25") && bar[C] > bar[H]) return splayedStandee(bar, bar[H]);
    if (code.is("25B") && bar[E] > bar[H] && bar[E] > bar[C]) return splayedStandee(bar, bar[J]);
    if (code.is("26 26A")) return standee(bar, hand, 0);
    if (code.is("26B")) return standee(bar, hand, bar[H]);
    if (code.is("74A")) return peakedStandee(bar);
    if (code.is("SPR")) return squareSpiral(bar, units);
    return {};
}

std::vector<Stride> customStrides(const CustomShape& shape, std::string_view letters, const MeasuredBar& bar,
                                  const MeasuredBar& millimetres) {
    Strides strides;
    for (std::size_t index = 0; index < letters.size(); ++index) {
        const char letter = letters[index];
        const double length = bar.lengthOf(letter);
        // Bend `index - 1` lies between this letter and the one before. Testing `index > 0` first
        // keeps the unsigned subtraction from wrapping around at the first letter.
        if (length == 0 || (index > 0 && !shape.hasBend(index - 1))) continue;
        // The first leg that is kept sets the x axis, even if letters before it were skipped, and
        // its bend angle is not used.
        strides.push_back(strides.empty() ? Stride{letter, length}
                                          : customStride(letter, length, shape.radians(index - 1, millimetres),
                                                         shape.bendCode(index - 1)));
    }
    return strides;
}

} // namespace torvik
