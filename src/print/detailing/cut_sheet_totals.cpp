/*
 * Works out the rows and texts of the cut sheet's totals. totalsRowCells copies the figures of two
 * totals tables into rows, the total last; the functions that take out straight bars or merge the
 * bent classes change those rows in place, so they have to run after it. The others turn a
 * material, its grade and the units of the printout into item numbers, captions and labels, and
 * keep no state between calls.
 */
#include "print/detailing/cut_sheet_totals.h"

#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/detailing/detailing_request.h"

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

// A class is also the index of its cell in a row, so its value must stay below the five cells of
// the arrays. The order in this list does not matter.
constexpr TotalsClass classes[] = {TotalsClass::Straight, TotalsClass::HeavyBent, TotalsClass::LightBent,
                                   TotalsClass::StockMill, TotalsClass::All};

// Without a material the figures come from the grand total of each table; without a coating the
// pick names none.
TotalsRowCells rowOf(const BarlistTotals& all, const BarlistTotals& bundled, std::optional<int> material,
                     std::optional<Coating> coating) {
    TotalsRowCells row{material, coating};
    for (const TotalsClass bending : classes) {
        const TotalsPick pick{bending, coating};
        const auto at = static_cast<std::size_t>(bending);
        row.all[at] = material ? all.of(*material, pick) : all.grandTotal(pick);
        row.bundled[at] = material ? bundled.of(*material, pick) : bundled.grandTotal(pick);
    }
    return row;
}

/// Order numbers of rebar by bar size.
constexpr std::pair<int, std::string_view> rebarItems[] = {
    {3, "900300 999300 943092 999303"},
    {4, "900400 999400 943373 999404"},
    {5, "900500  943647  999505"},
    {6, "900600  943837  999606"},
    {7, "943928"},
    {8, "944017"},
    {9, "944108"},
    {10, "944199"},
    {11, "944280"},
    {14, "944300"},
    {18, "944310"},
};
/// Of smooth bars, by the place of their size.
constexpr std::pair<int, std::string_view> smoothItems[] = {
    {4, "908368"}, {5, "908459"}, {6, "908541"}, {7, "908640"}, {8, "908731"},
};
constexpr std::pair<std::string_view, std::string_view> meshItems[] = {
    {"R6W1.4", "942821"}, {"R6W2.9", "942730"}, {"S6W2.9", "942750"}, {"S6W1.4", "961010"},
    {"S6W2.1", "960808"}, {"S4W4.5", "944545"}, {"S4W2.9", "940606"},
};

// A key that the table lacks gives an empty text, so callers need not check for it first.
template <typename Key, std::size_t N>
std::string itemOf(const std::pair<Key, std::string_view> (&table)[N], const Key& key) {
    const auto found = std::ranges::find(table, key, &std::pair<Key, std::string_view>::first);
    return found == std::end(table) ? std::string() : std::string(found->second);
}

} // namespace

std::vector<TotalsRowCells> totalsRowCells(const BarlistTotals& all, const BarlistTotals& bundled, bool byCoating) {
    std::vector<TotalsRowCells> rows;
    for (const int material : all.materials()) {
        if (!byCoating) {
            rows.push_back(rowOf(all, bundled, material, std::nullopt));
            continue;
        }
        // Counts through the enum's values, so a coating gets a row just when its value lies
        // between Black and Frp. A coating without pieces gets its row as well.
        for (int index = static_cast<int>(Coating::Black); index <= static_cast<int>(Coating::Frp); ++index)
            rows.push_back(rowOf(all, bundled, material, static_cast<Coating>(index)));
    }
    // The total row has no material, which is how isTotal() knows it. It is added even when the
    // tables hold no materials.
    rows.push_back(rowOf(all, bundled, std::nullopt, std::nullopt));
    return rows;
}

bool takesOutNonRebarStraight(const DetailingRequest& request) {
    const Shop& shop = request.shop;
    return request.choices.layout == DetailingLayout::CutSheet && shop.variants.customerStyleDetailSummary &&
           shop.settings.cutSheetBundledTotals && shop.settings.cutSheetBundledRows;
}

void leaveOutNonRebarStraight(std::vector<TotalsRowCells>& rows, const Shop& shop) {
    // The total is looked up first because the weights are taken off it while the loop runs.
    // Without a total row the list is left as it is.
    const auto total = std::ranges::find_if(rows, &TotalsRowCells::isTotal);
    if (total == rows.end()) return;
    for (TotalsRowCells& row : rows) {
        if (row.isTotal()) continue;
        const MaterialRecord* record = materialAt(*row.material, shop);
        // A material that is not on record cannot be told from rebar, so its row keeps its figures
        // as a rebar row does.
        if (!record || sameText(record->category, "R")) continue;
        TotalsCell& straight = row.of(TotalsClass::Straight);
        if (straight.weight != 0) {
            total->of(TotalsClass::Straight).weight -= straight.weight;
            straight.weight = 0;
        } else {
            straight.pieces = 0;
        }
    }
}

void mergeBentClasses(std::vector<TotalsRowCells>& rows) {
    for (TotalsRowCells& row : rows) {
        TotalsCell& heavy = row.of(TotalsClass::HeavyBent);
        TotalsCell& light = row.of(TotalsClass::LightBent);
        // The light figures must be added before they are cleared: 10 heavy and 4 light pieces
        // become 14 and none. Clearing them also means that a second call adds nothing. The total
        // row is merged in the same way, and the bundled figures are not touched.
        heavy.pieces += light.pieces;
        heavy.weight += light.weight;
        light = {};
    }
}

