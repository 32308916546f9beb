#include "core/dates/calendar.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/shop_tables.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/run_record.h"
#include "core/shop.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"
#include "exchange/tracker/job_tracker.h"
#include "exchange/tracker/tracker_json.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace torvik {
namespace {

/// Marks a pass as under way until it ends. A notice that the pass shows lets the window events through, and a pass
/// that one of them started would stand its own notices behind the first, which the user can then not reach.
class PassUnderWay {
public:
    explicit PassUnderWay(bool& busy) : busy_(&busy), was_(std::exchange(busy, true)) {}
    ~PassUnderWay() { *busy_ = was_; }
    PassUnderWay(const PassUnderWay&) = delete;
    PassUnderWay& operator=(const PassUnderWay&) = delete;

private:
    bool* busy_;
    bool was_;
};

enum Kind { TagList, LoadList, MillCertificate };

struct InboxKind {
    const char* inbox;
    const char* servicePath;
};

constexpr InboxKind inboxKinds[] = {
    {"PDFTAGS\\", "taglists/"},
    {"PDFLOADLISTS\\", "loadlists/"},
    {"PDFMILLCERTS\\", "millcerts/"},
};

constexpr const char* tagNumberFolder = "PDFLOADLISTS\\TAGNUMBERSLISTPERRELEASE\\";
constexpr double secondsBetweenSyncs = 5;
constexpr double secondsBetweenCellLeaveRuns = 1200;

/// A sibling of the inbox: PDFTAGS\ is archived in PDFTAGSARCHIVE\.
std::string archiveOf(const std::string& inbox) {
    return inbox.substr(0, inbox.size() - 1) + "ARCHIVE\\";
}

std::string withoutPdf(std::string_view name) {
    return replaceAll(name, ".PDF", "");
}

std::string tagNumberFile(const std::string& trackerFolder, std::string_view releaseNumber) {
    return trackerFolder + tagNumberFolder + replaceAll(upperCase(trimNulls(releaseNumber)), ".DAT", "") + ".txt";
}

/// Seconds from 1 January 1970, the local date and time taken as they stand.
std::int64_t epochSeconds(const DateTime& moment) {
    return std::int64_t{daysBetween({1970, 1, 1}, moment)} * 86400 + moment.hour * 3600 + moment.minute * 60 +
           moment.second;
}

double secondsSinceMidnight(const DateTime& moment) {
    return moment.hour * 3600.0 + moment.minute * 60.0 + moment.second;
}

std::int64_t wholeNumberAtStart(std::string_view text) {
    return roundHalfEven64(leadingNumber(text));
}

/// The size without a trailing coating letter, where what stays names rebar, and that letter's coating mark.
std::pair<std::string, std::string> sizeAndCoating(const std::string& size, Units units, const Shop& shop) {
    if (size.empty() || isDigit(size.back())) return {size, ""};
    const std::string shorter = replaceAll(size.substr(0, size.size() - 1), "#", "");
    if (!materialIsRebar(shorter, units, shop)) return {size, ""};
    return {shorter, upperCase(size.back()) == 'E' ? "E" : ""};
}

/// The bend type without its bracket text, and that text.
std::pair<std::string, std::string> bendTypeAndBracket(std::string type) {
    std::string bracket;
    const std::size_t open = type.find('(');
    const std::size_t close = open == std::string::npos ? open : type.find(')', open);
    if (close != std::string::npos) {
        bracket = type.substr(open + 1, close - open - 1);
        type = trimNulls(type.substr(0, open));
    }
    return {replaceAll(type, "STR", ""), bracket};
}

} // namespace

