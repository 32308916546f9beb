#pragma once

#include "barlist/list/field.h"

namespace torvik {

struct Shop;

/// The line under the grid that says what a column expects, and which shortcuts it knows.
std::string fieldPrompt(Field field, Units units, const Shop& shop);

} // namespace torvik
