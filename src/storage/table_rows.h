#pragma once

#include "core/numbers/rounding.h"
#include "platform/qt_text.h"
#include "storage/odbc_rows.h"
#include "storage/record_columns.h"
#include "storage/row_text.h"
#include "storage/sql_session.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// How the store reads, adds and changes the rows of a table of records: one statement for many rows.
namespace torvik::tableRows {

/// The rows that one statement adds.
inline constexpr std::size_t rowsPerStatement = 1000;
/// The rows that a thread turns into records or texts at a time.
inline constexpr std::size_t rowsPerTask = 256;

/// The threads that turn rows into texts and back: the server takes as long to store or give them, so a few keep
/// both busy. A long list's rows come as bytes faster than four of them read the rows.
inline unsigned helperThreads() {
    constexpr unsigned mostThreads = 8;
    return std::clamp(std::thread::hardware_concurrency(), 1U, mostThreads);
}

/// The line of the row that follows `stored` rows.
inline std::int32_t rowNumber(std::size_t stored) {
    return narrowToInt32(static_cast<std::int64_t>(stored) + 1);
}

inline QVariant text(std::string_view value) {
    return toQString(value);
}

/// Keys are compared as SQL Server compares them, without regard to case.
inline QString keyIs(const char* column) {
    return QStringLiteral("UPPER(%1) = UPPER(?)").arg(QLatin1String(column));
}

/// The names of the columns that the table has, in their order.
inline QStringList columnNames(SqlSession& session, const std::string& table) {
    QSqlQuery named = session.run(rowText::columnNamesQuery(session.dialect()), {QString::fromStdString(table)});
    QStringList names;
    while (named.next()) names << named.value(0).toString();
    return names;
}

/// A list's rows share one key, and each save deletes them all: until the table is vacuumed, the key's index still
/// holds the rows of every save before. A bitmap scan visits each of them at every read and delete of the list; an
/// index scan marks those that no one can see any more as it passes them, and the scans after it pass them over. For
/// the rest of the session, on PostgreSQL.
inline void scanKeysByIndex(SqlSession& session) {
    session.run(QStringLiteral("SET enable_bitmapscan = off"));
}

/// The columns of the record that the table has: other programs of the suite may have made it without some of them,
/// and the fields of those keep what they held.
template <class Record>
std::vector<const SqlColumn<Record>*> readColumns(const SqlTable<Record>& table, const QStringList& names) {
    std::vector<const SqlColumn<Record>*> read;
    for (const auto& column : table.columns) {
        if (column.read != ReadRule::NotRead &&
            names.contains(QString::fromStdString(column.name), Qt::CaseInsensitive))
            read.push_back(&column);
    }
    return read;
}

inline QString placeholder(SqlKind kind) {
    return kind == SqlKind::Currency ? QStringLiteral("CAST(? AS DECIMAL(19,4))") : QStringLiteral("?");
}

template <class Record>
std::vector<SqlCell> cellsOf(const std::vector<const SqlColumn<Record>*>& columns) {
    std::vector<SqlCell> cells;
    cells.reserve(columns.size());
    for (const auto* column : columns) cells.push_back({column->kind, column->width});
    return cells;
}

template <class Record>
std::vector<PlainColumn> plainColumns(const std::vector<const SqlColumn<Record>*>& columns) {
    std::vector<PlainColumn> plain;
    plain.reserve(columns.size());
    for (const auto* column : columns) plain.push_back({column->name, column->kind, column->width});
    return plain;
}

/// A value of a row that its field cannot hold, or a text of control characters that it holds as read: the row's
/// place among those read, from 0, its column and the value.
struct Misfit {
    std::size_t row = 0;
    std::string column;
    std::string value;
    bool kept = false; ///< A text taken as it stands.
    QVariant stored;   ///< The value as the row holds it.
};

inline bool holdsControlCharacters(const QString& text) {
    return std::ranges::any_of(text, [](QChar each) { return each.unicode() < 0x20 || each.unicode() == 0x7F; });
}

/// Takes a row's values into its record; each value that is there but does not fit, and each text that holds control
/// characters, is added to `misfits`.
template <class Record>
void takeRow(Record& record, std::size_t row, const std::vector<const SqlColumn<Record>*>& columns, const auto& valueOf,
             std::vector<Misfit>* misfits) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const QVariant& value = valueOf(i);
        const bool taken = columns[i]->take(record, value);
        if (!misfits || value.isNull() || (taken && columns[i]->kind != SqlKind::Text)) continue;
        const QString text = value.toString();
        if (!taken)
            misfits->push_back({row, columns[i]->name, fromQString(text), false, value});
        else if (holdsControlCharacters(text))
            misfits->push_back({row, columns[i]->name, fromQString(text), true, value});
    }
}

