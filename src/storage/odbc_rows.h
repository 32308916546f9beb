#pragma once

#include "storage/record_columns.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

namespace torvik {

class SqlSession;

/// A text is fetched up to this many characters, whatever its field's width: a field is cut after it is trimmed.
inline constexpr std::size_t fetchedTextWidth = 255;

/// What one value of a statement holds: its kind and, for a text, its width in characters.
struct SqlCell {
    SqlKind kind = SqlKind::Text;
    std::size_t width = 0;
    /// A text fetched as the bytes that the server sends, in UTF-8, for the reader to decode: the driver spends no
    /// time turning them into the characters of the other texts.
    bool bytes = false;
};

/// One statement whose only value is a text, prepared once on the session's connection and run for each text. A
/// failure is the session's.
class TextStatement {
public:
    TextStatement(SqlSession& session, const QString& statement);
    ~TextStatement();
    TextStatement(const TextStatement&) = delete;
    TextStatement& operator=(const TextStatement&) = delete;

    void run(const QString& value);

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

/// The rows that a query gives, a block at a time through a forward-only cursor, each value in a buffer of its type;
/// a block of wide rows holds fewer of them.
class RowFetch {
public:
    /// `values` are bound to the statement's markers in order: texts and whole numbers.
    RowFetch(SqlSession& session, const QString& statement, const QVariantList& values,
             const std::vector<SqlCell>& cells);
    ~RowFetch();
    RowFetch(const RowFetch&) = delete;
    RowFetch& operator=(const RowFetch&) = delete;

    /// The next block of rows; false when the rows are at an end.
    bool next();
    std::size_t rows() const;
    /// Null for a Null.
    QVariant value(std::size_t row, std::size_t cell) const;
    /// Of a cell fetched as bytes; empty for a Null.
    QByteArray bytes(std::size_t row, std::size_t cell) const;

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

} // namespace torvik
