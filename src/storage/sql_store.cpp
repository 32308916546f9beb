#include "storage/sql_store.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/record_file.h"
#include "core/files/release_names.h"
#include "core/files/shop_tables.h"
#include "core/numbers/rounding.h"
#include "core/records/record_rules.h"
#include "core/settings/connect_string.h"
#include "core/settings/preference_file.h"
#include "core/settings/preference_table.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "platform/qt_text.h"
#include "storage/list_kinds.h"
#include "storage/table_rows.h"

#include <QDateTime>
#include <QSqlError>
#include <QStringList>

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
using namespace tableRows;
using namespace listKinds;

namespace {

std::string barListName(std::string_view path, ProgramMode mode = ProgramMode::Detailing) {
    return fmt::format("The bar list {} ({})", releaseKey(path), listKind(path, mode));
}

/// Keeps others from writing the table until this save is committed, so that the rows that it compares stay as it
/// found them; they read it meanwhile.
void holdForSave(SqlSession& session, const char* table) {
    const QLatin1String name(table);
    if (session.dialect() == SqlDialect::PostgreSql)
        session.run(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(name));
    else
        session.run(QStringLiteral("SELECT COUNT(*) FROM %1 WITH (UPDLOCK, HOLDLOCK, TABLOCK)").arg(name));
}

/// The rows that `where` picks as a list's, in its order, each with its print and its name.
template <class Record, class NameOf>
SeenRows seenRows(SqlSession& session, const SqlTable<Record>& table, const QString& where, const QVariantList& values,
                  NameOf nameOf, bool ordered = true) {
    SeenRows seen;
    for (const Record& row : readRows(session, table, where, values, ordered, nullptr, &seen.prints))
        seen.names.push_back(nameOf(row));
    return seen;
}

/// The first row of `now` that is not among `before`, or else the first of `before` that is gone, and how it differs.
std::optional<std::pair<std::string, const char*>> firstDifference(const SeenRows& before, const SeenRows& now) {
    if (before.prints == now.prints && before.names == now.names) return std::nullopt;
    std::set<std::pair<std::size_t, std::string>> was;
    std::set<std::pair<std::size_t, std::string>> is;
    for (std::size_t row = 0; row < before.prints.size(); ++row) was.emplace(before.prints[row], before.names[row]);
    for (std::size_t row = 0; row < now.prints.size(); ++row) is.emplace(now.prints[row], now.names[row]);
    for (std::size_t row = 0; row < now.prints.size(); ++row) {
        if (was.contains({now.prints[row], now.names[row]})) continue;
        const bool named = std::ranges::find(before.names, now.names[row]) != before.names.end();
        return std::pair{now.names[row], named ? "changed" : "added"};
    }
    for (std::size_t row = 0; row < before.prints.size(); ++row) {
        if (!is.contains({before.prints[row], before.names[row]})) return std::pair{before.names[row], "removed"};
    }
    return std::pair{std::string(), "put in another order"};
}

/// The prints of a bar list's rows: from PostgreSQL by the versions of its rows, which the server counts, as a list
/// can be long.
SeenRows barLinesSeen(SqlSession& session, const QString& where, const QVariantList& keys, const std::string& key) {
    SeenRows seen;
    if (session.dialect() == SqlDialect::PostgreSql)
        seen.prints = versionPrints(session, "Barlines", where, keys);
    else
        readRows(session, barlinesTable(), where, keys, true, nullptr, &seen.prints);
    seen.names.assign(seen.prints.size(), key);
    return seen;
}

std::string releaseName(const ReleaseRecord& release) {
    return storedText(release.releaseNumber.raw());
}

std::string jobName(const JobRecord& job) {
    return storedText(job.jobNumber.raw());
}

} // namespace

SqlStore::SqlStore(const Settings& settings, const Disk& disk, Prompter& prompter, const Clock& clock)
    : settings_(settings), disk_(disk), prompter_(prompter), clock_(clock),
      connectionName_(QStringLiteral("torvik-store-%1").arg(reinterpret_cast<quintptr>(this))) {}

