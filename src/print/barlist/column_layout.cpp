/*
 * Works out where the columns of a list stand, where the rules run and what the headings say.
 * columnLayoutOf picks one layout by the form's flags, then fills in the headings by a separate
 * choice, so a new kind of form has to be considered in both columnsOf and headingsOf. Positions
 * are in tenths of an inch from the form's left edge; the x of a right-aligned column is where its
 * text ends.
 */
#include "print/barlist/column_layout.h"

#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr PrintAlign toLeft = PrintAlign::Left;
constexpr PrintAlign toRight = PrintAlign::Right;

constexpr std::string_view slotOrder = "ABCDEFGJOHK";
constexpr double scheduleRight = 71.25;

/// Quantity, size, length, mark and type.
using LeadingColumns = std::array<double, 5>;

// The dimensions and extra get no position here and stay at x 0, aligned left, until the caller
// sets them.
ListColumns columnsAt(const LeadingColumns& x, double weightX) {
    ListColumns columns;
    columns[ListCells::quantity] = {x[0], toRight};
    columns[ListCells::size] = {x[1], toLeft};
    columns[ListCells::length] = {x[2], toRight};
    columns[ListCells::mark] = {x[3], toLeft};
    columns[ListCells::type] = {x[4], toLeft};
    columns[ListCells::weight] = {weightX, toRight};
    return columns;
}

/// Sets the dimensions that `letters` names side by side.
void spreadDimensions(ListColumns& columns, std::string_view letters, double firstX, double pitch) {
    for (double x = firstX; const char letter : letters) {
        // Every letter has to name a dimension, since the result is dereferenced as it is. With
        // slotOrder from 31 by 4, A ends at 31, B at 35 and K, the eleventh, at 71.
        columns[ListCells::of(*dimOfLetter(letter))] = {x, toRight};
        x += pitch;
    }
}

void addRules(std::vector<double>& rules, double firstX, double pitch, int count) {
    for (int i = 0; i < count; ++i) rules.push_back(firstX + pitch * i);
}

ListColumns itemColumns() {
    return columnsAt({3, 4, 16, 17, 0}, 75);
}

ColumnLayout ruled(const ListColumns& columns, std::vector<double> rules) {
    return {columns, columns, std::move(rules), {}};
}

ColumnLayout priceColumns() {
    // The entries follow ListCells::PriceIndex from the third on: shipped is at 8, amount at
    // 75.75. The cells behind amount keep their defaults.
    constexpr ListColumns columns{{{},
                                   {6, toRight},
                                   {8, toLeft},
                                   {15, toLeft},
                                   {22, toLeft},
                                   {29, toLeft},
                                   {49, toRight},
                                   {57, toRight},
                                   {68, toRight},
                                   {75.75, toRight}}};
    return ruled(columns, {7, 14.5, 50, 58, 69});
}

ColumnLayout printedFormColumns() {
    ListColumns columns = columnsAt({2.5, 4.5, 12.5, 13, 18}, 24);
    spreadDimensions(columns, "ABCDEFGHJKO", 31, 4.5);
    return {columns, itemColumns(), {}, {}};
}

ColumnLayout itemNumberColumns() {
    constexpr double pitch = 49.0 / 12;
    ListColumns columns = columnsAt({13, 14.5, 22, 4, 24}, 0);
    columns[ListCells::extra] = {3, toRight};
    // R goes into the weight's cell and so replaces the 0 given above; as the twelfth letter it
    // ends at 27 + 49 = 76. The eleven rules below stand where the other letters end.
    spreadDimensions(columns, "ABCDEFGHJKOR", 27 + pitch, pitch);
    ColumnLayout layout = ruled(columns, {3.5, 9.5, 14, 17.5, 23, 27.25});
    addRules(layout.rules, 27 + pitch, pitch, 11);
    return layout;
}

ColumnLayout companyCentredColumns(const PlannedBarlist& list) {
    const double closer = list.companyVariant ? 2 : 0;
    ListColumns columns = columnsAt({4.5, 6, 16 - closer, 18 - closer, 24}, list.form.bannerWeights ? 75.5 : 75);
    std::vector<double> rules{5, 11 - closer, 17 - closer, 23, 27.25};
    // With weights, A to O stand 4 apart from 32 to 72. Without them O moves out to 75.5, beyond
    // the place where the weights would end, and B to J run from 38 to 70.
    if (list.form.bannerWeights) {
        spreadDimensions(columns, "ABCDEFGHKJO", 32, 4);
        addRules(rules, 31.625, 4.05, 11);
    } else {
        spreadDimensions(columns, "A", 32, 0);
        spreadDimensions(columns, "BCDEFGHKJ", 38, 4);
        spreadDimensions(columns, "O", 75.5, 0);
        rules.push_back(32.55);
        addRules(rules, 38.1, 4.05, 9);
    }
    return ruled(columns, std::move(rules));
}

