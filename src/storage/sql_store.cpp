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
#include <charconv>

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

/// The rows that `where` picks as a list's, in its order, each with its print as the program has it and its name.
/// `normalize` is what the load does to a record before the program sees it.
template <class Record, class NameOf>
SeenRows seenRows(SqlSession& session, const SqlTable<Record>& table, const QString& where, const QVariantList& values,
                  NameOf nameOf, bool ordered = true, void (*normalize)(Record&) = nullptr) {
    SeenRows seen;
    std::vector<Record> rows =
        readRows(session, table, where, values, ordered, nullptr, &seen.prints, nullptr, &seen.read);
    // As the program has them, so that a save of them unchanged prints the same.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (normalize) normalize(rows[row]);
        seen.prints[row] = contentPrint(table, seen.read, rows[row]);
        seen.names.push_back(nameOf(rows[row]));
    }
    return seen;
}

/// The rows that a save writes, as a read of them would see them.
template <class Record, class NameOf>
SeenRows writtenRows(const SqlTable<Record>& table, const std::vector<bool>& read, std::span<const Record> rows,
                     NameOf nameOf) {
    SeenRows written{.read = read};
    for (const Record& row : rows) {
        written.prints.push_back(contentPrint(table, read, row));
        written.names.push_back(nameOf(row));
    }
    return written;
}

/// Each row that differs between the two, by its name, and how (added, deleted or changed), in the order in which the
/// rows stand now and then those deleted; or that they were put in another order.
std::vector<std::pair<std::string, const char*>> differences(const SeenRows& before, const SeenRows& now) {
    if (before.prints == now.prints && before.names == now.names) return {};
    std::map<std::string, std::multiset<std::size_t>> was;
    std::map<std::string, std::multiset<std::size_t>> is;
    std::vector<std::string> order;
    const auto named = [&order](const std::string& name) {
        if (std::ranges::find(order, name) == order.end()) order.push_back(name);
    };
    for (std::size_t row = 0; row < now.prints.size(); ++row) {
        is[now.names[row]].insert(now.prints[row]);
        named(now.names[row]);
    }
    for (std::size_t row = 0; row < before.prints.size(); ++row) {
        was[before.names[row]].insert(before.prints[row]);
        named(before.names[row]);
    }
    std::vector<std::pair<std::string, const char*>> found;
    for (const std::string& name : order) {
        const auto then = was.find(name);
        const auto there = is.find(name);
        if (then == was.end())
            found.emplace_back(name, "added");
        else if (there == is.end())
            found.emplace_back(name, "deleted");
        else if (then->second != there->second)
            found.emplace_back(name, then->second.size() < there->second.size()   ? "added"
                                     : then->second.size() > there->second.size() ? "deleted"
                                                                                  : "changed");
    }
    if (found.empty()) found.emplace_back(std::string(), "put in another order");
    return found;
}

/// "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t at = 0; at < items.size(); ++at)
        text += (at == 0 ? "" : at + 1 == items.size() ? " and " : ", ") + items[at];
    return text;
}

/// The rows found by their stored numbers, named by the line that the list shows each as: a row that was read by its
/// place among those read, one added since by the place that it takes after the nearest row read before it.
void shownByPlace(std::vector<std::pair<std::string, const char*>>& found, const std::vector<std::string>& readNames) {
    const auto parseWhole = [](const std::string& text, long long& number) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        return error == std::errc() && end == text.data() + text.size();
    };
    std::vector<std::pair<long long, long long>> places; // stored number, line shown
    for (std::size_t at = 0; at < readNames.size(); ++at) {
        long long stored = 0;
        if (!parseWhole(readNames[at], stored)) return;
        places.emplace_back(stored, static_cast<long long>(at) + 1);
    }
    for (auto& [name, how] : found) {
        long long stored = 0;
        if (name.empty() || !parseWhole(name, stored)) continue;
        const auto read = std::ranges::find(places, stored, &std::pair<long long, long long>::first);
        if (read != places.end()) {
            name = std::to_string(read->second);
            continue;
        }
        // After the last row read below it, else before the first.
        long long shift = places.empty() ? 0 : places.front().second - places.front().first;
        for (const auto& [number, shown] : places)
            if (number < stored) shift = shown - number;
        name = std::to_string(std::max(1LL, stored + shift));
    }
}

} // namespace

