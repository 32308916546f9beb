#include "barlist/functions/panels/stiffener_places.h"

#include <vector>

#include "core/numbers/rounding.h"

namespace torvik {

void stiffenersFromPanel(BarlineRecord& stif, const BarlineRecord& panel, Length width) {
    const auto in = [&](int input) -> std::int64_t { return panel.dfInputs[input]; };
    const std::int64_t clearance = in(3);
    const std::int64_t room = width + clearance;

    std::vector<std::int64_t> fromLeft;
    if (in(13) > 0 && in(14) > 0) {
        if (in(15) >= room) fromLeft.push_back(in(15) - room);
        fromLeft.push_back(in(15) + in(13) + clearance);
    }
    if (in(17) > 0 && in(18) > 0) {
        const std::int64_t rightSide = in(1) - in(19);
        if (in(19) >= room) fromLeft.push_back(rightSide + clearance);
        fromLeft.push_back(rightSide - in(17) - room);
    }

    int input = 2;
    for (const std::int64_t left : fromLeft) {
        stif.dfInputs[input] = width;
        stif.dfInputs[input + 1] = narrowToInt32(in(2) - 2 * clearance);
        stif.dfInputs[input + 2] = narrowToInt32(left);
        stif.dfInputs[input + 3] = narrowToInt32(clearance);
        input += 6;
    }
}

} // namespace torvik
