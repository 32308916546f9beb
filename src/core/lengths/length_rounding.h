#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct Shop;

/// Quarter-inches to the nearest whole inch, two and three quarters up; with `up`, any quarters up.
Length roundLength(Length quarters, bool up = false);

/// roundLength() in an imperial job; millimetres stay as they are.
Length roundLenToInch(Length length, Units units);
Length roundLenUpToInch(Length length, Units units);

/// Whether computed cut lengths come out in whole inches: the shop wants it, and the job shows no quarters.
bool roundsCutLengthsToInch(Units units, const Shop& shop);

/// The same for tag lengths and generated bars.
bool roundsLengthsToInch(Units units, const Shop& shop);

/// roundLenToInch() when roundsLengthsToInch().
Length roundLenIfSet(Length length, Units units, const Shop& shop);

/// The length of a generated bar: a shop may move 1 and 11 inches to the whole foot, and drop quarters.
Length roundLenInches(Length length, Units units, const Shop& shop);

} // namespace torvik
