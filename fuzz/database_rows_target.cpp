// A row as the database server hands it back, which other programs may have edited. The first line of the input picks
// the table (0 jobs, 1 releases, 2 bar lines, 3 materials); each further line is the next read column's value: "~"
// for NULL, "#" and a whole number, "." and a number, anything else a text. A value that a field takes must come back
// out of it as it goes in again: what the program writes, it reads the same.
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"
#include "platform/qt_text.h"
#include "storage/record_columns.h"

#include <cmath>

namespace torvik {
namespace {

QVariant valueOf(std::string_view line) {
    const QString text = toQString(line.empty() ? line : line.substr(1));
    if (line == "~") return {};
    if (line.starts_with('#')) return text.toLongLong();
    if (line.starts_with('.')) return text.toDouble();
    return toQString(line);
}

bool sameValue(const QVariant& one, const QVariant& other) {
    const auto isNan = [](const QVariant& value) {
        return value.typeId() == QMetaType::Double && std::isnan(value.toDouble());
    };
    return one == other || (isNan(one) && isNan(other));
}

template <class Record>
void readRow(const SqlTable<Record>& table, std::string_view input) {
    Record record;
    const RowKeys keys;
    for (const SqlColumn<Record>& column : table.columns) {
        if (!column.take) continue;
        if (input.empty()) break;
        if (!column.take(record, valueOf(takeUpTo('\n', input)))) continue;
        const QVariant written = column.value(record, keys);
        Record again = record;
        requireInvariant(column.take(again, written), "a field takes back what it wrote");
        requireInvariant(sameValue(column.value(again, keys), written), "a field writes what it read the same");
    }
}

void run(std::string_view input, const TestWorkstation&) {
    const std::string_view table = takeUpTo('\n', input);
    switch (table.empty() ? '0' : table.front()) {
    case '1': return readRow(releasesTable(), input);
    case '2': return readRow(barlinesTable(), input);
    case '3': return readRow(materialsTable(), input);
    default: return readRow(jobsTable(), input);
    }
}

std::vector<std::string> seeds(const TestWorkstation&) {
    std::vector<std::string> inputs;
    for (const char* table : {"0\n", "1\n", "2\n", "3\n"}) {
        inputs.push_back(std::string(table) + "1234\n HARBOR \n#5\n.12.5\n~\n#-1\n.1e300\n12.3456\n\"QUOTED\"\n");
        inputs.push_back(std::string(table) + "#70000\n.nan\n#2147483648\n" + std::string(300, 'X') + "\n");
    }
    return inputs;
}

} // namespace

FuzzTarget databaseRowsTarget() {
    return {"database_rows", run, seeds};
}

} // namespace torvik
