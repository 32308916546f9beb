#pragma once

#include "barlist/totals/tag_bundles.h"
#include "print/barlist/column_layout.h"

#include <map>

namespace torvik {

/// Prices the lines of a unit price listing, and keeps their sums.
class LinePricer {
public:
    explicit LinePricer(const PlannedBarlist& list);

    /// The priced row, made from the line's ordinary one.
    ListCells priceRow(const BarlineRecord& line, const ListCells& ordinary);
    /// The subtotal row of the lines since the last call and, with a tax, the total row.
    std::vector<ListCells> takeTotalRows();

private:
    std::string quantityInUnit(std::string_view priceUnit, const BarlineRecord& line, double pounds) const;
    std::size_t descriptionColumn(const BarlineRecord& line) const;

    const PlannedBarlist& list_;
    BundlingTable bundles_;
    std::map<std::string, const UnitPriceRow*> rows_;
    double pounds_ = 0;
    double amount_ = 0;
};

} // namespace torvik
