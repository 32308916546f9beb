/*
 * Checks a shop's grid layout file and lays its placements over a grid's standard columns. A file
 * counts only as a whole: one unusable column or position, and loadCustomLayout returns nothing.
 * applyCustomLayout then finds each column's placement by field number, so the layout must have an
 * entry for each field passed in, or its lookup throws.
 */
#include "jobs/custom_layout.h"

#include "core/error.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

enum LayoutItem : std::size_t { StandardLength = 2, NewPosition = 4, NewLength = 5, NewState = 6 };

/// The one field that may be made longer than its standard, and how long.
constexpr int widenableField = 20;
constexpr double widenedLength = 35;

bool isUsableColumn(const GridLayoutItems& items, int field) {
    const double length = leadingNumber(items[NewLength]);
    // The larger limit counts: field 20 with a standard of 30 may have 35, but with a standard of
    // 40 it keeps 40.
    const double longest = std::max(leadingNumber(items[StandardLength]), field == widenableField ? widenedLength : 0);
    return length >= 1 && length <= longest && sameAsAny(items[NewState], {"ON", "OFF"});
}

} // namespace

bool isUsableLayout(std::span<const GridLayoutItems> columns) {
    std::vector<double> positions;
    for (const GridLayoutItems& items : columns) {
        positions.push_back(leadingNumber(items[NewPosition]));
        // Columns come in field order, so the count of positions gathered so far is this column's
        // field number.
        if (!isUsableColumn(items, countOf(positions))) return false;
    }
    // An edit in the first column renames or deletes, so nothing but the number may stand there.
    if (positions.empty() || positions.front() != 1) return false;
    // In order, good positions run 1, 2, 3 without a break. A double as in 1, 2, 2 and a gap as in
    // 1, 2, 4 both fail the test for a next value one higher.
    std::ranges::sort(positions);
    return std::ranges::adjacent_find(positions, [](double a, double b) { return b != a + 1; }) == positions.end() &&
           positions.front() == 1;
}

std::optional<CustomLayout> loadCustomLayout(std::string_view fileName, std::size_t columnCount,
                                             const Settings& settings, const Disk& disk) {
    if (!settings.savedGridLayouts) return std::nullopt;
    GridLayoutFile file;
    try {
        file = readGridLayout(settings.miscFolder + std::string(fileName), columnCount, disk);
    } catch (const Error&) {
        return std::nullopt; // The standard columns serve as well.
    }
    if (!sameText(file.name, "Custom") || !isUsableLayout(file.columns)) return std::nullopt;

    CustomLayout layout;
    for (const GridLayoutItems& items : file.columns)
        layout.push_back({roundHalfEven(leadingNumber(items[NewPosition])),
                          roundHalfEven(leadingNumber(items[NewLength])), sameText(items[NewState], "ON")});
    return layout;
}

std::vector<GridColumn> applyCustomLayout(std::vector<GridColumn> columns, const CustomLayout& layout) {
    constexpr int margin = 2;
    constexpr int widestColumn = 255;
    const auto placementOf = [&](const GridColumn& column) { return layout.at(column.field - 1); };
    for (GridColumn& column : columns) {
        const ColumnPlacement placement = placementOf(column);
        column.hidden = column.hidden || !placement.shown;
        if (column.field == 1) continue;
        column.maxLength = placement.maxLength;
        // A length of 20 gives a width of 22, and 300 gives 257, while maxLength stays 300.
        column.width = std::min(placement.maxLength, widestColumn) + margin;
    }
    // Runs last and moves hidden columns too. Positions in a usable layout differ, so there are no
    // ties to settle.
    std::ranges::sort(columns, {}, [&](const GridColumn& column) { return placementOf(column).position; });
    return columns;
}

} // namespace torvik
