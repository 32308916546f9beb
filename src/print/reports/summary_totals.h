#pragma once

#include "barlist/totals/totals_table.h"
#include "core/files/bundling_file.h"
#include "core/records/barline_record.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// Reading the bar lists of a job's releases and totalling them, for the weight summaries.
namespace torvik {

class DataStore;
struct Settings;
struct Shop;

/// Which list of a release a report reads.
enum class ListKind { Detailing, Barlisting };

/// The path of a release's list of that kind.
std::string releaseListPath(std::string_view releaseName, ListKind kind, const Settings& settings);

/// -1 for a release whose weight the reports subtract. Only a production list's name can say so.
int releaseSign(std::string_view path, const Settings& settings);

/// Function lines and notes cleared, so that only the bars count.
void keepElementLines(std::vector<BarlineRecord>& lines);

/// The lines of a list; nothing when it does not exist.
std::optional<std::vector<BarlineRecord>> loadListLines(std::string_view path, DataStore& store);

/// How a weight summary totals the lines of one list.
struct SummaryRules {
    /// The engine's own estimating rules: classes by level code, function lines expanded. Otherwise classes go by
    /// the bend type and function lines are not expanded.
    bool estimateRules = false;
    /// A grade such as "75" moves rebar of a release to the material of that grade, where there is one.
    bool gradeFromRelease = false;
    char shipped = 'A'; ///< 'S' only tagged lines, 'U' only untagged ones.
    bool rebarOnly = false;
    bool countLabour = false;
    /// Straight bars that ship in tag bundles count as stock/mill.
    const BundlingTable* bundles = nullptr;
};

/// The release's coating for lines that have none: its material code, "B" when blank.
std::string releaseCoatingCode(const ReleaseRecord& release);

/// In pounds whatever the job's unit, by coating (all coating columns), signed as `sign` says.
BarlistTotals totalSummaryLines(std::vector<BarlineRecord> lines, const ReleaseRecord& release, const JobRecord& job,
                                const SummaryRules& rules, int sign, const Shop& shop);

/// One list for a summary: whose it is and where it lies.
struct ListToTotal {
    const ReleaseRecord* release;
    const JobRecord* job;
    std::string path;
};

/// The threads that totalLists() takes the lists on, the asking thread among them.
unsigned totallingThreads();

/// Each list read and totalled as totalSummaryLines() does, signed by its name, with only its bars counted when
/// `elementLinesOnly`. The lists are taken side by side on a few threads, but where the store reads only on the
/// asking thread: that thread then reads them in turn while the others total them. A missing one gives nothing, and a
/// failure is thrown here, the first in the order of the lists.
std::vector<std::optional<BarlistTotals>> totalLists(std::span<const ListToTotal> lists, bool elementLinesOnly,
                                                     const SummaryRules& rules, DataStore& store, const Shop& shop);

} // namespace torvik
