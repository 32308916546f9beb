#pragma once

#include "barlist/totals/totals_table.h"
#include "core/records/job_record.h"
#include "core/settings/companies.h"
#include "print/page/document.h"

#include <memory>
#include <string>

// The pages of the weight summary of the job reports: a totals page by size, grade, coating and kind of bar, in
// pounds (or, with the cut optimiser, kilograms), on as many pages as it takes.
namespace torvik {

struct Settings;
struct Shop;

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

/// The size of the face that the summary is set in.
double summaryFontSize(const Settings& settings);

} // namespace torvik
