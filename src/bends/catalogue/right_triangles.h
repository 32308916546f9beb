#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

#include <vector>

namespace torvik {

struct CustomBendTypeRecord;
struct Shop;

/// A sloped leg and its two offsets.
struct RightTriangle {
    Dim slope;
    Dim first;
    Dim second;

    bool operator==(const RightTriangle&) const = default;
};

/// The triangles that a type's dimensions form, in order: what entry and the checks go by.
/// Completing a line's dimensions has rules of its own, which differ for some types.
std::vector<RightTriangle> rightTrianglesOfType(const BendCode& code, const Shop& shop);

/// The entries of a custom type that name three dimension letters.
std::vector<RightTriangle> rightTrianglesOfCustomType(const CustomBendTypeRecord& custom);

} // namespace torvik
