#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/legs/measured_bar.h"

#include <string_view>
#include <vector>

namespace torvik {

class CustomShape;

/// The built-in types whose legs do not lie in one plane.
inline constexpr CodeList spatialTypes = "2A 2B 2D 2E 6B 6C 25 25B 26 26A 26B 74A SPR";

/// A leg from its start to its end, in the bar's own unit and not yet rounded.
struct Stride {
    char letter = 'A';
    double x = 0;
    double y = 0;
    double z = 0;
};

/// The legs of one of those types; none when the dimensions make no such bar.
std::vector<Stride> spatialStrides(const BendCode& code, const MeasuredBar& bar, Units units);

/// The legs of a custom type that leaves the plane, one for each of its dimension `letters` that has a length.
/// The angle formulas read `millimetres`, the same bar in that unit.
std::vector<Stride> customStrides(const CustomShape& shape, std::string_view letters, const MeasuredBar& bar,
                                  const MeasuredBar& millimetres);

} // namespace torvik
