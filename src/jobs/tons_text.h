#pragma once

#include <cstdint>
#include <string>

namespace torvik {

struct Shop;

/// A weight in whole tons, as the jobs and releases grids show it.
std::string gridTonsText(std::int64_t pounds, const Shop& shop);

} // namespace torvik
