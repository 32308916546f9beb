#pragma once

#include <map>
#include <vector>

#include "cad/adapter/run_labels.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Shop;

/// The run labels of the range being drawn, which wait until the marks of its lines are known. A line's `k9` is the
/// number of its run's label, counted from 1.
struct RangeRunLabels {
    std::vector<RunLabelRecord> records;
    /// A run whose line went into the same line of another run takes that run's label number here.
    std::map<int, int> mergedInto;
};

/// The final label of a range's run: the mark of `line` (its length when it has none) with its bars, size and
/// coating, then the spacing and the lap where the shop wants them.
std::string rangeRunLabelText(const RunLabelRecord& record, const BarlineRecord& line, Units units, const Shop& shop);

/// Writes every run's final label from the marked lines: beside the run, or into the label that it already has. The
/// records are used up and the lines' `k9` cleared.
void rangBentLabelsDraw(Drafting& drafting, RangeRunLabels& labels, std::vector<BarlineRecord>& lines, Units units,
                        const Shop& shop);

} // namespace torvik
