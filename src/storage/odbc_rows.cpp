#include "storage/odbc_rows.h"

#include "platform/qt_text.h"
#include "storage/sql_session.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace torvik {
namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver takes texts in UTF-16");

/// A decimal text of the widest currency amount, with its sign and point.
constexpr std::size_t decimalWidth = 32;
constexpr SQLULEN rowsPerBlock = 512;
/// A block of rows takes no more than this many bytes.
constexpr std::size_t blockBytes = 2 << 20;

/// A text as ODBC's calls take it. They declare their input texts without const, and never write to them.
SQLWCHAR* odbcText(const QString& text) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the driver only reads the text
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

/// The reasons that the driver gives for what failed on `handle`.
std::string diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::string text;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN got = SQLGetDiagRecW(type, handle, record, state, &native, message,
                                             static_cast<SQLSMALLINT>(std::size(message)), &length);
        if (!SQL_SUCCEEDED(got)) break;
        const auto size = std::min<qsizetype>(length, static_cast<qsizetype>(std::size(message)) - 1);
        const QString reason = QString::fromUtf16(reinterpret_cast<const char16_t*>(message), size).trimmed();
        if (reason.isEmpty()) continue;
        if (!text.empty()) text += " ";
        text += fromQString(reason);
    }
    return text.empty() ? "the database gave no reason" : text;
}