SqlSession SqlStore::open(SqlReport report) {
    return SqlSession(edbConnectString(settings_, disk_), connectionName_, std::move(report), prompter_);
}

void SqlStore::requireLoaded(const std::string& list) const {
    if (unread_.contains(list))
        throw Error(list, "its rows could not be read, so they are not saved over; open it again first");
}

std::optional<BarListHeader> SqlStore::readHeader(std::string_view path) {
    const std::string key = releaseKey(path);
    SqlSession session = open({"EDBfgetahbarlstheaderonly", "File Conversion Error", "The release " + key});
    const std::vector<ReleaseRecord> releases =
        readRows(session, releasesTable(), keyIs("releasenumber"), {text(key)}, false);
    if (releases.empty()) return std::nullopt;

    BarListHeader header{JobRecord{}, releases.front()};
    normalizeRelease(header.release);
    QSqlQuery owner = session.run("SELECT jobnumber FROM Releases WHERE " + keyIs("releasenumber"), {text(key)});
    if (!owner.next()) return header;
    const std::string job = storedText(fromQString(owner.value(0).toString()));
    const std::vector<JobRecord> jobs =
        readRows(session, jobsTable(), keyIs("jobnumber") + " AND barest = ?",
                 {text(job),
                  jobKind(isEstimate(path, ProgramMode::Detailing) ? ProgramMode::Estimating : ProgramMode::Detailing)},
                 false);
    if (!jobs.empty()) header.job = jobs.front();
    return header;
}

std::optional<StoredBarList> SqlStore::loadBarList(std::string_view path) {
    const std::string list = barListName(path);
    unread_.insert(list);
    std::optional<BarListHeader> header = readHeader(path);
    SqlSession session = open({"EDBfgetahbarlst", "File Conversion Error", list});
    std::vector<Misfit> misfits;
    SeenRows seen;
    std::vector<QString> versions;
    const bool byVersion = session.dialect() == SqlDialect::PostgreSql;
    std::vector<BarlineRecord> lines = readRows(session, barlinesTable(), keyIs("releasenumber") + " AND bardetest = ?",
                                                {text(releaseKey(path)), listKind(path)}, true, &misfits,
                                                byVersion ? nullptr : &seen.prints, byVersion ? &versions : nullptr);
    if (byVersion) seen.prints = versionPrints(versions);
    requireCountable(path, lines.size());
    if (!misfits.empty()) tellMisfits(list, lines, misfits);
    keepMisfits(list, lines, misfits);
    seen.names.assign(seen.prints.size(), releaseKey(path));
    seen_[list] = std::move(seen);
    unread_.erase(list);
    if (!header && lines.empty()) return std::nullopt;
    if (lines.empty()) lines.emplace_back();
    return StoredBarList{header.value_or(BarListHeader{}), std::move(lines)};
}

void SqlStore::keepMisfits(const std::string& list, const std::vector<BarlineRecord>& lines,
                           const std::vector<Misfit>& misfits) {
    const SqlTable<BarlineRecord> table = barlinesTable();
    std::map<std::int32_t, std::vector<KeptValue>> kept;
    for (const Misfit& misfit : misfits) {
        if (misfit.kept) continue;
        const auto column =
            std::ranges::find_if(table.columns, [&misfit](const auto& each) { return each.name == misfit.column; });
        const BarlineRecord& line = lines[misfit.row];
        kept[line.line].push_back({misfit.column, column->value(line, {}), misfit.stored});
    }
    if (kept.empty())
        kept_.erase(list);
    else
        kept_[list] = std::move(kept);
}

bool SqlStore::requireAsSeen(const std::string& list, const SeenRows& now,
                             const std::function<std::string(const std::string&, const char*)>& changed) const {
    const auto seen = seen_.find(list);
    if (seen == seen_.end()) return false;
    if (const auto difference = firstDifference(seen->second, now))
        throw Error(list, changed(difference->first, difference->second) +
                              " by another workstation after this one read them, so they are not saved over; open "
                              "them again first");
    return true;
}

