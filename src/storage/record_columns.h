#pragma once

#include "core/records/barline_record.h"
#include "core/records/job_record.h"
#include "core/records/material_record.h"
#include "core/records/record_rules.h"
#include "core/records/release_record.h"

#include <QVariant>

#include <functional>
#include <string>
#include <vector>

namespace torvik {

/// What a column holds, which also decides its type in the schema.
enum class SqlKind : std::uint8_t { Text, Int16, Int32, Float32, Float64, Currency, DateTime };

/// How a text column comes back into its field. Other programs edit the tables, so some columns are trimmed.
enum class ReadRule : std::uint8_t { NotRead, Trimmed, Plain };

/// The values of a row that do not come from its record.
struct RowKeys {
    std::int32_t line = 0;
    std::int32_t kind = 0;
    std::string key;
};

/// One column of a table and the field that it stores.
template <class Record>
struct SqlColumn {
    std::string name;
    SqlKind kind = SqlKind::Text;
    std::size_t width = 0; ///< Of a text.
    ReadRule read = ReadRule::Plain;
    std::function<QVariant(const Record&, const RowKeys&)> value;
    /// False when the value does not fit the field, which then keeps what it held. Empty for a column not read.
    std::function<bool(Record&, const QVariant&)> take;
};

/// A table as this program reads and writes it: the columns in the order in which a row is filled.
template <class Record>
struct SqlTable {
    std::string name;
    std::vector<SqlColumn<Record>> columns;
};

SqlTable<JobRecord> jobsTable();
SqlTable<ReleaseRecord> releasesTable();
SqlTable<BarlineRecord> barlinesTable();
SqlTable<MaterialRecord> materialsTable();

/// The tables that have no record of their own, for the schema.
struct PlainColumn {
    std::string name;
    SqlKind kind;
    std::size_t width = 0;
};
struct PlainTable {
    std::string name;
    std::vector<PlainColumn> columns;
};
std::vector<PlainTable> allTables();

enum class SqlDialect : std::uint8_t { SqlServer, PostgreSql };

/// The statements that make the seven tables, for a database administrator; the program never runs them on its own.
std::string schemaScript(SqlDialect dialect);

} // namespace torvik
