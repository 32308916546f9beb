/*
 * Loads and saves the job list of a program mode in the Jobs table, where barest tells the lists
 * apart. A load leaves the names and prints of its rows in seen_. A save prints its own rows the
 * same way, stops early when they are unchanged, and otherwise reads the table again and checks it
 * before it deletes and inserts the rows in one transaction. Load and save must build the list's
 * name alike, since it is the key into seen_ and unread_.
 */
#include "storage/sql_store.h"

#include "core/doors/prompter.h"
#include "core/settings/settings.h"
#include "storage/list_kinds.h"
#include "storage/row_prints.h"
#include "storage/seen_rows.h"
#include "storage/table_reads.h"
#include "storage/table_writes.h"

#include <algorithm>

namespace torvik {
using namespace tableRows;
using namespace listKinds;

std::vector<JobRecord> SqlStore::loadJobs(ProgramMode mode) {
    const std::string list = jobMasterName(jobKind(mode));
    // The name comes off again only once the rows are in seen_, so a load that ends in an
    // exception leaves the list marked.
    unread_.insert(list);
    SqlSession session = open({"EDBfgetahjoblst", "File Conversion Error", list});
    SeenRows seen;
    std::vector<JobRecord> jobs =
        readRows(session, jobsTable(), "barest = ?", {jobKind(mode)}, true, nullptr, &seen.prints, nullptr, &seen.read);
    for (std::size_t row = 0; row < jobs.size(); ++row)
        seen.prints[row] = contentPrint(jobsTable(), seen.read, jobs[row]);
    std::ranges::transform(jobs, std::back_inserter(seen.names), jobName);
    seen_[list] = std::move(seen);
    unread_.erase(list);
    // Added after seen_ took the names and prints, so the default record that an empty table gives
    // the caller counts as no stored row.
    if (jobs.empty()) jobs.emplace_back();
    return jobs;
}

void SqlStore::saveJobs(std::span<const JobRecord> jobs, ProgramMode mode, Surplus) {
    // An empty span changes nothing, while records that all have blank numbers pass here and go on
    // as a list of no rows.
    if (settings_.readOnlyMode || jobs.empty()) return;
    const std::int32_t kind = jobKind(mode);
    const std::string list = jobMasterName(kind);
    requireLoaded(list);
    const std::vector<JobRecord> stored = jobsStored(jobs);
    const auto seen = seen_.find(list);
    std::optional<SeenRows> written;
    if (seen != seen_.end()) {
        written = writtenRows(jobsTable(), seen->second.read, std::span<const JobRecord>(stored), jobName);
        if (unchangedHere(list, *written)) return;
    }
    SqlSession session = open({"EDBfputahjoblst", "EDB Job File Error", list});
    session.begin();
    holdForSave(session, "Jobs");
    ReplacedRows replaced = replaceJobRows(session, kind, stored, std::move(written));
    session.commit();
    // Follows the commit, so a save that fails earlier leaves the last reading as it was for the
    // next comparison.
    seen_[list] = std::move(replaced.rows);
    if (replaced.written) tellStoredJobs(stored);
}

std::vector<JobRecord> SqlStore::jobsStored(std::span<const JobRecord> jobs) {
    std::vector<JobRecord> stored;
    for (const JobRecord& job : jobs)
        if (!job.jobNumber.blank()) stored.push_back(job);
    return stored;
}

SqlStore::ReplacedRows SqlStore::replaceJobRows(SqlSession& session, std::int32_t kind,
                                                const std::vector<JobRecord>& stored, std::optional<SeenRows> written) {
    const std::string list = jobMasterName(kind);
    SeenRows now = seenRows(session, jobsTable(), "barest = ?", {kind}, jobName);
    if (!written) written = writtenRows(jobsTable(), now.read, std::span<const JobRecord>(stored), jobName);
    // The table holds these rows already: nothing is deleted, and the false keeps saveJobs from
    // telling of them.
    if (now.prints == written->prints && now.names == written->names) return {std::move(now), false};
    const RowNaming naming{.one = "Job", .many = "Jobs", .all = "the jobs"};
    if (!requireAsSeen(list, now, naming)) requireNoneUnread(list, now, *written, naming);
    session.run("DELETE FROM Jobs WHERE barest = ?", {kind});
    std::vector<NewRow<JobRecord>> rows;
    rows.reserve(stored.size());
    for (const JobRecord& job : stored)
        rows.push_back({&job, {.line = rowNumber(rows.size()), .kind = kind, .key = {}}});
    insertRows(session, jobsTable(), rows);
    return {std::move(*written), true};
}

void SqlStore::tellStoredJobs(std::span<const JobRecord> stored) {
    if (!settings_.debugEdb) return;
    for (const JobRecord& job : stored)
        prompter_.tell({"File Conversion", "EDBxrecjobfromjobline completed for " + std::string(job.jobNumber.raw())});
}

bool SqlStore::updateJobWeights(const JobRecord&, int, ProgramMode) {
    return true;
}

} // namespace torvik
