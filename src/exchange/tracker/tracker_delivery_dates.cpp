#include "core/dates/calendar.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "exchange/tracker/job_tracker.h"
#include "exchange/tracker/tracker_json.h"
#include "jobs/lines_apart_from_file.h"

#include <fmt/core.h>

namespace torvik {
namespace {

/// A sync that follows the last check by less than this asks nothing.
constexpr std::int64_t secondsAfterLastCheck = 5;

/// Seconds from 1 January 1970, the local date and time taken as they stand.
std::int64_t epochSeconds(const DateTime& moment) {
    return std::int64_t{daysBetween({1970, 1, 1}, moment)} * 86400 + moment.hour * 3600 + moment.minute * 60 +
           moment.second;
}

} // namespace

void JobTracker::syncDeliveryDates() {
    Prompter& prompter = station_.prompter;
    const Settings& settings = station_.shop.settings;
    Disk& disk = station_.disk;
    login();
    if (!hasToken()) {
        prompter.playErrorSound();
        return prompter.tell({"", "Job Tracker Module: Login Token not available", Icon::Warning});
    }
    const std::string checkFile = trackerFolder() + "relupdlastchecked.txt";
    DateTime lastChecked{2020, 8, 1};
    if (const auto info = disk.info(checkFile)) {
        lastChecked = info->modified;
    } else {
        writeFileBytes(checkFile, "", disk); // stamped once the dates are in
    }
    if (settings.debugJtm) {
        const std::string typed = prompter.inputOrEmpty({"Example 08/01/20", "Enter Delivery Dates last checked date",
                                                         dateTextMmDdYy(lastChecked), Asked::ByCommand});
        if (const auto date = readDate(typed)) lastChecked = *date;
    }
    const std::int64_t since = epochSeconds(lastChecked);
    if (epochSeconds(station_.clock.now()) < since + secondsAfterLastCheck) {
        if (settings.debugJtm) prompter.play(Sound::Beep);
        return;
    }
    const int biasHours = roundHalfEven(hooks_.timeZoneBiasMinutes() / 60.0);
    const TrackerReply reply = request(
        "GET", fmt::format("{}releases/outdated/{}:{}", trimNulls(settings.jobTrackerUrl), since * 1000, biasHours));
    if (settings.debugJtm) prompter.tell({"", reply.body});
    if (!reply.succeeded() || sameText(reply.body, "TRUE")) return;
    std::vector<OutdatedRelease> records = readOutdatedReleases(reply.body);
    if (records.empty()) return;

    bool allSaved = !settings.readOnlyMode;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string job = trimNulls(records[i].jobNumber);
        if (job.empty()) continue;
        std::vector<const OutdatedRelease*> ofJob;
        for (std::size_t k = i; k < records.size(); ++k) {
            if (!sameText(records[k].jobNumber, job)) continue;
            ofJob.push_back(&records[k]);
        }
        std::vector<ReleaseRecord> releases;
        const bool plain = isPlainName(job);
        try {
            // Where the job's release file holds work that its rows do not, the detailer chooses first, as at the
            // opening of its releases; where both are left as they are, its dates wait for the next sync.
            const bool settled =
                plain && settleReleasesApartFromFile(job, station_, "the delivery dates from the job tracker");
            if (plain && !settled) allSaved = false;
            if (settled) releases = station_.store.loadReleases(job);
            for (const OutdatedRelease* record : ofJob) {
                for (ReleaseRecord& release : releases) {
                    if (sameText(release.releaseNumber, record->releaseNumber))
                        release.dateToDeliver = dateTextOrNone(record->deliveryDate);
                }
            }
            // A job without releases gets no release file of the service's making.
            if (!releases.empty()) station_.store.saveReleases(job, releases);
        } catch (const WaitLeft&) {
            throw; // the user gave up the whole sync with the wait: the next job is not waited for, nor stamped
        } catch (const Error&) {
            allSaved = false;
        }
        for (std::size_t k = i; k < records.size(); ++k) {
            if (sameText(records[k].jobNumber, job)) records[k].jobNumber.clear();
        }
    }
    if (!allSaved) return;
    try {
        writeFileBytes(checkFile, "", disk);
    } catch (const Error&) {
        // Not stamped: the next sync asks from the same time again.
    }
}

} // namespace torvik
