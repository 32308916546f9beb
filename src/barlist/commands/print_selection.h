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

/// In words, the lines that would print under a mark that is not yet one bar's: a text for each mark whose lines are
/// different bars, and one for the lines still marked "Changeme". None when every mark names one bar.
std::vector<std::string> unsettledMarkTexts(std::span<const BarlineRecord> lines, Units units);

/// The copy of the list that the bar-list printout is made from: the lines of known size, of one F value if the
/// detailer names one, each with its total pieces as its quantity. Nothing when the detailer cancels.
std::optional<std::vector<BarlineRecord>> chooseLinesToPrint(const BarList& list, Units units, const Shop& shop,
                                                             Prompter& prompter, const SortWithOptions& sort);

} // namespace torvik