/// A statement of its own on the session's connection, freed when it is done with.
class Statement {
public:
    explicit Statement(SqlSession& session) : session_(session) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, session.odbcConnection(), &handle_))) {
            handle_ = SQL_NULL_HSTMT;
            session.fail(diagnostics(SQL_HANDLE_DBC, session.odbcConnection()));
        }
    }
    ~Statement() {
        if (handle_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    SQLHSTMT handle() const { return handle_; }

    /// Fails the session unless `result` is a success.
    void check(SQLRETURN result) const {
        if (!SQL_SUCCEEDED(result)) session_.fail(diagnostics(SQL_HANDLE_STMT, handle_));
    }

    void prepare(const QString& text) const {
        check(SQLPrepareW(handle_, odbcText(text), static_cast<SQLINTEGER>(text.size())));
    }

    void execute() const {
        const SqlSession::Running running(session_, handle_);
        check(SQLExecute(handle_));
    }

private:
    SqlSession& session_;
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

/// The bytes of UTF-8 that a character of UTF-16 takes at most.
constexpr std::size_t mostBytesPerCharacter = 3;

/// The characters that a buffer of `kind` holds, without its closing NUL, or the bytes of one fetched as bytes; 0 for
/// a number.
std::size_t textCapacity(const SqlCell& cell) {
    switch (cell.kind) {
    case SqlKind::Text: return std::max(cell.width, fetchedTextWidth) * (cell.bytes ? mostBytesPerCharacter : 1);
    case SqlKind::Currency: return decimalWidth;
    case SqlKind::Int16:
    case SqlKind::Int32:
    case SqlKind::Float32:
    case SqlKind::Float64: return 0;
    case SqlKind::DateTime: break;
    }
    throw std::logic_error("a date and time passes as a value of its own statement");
}

/// The values of one cell in `count` fetched rows, each in the type of the cell's kind, and their lengths or Null
/// marks.
struct Column {
    Column(const SqlCell& shape, std::size_t count) : cell(shape), capacity(textCapacity(shape)), lengths(count) {
        if (cell.bytes)
            bytes.resize(count * capacity);
        else if (capacity > 0)
            texts.resize(count * (capacity + 1));
        else if (cell.kind == SqlKind::Float32 || cell.kind == SqlKind::Float64)
            reals.resize(count);
        else
            wholes.resize(count);
    }

    SQLSMALLINT cType() const {
        if (cell.bytes) return SQL_C_BINARY;
        if (capacity > 0) return SQL_C_WCHAR;
        return reals.empty() ? SQL_C_SBIGINT : SQL_C_DOUBLE;
    }
    SQLPOINTER at(std::size_t row) {
        if (cell.bytes) return &bytes[row * capacity];
        if (capacity > 0) return &texts[row * (capacity + 1)];
        if (!reals.empty()) return &reals[row];
        return &wholes[row];
    }
    SQLLEN elementSize() const {
        if (cell.bytes) return static_cast<SQLLEN>(capacity);
        if (capacity > 0) return static_cast<SQLLEN>((capacity + 1) * sizeof(SQLWCHAR));
        return reals.empty() ? static_cast<SQLLEN>(sizeof(SQLBIGINT)) : static_cast<SQLLEN>(sizeof(double));
    }

    SqlCell cell;
    std::size_t capacity;
    std::vector<SQLWCHAR> texts;
    std::vector<char> bytes;
    std::vector<double> reals;
    /// In 64 bits, so that a value too large for its field is seen.
    std::vector<SQLBIGINT> wholes;
    std::vector<SQLLEN> lengths;
};

} // namespace

struct TextStatement::Buffers {
    Statement statement;
    SQLLEN length = 0;
};

TextStatement::TextStatement(SqlSession& session, const QString& statement)
    : buffers_(new Buffers{Statement(session), 0}) {
    buffers_->statement.prepare(statement);
}

TextStatement::~TextStatement() = default;

void TextStatement::run(const QString& value) {
    Buffers& b = *buffers_;
    const SQLHSTMT handle = b.statement.handle();
    const auto characters = static_cast<SQLULEN>(std::max<qsizetype>(value.size(), 1));
    b.length = static_cast<SQLLEN>(static_cast<std::size_t>(value.size()) * sizeof(SQLWCHAR));
    b.statement.check(SQLBindParameter(handle, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WLONGVARCHAR, characters, 0,
                                       odbcText(value), b.length, &b.length));
    b.statement.execute();
    SQLFreeStmt(handle, SQL_CLOSE);
}

struct RowFetch::Buffers {
    Statement statement;
    std::vector<Column> columns;
    std::vector<SQLWCHAR> keyTexts;
    std::vector<SQLINTEGER> keyWholes;
    std::vector<SQLLEN> keyLengths;
    SQLULEN fetched = 0;
    bool done = false;
    SQLULEN rows = rowsPerBlock;
};

RowFetch::RowFetch(SqlSession& session, const QString& statement, const QVariantList& values,
                   const std::vector<SqlCell>& cells)
    : buffers_(new Buffers{Statement(session), {}, {}, {}, {}, 0, false, rowsPerBlock}) {
    Buffers& b = *buffers_;
    const SQLHSTMT handle = b.statement.handle();
    std::size_t rowBytes = 0;
    for (const SqlCell& cell : cells)
        rowBytes +=
            (cell.bytes ? textCapacity(cell) : (textCapacity(cell) + 1) * sizeof(SQLWCHAR)) + 2 * sizeof(SQLLEN);
    b.rows = std::clamp<SQLULEN>(blockBytes / std::max<std::size_t>(rowBytes, 1), 1, rowsPerBlock);
    b.statement.check(
        SQLSetStmtAttr(handle, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0));
    b.statement.check(
        SQLSetStmtAttr(handle, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0));
    // The row count goes in the pointer's place, as ODBC passes every whole-number attribute.
    b.statement.check(SQLSetStmtAttr(handle, SQL_ATTR_ROW_ARRAY_SIZE,
                                     reinterpret_cast<SQLPOINTER>(b.rows), // NOLINT(performance-no-int-to-ptr)
                                     0));
    b.statement.check(SQLSetStmtAttr(handle, SQL_ATTR_ROWS_FETCHED_PTR, &b.fetched, 0));
    b.statement.prepare(statement);

    // The keys stay where they are bound until the statement has run.
    std::vector<QString> texts;
    std::size_t textSize = 0;
    for (const QVariant& value : values) {
        if (value.typeId() != QMetaType::QString) continue;
        texts.push_back(value.toString());
        textSize += static_cast<std::size_t>(texts.back().size()) + 1;
    }
    b.keyTexts.resize(textSize);
    b.keyWholes.resize(static_cast<std::size_t>(values.size()));
    b.keyLengths.resize(static_cast<std::size_t>(values.size()));
    std::size_t textAt = 0;
    std::size_t nextText = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const auto marker = static_cast<SQLUSMALLINT>(i + 1);
        if (values[i].typeId() == QMetaType::QString) {
            const QString& text = texts[nextText++];
            const auto length = static_cast<std::size_t>(text.size());
            std::memcpy(&b.keyTexts[textAt], text.utf16(), length * sizeof(SQLWCHAR));
            b.keyLengths[at] = static_cast<SQLLEN>(length * sizeof(SQLWCHAR));
            b.statement.check(SQLBindParameter(
                handle, marker, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, std::max<std::size_t>(length, 1), 0,
                &b.keyTexts[textAt], static_cast<SQLLEN>((length + 1) * sizeof(SQLWCHAR)), &b.keyLengths[at]));
            textAt += length + 1;
        } else {
            bool whole = false;
            b.keyWholes[at] = values[i].toInt(&whole);
            if (!whole) throw std::logic_error("a query's key is a text or a whole number");
            b.statement.check(SQLBindParameter(handle, marker, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                               &b.keyWholes[at], 0, &b.keyLengths[at]));
        }
    }
    b.statement.execute();

    b.columns.reserve(cells.size());
    for (const SqlCell& cell : cells) b.columns.emplace_back(cell, b.rows);
    for (std::size_t c = 0; c < b.columns.size(); ++c) {
        Column& column = b.columns[c];
        b.statement.check(SQLBindCol(handle, static_cast<SQLUSMALLINT>(c + 1), column.cType(), column.at(0),
                                     column.elementSize(), column.lengths.data()));
    }
}

