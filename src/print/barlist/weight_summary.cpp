/*
 * Wraps the totals of a list and raises their weights by a scrap percentage, leaving the pieces
 * alone. of() builds a material's weight from the marked up weights of its bending classes, and
 * grandTotal() adds up what of() gives, so that rows and their sum agree.
 */
#include "print/barlist/weight_summary.h"

#include "core/doors/prompter.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <cmath>

namespace torvik {
namespace {

constexpr TotalsClass bendingClasses[] = {TotalsClass::Straight, TotalsClass::HeavyBent, TotalsClass::LightBent,
                                          TotalsClass::StockMill};

// The shop's markup switches the whole allowance, that per size too: at 0 or less, or above 99,
// the raw totals pass through.
bool addsScrap(const Shop& shop) {
    return shop.settings.weightMarkup > 0 && shop.settings.weightMarkup <= 99;
}

} // namespace

WeightSummary::WeightSummary(BarlistTotals totals, Units units, const Shop& shop)
    : totals_(std::move(totals)), units_(units), shop_(shop) {}

double WeightSummary::scrapPercent(int material, const TotalsPick& pick) const {
    const MaterialRecord* record = materialAt(material, shop_);
    if (!shop_.sizeMarkups || !record) return shop_.settings.weightMarkup;

    const int size = barSizeNumber(record->mat6);
    const SizeMarkup markup = shop_.sizeMarkups->of(units_.metric() ? sizeModeConvert(size, units_) : size);
    TotalsPick epoxy = pick;
    epoxy.coating = Coating::Epoxy;
    // The epoxy percentage needs a pick that is wholly epoxy. Without a chosen coating this is
    // found by comparing weights: 300 of 300 pounds qualify, 200 of 300 take the plain one. A
    // result of 0 falls back on the shop's percentage.
    const bool allEpoxy = pick.coating ? pick.coating == Coating::Epoxy
                                       : totals_.of(material, pick).weight == totals_.of(material, epoxy).weight;
    const double percent = allEpoxy && markup.epoxy > 0 ? markup.epoxy : markup.plain;
    return percent != 0 ? percent : shop_.settings.weightMarkup;
}

double WeightSummary::applyScrapMarkup(int material, const TotalsPick& pick) const {
    // Two classes of 50 pounds at 5 percent give 52 each, so 104 and not 105.
    return std::floor(totals_.of(material, pick).weight * (100 + scrapPercent(material, pick)) / 100);
}

TotalsCell WeightSummary::of(int material, const TotalsPick& pick) const {
    TotalsCell cell = totals_.of(material, pick);
    if (!addsScrap(shop_)) return cell;
    cell.weight = 0;
    for (const TotalsClass bending : bendingClasses) {
        if (pick.bending == bending || pick.bending == TotalsClass::All)
            cell.weight += applyScrapMarkup(material, {bending, pick.coating, pick.taggedOnly});
    }
    return cell;
}

TotalsCell WeightSummary::grandTotal(const TotalsPick& pick) const {
    TotalsCell cell = totals_.grandTotal(pick);
    if (!addsScrap(shop_)) return cell;
    cell.weight = 0;
    for (const int material : materials()) cell.weight += of(material, pick).weight;
    return cell;
}

void showScrapNotice(const Shop& shop, Prompter& prompter) {
    if (!addsScrap(shop)) return;
    prompter.playNoticeSound();
    prompter.showTimedMessage(
        "Scrap% = " + (shop.sizeMarkups ? "Per Bar Size" : signedNumberText(shop.settings.weightMarkup)), 0.2);
}

} // namespace torvik
