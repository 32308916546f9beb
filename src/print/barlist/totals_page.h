#pragma once

#include "print/barlist/page_heading.h"
#include "print/barlist/weight_summary.h"

namespace torvik {

/// The totals of the printed lines, by coating where the totals page shows them so.
WeightSummary weightSummaryOf(const PlannedBarlist& list);

/// Pieces and weights by material and class of bending, then the longest bar, the notes and the signature.
void printTotalsPage(BarlistSheet& sheet, PageHeading& heading);

/// In its place: the weight of three groups of sizes, in stock lengths and fabricated, under their item codes.
void printStockChart(BarlistSheet& sheet, PageHeading& heading);

} // namespace torvik
