#include "core/files/storage_mode_store.h"

#include "core/files/rows_beside_files.h"
#include "core/lines/line_lists.h"
#include "core/numbers/rounding.h"
#include "core/records/record_fields.h"
#include "core/records/record_rules.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <type_traits>
#include <utility>

// Where the files stand apart from the rows: the store's comparisons of a bar list, the job master and a job's
// releases with their files.

namespace torvik {
using namespace rowsBesideFiles;
namespace {

template <std::size_t N>
void keepAsARowDoes(FixedText<N>& text) {
    text = storedText(text.raw());
}
void keepAsARowDoes(auto&) {}

/// The bar lines of a list as its rows keep them, and give them back: those with a size, their texts without double
/// quotes or blanks at their ends, and without the fields that no column holds or the numbers that rows keep with
/// gaps.
std::vector<BarlineRecord> asRowsKeepThem(std::span<const BarlineRecord> lines) {
    std::vector<BarlineRecord> kept;
    for (BarlineRecord line : lines) {
        if (!keepsItsSize(line)) continue;
        forEachField(line, [](std::string_view column, auto& field) {
            if (column.empty() || column == "line")
                field = std::remove_cvref_t<decltype(field)>{};
            else
                keepAsARowDoes(field);
        });
        kept.push_back(line);
    }
    return kept;
}

template <std::size_t N>
std::string asARowKeepsIt(const FixedText<N>& text) {
    return storedText(text.raw());
}
std::string asARowKeepsIt(std::integral auto number) {
    return std::to_string(number);
}
template <class Field, std::size_t N>
std::string asARowKeepsIt(const std::array<Field, N>& fields) {
    std::vector<std::string> each;
    each.reserve(N);
    for (const Field& field : fields) each.push_back(asARowKeepsIt(field));
    return join(each, "\n");
}

/// The columns of a job's or release's row whose value differs from the file's line, as rows keep them: the weights,
/// which each save of a list works out again, and what no column holds are left aside.
template <class Record>
std::vector<std::string> columnsApart(Record row, Record line) {
    if constexpr (std::is_same_v<Record, ReleaseRecord>) {
        normalizeRelease(row);
        normalizeRelease(line);
    }
    std::vector<std::pair<std::string, std::string>> kept;
    forEachField(std::as_const(row), [&](std::string_view column, const auto& field) {
        if (!column.empty() && column != "weighttotals") kept.emplace_back(column, asARowKeepsIt(field));
    });
    std::vector<std::string> apart;
    std::size_t at = 0;
    forEachField(std::as_const(line), [&](std::string_view column, const auto& field) {
        if (column.empty() || column == "weighttotals") return;
        if (kept[at].second != asARowKeepsIt(field)) apart.push_back(kept[at].first);
        ++at;
    });
    return apart;
}

template <class Field>
void keepTheLinesBytes(Field& field, const Field& held) {
    if (asARowKeepsIt(field) == asARowKeepsIt(held)) field = held;
}
template <class Field, std::size_t N>
void keepTheLinesBytes(std::array<Field, N>& fields, const std::array<Field, N>& held) {
    for (std::size_t at = 0; at < N; ++at) keepTheLinesBytes(fields[at], held[at]);
}

/// A row in its file's line: what only the file keeps, and each field that agrees with the line as rows keep it, as
/// the line holds it, so that only what the row changed differs from the line's bytes.
template <class Record>
Record asTheLineHoldsIt(const Record& row, const Record& line) {
    Record filed = withWhatOnlyTheFileKeeps(row, line);
    std::size_t at = 0;
    forEachField(filed, [&](std::string_view, auto& field) {
        std::size_t each = 0;
        forEachField(line, [&](std::string_view, const auto& held) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::remove_cvref_t<decltype(held)>>)
                if (each == at) keepTheLinesBytes(field, held);
            ++each;
        });
        ++at;
    });
    return filed;
}

