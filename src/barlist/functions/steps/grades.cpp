/*
 * The bars made so far are switched to materials of another grade by looking up each bar size in
 * the shop's table. One map serves twice: it saves repeated searches, and its empty entries become
 * the list of sizes in the warning. It must run after the lines are appended, since it changes
 * only those present.
 */
#include "barlist/functions/steps/grades.h"

#include <map>

#include "barlist/functions/inputs.h"
#include "core/lengths/conversion.h"
#include "core/materials/material_lookup.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

/// The short name of that rebar material; empty when there is none.
std::string materialOfGrade(int size, std::string_view grade, Units units, const Shop& shop) {
    // The first material that matches in class, size mode, grade and size wins, so the order of
    // the table matters.
    for (const MaterialRecord& material : shop.materials.lines()) {
        if (materialCategoryClass(material) == MaterialClass::Rebar && sizeModeOfLetter(material.ish) == units.sizes &&
            sameText(material.tagGradeToPrint, grade) && barSizeNumber(material.mat6) == size) {
            return material.mat6.trimmed();
        }
    }
    return {};
}

} // namespace

void gradeSuffixApply(Generation& work, int gradeInput) {
    const std::string grade = trimNulls(inputText(work.functionLine, gradeInput));
    if (grade.empty()) return;
    std::map<int, std::string> materials;
    for (BarlineRecord& line : work.lines) {
        const int size = barSizeNumber(line.szGr);
        if (size <= 0) continue;
        // A failed search is stored too, as an empty name, so each size is searched once however
        // many lines share it.
        if (!materials.contains(size)) materials[size] = materialOfGrade(size, grade, work.units, work.shop);
        if (!materials[size].empty()) line.szGr = materials[size];
    }

    std::vector<std::string> missing;
    // The map is ordered by size, so the warning names each missing size once, in ascending order.
    for (const auto& [size, name] : materials) {
        if (name.empty()) missing.push_back(std::to_string(size));
    }
    if (missing.empty()) return;
    work.warnings.push_back({"Non-standard Grade",
                             "The materials table has no grade " + grade + " in size " + join(missing, ", ") +
                                 ".\n\nThose bars keep the standard grade.",
                             Icon::Warning});
}

} // namespace torvik
