#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

/// Offers a new element or range the inputs of an earlier one, so that a series is typed once. A panel can also be
/// measured from its drawn outline, and a stiffener cage laid out from the panel above it.
void initialiseFunctionLine(CellEdit& edit, EditContext& context);

/// Asks for the ID of a panel, in place of the one that it has copied.
void copyPanelId(BarlineRecord& panel, Prompter& prompter);

} // namespace torvik