ColumnLayout secondLengthColumns() {
    ListColumns columns = columnsAt({3.75, 5, 14, 20.25, 27.5}, 75);
    columns[ListCells::extra] = {19, toRight};
    spreadDimensions(columns, slotOrder, 34, 3.75);
    ColumnLayout layout = ruled(columns, {4, 9.5, 14.5, 19.5, 26.5});
    addRules(layout.rules, 30.35, 3.75, 12);
    return layout;
}

ColumnLayout ordinaryColumns(const BarlistForm& form) {
    ColumnLayout layout{columnsAt({form.isStyle25() ? 3.75 : 3, 5, 16, 17, 24}, 75),
                        itemColumns(),
                        {form.isStyle25() ? 4 : 3.5, 11, 16.5, 23, 27},
                        {}};
    spreadDimensions(layout.bars, slotOrder, 31, 4);
    // Eleven rules end at 31.25 + 4 * 10 = 71.25. A schedule has the right side of its box there,
    // so it gets ten, the last at 67.25.
    addRules(layout.rules, 31.25, 4, form.isSchedule() ? 10 : 11);
    if (form.isSchedule()) layout.right = scheduleRight;
    if (form.bendSchedule) {
        // The bend schedule has no quantities, so its box begins at their rule.
        layout.left = layout.rules.front();
        // Only after left has been read from it: the rule is now the side of the box and would be
        // drawn twice.
        layout.rules.erase(layout.rules.begin());
    } else if (form.checkOffRule) {
        layout.rules.insert(layout.rules.begin(), 1.5);
    }
    return layout;
}

ColumnLayout columnsOf(const PlannedBarlist& list) {
    // The first match wins, so a form with several flags takes the layout of the earliest test.
    // headingsOf asks for unitPricing, itemNumbers and companyCentred in the same order, which
    // keeps headings and columns together.
    if (list.form.unitPricing) return priceColumns();
    if (list.form.is(BarlistStyle::PrintedForm)) return printedFormColumns();
    if (list.form.itemNumbers) return itemNumberColumns();
    if (list.form.companyCentred) return companyCentredColumns(list);
    return list.form.secondLength ? secondLengthColumns() : ordinaryColumns(list.form);
}

/// The blanks behind a letter bring it over the middle of its figures.
ListCells withDimensionLetters(ListCells headings) {
    for (const Dim dim : allDims) headings[ListCells::of(dim)] = letterOf(dim) + std::string("   ");
    return headings;
}

ListCells companyCentredHeadings(const PlannedBarlist& list) {
    const bool converted = list.units.job.imperial() && list.units.convertsLengths();
    ListCells headings = withDimensionLetters({{"", "NO.", "SZ", converted ? "MM" : "Length", "Mark", "Typ"}});
    headings[ListCells::of(Dim::J)] = "J/R  ";
    // Assigned even when empty, because this is also R's cell and may hold its letter from
    // withDimensionLetters.
    headings[ListCells::weight] = list.form.bannerWeights && !converted ? weightHeading(list) : "";
    return headings;
}

ListCells ordinaryHeadings(const PlannedBarlist& list) {
    ListCells headings =
        withDimensionLetters({{"", "QTY", "SZ/GR", list.choices.cutLengths ? "CUTLN" : "LNGTH", "MARK", "TYP"}});
    // Names the unit that the list's own lengths do not use: MM beside feet, FT-IN otherwise.
    if (list.form.secondLength) headings[ListCells::extra] = list.units.showsFeet() ? "MM" : "FT-IN";
    headings[ListCells::of(Dim::F)] = "F/R  ";
    headings[ListCells::weight] = list.form.isSchedule() ? "" : weightHeading(list);
    return headings;
}

ListCells headingsOf(const PlannedBarlist& list) {
    if (list.form.unitPricing) {
        // Description stands in the item cell; its 20 leading blanks shift it over the four
        // columns from 15 to 49, which no rule parts.
        return {{"", "Ord Qty", "Ship Qty", std::string(20, ' ') + "Description", "", "", "", "Total Qty", "Price By",
                 "Ext Amt"}};
    }
    if (list.form.itemNumbers) return withDimensionLetters({{"Item", "Pcs.", "Size", "Length", "Mark", "Type"}});
    return list.form.companyCentred ? companyCentredHeadings(list) : ordinaryHeadings(list);
}

} // namespace

ColumnLayout columnLayoutOf(const PlannedBarlist& list) {
    ColumnLayout layout = columnsOf(list);
    layout.headings = headingsOf(list);
    if (list.form.bendSchedule) layout.headings[ListCells::quantity].clear();
    return layout;
}

std::string weightHeading(const PlannedBarlist& list) {
    return std::string(list.form.hidesWeights() ? "" : list.units.weightUnit());
}

} // namespace torvik