void SqlStore::takeAsSeen(const std::vector<SeenChange>& changes) {
    for (const SeenChange& change : changes) {
        const auto seen = seen_.find(change.list);
        if (seen == seen_.end()) continue;
        SeenRows& rows = seen->second;
        for (std::size_t row = 0; row < rows.prints.size(); ++row) {
            // A row that another workstation had changed before this write stays as seen, and is told at the save.
            if (rows.names[row] == change.name && rows.prints[row] == change.before) {
                rows.names[row] = change.nameAfter;
                rows.prints[row] = change.after;
                break;
            }
        }
    }
}

void SqlStore::tellMisfits(const std::string& list, const std::vector<BarlineRecord>& lines,
                           const std::vector<Misfit>& misfits) {
    // Another program may have written anything: the detailer is told what was not read as it stood, before a save
    // writes the lines back.
    constexpr std::size_t shown = 10;
    std::string text = list + ": these values of its rows are none that a line holds:\n";
    for (std::size_t at = 0; at < std::min(shown, misfits.size()); ++at) {
        const Misfit& misfit = misfits[at];
        std::string value = misfit.value.substr(0, 30);
        std::ranges::replace_if(
            value, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
        // A text where a number stands, which another program made a text column, is shown as a text.
        const bool isText = !misfit.kept && misfit.stored.typeId() == QMetaType::QString;
        // By the line's number, unless that is what could not be read.
        const std::int32_t number = lines[misfit.row].line;
        text += fmt::format("\nline {}, {}: {}{}", number > 0 ? number : static_cast<std::int64_t>(misfit.row) + 1,
                            misfit.column, isText ? "'" + value + "'" : value,
                            misfit.kept ? " (control characters, kept as they are)"
                            : isText    ? " (no number, read as 0)"
                                        : " (read as 0 or blank)");
    }
    if (misfits.size() > shown) text += fmt::format("\n... and {} more", misfits.size() - shown);
    text += "\n\nA save leaves each of these values in its row while its line's field keeps what was read.";
    if (settings_.edbDualWrite && std::ranges::any_of(misfits, [](const Misfit& misfit) { return !misfit.kept; }))
        text += " The bar-list file, written as well, holds 0 or blank in place of each value read as 0 or blank.";
    prompter_.tell({"File Conversion", text, Icon::Warning});
}

std::optional<BarListHeader> SqlStore::loadBarListHeader(std::string_view path) {
    if (isBlank(path)) return std::nullopt;
    return readHeader(path);
}

std::vector<SqlStore::SeenChange> SqlStore::writeHeader(SqlSession& session, std::string_view path,
                                                        const BarListHeader& header, ProgramMode mode) {
    const std::string key = releaseKey(path);
    session.reportAs({"edbputbarlistheader", "File Conversion Error", "The release " + key});
    QSqlQuery place = session.run("SELECT jobnumber, line FROM Releases WHERE " + keyIs("releasenumber"), {text(key)});
    if (!place.next()) return {};
    // The row keeps its job and its place in the job's list.
    const QVariant job = place.value(0);
    const QVariant line = place.value(1);
    place.finish();
    std::vector<SeenChange> changes;
    // This store's own change of a row that it has seen in a list is no change by another workstation.
    const auto rowChange = [&](const auto& table, std::string list, const auto& nameOf, const QString& where,
                               const QVariantList& values, const auto& write) {
        if (!seen_.contains(list)) return write();
        const SeenRows before = seenRows(session, table, where, values, nameOf, false);
        write();
        const SeenRows after = seenRows(session, table, where, values, nameOf, false);
        if (before.prints.size() == 1 && after.prints.size() == 1)
            changes.push_back({std::move(list), before.names.front(), after.names.front(), before.prints.front(),
                               after.prints.front()});
    };
    ReleaseRecord release = header.release;
    normalizeRelease(release);
    const QString releaseRow = keyIs("releasenumber") + " AND jobnumber = ? AND line = ?";
    rowChange(releasesTable(), "The releases of job " + releaseKey(fromQString(job.toString())), releaseName,
              releaseRow, {text(key), job, line}, [&] {
                  updateRow(session, releasesTable(), release,
                            {.line = line.toInt(), .kind = 0, .key = fromQString(job.toString())}, releaseRow,
                            {text(key), job, line});
              });

    const std::int32_t kind = jobKind(isEstimate(path, mode) ? ProgramMode::Estimating : mode);
    QSqlQuery jobPlace =
        session.run("SELECT line FROM Jobs WHERE " + keyIs("jobnumber") + " AND barest = ?", {job, kind});
    if (!jobPlace.next()) return changes;
    const QVariant jobLine = jobPlace.value(0);
    jobPlace.finish();
    const QString jobRow = keyIs("jobnumber") + " AND barest = ? AND line = ?";
    rowChange(jobsTable(), fmt::format("The jobs ({})", kind), jobName, jobRow, {job, kind, jobLine}, [&] {
        updateRow(session, jobsTable(), header.job, {.line = jobLine.toInt(), .kind = kind, .key = {}}, jobRow,
                  {job, kind, jobLine});
    });
    return changes;
}

std::optional<SeenRows> SqlStore::replaceLines(SqlSession& session, std::string_view path,
                                               std::span<const BarlineRecord> lines, ProgramMode mode) {
    const std::string key = releaseKey(path);
    const std::int32_t kind = listKind(path, mode);
    const std::string list = barListName(path, mode);
    requireLoaded(list);
    requireCountable(path, lines.size());
    session.reportAs({"EDBfputahbarlst", "File Conversion Error", list});
    const QString where = keyIs("releasenumber") + " AND bardetest = ?";
    const QVariantList keys{text(key), kind};
    const SqlTable<BarlineRecord> table = barlinesTable();
    bool compared = false;
    const auto changed = [](const std::string&, const char*) { return std::string("its lines were changed"); };
    if (!seen_.contains(list)) {
        session.run("DELETE FROM Barlines WHERE " + where, keys);
    } else if (session.dialect() == SqlDialect::PostgreSql) {
        // The rows that the delete takes, under the lock, are those that a read would find: their versions come with
        // it, and a refusal takes the delete back with the transaction.
        holdForSave(session, "Barlines");
        SeenRows gone;
        gone.prints = deleteWithVersionPrints(session, "Barlines", where, keys);
        gone.names.assign(gone.prints.size(), key);
        compared = requireAsSeen(list, gone, changed);
    } else {
        holdForSave(session, "Barlines");
        compared = requireAsSeen(list, barLinesSeen(session, where, keys, key), changed);
        session.run("DELETE FROM Barlines WHERE " + where, keys);
    }

    // A value that a row held and its line could not goes back into the row while the line's field holds what the
    // load left in it; a field that has been given a value since writes it.
    const auto kept = kept_.find(list);
    const std::map<std::int32_t, std::vector<KeptValue>>* keptLines = kept == kept_.end() ? nullptr : &kept->second;
    std::vector<KeptValues> keptOf(lines.size());
    std::vector<NewRow<BarlineRecord>> rows;
    rows.reserve(lines.size());
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const BarlineRecord& line = lines[at];
        if (!keepsItsSize(line)) continue;
        NewRow<BarlineRecord>& row =
            rows.emplace_back(NewRow<BarlineRecord>{&line, {.line = line.line, .kind = kind, .key = key}, nullptr});
        if (!keptLines) continue;
        const auto values = keptLines->find(line.line);
        if (values == keptLines->end()) continue;
        for (const KeptValue& value : values->second) {
            const auto column =
                std::ranges::find_if(table.columns, [&value](const auto& each) { return each.name == value.column; });
            if (column->value(line, row.keys) == value.left)
                keptOf[at].emplace_back(static_cast<std::size_t>(column - table.columns.begin()), value.stored);
        }
        if (!keptOf[at].empty()) row.kept = &keptOf[at];
    }
    insertRows(session, table, rows);
    if (settings_.debugEdb) {
        for (const auto& row : rows) {
            prompter_.tell({"File Conversion", fmt::format("EDBxrecbarlinefrombarline completed for release {}  for "
                                                           "line # {}",
                                                           key, row.record->line)});
        }
    }
    if (!compared) return std::nullopt;
    return barLinesSeen(session, where, keys, key);
}

