/*
 * Works off the file of pending jobs: each entry is looked up in the job master, then the job and
 * its releases are sent one after the other, and a summary is shown. After each send, the members
 * refusal_ and cancelled_ tell why it failed and whether to go on. The file is deleted or
 * rewritten only at the very end, so an exception on the way leaves all its entries for the next
 * run.
 */
#include "core/dates/calendar.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"
#include "exchange/tracker/job_tracker.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace torvik {
namespace {

// For the start and end times in the summary only: 14:30:05 gives 52205.
double secondsSinceMidnight(const DateTime& moment) {
    return moment.hour * 3600.0 + moment.minute * 60.0 + moment.second;
}

/// " (AB12, CD34)", or nothing for no jobs.
std::string namesOf(const std::vector<std::string>& jobs) {
    std::string names;
    for (const std::string& job : jobs) names += (names.empty() ? " (" : ", ") + job;
    return names.empty() ? names : names + ")";
}

} // namespace

// Expects a login token, which syncAndSendPending checks before the call. Without the file nothing
// is shown; a file without entries still brings up the summary, with zeros, and is then deleted.
void JobTracker::sendPendingJobs() {
    Disk& disk = station_.disk;
    Prompter& prompter = station_.prompter;
    const Settings& settings = station_.shop.settings;
    const std::string path = trackerFolder() + "WPZjobspending.txt";
    const std::optional<std::string> bytes = readFileBytes(path, disk);
    if (!bytes) return;
    std::vector<std::string> pending;
    for (const std::string& line : textLines(*bytes)) {
        // Drops blank lines only ahead of the first entry; later ones stay in the list and are
        // passed over by the search for the job.
        if (pending.empty() && isBlank(line)) continue;
        pending.push_back(line);
    }
    const std::vector<JobRecord> jobs = station_.store.loadJobs();

    const double startSecond = std::floor(secondsSinceMidnight(station_.clock.now()));
    // The duration comes from this clock, because the time of day falls back to 0 at midnight.
    const double startMonotonic = station_.clock.monotonicSeconds();
    if (settings.debugEdb) prompter.tell({"File Conversion", "jobsub starts"});
    std::int64_t barLines = 0;
    std::vector<std::string> sent;
    std::vector<std::string> kept;
    std::string failed;
    // A job stays for the next run when a send of it did not go through; a refusal would come again, and is told.
    bool keep = false;
    // Both members are cleared first, so that what is read after a failed put belongs to this put
    // and not to an earlier one. Only a failure without a refusal sets keep.
    const auto send = [&](const std::function<bool()>& put, const std::string& what) {
        unanswered_.reset();
        refusal_.reset();
        if (put()) return true;
        if (refusal_) {
            tellRefusal(what);
            return false;
        }
        keep = true;
        tellUnanswered("The jobs that did not reach it stay in the pending-jobs file for the next run.");
        return false;
    };
    // The file is only ever added to, so a job may stand in it many times: it is sent once.
    std::vector<const JobRecord*> done;
    // An entry that matches no job is passed over and not written back, so it leaves the file at
    // the end of the run. `done` holds addresses of elements of `jobs`, which therefore must not
    // change during the loop.
    for (const std::string& entry : pending) {
        const auto job = std::ranges::find_if(
            jobs, [&](const JobRecord& record) { return !isBlank(entry) && sameText(record.jobNumber, entry); });
        if (job == jobs.end() || job->jobNumber.blank() || std::ranges::find(done, &*job) != done.end()) continue;
        done.push_back(&*job);
        const std::string number = job->jobNumber.trimmed();
        // The user stopped waiting for the service: what is left waits for the next run.
        if (cancelled_) {
            // The entry is written back as the file had it, so the next run finds the same job by
            // it.
            failed += trimNulls(entry) + "\r\n";
            kept.push_back(number);
            continue;
        }
        prompter.showTimedMessage(job->jobNumber.raw(), 0.4);
        // Cleared for each job, or one unanswered send would keep all the jobs after it as well.
        keep = false;
        bool whole = send([&] { return putJob(*job); }, "job " + number);
        if (settings.debugEdb)
            prompter.tell({"File Conversion", "relsubforonejob starts for job = " + job->jobNumber.trimmed()});
        // The releases are tried even when the job itself did not go through, and one failed
        // release does not stop the others.
        for (const ReleaseRecord& release : station_.store.loadReleases(job->jobNumber.trimmed())) {
            if (release.releaseNumber.blank()) continue;
            if (!send([&] { return putRelease(release, number); },
                      "release " + release.releaseNumber.trimmed() + " of job " + number)) {
                whole = false;
                continue;
            }
            const auto list = station_.store.loadBarList(barListFilePath(release.releaseNumber, settings));
            // Counts only releases that were accepted, and one without a bar list as a single
            // line: a list of 40 lines and a missing one make 41.
            barLines += list ? std::ssize(list->lines) : 1;
        }
        // One unanswered send keeps the whole job, and the next run sends it again with all its
        // releases. A job that met only refusals comes into neither list and leaves the file.
        if (keep) {
            failed += trimNulls(entry) + "\r\n";
            kept.push_back(number);
        } else if (whole) {
            sent.push_back(number);
        }
    }

    const double endSecond = std::floor(secondsSinceMidnight(station_.clock.now()));
    const double duration = std::floor(station_.clock.monotonicSeconds() - startMonotonic);
    std::string summary = fmt::format("Time Started (in seconds) ={}\r\n\r\nTime Completed (in seconds) ={}\r\n\r\n"
                                      "Duration Seconds ={}\r\n\r\nTotal Database Barlines Created ={}\r\n\r\n",
                                      numberText(startSecond), numberText(endSecond), numberText(duration), barLines);
    summary += fmt::format("Jobs Sent ={}{}\r\n\r\n", sent.size(), namesOf(sent));
    if (!kept.empty()) summary += fmt::format("Jobs Kept for the Next Run ={}{}\r\n\r\n", kept.size(), namesOf(kept));
    // Without bar lines there is no rate, and the division would be by zero. 12 seconds for 4000
    // lines give 12 * 1000 / 4000 = 3.00.
    if (barLines > 0) {
        summary += "Seconds per 1000 barlines = " +
                   formatNumberText(duration * 1000 / static_cast<double>(barLines), "####.00") + "\r\n";
    }
    prompter.tell({"Job Tracker - Pending Jobs Updated", replaceAll(summary, "\r\n", "\n")});
    prompter.playNoticeSound();
    prompter.showTimedMessage(std::to_string(barLines) + " Barlines . . .", 0.9);
    // The jobs that did not reach the service stay for the next run.
    if (failed.empty())
        deleteFiles(path, disk);
    else
        replaceFile(path, failed, disk);
}

} // namespace torvik
