/*
 * Decides whether a bar line is stock, and how many of its bars make one tag bundle, from a
 * bundling table indexed by bar size. loadTagBundles() picks the table, and the caller passes it
 * on to the functions that look lengths up. stockRebarWeights() asks bundleQuantity() and
 * hasMillLength() about the rebar lines and adds each weight to one of two sums, which
 * stockRebarTotalsText() turns into the end of a report line.
 */
#include "barlist/totals/tag_bundles.h"

#include "barlist/totals/weighing.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <algorithm>
#include <fmt/core.h>

namespace torvik {
namespace {

bool isOneOf(Length length, std::initializer_list<Length> lengths) {
    return std::ranges::find(lengths, length) != lengths.end();
}

/// The bars of the size's first bundle that is less than `tolerance` off the length, all in quarter-inches.
std::int32_t barsPerBundle(int size, std::int64_t length, int tolerance, const BundlingTable& bundles) {
    if (size < 1 || size >= countOf(bundles)) return 0;
    // The first match wins, so the order of the quantities matters once the tolerance is wide
    // enough to reach two of them. With a tolerance of 1, only the exact length matches.
    for (const BundleQuantity& bundle : bundles[size].quantities) {
        if (std::abs(length - bundle.length) < tolerance) return bundle.pieces;
    }
    return 0;
}

/// The metric mill lengths, which are stock whether or not they come in bundles.
bool hasMillLength(const BarlineRecord& line, Units units) {
    if (line.tagLen == 18100) return true;
    if (units.sizes != SizeMode::HardMetric) return line.tagLen == 12000;
    return units.metric() && !lineIsBent(line) && isOneOf(line.tagLen, {6000, 9000, 12000, 18000});
}

} // namespace

BundlingTable loadTagBundles(std::string_view jobNumber, const Shop& shop, const Disk& disk) {
    const std::string name = trimNulls(jobNumber);
    // A blank job number goes straight to the default table, without a look for a file of its own.
    const bool hasOwn = !name.empty() && fileExists(pathOfName(dataFolder(shop.settings, "BUNDLING"), name), disk);
    return loadBundlingTable(hasOwn ? name : "default", shop, disk);
}

std::int32_t bundleQuantity(const BarlineRecord& line, const BundlingTable& bundles, Units units, const Shop& shop) {
    if (lineIsBent(line) || !lineIsRebar(line, shop)) return 0;
    const int named = barSizeNumber(line.szGr);
    const int size = units.sizes == SizeMode::Imperial ? named : sizeModeConvert(named, units);
    if (units.imperial()) return barsPerBundle(size, line.tagLen, 1, bundles);

    // The file is in feet, and 12 metres stand for 40 feet although they are over 7 inches short.
    const int tolerance = isOneOf(line.tagLen, {6000, 9000, 12000, 15000, 18000, 18100}) ? 50 : 8;
    return barsPerBundle(size, mmToQuarters(line.tagLen), tolerance, bundles);
}

int bundleQuantityForLength(int size, Length length, const BundlingTable& bundles) {
    if (length <= 0 || size < 2 || size > 18) return 0;
    return std::min(barsPerBundle(size, length, 1, bundles), 32000);
}

StockRebarWeights stockRebarWeights(std::span<const BarlineRecord> lines, const BundlingTable& bundles, bool withMarkup,
                                    const ReleaseRecord& release, Units units, const Shop& shop) {
    const auto weigh = withMarkup ? lineWeightWithMarkup : lineCalcWeight;
    StockRebarWeights weights;
    for (const BarlineRecord& line : lines) {
        if (!lineIsRebar(line, shop)) continue;
        // One test is enough: a mill length that the table does not list still counts as stock.
        const bool stock = bundleQuantity(line, bundles, units, shop) != 0 || hasMillLength(line, units);
        (stock ? weights.stock : weights.nonStock) += weigh(line, release, units, shop);
    }
    return weights;
}

std::string stockRebarTotalsText(std::span<const BarlineRecord> lines, std::string_view jobNumber, bool withMarkup,
                                 const ReleaseRecord& release, Units units, const Shop& shop, const Disk& disk) {
    // Checked first, so that a shop without these totals does not load a bundling file.
    if (!shop.settings.stockRebarTotals) return {};
    const StockRebarWeights weights =
        stockRebarWeights(lines, loadTagBundles(jobNumber, shop, disk), withMarkup, release, units, shop);
    const bool kilograms = units.metric() && units.sizes == SizeMode::HardMetric;
    // `{: }` leaves a blank where a minus sign would stand. Each figure is cut down on its own, so
    // the total can be one more than the two shown: 10.6 and 20.7 show as 10 and 20, with 31 as
    // the total.
    const auto figure = [&](std::string_view name, double pounds) {
        return fmt::format("  {} Rebar {} ={: }", name, kilograms ? "kg" : "lbs",
                           floorToInt64(kilograms ? pounds * kilogramsPerPound : pounds));
    };
    return figure("Stock", weights.stock) + figure("Non-Stock", weights.nonStock) +
           figure("Total", weights.stock + weights.nonStock);
}

} // namespace torvik
