/*
 * Keeps the list of recently used releases as lines of fixed columns, stored in a text file. load
 * fills lines_ from the file; sort and erase change only lines_, while save writes a new list with
 * the picked release first and leaves lines_ as it is. forget loads the list again before it
 * renames or drops a release and writes the file. Sorting and matching cut the columns back out of
 * the lines, so the column positions must agree with what columnsText writes. Errors in reading or
 * writing the list are swallowed, as the list is only a convenience.
 */
#include "jobs/picker/recent_releases.h"

#include "core/dates/calendar.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/last_used.h"
#include "core/files/text_file.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/text/shell_sort.h"
#include "core/text/text.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

constexpr std::size_t mostLines = 100;
constexpr int backupDays = 2;
constexpr std::string_view copyCommand = ",COPY";

struct LineColumn {
    int start;
    int width;

    std::string of(std::string_view line) const { return fitWidth(safeMid(line, start, width), width); }
};
// Starts count from 1, and the later ones allow for the blank that columnsText puts between
// columns: 1 + 12 + 1 = 14, 14 + 25 + 1 = 40, 40 + 30 + 1 = 71. A new width moves every start
// behind it.
constexpr LineColumn releaseColumn{1, 12};
constexpr LineColumn jobNameColumn{14, 25};
constexpr LineColumn usageColumn{40, 30};
constexpr LineColumn dateColumn{71, 18};

std::string columnsText(std::string_view release, std::string_view jobName, std::string_view usage,
                        std::string_view date) {
    return join({fitWidth(release, releaseColumn.width), fitWidth(jobName, jobNameColumn.width),
                 fitWidth(usage, usageColumn.width), fitWidth(date, dateColumn.width)},
                " ");
}

std::string fileTimeText(const DateTime& time) {
    // Hour 0 gives 12 AM, 12 gives 12 PM and 13 gives 1 PM. The hour is padded to two places
    // because timeSortKey reads the minutes and AM or PM at fixed positions.
    return fmt::format("{} {:2}:{:02} {}", dateTextMmDdYy(time), (time.hour + 11) % 12 + 1, time.minute,
                       time.hour < 12 ? "AM" : "PM");
}

/// For a release that has no file yet. Its morning hours run from 00 to 11.
std::string clockTimeText(const DateTime& time) {
    if (time.hour >= 12) return fileTimeText(time);
    return fmt::format("{} {:02}:{:02} AM", dateTextMmDdYy(time), time.hour, time.minute);
}

/// `text` is "12/31/03 11:45 PM".
std::string timeSortKey(std::string_view text) {
    // The remainder makes 12 AM and 00 AM both 0; PM then adds 12, so 12 PM gives 12 and 11 PM
    // gives 23.
    const int hour = leadingWholeNumber(safeMid(text, 10, 2)) % 12 + (safeMid(text, 16, 2) == "PM" ? 12 : 0);
    return fmt::format("{}{:02}:{}", dateSortKey(safeLeft(text, 8)), hour, safeMid(text, 13, 2));
}

std::string sortKey(const std::string& line, RecentReleaseOrder order) {
    switch (order) {
    case RecentReleaseOrder::Release: return releaseColumn.of(line);
    case RecentReleaseOrder::JobName: return jobNameColumn.of(line);
    case RecentReleaseOrder::MaterialUsage: return usageColumn.of(line);
    case RecentReleaseOrder::FileDate: break;
    }
    return timeSortKey(dateColumn.of(line));
}

} // namespace

std::string RecentReleases::path() const {
    return forceDriveC(station_.shop.settings.miscFolder) + "lastrelz.TXT";
}

void RecentReleases::load() {
    lines_.clear();
    try {
        for (const std::string& stored : readLinesPadded(path(), mostLines, station_.disk)) {
            // What follows the first comma is dropped; a line without a comma is kept whole.
            std::string line = replaceAll(stored.substr(0, stored.find(',')), ";", " ");
            if (!isBlank(line)) lines_.push_back(std::move(line));
        }
    } catch (const Error&) {
        // The release can still be typed.
    }
}

bool RecentReleases::hasDetailingFile(std::string_view release) const {
    return fileExists(barListFilePath(release, station_.shop.settings), station_.disk);
}

std::string RecentReleases::lineFor(std::string_view release) const {
    const std::string file = barListFilePath(release, station_.shop.settings);
    try {
        if (const auto info = hasDetailingFile(release) ? station_.disk.info(file) : std::nullopt) {
            const BarListHeader header = station_.store.loadBarListHeader(file).value_or(BarListHeader{});
            return columnsText(release, header.job.jobName.trimmed(), header.release.materialUsage.trimmed(),
                               fileTimeText(info->modified));
        }
    } catch (const WaitLeft&) {
        // The user gave up the wait: nothing more is read, and the release is not opened.
        throw;
    } catch (const Error&) {
        // One damaged bar list must not freeze the whole list; opening it tells what is wrong.
    }
    // Reached where the release has no file and where its file could not be read.
    return columnsText(release, "", "", clockTimeText(station_.clock.now()));
}