std::string materialItemCode(const MaterialRecord& material, bool converted, Units units) {
    const std::string name = trimUpper(material.mat6.raw());
    // Smooth bars are told by their name before the category is asked, so they are looked up by
    // the place of their size and never in the rebar table.
    if (isAltSizeName(name)) return itemOf(smoothItems, barSizeIndex(name));
    if (sameText(material.category, "R")) {
        int size = barSizeNumber(name);
        // The rebar table is keyed by imperial sizes, so a converted size is changed before the
        // lookup. An unconverted one is looked up as it stands and finds nothing if its number is
        // not a key.
        if (converted && units.sizes != SizeMode::Imperial) size = sizeModeConvert(size, units);
        return itemOf(rebarItems, size);
    }
    if (sameText(material.category, "M")) {
        for (const auto& [style, item] : meshItems)
            if (sameText(style, name)) return std::string(item);
    }
    return {};
}

// The grade is matched by the number inside the text, so a longer name with 60 in it counts as
// well. A converted 60 with imperial sizes gives 420, and a converted 420 with other sizes gives
// 60; an unconverted 60 becomes 420 where the sizes are not imperial. Other pairs keep the
// release's own text.
std::string summaryGradeCaption(std::string_view grade, bool converted, Units units) {
    const std::string text = trimNulls(grade);
    if (text.empty()) return {};
    const bool imperialSizes = units.sizes == SizeMode::Imperial;
    // Grade 60 is the imperial name of grade 420.
    if (converted) {
        if (contains(text, "60") && imperialSizes) return "GRADE: 420";
        if (contains(text, "420") && !imperialSizes) return "GRADE: 60";
    } else if (contains(text, "60") && !imperialSizes) {
        return "GRADE: 420";
    }
    return "GRADE: " + text;
}

std::string chartSizeLabel(std::string_view label, std::string_view sizeGrade, const DetailingRequest& request) {
    const Shop& shop = request.shop;
    const Units units = request.units;
    std::string text(label);
    if (shop.settings.softMetricSizes || !materialIsRebar(sizeGrade, units, shop)) return text;
    const bool imperialSizes = request.choices.imperialSizes;
    if (isAltSizeName(sizeGrade)) {
        // The size loses its metric suffix; the mark of a smooth bar after it is none, and stays.
        std::string size = rTrimNulls(text);
        if (size.ends_with(smoothBarMark)) {
            size.resize(size.size() - smoothBarMark.size());
            text = stripMetricSuffix(size) + std::string(smoothBarMark);
        } else {
            text = stripMetricSuffix(text);
        }
        if (imperialSizes || units.sizes != SizeMode::SoftMetric || !shop.settings.descriptionRow) return text;
        const int index = barSizeIndex(sizeGrade);
        // These two places keep the stripped label; the others are renamed to their soft metric
        // size with SM behind it.
        if (index == 2 || index == 12) return text;
        return std::to_string(softMetricSize(index)) + "SM";
    }
    // The size is the label's first word; what follows it, such as its grade, stays.
    const std::size_t end = text.find(' ');
    // A label such as "#5   REBAR" splits into 5 and "   REBAR", so the spacing of the rest
    // survives. Without a space the whole label is the size and the rest is empty.
    const std::string size = replaceAll(text.substr(0, end), "#", "");
    const std::string rest = end == std::string::npos ? std::string() : text.substr(end);
    const int number = leadingWholeNumber(size);
    // The name changes just where the printout's choice and the job's sizes differ: soft metric
    // numbers go to imperial ones here, and imperial numbers to soft metric below. Otherwise the
    // label is returned as it came.
    if (imperialSizes && units.sizes == SizeMode::SoftMetric)
        return "#" + std::to_string(sizeModeConvert(number, units)) + rest;
    if (!imperialSizes && units.sizes == SizeMode::Imperial) return "#" + std::to_string(softMetricSize(number)) + rest;
    return text;
}

std::string weightSummaryTitle(const DetailingRequest& request) {
    return request.printsPounds() ? "IMPERIAL WEIGHT SUMMARY (LBS)" : "METRIC WEIGHT SUMMARY (KG)";
}

std::string weightSummaryLabel(int material, const DetailingRequest& request) {
    const Shop& shop = request.shop;
    const MaterialRecord* record = materialAt(material, shop);
    if (!record) return {};
    const Units units = request.units;
    const std::string grade = request.release.grade.trimmed();
    const PrintTexts texts = sizeGradeLookup(record->mat6, grade, units, shop);
    // Materials other than rebar have no bar size to rename, so they leave with their plain text
    // before a label is built.
    if (!sameText(record->category, "R")) return texts.material;
    std::string label;
    if (isAltSizeName(record->mat6.trimmed()))
        label = trimNulls(texts.size) + "  SMOOTH";
    else if (!grade.empty())
        label = barSizeText(texts.size, units, shop) + "   REBAR";
    else if (contains(upperCase(texts.material), 'G'))
        label = barSizeText(texts.size, units, shop) + " Gr " + trimNulls(texts.grade);
    else
        label = texts.material;
    // chartSizeLabel takes the first word of a rebar label for its size, so the labels built above
    // have to begin with the size.
    return chartSizeLabel(label, record->mat6.trimmed(), request);
}

} // namespace torvik
