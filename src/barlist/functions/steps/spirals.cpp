#include "barlist/functions/steps/spirals.h"

#include "bends/catalogue/repeating_runs.h"
#include "bends/lengths/spirals.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

std::int64_t developedLength(const SpiralSpec& spiral) {
    return floorToInt64(spiral.diameter * tradePi * spiral.turns);
}

BarlineRecord& appendSpiral(Generation& work, const SpiralSpec& spiral) {
    BarlineRecord& line = work.derivedLineAppend(spiral.quantity);
    line.tagLen = roundLenIfSet(checkedFigure(developedLength(spiral)), work.units, work.shop);
    line.typ = work.code == FunctionCode::Drpr ? "T99" : "SP";
    line.dim = {{Dim::A, spiral.height},
                {Dim::B, spiral.diameter},
                {Dim::C, std::max(spiral.pitch, 0)},
                {Dim::D, checkedFigure(roundHalfEven64(1.0 * spiral.turns * countUnit(work.units)))}};
    return line;
}

/// `count` pieces of every spiral, each of `turns` turns of which `flatTurns` do not climb.
void appendPieces(Generation& work, const SpiralSpec& whole, std::int64_t count, std::int64_t turns, int flatTurns) {
    if (count < 1) return;
    const double rise = whole.pitch > 0 ? whole.pitch : 1.0 * whole.height / whole.turns;
    const auto heightWith = [&](int flat) { return std::max(roundHalfEven((1.0 * turns - flat) * rise), 0); };
    BarlineRecord& line = appendSpiral(
        work, {whole.quantity * count, whole.diameter, heightWith(flatTurns), whole.pitch, checkedFigure(turns)});
    // The length rules would take so few turns over that height for a slip, and add the end turns to them.
    if (sameText(line.typ, "SP") && spiralTurnsDiffer(line.dim, work.units))
        line.dim[Dim::A] = heightWith(spiralEndTurns);
}

} // namespace

void spiralStep(Generation& work, const SpiralSpec& spiral) {
    if (spiral.quantity < 1 || spiral.diameter <= 0 || spiral.turns <= 0) return;
    const std::int64_t perStock = spiral.stock / floorToInt64(spiral.diameter * tradePi);
    if (!work.shop.settings.roundBarSplit || perStock <= 1 || developedLength(spiral) <= spiral.stock) {
        appendSpiral(work, spiral);
        return;
    }

    // Every joint takes one turn from each piece after the first.
    const std::int64_t joints = (spiral.turns - 2) / (perStock - 1);
    if ((joints + 1) * perStock == spiral.turns + spiralEndTurns * joints)
        return appendPieces(work, spiral, joints + 1, perStock, spiralEndTurns);
    appendPieces(work, spiral, joints, perStock, 0);
    if (joints > 0) work.lines.back().tagLen = roundLenIfSet(spiral.stock, work.units, work.shop);
    appendPieces(work, spiral, 1, spiral.turns - joints * (perStock - 1), 0);
}

} // namespace torvik
