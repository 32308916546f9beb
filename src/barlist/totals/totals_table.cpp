/*
 * Keeps the amounts of a bar list in a sorted map, with an entry for each combination of material,
 * tagged flag, coating and bend class. add() changes exactly one entry, and entryOf() either finds
 * one or sums the bend classes of a pick; of() and grandTotal() are built on it. Each entry holds
 * two weights, its own and the part that counts in the grand total, and every change has to keep
 * them in step.
 */
#include "barlist/totals/totals_table.h"

#include "core/materials/material_lookup.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

// Takes every field, so callers pass 0 for what must not be added.
void addInto(TotalsCell& sum, const TotalsCell& amounts) {
    sum.lines += amounts.lines;
    sum.pieces += amounts.pieces;
    sum.weight += amounts.weight;
    sum.feet += amounts.feet;
}

/// Lines that cancel each other out do not count towards any sum.
bool amountsToSomething(const TotalsCell& cell) {
    return cell.pieces != 0 || cell.weight != 0;
}

struct RebarSums {
    double weight = 0;
    double feet = 0;
    double weightTimesSize = 0;
};

// Gathers weight, feet and size-weighted weight in one pass, for both averages below.
RebarSums rebarSumsOf(const BarlistTotals& totals, std::optional<Coating> coating, const Shop& shop) {
    RebarSums sums;
    for (const int index : totals.materials()) {
        const MaterialRecord* material = materialAt(index, shop);
        if (!material || !sameText(material->category, "R")) continue;
        const double weight = totals.of(index, {.coating = coating}).weight;
        sums.weight += weight;
        sums.weightTimesSize += weight * barSizeNumber(material->mat6);
        if (material->lbsPerUnit > 0) sums.feet += weight / material->lbsPerUnit;
    }
    return sums;
}

} // namespace

BarlistTotals::Key BarlistTotals::keyOf(int material, const TotalsPick& pick) {
    // No coating is a key of its own (-1), not a sum over coatings. Whoever adds a line must
    // therefore add it once without a coating and again with one.
    return {material, pick.taggedOnly, pick.coating ? static_cast<int>(*pick.coating) : -1, pick.bending};
}

BarlistTotals::Entry BarlistTotals::entryOf(int material, const TotalsPick& pick) const {
    Key key = keyOf(material, pick);
    if (key.bending != TotalsClass::All) {
        const auto found = entries_.find(key);
        return found == entries_.end() ? Entry{} : found->second;
    }
    // Sums the entries from Straight up to, but not including, All. This holds only while bend
    // class sorts last in the key and every class lies between those two.
    const auto end = entries_.lower_bound(key);
    key.bending = TotalsClass::Straight;
    Entry sum;
    for (auto at = entries_.lower_bound(key); at != end; ++at) {
        // Entries of +5 and -5 pieces leave 0 pieces but 2 lines; skipping them here keeps those
        // lines out. A single class, looked up above, is returned as it stands.
        if (!amountsToSomething(at->second.cell)) continue;
        addInto(sum.cell, at->second.cell);
        sum.weightInTotal += at->second.weightInTotal;
    }
    return sum;
}

TotalsCell BarlistTotals::of(int material, const TotalsPick& pick) const {
    return entryOf(material, pick).cell;
}

TotalsCell BarlistTotals::grandTotal(const TotalsPick& pick) const {
    TotalsCell sum;
    for (const int material : materials()) {
        const Entry entry = entryOf(material, pick);
        // Pieces of all materials count, but weight only where add() was told so. Feet stay 0.
        if (amountsToSomething(entry.cell)) addInto(sum, {entry.cell.lines, entry.cell.pieces, entry.weightInTotal});
    }
    return sum;
}

std::vector<int> BarlistTotals::materials() const {
    std::vector<int> found;
    for (const auto& [key, entry] : entries_) {
        // Equal materials are neighbours in the sorted map, so comparing with the last one found
        // is enough.
        if (found.empty() || found.back() != key.material) found.push_back(key.material);
    }
    return found;
}

// `pick` must name a bend class: an entry stored under All would never be read by of().
void BarlistTotals::add(int material, const TotalsPick& pick, const TotalsCell& amounts, bool weighsInTotal) {
    Entry& entry = entries_[keyOf(material, pick)];
    addInto(entry.cell, amounts);
    if (weighsInTotal) entry.weightInTotal += amounts.weight;
}

void BarlistTotals::addSigned(const BarlistTotals& other, double sign) {
    for (const auto& [key, added] : other.entries_) {
        Entry& entry = entries_[key];
        // Line counts are left alone. Entries that reach 0 stay in the map, so materials() still
        // lists them.
        addInto(entry.cell, {0, sign * added.cell.pieces, sign * added.cell.weight, sign * added.cell.feet});
        entry.weightInTotal += sign * added.weightInTotal;
    }
}

void BarlistTotals::addTotals(const BarlistTotals& other) {
    addSigned(other, 1);
}

void BarlistTotals::subtractTotals(const BarlistTotals& other) {
    addSigned(other, -1);
}

void BarlistTotals::negate() {
    // Taking from zero never leaves a minus zero to be printed.
    for (auto& [key, entry] : entries_) {
        for (double* figure : {&entry.cell.pieces, &entry.cell.weight, &entry.cell.feet, &entry.weightInTotal})
            *figure = 0 - *figure;
    }
}

void BarlistTotals::scaleWeights(double factor) {
    for (auto& [key, entry] : entries_) {
        entry.cell.weight *= factor;
        // Scaled along with the cell, or the grand total would be in another unit than its rows.
        entry.weightInTotal *= factor;
    }
}

// Total weight over total feet: 100 pounds at 1 pound a foot and 100 at 4 give 200 / 125 = 1.6,
// not 2.5. The unit of the table's weights cancels out.
double averageLbsPerFoot(const BarlistTotals& totals, std::optional<Coating> coating, const Shop& shop) {
    const RebarSums sums = rebarSumsOf(totals, coating, shop);
    return sums.feet != 0 ? sums.weight / sums.feet : 0;
}

// Weighted by weight: 300 pounds of size 4 and 100 of size 8 average (1200 + 800) / 400 = 5.
// Without rebar weight it is 0.
double averageBarSize(const BarlistTotals& totals, std::optional<Coating> coating, const Shop& shop) {
    const RebarSums sums = rebarSumsOf(totals, coating, shop);
    return sums.weight != 0 ? sums.weightTimesSize / sums.weight : 0;
}

} // namespace torvik
