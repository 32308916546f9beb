#include "bends/lengths/triangle_pass.h"

#include "bends/catalogue/bend_types.h"
#include "bends/lengths/diagonals.h"
#include "bends/lengths/triangle_completion.h"
#include "core/shop.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using enum Then;

template <Dim Slope, Dim First, Dim Second>
Then triangle(Derivation& bar) {
    rightTriangleCompletion(bar, {Slope, First, Second});
    return GoOn;
}

/// Types 3 and 4 without offsets: the two cranks share what the straight legs leave of O.
Then runOfTwoCranks(Derivation& bar) {
    WorkingDims& d = bar.dims;
    const Length run = roundHalfEven((d[O] - d[B] - d[D] - d[F]) / 2);
    if (d.given(C, D, E, O) && d.empty(H, K) && run > 0) d.set(K, run);
    return GoOn;
}

Then runOfOneCrank(Derivation& bar) {
    WorkingDims& d = bar.dims;
    const double run = d[O] - d[B] - d[D] - (bar.code.is("6D 6E") ? d[F] : 0);
    if (bar.wanted && d.given(B, C, D, O) && d.empty(H, K) && run > 0) d.set(K, run);
    return GoOn;
}

/// One side of a diamond tie's rectangle from the other and the leg B. The corrections depend on the rectangle's
/// proportions, so a first estimate is made without them.
void diamondSide(Derivation& bar, Dim side, Dim known) {
    WorkingDims& d = bar.dims;
    if (!d.empty(side) || !d.given(known) || d[known] >= d[B] + d[D]) return;
    const auto setSideFor = [&](double leg) {
        const double diagonal = (leg - 0.25) * 2;
        d.setRoundedDown(side, std::sqrt(diagonal * diagonal - d[known] * d[known]));
    };
    setSideFor(d[B]);
    const DiagonalCorrections corrections = diagonalCorrections(bar.barNumber, d[H], d[K], bar.shop);
    setSideFor(d[B] - corrections.bend - corrections.length);
}

Length halfDiagonal(const Derivation& bar, Dim width, Dim height) {
    return halfDiagonalLength(bar.barNumber, bar.dims.values()[width], bar.dims.values()[height], bar.shop);
}

Then diamondTie(Derivation& bar) {
    WorkingDims& d = bar.dims;
    if (d.given(B, D)) {
        diamondSide(bar, H, K);
        diamondSide(bar, K, H);
    } else if (d.given(H, K) && d.empty(B, C, D, E)) {
        for (const Dim leg : {B, C, D, E}) d.set(leg, halfDiagonal(bar, H, K));
    }
    return GoOn;
}

Then diamondInRectangle(Derivation& bar) {
    WorkingDims& d = bar.dims;
    if (d.given(B, C) && d.empty(E)) d.set(E, halfDiagonal(bar, B, C));
    if (d.given(B) && d.empty(D)) d.set(D, d[B] / 2);
    return GoOn;
}

/// A triangle on half the width K, which is held for the moment in a letter that the type does not use.
void triangleOnHalfWidth(Derivation& bar, Dim slope, Dim rise, Dim spare) {
    WorkingDims& d = bar.dims;
    d.set(spare, d[K] / 2);
    rightTriangleCompletion(bar, {slope, rise, spare});
    if (d.empty(K)) d.set(K, 2 * d[spare]);
    d.set(spare, 0);
}

Then twoSlopesOfType25(Derivation& bar) {
    const bool unequalRises = bar.code.is("25B");
    triangleOnHalfWidth(bar, C, unequalRises ? J : H, unequalRises ? A : R);
    triangleOnHalfWidth(bar, E, H, unequalRises ? A : R);
    return GoOn;
}

/// A V whose second side D is as long as its first.
template <Dim Side>
Then evenVee(Derivation& bar) {
    triangleOnHalfWidth(bar, Side, H, R);
    if (bar.dims.empty(D)) bar.dims.set(D, bar.dims[Side]);
    return GoOn;
}

Then firstCrankOfTruss(Derivation& bar) {
    if (bar.dims.empty(B) && bar.wanted != C) bar.keepCEmpty = true;
    return triangle<C, H, K>(bar);
}

Then secondCrankOfTruss(Derivation& bar) {
    return bar.dims.given(F) ? triangle<E, H, K>(bar) : GoOn;
}

Then firstSlopeOfType7(Derivation& bar) {
    if (!bar.code.isAnyCase("7 7A 7B 7C 7D")) return GoOn;
    if (bar.dims.empty(A) && !bar.wanted) bar.keepCEmpty = true;
    return triangle<C, H, K>(bar);
}

Then secondSlopeOfType7(Derivation& bar) {
    const WorkingDims& d = bar.dims;
    return !d.empty(E) || (!d.empty(D) && !d.empty(G)) ? triangle<E, H, J>(bar) : GoOn;
}

Then secondSlopeOfS9E(Derivation& bar) {
    return bar.dims.given(E, G) ? triangle<F, H, K>(bar) : GoOn;
}

/// The slope D of a T18 spans what H leaves of O; R holds that for the moment.
Then upperSlopeOfT18(Derivation& bar) {
    WorkingDims& d = bar.dims;
    const bool spanKnown = d.given(H) && d[O] > d[H];
    d.set(R, spanKnown ? d[O] - d[H] : 0);
    triangle<D, J, R>(bar);
    if (!spanKnown && d.given(H, R)) d.set(O, d[R] + d[H]);
    d.set(R, 0);
    return GoOn;
}

Then overallOfT44(Derivation& bar) {
    WorkingDims& d = bar.dims;
    d.set(G, d[O] + 2 * (d[J] + d[K]));
    return GoOn;
}

