#include "storage/sql_store.h"

#include "core/error.h"
#include "core/settings/settings.h"
#include "platform/qt_text.h"
#include "storage/list_kinds.h"
#include "storage/seen_rows.h"
#include "storage/table_reads.h"
#include "storage/table_writes.h"

#include <algorithm>

// A job's new number in its rows: the job master's, the job's releases' and the lines of their lists, in one
// transaction, so that no row is left under the old number for a later job of that number to take as its own.

namespace torvik {
using namespace tableRows;
using namespace listKinds;

void SqlStore::requireFreeForRenumbering(SqlSession& session, const RenumberedJob& job) {
    const auto refused = [&](const std::string& rows) {
        return Error("Job " + releaseKey(job.from),
                     "the database holds " + rows +
                         " already, so the job keeps its number, and nothing of it is renamed");
    };
    const std::string to = releaseKey(job.to);
    // An estimate's number is its list's, and a detailing job of that number has releases of its own.
    if (job.mode == ProgramMode::Estimating) {
        if (holdsLines(session, to, job.mode)) throw refused("lines of the estimate " + to);
        return;
    }
    QSqlQuery standing = session.run("SELECT releasenumber FROM Releases WHERE " + keyIs("jobnumber"), {text(to)});
    if (standing.next())
        throw refused("the row of Release " + storedText(fromQString(standing.value(0).toString())) + " of a job " +
                      to);
    standing.finish();
    // A new number may be the old one of another release of the job, which moves on first.
    const auto isOldNumber = [&](const std::string& name) {
        return std::ranges::any_of(job.renamed, [&](const auto& each) { return releaseKey(each.first) == name; });
    };
    for (const auto& renamed : job.renamed) {
        const std::string name = releaseKey(renamed.second);
        if (isOldNumber(name)) continue;
        if (session.run("SELECT line FROM Releases WHERE " + keyIs("releasenumber"), {text(name)}).next())
            throw refused("a row of Release " + name);
        if (holdsLines(session, name)) throw refused("lines of Release " + name);
    }
}

void SqlStore::saveRenumberedJob(const RenumberedJob& job) {
    if (settings_.readOnlyMode) return;
    const std::int32_t kind = jobKind(job.mode);
    const std::string jobs = jobMasterName(kind);
    const std::string from = releaseKey(job.from);
    const std::string to = releaseKey(job.to);
    const std::string fromList = "The releases of job " + from;
    const bool estimate = job.mode == ProgramMode::Estimating;
    requireLoaded(jobs);
    if (!estimate) requireLoaded(fromList);
    const std::vector<JobRecord> storedJobs = jobsStored(job.jobs);
    const std::vector<ReleaseRecord> releases = releasesStored(job.releases);
    std::optional<SeenRows> jobsWritten;
    if (const auto seen = seen_.find(jobs); seen != seen_.end())
        jobsWritten = writtenRows(jobsTable(), seen->second.read, std::span<const JobRecord>(storedJobs), jobName);

    SqlSession session = open({"EDBfputahrellst", "File Conversion Error", fromList});
    session.begin();
    for (const char* table : {"Jobs", "Releases", "Barlines"}) holdForSave(session, table);
    requireFreeForRenumbering(session, job);
    if (estimate) {
        session.reportAs({"EDBfputahjoblst", "EDB Job File Error", jobs});
        ReplacedRows jobRows = replaceJobRows(session, kind, storedJobs, std::move(jobsWritten));
        moveLines(session, from, to, job.mode);
        session.commit();
        seen_[jobs] = std::move(jobRows.rows);
        carryLines(from, to, job.mode);
        if (jobRows.written) tellStoredJobs(storedJobs);
        return;
    }
    // The rows of the old number go, all of them, and only as this store read them.
    const SeenRows standing =
        seenRows(session, releasesTable(), keyIs("jobnumber"), {text(from)}, releaseName, true, &normalizeRelease);
    const RowNaming naming{.one = "Release", .many = "Releases", .all = "the releases"};
    if (const auto seen = seen_.find(fromList); seen != seen_.end())
        requireRowsAsSeen(fromList, seen->second, standing, naming);
    else
        requireNoneUnread(fromList, standing, SeenRows{.read = standing.read}, naming);
    session.reportAs({"EDBfputahjoblst", "EDB Job File Error", jobs});
    ReplacedRows jobRows = replaceJobRows(session, kind, storedJobs, std::move(jobsWritten));
    session.reportAs({"EDBfputahrellst", "File Conversion Error", "The releases of job " + to});
    session.run("DELETE FROM Releases WHERE " + keyIs("jobnumber"), {text(from)});
    ReplacedRows releaseRows = replaceReleaseRows(session, to, releases, std::nullopt);
    // In the order given, in which no release takes a number before the one that had it has moved on.
    for (const auto& [was, is] : job.renamed) moveLines(session, releaseKey(was), releaseKey(is));
    session.commit();

    seen_[jobs] = std::move(jobRows.rows);
    seen_.erase(fromList);
    seen_["The releases of job " + to] = std::move(releaseRows.rows);
    for (const auto& [was, is] : job.renamed) carryLines(releaseKey(was), releaseKey(is));
    if (releaseRows.written) tellStoredReleases(releases);
    if (jobRows.written) tellStoredJobs(storedJobs);
}

} // namespace torvik
