#pragma once

#include "barlist/check/checked_line.h"

namespace torvik {

/// On a galloping bar R can only mark a partial last crank, after which no legs follow.
CheckFlow checkPartialCrank(CheckedLine& bar);

/// When the cranks do not come out even in O, offers to work O out from the number of sloped legs.
CheckFlow checkCrankRuns(CheckedLine& bar);

} // namespace torvik
