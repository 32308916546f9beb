#pragma once

#include "barlist/totals/totals_table.h"
#include "core/files/bundling_file.h"
#include "core/lengths/units.h"

#include <optional>
#include <span>

namespace torvik {

struct BarlineRecord;
struct ReleaseRecord;
struct Shop;

struct TotalsOptions {
    /// A labour code's material counts the pieces of every line that carries the code.
    bool countLabour = false;
    /// Keeps the coatings of a list apart as in an estimate, whatever its mode. Bending still goes by the bend
    /// type, and function lines are not expanded.
    bool estimateStyleTotals = false;
    /// Every coating on its own, instead of black, epoxy and galvanized only.
    bool allCoatingColumns = false;
    /// The default tag bundles, by which an estimate classes bars as stock/mill. Without them that rule is skipped.
    const BundlingTable* stockBundles = nullptr;
    /// Classes those bars as stock/mill in an estimate even when the shop's setting does not.
    bool bundlesAlwaysStock = false;
    /// Lends its coating to the function lines of an estimate.
    const ReleaseRecord* release = nullptr;
};

/// For a range of lines, pass that part of the list.
BarlistTotals totalBarList(std::span<const BarlineRecord> lines, Units units, const Shop& shop,
                           const TotalsOptions& options = {});

/// The weight of the grand total of totalBarList(), worked out without the rest of the table where that gives the
/// same figure.
double totalBarListWeight(std::span<const BarlineRecord> lines, Units units, const Shop& shop);

/// What one line adds to totalBarListWeight() of an imperial list, in whole pounds; nothing where the line's weight
/// is no whole number of pounds, or the units are not those of a detailed imperial list.
std::optional<double> wholePoundsOfLine(const BarlineRecord& line, Units units, const Shop& shop);

/// Only the rebar and, when `bundledIn` is given, only bars that come in those tag bundles.
BarlistTotals totalRebarLines(std::span<const BarlineRecord> lines, const BundlingTable* bundledIn, Units units,
                              const Shop& shop, const TotalsOptions& options = {});

/// Adds one line as it stands. A `generated` line is one that a function line of an estimate expanded into.
void addLineToTotals(BarlistTotals& totals, const BarlineRecord& line, bool generated, Units units, const Shop& shop,
                     const TotalsOptions& options = {});

} // namespace torvik
