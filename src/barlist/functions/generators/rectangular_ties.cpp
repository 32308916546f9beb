/*
 * Turns one tie line of the bar list into tie steps. The line's code picks a row of a table, and
 * that row decides whether the outer tie stands alone, is followed by a step for a diamond, or is
 * followed by two narrower ties that share its count and hook. The outer tie is sized and checked
 * first, because the inner ones are derived from it.
 */
#include <algorithm>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/ties.h"
#include "bends/letters/default_dimensions.h"

namespace torvik {
namespace {

enum class InnerTies { None, TwoThirds, Diamond };

struct TieCode {
    FunctionCode code;
    bool seismic;
    InnerTies inner;
};

constexpr TieCode tieCodes[] = {
    {FunctionCode::Rti, false, InnerTies::None},          {FunctionCode::Rtis, true, InnerTies::None},
    {FunctionCode::ThreeRt, false, InnerTies::TwoThirds}, {FunctionCode::ThreeRts, true, InnerTies::TwoThirds},
    {FunctionCode::Bdt, false, InnerTies::Diamond},       {FunctionCode::Bdts, true, InnerTies::Diamond},
};

/// The clearance of one side of a single tie; left blank, it is filled with the general one.
double sideClearance(Generation& work, int input) {
    // Zero counts as blank. The general clearance is written into the line's own answer, not
    // merely returned, so the line keeps the figure that was used.
    if (work.input(input) == 0) work.input(input) = work.input(6);
    return work.input(input);
}

} // namespace

void generateRectangularTies(Generation& work) {
    // The result of the search is dereferenced at once, so a code that comes here must have a row
    // in the table.
    const TieCode& kind = *std::ranges::find(tieCodes, work.code, &TieCode::code);
    if (work.units.estimating() && work.functionLine.typ.blank()) work.functionLine.typ = "L";

    const Length clearance = work.input(6);
    // Codes with inner ties take the general clearance on all four sides and leave answers 7 to 10
    // unread and unfilled.
    const auto side = [&](int input) { return kind.inner == InnerTies::None ? sideClearance(work, input) : clearance; };
    const TieSpec outer{
        .quantity = work.fcnBarCount(lessBothEnds(work.input(3), clearance), work.input(4), {3, 4, 5}),
        .innerLength = work.input(1) - side(9) - side(10),
        .innerWidth = work.input(2) - side(7) - side(8),
        .hook = 1.0 * stirrupHookDim(work.functionLine.szGr, kind.seismic, work.units, work.shop),
        .seismic = kind.seismic,
    };
    if (outer.quantity < 1) return;
    const std::string noRoom = ", less the clearances, leaves no room for a tie.";
    if (outer.innerLength <= 0) refuseNoBars(work.leavesNothing(1, noRoom));
    if (outer.innerWidth <= 0) refuseNoBars(work.leavesNothing(2, noRoom));

    tieStep(work, outer);
    if (kind.inner == InnerTies::Diamond) t4TieStep(work, outer);
    if (kind.inner == InnerTies::TwoThirds) {
        // Each inner tie keeps one full side of the outer tie and a third of the other: an outer
        // tie of 30 by 24 gives one of 30 by 8 and one of 24 by 10.
        tieStep(work, {outer.quantity, outer.innerLength, outer.innerWidth / 3, outer.hook, kind.seismic});
        tieStep(work, {outer.quantity, outer.innerWidth, outer.innerLength / 3, outer.hook, kind.seismic});
    }
}

} // namespace torvik
