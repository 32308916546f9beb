#pragma once

#include "bends/catalogue/bend_code.h"
#include "cad/bentbar/bend_path.h"

// The direction in which a flat bar of each type sets out when it is drawn in section: a table of the types that
// always set out one way, and rules for those whose start follows from the angles of their first legs.
namespace torvik {

/// The direction, in degrees, in which a flat bar of the type sets out in section.
double startAngle(const BendPath& path, const BendCode& type);

} // namespace torvik