std::string differencesText(const std::vector<std::pair<std::string, const char*>>& found, const RowNaming& naming) {
    // The rows of one kind of change go together, in the order in which the first of them stands.
    std::vector<std::pair<std::string, std::vector<std::string>>> byHow;
    for (const auto& [name, how] : found) {
        const std::string said = std::string_view(how) == "deleted" ? naming.deleted : how;
        if (name.empty()) {
            byHow.emplace_back(naming.all + " were " + said, std::vector<std::string>{});
            continue;
        }
        const auto group = std::ranges::find_if(byHow, [&](const auto& each) { return each.first == said; });
        if (group == byHow.end())
            byHow.emplace_back(said, std::vector{name});
        else if (std::ranges::find(group->second, name) == group->second.end())
            group->second.push_back(name);
    }
    std::vector<std::string> told;
    for (const auto& [how, names] : byHow) {
        if (names.empty())
            told.push_back(how);
        else if (names.size() == 1)
            told.push_back(naming.one + " " + names.front() + " was " + how);
        else
            told.push_back(naming.many + " " + listed(names) + " were " + how);
    }
    return listed(told);
}

namespace {

/// The jobs of a kind of job master, as the user knows them.
std::string jobMasterName(std::int32_t kind) {
    return kind == jobKind(ProgramMode::Estimating) ? "The estimating jobs" : "The jobs";
}

std::string releaseName(const ReleaseRecord& release) {
    return storedText(release.releaseNumber.raw());
}

std::string jobName(const JobRecord& job) {
    return storedText(job.jobNumber.raw());
}

/// One print of all the rows of a list, whatever their order: each row's print holds its line's number.
std::size_t listPrint(RowPrints prints) {
    std::ranges::sort(prints);
    std::size_t print = qHash(prints.size());
    for (const std::size_t row : prints) print = qHashMulti(print, row);
    return print;
}

std::string listPrintText(std::size_t print) {
    return fmt::format("{:016X}", print);
}

std::optional<std::size_t> noneKnown(std::size_t) {
    return std::nullopt;
}

/// A bar line's row goes by its line's number.
std::string lineName(const BarlineRecord& line) {
    return std::to_string(line.line);
}

/// Whether the rows to be written are the lines as they were read, but for their numbers: the rows keep the numbers of
/// the lines that they were written from, with a gap where a line without a size was not stored, and a list that
/// reads them numbers its lines from 1.
bool readButNumberedAgain(std::span<const NewRow<BarlineRecord>> rows, const std::vector<BarlineRecord>& read) {
    if (rows.size() != read.size()) return false;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        BarlineRecord line = *rows[at].record;
        line.line = read[at].line;
        if (!(line == read[at])) return false;
    }
    return true;
}

} // namespace

SqlStore::SqlStore(const Settings& settings, const Disk& disk, Prompter& prompter, const Clock& clock)
    : settings_(settings), disk_(disk), prompter_(prompter), clock_(clock),
      connectionName_(QStringLiteral("torvik-store-%1").arg(reinterpret_cast<quintptr>(this))) {}

SqlSession SqlStore::open(SqlReport report) {
    // Each session has a name of its own: a session that another thread holds open is never taken over.
    return SqlSession(connectionText_ ? *connectionText_ : edbConnectString(settings_, disk_),
                      connectionName_ + QStringLiteral("-%1").arg(++sessions_), std::move(report), prompter_,
                      SqlSession::connectSeconds, leave_);
}

