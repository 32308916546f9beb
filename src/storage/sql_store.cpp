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
#include "storage/odbc_rows.h"
#include "storage/record_columns.h"
#include "storage/sql_session.h"

#include <QDateTime>
#include <QSqlError>
#include <QStringList>

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

/// SQL Server takes at most 2,100 values and 1,000 rows in one statement.
constexpr std::size_t valuesPerStatement = 2000;
constexpr std::size_t rowsPerStatement = 1000;

constexpr std::int32_t estimatingKind = 2;
constexpr std::int32_t detailingKind = 1;
constexpr std::int32_t productionKind = 0;

const QString jobsLockName = QStringLiteral("Jobs");

/// The line of the row that follows `stored` rows.
std::int32_t rowNumber(std::size_t stored) {
    return narrowToInt32(static_cast<std::int64_t>(stored) + 1);
}

std::int32_t jobKind(ProgramMode mode) {
    return mode == ProgramMode::Estimating ? estimatingKind : productionKind;
}

bool isEstimate(std::string_view path, ProgramMode mode) {
    return mode == ProgramMode::Estimating || contains(upperCase(path), "\\ESTIMATE\\");
}

/// An estimate, a detailing file or a production bar list of the release: each is a list of its own.
std::int32_t listKind(std::string_view path, ProgramMode mode = ProgramMode::Detailing) {
    if (isEstimate(path, mode)) return estimatingKind;
    return upperCase(path).ends_with(".DET") ? detailingKind : productionKind;
}

std::string releaseKey(std::string_view pathOrName) {
    return storedText(releaseNameFromBarListPath(pathOrName));
}

QVariant text(std::string_view value) {
    return toQString(value);
}

/// Keys are compared as SQL Server compares them, without regard to case.
QString keyIs(const char* column) {
    return QStringLiteral("UPPER(%1) = UPPER(?)").arg(QLatin1String(column));
}

template <class Record>
std::vector<const SqlColumn<Record>*> readColumns(const SqlTable<Record>& table) {
    std::vector<const SqlColumn<Record>*> read;
    for (const auto& column : table.columns) {
        if (column.read != ReadRule::NotRead) read.push_back(&column);
    }
    return read;
}

QString placeholder(SqlKind kind) {
    return kind == SqlKind::Currency ? QStringLiteral("CAST(? AS DECIMAL(19,4))") : QStringLiteral("?");
}

template <class Record>
std::vector<SqlCell> cellsOf(const std::vector<const SqlColumn<Record>*>& columns) {
    std::vector<SqlCell> cells;
    cells.reserve(columns.size());
    for (const auto* column : columns) cells.push_back({column->kind, column->width});
    return cells;
}

/// The rows that `where` picks, in the order of their lines when `ordered`, fetched a block at a time. A value that
/// does not fit its field leaves the field cleared, as the other programs of the suite may have written anything.
template <class Record>
std::vector<Record> readRows(SqlSession& session, const SqlTable<Record>& table, const QString& where,
                             const QVariantList& values, bool ordered = true) {
    const auto columns = readColumns(table);
    QStringList names;
    for (const auto* column : columns) names << QString::fromStdString(column->name);
    RowFetch fetch(session,
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                       .arg(names.join(", "), QString::fromStdString(table.name), where,
                            ordered ? QStringLiteral(" ORDER BY line") : QString()),
                   values, cellsOf(columns));
    std::vector<Record> rows;
    while (fetch.next()) {
        for (std::size_t row = 0; row < fetch.rows(); ++row) {
            Record& record = rows.emplace_back();
            for (std::size_t i = 0; i < columns.size(); ++i) columns[i]->take(record, fetch.value(row, i));
        }
    }
    return rows;
}

/// A record and the values of its row that come from elsewhere.
template <class Record>
struct NewRow {
    const Record* record;
    RowKeys keys;
};

/// Adds the rows, as many to a statement as both dialects take, each statement prepared and bound once.
template <class Record>
void insertRows(SqlSession& session, const SqlTable<Record>& table, const std::vector<NewRow<Record>>& rows) {
    const std::size_t width = table.columns.size();
    const std::size_t perStatement = std::clamp<std::size_t>(valuesPerStatement / width, 1, rowsPerStatement);
    QStringList names;
    QStringList marks;
    std::vector<SqlCell> cells;
    for (const auto& column : table.columns) {
        names << QString::fromStdString(column.name);
        marks << placeholder(column.kind);
        cells.push_back({column.kind, column.width});
    }
    const QString oneRow = "(" + marks.join(", ") + ")";
    const auto statement = [&](std::size_t count) {
        QStringList all;
        for (std::size_t i = 0; i < count; ++i) all << oneRow;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(QString::fromStdString(table.name), names.join(", "), all.join(", "));
    };

    std::optional<RowInsert> full;
    for (std::size_t first = 0; first < rows.size(); first += perStatement) {
        const std::size_t count = std::min(perStatement, rows.size() - first);
        std::optional<RowInsert> rest;
        if (count == perStatement && !full) full.emplace(session, statement(count), cells, count);
        if (count < perStatement) rest.emplace(session, statement(count), cells, count);
        RowInsert& insert = count == perStatement ? *full : *rest;
        for (std::size_t r = 0; r < count; ++r) {
            const NewRow<Record>& row = rows[first + r];
            for (std::size_t c = 0; c < width; ++c) insert.set(r, c, table.columns[c].value(*row.record, row.keys));
        }
        insert.run();
    }
}

