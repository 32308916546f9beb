#pragma once

#include "barlist/totals/totals_table.h"

namespace torvik {

class Prompter;

/// The totals of a list as printouts show them: with the shop's or the job's allowance for scrap in every weight.
/// The allowance is added to each class of bending on its own and rounded down; the sums are made of these.
class WeightSummary {
public:
    WeightSummary(BarlistTotals totals, Units units, const Shop& shop);

    std::vector<int> materials() const { return totals_.materials(); }
    TotalsCell of(int material, const TotalsPick& pick = {}) const;
    TotalsCell grandTotal(const TotalsPick& pick = {}) const;

private:
    double applyScrapMarkup(int material, const TotalsPick& pick) const;
    double scrapPercent(int material, const TotalsPick& pick) const;

    BarlistTotals totals_;
    Units units_;
    const Shop& shop_;
};

/// Tells the user for a moment that the weights hold scrap, if they do.
void showScrapNotice(const Shop& shop, Prompter& prompter);

} // namespace torvik