void SqlStore::barListLeftUnread(std::string_view path) {
    unread_.insert(barListName(path));
}

void SqlStore::jobsLeftUnread(ProgramMode mode) {
    unread_.insert(jobMasterName(jobKind(mode)));
}

void SqlStore::releasesLeftUnread(std::string_view jobNumber) {
    unread_.insert("The releases of job " + releaseKey(jobNumber));
}

void SqlStore::materialsLeftUnread() {
    unread_.insert("The materials");
}

void SqlStore::requireLoaded(const std::string& list) const {
    if (unread_.contains(list))
        throw Error(list, "its rows could not be read, so they are not saved over; open it again first");
}

std::optional<BarListHeader> SqlStore::readHeader(std::string_view path) {
    SqlSession session =
        open({"EDBfgetahbarlstheaderonly", "File Conversion Error", "The release " + releaseKey(path)});
    return readHeader(session, path);
}

std::optional<BarListHeader> SqlStore::readHeader(SqlSession& session, std::string_view path) {
    const std::string key = releaseKey(path);
    session.reportAs({"EDBfgetahbarlstheaderonly", "File Conversion Error", "The release " + key});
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
    // One connection for the header and the lines.
    SqlSession session =
        open({"EDBfgetahbarlstheaderonly", "File Conversion Error", "The release " + releaseKey(path)});
    std::optional<BarListHeader> header = readHeader(session, path);
    session.reportAs({"EDBfgetahbarlst", "File Conversion Error", list});
    std::vector<Misfit> misfits;
    SeenRows seen;
    std::vector<QString> versions;
    const bool byVersion = session.dialect() == SqlDialect::PostgreSql;
    std::vector<BarlineRecord> lines = readRows(session, barlinesTable(), keyIs("releasenumber") + " AND bardetest = ?",
                                                {text(releaseKey(path)), listKind(path)}, true, &misfits, &seen.prints,
                                                byVersion ? &versions : nullptr, &seen.read);
    if (byVersion) seen.versions = versionPrints(versions);
    requireCountable(path, lines.size());
    if (!misfits.empty()) tellMisfits(list, lines, misfits);
    keepMisfits(list, lines, misfits);
    std::ranges::transform(lines, std::back_inserter(seen.names), lineName);
    seen_[list] = std::move(seen);
    seenLines_[list] = lines;
    if (header)
        seenHeaders_[list] = *header;
    else
        seenHeaders_.erase(list);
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
        // By the number that the list gives the line, from 1 in its order: its row's may leave gaps.
        kept[static_cast<std::int32_t>(misfit.row) + 1].push_back(
            {misfit.column, column->value(line, {}), misfit.stored});
    }
    if (kept.empty())
        kept_.erase(list);
    else
        kept_[list] = std::move(kept);
}

bool SqlStore::requireAsSeen(const std::string& list, const SeenRows& now, const RowNaming& naming) const {
    const auto seen = seen_.find(list);
    if (seen == seen_.end()) return false;
    auto found = differences(seen->second, now);
    if (found.empty()) return true;
    if (naming.byPlace) shownByPlace(found, seen->second.names);
    throw ChangedElsewhere(list, differencesText(found, naming) +
                                     " by another workstation after this one read them, so they are not saved over; "
                                     "open them again first");
}

