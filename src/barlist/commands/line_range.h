#pragma once

#include "barlist/list/bar_list.h"
#include "barlist/list/field.h"

#include <set>
#include <string>

namespace torvik {

class Prompter;

/// What a command on the list leaves for the screen and the drawing to do.
struct ListCommandResult {
    std::optional<LineNo> showLine; ///< Nothing leaves the cursor where it is.
    std::set<int> callsToRedraw;
};

/// The range as far as the list has it. It is empty, last before first, when it begins beyond the list.
LineRange limitedTo(const BarList& list, LineRange lines);

/// " Lines  5 thru 12" and the action.
std::string lineRangeTitle(LineRange lines, std::string_view action);

/// Asks "Are you SURE", with No as the default.
bool confirmListCommand(const std::string& title, Prompter& prompter);

/// One question for up to 50 lines, two for up to 200, and three for more.
bool confirmDeleteLines(LineRange lines, Prompter& prompter);

} // namespace torvik