std::vector<std::string> tagNumberLines(const std::vector<PrintedTagRow>& rows, Units units,
                                        const Workstation& station) {
    std::vector<std::string> lines;
    for (const PrintedTagRow& row : rows) {
        std::array<std::string, 21> columns;
        std::ranges::transform(row, columns.begin(), [](const std::string& text) { return replaceAll(text, ",", ""); });
        const std::string& number = columns[0];
        if (wholeNumberAtStart(number) == 0) continue;
        const std::size_t dash = number.find('-', 1);
        std::int64_t first = dash == std::string::npos ? 0 : wholeNumberAtStart(number.substr(0, dash));
        std::int64_t last = dash == std::string::npos ? 0 : wholeNumberAtStart(number.substr(dash + 1));
        if (first == 0) first = wholeNumberAtStart(number);
        if (last == 0) last = first;

        const auto [size, coating] = sizeAndCoating(columns[2], units, station.shop);
        const auto [type, bracket] = bendTypeAndBracket(columns[5]);
        std::vector<std::string> fields{"",         columns[1], size,       replaceAll(columns[3], "_", ""),
                                        columns[4], type,       columns[6], columns[7],
                                        columns[8]};
        for (std::size_t i = 9; i < columns.size(); ++i) fields.push_back(columns[i]);
        fields.push_back(coating);
        fields.push_back(bracket);
        for (std::string& field : fields) field = trimNulls(field);
        for (std::int64_t tag = first; tag <= last; ++tag) {
            fields[0] = std::to_string(tag);
            lines.push_back(join(fields, ","));
        }
    }
    return lines;
}

void JobTracker::writeTagNumbers(std::string_view releaseNumber, const std::vector<PrintedTagRow>& rows, Units units) {
    if (!inUse() || isBlank(releaseNumber) || !isPlainName(releaseNumber)) return;
    const std::string path = tagNumberFile(trackerFolder(), releaseNumber);
    std::string bytes;
    for (const std::string& line : tagNumberLines(rows, units, station_)) bytes += line + "\r\n";
    writeFileBytes(path, bytes, station_.disk);
}

JobTracker::Upload JobTracker::uploadFile(const std::string& pdfPath, const std::string& servicePath,
                                          std::string_view jobNumber, std::string_view releaseNumber) {
    Disk& disk = station_.disk;
    if (!inUse() || !fileExists(pdfPath, disk)) return Upload::Failed;
    std::optional<std::string> bytes;
    try {
        bytes = readFileBytes(pdfPath, disk);
    } catch (const Error&) {
        // An unreadable PDF is not sent empty: it waits for the next pass.
    }
    if (!bytes) return Upload::Failed;
    std::string url = trimNulls(station_.shop.settings.jobTrackerUrl) + servicePath;

    login();
    const bool mill = contains(servicePath, "millcerts/");
    const bool numbersMissing = !mill && (isBlank(jobNumber) || isBlank(releaseNumber));
    if (!hasToken() || numbersMissing) {
        Prompter& prompter = station_.prompter;
        prompter.playErrorSound();
        if (!hasToken()) prompter.tell({"", "Job Tracker Module: Login Token not available", Icon::Warning});
        if (isBlank(jobNumber) && (!mill || !hasToken())) {
            prompter.tell({"",
                           fmt::format("Job number and/or Release number empty\n\nFilename = {}\nurlpath$ = {}\n"
                                       "jobno$ = {}\nrelno$ = {}",
                                       pdfPath, servicePath, jobNumber, releaseNumber),
                           Icon::Warning});
        }
        return hasToken() ? Upload::Refused : Upload::Failed;
    }

    const bool known = !isBlank(getDocument(url, jobNumber, releaseNumber));
    const bool loadList = contains(upperCase(trimNulls(servicePath)), "LOADLISTS/");
    if (loadList) {
        ensureFolder(trackerFolder() + tagNumberFolder, disk);
        if (!fileExists(tagNumberFile(trackerFolder(), releaseNumber), disk)) return Upload::Failed;
    }
    if (known && contains(url, "loadlists/")) url += "?tracking=false";
    const std::string document = jobTrackerUploadDocument(releaseNumber, jobNumber, base64Text(*bytes));
    return request(known ? "PUT" : "POST", url, document).succeeded() ? Upload::Sent : Upload::Failed;
}

