// A row as PostgreSQL hands a load its text, `(1234,"HARBOR BRIDGE",,12.5)`, of a table that other programs may have
// written. The first line picks the table (0 jobs, 1 releases, 2 bar lines, 3 materials); the rest is the row's text.
// It is read as a load reads it, into the record, and a release's row becomes its bar list's header as the load of a
// header makes it. A text that is read gives one value for each column; a value that its field does not take is
// a misfit of that column.
#include "core/records/record_rules.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"
#include "platform/qt_text.h"
#include "storage/table_reads.h"
#include "support/stored_release.h"

#include <algorithm>

namespace torvik {
namespace {

template <class Record>
QStringList namesOf(const SqlTable<Record>& table) {
    QStringList names;
    for (const SqlColumn<Record>& column : table.columns) names << QString::fromStdString(column.name);
    return names;
}

template <class Record>
void readRow(const SqlTable<Record>& table, std::string_view text, void (*asLoaded)(Record&)) {
    const auto columns = tableRows::readColumns(table, namesOf(table));
    const std::vector<PlainColumn> plain = tableRows::plainColumns(columns);
    std::vector<QVariant> values;
    if (!rowText::parseRowText(toQString(text), plain, values)) return;
    requireInvariant(values.size() == plain.size(), "a row that is read has a value for each column");
    Record record;
    std::vector<tableRows::Misfit> misfits;
    tableRows::takeRow(
        record, 0, columns, [&values](std::size_t i) -> const QVariant& { return values[i]; }, &misfits);
    for (const tableRows::Misfit& misfit : misfits) {
        requireInvariant(
            std::ranges::any_of(plain, [&](const PlainColumn& column) { return column.name == misfit.column; }),
            "a misfit names a column that was read");
    }
    asLoaded(record);
}

template <class Record>
void asItIs(Record&) {}

void run(std::string_view input, const TestWorkstation&) {
    const std::string_view table = takeUpTo('\n', input);
    switch (table.empty() ? '0' : table.front()) {
    case '1': return readRow(releasesTable(), input, normalizeRelease);
    case '2': return readRow(barlinesTable(), input, asItIs<BarlineRecord>);
    case '3': return readRow(materialsTable(), input, asItIs<MaterialRecord>);
    default: return readRow(jobsTable(), input, asItIs<JobRecord>);
    }
}

/// A record's row in the server's own form of a row's text: texts quoted, their quotes and backslashes doubled, and
/// Null as nothing.
template <class Record>
std::string rowTextOf(const SqlTable<Record>& table, const Record& record) {
    QStringList fields;
    for (const auto* column : tableRows::readColumns(table, namesOf(table))) {
        const QVariant value = column->value(record, {});
        if (value.isNull()) {
            fields << QString();
        } else if (value.typeId() == QMetaType::QString) {
            QString quoted = value.toString();
            quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\"\""));
            fields << u'"' + quoted + u'"';
        } else {
            fields << value.toString();
        }
    }
    return fromQString(u'(' + fields.join(u',') + u')');
}

std::vector<std::string> seeds(const TestWorkstation& starter) {
    const BarListHeader header = headerOfRelease("1234-1");
    std::vector<std::string> rows = {"0\n" + rowTextOf(jobsTable(), header.job),
                                     "1\n" + rowTextOf(releasesTable(), header.release)};
    for (const BarlineRecord& line : mixedSampleLines()) rows.push_back("2\n" + rowTextOf(barlinesTable(), line));
    const std::vector<MaterialRecord>& materials = starter.shop.materials.lines();
    for (std::size_t i = 0; i < std::min<std::size_t>(materials.size(), 3); ++i)
        rows.push_back("3\n" + rowTextOf(materialsTable(), materials[i]));
    rows.emplace_back("0\n(\"A \"\"B\"\" \\\\C\",,-0,1e300,NaN,-Infinity)");
    return rows;
}

} // namespace

FuzzTarget rowTextTarget() {
    return {"row_text", run, seeds};
}

} // namespace torvik
