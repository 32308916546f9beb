#pragma once

#include "barlist/totals/totals_table.h"
#include "print/reports/weight_summary_pages.h"

// The weight summary of the job reports, printed.
namespace torvik {

class Printer;
struct Workstation;

/// Asks for the printer, and the list date where the shop wants one, and hands the pages over. False when the
/// printer dialog was cancelled.
bool printWeightSummary(const BarlistTotals& totals, const WeightSummaryRequest& request, Workstation& workstation,
                        Printer& printer);

} // namespace torvik
