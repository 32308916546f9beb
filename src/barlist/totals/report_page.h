#pragma once

#include "barlist/totals/totals_table.h"
#include "core/lengths/units.h"

#include <span>
#include <string>
#include <string_view>

namespace torvik {

// What the fixed-width totals reports have in common. Columns count from 1.

/// A line of blanks into which texts are written.
class ReportLine {
public:
    explicit ReportLine(int width) : text_(static_cast<std::size_t>(width), ' ') {}

    /// Overwrites from `column` on, as far as the line goes.
    ReportLine& put(int column, std::string_view text);
    ReportLine& putCentred(std::string_view text);
    ReportLine& putAtEnd(std::string_view text);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// The text of a report: free lines, and tables whose heading is repeated on each page.
class FixedWidthReport {
public:
    void writeLine(std::string_view line = {});
    /// A `pageLength` of 0 never breaks the page.
    void startTable(const ReportLine& groups, const ReportLine& captions, int pageLength = 0);
    /// An empty line and the row. A `footnote` takes the place of the next empty line.
    void writeRow(const ReportLine& row, std::string_view footnote = {});

    const std::string& text() const { return text_; }

private:
    void writeHeading();

    std::string text_;
    std::string heading_;
    int pageLength_ = 0;
    int linesOnPage_ = 0;
};

/// Stands for the "Total" row among the materials of a report.
inline constexpr int grandTotalRow = 0;

TotalsCell rowTotals(const BarlistTotals& totals, int row, const TotalsPick& pick = {});

/// "#5 Gr 60", a material's name, or "Total".
std::string totalsRowLabel(int row, bool byIndex, Units units, const Shop& shop);

/// Rounded, in 7 characters.
std::string wholeCellText(double value);
/// The same, but empty for 0.
std::string figureCellText(double value);
/// As figureCellText(), or as tons with one decimal in `tonsWidth` characters.
std::string weightCellText(double weight, bool tons, int tonsWidth = 7);

} // namespace torvik