/// A print of each of the rows that a list was read with: one that another workstation changed, added or removed makes
/// them differ.
using RowPrints = std::vector<std::size_t>;

/// The value that a column of a row is given in place of its field's: by its place among the table's columns.
using KeptValues = std::vector<std::pair<std::size_t, QVariant>>;

/// Adds a value to a print as its column's kind reads it: a Null as an empty text or a 0, a real number of a single
/// as the single that a field keeps.
inline std::size_t withValue(std::size_t print, SqlKind kind, const QVariant& value) {
    const bool number =
        kind == SqlKind::Int16 || kind == SqlKind::Int32 || kind == SqlKind::Float32 || kind == SqlKind::Float64;
    if (value.isNull()) return number ? qHashMulti(print, 0.0) : qHashMulti(print, QString());
    bool ok = false;
    switch (kind) {
    case SqlKind::Int16:
    case SqlKind::Int32:
        if (const qlonglong whole = value.toLongLong(&ok); ok) return qHashMulti(print, static_cast<double>(whole));
        break;
    case SqlKind::Float32:
        if (const double real = value.toDouble(&ok); ok) return qHashMulti(print, double{static_cast<float>(real)});
        break;
    case SqlKind::Float64:
        if (const double real = value.toDouble(&ok); ok) return qHashMulti(print, real);
        break;
    default: break;
    }
    return qHashMulti(print, value.toString());
}

/// A print of what the program reads of a row: the values that the record gives in the columns that are read, as a
/// save would write them, with those that the row keeps in place of its field's. It is the `valuesPrint` of the row
/// once written: a row written again as it stood prints as before.
template <class Record>
std::size_t contentPrint(const SqlTable<Record>& table, const std::vector<bool>& read, const Record& record,
                         const KeptValues* kept = nullptr) {
    std::size_t print = 0;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (!read[c]) continue;
        const QVariant* instead = nullptr;
        if (kept) {
            const auto at = std::ranges::find(*kept, c, &std::pair<std::size_t, QVariant>::first);
            if (at != kept->end()) instead = &at->second;
        }
        print = withValue(print, table.columns[c].kind, instead ? *instead : table.columns[c].value(record, {}));
    }
    return print;
}

/// A print of a row's values as they came, in the columns that were read.
template <class Record>
std::size_t valuesPrint(const std::vector<const SqlColumn<Record>*>& columns, const auto& valueOf) {
    std::size_t print = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) print = withValue(print, columns[i]->kind, valueOf(i));
    return print;
}

/// Of each of the table's columns, whether it is among those read.
template <class Record>
std::vector<bool> readMask(const SqlTable<Record>& table, const std::vector<const SqlColumn<Record>*>& columns) {
    std::vector<bool> read(table.columns.size(), false);
    for (const auto* column : columns) read[static_cast<std::size_t>(column - table.columns.data())] = true;
    return read;
}

template <class Record>
std::vector<bool> readMask(SqlSession& session, const SqlTable<Record>& table) {
    return readMask(table, readColumns(table, columnNames(session, table.name)));
}

