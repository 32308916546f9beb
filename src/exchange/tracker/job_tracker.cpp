/*
 * Sends changed and deleted jobs and releases to the job-tracking service and decides what happens
 * when that fails. A screen's event clears the notes of the previous work, then a put or delete
 * passes the guard, which logs in when there is no token, builds the address and sends the
 * request. Requests leave their outcome in unanswered_, refusal_ and cancelled_, and the event
 * handlers read these to choose between a message and the pending-jobs file. The token and
 * toldUnanswered_ outlast a single piece of work.
 */
#include "exchange/tracker/job_tracker.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "exchange/tracker/tracker_json.h"

namespace torvik {
namespace {

constexpr const char* noToken = "Job Tracker Module: Login Token not available";
constexpr const char* tokenTitle = "The Job Tracker Module TOKEN is NOT AVAILABLE!";
/// The detailing program weighs in whole tons: it never runs as an estimate.
constexpr bool estimating = false;

/// Only a whole, successful reply with content tells that the service holds the record.
std::string knownText(const TrackerReply& reply) {
    return reply.succeeded() ? reply.body : "";
}

/// No reply, or the service's own failure: the same request may go through later.
bool failedOnTheWay(const TrackerReply& reply) {
    // The order matters: the status is read only once the reply is known to have one.
    return !reply.answered() || *reply.status >= 500;
}

/// The status, and after two blanks the first line of the reply's text when it has one.
std::string statusLine(const TrackerReply& reply) {
    // Callers must hold an answered reply, because the status is read unchecked. A 404 whose text
    // begins with the line "Not found" gives "404  Not found".
    const std::string line = replyFirstLine(reply.body);
    return std::to_string(*reply.status) + (line.empty() ? "" : "  " + line);
}

} // namespace

// The station and the transport are kept by reference and must outlive the tracker.
JobTracker::JobTracker(Workstation& station, TrackerTransport& transport, TrackerLogin login, Hooks hooks)
    : station_(station), transport_(transport), login_(std::move(login)), hooks_(std::move(hooks)) {}

bool JobTracker::inUse() const {
    return station_.shop.settings.jobTrackerInUse;
}

std::string JobTracker::trackerFolder() const {
    return dataFolder(station_.shop.settings, "JOBTRACKER");
}

TrackerReply JobTracker::request(const std::string& method, const std::string& url, const std::string& body) {
    // The earlier value is put back afterwards, so a request made inside a longer pass does not
    // end that pass's busy state.
    const bool wasBusy = busy_;
    busy_ = true;
    // After a wait that the user cancelled, the rest of the same work is not waited for again.
    TrackerReply reply = cancelled_ ? *cancelled_ : transport_.send({method, url, token_, body});
    busy_ = wasBusy;
    if (reply.cancelled) cancelled_ = reply;
    if (!reply.answered()) {
        unanswered_ = "The job tracker did not answer:\n" +
                      (reply.failure.empty() ? std::string("No reply from the job tracker") : reply.failure);
    } else if (failedOnTheWay(reply)) {
        unanswered_ = "The job tracker failed the request:\n" + statusLine(reply);
    } else {
        // Any answer below 500 ends up here, a refusal included, so unanswered_ describes the
        // latest request and not an earlier one.
        unanswered_.reset();
        // It takes records again: the next outage is told anew.
        if (reply.succeeded() && method != "GET") toldUnanswered_ = false;
    }
    return reply;
}

// Unlike a bare request, this notes a refusal: an answer that is neither a success nor 500 and
// above. Lookups and the login use request instead, so a 404 for a record not yet stored does not
// count as a refusal.
TrackerReply JobTracker::send(const std::string& method, const std::string& url, const std::string& body) {
    TrackerReply reply = request(method, url, body);
    refusal_.reset();
    if (!reply.succeeded() && !failedOnTheWay(reply)) refusal_ = statusLine(reply);
    return reply;
}

void JobTracker::login() {
    // A token is kept for the life of the tracker, so every later call returns here at once.
    if (!token_.empty()) return;
    Prompter& prompter = station_.prompter;
    const std::string& base = station_.shop.settings.jobTrackerUrl;
    if (isBlank(base)) {
        prompter.tell(
            {"", "Job Tracker Module: no address of the service is set (preference lines 481 to 483)", Icon::Error});
    } else {
        // Nothing is put between the two parts, so the address in the settings has to end with its
        // slash.
        const TrackerReply reply =
            request("POST", trimNulls(base) + "users/login", jobTrackerLoginJson(login_.user, login_.password));
        // The user stopped waiting: the next work logs in again, and nothing is asked now.
        if (reply.cancelled) return;
        if (!reply.answered()) {
            prompter.tell({"", reply.failure.empty() ? "No reply from the job tracker" : reply.failure});
        } else if (sameText(reply.body, "WRONG USERNAME OR PASSWORD")) {
            prompter.playErrorSound();
            prompter.tell({reply.body, reply.body, Icon::Error});
        } else if (!reply.succeeded()) {
            // The service's failure is told as no reply is, and its refusal with the same words.
            prompter.tell({"", statusLine(reply)});
        } else if (const std::string cut = cutLoginToken(reply.body); !cut.empty()) {
            token_ = "Bearer " + cut;
        }
    }
    if (token_.empty()) failLogin();
}

void JobTracker::failLogin() {
    Prompter& prompter = station_.prompter;
    prompter.playErrorSound();
    const Question quit{tokenTitle,
                        "You have chosen to use the Quenra Job Tracker Module\n\n"
                        "However, The Job Tracker Module TOKEN is NOT AVAILABLE!\n\n"
                        "It is suggested you now quit Quenra and investigate.\n\n"
                        "Quit Quenra?\n\n",
                        Icon::Error, Buttons::YesNo,
                        // Enter, or a key typed too soon, must not end the program.
                        Answer::No};
    // When the user chooses to quit, the hook is called and the settings stay as they are; the
    // session is switched off only after a No.
    if (prompter.askYes(quit)) return hooks_.quit();
    prompter.tell(
        {tokenTitle,
         "NOTE: The Job Tracker Module web data WILL NOT BE UPDATED\nfor the duration of this Quenra session!",
         Icon::Error});
    Settings& settings = station_.shop.settings;
    settings.jobTrackerSessionOff = true;
    // inUse() reads this flag, so later changes on the screens return before they try to log in or
    // send.
    settings.jobTrackerInUse = false;
}

bool JobTracker::guard(const Numbers& numbers) {
    login();
    // After a cancelled login the user gets no further messages about the token or the numbers.
    if (cancelled_) return false;
    // Each missing item has its own message, so a call lacking both token and job number shows
    // two. Numbers are checked only where the caller marked them as needed.
    const bool noJob = numbers.needsJob && isBlank(numbers.jobNumber);
    const bool noRelease = numbers.needsRelease && isBlank(numbers.releaseNumber);
    if (!token_.empty() && !noJob && !noRelease) return true;
    Prompter& prompter = station_.prompter;
    prompter.playErrorSound();
    if (token_.empty()) prompter.tell({"", noToken, Icon::Warning});
    if (noJob) prompter.tell({"", "Job number empty", Icon::Warning});
    if (noRelease) prompter.tell({"", "Release number empty", Icon::Warning});
    return false;
}

std::optional<std::string> JobTracker::jobAddress(std::string_view jobNumber) const {
    // A number that addressSegment turns down gives no address, and the callers then give up
    // before anything is sent.
    const auto job = addressSegment(trimNulls(jobNumber));
    if (!job) return std::nullopt;
    return trimNulls(station_.shop.settings.jobTrackerUrl) + "jobs/" + *job;
}

std::optional<std::string> JobTracker::releaseAddress(std::string_view jobNumber,
                                                      std::string_view releaseNumber) const {
    const auto job = addressSegment(trimNulls(jobNumber));
    const auto release = addressSegment(trimNulls(releaseNumber));
    if (!job || !release) return std::nullopt;
    return trimNulls(station_.shop.settings.jobTrackerUrl) + "releases/" + *job + "/" + *release;
}

std::string JobTracker::getJob(std::string_view jobNumber) {
    if (!guard({trimNulls(jobNumber), "", true, false})) return {};
    const auto url = jobAddress(jobNumber);
    return url ? knownText(request("GET", *url)) : "";
}

std::string JobTracker::getRelease(std::string_view releaseNumber, std::string_view jobNumber) {
    // The guard demands the release number alone here; a job number without a usable address
    // segment gives an empty result with no message.
    if (!guard({trimNulls(jobNumber), trimNulls(releaseNumber), false, true})) return {};
    const auto url = releaseAddress(jobNumber, releaseNumber);
    return url ? knownText(request("GET", *url)) : "";
}

std::string JobTracker::getDocument(const std::string& url, std::string_view jobNumber,
                                    std::string_view releaseNumber) {
    // Addresses containing "millcerts/" are fetched without a job number, all others need one. The
    // release number is passed along but not demanded.
    if (!guard({trimNulls(jobNumber), trimNulls(releaseNumber), !contains(url, "millcerts/"), false})) return {};
    return knownText(request("GET", url));
}

bool JobTracker::putJob(const JobRecord& job) {
    if (!inUse()) return false;
    const std::string number = job.jobNumber.trimmed();
    if (!guard({number, "", true, false})) return false;
    const auto url = jobAddress(number);
    if (!url) return false;
    // The lookup picks the method: a reply with text means PUT, an empty result means POST. If the
    // user cancelled the lookup, the send that follows gets the remembered reply and nothing goes
    // out.
    const bool known = !isBlank(getJob(number));
    return send(known ? "PUT" : "POST", *url, jobTrackerJobJson(job, estimating)).succeeded();
}

bool JobTracker::putRelease(const ReleaseRecord& release, std::string_view jobNumber) {
    const std::string job = trimNulls(jobNumber);
    const std::string number = release.releaseNumber.trimmed();
    // inUse() is not checked here as it is in putJob; releaseChanged does that before it calls.
    if (!guard({job, number, true, true})) return false;
    const auto url = releaseAddress(job, number);
    if (!url) return false;
    const bool known = !isBlank(getRelease(number, job));
    return send(known ? "PUT" : "POST", *url, jobTrackerReleaseJson(release, job, estimating)).succeeded();
}

bool JobTracker::deleteRecord(std::string_view releaseNumber, std::string_view jobNumber, bool wholeJob) {
    const std::string job = trimNulls(jobNumber);
    const std::string release = trimNulls(releaseNumber);
    // For a whole job the release number may be empty, and jobDeleted passes it so.
    if (!guard({job, release, true, !wholeJob})) return false;
    const auto url = wholeJob ? jobAddress(job) : releaseAddress(job, release);
    if (!url) return false;
    const TrackerReply reply = send("DELETE", *url);
    // A record that the service does not hold is as good as deleted.
    if (reply.answered() && *reply.status == 404) refusal_.reset();
    // A 404 still returns false, but with refusal_ cleared and unanswered_ already reset by the
    // request, the caller finishes without a message.
    return reply.succeeded();
}

void JobTracker::startWork() {
    // toldUnanswered_ is left alone on purpose of its span: it covers a whole outage, which may
    // last over many pieces of work.
    unanswered_.reset();
    refusal_.reset();
    cancelled_.reset();
}

void JobTracker::telling(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& error) {
        station_.prompter.tell({"Job Tracker", error.what(), Icon::Warning});
    }
}

