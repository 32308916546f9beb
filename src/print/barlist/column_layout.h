#pragma once

#include "print/barlist/planned_barlist.h"
#include "print/barlist/text_fitting.h"

namespace torvik {

/// The texts of one row of a list. Between `type` and `weight` stand the dimensions A to K in the order of their slots.
struct ListCells {
    enum Index : std::size_t { extra, quantity, size, length, mark, type, weight = 17, count };
    /// The unit price listing has its own use for the cells after the quantity.
    enum PriceIndex : std::size_t { shipped = 2, item, material, shape, description, units, price, amount };

    /// R has a cell only in a list without weights, where it takes theirs.
    static constexpr std::size_t of(Dim dim) { return type + static_cast<std::size_t>(slotOf(dim)); }

    std::array<std::string, count> texts;

    std::string& operator[](std::size_t cell) { return texts[cell]; }
    const std::string& operator[](std::size_t cell) const { return texts[cell]; }
};

struct ListColumn {
    double x = 0;
    PrintAlign align = PrintAlign::Left;
};

using ListColumns = std::array<ListColumn, ListCells::count>;

/// Where the cells of a list stand, the rules between them and what heads them.
struct ColumnLayout {
    ListColumns bars;
    ListColumns items; ///< Mesh, accessories and notes.
    std::vector<double> rules;
    ListCells headings;
    double left = 0;
    double right = BarlistForm::width;
};

ColumnLayout columnLayoutOf(const PlannedBarlist& list);

/// The heading of a weight column; empty where weights are hidden.
std::string weightHeading(const PlannedBarlist& list);

} // namespace torvik