/// The rows that `where` picks, in the order of their lines when `ordered`, fetched a block at a time: from
/// PostgreSQL each row as one text, which its driver hands over much faster than the values one by one. A value that
/// does not fit its field leaves the field cleared, as the other programs of the suite may have written anything; so
/// does a column that the table lacks. The values that did not fit, other than Nulls, are given in `misfits`, in the
/// order of the rows, the `valuesPrint` of each row in `prints`, from PostgreSQL the version of each row in
/// `versions`, and in `readOnes` which of the table's columns were read.
template <class Record>
std::vector<Record> readRows(SqlSession& session, const SqlTable<Record>& table, const QString& where,
                             const QVariantList& values, bool ordered = true, std::vector<Misfit>* misfits = nullptr,
                             RowPrints* prints = nullptr, std::vector<QString>* versions = nullptr,
                             std::vector<bool>* readOnes = nullptr) {
    const auto columns = readColumns(table, columnNames(session, table.name));
    if (readOnes) *readOnes = readMask(table, columns);
    std::vector<Record> rows;
    if (session.dialect() == SqlDialect::PostgreSql) {
        scanKeysByIndex(session);
        const std::vector<PlainColumn> plain = plainColumns(columns);
        // The helpers turn the rows into records a block at a time, as the texts come from the driver.
        struct Block {
            std::size_t first = 0; ///< The place of its first row among those read.
            std::vector<QByteArray> texts{};
            std::vector<Record> records{};
            RowPrints prints{};
            std::vector<Misfit> misfits{};
        };
        std::deque<Block> blocks;
        std::mutex queue;
        std::condition_variable arrived;
        std::size_t taken = 0;
        bool fetched = false;
        std::atomic<bool> unreadable = false;
        const auto work = [&] {
            std::vector<QVariant> fields;
            while (true) {
                Block* block = nullptr;
                {
                    std::unique_lock lock(queue);
                    arrived.wait(lock, [&] { return taken < blocks.size() || fetched; });
                    if (taken == blocks.size()) return;
                    block = &blocks[taken++];
                }
                if (unreadable) continue;
                block->records.resize(block->texts.size());
                if (prints) block->prints.resize(block->texts.size());
                for (std::size_t at = 0; at < block->texts.size(); ++at) {
                    if (!rowText::parseRowText(QString::fromUtf8(block->texts[at]), plain, fields)) {
                        unreadable = true;
                        break;
                    }
                    const auto valueOf = [&fields](std::size_t i) -> const QVariant& { return fields[i]; };
                    takeRow(block->records[at], block->first + at, columns, valueOf,
                            misfits ? &block->misfits : nullptr);
                    if (prints) block->prints[at] = valuesPrint(columns, valueOf);
                }
            }
        };
        std::size_t count = 0;
        {
            std::vector<std::jthread> helpers;
            // Whatever ends the fetch, the helpers are let go before they are waited for.
            const auto release = [&] {
                const std::lock_guard lock(queue);
                fetched = true;
                arrived.notify_all();
            };
            struct Release {
                const decltype(release)& let;
                ~Release() { let(); }
            } released{release};
            constexpr std::size_t versionWidth = 16;
            std::vector<SqlCell> cells{
                SqlCell{.kind = SqlKind::Text, .width = rowText::rowTextWidth(plain, fetchedTextWidth), .bytes = true}};
            if (versions) cells.push_back({SqlKind::Text, versionWidth});
            RowFetch fetch(
                session,
                rowText::rowTextQuery(table.name, plain, where, ordered, fetchedTextWidth, versions != nullptr), values,
                cells);
            std::vector<QByteArray> texts;
            const auto hand = [&] {
                const std::lock_guard lock(queue);
                blocks.push_back({.first = count - texts.size(), .texts = std::move(texts)});
                texts.clear();
                arrived.notify_one();
            };
            while (fetch.next()) {
                for (std::size_t row = 0; row < fetch.rows(); ++row) {
                    texts.push_back(fetch.bytes(row, 0));
                    if (versions) versions->push_back(fetch.value(row, 1).toString());
                    ++count;
                }
                if (texts.size() < rowsPerTask) continue;
                hand();
                // A helper for each whole block, up to their number: a short list is read by this thread alone.
                if (helpers.size() + 1 < helperThreads()) helpers.emplace_back(work);
            }
            if (!texts.empty()) hand();
            release();
            work();
        }
        if (unreadable) session.fail("a row of " + table.name + " came back in a form that cannot be read");
        rows.reserve(count);
        if (prints) prints->reserve(prints->size() + count);
        for (Block& block : blocks) {
            std::ranges::move(block.records, std::back_inserter(rows));
            if (prints) prints->insert(prints->end(), block.prints.begin(), block.prints.end());
            if (misfits) misfits->insert(misfits->end(), block.misfits.begin(), block.misfits.end());
        }
        return rows;
    }
    QStringList names;
    for (const auto* column : columns) names << QString::fromStdString(column->name);
    RowFetch fetch(session,
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                       .arg(names.join(", "), QString::fromStdString(table.name), where,
                            ordered ? QStringLiteral(" ORDER BY line") : QString()),
                   values, cellsOf(columns));
    while (fetch.next()) {
        for (std::size_t row = 0; row < fetch.rows(); ++row) {
            const std::size_t place = rows.size();
            takeRow(
                rows.emplace_back(), place, columns, [&fetch, row](std::size_t i) { return fetch.value(row, i); },
                misfits);
            if (prints)
                prints->push_back(valuesPrint(columns, [&fetch, row](std::size_t i) { return fetch.value(row, i); }));
        }
    }
    return rows;
}

