/*
 * Makes one spiral step from a diameter with either a height and a pitch or a number of turns
 * without a height. In the first case the turns are worked out and written back into the line.
 */
#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/spirals.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/char_codes.h"

namespace torvik {

void generateSprl(Generation& work) {
    const Length diameter = work.input(1);
    const Length height = work.input(2);
    const Length pitch = work.input(3);
    std::int32_t& turns = work.input(4);
    const bool byPitch = diameter >= 1 && height >= 1 && pitch >= 1;
    const bool byTurns = diameter >= 1 && height == 0 && turns >= 1;
    // A part turn counts as a whole one: a height of 100 at a pitch of 30 gives 4 turns before the
    // end turns. Adding 0.999 and not 1 keeps an exact 90 at 30 at 3.
    if (byPitch) turns = checkedFigure(floorToInt64(1.0 * height / pitch + 0.999) + spiralEndTurns);
    if (diameter == 0) turns = 0;
    if (!byPitch && !byTurns) {
        work.noBarsBecause(diameter < 1 ? work.notAboveZero(1)
                                        : "a spiral needs its " + work.inputLabel(2) + " and " + work.inputLabel(3) +
                                              ", or its " + work.inputLabel(4) + " without a height.");
        work.beep = true;
        return;
    }

    // The number of spirals is the line's own quantity, which no prompt of the code asks.
    if (const std::int32_t spirals = work.functionLine.qty; spirals < 1)
        refuseNoBars(std::string("Qty, the number of spirals, ") + (spirals < 0 ? "is below zero." : "is blank."));

    // Answer 7 is read as characters whose leading number corrects the turns. A correction that
    // leaves no more than the end turns is ignored.
    const std::int64_t adjusted = std::int64_t{turns} + leadingWholeNumber(charsFromNumber(work.input(7)));
    spiralStep(work, {.quantity = work.functionLine.qty,
                      .diameter = lessBothEnds(diameter, work.input(6)),
                      .height = height,
                      .pitch = pitch,
                      .turns = adjusted > spiralEndTurns ? checkedFigure(adjusted) : turns,
                      .stock = work.input(5)});
}

} // namespace torvik