// What the screens report goes out at once. When the service cannot be reached or fails the request, a changed job or
// release waits in the pending-jobs file, whose bulk upload sends the job with its releases; a deletion cannot wait
// there, and is told. A refusal would come again: it is told, and nothing is kept.

void JobTracker::jobChanged(const JobRecord& job) {
    if (!inUse()) return;
    const std::string number = job.jobNumber.trimmed();
    startWork();
    // The lambda runs before telling returns, so it can capture the parameters and locals by
    // reference. Deferring the work would leave those references dangling.
    telling([&] {
        if (putJob(job)) return;
        // After a send at most one of the two notes is set, since a refusal resets unanswered_ and
        // a failure leaves refusal_ empty. Neither is set when the guard stopped the work over an
        // empty number, which it has already told.
        if (refusal_) return tellRefusal("job " + number);
        if (unanswered_) keepForLater(number);
    });
}

void JobTracker::jobDeleted(std::string_view jobNumber) {
    if (!inUse()) return;
    const std::string number = trimNulls(jobNumber);
    startWork();
    telling([&] {
        if (deleteRecord("", number, true)) return;
        if (refusal_) return tellRefusal("the deletion of job " + number);
        // Nothing is stored for a deletion, so the user learns that the record is still there.
        if (unanswered_) tellUnanswered("Job " + number + " was not deleted from the job tracker.");
    });
}

