#pragma once

#include "storage/odbc_rows.h"
#include "storage/record_columns.h"
#include "storage/row_prints.h"
#include "storage/row_text.h"
#include "storage/sql_session.h"
#include "storage/table_columns.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

/// How the store adds and changes the rows of a table of records: one statement for many rows.
namespace torvik::tableRows {

/// The rows that one statement adds.
inline constexpr std::size_t rowsPerStatement = 1000;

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