/// The row's columns, but for those that keep its place, set from the record.
template <class Record>
void updateRow(SqlSession& session, const SqlTable<Record>& table, const Record& record, const RowKeys& keys,
               const QString& where, const QVariantList& whereValues) {
    QStringList sets;
    QVariantList values;
    for (const auto& column : table.columns) {
        sets << QString::fromStdString(column.name) + " = " + placeholder(column.kind);
        values << column.value(record, keys);
    }
    session.run(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QString::fromStdString(table.name), sets.join(", "), where),
        values + whereValues);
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
    const std::string list = fmt::format("The bar list {} ({})", releaseKey(path), listKind(path));
    unread_.insert(list);
    std::optional<BarListHeader> header = readHeader(path);
    SqlSession session = open({"EDBfgetahbarlst", "File Conversion Error", list});
    std::vector<BarlineRecord> lines = readRows(session, barlinesTable(), keyIs("releasenumber") + " AND bardetest = ?",
                                                {text(releaseKey(path)), listKind(path)});
    requireCountable(path, lines.size());
    unread_.erase(list);
    if (!header && lines.empty()) return std::nullopt;
    if (lines.empty()) lines.emplace_back();
    return StoredBarList{header.value_or(BarListHeader{}), std::move(lines)};
}

std::optional<BarListHeader> SqlStore::loadBarListHeader(std::string_view path) {
    if (isBlank(path)) return std::nullopt;
    return readHeader(path);
}

void SqlStore::writeHeader(SqlSession& session, std::string_view path, const BarListHeader& header, ProgramMode mode) {
    const std::string key = releaseKey(path);
    session.reportAs({"edbputbarlistheader", "File Conversion Error", "The release " + key});
    QSqlQuery place = session.run("SELECT jobnumber, line FROM Releases WHERE " + keyIs("releasenumber"), {text(key)});
    if (!place.next()) return;
    // The row keeps its job and its place in the job's list.
    const QVariant job = place.value(0);
    const QVariant line = place.value(1);
    place.finish();
    ReleaseRecord release = header.release;
    normalizeRelease(release);
    updateRow(session, releasesTable(), release, {.line = line.toInt(), .kind = 0, .key = fromQString(job.toString())},
              keyIs("releasenumber") + " AND jobnumber = ? AND line = ?", {text(key), job, line});

    const std::int32_t kind = jobKind(isEstimate(path, mode) ? ProgramMode::Estimating : mode);
    QSqlQuery jobPlace =
        session.run("SELECT line FROM Jobs WHERE " + keyIs("jobnumber") + " AND barest = ?", {job, kind});
    if (!jobPlace.next()) return;
    const QVariant jobLine = jobPlace.value(0);
    jobPlace.finish();
    updateRow(session, jobsTable(), header.job, {.line = jobLine.toInt(), .kind = kind, .key = {}},
              keyIs("jobnumber") + " AND barest = ? AND line = ?", {job, kind, jobLine});
}

void SqlStore::replaceLines(SqlSession& session, std::string_view path, std::span<const BarlineRecord> lines,
                            ProgramMode mode) {
    const std::string key = releaseKey(path);
    const std::int32_t kind = listKind(path, mode);
    const std::string list = fmt::format("The bar list {} ({})", key, kind);
    requireLoaded(list);
    requireCountable(path, lines.size());
    session.reportAs({"EDBfputahbarlst", "File Conversion Error", list});
    session.run("DELETE FROM Barlines WHERE " + keyIs("releasenumber") + " AND bardetest = ?", {text(key), kind});

    std::vector<NewRow<BarlineRecord>> rows;
    rows.reserve(lines.size());
    for (const BarlineRecord& line : lines) {
        // A line without a size is no bar line of the shop's: the suite keeps none of them.
        if (!line.szGr.blank()) rows.push_back({&line, {.line = line.line, .kind = kind, .key = key}});
    }
    insertRows(session, barlinesTable(), rows);
    if (!settings_.debugEdb) return;
    for (const auto& row : rows) {
        prompter_.tell(
            {"File Conversion",
             fmt::format("EDBxrecbarlinefrombarline completed for release {}  for line # {}", key, row.record->line)});
    }
}

