/*
 * Keeps the bar-list sort switches in a text file, one T or F to a line. Loading and saving walk
 * the same table of member pointers, so a switch's place in the table is its line in the file, and
 * moving an entry would give existing files another meaning.
 */
#include "core/settings/sort_options.h"

#include "core/files/text_file.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// One line each, "T" or "F".
constexpr bool SortOptions::*optionsInFileOrder[] = {
    &SortOptions::sortAllBentFirst,       &SortOptions::sortByMark,         &SortOptions::dotSort,
    &SortOptions::varyGroupSort,          &SortOptions::sortBySizeStrFirst, &SortOptions::sortAllStrFirst,
    &SortOptions::sortByLengthWithinSize, &SortOptions::sortMarkedFirst,    &SortOptions::sortEpFirst,
    &SortOptions::sortByCutLength,        &SortOptions::sortMeshAccFirst,
};

std::string sortOptionsPath(const Settings& settings) {
    return settings.systemFolder + "parmsort.TXT";
}

} // namespace

SortOptions loadSortOptions(const Settings& settings, const Disk& disk, SortOptions options) {
    const auto lines = readLinesPadded(sortOptionsPath(settings), std::size(optionsInFileOrder), disk);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Any other text, blank padding included, leaves the option as the caller passed it.
        if (sameText(lines[i], "T")) options.*optionsInFileOrder[i] = true;
    }
    return options;
}

void saveSortOptions(const SortOptions& options, const Settings& settings, Disk& disk) {
    std::vector<std::string> lines;
    // Options that are off are written too, so that later ones keep their line.
    for (const auto option : optionsInFileOrder) lines.push_back(options.*option ? "T" : "F");
    writeLines(sortOptionsPath(settings), lines, disk);
}

} // namespace torvik
