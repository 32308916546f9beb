#pragma once

#include "barlist/check/checked_line.h"

namespace torvik {

/// Reports every sloped leg that does not agree with its two offsets.
CheckFlow checkRightTriangles(CheckedLine& bar);

} // namespace torvik
