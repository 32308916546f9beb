#pragma once

#include "storage/record_columns.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <span>
#include <string>
#include <vector>

/// Many rows of a table as one text, so that the server takes or gives them in one value rather than one value a
/// field: the rows that a save sends as one text that the server unpacks, and the rows that a load reads as the
/// server's own text of a row.
namespace torvik::rowText {

/// The statement that adds the rows of one text, bound as its only value, to `table`. For SQL Server the text is a
/// JSON array of objects whose keys are "c" and the place of a column; for PostgreSQL the literal of an array of the
/// table's own rows.
QString insertStatement(SqlDialect dialect, const std::string& table, const std::vector<PlainColumn>& columns);

/// The query of the names of a table's columns in their order, the table's name bound as its value.
QString columnNamesQuery(SqlDialect dialect);
/// For each of the table's columns, named in their order, the place of its value among `columns`, or none where the
/// row holds a Null. Nothing when a column of `columns` is not in the table: that column is named in `missing`.
std::optional<std::vector<std::optional<std::size_t>>> tableOrder(const std::vector<PlainColumn>& columns,
                                                                  const QStringList& names, std::string& missing);

/// The rows of one statement as the text that it unpacks.
class RowsText {
public:
    /// `order` is the table's for PostgreSQL, and not used for SQL Server.
    RowsText(SqlDialect dialect, std::vector<PlainColumn> columns, std::vector<std::optional<std::size_t>> order);

    /// Adds a row of the columns' values in their order; says what cannot be sent, and adds nothing, when a text is
    /// longer than its column. A text ends at a NUL, which no text parameter can carry.
    std::optional<std::string> add(std::span<const QVariant> values);
    std::size_t rows() const { return rows_; }
    /// The rows added since the last clear().
    const QString& text();
    void clear();

private:
    void addJson(const std::vector<QString>& texts, std::span<const QVariant> values);
    void addRecord(const std::vector<QString>& texts, std::span<const QVariant> values);

    SqlDialect dialect_;
    std::vector<PlainColumn> columns_;
    std::vector<std::optional<std::size_t>> order_;
    std::vector<QString> keys_;
    std::vector<QString> texts_;
    QString text_;
    std::size_t rows_ = 0;
};

/// The PostgreSQL query that gives each row that `where` picks as one text of the columns' values, a text cut after
/// `longestText` characters or its width, whichever is more, as a text is fetched.
/// With `withVersion`, a second value gives the version of the row as a text: any write of it gives it another.
QString rowTextQuery(const std::string& table, const std::vector<PlainColumn>& columns, const QString& where,
                     bool ordered, std::size_t longestText, bool withVersion = false);
/// The most characters that a row of that query can have.
std::size_t rowTextWidth(const std::vector<PlainColumn>& columns, std::size_t longestText);
/// The values of a row of that query, each as a fetched value of its column's kind would be: a text for a text and a
/// decimal, a whole or real number, or Null. False when the text is not a row of as many values.
bool parseRowText(QStringView row, const std::vector<PlainColumn>& columns, std::vector<QVariant>& values);

} // namespace torvik::rowText
