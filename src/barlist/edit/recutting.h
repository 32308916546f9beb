#pragma once

#include "barlist/list/field.h"

namespace torvik {

class Prompter;
struct ReleaseContents;
struct Shop;

struct RecuttingMode {
    bool on = false;
    LineNo cursorLine = 1; ///< In recutting mode the first line that is recut.
};

/// The mode that follows the present one. A job without a fabrication union rule has nothing to recut by.
RecuttingMode recuttingOnOrOff(bool wasOn, const ReleaseContents& release, Prompter& prompter);

/// Applies the job's rule to the lines for which the detailer has not decided with an R or an I.
void recutAllButROrILines(ReleaseContents& release, const Shop& shop, Prompter& prompter);

/// Applies it to every line, and forgets those decisions.
void recutAllLines(ReleaseContents& release, const Shop& shop, Prompter& prompter);

} // namespace torvik
