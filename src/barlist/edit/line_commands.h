#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

// The words that make whole lines when they are typed into Code or Qty.

/// LL and NL: the line becomes a copy of the one above or below. False for any other word, and without such a line.
bool copyNeighbourLine(CellEdit& edit, std::string_view word, const BarList& list);

enum class LineTransfer : std::uint8_t { Move, Copy };

/// M and C: asks for a range of lines, and puts them or copies of them in front of the edited line.
EntryEnd transferLines(CellEdit& edit, LineTransfer transfer, EditContext& context);

/// V: the two lines above and this one make way for a series of bars that steps from the first to the second.
EntryEnd varyLengths(CellEdit& edit, EditContext& context);

/// MA: the line makes way for the bars of a formula that is used once.
EntryEnd runPopupMacro(CellEdit& edit, EditContext& context);

} // namespace torvik
