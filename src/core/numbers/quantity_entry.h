#pragma once

#include <string>
#include <string_view>

namespace torvik {

/// A quantity must be below this.
constexpr int quantityLimit = 100000;

struct ParsedQuantity {
    int value = 0;
    std::string text;     ///< for the cell: the value and one blank, or empty for none
    bool refused = false; ///< the caller sounds the error
};

/// Reads a typed quantity or a product such as "12x4", halves rounded up.
ParsedQuantity parseQuantity(std::string_view text);

/// Reads a quantity formula such as "354.25/1.33", rounded up. The allowance (`divisionQuantityAdd`) is added to a
/// formula that divides: a span over a spacing counts the gaps, and there is one bar more.
ParsedQuantity parseQuantityShape(std::string_view text, double divisionAllowance);

} // namespace torvik
