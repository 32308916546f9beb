#include "jobs/lines_apart_from_file.h"

#include "core/dates/date_text.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/record_file.h"
#include "core/shop.h"
#include "core/text/pieces.h"
#include "core/text/text.h"
#include "core/workstation.h"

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

/// The question, and what the answer does. False where the detailer chooses neither side.
template <class Record, class Number, class SaveRows>
bool choose(const RecordsApartFromFile<Record>& records, Number number, const std::string& path,
            const std::string& aside, const ListWords& words, Buttons buttons, const SaveRows& saveRows,
            Workstation& station) {
    Disk& disk = station.disk;
    const std::optional<FileInfo> file = disk.info(path);
    const std::optional<FileInfo> setAside = disk.info(aside);
    // Answered since the file last changed: what differs now was changed in the rows, as the mode has it.
    if (!file || (setAside && setAside->modified >= file->modified)) return true;

    const auto count = static_cast<long long>(records.apart.size());
    std::string text =
        fmt::format("The database's rows of {} {}{}{} differ from their lines in {}, saved {}:\n\n", count,
                    words.records, pluralSuffix(count), words.whose, words.file, longDateTimeText(file->modified));
    for (const LineApartFromFile& line : records.apart)
        text += fmt::format("{} {}: {}\n", words.each, line.number, lowerCase(join(line.columns, ", ")));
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
        Buttons::YesNo, [&](std::span<const JobRecord> chosen) { station.store.saveJobs(chosen); }, station);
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
        Buttons::YesNoCancel, [&](std::span<const ReleaseRecord> chosen) { station.store.saveReleases(job, chosen); },
        station);
}

} // namespace torvik
