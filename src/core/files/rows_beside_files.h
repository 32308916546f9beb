#pragma once

#include "core/files/data_store.h"
#include "core/text/text.h"

#include <algorithm>
#include <span>
#include <vector>

/// How a job's or release's row and a bar list's rows go together with their lines in the files, which keep what no
/// column holds.
namespace torvik::rowsBesideFiles {

/// A job as the database holds it, with what only the job master file keeps: its weights and the file's own marks.
JobRecord withWhatOnlyTheFileKeeps(JobRecord stored, const JobRecord& filed);
/// A release as the database holds it, with what only the release file keeps: its weights by size, under the totals
/// that the row holds, and the older forms of its numbers.
ReleaseRecord withWhatOnlyTheFileKeeps(ReleaseRecord stored, const ReleaseRecord& filed);
BarListHeader withWhatOnlyTheFileKeeps(const BarListHeader& stored, const BarListHeader& filed);

/// The files' list, each record that the database holds as it holds it, and then, in the first free lines, those that
/// only the database holds. Every write goes to the database, and the files only with line 470, so what the rows
/// hold is never older than the files; a save of the list writes every row back.
template <class Record, class Number, class LastUsed, class AsFiled>
std::vector<Record> joined(std::vector<Record> filed, const std::vector<Record>& stored, Number number,
                           LastUsed lastUsed, AsFiled asFiled) {
    for (const Record& record : stored) {
        if ((record.*number).blank()) continue;
        const auto same = std::ranges::find_if(
            filed, [&](const Record& each) { return sameText((each.*number).raw(), (record.*number).raw()); });
        if (same != filed.end()) {
            *same = asFiled(record, *same);
            continue;
        }
        const auto slot = static_cast<std::size_t>(lastUsed(std::span<const Record>(filed)));
        if (slot < filed.size())
            filed[slot] = record;
        else
            filed.push_back(record);
    }
    return filed;
}

template <class Record, class Number, class LastUsed>
std::vector<Record> joined(std::vector<Record> filed, const std::vector<Record>& stored, Number number,
                           LastUsed lastUsed) {
    return joined(std::move(filed), stored, number, lastUsed,
                  [](const Record& row, const Record& line) { return withWhatOnlyTheFileKeeps(row, line); });
}

/// A list read from rows that hold none of its lines has one cleared line.
bool holdsNoLines(const StoredBarList& list);

} // namespace torvik::rowsBesideFiles
