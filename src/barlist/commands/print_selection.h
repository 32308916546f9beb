#pragma once

#include "barlist/list/bar_list.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace torvik {

class Prompter;
struct Shop;

/// Asks for the sort options and sorts by them. False when the detailer cancels.
using SortWithOptions = std::function<bool(std::vector<BarlineRecord>& lines)>;

/// In words, the lines that would print under a mark that is not yet one bar's.
struct UnsettledMarks {
    /// A text for each mark whose lines are different bars. A bar list is not printed while there is one.
    std::vector<std::string> twoBars;
    /// The lines still marked "Changeme": marks still to be given, named but printed as they stand.
    std::string toGive;

    bool stopPrinting() const { return !twoBars.empty(); }
    /// Each text, the marks of two bars first. None when every mark names one bar.
    std::vector<std::string> texts() const;
};

UnsettledMarks unsettledMarks(std::span<const BarlineRecord> lines, Units units);

/// Said after the marks of two bars that stop a printout: what the detailer can do.
extern const std::string_view notPrintedForMarksOfTwoBars;

/// The copy of the list that the bar-list printout is made from: the lines of known size, of one F value if the
/// detailer names one, each with its total pieces as its quantity. Nothing when the detailer cancels.
std::optional<std::vector<BarlineRecord>> chooseLinesToPrint(const BarList& list, Units units, const Shop& shop,
                                                             Prompter& prompter, const SortWithOptions& sort);

} // namespace torvik
