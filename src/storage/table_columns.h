#pragma once

#include "core/numbers/rounding.h"
#include "platform/qt_text.h"
#include "storage/odbc_rows.h"
#include "storage/record_columns.h"
#include "storage/row_text.h"
#include "storage/sql_session.h"

#include <QStringList>

#include <algorithm>
#include <thread>
#include <vector>

/// The columns of a table that the store reads and sets, the pieces of statements over them, and the threads that
/// turn rows into texts and back.
namespace torvik::tableRows {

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

} // namespace torvik::tableRows
