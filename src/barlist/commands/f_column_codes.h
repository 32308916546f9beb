#pragma once

#include "barlist/commands/line_range.h"

namespace torvik {

struct Shop;

struct FCodeRequest {
    LineRange lines;
    std::string code;
    bool add = true; ///< Or remove.
};

/// Sets or clears the code by which a selective takeoff later finds the lines.
ListCommandResult setFColumnAsk(BarList& list, const FCodeRequest& request, const Shop& shop, Prompter& prompter);

/// How many characters the F column holds: more where it holds releases.
std::size_t fColumnWidth(const Shop& shop);

} // namespace torvik