void RecentReleases::save(std::string_view picked) const {
    const std::string entry = replaceAll(trimUpper(picked), " ", "");
    // The search starts at 1, so a release name must stand before the command. In 5A01,COPY5A02
    // the chosen release is 5A01, but the file that must exist is that of 5A02.
    const std::size_t copyAt = entry.find(copyCommand, 1);
    const std::string chosen = entry.substr(0, copyAt);
    if (!hasDetailingFile(copyAt == std::string::npos ? chosen : entry.substr(copyAt + copyCommand.size()))) return;

    // All lines are built before the file is written, so a WaitLeft thrown by lineFor leaves the
    // stored list untouched. The other releases get new lines too, with the present names and
    // times of their files.
    std::vector<std::string> written{lineFor(chosen)};
    for (std::size_t i = 0; i < std::min(lines_.size(), mostLines - 1); ++i) {
        const std::string release = trimUpper(releaseColumn.of(lines_[i]));
        if (!release.empty() && release != chosen) written.push_back(lineFor(release));
    }
    // load cuts a line at its first comma: a job name with a comma would lose the rest of its
    // line, date included.
    for (std::string& line : written) std::ranges::replace(line, ',', '_');
    try {
        writeLines(path(), written, station_.disk);
        keepBackup();
    } catch (const Error&) {
        // The earlier list stays whole.
    }
}

void RecentReleases::keepBackup() const {
    const std::string backup = withExtension(path(), ".BAK");
    const std::optional<FileInfo> kept = station_.disk.info(backup);
    // The backup is not renewed at each save, so for a few days it still holds an earlier list.
    if (!kept || daysBetween(kept->modified, station_.clock.now()) > backupDays) station_.disk.copy(path(), backup);
}

void RecentReleases::sort(RecentReleaseOrder order) {
    bool& descends = descendsNext_.at(static_cast<std::size_t>(order));
    std::vector<std::string> keys;
    for (const std::string& line : lines_) keys.push_back(sortKey(upperCase(line), order));

    std::vector<std::string> sorted;
    // The sort gives positions in lines_, which must therefore stay unchanged until the last line
    // is copied.
    for (const std::size_t from : shellSortStrings(keys, descends ? TextOrder::Descending : TextOrder::Ascending))
        sorted.push_back(trimNulls(lines_[from]));
    lines_ = std::move(sorted);
    // The next sort by this same order runs the other way; the other orders keep their own
    // directions.
    descends = !descends;
}

void RecentReleases::erase(const std::vector<int>& rows) {
    // Lines are emptied first and removed together afterwards, as removing row 2 at once would
    // shift row 5 to 4.
    for (const int row : rows) lines_.at(row).clear();
    std::erase(lines_, "");
}

void RecentReleases::forget(std::string_view release, std::string_view renamedTo) {
    replaceLastUsed(LastUsed::DetailedRelease, release, trimUpper(renamedTo), station_.shop.settings, station_.disk,
                    station_.prompter);
    load();
    bool changed = false;
    for (std::string& line : lines_) {
        if (!sameText(releaseOfRecentLine(line), release)) continue;
        line = isBlank(renamedTo) ? std::string()
                                  : fitWidth(trimUpper(renamedTo), releaseColumn.width) +
                                        line.substr(std::min(line.size(), std::size_t(releaseColumn.width)));
        changed = true;
    }
    // If load could not read the file, lines_ is empty and nothing has changed, so the file is not
    // overwritten with an empty list.
    if (!changed) return;
    std::erase(lines_, "");
    try {
        writeLines(path(), lines_, station_.disk);
    } catch (const Error&) {
        // The picker refuses the release with words when it is taken.
    }
}

std::string releaseOfRecentLine(std::string_view line) {
    const std::string release = trimUpper(releaseColumn.of(trimmedView(line)));
    // The search skips the first character, so a mark there does not leave an empty name; 5A0012;X
    // gives 5A0012.
    return trimNulls(release.substr(0, release.find_first_of(";|", 1)));
}

std::vector<std::string> releasesReportLines(const std::vector<std::string>& recent, const DateTime& today) {
    constexpr int width = 78;
    constexpr int linesPerPage = 25;
    constexpr std::string_view heading = "Torvik Releases Listing";

    std::vector<std::string> report;
    for (int i = 0; i < countOf(recent); ++i) {
        if (i % linesPerPage == 0) {
            const std::string printed =
                fmt::format("Report Printed {}      PAGE {}", dateTextMmDdYyyy(today), i / linesPerPage + 1);
            const std::string title = padRight(heading, width - 2 - countOf(printed)) + printed;
            report.push_back((i > 0 ? "\f" : "") + padRight(title, width));
            report.push_back(safeLeft(columnsText("Release", "Job Name", "Material Usage", "Date"), width));
        }
        // A full line has 88 characters. Cut at 78, it keeps the first 8 of the date column: the
        // date without its time.
        report.push_back(safeLeft(recent[i], width));
    }
    return report;
}

} // namespace torvik
