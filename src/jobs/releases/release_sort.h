#pragma once

#include "core/text/shell_sort.h"

// Each sort is true when it reordered the list. Empty lines at the end stay there.
namespace torvik {

class Prompter;
class ReleaseList;
struct Shop;

/// Puts the first releases in the order of their keys, one key for each. Fewer than two are left alone.
bool finishSort(ReleaseList& list, std::vector<std::string> keys, TextOrder order);

/// By what follows the job number, so that 9 comes before 10 and 10 before 10A. Lines without a number are removed.
bool sortReleasesByNumber(ReleaseList& list, const Shop& shop);
bool sortReleasesByUsage(ReleaseList& list);
bool sortReleasesByFirstNote(ReleaseList& list);
/// These ask for the key and the direction.
bool sortReleasesByOrder(ReleaseList& list, Prompter& prompter);
bool sortReleasesByTagDate(ReleaseList& list, Prompter& prompter);

} // namespace torvik
