#include "jobs/lines_apart_from_file.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_aside.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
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
    std::string unreadableTitle; ///< Of the notice where the file cannot be read.
    std::string records;         ///< "release", "job"
    std::string each;            ///< "Release", "Job"
    std::string whose;           ///< " of job 501", or none
    std::string file;            ///< "its release file 501.REL"
    /// What the question begins with where a command other than the list's opening writes the list.
    std::string before;
    std::string rowsChosen = "Yes opens the database's rows";
    std::string fileChosen = "No opens the file's lines";
    std::string neither = "Cancel opens neither.";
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

/// How the file of a list is written: its path and its aside, and the bytes of its records as its save writes them
/// over it.
template <class Record>
struct ListFile {
    std::string path;
    std::string aside;
    std::string (*bytes)(std::string_view path, std::span<const Record> records, std::int64_t oldLength);
};

/// Where the file agrees with its rows once it has changed, its aside is written again, as the file stands where it
/// has none: so its time says that the file has not changed since it was last read, and a difference that the rows'
/// saves make from now on, which a mode without line 470 does not write into the file, asks nothing.
template <class Record>
void noteFileAsRead(const ListFile<Record>& list, Workstation& station) {
    if (knownSinceItChanged(list.path, list.aside, station.disk)) return;
    noteFileAsKnown(list.path, list.aside, station.disk);
}

/// The question, and what the answer does. False where the detailer chooses neither side.
template <class Record, class Number, class CellText, class SaveRows>
bool choose(const RecordsApartFromFile<Record>& records, Number number, const ListFile<Record>& list,
            const ListWords& words, const std::vector<GridColumn>& grid, const CellText& cellText, Buttons buttons,
            const SaveRows& saveRows, Workstation& station) {
    Disk& disk = station.disk;
    const std::string& path = list.path;
    const std::string& aside = list.aside;
    // Answered, read as agreeing with the rows or written with them since the file last changed: what differs now
    // was changed in the rows, as the mode has it.
    if (knownSinceItChanged(path, aside, disk)) return true;
    const std::optional<FileInfo> file = disk.info(path);
    if (!file) return true;

    const auto count = static_cast<long long>(records.apart.size());
    std::string text =
        words.before + fmt::format("The database's rows of {} {}{}{} differ from their lines in {}, saved {}:\n\n",
                                   count, words.records, pluralSuffix(count), words.whose, words.file,
                                   longDateTimeText(file->modified));
    const auto apart = [&](const Record& record) {
        return std::ranges::any_of(records.apart, [&](const LineApartFromFile& line) {
            return sameText(line.number, (record.*number).trimmed());
        });
    };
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
    text += fmt::format("\n{}, and sets the file aside as {}.\n"
                        "{}, and writes them into the database; its rows are kept in {}.",
                        words.rowsChosen, asideName, words.fileChosen, asideName);
    if (buttons == Buttons::YesNoCancel) text += "\n" + words.neither;
    const Answer answer = station.prompter.ask({words.title, text, Icon::Warning, buttons, Answer::Yes});
    const std::int64_t length = fileLength(path, disk);
    if (answer == Answer::Yes) {
        // The file's lines not chosen go aside, and the rows take their places in the file, whose other lines stay
        // as they are: no mode, nor line 468 turned off, shows the lines set aside again.
        const std::optional<std::string> bytes = readFileBytes(path, disk);
        if (!bytes) return true;
        writeFileBytes(aside, *bytes, disk);
        std::vector<Record> filed = records.filed;
        for (Record& line : filed) {
            if (!apart(line)) continue;
            const auto row = std::ranges::find_if(records.rowsFiled, [&](const Record& each) {
                return sameText((each.*number).trimmed(), (line.*number).trimmed());
            });
            if (row != records.rowsFiled.end()) line = *row;
        }
        replaceFile(path, list.bytes(path, filed, length), disk);
        return true;
    }
    if (answer != Answer::No) return false;

    std::vector<Record> chosen = records.rows;
    for (Record& row : chosen) {
        const auto filed = std::ranges::find_if(records.filed, [&](const Record& each) {
            return sameText((each.*number).trimmed(), (row.*number).trimmed());
        });
        if (apart(row) && filed != records.filed.end()) row = *filed;
    }
    // Where the mode reads the file as well, what only the file lists is in the list too: left out of the save, it
    // would go from the file, and be listed nowhere.
    if (station.shop.settings.edbReadFromFlatFiles) {
        for (const Record& line : records.filed) {
            const auto same = [&](const Record& each) { return sameText(each.*number, line.*number); };
            if (!(line.*number).blank() && std::ranges::none_of(chosen, same)) chosen.push_back(line);
        }
    }
    // The rows as the file would hold them, so that the aside becomes the file by a rename.
    writeFileBytes(aside, list.bytes(aside, records.rowsFiled, length), disk);
    try {
        saveRows(std::span<const Record>(chosen));
    } catch (...) {
        // Nothing was chosen after all: the question comes again.
        disk.remove(aside);
        throw;
    }
    return true;
}