bool SqlStore::unchangedHere(const std::string& list, const SeenRows& written) const {
    const auto seen = seen_.find(list);
    return seen != seen_.end() && seen->second.prints == written.prints && seen->second.names == written.names;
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
        const SeenRows before = seenRows(session, table, where, values, nameOf, false, normalize);
        const std::size_t after = contentPrint(table, before.read, record);
        if (before.prints.size() == 1 && before.prints.front() == after) return;
        if (read && before.prints.size() == 1 && contentPrint(table, before.read, *read) == after) return;
        write();
        if (seen_.contains(list) && before.prints.size() == 1)
            changes.push_back({std::move(list), before.names.front(), nameOf(record), before.prints.front(), after});
    };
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
    if (!jobPlace.next()) return changes;
    const QVariant jobLine = jobPlace.value(0);
    jobPlace.finish();
    const QString jobRow = keyIs("jobnumber") + " AND barest = ? AND line = ?";
    rowChange(jobsTable(), jobMasterName(kind), jobName, jobRow, QVariantList{job, kind, jobLine}, header.job,
              asRead ? &asRead->job : nullptr, static_cast<void (*)(JobRecord&)>(nullptr), [&] {
                  updateRow(session, jobsTable(), header.job, {.line = jobLine.toInt(), .kind = kind, .key = {}},
                            jobRow, {job, kind, jobLine});
              });
    return changes;
}

std::optional<SeenRows> SqlStore::replaceLines(SqlSession& session, std::string_view path,
                                               std::span<const BarlineRecord> lines, ProgramMode mode, bool byContent,
                                               bool& again, BarListSaveSteps* steps,
                                               std::optional<std::size_t>& rowsPrint) {
    const std::string key = releaseKey(path);
    const std::int32_t kind = listKind(path, mode);
    const std::string list = barListName(path, mode);
    requireLoaded(list);
    requireCountable(path, lines.size());
    session.reportAs({"EDBfputahbarlst", "File Conversion Error", list});
    const QString where = keyIs("releasenumber") + " AND bardetest = ?";
    const QVariantList keys{text(key), kind};
    const SqlTable<BarlineRecord> table = barlinesTable();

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

    const auto seen = seen_.find(list);
    std::optional<SeenRows> written;
    if (seen == seen_.end()) {
        session.run("DELETE FROM Barlines WHERE " + where, keys);
        if (steps) rowsPrint = listPrint(linePrints(table, readMask(session, table), rows, noneKnown));
    } else {
        // A line that is as it was read prints as it did.
        const std::vector<BarlineRecord>& seenLines = seenLines_[list];
        written = SeenRows{.read = seen->second.read};
        written->prints = linePrints(table, written->read, rows, [&](std::size_t row) -> std::optional<std::size_t> {
            if (row < seenLines.size() && row < seen->second.prints.size() && seenLines[row] == *rows[row].record)
                return seen->second.prints[row];
            return std::nullopt;
        });
        std::ranges::transform(rows, std::back_inserter(written->names),
                               [](const NewRow<BarlineRecord>& row) { return lineName(*row.record); });
        // Lines as they were read write nothing, whatever another workstation has done meanwhile; a file that
        // follows the rows holds what they hold.
        if (unchangedHere(list, *written) || readButNumberedAgain(rows, seenLines)) {
            if (steps && !steps->fileAt.empty()) {
                SeenRows now;
                std::vector<BarlineRecord> stored =
                    readRows(session, table, where, keys, true, nullptr, &now.prints, nullptr, &now.read);
                std::ranges::transform(stored, std::back_inserter(now.names), lineName);
                if (now.prints != seen->second.prints || now.names != seen->second.names)
                    steps->rowsStanding = std::move(stored);
            }
            return std::nullopt;
        }
        if (steps) rowsPrint = listPrint(written->prints);
        holdForSave(session, "Barlines");
        if (session.dialect() == SqlDialect::PostgreSql && !byContent) {
            // The rows that the delete takes, under the lock, are those that a read would find. When their versions
            // are those seen, no one has written them since; else what they hold decides, and the delete is taken
            // back with the transaction.
            if (deleteWithVersionPrints(session, "Barlines", where, keys) != seen->second.versions) {
                again = true;
                return std::nullopt;
            }
        } else {
            SeenRows now;
            std::vector<QString> versions;
            std::vector<Misfit> misfits;
            const std::vector<BarlineRecord> stored =
                readRows(session, table, where, keys, true, &misfits, &now.prints,
                         session.dialect() == SqlDialect::PostgreSql ? &versions : nullptr, &now.read);
            std::ranges::transform(stored, std::back_inserter(now.names), lineName);
            now.versions = versionPrints(versions);
            // Another workstation may have written just what this one would: then there is nothing to write.
            if (now.prints == written->prints && now.names == written->names) return now;
            requireAsSeen(list, now,
                          {.one = "line", .many = "lines", .all = "its lines", .deleted = "removed", .byPlace = true});
            session.run("DELETE FROM Barlines WHERE " + where, keys);
        }
    }
    insertRows(session, table, rows);
    if (settings_.debugEdb) {
        for (const auto& row : rows) {
            prompter_.tell({"File Conversion", fmt::format("EDBxrecbarlinefrombarline completed for release {}  for "
                                                           "line # {}",
                                                           key, row.record->line)});
        }
    }
    if (written && session.dialect() == SqlDialect::PostgreSql)
        written->versions = ownVersionPrints(session, rows.size());
    return written;
}

