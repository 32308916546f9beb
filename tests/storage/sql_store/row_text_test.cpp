/*
 * Checks the texts in which table rows travel to and from the two SQL servers. One insert
 * statement takes its rows through a single parameter, and RowsText builds that parameter row by
 * row: a JSON array for SQL Server, an array of row texts for PostgreSQL. For PostgreSQL,
 * tableOrder first fits the columns to the order of the table. In the other direction,
 * parseRowText splits the text of one row into values typed by the same columns.
 */
#include "storage/row_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace torvik::rowText {
namespace {

// The 8 is the limit of mark in characters: it becomes NVARCHAR(8) in the statement, and the
// refusal of a longer text rests on it.
const std::vector<PlainColumn> parts = {
    {"line", SqlKind::Int32}, {"mark", SqlKind::Text, 8}, {"price", SqlKind::Currency}, {"factor", SqlKind::Float32}};

// The values must stand in the order of parts; an empty QVariant stands for a Null.
std::vector<QVariant> row(QVariant line, QVariant mark, QVariant price, QVariant factor) {
    return {std::move(line), std::move(mark), std::move(price), std::move(factor)};
}

TEST(RowTexts, SqlServerUnpacksAJsonArrayOfTheRowsIntoTheColumnsTypes) {
    EXPECT_EQ(insertStatement(SqlDialect::SqlServer, "Parts", parts),
              "INSERT INTO Parts (line, mark, price, factor) SELECT c0, c1, c2, c3 FROM OPENJSON(?) WITH "
              "(c0 BIGINT, c1 NVARCHAR(8), c2 DECIMAL(19,4), c3 REAL)");

    RowsText text(SqlDialect::SqlServer, parts, {});
    // add returns the message of a refusal, so false here means that the row was taken.
    EXPECT_FALSE(text.add(row(7, QString("a\"b\\c\x01"), "12.3400", 0.5)));
    // A null QString is written as an empty text, not as a Null. JSON has no number for NaN, so it
    // goes as a quoted word.
    EXPECT_FALSE(text.add(row(-1, QString(), "-0.0100", std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(text.text(), R"([{"c0":7,"c1":"a\"b\\c\u0001","c2":"12.3400","c3":0.5},)"
                           R"({"c0":-1,"c1":"","c2":"-0.0100","c3":"NaN"}])");
}

TEST(RowTexts, PostgreSqlTakesAnArrayOfTheTablesOwnRowsInItsOrderOfColumns) {
    EXPECT_EQ(insertStatement(SqlDialect::PostgreSql, "Parts", parts),
              "INSERT INTO Parts (line, mark, price, factor) SELECT line, mark, price, factor FROM "
              "unnest(CAST(? AS Parts[]))");

    std::string missing;
    // MARK finds mark whatever its case. The column added has no value in parts, so its place in
    // the row stays empty, as in "(7,,".
    const auto order = tableOrder(parts, {"line", "added", "MARK", "price", "factor"}, missing);
    ASSERT_TRUE(order);
    RowsText text(SqlDialect::PostgreSql, parts, *order);
    EXPECT_FALSE(text.add(row(7, QString("a\"b\\c"), "12.3400", 0.1)));
    EXPECT_FALSE(text.add(row(0, QString(), "0.0000", -std::numeric_limits<double>::infinity())));
    // Escaping happens twice. The row turns a"b\c into "a\"b\\c", and the array then puts a
    // backslash before each quote and backslash of that.
    EXPECT_EQ(text.text(), R"x({"(7,,\"a\\\"b\\\\c\",12.3400,0.1)","(0,,\"\",0.0000,-Infinity)"})x");

    EXPECT_FALSE(tableOrder(parts, {"line", "mark", "price"}, missing));
    EXPECT_EQ(missing, "factor");
}

TEST(RowTexts, ATextLongerThanItsColumnIsRefusedAndATextEndsAtANul) {
    RowsText text(SqlDialect::PostgreSql, parts, {0, 1, 2, 3});
    EXPECT_EQ(text.add(row(1, QString("123456789"), "0.0000", 0.0)),
              "the text \"123456789\" is longer than the 8 characters of its column");
    // The length 11 is passed so that the NUL gets into the string. The text is cut to AB before
    // it is measured, or its 11 characters would be refused.
    EXPECT_FALSE(text.add(row(1, QString::fromUtf16(u"AB\0CDEFGHIJ", 11), "0.0000", 0.0)));
    // The refused row has left nothing behind.
    EXPECT_EQ(text.text(), R"x({"(1,\"AB\",0.0000,0)"})x");
}

TEST(RowTexts, TheServersTextOfARowGivesEachValueAsItsColumnIsFetched) {
    struct Case {
        const char* name;
        QString text;
        std::vector<QVariant> values;
    };
    const Case cases[] = {
        {"quotes doubled and backslashes escaped", R"x((7,"a""b\\c",12.3400,0.5))x",
         row(qlonglong{7}, QString(R"x(a"b\c)x"), QString("12.3400"), 0.5)},
        {"empty in quotes is a text, empty alone a Null", R"x((,"",,))x", row({}, QString(""), {}, {})},
        {"a word that is no Null, a negative zero", "(-12,NULL,-0.0100,-0)",
         row(qlonglong{-12}, QString("NULL"), QString("-0.0100"), -0.0)},
        {"commas and brackets in quotes", R"x((1,"(a,b)",0.0000,1e-05))x",
         row(qlonglong{1}, QString("(a,b)"), QString("0.0000"), 1e-05)},
    };
    // The vector is reused, so parseRowText must replace the values of the row before, not append
    // to them.
    std::vector<QVariant> values;
    for (const Case& c : cases) {
        ASSERT_TRUE(parseRowText(c.text, parts, values)) << c.name;
        EXPECT_EQ(values, c.values) << c.name;
    }
    // The sign needs its own check, since -0.0 equals 0.0 in a comparison; NaN needs one because
    // it equals nothing, itself included.
    ASSERT_TRUE(parseRowText(u"(1,x,0,-0)", parts, values));
    EXPECT_TRUE(std::signbit(values[3].toDouble()));
    ASSERT_TRUE(parseRowText(u"(1,x,0,NaN)", parts, values));
    EXPECT_TRUE(std::isnan(values[3].toDouble()));

    // In turn: a value too few, one too many, a quote left open, no opening bracket, no closing
    // one, and a quote opened inside a value and left open.
    for (const char16_t* broken : {u"(1,x,0)", u"(1,x,0,1,2)", u"(1,\"x,0,1)", u"1,x,0,1", u"(1,x,0,1", u"(1,x\",0,1)"})
        EXPECT_FALSE(parseRowText(QStringView(broken), parts, values)) << QString::fromUtf16(broken).toStdString();
}

// Another program made the number columns texts and wrote what is no number: each such value comes as its text,
// which its field will not take, and the values after it are read as they stand.
TEST(RowTexts, ATextWhereANumberStandsComesAsTheText) {
    const std::vector<PlainColumn> numbers = {
        {"estmult", SqlKind::Float32}, {"qty", SqlKind::Int32}, {"line", SqlKind::Int32}};
    struct Case {
        const char* name;
        QString text;
        std::vector<QVariant> values;
    };
    // Inside quotes a doubled quote is one quote, and commas and brackets end nothing: "("",1)"
    // gives (",1).
    const Case cases[] = {
        {"empty texts", R"x(("","",3))x", {QString(""), QString(""), qlonglong{3}}},
        {"a quote, a comma and brackets", R"x((1.5,"("",1)",3))x", {1.5, QString(R"x((",1))x"), qlonglong{3}}},
        {"brackets back to back", R"x((,"1)(2",3))x", {{}, QString("1)(2"), qlonglong{3}}},
        {"a word, and digits past 64 bits",
         "(one,99999999999999999999,3)",
         {QString("one"), QString("99999999999999999999"), qlonglong{3}}},
    };
    std::vector<QVariant> values;
    for (const Case& c : cases) {
        ASSERT_TRUE(parseRowText(c.text, numbers, values)) << c.name;
        EXPECT_EQ(values, c.values) << c.name;
    }
}

// A text that a row kept in such a column goes back into it as a text, so that it is what the row held.
TEST(RowTexts, AKeptTextGoesBackIntoItsNumberColumnAsATextAndANumberAsANumber) {
    const std::vector<PlainColumn> columns = {{"qty", SqlKind::Int32}, {"estmult", SqlKind::Float32}};
    RowsText text(SqlDialect::PostgreSql, columns, {0, 1});
    ASSERT_FALSE(text.add(std::vector<QVariant>{QString(R"x((",1))x"), QString("")}));
    // The quantity is past the 32-bit range, yet an Int32 column writes it whole.
    ASSERT_FALSE(text.add(std::vector<QVariant>{qlonglong{5'000'000'000}, 1.5}));
    // The empty text keeps its quotes, because an empty place without them would be read as a
    // Null.
    EXPECT_EQ(text.text(), QString(R"x({"(\"(\\\",1)\",\"\")","(5000000000,1.5)"})x"));
}

} // namespace
} // namespace torvik::rowText
