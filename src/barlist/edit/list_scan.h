#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

/// Goes through the whole list for what a checker would mark in red. False when the detailer cancels.
bool scanBarList(EditContext& context);

/// Works out the lengths of every bent bar of a known type anew, but for those that were typed.
RecomputeCounts recomputeBentLines(EditContext& context);

} // namespace torvik
