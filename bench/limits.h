#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// Ends the name of a benchmark on the list that is a tenth as long.
inline constexpr auto tenthSuffix = "OfTenth";
/// Follows the work's name in a benchmark whose every pass begins with its list out of the processor's caches, as
/// the longest list and the list a tenth as long are held against each other.
inline constexpr auto fromMemorySuffix = "FromMemory";

/// Names the number of times that a benchmark goes through its work in each of its rounds, so that a round takes
/// long enough to be timed well. Its figures are for one time through.
inline constexpr auto passesCounter = "passes";

/// Begins the name of a counter of a benchmark that times several works side by side: the counter holds the
/// milliseconds of one pass of the work whose name follows, which then stands as a benchmark of its own.
inline constexpr std::string_view workTimeCounter = "ms:";
/// Begins the name of the counter beside each of those: how many passes of the work each iteration makes.
inline constexpr std::string_view workPassesCounter = "passes:";

/// One repetition of a benchmark.
struct Repetition {
    double figure = 0; ///< Milliseconds for one pass, or megabytes for memory.
    double began = 0;  ///< Seconds of the monotonic clock.
    double passes = 1; ///< Of the work in each iteration of its benchmark.
};

struct Measurements {
    std::map<std::string, std::vector<Repetition>> repetitions; ///< By benchmark.
    std::set<std::string> failed;
};

/// Prints each figure beside its limit; those that a filter has left out are passed over. A figure held against a
/// baseline is the median of the ratios of its repetitions, each paired with one of the baseline's in the order in
/// which they began, and its spread is that of those ratios: the largest less the smallest, over the median. Beside
/// the spread stands the time of one iteration of the baseline, its pass as many times as each iteration makes it: a
/// baseline much shorter than the slices in which the computer shares its cores cannot be timed well.
/// Beside each stands the figure that the last run which measured it kept in `lastRunFile`, with a word where this one
/// is notably higher; this run's figures then take their place there. False when one is over its limit or could not be
/// measured.
bool holdAgainstLimits(const Measurements& measured, const std::filesystem::path& lastRunFile);

} // namespace torvik
