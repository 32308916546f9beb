#pragma once

#include "storage/record_columns.h"
#include "storage/sql_session.h"
#include "storage/table_columns.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

/// The prints by which a save knows whether a list's rows are still those that were read: of what each row holds, and
/// from PostgreSQL of the versions of the rows.
namespace torvik::tableRows {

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

} // namespace torvik::tableRows
