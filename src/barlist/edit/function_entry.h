#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

/// For a line that has a function code: asks for what it lacks, then for its inputs, and generates its bars.
EntryEnd enterFunction(CellEdit& edit, EditContext& context);

/// Asks for another size of a function line's bars, and so for their stock and lap lengths too.
EntryEnd changeFunctionSize(CellEdit& edit, EditContext& context);

} // namespace torvik