/// The records of a list and its file as the store sets them side by side; none where they agree, where there is no
/// file and where it cannot be read, which is told: the list then opens as the mode has it, and nothing is written
/// over the file, which every write of it reads first.
template <class Record>
std::optional<RecordsApartFromFile<Record>> apartUnlessUnreadable(std::optional<RecordsApartFromFile<Record>> records,
                                                                  const ListFile<Record>& list, const ListWords& words,
                                                                  Workstation& station) {
    if (!records) {
        noteFileAsRead(list, station);
        return std::nullopt;
    }
    if (records->unreadable.empty()) return records;
    station.prompter.tell({words.unreadableTitle,
                           fmt::format("The database's rows of the {}s{} cannot be set beside their lines in {}, "
                                       "which cannot be read: {}.\n\nThey open as the database holds them, and "
                                       "nothing is written over the file.",
                                       words.records, words.whose, words.file, records->unreadable),
                           Icon::Warning});
    return std::nullopt;
}

} // namespace

void settleJobsApartFromFile(Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (!settings.edbInUse() || settings.readOnlyMode) return;
    const std::string path = jobMasterPath(settings.dataDrive, ProgramMode::Detailing);
    const ListFile<JobRecord> list{path, jobMasterAside(path), &jobMasterFileBytes};
    const ListWords words{.title = "Job Master: Its File Differs",
                          .unreadableTitle = "Job Master: Its File Cannot Be Read",
                          .records = "job",
                          .each = "Job",
                          .whose = "",
                          .file = "the job master " + fileNamePart(path)};
    const std::optional<RecordsApartFromFile<JobRecord>> jobs =
        apartUnlessUnreadable(station.store.jobsApartFromFile(ProgramMode::Detailing), list, words, station);
    if (!jobs) return;
    // The rows of the job master are written on a No, which another workstation may hold: then it waits.
    const std::optional<FileLock> jobMaster = FileLock::onJobMaster(station.store);
    if (!jobMaster) return;
    choose(
        *jobs, &JobRecord::jobNumber, list, words, jobColumns(std::nullopt, station.shop),
        [&](const JobRecord& job, int field) { return jobCellText(job, field, station.shop); }, Buttons::YesNo,
        [&](std::span<const JobRecord> chosen) { station.store.saveJobs(chosen); }, station);
}

bool settleReleasesApartFromFile(std::string_view jobNumber, Workstation& station, std::string_view storing) {
    const Settings& settings = station.shop.settings;
    if (!settings.edbInUse() || settings.readOnlyMode) return true;
    const std::string job = trimUpper(jobNumber);
    const std::string path = releaseFilePath(job, settings);
    if (path.empty()) return true;
    const ListFile<ReleaseRecord> list{path, releaseFileAside(path), &releaseFileBytes};
    ListWords words{.title = "Releases of Job " + job + ": Their File Differs",
                    .unreadableTitle = "Releases of Job " + job + ": Their File Cannot Be Read",
                    .records = "release",
                    .each = "Release",
                    .whose = " of job " + job,
                    .file = "its release file " + fileNamePart(path)};
    if (!storing.empty()) {
        words.before = fmt::format("To store {}, the releases of job {} are written.\n\n", storing, job);
        words.rowsChosen = "Yes keeps the database's rows";
        words.fileChosen = "No takes the file's lines";
        words.neither = fmt::format("Cancel leaves both as they are, without {}.", storing);
    }
    const std::optional<RecordsApartFromFile<ReleaseRecord>> releases =
        apartUnlessUnreadable(station.store.releasesApartFromFile(job), list, words, station);
    if (!releases) return true;
    return choose(
        *releases, &ReleaseRecord::releaseNumber, list, words,
        releaseGridColumns(std::nullopt, settings, station.clock.now()),
        [&](const ReleaseRecord& release, int field) { return releaseCellText(release, field, station.shop); },
        Buttons::YesNoCancel, [&](std::span<const ReleaseRecord> chosen) { station.store.saveReleases(job, chosen); },
        station);
}

} // namespace torvik
