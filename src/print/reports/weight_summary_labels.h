#pragma once

#include "barlist/totals/totals_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The words of the weight summary's rows: the coatings' names and codes, the tons of a total, the label of a size
// and the note of what a row counts besides its weight.
namespace torvik {

struct MaterialRecord;
struct Shop;
struct Units;

/// The last coating index that the summary has a group for.
constexpr int lastSummaryCoating = 12;

/// "TOTAL", "BLACK", "EPOXY" ... by coating index; empty for 12 and any other.
std::string estCoatingName(int index);

/// What follows a size's label in the group of its coating: " EP", " GA" ...; empty for 1 to 3.
std::string_view summaryCoatingCode(int coating);

/// The rule of the shop for a total of `weight` pounds in the summary's unit, `factor` to a pound: rounded, plus one
/// pound or half a kilogram, in tons. Its figure, and its unit (" Tons", or " MTons" for kilograms).
std::pair<std::string, std::string> summaryTonnage(double weight, double factor);

/// The label of a coating group's total row, "TOT EPOXY 1.234 T", from its tonnage; with pieces counted in place of
/// percentages, shortened for the room that a large count leaves.
std::string summarySectionTotal(int coating, const std::pair<std::string, std::string>& tonnage, bool piecesNotPercent,
                                double pieces);

/// The label of a material's row in the group of its coating: its size and grade, or its material text.
std::string summarySizeLabel(const MaterialRecord& material, int coating, const Units& units, const Shop& shop);

/// What the row of material `row` counts besides its weight: sheets or rolls and square feet of mesh, linear feet,
/// pieces and bags, or an accessory's quantity; empty for none. `all` is the row's cell of its coating and
/// `anyCoating` of every coating, which the listing without coated groups (`listing`) counts feet and bags by.
std::string summaryQuantityNote(const MaterialRecord& material, int row, const TotalsCell& all,
                                const TotalsCell& anyCoating, bool listing, const Shop& shop);

} // namespace torvik
