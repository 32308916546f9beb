#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct BarlineRecord;

enum class EndDirection { None, Up, Down };

/// A bent bar seen from above: one straight leg whose ends may turn out of the plane.
struct PlanView {
    int length = 0; ///< millimetres; below 1 when the bar lies in one plane
    EndDirection first = EndDirection::None;
    EndDirection second = EndDirection::None;

    bool operator==(const PlanView&) const = default;
};

PlanView bendDirectionCode(const BarlineRecord& line, Units units);

} // namespace torvik
