#include "storage/row_text.h"

#include "platform/qt_text.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace torvik::rowText {
namespace {

QString key(std::size_t place) {
    return QStringLiteral("c%1").arg(place);
}

/// The SQL Server type that a field of the JSON is taken as before it goes into its column, as a bound value would be.
QString jsonType(const PlainColumn& column) {
    switch (column.kind) {
    case SqlKind::Text: return QStringLiteral("NVARCHAR(%1)").arg(std::max<std::size_t>(column.width, 1));
    // A whole number that a row kept, wider than its field, goes back into it as it came.
    case SqlKind::Int16:
    case SqlKind::Int32: return QStringLiteral("BIGINT");
    case SqlKind::Float32: return QStringLiteral("REAL");
    case SqlKind::Float64: return QStringLiteral("FLOAT");
    case SqlKind::Currency: return QStringLiteral("DECIMAL(19,4)");
    case SqlKind::DateTime: break;
    }
    throw std::logic_error("a date and time passes as a value of its own statement");
}

void appendJsonText(QString& out, const QString& text) {
    out += u'"';
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u'"' || code == u'\\') {
            out += u'\\';
            out += character;
        } else if (code < 0x20) {
            out += QStringLiteral("\\u%1").arg(static_cast<int>(code), 4, 16, QLatin1Char('0'));
        } else {
            out += character;
        }
    }
    out += u'"';
}

/// A text in a row in an array's element: `"` and `\` are `\\\"` and `\\\\`, the row's quotes `\"`.
void appendRecordText(QString& out, const QString& text) {
    out += QLatin1String("\\\"");
    if (!text.contains(u'"') && !text.contains(u'\\')) {
        out += text;
    } else {
        for (const QChar character : text) {
            if (character == u'"' || character == u'\\') out += QLatin1String("\\\\\\");
            out += character;
        }
    }
    out += QLatin1String("\\\"");
}

/// A real number as the shortest text that reads back as the same number; the names of the values that are no
/// number as the server reads them, in JSON a text.
template <class Real>
void appendReal(QString& out, Real value, bool json) {
    if (std::isnan(value)) {
        out += json ? QLatin1String("\"NaN\"") : QLatin1String("NaN");
    } else if (std::isinf(value)) {
        const QLatin1String name = value < 0 ? QLatin1String("-Infinity") : QLatin1String("Infinity");
        out += json ? "\"" + name + "\"" : QString(name);
    } else {
        char digits[32];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
        out += QLatin1String(digits, written.ptr);
    }
}

void appendWhole(QString& out, long long value) {
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    out += QLatin1String(digits, written.ptr);
}

} // namespace

QString insertStatement(SqlDialect dialect, const std::string& table, const std::vector<PlainColumn>& columns) {
    QStringList names;
    QStringList keys;
    QStringList typed;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names << QString::fromStdString(columns[i].name);
        keys << key(i);
        typed << key(i) + " " + jsonType(columns[i]);
    }
    const QString into = QString::fromStdString(table);
    if (dialect == SqlDialect::PostgreSql) {
        return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM unnest(CAST(? AS %1[]))").arg(into, names.join(", "));
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM OPENJSON(?) WITH (%4)")
        .arg(into, names.join(", "), keys.join(", "), typed.join(", "));
}

QString columnNamesQuery(SqlDialect dialect) {
    if (dialect == SqlDialect::SqlServer)
        return QStringLiteral("SELECT name FROM sys.columns WHERE object_id = OBJECT_ID(?) ORDER BY column_id");
    return QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = CAST(CAST(? AS TEXT) AS regclass) "
                          "AND attnum > 0 AND NOT attisdropped ORDER BY attnum");
}

