#pragma once

#include "core/lengths/units.h"

#include <string>
#include <string_view>

namespace torvik {

struct Shop;

/// How a size/grade is printed.
struct PrintTexts {
    std::string size;
    std::string material;
    std::string grade;
};

/// The texts of a line (from 1) of the materials table; all empty when there is no such line.
/// Rebar prints the given grade, or its own when that is blank.
PrintTexts materialPrintTexts(int index, std::string_view grade, Units units, const Shop& shop);

/// The texts of a material or of an entry of the size and accessory name table; all empty for an unknown text.
PrintTexts sizeGradeLookup(std::string_view sizeGrade, std::string_view grade, Units units, const Shop& shop);

/// The material text of sizeGradeLookup().
std::string sizeGradePrintText(std::string_view sizeGrade, Units units, const Shop& shop);

/// With `convert`, a weight of the hard-metric material on that line as the weight of the imperial bar used for it.
double metricSizeConstants(double weight, int index, bool convert, Units units, const Shop& shop);

} // namespace torvik