Then slopesOfType35(Derivation& bar) {
    WorkingDims& d = bar.dims;
    if (bar.shop.settings.alternateBendSet) {
        triangle<D, J, O>(bar);
        return triangle<E, R, K>(bar);
    }
    if (bar.code.is("35") && d.empty(F) && (d.given(E) || d.given(R))) d.set(F, std::max(d[O] - d[C] - d[K], 0.0));
    triangle<D, H, K>(bar);
    // Twice, because both offsets may have been typed equal to the leg.
    triangle<E, F, R>(bar);
    return triangle<E, F, R>(bar);
}

Then slopeOfT11(Derivation& bar) {
    return bar.shop.settings.alternateBendSet ? triangle<C, H, K>(bar) : triangle<E, H, K>(bar);
}

Then slopeOfType46(Derivation& bar) {
    if (bar.code.isAnyCase("46B 46C")) return GoOn;
    return bar.shop.settings.alternateBendSet ? triangle<D, H, K>(bar) : triangle<E, H, K>(bar);
}

Then slopesOfType19(Derivation& bar) {
    if (bar.shop.settings.customerStyle101) {
        triangle<D, H, K>(bar);
        return triangle<B, H, K>(bar);
    }
    triangle<D, J, K>(bar);
    return triangle<B, F, H>(bar);
}

// A type takes every row that names it, from the top: a later triangle may use what an earlier one found.
constexpr DerivationRule trianglePass[] = {
    {{"3 4"}, runOfTwoCranks},
    {{"5 5A 6 6A 6B 6C 6D 6E 6F"}, runOfOneCrank},

    {{"T48 S2D"}, triangle<E, H, K>},
    {{"33A 33B"}, triangle<C, H, K>},
    {{"S2B S31 10C S2C S3B 46B 46C"}, triangle<A, H, K>},
    {{"48A 48B 48C 74C 74D 74E T12 T13 5B", "34"}, triangle<B, H, K>},
    {{"33A 33B 46B 46C 48C"}, triangle<E, J, R>},
    {{"S2C"}, triangle<G, J, R>},
    {{"S3B"}, triangle<G, H, K>},
    {{"48A 48B 74C 74D 74E"}, triangle<C, J, R>},
    {numbered("34"), triangle<D, F, J>},

    {{"T4 T4A"}, diamondTie},
    {{"T21 T54"}, diamondInRectangle},
    {{"26B S9K S9L S9M S9Q S5B"}, triangle<D, H, K>},
    {numbered("25"), twoSlopesOfType25},
    {{"74 74A 74B"}, evenVee<C>},
    {{"S20 S21"}, evenVee<B>},
    {numbered("3 4"), firstCrankOfTruss},
    {numbered("7"), firstSlopeOfType7},
    {{"7C 7D"}, secondSlopeOfType7},
    {{"T18 S9A S9N S9D S9F T26 T29 S9B S9G S9J TR1 TR2 RLY", "5 6 27 33 36", isThreeSeriesType}, triangle<C, H, K>},

    {{"S9E"}, secondSlopeOfS9E},
    {{"T88 T87 T89 72A T38 S5C"}, triangle<F, H, K>},
    {{"S22 S30 T39 T40 T92"}, triangle<E, H, K>},
    {{"T39 T40 S9H"}, triangle<F, J, R>},
    {{"S22 S30"}, triangle<B, J, R>},
    {{"T3C T3D T3M T3N T3E T3F T3K T3L T3P T3J"}, triangle<C, H, K>},

    // The E of a repeating truss is a flat, not a second crank.
    {{.family = isThreeSeriesType}, [](Derivation&) { return Stop; }},
    {numbered("3 4"), secondCrankOfTruss},
    {{"T18"}, upperSlopeOfT18},
    {numbered("35"), slopesOfType35},
    {{"T7 T8 T12 T13 T7A T14 T7B T7G T7C RR RL RLX RT P T88 T87 T35 T37 T25 S9E S9H T41 T64", "12 16 21"},
     triangle<D, H, K>},

    {{"S27 T7F S9T S9U S9P 12C H12 H13 H14 H15 H16 S9S T46 T52 T50 T47 T58 S23"}, triangle<B, H, K>},
    {{"T62"}, triangle<B, O, E>},
    {{"T7D S28 S29 T37 T90 T43 T53 T45 S24 S25 S26 T44 T51 T63 S32 T57 T61 T56 T66 T67 T9B 36B T62"},
     triangle<C, H, K>},
    {{"T7E T25 T37 T91 T51 T63"}, triangle<D, H, K>},
    {{"S27 T90 T91"}, triangle<F, J, R>},
    {{"T7D S28 S29 T7F S9T S9U T43 T53 T45 S24 S25 S26"}, triangle<D, J, R>},
    {{"T7E S9P"}, triangle<E, J, R>},
    {{"T44"}, triangle<B, J, R>},
    {{"T44"}, overallOfT44},
    {{"T47 T58"}, triangle<C, J, R>},
    {{"T62"}, triangle<D, R, J>},
    {{"T93"}, triangle<B, C, R>},
    {{"T93"}, triangle<E, F, D>},
    {{"T7A T14"}, triangle<B, H, J>},

    {{"T11"}, slopeOfT11},
    {numbered("46"), slopeOfType46},
    {numbered("19"), slopesOfType19},
};

} // namespace

void completeTriangles(Derivation& bar) {
    const CustomBendTypeRecord* custom = findCustomType(bar.code, bar.shop);
    if (!custom) {
        applyRules(trianglePass, bar);
        return;
    }
    // Twice, so that the order in which the fabricator listed the triangles does not matter.
    for (int pass = 0; pass < 2; ++pass) {
        for (const RightTriangle& sides : rightTrianglesOfCustomType(*custom)) rightTriangleCompletion(bar, sides);
    }
}

} // namespace torvik
