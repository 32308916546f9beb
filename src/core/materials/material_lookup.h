#pragma once

#include "core/lengths/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

struct MaterialRecord;
struct Shop;

enum class MaterialClass { None = 0, Rebar = 1, Mesh = 2, Accessory = 3, Labour = 4 };

/// The line (from 1) of the materials table whose short name is exactly this text; 0 when there is none.
/// Rebar of another size mode than the job's is passed over.
int materialIndex(std::string_view sizeGrade, Units units, const Shop& shop);

/// As materialIndex(); without a size mode, rebar of any mode will do.
int findMaterialByShortName(std::string_view sizeGrade, std::optional<SizeMode> mode, const Shop& shop);

/// The material that materialIndex() finds, or null.
const MaterialRecord* findMaterial(std::string_view sizeGrade, Units units, const Shop& shop);

/// The material on a line (from 1) of the table; null for 0 and beyond the table.
const MaterialRecord* materialAt(int index, const Shop& shop);

MaterialClass materialCategoryClass(const MaterialRecord& material);
MaterialClass materialCategoryClass(int index, const Shop& shop);

bool materialIsRebar(std::string_view sizeGrade, Units units, const Shop& shop);

bool isRebarInAnySizeMode(std::string_view sizeGrade, const Shop& shop);

/// Whether the text names a material or an entry of the size and accessory name table.
bool isSizeGradeKnown(std::string_view sizeGrade, Units units, const Shop& shop);

struct ResolvedSizeGrade {
    bool known = false;
    std::string shortName; ///< the material's, when the text was its key code; otherwise empty
};

/// Checks a typed size/grade, which may also be a material's key code.
ResolvedSizeGrade resolveSizeGrade(std::string_view typed, Units units, const Shop& shop);

/// The text to store in a line: where alternate size names are in use, "5S" becomes 5/8".
std::string materialShortName(std::string_view size, Units units, const Shop& shop);

/// Whether the table has hard-metric rebar, and all of it in the eight standard sizes.
bool hasHardMetricSizes(const Shop& shop);

/// The quarter-inches of this material that weigh so many pounds; 0 when it is unknown or weighs nothing.
Length lengthForWeight(double pounds, std::string_view sizeGrade, Units units, const Shop& shop);

} // namespace torvik
