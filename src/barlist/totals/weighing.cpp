/*
 * Weighs a bar line for totals in two steps: first the weight itself, where a line with a function
 * code counts only in an estimate, then a percentage markup on top. The markup is the shop's
 * general one unless the bar's size has its own.
 */
#include "barlist/totals/weighing.h"

#include "barlist/functions/compute.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

/// The markup of the bar's own size and coating; 0 when it has none.
double sizeMarkupOf(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop) {
    if (!shop.sizeMarkups) return 0;
    const int size = barSizeNumber(line.szGr);
    const SizeMarkup markup = shop.sizeMarkups->of(units.metric() ? sizeModeConvert(size, units) : size);
    // Either the line or its release can make the bar coated; without an epoxy markup above 0 it
    // gets the plain one.
    const bool coated = isEpoxyCode(line.ep) || isEpoxyCode(release.matCode);
    return coated && markup.epoxy > 0 ? markup.epoxy : markup.plain;
}

} // namespace

double lineCalcWeight(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop) {
    if (!lineHasFcnCode(line)) return lineWeight(line, units, shop);
    return units.estimating() ? fcnLineCompute(line, release, units, shop).weight : 0;
}

double lineWeightWithMarkup(const BarlineRecord& line, const ReleaseRecord& release, Units units, const Shop& shop) {
    const double weight = lineCalcWeight(line, release, units, shop);
    const double general = shop.settings.weightMarkup;
    // The general markup is also the switch: outside this range the size markups are not applied
    // either.
    if (general <= 0 || general > 99) return weight;
    const double bySize = sizeMarkupOf(line, release, units, shop);
    // The size markup replaces the general one and is not added to it: with 3 in general and 5 for
    // the size, 200 pounds become 200 * 105 / 100 = 210.
    return weight * (100 + (bySize != 0 ? bySize : general)) / 100;
}

} // namespace torvik
