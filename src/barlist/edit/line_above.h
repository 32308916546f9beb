#pragma once

#include "barlist/list/field.h"

#include <string>

namespace torvik {

struct EditContext;
struct Shop;

/// What ".." takes from a line: the field as it would be typed. Nothing for a field that cannot be repeated.
std::optional<std::string> lineColumnText(const BarlineRecord& line, Field field, Units units, const Shop& shop);

/// Gives a new line the coating, F column and multipliers of the nearest bar above it.
void copyFieldsFromLineAbove(LineNo line, EditContext& context);

} // namespace torvik
