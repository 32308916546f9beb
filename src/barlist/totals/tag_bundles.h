#pragma once

#include "core/files/bundling_file.h"
#include "core/lengths/units.h"

#include <span>
#include <string>
#include <string_view>

namespace torvik {

// Straight bars of stock lengths ship in bundles of so many to the tag.

class Disk;
struct BarlineRecord;
struct ReleaseRecord;
struct Shop;

/// The job's own bundling file, or else the default one. Load it once for each printout or report.
BundlingTable loadTagBundles(std::string_view jobNumber, const Shop& shop, const Disk& disk);

/// The bars in one tag bundle of this line; 0 unless it is straight rebar of a bundled length.
std::int32_t bundleQuantity(const BarlineRecord& line, const BundlingTable& bundles, Units units, const Shop& shop);

/// The same for an imperial bar number and exactly so many quarter-inches; at most 32000.
int bundleQuantityForLength(int size, Length length, const BundlingTable& bundles);

struct StockRebarWeights {
    double stock = 0;
    double nonStock = 0;
};

/// In pounds.
StockRebarWeights stockRebarWeights(std::span<const BarlineRecord> lines, const BundlingTable& bundles, bool withMarkup,
                                    const ReleaseRecord& release, Units units, const Shop& shop);

/// Those weights as the end of a report line; empty in a shop that does not want them.
std::string stockRebarTotalsText(std::span<const BarlineRecord> lines, std::string_view jobNumber, bool withMarkup,
                                 const ReleaseRecord& release, Units units, const Shop& shop, const Disk& disk);

} // namespace torvik
