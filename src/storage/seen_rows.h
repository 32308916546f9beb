#pragma once

#include "storage/row_prints.h"
#include "storage/sql_session.h"
#include "storage/sql_store.h"
#include "storage/table_reads.h"

#include <span>
#include <vector>

/// How a save finds a list's rows as this store saw them: the rows read with their prints, and the rows that a save
/// writes printed the same way.
namespace torvik::tableRows {

/// Keeps others from writing the table until this save is committed, so that the rows that it compares stay as it
/// found them; they read it meanwhile.
void holdForSave(SqlSession& session, const char* table);

/// The rows whose name is `key` (upper case), or with `named` false the others.
SeenRows rowsNamed(const SeenRows& rows, std::string_view key, bool named = true);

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

} // namespace torvik::tableRows
