/*
 * Keeps a job's releases in memory for editing and writes them back in separate steps. Two kinds
 * of marks track what is owed: one for the whole release file, and one on each line for the
 * headers of its bar lists. saveRelList clears the first and updateRelInfo the second, so saving
 * the file does not drop the header work. Loading afresh replaces the lines and with them their
 * marks. Empty lines at the end are dropped on loading and saving, but one line always stays.
 */
#include "jobs/releases/release_list.h"

#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/last_used.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_lists.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_totals.h"

#include <algorithm>
#include <exception>

namespace torvik {

ReleaseList::ReleaseList(const JobRecord& job, int jobLine, Workstation& station)
    : job_(job), jobLine_(jobLine), station_(station) {
    take(station.store.loadReleases(job.jobNumber.trimmed()));
    dropEmptyEnd();
}

// The file is read before the old lines are cleared, so a failed read leaves the list and its
// marks as they were.
void ReleaseList::reload() {
    take(station_.store.loadReleases(job_.jobNumber.trimmed()));
    dropEmptyEnd();
    changed_ = false;
}

// Each line starts with its header mark off, so header updates still owed for the former lines are
// forgotten.
void ReleaseList::take(const std::vector<ReleaseRecord>& releases) {
    lines_.clear();
    for (const ReleaseRecord& release : releases) lines_.push_back({release});
}

// Five lines of which the last two are empty become three. A list with nothing in it shrinks to
// zero and is then given one empty line.
void ReleaseList::dropEmptyEnd() {
    lines_.resize(lastUsedLine());
    extendTo(1);
}

std::string ReleaseList::releasePrefix() const {
    const Settings& settings = station_.shop.settings;
    const bool noDash = settings.threeCharJobNumber || settings.fiveCharJobNumber || settings.releaseNumberNoDash;
    return trimUpper(job_.jobNumber) + (noDash ? "" : "-");
}

std::string ReleaseList::jobRelInfoLine() const {
    return join({job_.jobNumber.trimmed(), job_.jobName.trimmed(), job_.customer.trimmed(),
                 unitModeCaption(unitsFromHeader(job_))},
                " - ");
}

int ReleaseList::count() const {
    return countOf(lines_);
}

int ReleaseList::numberedCount() const {
    return static_cast<int>(
        std::ranges::count_if(lines_, [](const Line& line) { return !line.release.releaseNumber.blank(); }));
}

int ReleaseList::lastUsedLine() const {
    int line = count();
    while (line > 0 && releaseRecordIsEmpty(at(line))) --line;
    return line;
}

// A blank number matches nothing; otherwise lines not yet numbered would pass for duplicates of
// each other. As lines count from 1, the default exception of 0 leaves none out.
std::optional<int> ReleaseList::lineOf(std::string_view number, int exceptLine) const {
    if (isBlank(number)) return std::nullopt;
    for (int line = 1; line <= count(); ++line)
        if (line != exceptLine && sameText(at(line).releaseNumber, number)) return line;
    return std::nullopt;
}

int ReleaseList::openingLine() const {
    const Settings& settings = station_.shop.settings;
    if (settings.customerStyle101) return std::max(1, lastUsedLine());
    return lineOf(readLastUsed(LastUsed::List, settings, station_.disk, station_.prompter)).value_or(1);
}

// The marks are set on the call, even if the caller then writes the same value. The reference
// points into the vector, so it must not be used after lines were added, inserted, erased or
// reloaded.
ReleaseRecord& ReleaseList::change(int line) {
    Line& entry = lines_.at(line - 1);
    changed_ = entry.headerChanged = true;
    return entry.release;
}

// Never shortens the list and does not mark it as changed, since empty lines at the end are not
// saved.
void ReleaseList::extendTo(int lineCount) {
    if (lineCount > count()) lines_.resize(lineCount);
}

void ReleaseList::insertEmptyLine(int line) {
    lines_.insert(lines_.begin() + (line - 1), Line{});
    changed_ = true;
}

void ReleaseList::erase(int line) {
    lines_.erase(lines_.begin() + (line - 1));
    extendTo(1);
    changed_ = true;
}

// The copy is needed because the lines are overwritten while they are read. Origins {2, 0, 1} put
// the third line first, and its header mark moves with it. There may be fewer origins than lines,
// but not more.
void ReleaseList::reorder(const std::vector<std::size_t>& origins) {
    const std::vector<Line> before = lines_;
    std::ranges::transform(origins, lines_.begin(), [&](std::size_t from) { return before.at(from); });
    changed_ = true;
}

void ReleaseList::regenerateFrom(const std::vector<ReleaseRecord>& releases) {
    if (!releases.empty()) take(releases);
    dropEmptyEnd();
    changed_ = true;
}

// The mark is cleared after the store has returned, so an exception leaves it set. The header
// marks are not touched here.
void ReleaseList::saveRelList(const std::optional<Renamed>& renamed) {
    dropEmptyEnd();
    std::vector<ReleaseRecord> releases;
    for (const Line& line : lines_) releases.push_back(line.release);
    if (renamed)
        station_.store.saveRenamedRelease(job_.jobNumber.trimmed(), releases, renamed->from, renamed->to);
    else
        station_.store.saveReleases(job_.jobNumber.trimmed(), releases);
    changed_ = false;
}

// A header that is written loses its mark at once, so a second call repeats only those that failed
// or were not reached. The first failure is thrown on after all lines were tried.
void ReleaseList::updateRelInfo() {
    std::exception_ptr firstFailure;
    for (Line& line : lines_) {
        if (!line.headerChanged) continue;
        try {
            writeReleaseHeaders({job_, line.release}, station_);
            line.headerChanged = false;
        } catch (const WaitLeft&) {
            throw; // the user gave up the rest with the wait
        } catch (const Error&) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

void ReleaseList::updateJobWeights() {
    job_ = updateJobTotals(job_, jobLine_, station_);
}

} // namespace torvik
