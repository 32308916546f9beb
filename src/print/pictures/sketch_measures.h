#pragma once

#include "print/pictures/bend_sketch.h"
#include "print/pictures/sample_shapes.h"

namespace torvik {

/// Letters the arcs and adds lines for the dimensions that are no legs. A dimension gets a line only where the sample
/// bears out what it measures, since a wrong letter is worse than none. `gap` is the room between two lines.
void addMeasures(BendSketch& sketch, const SampleShape& sample, const BendCode& code, double gap, const Shop& shop);

} // namespace torvik
