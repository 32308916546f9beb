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
    std::vector<Misfit> misfits;
    std::vector<BarlineRecord> lines = readRows(session, barlinesTable(), keyIs("releasenumber") + " AND bardetest = ?",
                                                {text(releaseKey(path)), listKind(path)}, true, &misfits);
    requireCountable(path, lines.size());
    if (!misfits.empty()) tellMisfits(list, misfits);
    unread_.erase(list);
    if (!header && lines.empty()) return std::nullopt;
    if (lines.empty()) lines.emplace_back();
    return StoredBarList{header.value_or(BarListHeader{}), std::move(lines)};
}

void SqlStore::tellMisfits(const std::string& list, const std::vector<Misfit>& misfits) {
    // Another program may have written anything: the detailer is told what was not read as it stood, before a save
    // writes the lines back.
    constexpr std::size_t shown = 10;
    std::string text = list + ": these values of its rows are none that a line holds:\n";
    for (std::size_t at = 0; at < std::min(shown, misfits.size()); ++at) {
        const Misfit& misfit = misfits[at];
        std::string value = misfit.value.substr(0, 30);
        std::ranges::replace_if(
            value, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
        text += fmt::format("\nline {}, {}: {}{}", misfit.row + 1, misfit.column, value,
                            misfit.kept ? " (control characters, kept as they are)" : " (read as 0 or blank)");
    }
    if (misfits.size() > shown) text += fmt::format("\n... and {} more", misfits.size() - shown);
    prompter_.tell({"File Conversion", text + "\n\nCheck these lines before the list is saved.", Icon::Warning});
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

bool SqlStore::barListExists(std::string_view path) {
    SqlSession session = open({"EDBrelexists", "File Conversion Error", "The release " + releaseKey(path)});
    return session.run("SELECT line FROM Releases WHERE " + keyIs("releasenumber"), {text(releaseKey(path))}).next();
}

} // namespace torvik
