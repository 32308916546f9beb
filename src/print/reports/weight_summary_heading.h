#pragma once

#include "print/reports/weight_summary_grid.h"
#include "print/reports/weight_summary_pages.h"

// The heading of every page of the weight summary, and the headings of its columns.
namespace torvik {

struct Settings;

/// The summary's own title in `kilograms` or pounds, the company's lines or its picture, the report's title and
/// headings, the date, and the job's bid date and notes where the shop wants them.
void printSummaryTitle(SummaryGrid& grid, const WeightSummaryRequest& request, const SummaryHeading& heading,
                       const Settings& settings, bool kilograms);

/// The headings of the kinds on `row`, and two rows below those of the sizes and of each kind's figures.
void printSummaryColumnHeadings(SummaryGrid& grid, const WeightSummaryRequest& request, int row);

} // namespace torvik
