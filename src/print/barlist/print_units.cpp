#include "print/barlist/print_units.h"

#include "core/lengths/conversion.h"
#include "core/settings/settings.h"

#include <cmath>

namespace torvik {

double PrintUnits::weightFactor() const {
    if (!convertsWeights()) return 1;
    return job.imperial() ? kilogramsPerPound : poundsPerKilogram;
}

double PrintUnits::printedWeight(double linePounds) const {
    // Kilograms are rounded to the nearest one, as the totals page rounds them: the columns print whole numbers
    // and would otherwise cut 225.9 kg to 225.
    return pounds ? linePounds : std::round(linePounds * kilogramsPerPound);
}

bool PrintUnits::showsBarNumbers(const Settings& settings) const {
    return settings.softMetricImperialSizes && showsMillimetresAsFeet() && job.sizes == SizeMode::SoftMetric;
}

} // namespace torvik