void SqlStore::saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                           ProgramMode mode) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"edbputbarlistheader", "File Conversion Error", "The release " + releaseKey(path)});
    session.begin();
    const std::vector<SeenChange> changes = writeHeader(session, path, header, mode);
    std::optional<SeenRows> written = replaceLines(session, path, lines, mode);
    session.commit();
    takeAsSeen(changes);
    if (written) seen_[barListName(path, mode)] = std::move(*written);
}

void SqlStore::saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"EDBfputahbarlst", "File Conversion Error", "The release " + releaseKey(path)});
    session.begin();
    std::optional<SeenRows> written = replaceLines(session, path, lines, ProgramMode::Detailing);
    session.commit();
    if (written) seen_[barListName(path)] = std::move(*written);
}

void SqlStore::writeBarListHeader(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"edbputbarlistheader", "File Conversion Error", "The release " + releaseKey(path)});
    session.begin();
    const std::vector<SeenChange> changes = writeHeader(session, path, header, mode);
    session.commit();
    takeAsSeen(changes);
}

std::vector<JobRecord> SqlStore::loadJobs(ProgramMode mode) {
    const std::string list = fmt::format("The jobs ({})", jobKind(mode));
    unread_.insert(list);
    SqlSession session = open({"EDBfgetahjoblst", "File Conversion Error", list});
    SeenRows seen;
    std::vector<JobRecord> jobs =
        readRows(session, jobsTable(), "barest = ?", {jobKind(mode)}, true, nullptr, &seen.prints);
    std::ranges::transform(jobs, std::back_inserter(seen.names), jobName);
    seen_[list] = std::move(seen);
    unread_.erase(list);
    if (jobs.empty()) jobs.emplace_back();
    return jobs;
}

