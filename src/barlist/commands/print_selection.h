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

/// What an output of the list says when a mark of two bars stops it.
struct MarksStop {
    std::string_view title;   ///< of the box that names the marks
    std::string_view nothing; ///< what is not made: "Nothing is printed"
    std::string_view again;   ///< what the detailer does once the marks are settled: "print again"
};
inline constexpr MarksStop barListNotPrinted{"Barlist NOT Printed", "Nothing is printed", "print again"};

/// Said after the marks of two bars that stop an output: that nothing is made, and what the detailer can do.
std::string marksStopText(const MarksStop& stop);

/// Where a mark of `lines` names more than one bar: tells under the stop's title what `before` says, then the marks
/// of two bars and the lines still to be marked, then what the detailer can do, and returns true. Nothing is to be
/// made of the lines then. Where every mark names one bar, tells nothing.
bool stoppedByMarks(const UnsettledMarks& marks, const MarksStop& stop, Prompter& prompter,
                    std::vector<std::string> before = {});
bool stoppedByMarks(std::span<const BarlineRecord> lines, Units units, const MarksStop& stop, Prompter& prompter);

/// The copy of the list that the bar-list printout is made from: the lines of known size, of one F value if the
/// detailer names one, each with its total pieces as its quantity.
struct LinesToPrint {
    /// Nothing when the detailer cancels, or a mark of two bars stops the printout.
    std::optional<std::vector<BarlineRecord>> lines;
    /// A mark of two bars stopped it, and the detailer was told which.
    bool stoppedByMarks = false;
};
LinesToPrint chooseLinesToPrint(const BarList& list, Units units, const Shop& shop, Prompter& prompter,
                                const SortWithOptions& sort);

} // namespace torvik
