#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

#include <optional>
#include <string>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// The dimension letters of a bend type, in the order in which the pop-up asks for them.
/// Never empty: a code that nobody knows has all twelve.
std::string bendTypeLetters(const BendCode& code, const Shop& shop);

bool bendTypeUsesDim(const BendCode& code, Dim dim, const Shop& shop);

/// The type's next dimension in slot order; its first one when `after` is empty.
std::optional<Dim> nextDimOfType(const BendCode& code, std::optional<Dim> after, const Shop& shop);

/// Whether any dimension is above 0, so that a change of bend type would erase something.
bool lineHasDims(const BarlineRecord& line);

} // namespace torvik
