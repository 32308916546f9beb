#pragma once

#include "barlist/totals/totals_table.h"
#include "core/dates/date_time.h"
#include "core/records/job_record.h"
#include "core/settings/companies.h"
#include "print/page/document.h"

#include <memory>
#include <optional>
#include <string>

// The weight summary of the job reports: a totals page by size, grade, coating and kind of bar, in pounds (or, with
// the cut optimiser, kilograms), on as many pages as it takes.
namespace torvik {

class Printer;
struct Shop;
struct Workstation;

struct WeightSummaryRequest {
    std::string title; ///< Of the print job and of every page.
    std::string heading1;
    std::string heading2;
    bool fixedPage = false;   ///< 70 rows a page, and tick marks unless `grandTotals`.
    bool grandTotals = false; ///< The summary over all the jobs of a report.
    bool piecesNotPercent = false;
    /// Its company, bid date and notes head the pages.
    JobRecord job;
};

/// What the heading shows that comes from outside the table.
struct SummaryHeading {
    std::string dateText;
    CompanyProfile company;
    std::shared_ptr<const std::string> smallLogo; ///< File contents, or null.
    std::shared_ptr<const std::string> wideLogo;
};

/// The pages; pure, for the printout and its tests.
Document layOutWeightSummary(const BarlistTotals& totals, const WeightSummaryRequest& request,
                             const SummaryHeading& heading, const Shop& shop);

/// Asks for the printer, and the list date where the shop wants one, and hands the pages over. False when the
/// printer dialog was cancelled.
bool printWeightSummary(const BarlistTotals& totals, const WeightSummaryRequest& request, Workstation& workstation,
                        Printer& printer);

/// "TOTAL", "BLACK", "EPOXY" ... by coating index; empty for 12 and any other.
std::string estCoatingName(int index);

} // namespace torvik