/// Of rows of PostgreSQL, how many of them each version holds: a write of a row, by anyone, gives it the version of
/// the writer's transaction, so the prints differ once another workstation has written one of them.
inline RowPrints versionPrints(const std::map<QString, qulonglong>& counted) {
    RowPrints prints;
    for (const auto& [version, rows] : counted) prints.push_back(qHashMulti(0, version, rows));
    return prints;
}

inline RowPrints versionPrints(const std::vector<QString>& versions) {
    std::map<QString, qulonglong> counted;
    for (const QString& version : versions) ++counted[version];
    return versionPrints(counted);
}

inline RowPrints versionPrints(QSqlQuery& counts) {
    std::map<QString, qulonglong> counted;
    while (counts.next()) counted[counts.value(0).toString()] = counts.value(1).toULongLong();
    return versionPrints(counted);
}

/// The same prints, as the server counts them, of the rows that `where` picks.
inline RowPrints versionPrints(SqlSession& session, const std::string& table, const QString& where,
                               const QVariantList& values) {
    QSqlQuery counts = session.run(QStringLiteral("SELECT CAST(xmin AS TEXT), count(*) FROM %1 WHERE %2 GROUP BY 1")
                                       .arg(QString::fromStdString(table), where),
                                   values);
    return versionPrints(counts);
}

/// The prints of versions, as above, of `rows` rows that this transaction has written.
inline RowPrints ownVersionPrints(SqlSession& session, std::size_t rows) {
    if (rows == 0) return {};
    QSqlQuery own = session.run(QStringLiteral("SELECT CAST(txid_current() % 4294967296 AS TEXT)"));
    own.next();
    return versionPrints(std::map<QString, qulonglong>{{own.value(0).toString(), rows}});
}

/// Deletes the rows that `where` picks and gives the same prints of them as they were, in one pass over them.
inline RowPrints deleteWithVersionPrints(SqlSession& session, const std::string& table, const QString& where,
                                         const QVariantList& values) {
    scanKeysByIndex(session);
    QSqlQuery counts = session.run(QStringLiteral("WITH gone AS (DELETE FROM %1 WHERE %2 RETURNING xmin) SELECT "
                                                  "CAST(xmin AS TEXT), count(*) FROM gone GROUP BY 1")
                                       .arg(QString::fromStdString(table), where),
                                   values);
    return versionPrints(counts);
}

/// A record and the values of its row that come from elsewhere.
template <class Record>
struct NewRow {
    const Record* record;
    RowKeys keys;
    const KeptValues* kept = nullptr;
};

/// The `contentPrint` of each of the rows, as a read of them once written would give it; `known` gives it without
/// working it out, where it can.
template <class Record>
RowPrints linePrints(const SqlTable<Record>& table, const std::vector<bool>& read,
                     const std::vector<NewRow<Record>>& rows,
                     const std::function<std::optional<std::size_t>(std::size_t row)>& known) {
    RowPrints prints(rows.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t first = next.fetch_add(rowsPerTask); first < rows.size(); first = next.fetch_add(rowsPerTask))
            for (std::size_t row = first; row < std::min(rows.size(), first + rowsPerTask); ++row) {
                const std::optional<std::size_t> given = known(row);
                prints[row] = given ? *given : contentPrint(table, read, *rows[row].record, rows[row].kept);
            }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned helper = 1; helper < helperThreads() && helper * rowsPerTask < rows.size(); ++helper)
            helpers.emplace_back(work);
        work();
    }
    return prints;
}

