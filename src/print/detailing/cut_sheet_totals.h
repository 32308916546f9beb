#pragma once

#include "barlist/totals/totals_table.h"
#include "core/lengths/units.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The figures of the cut sheet's totals: the rows of its chart and of its weight summary, and the texts beside them.
namespace torvik {

struct DetailingRequest;
struct MaterialRecord;
struct Shop;

/// One row of the totals, in the job's unit: each class of bending of all the lines, and of the rebar that ships in
/// tag bundles.
struct TotalsRowCells {
    std::optional<int> material; ///< None for the total of all materials.
    std::optional<Coating> coating;
    std::array<TotalsCell, 5> all{};
    std::array<TotalsCell, 5> bundled{};

    TotalsCell& of(TotalsClass bending) { return all[static_cast<std::size_t>(bending)]; }
    const TotalsCell& of(TotalsClass bending) const { return all[static_cast<std::size_t>(bending)]; }
    const TotalsCell& bundledOf(TotalsClass bending) const { return bundled[static_cast<std::size_t>(bending)]; }
    bool isTotal() const { return !material.has_value(); }
};

/// Every material of the totals, each of its coatings apart when they are broken out, and last the total. A material
/// without pieces is among them; the printouts leave it out.
std::vector<TotalsRowCells> totalsRowCells(const BarlistTotals& all, const BarlistTotals& bundled, bool byCoating);

/// One customer's cut sheet counts only its rebar as straight bars, where the chart shows the stock column and the
/// shares.
bool takesOutNonRebarStraight(const DetailingRequest& request);

/// Takes the straight bars of every material that is not rebar out of its row and out of the total's straight
/// figures. The other classes, and the figures of all lines, stay as they were.
void leaveOutNonRebarStraight(std::vector<TotalsRowCells>& rows, const Shop& shop);

/// Bent bars as one class: heavy bent takes the light bent, which is left empty.
void mergeBentClasses(std::vector<TotalsRowCells>& rows);

/// The fabricator's order numbers of a material: by bar size, smooth bar or mesh style; nothing for any other.
/// `converted`: a metric size is printed as the imperial bar of the same place.
std::string materialItemCode(const MaterialRecord& material, bool converted, Units units);

/// The grade of the release above the item numbers, "GRADE: 60", in the grade system of the printed weights;
/// nothing for a release without a grade.
std::string summaryGradeCaption(std::string_view grade, bool converted, Units units);

/// What follows the size of a smooth bar on a list's line, unless the shop prints the size alone.
inline constexpr std::string_view smoothBarMark = " SM";

/// A size label of the totals or of a line in the bar-size names that the printout's size choice asks for.
/// `sizeGrade` is the material's short name; labels of materials that are not rebar stay as they are.
std::string chartSizeLabel(std::string_view label, std::string_view sizeGrade, const DetailingRequest& request);

/// "IMPERIAL WEIGHT SUMMARY (LBS)", or the metric title when the printed weights are kilograms.
std::string weightSummaryTitle(const DetailingRequest& request);

/// The label of a material's row in the weight summary: "#5   REBAR" for a release with a grade.
std::string weightSummaryLabel(int material, const DetailingRequest& request);

} // namespace torvik
