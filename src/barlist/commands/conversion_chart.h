#pragma once

#include "core/lengths/units.h"

#include <functional>
#include <string>

namespace torvik {

class Prompter;
struct Shop;

/// Turns a typed text into a length in the given units.
using TypedLengthReader = std::function<Length(std::string_view text, Units units)>;

/// The "Convert" button: asks for lengths, and shows each in the other unit. One with a point or a dash is feet and
/// inches, and any other millimetres.
void showLengthConversionChart(Units units, const Shop& shop, Prompter& prompter, const TypedLengthReader& read);

} // namespace torvik
