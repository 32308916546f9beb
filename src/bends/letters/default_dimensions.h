#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/catalogue/right_triangles.h"
#include "core/records/dimensions.h"

#include <optional>
#include <string_view>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// Fills an empty dimension of a bent line with its standard hook or leg, where the type has one.
/// Returns the editor's `changed` flag, which the hook rules and F of 4A raise; the other defaults fill the
/// dimension without it. Whether there was a default shows in the dimension itself.
bool defaultDimension(Dim dim, BarlineRecord& line, Units units, const Shop& shop);

/// The type's first triangle in which `dim` is an offset; the sloped leg does not count.
std::optional<RightTriangle> findTriangleForLetter(const BendCode& code, Dim dim, const Shop& shop);

/// The hook of a tie that a function line generates: that of a T1, or else of a T2.
Length stirrupHookDim(std::string_view sizeText, bool useT1, Units units, const Shop& shop);

} // namespace torvik