void SqlStore::saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                           ProgramMode mode) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"edbputbarlistheader", "File Conversion Error", "The release " + releaseKey(path)});
    session.begin();
    writeHeader(session, path, header, mode);
    replaceLines(session, path, lines, mode);
    session.commit();
}

void SqlStore::saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"EDBfputahbarlst", "File Conversion Error", "The release " + releaseKey(path)});
    session.begin();
    replaceLines(session, path, lines, ProgramMode::Detailing);
    session.commit();
}

void SqlStore::writeBarListHeader(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"edbputbarlistheader", "File Conversion Error", "The release " + releaseKey(path)});
    session.begin();
    writeHeader(session, path, header, mode);
    session.commit();
}

std::vector<JobRecord> SqlStore::loadJobs(ProgramMode mode) {
    const std::string list = fmt::format("The jobs ({})", jobKind(mode));
    unread_.insert(list);
    SqlSession session = open({"EDBfgetahjoblst", "File Conversion Error", list});
    std::vector<JobRecord> jobs = readRows(session, jobsTable(), "barest = ?", {jobKind(mode)});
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
    session.run("DELETE FROM Jobs WHERE barest = ?", {kind});
    std::vector<NewRow<JobRecord>> rows;
    for (const JobRecord& job : jobs) {
        if (!job.jobNumber.blank()) rows.push_back({&job, {.line = rowNumber(rows.size()), .kind = kind, .key = {}}});
    }
    insertRows(session, jobsTable(), rows);
    session.commit();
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
    std::vector<ReleaseRecord> releases = readRows(session, releasesTable(), keyIs("jobnumber"), {text(key)});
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
    session.commit();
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

std::optional<LockHolder> SqlStore::lockHolder(const LockName& lock) {
    if (lock.jobNumber) throw std::logic_error("a job's lock is kept in a file");
    SqlSession session = open({"EDBLocjobmasfileis", "File Conversion Error", "The lock of the job master"});
    QSqlQuery query =
        session.run("SELECT name, datetimelockset FROM Filelocks WHERE locktablename = ?", {jobsLockName});
    if (!query.next()) {
        if (query.lastError().isValid()) session.fail(fromQString(query.lastError().text()));
        return std::nullopt;
    }
    const QDateTime set = query.value(1).toDateTime();
    const DateTime moment{set.date().year(), set.date().month(),  set.date().day(),
                          set.time().hour(), set.time().minute(), set.time().second()};
    // The suite shows the time first: "02:05 PM Saturday, Mar 15 1997".
    const std::string since = fmt::format("{:02}:{:02} {} {}", (moment.hour + 11) % 12 + 1, moment.minute,
                                          moment.hour < 12 ? "AM" : "PM", longDateText(moment));
    return LockHolder{storedText(fromQString(query.value(0).toString())), since};
}

// Every workstation of the shop has the same blank user name, so a row of that name is another's as much as ours:
// only the takes of this run count as our own. The test and the take are one serializable transaction, so that two
// workstations that take at the same moment do not both get the lock.
bool SqlStore::takeLock(const LockName& lock) {
    if (lock.jobNumber) throw std::logic_error("a job's lock is kept in a file");
    if (lockTakes_ > 0) {
        ++lockTakes_;
        return true;
    }
    SqlSession session = open({"EDBLocjobmasfilenow", "File Conversion Error", "The lock of the job master"});
    session.begin(true);
    QSqlQuery held = session.run("SELECT COUNT(*) FROM Filelocks WHERE locktablename = ?", {jobsLockName});
    if (!held.next()) session.fail(fromQString(held.lastError().text()));
    if (held.value(0).toInt() > 0) return false;
    held.finish();
    const DateTime now = clock_.now();
    const QDateTime moment(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute, now.second));
    session.run("INSERT INTO Filelocks (name, locktablename, locktablenamerelno, locksetbyprocess, datetimelockset) "
                "VALUES (?, ?, ?, ?, ?)",
                {text(storedText(settings_.edbUserName)), jobsLockName, QString(""), QString(""), moment});
    session.commit();
    lockTakes_ = 1;
    return true;
}

