/*
 * Works out where stiffeners stand beside openings 1 and 2 of a panel and writes them into a STIF
 * line, six inputs apart from input 2 on. Opening 1 is measured from the left side and opening 2
 * from the right, but the results are all distances from the left.
 */
#include "barlist/functions/panels/stiffener_places.h"

#include <array>
#include <vector>

#include "barlist/functions/panels/panel_inputs.h"
#include "core/numbers/rounding.h"

namespace torvik {

void stiffenersFromPanel(BarlineRecord& stif, const BarlineRecord& panel, Length width) {
    const auto given = [&](int input) -> std::int64_t { return panel.dfInputs[input]; };
    const auto openingAt = [&](int input) { return std::array{given(input), given(input + 1), given(input + 2)}; };
    const std::int64_t clearance = given(PanelInput::Clearance);
    const std::int64_t room = width + clearance;

    std::vector<std::int64_t> fromLeft;
    if (const auto [across, high, fromSide] = openingAt(PanelInput::FirstOpening); across > 0 && high > 0) {
        // With width 4, clearance 2 and an opening 40 wide at 30, the stiffeners start at 24 and
        // 72. The outer one needs 6 beside the opening.
        if (fromSide >= room) fromLeft.push_back(fromSide - room);
        fromLeft.push_back(fromSide + across + clearance);
    }
    if (const auto [across, high, fromSide] = openingAt(PanelInput::SecondOpening); across > 0 && high > 0) {
        const std::int64_t rightSide = given(PanelInput::Width) - fromSide;
        if (fromSide >= room) fromLeft.push_back(rightSide + clearance);
        fromLeft.push_back(rightSide - across - room);
    }

    int input = 2;
    for (const std::int64_t left : fromLeft) {
        stif.dfInputs[input] = width;
        stif.dfInputs[input + 1] = narrowToInt32(given(PanelInput::Height) - 2 * clearance);
        stif.dfInputs[input + 2] = narrowToInt32(left);
        stif.dfInputs[input + 3] = narrowToInt32(clearance);
        input += 6;
    }
}

} // namespace torvik
