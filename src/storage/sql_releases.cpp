/*
 * Loads, saves, renames and deletes the releases of one job, and checks the stored rows against
 * this store's last reading before it replaces or deletes them. Both public saves run through
 * saveReleaseRows, and both deletes through deleteReleaseRows. A rename moves the release's lines,
 * and a delete empties them, in the same transaction as the rows in Releases. What the store
 * remembers in seen_ changes only after the commit. Each path builds the list's name from the
 * job's release key, and that text must stay the same everywhere, as it is the key into seen_ and
 * unread_.
 */
#include "storage/sql_store.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/records/record_rules.h"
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

std::vector<ReleaseRecord> SqlStore::loadReleases(std::string_view jobNumber) {
    const std::string key = releaseKey(jobNumber);
    const std::string list = "The releases of job " + key;
    unread_.insert(list);
    SqlSession session = open({"EDBfgetahrellst", "File Conversion Error", list});
    SeenRows seen;
    std::vector<ReleaseRecord> releases = readRows(session, releasesTable(), keyIs("jobnumber"), {text(key)}, true,
                                                   nullptr, &seen.prints, nullptr, &seen.read);
    // releasesStored normalizes what is saved, and seenRows is given the same function for the
    // rows in the table, so all sides are compared in one form.
    std::ranges::for_each(releases, normalizeRelease);
    // As the program has them, so that a save of them unchanged prints the same.
    for (std::size_t row = 0; row < releases.size(); ++row)
        seen.prints[row] = contentPrint(releasesTable(), seen.read, releases[row]);
    std::ranges::transform(releases, std::back_inserter(seen.names), releaseName);
    seen_[list] = std::move(seen);
    unread_.erase(list);
    // A job without releases gives an empty vector, with no default record added as loadJobs does.
    return releases;
}

void SqlStore::saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) {
    saveReleaseRows(jobNumber, releases, nullptr);
}

void SqlStore::saveRenamedRelease(std::string_view jobNumber, std::span<const ReleaseRecord> releases,
                                  std::string_view from, std::string_view to) {
    // Both numbers become release keys, the form in which the lines are looked up. The new number
    // is not put into the records here, so the caller's list must carry it already.
    const RenamedRelease renamed{releaseKey(from), releaseKey(to)};
    saveReleaseRows(jobNumber, releases, &renamed);
}

void SqlStore::saveReleaseRows(std::string_view jobNumber, std::span<const ReleaseRecord> releases,
                               const RenamedRelease* renamed) {
    // Unlike in saveJobs, an empty span is not turned away: it stands for a job without releases,
    // and its stored rows go once the checks have passed.
    if (settings_.readOnlyMode) return;
    const std::string key = releaseKey(jobNumber);
    const std::string list = "The releases of job " + key;
    requireLoaded(list);
    const std::vector<ReleaseRecord> normalized = releasesStored(releases);
    const auto seen = seen_.find(list);
    std::optional<SeenRows> written;
    if (seen != seen_.end()) {
        written =
            writtenRows(releasesTable(), seen->second.read, std::span<const ReleaseRecord>(normalized), releaseName);
        // A rename goes on even if the list is unchanged, because the lines still have to move.
        if (!renamed && unchangedHere(list, *written)) return;
    }
    SqlSession session = open({"EDBfputahrellst", "File Conversion Error", list});
    session.begin();
    holdForSave(session, "Releases");
    if (renamed) {
        // The lines take the release's new number in the transaction of its row: both, or neither.
        holdForSave(session, "Barlines");
        // Asked before the move, since afterwards the lines of the two releases would stand under
        // one number and could not be told apart. The exception leaves the transaction
        // uncommitted.
        if (holdsLines(session, renamed->to))
            throw Error("The release " + renamed->to, "the database holds lines under this number already, so the "
                                                      "lines of " +
                                                          renamed->from + " are not given it");
        moveLines(session, renamed->from, renamed->to);
    }
    ReplacedRows replaced = replaceReleaseRows(session, key, normalized, std::move(written));
    // Needed even when replaceReleaseRows found nothing to write, as a rename may have moved
    // lines.
    session.commit();
    if (renamed) carryLines(renamed->from, renamed->to);
    seen_[list] = std::move(replaced.rows);
    if (replaced.written) tellStoredReleases(normalized);
}

std::vector<ReleaseRecord> SqlStore::releasesStored(std::span<const ReleaseRecord> releases) {
    std::vector<ReleaseRecord> normalized;
    normalized.reserve(releases.size());
    // Taken by value, so that normalizing leaves the caller's records alone. The test for a blank
    // number comes after it and so judges the number as it would be stored.
    for (ReleaseRecord release : releases) {
        normalizeRelease(release);
        if (!release.releaseNumber.blank()) normalized.push_back(release);
    }
    return normalized;
}