template <class Record, class Number, class LastUsed>
std::optional<RecordsApartFromFile<Record>> apartFromFile(std::vector<Record> rows, std::vector<Record> filed,
                                                          Number number, LastUsed lastUsed) {
    RecordsApartFromFile<Record> records{std::move(rows), std::move(filed), {}, {}};
    for (const Record& row : records.rows) {
        if ((row.*number).blank()) continue;
        const auto line = std::ranges::find_if(records.filed, [&](const Record& each) {
            return sameText((each.*number).trimmed(), (row.*number).trimmed());
        });
        if (line == records.filed.end()) continue;
        std::vector<std::string> columns = columnsApart(row, *line);
        if (!columns.empty()) records.apart.push_back({(row.*number).trimmed(), std::move(columns)});
    }
    if (records.apart.empty()) return std::nullopt;
    records.rowsFiled = joined(records.filed, records.rows, number, lastUsed, asTheLineHoldsIt<Record>);
    return records;
}

} // namespace

template <class Read, class Unreadable>
auto StorageModeStore::filedUnlessUnreadable(const Read& read, const Unreadable& unreadable)
    -> decltype(unreadable(Error("", ""))) {
    try {
        return read();
    } catch (const WaitLeft&) {
        throw;
    } catch (const Error& failure) {
        // Where the mode reads the files, their failure is the list's; else the list opens as the mode reads it.
        if (readsBoth()) throw;
        return unreadable(failure);
    }
}

std::optional<ListApartFromFile> StorageModeStore::listApartFromFile(std::string_view path, const StoredBarList& read) {
    if (!settings_.edbInUse()) return std::nullopt;
    std::optional<StoredBarList> filed = filedUnlessUnreadable(
        [&] { return files_.loadBarList(path); }, [](const Error&) { return std::optional<StoredBarList>(); });
    // What was read is the rows, or with line 471, where they hold no lines, the file.
    if (!filed || asRowsKeepThem(read.lines) == asRowsKeepThem(filed->lines)) return std::nullopt;
    const int rowLines = holdsNoLines(read) ? 0 : countOf(read.lines);
    const int fileLines = static_cast<int>(std::ranges::count_if(filed->lines, holdsSomething));
    return ListApartFromFile{read, std::move(*filed), rowLines, fileLines};
}

template <class Record, class ReadFiled, class ReadRows, class Number, class LastUsed>
std::optional<RecordsApartFromFile<Record>> StorageModeStore::recordsApartFromFile(const ReadFiled& readFiled,
                                                                                   const ReadRows& readRows,
                                                                                   Number number, LastUsed lastUsed) {
    if (!settings_.edbInUse()) return std::nullopt;
    std::string unreadable;
    std::vector<Record> filed = filedUnlessUnreadable(readFiled, [&](const Error& failure) {
        unreadable = failure.cause().empty() ? failure.what() : failure.cause();
        return std::vector<Record>();
    });
    if (!unreadable.empty()) return RecordsApartFromFile<Record>{.unreadable = std::move(unreadable)};
    if (filed.empty()) return std::nullopt;
    return apartFromFile(readRows(), std::move(filed), number, lastUsed);
}

std::optional<RecordsApartFromFile<JobRecord>> StorageModeStore::jobsApartFromFile(ProgramMode mode) {
    return recordsApartFromFile<JobRecord>([&] { return files_.loadJobsIfKept(mode); },
                                           [&] { return database_.loadJobs(mode); }, &JobRecord::jobNumber,
                                           lastUsedJobLine);
}

std::optional<RecordsApartFromFile<ReleaseRecord>> StorageModeStore::releasesApartFromFile(std::string_view jobNumber) {
    return recordsApartFromFile<ReleaseRecord>([&] { return files_.loadReleases(jobNumber); },
                                               [&] { return database_.loadReleases(jobNumber); },
                                               &ReleaseRecord::releaseNumber, lastUsedRelLine);
}

} // namespace torvik
