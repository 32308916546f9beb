#pragma once

#include "barlist/list/bar_list.h"
#include "barlist/list/field.h"

#include <functional>

namespace torvik {

class Prompter;
struct Shop;

/// Walks the user through the other lines of the same size and the same tag length or mark as `origin`, calling
/// `show` on each, and then offers to total them and to rename the mark. Returns the line on which the search ends.
LineNo searchMatchingLines(BarList& list, Cell origin, const std::function<void(LineNo)>& show, Units units,
                           const Shop& shop, Prompter& prompter);

} // namespace torvik
