#pragma once

#include "core/materials/coatings.h"

#include <compare>
#include <map>
#include <optional>
#include <vector>

namespace torvik {

struct Shop;

enum class TotalsClass { Straight, HeavyBent, LightBent, StockMill, All };

struct TotalsCell {
    double lines = 0;
    double pieces = 0; ///< Of mesh, sheets or rolls, possibly in fractions.
    double weight = 0; ///< Pounds, or kilograms in a job with metric lengths.
    double feet = 0;   ///< Only of materials that are sold by the foot.

    bool operator==(const TotalsCell&) const = default;
};

/// Which of a material's lines a figure is about; all of them unless told otherwise.
struct TotalsPick {
    TotalsClass bending = TotalsClass::All;
    std::optional<Coating> coating; ///< Coatings are kept apart only in totals of an estimate's kind.
    bool taggedOnly = false;        ///< Only lines with "T" in the F column.
};

/// The totals of some bar lines. A `material` is a line of the materials table, from 1.
class BarlistTotals {
public:
    TotalsCell of(int material, const TotalsPick& pick = {}) const;
    /// Over all materials. It has no feet.
    TotalsCell grandTotal(const TotalsPick& pick = {}) const;
    /// The materials that anything was added to, in ascending order.
    std::vector<int> materials() const;

    /// Adds to one cell, whose class is not All. Unless `weighsInTotal`, the grand total goes without this weight.
    void add(int material, const TotalsPick& pick, const TotalsCell& amounts, bool weighsInTotal = true);

    // These leave the counts of lines as they are.
    void addTotals(const BarlistTotals& other);
    void subtractTotals(const BarlistTotals& other);
    void negate();
    /// For a report in another unit of weight.
    void scaleWeights(double factor);

private:
    struct Key {
        int material;
        bool taggedOnly;
        int coating; ///< -1 for all.
        TotalsClass bending;

        // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 of the implicit comparison for a pointer
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        TotalsCell cell;
        double weightInTotal = 0;
    };

    static Key keyOf(int material, const TotalsPick& pick);
    Entry entryOf(int material, const TotalsPick& pick) const;
    void addSigned(const BarlistTotals& other, double sign);

    std::map<Key, Entry> entries_;
};

/// The rebar's weight over its length; 0 without rebar.
double averageLbsPerFoot(const BarlistTotals& totals, std::optional<Coating> coating, const Shop& shop);
/// The rebar's size number, averaged by weight; 0 without rebar.
double averageBarSize(const BarlistTotals& totals, std::optional<Coating> coating, const Shop& shop);

} // namespace torvik
