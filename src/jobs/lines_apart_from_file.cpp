#include "jobs/lines_apart_from_file.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/record_file.h"
#include "core/records/record_fields.h"
#include "core/shop.h"
#include "core/text/pieces.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "jobs/job_fields.h"
#include "jobs/releases/release_columns.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <span>

namespace torvik {
namespace {

/// How the question names a list and its records.
struct ListWords {
    std::string title;
    std::string records; ///< "release", "job"
    std::string each;    ///< "Release", "Job"
    std::string whose;   ///< " of job 501", or none
    std::string file;    ///< "its release file 501.REL"
};

/// The screen's headings of a line's fields that differ, found as the columns whose cells change when the row takes
/// the file's value of the field alone. A field that no column shows goes by its name in the database.
template <class Record, class CellText>
std::string headingsApart(const Record& row, const Record& filed, const LineApartFromFile& line,
                          const std::vector<GridColumn>& grid, const CellText& cellText) {
    std::vector<std::string> names;
    for (const std::string& name : line.columns) {
        Record probe = row;
        forEachField(filed, [&](std::string_view column, const auto& value) {
            if (column != name) return;
            forEachField(probe, [&](std::string_view target, auto& field) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>,
                                             std::remove_cvref_t<decltype(value)>>)
                    if (target == name) field = value;
            });
        });
        const std::size_t before = names.size();
        for (const GridColumn& column : grid)
            if (cellText(row, column.field) != cellText(probe, column.field)) names.push_back(column.title);
        if (names.size() == before) names.push_back(lowerCase(name));
    }
    return join(names, ", ");
}

/// The question, and what the answer does. False where the detailer chooses neither side.
template <class Record, class Number, class CellText, class SaveRows>
bool choose(const RecordsApartFromFile<Record>& records, Number number, const std::string& path,
            const std::string& aside, const ListWords& words, const std::vector<GridColumn>& grid,
            const CellText& cellText, Buttons buttons, const SaveRows& saveRows, Workstation& station) {
    Disk& disk = station.disk;
    const std::optional<FileInfo> file = disk.info(path);
    const std::optional<FileInfo> setAside = disk.info(aside);
    // Answered since the file last changed: what differs now was changed in the rows, as the mode has it.
    if (!file || (setAside && setAside->modified >= file->modified)) return true;

    const auto count = static_cast<long long>(records.apart.size());
    std::string text =
        fmt::format("The database's rows of {} {}{}{} differ from their lines in {}, saved {}:\n\n", count,
                    words.records, pluralSuffix(count), words.whose, words.file, longDateTimeText(file->modified));
    for (const LineApartFromFile& line : records.apart) {
        const auto byNumber = [&](const Record& each) { return sameText((each.*number).trimmed(), line.number); };
        const auto row = std::ranges::find_if(records.rows, byNumber);
        const auto filed = std::ranges::find_if(records.filed, byNumber);
        const std::string names = row != records.rows.end() && filed != records.filed.end()
                                      ? headingsApart(*row, *filed, line, grid, cellText)
                                      : lowerCase(join(line.columns, ", "));
        text += fmt::format("{} {}: {}\n", words.each, line.number, names);
    }
    const std::string asideName = fileNamePart(aside);
    text += fmt::format("\nYes opens the database's rows, and sets the file aside as {}.\n"
                        "No opens the file's lines, and writes them into the database; its rows are kept in {}.",
                        asideName, asideName);
    if (buttons == Buttons::YesNoCancel) text += "\nCancel opens neither.";
    const Answer answer = station.prompter.ask({words.title, text, Icon::Warning, buttons, Answer::Yes});
    if (answer == Answer::Yes) {
        writeFileBytes(aside, readFileBytes(path, disk).value_or(std::string()), disk);
        return true;
    }
    if (answer != Answer::No) return false;

    std::vector<Record> chosen = records.rows;
    for (Record& row : chosen) {
        const bool apart = std::ranges::any_of(records.apart, [&](const LineApartFromFile& line) {
            return sameText(line.number, (row.*number).trimmed());
        });
        const auto filed = std::ranges::find_if(records.filed, [&](const Record& each) {
            return sameText((each.*number).trimmed(), (row.*number).trimmed());
        });
        if (apart && filed != records.filed.end()) row = *filed;
    }
    writeFileBytes(aside, fileOfRecords<Record>(aside, records.rows), disk);
    try {
        saveRows(std::span<const Record>(chosen));
    } catch (...) {
        // Nothing was chosen after all: the question comes again.
        disk.remove(aside);
        throw;
    }
    return true;
}

} // namespace

void settleJobsApartFromFile(Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (!settings.edbInUse() || settings.readOnlyMode) return;
    const std::optional<RecordsApartFromFile<JobRecord>> jobs = station.store.jobsApartFromFile(ProgramMode::Detailing);
    if (!jobs) return;
    // The rows of the job master are written on a No, which another workstation may hold: then it waits.
    const std::optional<FileLock> jobMaster = FileLock::onJobMaster(station.store);
    if (!jobMaster) return;
    const std::string path = jobMasterPath(settings.dataDrive, ProgramMode::Detailing);
    choose(
        *jobs, &JobRecord::jobNumber, path, withExtension(path, ".JBA"),
        {.title = "Job Master: Its File Differs",
         .records = "job",
         .each = "Job",
         .whose = "",
         .file = "the job master " + fileNamePart(path)},
        jobColumns(std::nullopt, station.shop),
        [&](const JobRecord& job, int field) { return jobCellText(job, field, station.shop); }, Buttons::YesNo,
        [&](std::span<const JobRecord> chosen) { station.store.saveJobs(chosen); }, station);
}

bool settleReleasesApartFromFile(std::string_view jobNumber, Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (!settings.edbInUse() || settings.readOnlyMode) return true;
    const std::string job = trimUpper(jobNumber);
    const std::string path = releaseFilePath(job, settings);
    if (path.empty()) return true;
    const std::optional<RecordsApartFromFile<ReleaseRecord>> releases = station.store.releasesApartFromFile(job);
    if (!releases) return true;
    return choose(
        *releases, &ReleaseRecord::releaseNumber, path, withExtension(path, ".REA"),
        {.title = "Releases of Job " + job + ": Their File Differs",
         .records = "release",
         .each = "Release",
         .whose = " of job " + job,
         .file = "its release file " + fileNamePart(path)},
        releaseGridColumns(std::nullopt, settings, station.clock.now()),
        [&](const ReleaseRecord& release, int field) { return releaseCellText(release, field, station.shop); },
        Buttons::YesNoCancel, [&](std::span<const ReleaseRecord> chosen) { station.store.saveReleases(job, chosen); },
        station);
}

} // namespace torvik
