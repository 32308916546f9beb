/*
 * Builds the text parts of a summary row and draws nothing itself. Names and codes come from two
 * tables that share one coating index, so both must keep the same order. A weight goes through
 * summaryTonnage into a figure and a unit, which summarySectionTotal joins with the coating's name
 * and shortens. The size label and the quantity note turn on the material's category, and the note
 * on its weight factor too.
 */
#include "print/reports/weight_summary_labels.h"

#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/records/material_record.h"
#include "core/shop.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"

#include <array>
#include <cmath>

namespace torvik {
namespace {

constexpr std::array<std::string_view, 13> coatingNames{"",     "Total", "Black", "Epoxy", "Galv", "Stain", "Black",
                                                        "Weld", "EpWld", "GaWld", "Mason", "MMFX", ""};
// Indices 2 and 6 are both named Black but only 6 has a code, while 12 has a code and no name.
constexpr std::array<std::string_view, 13> coatingCodes{"",    "",    "",    " EP", " GA", " SS", " BL",
                                                        " WE", " EW", " GW", " MA", " FX", " FR"};

/// The thousandths of a number of tons, rounded half away from zero.
std::string tonsText(std::int64_t thousandths) {
    // The sign is taken before the split, since a whole part of 0 would lose it: -500 gives
    // "-.500", and 1234567 gives "1,234.567".
    const bool negative = thousandths < 0;
    const std::int64_t whole = std::abs(thousandths) / 1000;
    const std::int64_t fraction = std::abs(thousandths) % 1000;
    const std::string wholeText = whole == 0 ? "" : formatNumberText(static_cast<double>(whole), "###,###");
    return (negative ? "-" : "") + wholeText + "." + zeroPadded(std::to_string(fraction), 3);
}

} // namespace

std::string estCoatingName(int index) {
    return index >= 1 && index <= lastSummaryCoating ? upperCase(coatingNames[index]) : "";
}

// The index goes straight into the table, so callers must keep it within 0 to 12.
std::string_view summaryCoatingCode(int coating) {
    return coatingCodes[coating];
}

std::pair<std::string, std::string> summaryTonnage(double weight, double factor) {
    // In pounds n = 2468 gives (2469 + 1) / 2 = 1235, so "1.235", and a weight of 0 gives ".001".
    // In kilograms n = -3 stands for -2.5, which rounds away from zero to -3, hence the bare n
    // below zero.
    const std::int64_t n = roundHalfEven64(factor * weight);
    // The table is in pounds, so a factor other than 1 gives kilograms.
    const bool kilograms = factor != 1.0;
    // (n + 1) / 2000 and (n + 0.5) / 1000 in thousandths, halves away from zero.
    const std::int64_t thousandths = kilograms ? (n >= 0 ? n + 1 : n) : (n + 1 + (n + 1 >= 0 ? 1 : -1)) / 2;
    return {tonsText(thousandths), kilograms ? " MTons" : " Tons"};
}

std::string summarySectionTotal(int coating, const std::pair<std::string, std::string>& tonnage, bool piecesNotPercent,
                                double pieces) {
    const auto& [tons, unit] = tonnage;
    // The name is in capitals, so only the unit is cut: " Tons" becomes " T" and " MTons" becomes
    // " MT".
    const std::string text = replaceAll(upperCase(estCoatingName(coating)) + " " + tons + unit, "ons", "");
    std::string label = coating == 1 ? "TOT ALL " + safeMid(text, 7) : "TOT " + text;
    if (piecesNotPercent && label.size() > 14) {
        // "TOT EPOXY 1.234 T" has 17 characters. Above 9999 pieces it becomes "EPOXY 1.234 T", and
        // above 999 "TOT EPOXY 1.234T", where the first T stays because no blank precedes it.
        if (pieces > 9999)
            label = trimNulls(replaceAll(label, "TOT", ""));
        else if (pieces > 999)
            label = trimNulls(replaceAll(label, " T", "T"));
    }
    return label;
}

std::string summarySizeLabel(const MaterialRecord& material, int coating, const Units& units, const Shop& shop) {
    const PrintTexts texts = sizeGradeLookup(material.mat6, "", units, shop);
    if (!sameText(material.category, "R")) return texts.material + std::string(coatingCodes[coating]);
    // This label goes out without a coating code.
    if (isBlank(texts.size)) return trimNulls(material.mat6);
    std::string label = contains(upperCase(texts.material), 'G')
                            ? barSizeText(texts.size, units, shop) + " Gr " + texts.grade
                            : texts.material;
    if (shop.settings.estListDropGradeText)
        for (const char* grade : {"Gr 60", "Gr 420", "Gr 400"}) label = replaceAll(label, grade, "");
    return label + std::string(coatingCodes[coating]);
}

std::string summaryQuantityNote(const MaterialRecord& material, int row, const TotalsCell& all,
                                const TotalsCell& anyCoating, bool listing, const Shop& shop) {
    const auto last8 = [](const std::string& text) { return safeRight(std::string(10, ' ') + text, 8); };
    // Mesh is known by its area alone and is settled first, whatever its weight factor.
    const double area = meshSquareFeet(row, all.pieces, shop);
    if (area != 0)
        return trimNulls(formatNumberText(all.pieces, "#####.0")) +
               (upperCase(trimNulls(material.mat6)).starts_with('S') ? " Sheets, " : " Rolls, ") +
               trimNulls(formatNumberText(area, "#####.0")) + " SqFt.";
    std::string note;
    if (sameText(material.wtFactor, "F")) {
        const double feet = listing ? anyCoating.feet : all.feet;
        if (feet != 0) note = last8(formatNumberText(feet, "#####.#")) + " LnFt.";
    } else if (sameText(material.wtFactor, "B")) {
        // The listing shows pieces with their bags, a coating group the bags only.
        const double pieces = listing ? anyCoating.pieces : all.pieces;
        const std::int64_t bags = bagCount(static_cast<double>(roundHalfEven64(pieces)), row, shop);
        if (pieces != 0)
            note = listing ? last8(formatNumberText(pieces, "########")) + " Pcs (" + std::to_string(bags) + " Bags)"
                           : last8(formatNumberText(static_cast<double>(bags), "#######")) + " Bags";
    }
    if (note.empty() && sameText(material.category, "A") && !sameText(material.wtFactor, "F") &&
        !sameText(material.wtFactor, "B") && all.pieces != 0)
        note = " Qty = " + trimNulls(formatNumberText(all.pieces, "#####.0"));
    return note;
}

} // namespace torvik
