#pragma once

#include "storage/record_columns.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

namespace torvik {

class SqlSession;

/// What one value of a statement holds: its kind and, for a text, its width in characters.
struct SqlCell {
    SqlKind kind = SqlKind::Text;
    std::size_t width = 0;
};

/// One statement that adds `rows` rows at once, prepared and bound once on the session's connection, then filled and
/// run for each chunk. Each value lies in a buffer of its own type. A failure is the session's.
class RowInsert {
public:
    /// `statement` has a marker for each cell of each row, row by row.
    RowInsert(SqlSession& session, const QString& statement, std::vector<SqlCell> cells, std::size_t rows);
    ~RowInsert();
    RowInsert(const RowInsert&) = delete;
    RowInsert& operator=(const RowInsert&) = delete;

    void set(std::size_t row, std::size_t cell, const QVariant& value);
    void run();

private:
    struct Buffers;
    SqlSession& session_;
    std::unique_ptr<Buffers> buffers_;
};

/// The rows that a query gives, a block at a time through a forward-only cursor, each value in a buffer of its type.
class RowFetch {
public:
    /// `values` are bound to the statement's markers in order: texts and whole numbers.
    RowFetch(SqlSession& session, const QString& statement, const QVariantList& values, std::vector<SqlCell> cells);
    ~RowFetch();
    RowFetch(const RowFetch&) = delete;
    RowFetch& operator=(const RowFetch&) = delete;

    /// The next block of rows; false when the rows are at an end.
    bool next();
    std::size_t rows() const;
    /// Null for a Null.
    QVariant value(std::size_t row, std::size_t cell) const;

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

} // namespace torvik
