#pragma once

#include "core/files/bundling_file.h"
#include "core/records/barline_record.h"
#include "print/reports/job_weight_reports.h"

#include <array>

// The production report: the rebar of chosen jobs and releases by bar size, in tons, pieces or linear feet, in length
// classes, with the statistics of their tags.
namespace torvik {

/// Sums by size row (1 to 20, row 20 the totals), column (1 to 30) and measure (1 tons, 2 pieces, 3 linear feet).
struct ProductionTotals {
    std::array<std::array<std::array<double, 4>, 31>, 21> cells{};

    double& at(int row, int column, int measure) { return cells.at(row).at(column).at(measure); }
    double at(int row, int column, int measure) const { return cells.at(row).at(column).at(measure); }
};

/// The two dialog breaks as lengths, and the six class breaks in whole feet.
struct ProductionBreaks {
    std::array<Length, 2> lengths{};
    std::array<std::string, 6> classes;
};

/// Six whole numbers of feet, each above the one before; nothing otherwise.
std::optional<std::array<std::string, 6>> readClassBreaks(std::string_view typed);

/// Adds one rebar line of size row 3 to 11, 14 or 18. `sign` is -1 for a release whose weight is subtracted.
void addProductionLine(ProductionTotals& totals, const BarlineRecord& line, int sizeRow, int sign,
                       const ProductionBreaks& breaks, const BundlingTable& bundles, Units units, const Shop& shop);

/// The four tables. `units` are those of the job read last, in which the batch lengths are written.
std::string writeProductionReport(const ProductionTotals& totals, const ProductionChoices& choices,
                                  const ProductionBreaks& breaks, Units units, const Shop& shop);

/// The dialog of choices, the class breaks, the reading of the jobs, the viewer and the printout.
void runProductionReport(const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk);

} // namespace torvik
