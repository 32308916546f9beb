#pragma once

#include "barlist/commands/line_range.h"

namespace torvik {

struct MultiplyRequest {
    LineRange lines;
    int factor = 0;
    bool multiply = true; ///< Or divide.
};

/// Asks whether Times, Rq or the quantity is meant, and multiplies or divides it on every line of the range.
/// A division that does not come out even on one line changes none. `lastChoice` is proposed, and takes the answer.
ListCommandResult multiplyDivideLinesAsk(BarList& list, const MultiplyRequest& request, std::string& lastChoice,
                                         Prompter& prompter);

} // namespace torvik
