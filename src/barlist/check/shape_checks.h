#pragma once

#include "barlist/check/checked_line.h"

namespace torvik {

/// Holds the dimensions against the geometry of their bend type. For some types this is the end of the check even
/// when nothing is wrong.
CheckFlow checkShape(CheckedLine& bar);

} // namespace torvik
