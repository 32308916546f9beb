#pragma once

#include "core/numbers/rounding.h"
#include "platform/qt_text.h"
#include "storage/odbc_rows.h"
#include "storage/record_columns.h"
#include "storage/sql_session.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

/// How the store reads, adds and changes the rows of a table of records: one statement for many rows.
namespace torvik::tableRows {

/// SQL Server takes at most 2,100 values and 1,000 rows in one statement.
inline constexpr std::size_t valuesPerStatement = 2000;
inline constexpr std::size_t rowsPerStatement = 1000;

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

template <class Record>
std::vector<const SqlColumn<Record>*> readColumns(const SqlTable<Record>& table) {
    std::vector<const SqlColumn<Record>*> read;
    for (const auto& column : table.columns) {
        if (column.read != ReadRule::NotRead) read.push_back(&column);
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

} // namespace torvik::tableRows