std::optional<std::vector<std::optional<std::size_t>>> tableOrder(const std::vector<PlainColumn>& columns,
                                                                  const QStringList& names, std::string& missing) {
    std::vector<std::optional<std::size_t>> order(static_cast<std::size_t>(names.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const QString name = QString::fromStdString(columns[c].name);
        const auto at = std::ranges::find_if(
            names, [&name](const QString& named) { return named.compare(name, Qt::CaseInsensitive) == 0; });
        if (at == names.end()) {
            missing = columns[c].name;
            return std::nullopt;
        }
        order[static_cast<std::size_t>(at - names.begin())] = c;
    }
    return order;
}

RowsText::RowsText(SqlDialect dialect, std::vector<PlainColumn> columns, std::vector<std::optional<std::size_t>> order)
    : dialect_(dialect), columns_(std::move(columns)), order_(std::move(order)), texts_(columns_.size()) {
    for (std::size_t i = 0; i < columns_.size(); ++i) keys_.push_back("\"" + key(i) + "\":");
    clear();
}

std::optional<std::string> RowsText::add(std::span<const QVariant> values) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const PlainColumn& column = columns_[i];
        if (column.kind != SqlKind::Text && column.kind != SqlKind::Currency) continue;
        QString text = values[i].toString();
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        if (nul >= 0) text.truncate(nul);
        if (column.kind == SqlKind::Text &&
            static_cast<std::size_t>(text.size()) > std::max<std::size_t>(column.width, 1))
            return "the text \"" + fromQString(text) + "\" is longer than the " + std::to_string(column.width) +
                   " characters of its column";
        texts_[i] = std::move(text);
    }
    if (dialect_ == SqlDialect::PostgreSql)
        addRecord(texts_, values);
    else
        addJson(texts_, values);
    ++rows_;
    return std::nullopt;
}

void RowsText::addJson(const std::vector<QString>& texts, std::span<const QVariant> values) {
    text_ += rows_ > 0 ? QLatin1String(",{") : QLatin1String("{");
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) text_ += u',';
        text_ += keys_[i];
        switch (columns_[i].kind) {
        case SqlKind::Text:
        case SqlKind::Currency: appendJsonText(text_, texts[i]); break;
        case SqlKind::Int16:
        case SqlKind::Int32: appendWhole(text_, values[i].toLongLong()); break;
        case SqlKind::Float32: appendReal(text_, static_cast<float>(values[i].toDouble()), true); break;
        case SqlKind::Float64: appendReal(text_, values[i].toDouble(), true); break;
        case SqlKind::DateTime: throw std::logic_error("a date and time passes as a value of its own statement");
        }
    }
    text_ += u'}';
}

void RowsText::addRecord(const std::vector<QString>& texts, std::span<const QVariant> values) {
    // A row in the quotes of an array's element: each quote and backslash of the row's own text has a backslash
    // before it. Every text is in the row's quotes, so that an empty one is no Null.
    text_ += rows_ > 0 ? QLatin1String(",\"(") : QLatin1String("\"(");
    for (std::size_t place = 0; place < order_.size(); ++place) {
        if (place > 0) text_ += u',';
        if (!order_[place]) continue;
        const std::size_t i = *order_[place];
        // A text that a row kept in a number column, which another program made a text, goes back as it came.
        if (columns_[i].kind != SqlKind::Text && columns_[i].kind != SqlKind::Currency &&
            values[i].typeId() == QMetaType::QString) {
            appendRecordText(text_, values[i].toString());
            continue;
        }
        switch (columns_[i].kind) {
        case SqlKind::Text: appendRecordText(text_, texts[i]); break;
        case SqlKind::Currency: text_ += texts[i]; break;
        case SqlKind::Int16:
        case SqlKind::Int32: appendWhole(text_, values[i].toLongLong()); break;
        case SqlKind::Float32: appendReal(text_, static_cast<float>(values[i].toDouble()), false); break;
        case SqlKind::Float64: appendReal(text_, values[i].toDouble(), false); break;
        case SqlKind::DateTime: throw std::logic_error("a date and time passes as a value of its own statement");
        }
    }
    text_ += QLatin1String(")\"");
}

const QString& RowsText::text() {
    text_ += dialect_ == SqlDialect::PostgreSql ? u'}' : u']';
    return text_;
}

void RowsText::clear() {
    // The text keeps its room for the next rows.
    text_.resize(0);
    text_ += dialect_ == SqlDialect::PostgreSql ? u'{' : u'[';
    rows_ = 0;
}

namespace {

/// The characters that a text of `width` is fetched up to.
std::size_t fetchedWidth(const PlainColumn& column, std::size_t longestText) {
    return std::max(column.width, longestText);
}

/// Of a number in the server's text of a row: a decimal of 19 digits with its sign and point is the longest.
constexpr std::size_t numberWidth = 32;

} // namespace

QString rowTextQuery(const std::string& table, const std::vector<PlainColumn>& columns, const QString& where,
                     bool ordered, std::size_t longestText, bool withVersion) {
    QStringList values;
    for (const PlainColumn& column : columns) {
        const QString name = QString::fromStdString(column.name);
        values << (column.kind == SqlKind::Text
                       ? QStringLiteral("LEFT(%1, %2)").arg(name).arg(fetchedWidth(column, longestText))
                       : name);
    }
    return QStringLiteral("SELECT CAST(ROW(%1) AS TEXT)%2 FROM %3 WHERE %4%5")
        .arg(values.join(", "), withVersion ? QStringLiteral(", CAST(xmin AS TEXT)") : QString(),
             QString::fromStdString(table), where, ordered ? QStringLiteral(" ORDER BY line") : QString());
}