// Runs inside the caller's transaction and leaves the commit to it. The result holds the rows that
// stand afterwards, and whether they had to be written.
SqlStore::ReplacedRows SqlStore::replaceReleaseRows(SqlSession& session, const std::string& key,
                                                    const std::vector<ReleaseRecord>& normalized,
                                                    std::optional<SeenRows> written) {
    const std::string list = "The releases of job " + key;
    SeenRows now =
        seenRows(session, releasesTable(), keyIs("jobnumber"), {text(key)}, releaseName, true, &normalizeRelease);
    // With no earlier reading, the caller could not print its rows; they are printed here by what
    // the table's own reading gave.
    if (!written)
        written = writtenRows(releasesTable(), now.read, std::span<const ReleaseRecord>(normalized), releaseName);
    if (now.prints == written->prints && now.names == written->names) return {std::move(now), false};
    const RowNaming naming{.one = "Release", .many = "Releases", .all = "the releases"};
    // Both checks stand before the DELETE, so an exception from either leaves the job's rows in
    // place.
    if (!requireAsSeen(list, now, naming)) requireNoneUnread(list, now, *written, naming);
    session.run("DELETE FROM Releases WHERE " + keyIs("jobnumber"), {text(key)});
    std::vector<NewRow<ReleaseRecord>> rows;
    rows.reserve(normalized.size());
    for (const ReleaseRecord& release : normalized)
        rows.push_back({&release, {.line = rowNumber(rows.size()), .kind = 0, .key = key}});
    insertRows(session, releasesTable(), rows);
    return {std::move(*written), true};
}

void SqlStore::tellStoredReleases(std::span<const ReleaseRecord> stored) {
    if (!settings_.debugEdb) return;
    for (const ReleaseRecord& release : stored)
        prompter_.tell(
            {"File Conversion", "EDBxrecreleasefromrelline completed for " + std::string(release.releaseNumber.raw())});
}

void SqlStore::deleteStoredRelease(std::string_view jobNumber, std::string_view release) {
    deleteReleaseRows(releaseKey(jobNumber), releaseKey(release));
}

void SqlStore::deleteStoredJob(std::string_view jobNumber) {
    deleteReleaseRows(releaseKey(jobNumber), {});
}

// An empty release means the whole job, which is how deleteStoredJob calls it.
void SqlStore::deleteReleaseRows(const std::string& job, const std::string& release) {
    if (settings_.readOnlyMode) return;
    const std::string list = "The releases of job " + job;
    requireLoaded(list);
    SqlSession session = open({"EDBfputahrellst", "File Conversion Error", list});
    session.begin();
    holdForSave(session, "Releases");
    const SeenRows now =
        seenRows(session, releasesTable(), keyIs("jobnumber"), {text(job)}, releaseName, true, &normalizeRelease);
    // The rows that go, as they stand and as this store read them: the job's, or the one release's.
    const auto going = [&release](const SeenRows& rows) { return release.empty() ? rows : rowsNamed(rows, release); };
    const auto seen = seen_.find(list);
    const RowNaming naming{.one = "Release", .many = "Releases", .all = "the releases"};
    // Without an earlier reading there is nothing to compare the rows with, so they are checked
    // against a list of no rows, as nothing is written in their place.
    if (seen == seen_.end())
        requireNoneUnread(list, going(now), SeenRows{.read = now.read}, naming);
    else
        requireRowsAsSeen(list, going(seen->second), going(now), naming);
    // The lines of each release as this store counted them, in the same transaction: all go, or none.
    EmptiedLists lists;
    // For a whole job the names come from the rows just read in this transaction, not from seen_.
    // If they are 1 and 2, the lists of both are emptied; a delete of release 2 empties only its
    // own.
    for (const std::string& each : release.empty() ? now.names : std::vector{release})
        std::ranges::move(emptyRelease(session, each), std::back_inserter(lists));
    if (release.empty())
        session.run("DELETE FROM Releases WHERE " + keyIs("jobnumber"), {text(job)});
    else
        session.run("DELETE FROM Releases WHERE " + keyIs("jobnumber") + " AND " + keyIs("releasenumber"),
                    {text(job), text(release)});
    session.commit();
    // What this store read of the job's other releases stands, so that the screen's save of them compares with it.
    if (release.empty())
        seen_[list] = SeenRows{.read = now.read};
    else if (seen != seen_.end())
        seen->second = rowsNamed(seen->second, release, false);
    // Left until after the commit, so a delete that fails does not make the store forget lines
    // that the database still holds.
    emptied(lists);
}

} // namespace torvik
