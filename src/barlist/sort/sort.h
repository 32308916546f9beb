#pragma once

#include "core/lengths/units.h"
#include "core/records/barline_record.h"
#include "core/settings/sort_options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Prompter;
struct Shop;

/// What a sort is for, which decides how much of the detailer's options it overrules.
enum class SortMode {
    AsChosen,
    LengthWithinSize, ///< For job reports.
    Callout,          ///< Bent first and by mark, with the multipliers left as they are.
    LengthOnly,       ///< Keeps lines without pieces and merges nothing.
    BentFirstByMark,  ///< For printouts and generated bars.
};

/// The multipliers that a callout has not folded into the quantity. Lines merge only when these agree.
struct MultipliersApart {
    bool times = true;
    bool others = true; ///< Rq, the estimating multiplier and the sign.
};

struct SortedLines {
    std::vector<BarlineRecord> lines;     ///< At least one, unless the sort was stopped.
    std::optional<std::string> notOnFile; ///< The size/grade that stopped it.
};

/// The active lines in order, their multipliers folded into the quantity and identical ones merged.
/// Notes, function lines and lines without pieces are dropped.
SortedLines sortAndAccumulate(std::span<const BarlineRecord> lines, const SortOptions& options, SortMode mode,
                              Units units, const Shop& shop, MultipliersApart apart = {});

/// Says that a sort stopped at a size/grade that the material file does not have.
void tellMaterialNotOnFile(std::string_view sizeGrade, Prompter& prompter);

/// Sorts in place by the options in force, unless the detailer has ticked "Do NOT Sort". A size/grade that is not
/// on file is reported and leaves the lines as they are. True when they were sorted.
bool sortAndAccumulate(std::vector<BarlineRecord>& lines, SortMode mode, Units units, const Shop& shop,
                       Prompter& prompter, MultipliersApart apart = {});

/// The options as a DOT sort leaves them.
SortOptions withDotSortRules(SortOptions options);

} // namespace torvik
