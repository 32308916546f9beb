#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace torvik {

/// Ends the name of a benchmark on the list that is a tenth as long.
inline constexpr auto tenthSuffix = "OfTenth";

struct Measurements {
    std::map<std::string, double> medians; ///< By benchmark: milliseconds, or megabytes for memory.
    std::set<std::string> failed;
};

/// Prints each figure beside its limit; those that a filter has left out are passed over. Beside each stands the
/// figure that the last run which measured it kept in `lastRunFile`, with a word where this one is notably higher;
/// this run's figures then take their place there.
/// False when one is over its limit or could not be measured.
bool holdAgainstLimits(const Measurements& measured, const std::filesystem::path& lastRunFile);

} // namespace torvik
