#pragma once

#include "core/lengths/units.h"

#include <array>
#include <string_view>

namespace torvik {

class Disk;
struct Shop;

struct BundleLimit {
    std::int32_t pieces = 0;
    std::int32_t weight = 0;
};

struct BundleQuantity {
    std::int32_t pieces = 0;
    Length length = 0; ///< In quarter-inches, whatever the job's units.
};

struct BundlingRow {
    std::array<BundleLimit, 4> limits; ///< The most in one bundle, by bundle class.
    std::array<BundleQuantity, 5> quantities;
};

/// By bar size number, up to 30; element 0 and sizes that do not exist hold zeros.
using BundlingTable = std::array<BundlingRow, 31>;

/// All zeros when there is no file of that name.
BundlingTable loadBundlingTable(std::string_view name, const Shop& shop, const Disk& disk);

} // namespace torvik
