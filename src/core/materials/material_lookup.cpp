/*
 * Finds rows of the shop's materials table by size/grade and answers questions about them. Lookups
 * yield a line number from 1, with 0 for not found, and materialAt() turns that into a record or
 * null. Scans of the whole table count up from 1 until materialAt() returns null.
 */
#include "core/materials/material_lookup.h"

#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <algorithm>

namespace torvik {
namespace {

// Accepts null, so a failed lookup can be passed straight in and counts as no rebar.
bool isRebarCategory(const MaterialRecord* material) {
    return material && sameText(material->category, "R");
}

} // namespace

int materialIndex(std::string_view sizeGrade, Units units, const Shop& shop) {
    return findMaterialByShortName(sizeGrade, units.sizes, shop);
}

int findMaterialByShortName(std::string_view sizeGrade, std::optional<SizeMode> mode, const Shop& shop) {
    return shop.materials.firstNamed(sizeGrade, mode);
}

const MaterialRecord* findMaterial(std::string_view sizeGrade, Units units, const Shop& shop) {
    return materialAt(materialIndex(sizeGrade, units, shop), shop);
}

const MaterialRecord* materialAt(int index, const Shop& shop) {
    return index >= 1 && index < shop.materials.count() ? &shop.materials.lines()[index - 1] : nullptr;
}

MaterialClass materialCategoryClass(const MaterialRecord& material) {
    // Looks at the first character alone, as stored and in capitals; anything else, a blank
    // included, has no class.
    switch (material.category.raw().front()) {
    case 'R': return MaterialClass::Rebar;
    case 'M': return MaterialClass::Mesh;
    case 'A': return MaterialClass::Accessory;
    case 'L': return MaterialClass::Labour;
    default: return MaterialClass::None;
    }
}

MaterialClass materialCategoryClass(int index, const Shop& shop) {
    const MaterialRecord* material = materialAt(index, shop);
    return material ? materialCategoryClass(*material) : MaterialClass::None;
}

bool materialIsRebar(std::string_view sizeGrade, Units units, const Shop& shop) {
    return isRebarCategory(findMaterial(sizeGrade, units, shop));
}

bool isRebarInAnySizeMode(std::string_view sizeGrade, const Shop& shop) {
    return std::ranges::any_of(shop.materials.linesNamed(sizeGrade),
                               [&](int index) { return isRebarCategory(materialAt(index, shop)); });
}

bool isSizeGradeKnown(std::string_view sizeGrade, Units units, const Shop& shop) {
    return materialIndex(sizeGrade, units, shop) != 0 || shop.sizeNames.find(sizeGrade, units.sizes) != nullptr;
}

ResolvedSizeGrade resolveSizeGrade(std::string_view typed, Units units, const Shop& shop) {
    if (isBlank(typed)) return {};
    // Names go before key codes, so a text that is both stays as typed, and the empty short name
    // tells the caller to keep it.
    if (materialIndex(typed, units, shop) != 0) return {true, ""};
    for (int index = 1; const MaterialRecord* material = materialAt(index, shop); ++index) {
        if (sameText(material->keyCode, typed)) return {true, material->mat6.trimmed()};
    }
    // Reached when no material fits, which leaves the size and accessory name table to decide.
    return {isSizeGradeKnown(typed, units, shop), ""};
}

std::string materialShortName(std::string_view size, Units units, const Shop& shop) {
    const std::string diameter = shop.settings.altSizeNames ? altDiameterName(size) : "";
    // `name` only views `diameter` or `size`, so `diameter` must live until the return.
    const std::string_view name = diameter.empty() ? size : diameter;
    const MaterialRecord* material = findMaterial(name, units, shop);
    // The table's own spelling is preferred. Without a material the converted name is still
    // returned, so "5S" becomes 5/8" even when that size is not on file.
    return std::string(material ? material->mat6.raw() : name);
}

bool hasHardMetricSizes(const Shop& shop) {
    bool any = false;
    for (int index = 1; const MaterialRecord* material = materialAt(index, shop); ++index) {
        if (!sameText(material->ish, "H") || materialCategoryClass(*material) != MaterialClass::Rebar) continue;
        // One hard-metric bar outside the standard sizes settles the answer for the whole table;
        // `any` keeps a table without such rebar from passing.
        if (!isHardMetricSize(barSizeNumber(material->mat6))) return false;
        any = true;
    }
    return any;
}

Length lengthForWeight(double pounds, std::string_view sizeGrade, Units units, const Shop& shop) {
    const MaterialRecord* material = findMaterial(sizeGrade, units, shop);
    if (!material || material->lbsPerUnit == 0) return 0;
    // Takes lbsPerUnit as pounds per foot, as weight factors L and F do: 100 pounds at 0.5 give
    // 9600 quarters, or 200 feet.
    return roundHalfEven(pounds * quartersPerFoot / material->lbsPerUnit);
}

} // namespace torvik