void JobTracker::releaseChanged(const ReleaseRecord& release, std::string_view jobNumber) {
    if (!inUse()) return;
    const std::string job = trimNulls(jobNumber);
    startWork();
    telling([&] {
        if (putRelease(release, job)) return;
        if (refusal_) return tellRefusal("release " + release.releaseNumber.trimmed() + " of job " + job);
        // An unanswered login also leads here, so a change made before any token was obtained is
        // kept too.
        if (unanswered_) keepForLater(job);
    });
}

void JobTracker::releaseDeleted(std::string_view releaseNumber, std::string_view jobNumber) {
    if (!inUse()) return;
    const std::string release = trimNulls(releaseNumber);
    startWork();
    telling([&] {
        if (deleteRecord(release, jobNumber, false)) return;
        if (refusal_) return tellRefusal("the deletion of release " + release);
        if (unanswered_) tellUnanswered("Release " + release + " was not deleted from the job tracker.");
    });
}

void JobTracker::keepForLater(std::string_view jobNumber) {
    // A blank number would add an empty line to the file.
    if (isBlank(jobNumber)) return;
    const std::string path = trackerFolder() + "WPZjobspending.txt";
    ensureFolder(folderPart(path), station_.disk);
    // The old content is written back with one more line and no search for duplicates: a job that
    // fails twice is listed twice. The message follows the write, so a file error that throws
    // prevents the claim that the job is kept.
    replaceFile(path, readTextFile(path, station_.disk) + std::string(jobNumber) + "\r\n", station_.disk);
    tellUnanswered("Job " + std::string(jobNumber) + " is kept, and sent when the job tracker answers again.");
}

void JobTracker::tellUnanswered(const std::string& consequence) {
    // Only the message is held back, not the storing: three jobs changed during one outage add
    // three lines but show one warning. The next successful request other than a GET, a login
    // included, allows a new one.
    if (toldUnanswered_ || !unanswered_) return;
    toldUnanswered_ = true;
    station_.prompter.tell({"Job Tracker", *unanswered_ + "\n\n" + consequence, Icon::Warning});
}

void JobTracker::tellRefusal(const std::string& what) {
    // Refusals have no once-only flag as outages do, because each concerns a particular record.
    if (!refusal_) return;
    station_.prompter.tell({"Job Tracker", "The job tracker refused " + what + ":\n" + *refusal_, Icon::Warning});
}

} // namespace torvik