RowFetch::~RowFetch() = default;

bool RowFetch::next() {
    Buffers& b = *buffers_;
    if (b.done) return false;
    const SQLRETURN result = SQLFetch(b.statement.handle());
    if (result == SQL_NO_DATA) {
        b.done = true;
        b.fetched = 0;
        return false;
    }
    // A text cut short at the buffer's end is a success with a note.
    b.statement.check(result);
    return b.fetched > 0;
}

std::size_t RowFetch::rows() const {
    return static_cast<std::size_t>(buffers_->fetched);
}

QVariant RowFetch::value(std::size_t row, std::size_t cell) const {
    Column& column = buffers_->columns[cell];
    const SQLLEN length = column.lengths[row];
    if (length == SQL_NULL_DATA) return {};
    if (column.capacity > 0) {
        const std::size_t characters =
            length == SQL_NO_TOTAL ? column.capacity
                                   : std::min(static_cast<std::size_t>(length) / sizeof(SQLWCHAR), column.capacity);
        const QString text =
            QString::fromUtf16(static_cast<const char16_t*>(column.at(row)), static_cast<qsizetype>(characters));
        return text;
    }
    if (!column.reals.empty()) return column.reals[row];
    return static_cast<qlonglong>(column.wholes[row]);
}

QByteArray RowFetch::bytes(std::size_t row, std::size_t cell) const {
    Column& column = buffers_->columns[cell];
    if (!column.cell.bytes) throw std::logic_error("the cell is not fetched as bytes");
    const SQLLEN length = column.lengths[row];
    if (length == SQL_NULL_DATA) return {};
    // Bytes cut short at the buffer's end are given as far as they came.
    const std::size_t size =
        length == SQL_NO_TOTAL ? column.capacity : std::min(static_cast<std::size_t>(length), column.capacity);
    return {static_cast<const char*>(column.at(row)), static_cast<qsizetype>(size)};
}

} // namespace torvik
