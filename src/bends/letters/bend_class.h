#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/lengths/units.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

/// How a line's bending is priced and totalled. Light bending is small bars, stirrups, ties and fiddly shapes.
enum class BendClass { Straight = 0, Heavy = 1, Light = 2 };

BendClass bendClassOfLine(const BarlineRecord& line, Units units, const Shop& shop);

/// The stirrups, S and a digit, and the hooked arcs 37A to 37C that are marked with them.
bool isSortSType(const BendCode& code);

/// The ties, T or B and a digit, but not the spiral T99.
bool isTOrBType(const BendCode& code);

} // namespace torvik
