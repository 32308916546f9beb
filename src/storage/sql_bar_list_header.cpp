/*
 * Reads and writes the Releases row and the Jobs row that head a bar list, leaving its lines
 * alone. Both directions go from the path's release key to the release's row, and from the job
 * number in that row to the job's. A write updates rows already there, skips those it need not
 * touch, and returns what it changed for the caller to take as seen once the transaction is
 * committed. The functions given a session work inside the caller's, so the header can share a
 * connection or a transaction with the lines.
 */
#include "storage/sql_store.h"

#include "core/settings/settings.h"
#include "core/text/text.h"
#include "platform/qt_text.h"
#include "storage/list_kinds.h"
#include "storage/row_prints.h"
#include "storage/seen_rows.h"
#include "storage/table_reads.h"
#include "storage/table_writes.h"

namespace torvik {
using namespace tableRows;
using namespace listKinds;

std::optional<BarListHeader> SqlStore::readHeader(std::string_view path) {
    SqlSession session =
        open({"EDBfgetahbarlstheaderonly", "File Conversion Error", "The release " + releaseKey(path)});
    return readHeader(session, path);
}

// Gives nullopt only when no release row is found; a release without a job row still comes back,
// with a blank job record.
std::optional<BarListHeader> SqlStore::readHeader(SqlSession& session, std::string_view path) {
    const std::string key = releaseKey(path);
    session.reportAs({"EDBfgetahbarlstheaderonly", "File Conversion Error", "The release " + key});
    const std::vector<ReleaseRecord> releases =
        readRows(session, releasesTable(), keyIs("releasenumber"), {text(key)}, false);
    if (releases.empty()) return std::nullopt;

    BarListHeader header{JobRecord{}, releases.front()};
    normalizeRelease(header.release);
    // The job number is asked for by itself: it goes with a release as its row's key, as the write
    // below passes it.
    QSqlQuery owner = session.run("SELECT jobnumber FROM Releases WHERE " + keyIs("releasenumber"), {text(key)});
    if (!owner.next()) return header;
    const std::string job = storedText(fromQString(owner.value(0).toString()));
    // One job number can stand for an estimate and for a detailing job, so barest picks the row of
    // the path's own kind.
    const std::vector<JobRecord> jobs =
        readRows(session, jobsTable(), keyIs("jobnumber") + " AND barest = ?",
                 {text(job),
                  jobKind(isEstimate(path, ProgramMode::Detailing) ? ProgramMode::Estimating : ProgramMode::Detailing)},
                 false);
    if (!jobs.empty()) header.job = jobs.front();
    return header;
}

std::optional<BarListHeader> SqlStore::loadBarListHeader(std::string_view path) {
    if (isBlank(path)) return std::nullopt;
    return readHeader(path);
}

// Inserts nothing: without a release row it returns no changes and leaves the job alone too. With
// asRead null, a row that differs from the header is overwritten whoever wrote it last.
std::vector<SqlStore::SeenChange> SqlStore::writeHeader(SqlSession& session, std::string_view path,
                                                        const BarListHeader& header, ProgramMode mode,
                                                        const BarListHeader* asRead) {
    const std::string key = releaseKey(path);
    session.reportAs({"edbputbarlistheader", "File Conversion Error", "The release " + key});
    QSqlQuery place = session.run("SELECT jobnumber, line FROM Releases WHERE " + keyIs("releasenumber"), {text(key)});
    if (!place.next()) return {};
    // The row keeps its job and its place in the job's list.
    const QVariant job = place.value(0);
    const QVariant line = place.value(1);
    place.finish();
    std::vector<SeenChange> changes;
    // A row that already holds what the write would give it is left as it is, and so is one whose record this
    // workstation has not changed since it read it: what another has written there since stays. This store's own
    // change of a row that it has seen in a list is no change by another workstation.
    const auto rowChange = [&](const auto& table, std::string list, const auto& nameOf, const QString& where,
                               const QVariantList& values, const auto& record, const auto* read, auto normalize,
                               const auto& write) {
        // Both prints use the columns that this read found, so they can be compared.
        const SeenRows before = seenRows(session, table, where, values, nameOf, false, normalize);
        const std::size_t after = contentPrint(table, before.read, record);
        if (before.prints.size() == 1 && before.prints.front() == after) return;
        // If this workstation read A and another has since stored B, a header still at A leaves B
        // standing, while a header changed to C is written over B.
        if (read && before.prints.size() == 1 && contentPrint(table, before.read, *read) == after) return;
        write();
        if (seen_.contains(list) && before.prints.size() == 1)
            changes.push_back({std::move(list), before.names.front(), nameOf(record), before.prints.front(), after});
    };
    // The stored row is normalized before it is printed, so the record must be too, or an
    // untouched release could look changed.
    ReleaseRecord release = header.release;
    normalizeRelease(release);
    const QString releaseRow = keyIs("releasenumber") + " AND jobnumber = ? AND line = ?";
    rowChange(releasesTable(), "The releases of job " + releaseKey(fromQString(job.toString())), releaseName,
              releaseRow, QVariantList{text(key), job, line}, release, asRead ? &asRead->release : nullptr,
              &normalizeRelease, [&] {
                  updateRow(session, releasesTable(), release,
                            {.line = line.toInt(), .kind = 0, .key = fromQString(job.toString())}, releaseRow,
                            {text(key), job, line});
              });

    const std::int32_t kind = jobKind(isEstimate(path, mode) ? ProgramMode::Estimating : mode);
    QSqlQuery jobPlace =
        session.run("SELECT line FROM Jobs WHERE " + keyIs("jobnumber") + " AND barest = ?", {job, kind});
    // The release's change may already be made, so it is returned even when there is no job row.
    if (!jobPlace.next()) return changes;
    const QVariant jobLine = jobPlace.value(0);
    jobPlace.finish();
    const QString jobRow = keyIs("jobnumber") + " AND barest = ? AND line = ?";
    // The cast gives the lambda's auto parameter a function pointer type; from a bare nullptr,
    // seenRows could not deduce its record type.
    rowChange(jobsTable(), jobMasterName(kind), jobName, jobRow, QVariantList{job, kind, jobLine}, header.job,
              asRead ? &asRead->job : nullptr, static_cast<void (*)(JobRecord&)>(nullptr), [&] {
                  updateRow(session, jobsTable(), header.job, {.line = jobLine.toInt(), .kind = kind, .key = {}},
                            jobRow, {job, kind, jobLine});
              });
    return changes;
}

void SqlStore::writeBarListHeader(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"edbputbarlistheader", "File Conversion Error", "The release " + releaseKey(path)});
    session.begin();
    const std::vector<SeenChange> changes = writeHeader(session, path, header, mode);
    session.commit();
    // Only after the commit, so that a save that fails leaves the seen rows as they were.
    takeAsSeen(changes);
}

// Asks for a release row only: lines stored without one do not count here, though loadBarList
// would return them.
bool SqlStore::barListExists(std::string_view path) {
    SqlSession session = open({"EDBrelexists", "File Conversion Error", "The release " + releaseKey(path)});
    return session.run("SELECT line FROM Releases WHERE " + keyIs("releasenumber"), {text(releaseKey(path))}).next();
}

} // namespace torvik