/// Copies a run's PDF to the tag list of each of its releases. False, and the PDF left, when it has none.
bool JobTracker::splitRunPdf(const std::string& inbox, const std::string& name) {
    Disk& disk = station_.disk;
    const std::string runId = trimNulls(withoutPdf(name.substr(3)));
    std::optional<RunRecord> run;
    try {
        if (isPlainName(runId)) run = readRunRecord(runId, station_.shop.settings, disk);
    } catch (const Error&) {
        // Read again by the next pass.
    }
    if (!run) return false;
    bool copied = false;
    for (const auto& release : run->releaseNumbers) {
        const std::string number = release.trimmed();
        if (number.empty() || !isPlainName(number)) continue;
        try {
            disk.copy(inbox + name, inbox + number + ".PDF");
            copied = true;
        } catch (const Error&) {
            // The run's PDF stays, and the copy is made again by the next pass.
            return false;
        }
    }
    if (!copied) return false;
    try {
        disk.remove(inbox + name);
    } catch (const Error&) {
        // Handled once in this pass; the copies were made.
    }
    return true;
}

void JobTracker::uploadInboxFile(int kind, const std::string& inbox, const std::string& name) {
    Disk& disk = station_.disk;
    std::string jobNumber;
    std::string releaseNumber;
    std::string servicePath = inboxKinds[kind].servicePath;
    if (kind == MillCertificate) {
        const std::size_t dashes = name.find("--");
        if (dashes == std::string::npos || dashes == 0) return; // left where it is; the others go on
        const auto first = addressSegment(name.substr(0, dashes));
        const auto second = addressSegment(withoutPdf(name.substr(dashes + 2)));
        if (!first || !second) return;
        servicePath += *first + "/" + *second;
    } else {
        releaseNumber = withoutPdf(name);
        if (!isPlainName(releaseNumber)) return;
        jobNumber = barListJobNumber(barListFilePath(releaseNumber + ".DAT", station_.shop.settings), station_.store);
        const auto job = addressSegment(jobNumber);
        const auto release = addressSegment(releaseNumber);
        if (!job || !release) return;
        servicePath += *job + "/" + *release;
    }

    const std::string archive = archiveOf(inbox);
    const std::string pdf = inbox + name;
    try {
        ensureFolder(archive, disk);
        if (!fileExists(pdf, disk)) return;
        disk.copy(pdf, archive + name);
    } catch (const Error&) {
        return; // not archived: it stays for the next pass
    }
    if (uploadFile(pdf, servicePath, jobNumber, releaseNumber) == Upload::Failed) return;
    try {
        disk.remove(pdf);
        const std::string tagNumbers = tagNumberFile(trackerFolder(), releaseNumber);
        if (kind == LoadList && fileExists(tagNumbers, disk)) {
            disk.copy(tagNumbers, archive + withoutPdf(name) + ".TXT");
            disk.remove(tagNumbers);
        }
    } catch (const Error&) {
        // What could not be removed is found again, and sent again, by the next pass.
    }
}

