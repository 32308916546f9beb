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

std::optional<std::string> SqlStore::rowsUnderNewNumbers(SqlSession& session, const RenumberedJob& job) {
    const std::string to = releaseKey(job.to);
    // An estimate's number is its list's, and a detailing job of that number has releases of its own.
    if (job.mode == ProgramMode::Estimating) {
        if (holdsLines(session, to, job.mode)) return "lines of the estimate " + to;
        return std::nullopt;
    }
    QSqlQuery standing = session.run("SELECT releasenumber FROM Releases WHERE " + keyIs("jobnumber"), {text(to)});
    if (standing.next())
        return "the row of Release " + storedText(fromQString(standing.value(0).toString())) + " of a job " + to;
    standing.finish();
    // A new number may be the old one of another release of the job, which moves on first.
    const auto isOldNumber = [&](const std::string& name) {
        return std::ranges::any_of(job.renamed, [&](const auto& each) { return releaseKey(each.first) == name; });
    };
    for (const auto& renamed : job.renamed) {
        const std::string name = releaseKey(renamed.second);
        if (isOldNumber(name)) continue;
        if (session.run("SELECT line FROM Releases WHERE " + keyIs("releasenumber"), {text(name)}).next())
            return "a row of Release " + name;
        if (holdsLines(session, name)) return "lines of Release " + name;
    }
    return std::nullopt;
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
    if (const std::optional<std::string> standing = rowsUnderNewNumbers(session, job))
        throw Error("Job " + from, "the database holds " + *standing +
                                       " already, so the job keeps its number, and nothing of it "
                                       "is renamed");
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

StoredRename SqlStore::renumberStoredJob(std::string_view from, std::string_view to) {
    if (settings_.readOnlyMode) return StoredRename::NoneStored;
    const std::int32_t kind = jobKind(ProgramMode::Detailing);
    RenumberedJob job{.from = releaseKey(from), .to = releaseKey(to)};
    const std::string fromList = "The releases of job " + job.from;
    SqlSession session = open({"EDBfputahrellst", "File Conversion Error", fromList});
    session.begin();
    for (const char* table : {"Jobs", "Releases", "Barlines"}) holdForSave(session, table);
    const QString jobRow = "SELECT line FROM Jobs WHERE barest = ? AND " + keyIs("jobnumber");
    const bool hasRow = session.run(jobRow, {kind, text(job.from)}).next();
    QSqlQuery releases =
        session.run("SELECT releasenumber FROM Releases WHERE " + keyIs("jobnumber"), {text(job.from)});
    while (releases.next()) {
        const std::string release = storedText(fromQString(releases.value(0).toString()));
        if (release.empty()) continue;
        // A release whose number does not begin with its job's keeps it, as the files' renumbering refuses it.
        const bool ofTheJob = sameText(release.substr(0, job.from.size()), job.from);
        job.renamed.emplace_back(release, ofTheJob ? job.to + safeMid(release, std::ssize(job.from) + 1) : release);
    }
    releases.finish();
    if (!hasRow && job.renamed.empty()) return StoredRename::NoneStored;
    // Without dashes, one release's new number can be another's old one, which must have moved on first.
    const bool longer = job.to.size() > job.from.size();
    std::ranges::stable_sort(job.renamed, [&](const auto& one, const auto& other) {
        return longer ? one.first.size() > other.first.size() : one.first.size() < other.first.size();
    });
    if (session.run(jobRow, {kind, text(job.to)}).next() || rowsUnderNewNumbers(session, job))
        return StoredRename::NumberTaken;
    session.run("UPDATE Jobs SET jobnumber = ? WHERE barest = ? AND " + keyIs("jobnumber"),
                {text(job.to), kind, text(job.from)});
    for (const auto& [was, is] : job.renamed) {
        session.run("UPDATE Releases SET jobnumber = ?, releasenumber = ? WHERE " + keyIs("jobnumber") + " AND " +
                        keyIs("releasenumber"),
                    {text(job.to), text(is), text(job.from), text(was)});
        moveLines(session, was, is);
    }
    session.commit();
    // The job master and both jobs' releases are to be read again before they are saved.
    seen_.erase(jobMasterName(kind));
    seen_.erase(fromList);
    seen_.erase("The releases of job " + job.to);
    for (const auto& [was, is] : job.renamed) carryLines(was, is);
    return StoredRename::Moved;
}

} // namespace torvik
