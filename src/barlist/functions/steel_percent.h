#pragma once

#include "core/lengths/units.h"

namespace torvik {

class Prompter;
struct Shop;

/// The CALC entry: asks for a column's bars and section, and shows the steel as a percentage of the concrete.
void steelConcretePercent(Units units, const Shop& shop, Prompter& prompter);

} // namespace torvik
