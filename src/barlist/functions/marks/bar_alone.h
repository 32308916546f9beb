#pragma once

#include "core/records/barline_record.h"

namespace torvik {

/// What a same-bar test leaves out beyond how many of the bar are wanted (quantity, multipliers, estimating
/// multiplier), its cut length, its mark and its note. Each rule that asks whether two lines are one bar says which.
struct BarAloneOptions {
    bool withoutFab = false;        ///< The F column.
    bool withoutEntry = false;      ///< The line code, the sign and the expanded note.
    bool withoutStructure = false;  ///< The structure.
    bool withoutAddDeduct = false;  ///< The add/deduct marker.
    bool withoutVaryGroup = false;  ///< The number of the varying-bar group.
    bool withoutRecutCount = false; ///< The recut piece count.
};

/// The line with what does not make it another bar cleared, so that the lines of one bar compare equal.
BarlineRecord barAlone(BarlineRecord line, BarAloneOptions options);

} // namespace torvik
