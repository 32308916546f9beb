#pragma once

#include "barlist/totals/totals_table.h"
#include "print/page/canvas.h"

#include <array>
#include <string_view>

// The grid that the weight summary's texts are placed on, x in tenths of an inch and rows in eighths, and the columns
// of its kinds of bar.
namespace torvik {

/// The rows above the table on every page.
inline constexpr int summaryHeadingRows = 13;
/// Tenths of an inch from one kind column to the next.
inline constexpr int summaryKindStep = 13;

struct SummaryKindColumn {
    std::string_view heading;
    TotalsClass kind;
};

inline constexpr std::array summaryKindColumns{
    SummaryKindColumn{"-------- TOTAL ---------", TotalsClass::All},
    SummaryKindColumn{"------ STRAIGHT ------", TotalsClass::Straight},
    SummaryKindColumn{"------ LIGHT BENT ------", TotalsClass::LightBent},
    SummaryKindColumn{"------ HEAVY BENT ------", TotalsClass::HeavyBent},
    SummaryKindColumn{"------ STOCK/MILL ------", TotalsClass::StockMill},
};

/// The page that the texts go on, and the shift of the table to the right that the shop sets.
struct SummaryGrid {
    Canvas canvas{Paper{PaperSize::Letter, Orientation::Portrait}};
    double shift = 0;

    void textAt(std::string_view text, double x, int row, bool right);
    /// At a column of the table, shifted with it.
    void textAtLine(std::string_view text, double column, int row, bool right = false);
    /// The box of a row of the table, with its dividers between the kinds.
    void rowBox(int row);
};

} // namespace torvik
