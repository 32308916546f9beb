#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct Workstation;

/// The material's short name; item number and price for straight, light, heavy and stock bars; the price unit code;
/// and ten values that are only carried along.
using UnitPriceRow = std::array<std::string, 20>;
/// As many rows as the materials' count.
using UnitPriceTable = std::vector<UnitPriceRow>;

/// The prices of a job, or of "default"; nothing when there is no such file. For an empty file the user is offered
/// the short names of one size mode, `jobSizeMode` ("I", "S" or "H") being proposed.
std::optional<UnitPriceTable> loadUnitPrices(std::string_view name, std::string_view jobSizeMode, Workstation& station);

/// Does nothing in read-only mode.
void saveUnitPrices(std::string_view name, const UnitPriceTable& table, Workstation& station);

} // namespace torvik