void SqlStore::giveUpLock(const LockName& lock) {
    if (lock.jobNumber || lockTakes_ == 0 || --lockTakes_ > 0) return;
    try {
        SqlSession session = open({"EDBLocjobmasfilenow", "File Conversion Error", "The lock of the job master"});
        session.run("DELETE FROM Filelocks WHERE locktablename = ? AND " + keyIs("name"),
                    {jobsLockName, text(storedText(settings_.edbUserName))});
    } catch (const Error& failure) {
        prompter_.tell({"Lock Not Removed",
                        std::string(failure.what()) + "\n\nOthers are locked out until this row is deleted.",
                        Icon::Warning});
    }
}

void SqlStore::savePreferencePrompts(std::span<const std::string> lines) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"EDBputparmsprompts", "EDB Error", "The prompts of the preferences"});
    session.begin();
    session.run("DELETE FROM SetupPrompts");
    QSqlQuery insert = session.prepare("INSERT INTO SetupPrompts (line, prompt) VALUES (?, ?)");
    QVariantList numbers;
    QVariantList prompts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        numbers << static_cast<int>(i + 1);
        prompts << text(padRight(lines[i], 40).substr(0, 40));
    }
    insert.addBindValue(numbers);
    insert.addBindValue(prompts);
    if (!insert.execBatch()) session.fail(fromQString(insert.lastError().text()));
    session.commit();
}

std::vector<std::string> SqlStore::loadPreferencePrompts() {
    SqlSession session = open({"EDBgetparmsprompts", "EDB Error", "The prompts of the preferences"});
    QSqlQuery query = session.run("SELECT prompt FROM SetupPrompts ORDER BY line");
    std::vector<std::string> prompts;
    while (query.next())
        prompts.push_back(padRight(trimNulls(fromQString(query.value(0).toString())), 40).substr(0, 40));
    if (query.lastError().isValid()) session.fail(fromQString(query.lastError().text()));
    return prompts;
}

// The user's rows are stored under the cleaned name that finds them, so that a name with quotes or blanks around it
// does not leave rows behind that no later save replaces.
bool SqlStore::savePreferenceValues(std::string_view user, std::span<const std::string> lines) {
    const std::string name = storedText(user);
    if (name.empty()) return false;
    if (settings_.readOnlyMode) return true;
    SqlSession session = open({"EDBputparms", "EDB Error", "The preferences of " + name});
    session.begin();
    session.run("DELETE FROM UsersSetupPref WHERE " + keyIs("name"), {text(name)});
    QSqlQuery insert = session.prepare("INSERT INTO UsersSetupPref (name, line, parmsline) VALUES (?, ?, ?)");
    QVariantList names;
    QVariantList numbers;
    QVariantList values;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        // The database switches are the shop's, not a user's.
        const bool databaseSwitch =
            number == preferenceLine(&Settings::edbUsing) || number == preferenceLine(&Settings::edbOneTimeCreate);
        names << text(name);
        numbers << number;
        values << text(databaseSwitch ? std::string() : safeMid(lines[i], PreferenceFile::promptWidth + 1, 40));
    }
    insert.addBindValue(names);
    insert.addBindValue(numbers);
    insert.addBindValue(values);
    if (!insert.execBatch()) session.fail(fromQString(insert.lastError().text()));
    session.commit();
    return true;
}

std::optional<std::vector<std::string>> SqlStore::loadPreferenceLines(std::string_view user) {
    const std::string name = storedText(user);
    if (name.empty()) return std::nullopt;
    constexpr int valueWidth = PreferenceFile::lineWidth - PreferenceFile::promptWidth;
    std::vector<std::string> lines(suitePreferenceLineCount, std::string(PreferenceFile::lineWidth, ' '));
    {
        SqlSession session = open({"EDBgetparms", "EDB Error", "The preferences of " + name});
        QSqlQuery query =
            session.run("SELECT parmsline FROM UsersSetupPref WHERE " + keyIs("name") + " ORDER BY line", {text(name)});
        for (std::string& line : lines) {
            if (!query.next()) break;
            line.replace(PreferenceFile::promptWidth, valueWidth,
                         padRight(trimNulls(fromQString(query.value(0).toString())), valueWidth).substr(0, valueWidth));
        }
        if (query.lastError().isValid()) session.fail(fromQString(query.lastError().text()));
    }
    const std::vector<std::string> prompts = loadPreferencePrompts();
    for (std::size_t i = 0; i < prompts.size() && i < lines.size(); ++i)
        lines[i].replace(0, PreferenceFile::promptWidth, prompts[i]);
    return lines;
}

bool SqlStore::barListExists(std::string_view path) {
    SqlSession session = open({"EDBrelexists", "File Conversion Error", "The release " + releaseKey(path)});
    return session.run("SELECT line FROM Releases WHERE " + keyIs("releasenumber"), {text(releaseKey(path))}).next();
}

} // namespace torvik
