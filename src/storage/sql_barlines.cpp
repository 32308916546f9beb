#include "storage/sql_store.h"

#include "core/doors/prompter.h"
#include "core/files/record_file.h"
#include "core/records/record_rules.h"
#include "core/settings/settings.h"
#include "storage/list_kinds.h"
#include "storage/row_prints.h"
#include "storage/seen_rows.h"
#include "storage/table_reads.h"
#include "storage/table_writes.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
using namespace tableRows;
using namespace listKinds;

namespace {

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

std::optional<SeenRows> SqlStore::replaceLines(SqlSession& session, std::string_view path,
                                               std::span<const BarlineRecord> lines, ProgramMode mode, bool replacing,
                                               bool byContent, bool& again, BarListSaveSteps* steps,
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
    const RowNaming naming{.one = "line", .many = "lines", .all = "its lines", .deleted = "removed", .byPlace = true};
    if (seen == seen_.end()) {
        if (!replacing) {
            // Read from elsewhere, the file: rows that stand otherwise than the lines are not saved over.
            holdForSave(session, "Barlines");
            SeenRows now;
            std::vector<QString> versions;
            const std::vector<BarlineRecord> stored =
                readRows(session, table, where, keys, true, nullptr, &now.prints,
                         session.dialect() == SqlDialect::PostgreSql ? &versions : nullptr, &now.read);
            now.versions = versionPrints(versions);
            if (!stored.empty()) {
                std::ranges::transform(stored, std::back_inserter(now.names), lineName);
                SeenRows toWrite{.prints = linePrints(table, now.read, rows, noneKnown), .read = now.read};
                for (const NewRow<BarlineRecord>& row : rows) toWrite.names.push_back(lineName(*row.record));
                if (now.prints == toWrite.prints && now.names == toWrite.names) return now;
                requireNoneUnread(list, now, toWrite, naming);
            }
        }
        session.run("DELETE FROM Barlines WHERE " + where, keys);
        // From here on the rows are as this store wrote them, and its next save finds them so.
        written = SeenRows{.read = readMask(session, table)};
        written->prints = linePrints(table, written->read, rows, noneKnown);
        for (const NewRow<BarlineRecord>& row : rows) written->names.push_back(lineName(*row.record));
        if (steps) rowsPrint = listPrint(written->prints);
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
            requireAsSeen(list, now, naming);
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
        std::optional<SeenRows> written =
            replaceLines(session, path, lines, mode, !header, byContent, again, steps, rowsPrint);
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

} // namespace torvik
