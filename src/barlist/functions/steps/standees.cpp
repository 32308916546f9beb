/*
 * Adds one line of standees for a footing: counts them on a square grid, settles each dimension
 * from the typed answer or else from the room, and lays the dimensions out by bend type. Inputs
 * that yield no standees add nothing, but a depth that leaves no height for standees that would
 * otherwise be counted is refused.
 */
#include "barlist/functions/steps/standees.h"

#include <algorithm>

#include "barlist/functions/steps/runs.h"
#include "core/lengths/bar_count.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

std::int64_t standeeCount(const Standees& standees, const StandeeRoom& room) {
    // Half a spacing stays free at either end, so the grid spans the length less one spacing: 96
    // for a length of 120 at 24.
    const auto along = [&](std::int64_t length) -> std::int64_t {
        return barCountForSpan(checkedFigure(length - standees.spacing), standees.spacing);
    };
    // A width too narrow for the grid still gets one row; a length too short gives none.
    return along(room.length) * std::max<std::int64_t>(along(room.width), 1);
}

} // namespace

bool isType25(const Standees& standees) {
    return standees.type != 2 && standees.type != 3;
}

void standeeStep(Generation& work, const Standees& standees, const StandeeRoom& room) {
    using enum Dim;
    if (standees.size <= 0 || standees.spacing <= 0) return;
    const Length height = standees.heightOverride > 0 ? standees.heightOverride : roundHalfEven(room.height);
    const Length foot = standees.footOverride > 0 ? standees.footOverride : roundHalfEven(room.foot);
    const Length seat = standees.dOverride > 0 ? standees.dOverride : 8 * work.unitsPerInch();
    // A negative `k` is kept here, and the check below then drops a type 25. Types 26 and 26A have
    // no K, so the spread does not matter to them.
    const Length spread = standees.k != 0 ? standees.k : height / 2;
    const std::int64_t count = standeeCount(standees, room);
    if (count >= 1 && height <= 0)
        work.refuseUncounted(room.sizeInput, work.leavesNothing(room.depthInput, ", less the clearances and the mats, "
                                                                                 "leaves them no height."));
    if (count < 1 || height <= 0 || foot <= 0 || (isType25(standees) && spread <= 0)) return;

    BarlineRecord& line = work.derivedLineAppend(count, work.lineOfSize(standees.size));
    line.comment = "Standees @ " + wholeUnitsText(work, standees.spacing);
    if (isType25(standees)) {
        line.typ = "25";
        line.dim = {{B, foot}, {D, seat}, {F, foot}, {H, height}, {K, spread}};
    } else {
        line.typ = standees.type == 2 ? "26" : "26A";
        line.dim = {{B, foot}, {C, height}, {D, seat}, {E, height}, {F, foot}};
    }
}

} // namespace torvik