/// Adds the rows, many to a statement, each chunk sent as one text that the server unpacks. Helper threads make the
/// texts of the chunks to come while the server stores one.
template <class Record>
void insertRows(SqlSession& session, const SqlTable<Record>& table, const std::vector<NewRow<Record>>& rows) {
    if (rows.empty()) return;
    std::vector<PlainColumn> columns;
    for (const auto& column : table.columns) columns.push_back({column.name, column.kind, column.width});
    const SqlDialect dialect = session.dialect();
    std::vector<std::optional<std::size_t>> order(columns.size());
    if (dialect == SqlDialect::PostgreSql) {
        std::string missing;
        const auto inTable = rowText::tableOrder(columns, columnNames(session, table.name), missing);
        if (!inTable) session.fail("the table " + table.name + " has no column " + missing);
        order = *inTable;
    }
    TextStatement insert(session, rowText::insertStatement(dialect, table.name, columns));

    /// A chunk's text, or what cannot be sent of it.
    struct Chunk {
        QString text;
        std::optional<std::string> refused;
    };
    const std::size_t chunks = (rows.size() + rowsPerStatement - 1) / rowsPerStatement;
    std::vector<std::promise<Chunk>> made(chunks);
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> stopped = false;
    const auto work = [&] {
        rowText::RowsText text(dialect, columns, order);
        std::vector<QVariant> values(columns.size());
        for (std::size_t chunk = next++; chunk < chunks && !stopped; chunk = next++) {
            try {
                text.clear();
                Chunk done;
                const std::size_t first = chunk * rowsPerStatement;
                for (std::size_t r = first; r < std::min(rows.size(), first + rowsPerStatement) && !done.refused; ++r) {
                    for (std::size_t c = 0; c < columns.size(); ++c)
                        values[c] = table.columns[c].value(*rows[r].record, rows[r].keys);
                    if (rows[r].kept)
                        for (const auto& [c, value] : *rows[r].kept) values[c] = value;
                    done.refused = text.add(values);
                }
                if (!done.refused) done.text = text.text();
                made[chunk].set_value(std::move(done));
            } catch (...) {
                // Whatever stopped this text is the failure of its statement: the sender meets it there.
                made[chunk].set_exception(std::current_exception());
            }
        }
    };
    std::optional<std::string> refused;
    {
        std::vector<std::jthread> helpers;
        for (unsigned helper = 0; helper < helperThreads() && helper < chunks; ++helper) helpers.emplace_back(work);
        try {
            for (std::size_t chunk = 0; chunk < chunks && !refused; ++chunk) {
                Chunk done = made[chunk].get_future().get();
                refused = std::move(done.refused);
                if (!refused) insert.run(done.text);
            }
        } catch (...) {
            // The helpers make no more texts, and are waited for as the statement's failure goes on.
            stopped = true;
            throw;
        }
        stopped = true;
    }
    if (refused) session.fail(*refused);
}

/// The row's columns, but for those that keep its place, set from the record; a column that the table lacks is passed
/// over, as the row holds nothing of it.
template <class Record>
void updateRow(SqlSession& session, const SqlTable<Record>& table, const Record& record, const RowKeys& keys,
               const QString& where, const QVariantList& whereValues) {
    const QStringList names = columnNames(session, table.name);
    QStringList sets;
    QVariantList values;
    for (const auto& column : table.columns) {
        const QString name = QString::fromStdString(column.name);
        if (!names.contains(name, Qt::CaseInsensitive)) continue;
        sets << name + " = " + placeholder(column.kind);
        values << column.value(record, keys);
    }
    session.run(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QString::fromStdString(table.name), sets.join(", "), where),
        values + whereValues);
}

} // namespace torvik::tableRows
