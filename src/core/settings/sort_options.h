#pragma once

namespace torvik {

class Disk;
struct Settings;

/// How bar lists are sorted. With none of the four arrangements they go by size, bent before straight.
struct SortOptions {
    bool sortAllBentFirst = false;
    bool sortByMark = false; ///< Otherwise by length.
    bool dotSort = false;    ///< By the mark alone, with the numbers in the marks lined up.
    bool varyGroupSort = false;
    bool sortBySizeStrFirst = false;
    bool sortAllStrFirst = false;
    bool sortByLengthWithinSize = false;
    bool sortMarkedFirst = false;
    bool sortEpFirst = false;
    bool sortByCutLength = false;
    bool sortMeshAccFirst = false;

    bool operator==(const SortOptions&) const = default;
};

struct SortPreferences {
    SortOptions chosen;     ///< All off until the detailer has seen the dialog in this run of the program.
    SortOptions stored;     ///< As parmsort.TXT has them.
    bool doNotSort = false; ///< Holds until the dialog is opened again.
};

/// `options` with those turned on that parmsort.TXT has on. The file never turns one off.
SortOptions loadSortOptions(const Settings& settings, const Disk& disk, SortOptions options = {});
void saveSortOptions(const SortOptions& options, const Settings& settings, Disk& disk);

} // namespace torvik
