#pragma once

#include "core/lengths/units.h"

#include <string_view>

namespace torvik {

struct Settings;

/// The units that a printout shows, beside those in which its job is kept.
struct PrintUnits {
    Units job;
    LengthUnit lengths = LengthUnit::Imperial;
    bool pounds = true;

    bool convertsLengths() const { return lengths != job.lengths; }
    bool convertsWeights() const { return pounds != job.imperial(); }
    bool showsFeet() const { return lengths == LengthUnit::Imperial; }
    bool showsMillimetresAsFeet() const { return job.metric() && showsFeet(); }
    std::string_view weightUnit() const { return pounds ? "LB" : "KG"; }

    /// From the job's unit of weight, in which totals are kept, to the printed one.
    double weightFactor() const;
    /// A line's weight, which is pounds in every job, in the printed unit.
    double printedWeight(double linePounds) const;
    /// Whether a soft-metric 16 is printed as "#5".
    bool showsBarNumbers(const Settings& settings) const;
};

} // namespace torvik