void SqlStore::saveJobs(std::span<const JobRecord> jobs, ProgramMode mode, Surplus) {
    if (settings_.readOnlyMode || jobs.empty()) return;
    const std::int32_t kind = jobKind(mode);
    const std::string list = fmt::format("The jobs ({})", kind);
    requireLoaded(list);
    SqlSession session = open({"EDBfputahjoblst", "EDB Job File Error", list});
    session.begin();
    bool compared = false;
    if (seen_.contains(list)) {
        holdForSave(session, "Jobs");
        compared =
            requireAsSeen(list, seenRows(session, jobsTable(), "barest = ?", {kind}, jobName),
                          [](const std::string& job, const char* how) {
                              return job.empty() ? std::string("the jobs were ") + how : "Job " + job + " was " + how;
                          });
    }
    session.run("DELETE FROM Jobs WHERE barest = ?", {kind});
    std::vector<NewRow<JobRecord>> rows;
    for (const JobRecord& job : jobs) {
        if (!job.jobNumber.blank()) rows.push_back({&job, {.line = rowNumber(rows.size()), .kind = kind, .key = {}}});
    }
    insertRows(session, jobsTable(), rows);
    std::optional<SeenRows> written;
    if (compared) written = seenRows(session, jobsTable(), "barest = ?", {kind}, jobName);
    session.commit();
    if (written) seen_[list] = std::move(*written);
    if (settings_.debugEdb) {
        for (const auto& row : rows)
            prompter_.tell(
                {"File Conversion", "EDBxrecjobfromjobline completed for " + std::string(row.record->jobNumber.raw())});
    }
}

bool SqlStore::updateJobWeights(const JobRecord&, int, ProgramMode) {
    return true;
}

