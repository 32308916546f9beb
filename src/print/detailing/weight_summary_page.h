#pragma once

#include "core/records/barline_record.h"

#include <functional>
#include <span>
#include <string_view>

namespace torvik {

class StyledSheet;
struct DetailingRequest;

/// The cut sheet of a shop that keeps the description row in its block shows the weight summary before its lines, in
/// place of the totals chart after them.
bool weightSummaryFirst(const DetailingRequest& request);

/// What the weight summary asks of the list whose pages it shares.
struct WeightSummarySheets {
    /// Turns to a clean page with the list's heading, and gives the row under it where the summary begins.
    std::function<int()> startPage;
    /// Ends the page with the list's block for a page of totals.
    std::function<void()> closePage;
};

/// The cut sheet's weight summary: the pieces and weights of bent bars, straight bars and all bars of each material,
/// with the fabricator's item numbers, and under them the shipping form: the receipt and its notice, the date
/// shipped and the colour-code grid. Rows that would reach the form go on to another page. Ends in `closePage`.
void printDetailingWeightSummary(StyledSheet& sheet, const DetailingRequest& request,
                                 std::span<const BarlineRecord> lines, double rightEdge,
                                 const WeightSummarySheets& sheets);

/// The receipt line, the notice to the contractor and the framed terms for backcharges and shortages, in the middle
/// of the shipping form; `company` is the fabricator who authorizes.
void printReceiptNotice(StyledSheet& sheet, std::string_view company);

/// One row of the colour-code grid from `x`: its caption, and on the AREA row the codes of the areas.
void printColorCodeRow(StyledSheet& sheet, int row, double x);

} // namespace torvik
