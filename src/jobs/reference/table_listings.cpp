/*
 * Turns the material and macro tables into text printouts, built as a list of lines. Both listings
 * start from an empty list, add a page heading where one is due and a line for a record, and close
 * with a full-width row of asterisks, which is all that an empty table yields. Values go to fixed
 * columns, so a column moved in a line builder has to be moved in its captions as well.
 */
#include "jobs/reference/table_listings.h"

#include "barlist/totals/report_page.h"
#include "core/numbers/number_text.h"
#include "core/tables/macro_table.h"
#include "jobs/reference/material_columns.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr int linesPerPage = 50;
constexpr int materialsWidth = 75;
constexpr int macrosWidth = 78;
constexpr int macroTextWidth = 35;

// The form feed is a line of its own and goes in only when something stands before it, so a
// printout does not open with an empty page. The five heading lines are not part of the count of
// 50.
void startPage(std::vector<std::string>& lines, int indent, const std::string& title, const ReportLine& captions) {
    if (!lines.empty()) lines.emplace_back("\f");
    const std::string margin = padRight("", indent);
    lines.insert(lines.end(), {margin + title, margin + std::string(title.size(), '*'), "", captions.text(), ""});
}

void startMaterialsPage(std::vector<std::string>& lines) {
    ReportLine captions(materialsWidth);
    captions.put(1, "R/M/A/L").put(9, "I/S/H").put(15, "SHORT").put(21, "LONG-NAME").put(32, "WT-FAC");
    captions.put(41, "LB/UNT").put(48, "PRUNIT").put(55, "PR-1").put(62, "PR-2").put(69, "PR-3");
    startPage(lines, 30, "MATERIALS PRINTOUT", captions);
}

std::string materialLine(const MaterialRecord& material) {
    return ReportLine(materialsWidth)
        .put(1, withoutNulls(material.category))
        .put(9, withoutNulls(material.ish))
        .put(15, withoutNulls(material.mat6))
        .put(21, withoutNulls(material.mat12))
        .put(35, withoutNulls(material.wtFactor))
        .put(41, numberText(material.lbsPerUnit))
        .put(48, withoutNulls(material.priceUnits))
        .put(55, materialPriceText(material.price1))
        .put(62, materialPriceText(material.price2))
        .put(69, materialPriceText(material.price3))
        .text();
}

// Numbers count from 1, hence the subtraction: 50 gives 49 / 50 + 1 = 1, and 51 gives 50 / 50 + 1
// = 2. For the last number this is the page count.
int pageOf(int number) {
    return (number - 1) / linesPerPage + 1;
}

ReportLine macroCaptions(int page, int pageCount) {
    ReportLine captions(macrosWidth);
    // "ID" and three blanks fill five places, so the formula's caption starts at 43, where
    // macroLine puts the formula.
    captions.put(1, "Macro Usage Note").put(38, "ID   Macro Formula");
    return captions.putAtEnd(fmt::format("Page {} of {} ", page, pageCount));
}

std::string macroLine(const MacroEntry& macro) {
    // Cut to 35, a note put at 1 ends short of the id at 38, and a formula put at 43 stays within
    // the width of 78.
    return ReportLine(macrosWidth)
        .put(1, safeLeft(macro.usageNote(), macroTextWidth))
        .put(38, macro.id())
        .put(43, safeLeft(macro.formula(), macroTextWidth))
        .text();
}

} // namespace

std::vector<std::string> materialsListing(std::span<const MaterialRecord> materials) {
    std::vector<std::string> lines;
    int number = 0;
    for (const MaterialRecord& material : materials) {
        // Only the second page is started here; further ones begin wherever the paper is full.
        if (number == 0 || number == linesPerPage) startMaterialsPage(lines);
        // Counted before the category is looked at, so a skipped record uses up a place too: the
        // second page starts at the 51st record, not the 51st printed line.
        ++number;
        if (!material.category.blank()) lines.push_back(materialLine(material));
    }
    lines.emplace_back(materialsWidth, '*');
    return lines;
}

std::vector<std::string> macrosListing(const MacroTable& macros, std::string_view fileName) {
    const std::string title = "MACROS PRINTOUT FILE = " + std::string(fileName);
    const int last = macros.lastUsedMacroLine();
    std::vector<std::string> lines;
    for (int number = 1; number <= last; ++number) {
        // True for 1, 51, 101 and so on, the numbers at which pageOf goes up.
        if (number % linesPerPage == 1) startPage(lines, 25, title, macroCaptions(pageOf(number), pageOf(last)));
        lines.push_back(macroLine(*macros.find(number)));
    }
    lines.emplace_back(macrosWidth, '*');
    return lines;
}

} // namespace torvik