std::vector<ReleaseRecord> SqlStore::loadReleases(std::string_view jobNumber) {
    const std::string key = releaseKey(jobNumber);
    const std::string list = "The releases of job " + key;
    unread_.insert(list);
    SqlSession session = open({"EDBfgetahrellst", "File Conversion Error", list});
    SeenRows seen;
    std::vector<ReleaseRecord> releases =
        readRows(session, releasesTable(), keyIs("jobnumber"), {text(key)}, true, nullptr, &seen.prints);
    std::ranges::transform(releases, std::back_inserter(seen.names), releaseName);
    seen_[list] = std::move(seen);
    unread_.erase(list);
    std::ranges::for_each(releases, normalizeRelease);
    return releases;
}

void SqlStore::saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) {
    if (settings_.readOnlyMode) return;
    const std::string key = releaseKey(jobNumber);
    const std::string list = "The releases of job " + key;
    requireLoaded(list);
    SqlSession session = open({"EDBfputahrellst", "File Conversion Error", list});
    session.begin();
    bool compared = false;
    if (seen_.contains(list)) {
        holdForSave(session, "Releases");
        compared = requireAsSeen(list, seenRows(session, releasesTable(), keyIs("jobnumber"), {text(key)}, releaseName),
                                 [](const std::string& release, const char* how) {
                                     return release.empty() ? std::string("the releases were ") + how
                                                            : "Release " + release + " was " + how;
                                 });
    }
    session.run("DELETE FROM Releases WHERE " + keyIs("jobnumber"), {text(key)});
    std::vector<ReleaseRecord> normalized;
    normalized.reserve(releases.size());
    for (ReleaseRecord release : releases) {
        normalizeRelease(release);
        if (!release.releaseNumber.blank()) normalized.push_back(release);
    }
    std::vector<NewRow<ReleaseRecord>> rows;
    rows.reserve(normalized.size());
    for (const ReleaseRecord& release : normalized)
        rows.push_back({&release, {.line = rowNumber(rows.size()), .kind = 0, .key = key}});
    insertRows(session, releasesTable(), rows);
    std::optional<SeenRows> written;
    if (compared) written = seenRows(session, releasesTable(), keyIs("jobnumber"), {text(key)}, releaseName);
    session.commit();
    if (written) seen_[list] = std::move(*written);
    if (settings_.debugEdb) {
        for (const auto& row : rows) {
            prompter_.tell({"File Conversion",
                            "EDBxrecreleasefromrelline completed for " + std::string(row.record->releaseNumber.raw())});
        }
    }
}

std::vector<MaterialRecord> SqlStore::loadMaterialLines() {
    const std::string list = "The materials";
    unread_.insert(list);
    SqlSession session = open({"EDBfgetahmaterials", "File Conversion Error", list});
    std::vector<MaterialRecord> lines = readRows(session, materialsTable(), "1 = 1", {});
    unread_.erase(list);
    lines.resize(materialLineCount);
    return lines;
}

void SqlStore::saveMaterials(std::span<const MaterialRecord> lines) {
    if (settings_.readOnlyMode) return;
    const std::string list = "The materials";
    if (std::ranges::all_of(lines, [](const MaterialRecord& line) { return line.mat6.blank(); }))
        throw Error(list, "a table without materials is not saved");
    requireLoaded(list);
    SqlSession session = open({"EDBfputahmaterials", "EDB Error", list});
    session.begin();
    session.run("DELETE FROM Materials");
    std::vector<NewRow<MaterialRecord>> rows;
    for (const MaterialRecord& line : lines.first(std::min(lines.size(), materialLineCount))) {
        if (!line.mat6.blank()) rows.push_back({&line, {.line = rowNumber(rows.size()), .kind = 0, .key = {}}});
    }
    insertRows(session, materialsTable(), rows);
    session.commit();
}

bool SqlStore::barListExists(std::string_view path) {
    SqlSession session = open({"EDBrelexists", "File Conversion Error", "The release " + releaseKey(path)});
    return session.run("SELECT line FROM Releases WHERE " + keyIs("releasenumber"), {text(releaseKey(path))}).next();
}

} // namespace torvik
