#include "jobs/tons_text.h"

#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {

std::string gridTonsText(std::int64_t pounds, const Shop& shop) {
    constexpr double metricTonsPerTon = 0.9072;
    // The shops that work with the cutting optimiser's sizes count in metric tons.
    if (shop.cutOptions.cutOptionMode) pounds = roundHalfEven64(static_cast<double>(pounds) * metricTonsPerTon);
    return weightTonsText(pounds, false);
}

} // namespace torvik