void JobTracker::uploadPending() {
    if (!inUse()) return;
    login();
    for (int kind = TagList; kind <= MillCertificate; ++kind) {
        const std::string inbox = trackerFolder() + inboxKinds[kind].inbox;
        ensureFolder(inbox, station_.disk);
        std::set<std::string> handled;
        for (bool listAgain = true; listAgain;) {
            listAgain = false;
            for (const std::string& listed : listFiles(inbox + "*.PDF", station_.disk)) {
                const std::string name = upperCase(trimNulls(listed));
                if (!handled.insert(name).second) continue;
                if (kind == TagList && name.starts_with("RID")) {
                    // The copies are tag lists of their own, which a new listing finds.
                    if (splitRunPdf(inbox, name)) {
                        listAgain = true;
                        break;
                    }
                    continue;
                }
                uploadInboxFile(kind, inbox, name);
            }
        }
    }
}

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
        const std::string typed = prompter.inputOrEmpty(
            {"Example 08/01/20", "Enter Delivery Dates last checked date", dateTextMmDdYy(lastChecked)});
        if (const auto date = readDate(typed)) lastChecked = *date;
    }
    const std::int64_t since = epochSeconds(lastChecked);
    if (epochSeconds(station_.clock.now()) < since + static_cast<std::int64_t>(secondsBetweenSyncs)) {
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
            if (plain) releases = station_.store.loadReleases(job);
            for (const OutdatedRelease* record : ofJob) {
                for (ReleaseRecord& release : releases) {
                    if (sameText(release.releaseNumber, record->releaseNumber))
                        release.dateToDeliver = dateTextOrNone(record->deliveryDate);
                }
            }
            // A job without releases gets no release file of the service's making.
            if (!releases.empty()) station_.store.saveReleases(job, releases);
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

void JobTracker::startupSync() {
    if (!inUse() || !hasToken()) return;
    uploadPending();
    const double now = station_.clock.monotonicSeconds();
    if (!lastDeliverySync_ || now - *lastDeliverySync_ > secondsBetweenSyncs) {
        syncDeliveryDates();
        lastDeliverySync_ = station_.clock.monotonicSeconds();
    } else if (station_.shop.settings.debugJtm) {
        station_.prompter.play(Sound::Beep);
    }
}

void JobTracker::sendPendingJobs() {
    Disk& disk = station_.disk;
    Prompter& prompter = station_.prompter;
    const Settings& settings = station_.shop.settings;
    const std::string path = trackerFolder() + "WPZjobspending.txt";
    const std::optional<std::string> bytes = readFileBytes(path, disk);
    if (!bytes) return;
    std::vector<std::string> pending;
    for (const std::string& line : textLines(*bytes)) {
        if (pending.empty() && isBlank(line)) continue;
        pending.push_back(line);
    }
    const std::vector<JobRecord> jobs = station_.store.loadJobs();

    const double startSecond = std::floor(secondsSinceMidnight(station_.clock.now()));
    const double startMonotonic = station_.clock.monotonicSeconds();
    if (settings.debugEdb) prompter.tell({"File Conversion", "jobsub starts"});
    std::int64_t barLines = 0;
    std::string failed;
    for (const std::string& entry : pending) {
        const auto job = std::ranges::find_if(
            jobs, [&](const JobRecord& record) { return !isBlank(entry) && sameText(record.jobNumber, entry); });
        if (job == jobs.end() || job->jobNumber.blank()) continue;
        prompter.showTimedMessage(job->jobNumber.raw(), 0.4);
        bool sent = putJob(*job);
        if (settings.debugEdb)
            prompter.tell({"File Conversion", "relsubforonejob starts for job = " + job->jobNumber.trimmed()});
        for (const ReleaseRecord& release : station_.store.loadReleases(job->jobNumber.trimmed())) {
            if (release.releaseNumber.blank()) continue;
            sent = putRelease(release, job->jobNumber.trimmed()) && sent;
            const auto list = station_.store.loadBarList(barListFilePath(release.releaseNumber, settings));
            barLines += list ? std::ssize(list->lines) : 1;
        }
        if (!sent) failed += trimNulls(entry) + "\r\n";
    }

    const double endSecond = std::floor(secondsSinceMidnight(station_.clock.now()));
    const double duration = std::floor(station_.clock.monotonicSeconds() - startMonotonic);
    std::string summary = fmt::format("Time Started (in seconds) ={}\r\n\r\nTime Completed (in seconds) ={}\r\n\r\n"
                                      "Duration Seconds ={}\r\n\r\nTotal Database Barlines Created ={}\r\n\r\n",
                                      numberText(startSecond), numberText(endSecond), numberText(duration), barLines);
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

void JobTracker::syncAndSendPending() {
    if (busy_) return;
    const PassUnderWay pass(busy_);
    telling([this] {
        startupSync();
        if (inUse() && hasToken()) sendPendingJobs();
    });
}

void JobTracker::releasesScreenActivated() {
    if (busy_) return;
    const PassUnderWay pass(busy_);
    telling([this] { startupSync(); });
}

void JobTracker::detailingCellLeft() {
    const double now = station_.clock.monotonicSeconds();
    if (lastCellLeaveRun_ && now - *lastCellLeaveRun_ <= secondsBetweenCellLeaveRuns) return;
    lastCellLeaveRun_ = now;
    syncAndSendPending();
}

} // namespace torvik
