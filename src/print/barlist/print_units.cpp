/*
 * Converts weights between a job's own unit and the printed one.
 */
#include "print/barlist/print_units.h"

#include "core/lengths/conversion.h"
#include "core/settings/settings.h"

namespace torvik {

double PrintUnits::weightFactor() const {
    if (!convertsWeights()) return 1;
    return job.imperial() ? kilogramsPerPound : poundsPerKilogram;
}

double PrintUnits::printedWeight(double linePounds) const {
    // A line of 100 pounds in a metric job becomes about 45.36 kilograms, then 100 again if pounds
    // are printed.
    return (job.imperial() ? linePounds : linePounds * kilogramsPerPound) * weightFactor();
}

bool PrintUnits::showsBarNumbers(const Settings& settings) const {
    return settings.softMetricImperialSizes && showsMillimetresAsFeet() && job.sizes == SizeMode::SoftMetric;
}

} // namespace torvik