void SqlStore::saveList(std::string_view path, const BarListHeader* header, std::span<const BarlineRecord> lines,
                        ProgramMode mode, const SqlReport& report, BarListSaveSteps* steps) {
    const std::string list = barListName(path, mode);
    for (const bool byContent : {false, true}) {
        SqlSession session = open(report);
        session.begin();
        const auto asRead = seenHeaders_.find(list);
        const std::vector<SeenChange> changes =
            header ? writeHeader(session, path, *header, mode, asRead == seenHeaders_.end() ? nullptr : &asRead->second)
                   : std::vector<SeenChange>{};
        bool again = false;
        std::optional<std::size_t> rowsPrint;
        std::optional<SeenRows> written = replaceLines(session, path, lines, mode, byContent, again, steps, rowsPrint);
        if (again) continue;
        if (rowsPrint && steps->beforeCommit) steps->beforeCommit(listPrintText(*rowsPrint));
        session.commit();
        takeAsSeen(changes);
        if (header && asRead != seenHeaders_.end()) asRead->second = *header;
        if (!written) return;
        std::vector<BarlineRecord>& seenLines = seenLines_[list];
        seenLines.clear();
        std::ranges::copy_if(lines, std::back_inserter(seenLines),
                             [](const BarlineRecord& line) { return keepsItsSize(line); });
        seen_[list] = std::move(*written);
        return;
    }
}

void SqlStore::saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                           ProgramMode mode) {
    if (settings_.readOnlyMode) return;
    saveList(path, &header, lines, mode,
             {"edbputbarlistheader", "File Conversion Error", "The release " + releaseKey(path)});
}

void SqlStore::saveBarListInSteps(std::string_view path, const BarListHeader& header,
                                  std::span<const BarlineRecord> lines, BarListSaveSteps& steps) {
    if (settings_.readOnlyMode) return;
    saveList(path, &header, lines, ProgramMode::Detailing,
             {"edbputbarlistheader", "File Conversion Error", "The release " + releaseKey(path)}, &steps);
}

std::optional<std::string> SqlStore::barListRowsPrint(std::string_view path) {
    SqlSession session = open({"EDBfgetahbarlst", "File Conversion Error", barListName(path)});
    RowPrints prints;
    readRows(session, barlinesTable(), keyIs("releasenumber") + " AND bardetest = ?",
             {text(releaseKey(path)), listKind(path)}, true, nullptr, &prints);
    return listPrintText(listPrint(prints));
}

void SqlStore::saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) {
    if (settings_.readOnlyMode) return;
    saveList(path, nullptr, lines, ProgramMode::Detailing,
             {"EDBfputahbarlst", "File Conversion Error", "The release " + releaseKey(path)});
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
    const std::string list = jobMasterName(jobKind(mode));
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
    if (jobs.empty()) jobs.emplace_back();
    return jobs;
}