std::size_t rowTextWidth(const std::vector<PlainColumn>& columns, std::size_t longestText) {
    // Parentheses and commas, and a text in quotes with each quote and backslash doubled.
    std::size_t width = columns.size() + 1;
    for (const PlainColumn& column : columns)
        width += column.kind == SqlKind::Text ? 2 * fetchedWidth(column, longestText) + 2 : numberWidth;
    return width;
}

namespace {

/// A whole number of decimal digits, with a minus sign before them or none, of no more than 18 digits.
std::optional<qlonglong> wholeOf(QStringView field) {
    const bool negative = !field.isEmpty() && field.front() == u'-';
    const QStringView digits = negative ? field.sliced(1) : field;
    if (digits.isEmpty() || digits.size() > 18) return std::nullopt;
    qlonglong number = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9') return std::nullopt;
        number = number * 10 + (digit.unicode() - u'0');
    }
    return negative ? -number : number;
}

std::optional<QVariant> numberOf(const PlainColumn& column, QStringView field) {
    switch (column.kind) {
    case SqlKind::Text:
    case SqlKind::Currency: break;
    case SqlKind::Int16:
    case SqlKind::Int32: {
        const std::optional<qlonglong> number = wholeOf(field);
        return number ? std::optional<QVariant>(*number) : std::nullopt;
    }
    case SqlKind::Float32:
    case SqlKind::Float64: {
        // A whole number is read at once; a minus sign may stand before a zero that keeps it. An empty field, which
        // only a text in quotes gives, is no number.
        if (field.isEmpty()) return std::nullopt;
        if (const std::optional<qlonglong> whole =
                field.size() < 16 && field.front() != u'-' ? wholeOf(field) : std::nullopt)
            return static_cast<double>(*whole);
        if (field == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
        if (field == QLatin1String("Infinity")) return std::numeric_limits<double>::infinity();
        if (field == QLatin1String("-Infinity")) return -std::numeric_limits<double>::infinity();
        bool ok = false;
        const double number = field.toDouble(&ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    case SqlKind::DateTime: break;
    }
    return std::nullopt;
}

/// A number where the column holds one. Another program may have made a number column a text and written anything
/// in it: what is no number comes as the text, which its field then does not take.
QVariant valueOf(const PlainColumn& column, QStringView field) {
    if (column.kind == SqlKind::Text || column.kind == SqlKind::Currency) return field.toString();
    std::optional<QVariant> number = numberOf(column, field);
    return number ? std::move(*number) : QVariant(field.toString());
}

} // namespace

bool parseRowText(QStringView row, const std::vector<PlainColumn>& columns, std::vector<QVariant>& values) {
    values.clear();
    if (row.size() < 2 || row.front() != u'(' || row.back() != u')') return false;
    const QChar* at = row.data() + 1;
    const QChar* const end = row.data() + row.size() - 1;
    QString unescaped;
    while (true) {
        if (values.size() == columns.size()) return false;
        QStringView field;
        bool quoted = false;
        if (at < end && *at == u'"') {
            // In quotes a quote is doubled and a backslash comes before the character that it keeps.
            quoted = true;
            const QChar* const first = ++at;
            while (at < end && *at != u'"' && *at != u'\\') ++at;
            if (at < end && *at == u'"' && (at + 1 == end || at[1] != u'"')) {
                field = QStringView(first, at);
            } else {
                unescaped = QString(first, at - first);
                while (true) {
                    if (at == end) return false;
                    if (*at == u'\\') {
                        if (++at == end) return false;
                        unescaped += *at++;
                    } else if (*at == u'"') {
                        if (at + 1 == end || at[1] != u'"') break;
                        unescaped += u'"';
                        at += 2;
                    } else {
                        unescaped += *at++;
                    }
                }
                field = unescaped;
            }
            ++at; // the closing quote
            if (at < end && *at != u',') return false;
        } else {
            const QChar* const first = at;
            while (at < end && *at != u',') {
                if (*at == u'"' || *at == u'\\') return false;
                ++at;
            }
            field = QStringView(first, at);
        }
        if (field.isEmpty() && !quoted)
            values.emplace_back();
        else
            values.push_back(valueOf(columns[values.size()], field));
        if (at == end) break;
        ++at; // the comma
    }
    return values.size() == columns.size();
}

} // namespace torvik::rowText
