#pragma once

#include "print/barliststyles/styled_sheet.h"

namespace torvik {

/// What the landscape lists show in their weight summary by size.
struct StyledSummaryOptions {
    bool lineCounts = false; ///< A "Lines" figure after the pieces and the weight of each class.
    bool allMaterials = false;
    bool meshTotal = false;
    bool totalInTitle = false;
    /// The weight of every line when that is more than the rebar's.
    bool allLinesTotal = false;
    bool imperialTotals = true; ///< For a metric job printed in kilograms, the totals in pounds too.
    /// A STOCK column of the bars that come in tag bundles, which STRAIGHT then leaves out.
    bool stockColumn = false;
    /// A row for each coating of a material, totalled as in an estimate.
    bool coatingSplit = false;
};

StyledSummaryOptions styledSummaryOptionsOf(const PlannedBarlist& list);

/// The summary from the sheet's current line on, which it leaves on the line after the summary's last.
/// Returns the pages that it went on to when it did not fit.
int printStyledWeightSummary(StyledSheet& sheet, std::span<const BarlineRecord> lines,
                             const StyledSummaryOptions& options);

} // namespace torvik