void SqlStore::saveJobs(std::span<const JobRecord> jobs, ProgramMode mode, Surplus) {
    if (settings_.readOnlyMode || jobs.empty()) return;
    const std::int32_t kind = jobKind(mode);
    const std::string list = jobMasterName(kind);
    requireLoaded(list);
    std::vector<JobRecord> stored;
    for (const JobRecord& job : jobs)
        if (!job.jobNumber.blank()) stored.push_back(job);
    const auto seen = seen_.find(list);
    std::optional<SeenRows> written;
    if (seen != seen_.end()) {
        written = writtenRows(jobsTable(), seen->second.read, std::span<const JobRecord>(stored), jobName);
        if (unchangedHere(list, *written)) return;
    }
    SqlSession session = open({"EDBfputahjoblst", "EDB Job File Error", list});
    session.begin();
    if (written) {
        holdForSave(session, "Jobs");
        SeenRows now = seenRows(session, jobsTable(), "barest = ?", {kind}, jobName);
        if (now.prints == written->prints && now.names == written->names) {
            session.commit();
            seen_[list] = std::move(now);
            return;
        }
        requireAsSeen(list, now, {.one = "Job", .many = "Jobs", .all = "the jobs"});
    }
    session.run("DELETE FROM Jobs WHERE barest = ?", {kind});
    std::vector<NewRow<JobRecord>> rows;
    rows.reserve(stored.size());
    for (const JobRecord& job : stored)
        rows.push_back({&job, {.line = rowNumber(rows.size()), .kind = kind, .key = {}}});
    insertRows(session, jobsTable(), rows);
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
    std::vector<ReleaseRecord> releases = readRows(session, releasesTable(), keyIs("jobnumber"), {text(key)}, true,
                                                   nullptr, &seen.prints, nullptr, &seen.read);
    std::ranges::for_each(releases, normalizeRelease);
    // As the program has them, so that a save of them unchanged prints the same.
    for (std::size_t row = 0; row < releases.size(); ++row)
        seen.prints[row] = contentPrint(releasesTable(), seen.read, releases[row]);
    std::ranges::transform(releases, std::back_inserter(seen.names), releaseName);
    seen_[list] = std::move(seen);
    unread_.erase(list);
    return releases;
}

void SqlStore::saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) {
    if (settings_.readOnlyMode) return;
    const std::string key = releaseKey(jobNumber);
    const std::string list = "The releases of job " + key;
    requireLoaded(list);
    std::vector<ReleaseRecord> normalized;
    normalized.reserve(releases.size());
    for (ReleaseRecord release : releases) {
        normalizeRelease(release);
        if (!release.releaseNumber.blank()) normalized.push_back(release);
    }
    const auto seen = seen_.find(list);
    std::optional<SeenRows> written;
    if (seen != seen_.end()) {
        written =
            writtenRows(releasesTable(), seen->second.read, std::span<const ReleaseRecord>(normalized), releaseName);
        if (unchangedHere(list, *written)) return;
    }
    SqlSession session = open({"EDBfputahrellst", "File Conversion Error", list});
    session.begin();
    if (written) {
        holdForSave(session, "Releases");
        SeenRows now =
            seenRows(session, releasesTable(), keyIs("jobnumber"), {text(key)}, releaseName, true, &normalizeRelease);
        if (now.prints == written->prints && now.names == written->names) {
            session.commit();
            seen_[list] = std::move(now);
            return;
        }
        requireAsSeen(list, now, {.one = "Release", .many = "Releases", .all = "the releases"});
    }
    session.run("DELETE FROM Releases WHERE " + keyIs("jobnumber"), {text(key)});
    std::vector<NewRow<ReleaseRecord>> rows;
    rows.reserve(normalized.size());
    for (const ReleaseRecord& release : normalized)
        rows.push_back({&release, {.line = rowNumber(rows.size()), .kind = 0, .key = key}});
    insertRows(session, releasesTable(), rows);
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
