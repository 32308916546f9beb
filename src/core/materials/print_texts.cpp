/*
 * Turns a material line or a size/grade text into the texts printed for it. sizeGradeLookup()
 * tries the materials table first and the size name table second; the last two functions each read
 * one field of such a result.
 */
#include "core/materials/print_texts.h"

#include "core/materials/material_lookup.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"

namespace torvik {

PrintTexts materialPrintTexts(int index, std::string_view grade, Units units, const Shop& shop) {
    const MaterialRecord* material = materialAt(index, shop);
    if (!material) return {};
    const bool rebar = materialIsRebar(material->mat6, units, shop);

    PrintTexts texts;
    texts.size = rebar ? sizeFromSizeGrade(material->mat6) : material->mat6.trimmed();
    // Falls back on the size text, so the size must be set first.
    texts.material = material->mat12.blank() ? texts.size : material->mat12.trimmed();
    if (rebar && !isBlank(grade)) {
        texts.grade = trimNulls(grade);
    } else if (rebar && !isAltSizeName(material->mat6)) {
        // The grade is read out of the material text just chosen, so this must follow it. A rebar
        // with an alternative size name keeps an empty grade.
        texts.grade = trimNulls(gradeOfText(texts.material));
    }
    return texts;
}

PrintTexts sizeGradeLookup(std::string_view sizeGrade, std::string_view grade, Units units, const Shop& shop) {
    // Index 0 means no such material, and the search moves on to the size names.
    if (const int index = materialIndex(sizeGrade, units, shop)) return materialPrintTexts(index, grade, units, shop);
    if (const SizeName* name = shop.sizeNames.find(sizeGrade, units.sizes)) return {name->code, name->description, ""};
    return {};
}

std::string sizeGradePrintText(std::string_view sizeGrade, Units units, const Shop& shop) {
    return sizeGradeLookup(sizeGrade, "", units, shop).material;
}

double metricSizeConstants(double weight, int index, bool convert, Units units, const Shop& shop) {
    if (!convert) return weight;
    return weight * hardMetricMassRatio(leadingWholeNumber(materialPrintTexts(index, "", units, shop).size));
}

} // namespace torvik
