/*
 * Builds report text in fixed columns and keeps its tables within pages. A ReportLine is filled
 * with the put methods and then handed to a FixedWidthReport, which only appends to one growing
 * string. startTable() comes before the rows, since it sets the heading and the page length that
 * writeRow() uses for its breaks. The free functions give a row's figures, label and cells.
 */
#include "barlist/totals/report_page.h"

#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/records/material_record.h"
#include "core/sizes/size_text.h"

#include <algorithm>

namespace torvik {

// A column below 1 counts as 1, and one past the end writes nothing. Text that overruns the line
// is cut off, so the width never changes.
ReportLine& ReportLine::put(int column, std::string_view text) {
    const std::size_t at = std::min<std::size_t>(std::max(column, 1) - 1, text_.size());
    text.copy(text_.data() + at, text_.size() - at);
    return *this;
}

ReportLine& ReportLine::putCentred(std::string_view text) {
    return put((countOf(text_) - countOf(text)) / 2, text);
}

ReportLine& ReportLine::putAtEnd(std::string_view text) {
    return put(countOf(text_) - countOf(text) + 1, text);
}

void FixedWidthReport::writeLine(std::string_view line) {
    text_.append(line).append("\r\n");
}

void FixedWidthReport::startTable(const ReportLine& groups, const ReportLine& captions, int pageLength) {
    heading_ = groups.text() + "\r\n" + captions.text();
    pageLength_ = pageLength;
    writeHeading();
}

void FixedWidthReport::writeHeading() {
    writeLine(heading_);
    linesOnPage_ = 2;
}

void FixedWidthReport::writeRow(const ReportLine& row, std::string_view footnote) {
    writeLine();
    writeLine(row.text());
    text_ += footnote;
    linesOnPage_ += 2;
    // The break follows the row that passes the limit: with a `pageLength` of 6, the heading and
    // two rows make 6 lines, and the third row makes 8 and brings a form feed.
    if (pageLength_ == 0 || linesOnPage_ <= pageLength_) return;
    writeLine("\f");
    writeHeading();
}

TotalsCell rowTotals(const BarlistTotals& totals, int row, const TotalsPick& pick) {
    return row == grandTotalRow ? totals.grandTotal(pick) : totals.of(row, pick);
}

std::string totalsRowLabel(int row, bool byIndex, Units units, const Shop& shop) {
    if (row == grandTotalRow) return "Total";
    const MaterialRecord* material = materialAt(row, shop);
    if (byIndex || !material) return materialPrintTexts(row, "", units, shop).material;
    const PrintTexts texts = sizeGradeLookup(material->mat6, "", units, shop);
    const bool namesGrade = sameText(material->category, "R") && contains(upperCase(texts.material), 'G');
    return namesGrade ? barSizeText(texts.size, units, shop) + " Gr " + texts.grade : texts.material;
}

std::string wholeCellText(double value) {
    return numberField(static_cast<double>(roundHalfEven64(value)), 7);
}

// 0.5 gives an empty cell too, because halves round to the even number.
std::string figureCellText(double value) {
    return roundHalfEven64(value) == 0 ? "" : wholeCellText(value);
}

// Nothing is converted here: with `tons`, the weight must already be in tons.
std::string weightCellText(double weight, bool tons, int tonsWidth) {
    if (!tons || weight == 0) return figureCellText(weight);
    return rightField(formatNumberText(weight, "#####.0"), tonsWidth);
}

} // namespace torvik
