#pragma once

#include "barlist/check/checked_line.h"

namespace torvik {

/// Warns of a missing hook, or one shorter than the standard.
CheckFlow checkHookLengths(CheckedLine& bar);

/// A hook taller than the standard needs more bar: offers to lengthen A and G to suit J.
CheckFlow checkHookHeight(CheckedLine& bar);

} // namespace torvik
