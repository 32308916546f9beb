#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

#include <optional>
#include <vector>

namespace torvik {

struct Shop;

/// A type's legs in their order along the bar; empty for a type that is not checked for missing legs.
/// A place without a letter is never given: at the end, it lets the leg before it stand alone.
std::vector<std::optional<Dim>> legOrder(const BendCode& code, const Shop& shop);

} // namespace torvik
