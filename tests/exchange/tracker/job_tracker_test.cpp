/*
 * Exercises the job tracker client against a service, disk and store made for tests. A change or a
 * document goes through the tracker to FakeService, which logs each request and answers by its
 * switches; what did not go must be found again in the pending-jobs file or the inboxes under
 * folder(). Several tests log in first and set a failure afterwards, so that it meets the request
 * they are about. The rule behind them is that a change or document which met no answer or a
 * server error waits for a later pass, while a refused one is told and dropped.
 */
#include "exchange/tracker/job_tracker.h"

#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/records/run_record.h"
#include "exchange/tracker/tracker_json.h"
#include "support/leaving_store.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <utility>

namespace torvik {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* base = "https://tracker.test/";

/// The service in memory: it keeps what is sent, and answers as told.
class FakeService : public TrackerTransport {
public:
    // The checks go from the connection to the content: no service, a cancelled wait, the login,
    // the token, the failures set by the test, and only then the records. A request is logged even
    // when it gets no reply.
    TrackerReply send(const TrackerRequest& request) override {
        // Emptied before the call, so the hook runs once even when it sends a request itself; it
        // runs before the outer request is logged.
        if (whileWaiting) std::exchange(whileWaiting, nullptr)();
        std::string path = request.url.substr(std::string_view(base).size());
        log.push_back(request.method + " " + path);
        if (down) return {std::nullopt, "", "1  Connection refused"};
        // The count is the length of log, so a test that clears log starts the count again.
        if (cancelAt && log.size() == *cancelAt) return {std::nullopt, "", "The wait was cancelled", true};
        if (path == "users/login") return {loginStatus, loginReply, ""};
        if (request.authorization != "Bearer T0K") return {401, "unauthorized", ""};
        // Matched by the start of the path and before the records are looked at, so a GET fails as
        // well as the POST or PUT after it.
        for (const auto& [prefix, status] : failing) {
            if (path.starts_with(prefix)) return {status, failureText, ""};
        }
        if (path.starts_with("releases/outdated/")) return {200, outdated, ""};
        path = path.substr(0, path.find('?'));
        const bool known = stored.contains(path);
        if (request.method == "GET") return known ? TrackerReply{200, stored[path], ""} : TrackerReply{404, "", ""};
        if (request.method == "DELETE") return {stored.erase(path) ? 200 : 404, "", ""};
        // True for a POST of a record already held (409) and for a PUT of one that is not (404),
        // so a client that picks the wrong method is caught.
        if ((request.method == "POST") == known) return {request.method == "POST" ? 409 : 404, "", ""};
        stored[path] = request.body;
        return {request.method == "POST" ? 201 : 200, request.body, ""};
    }

    std::vector<std::string> log;
    std::map<std::string, std::string> stored;
    std::map<std::string, int> failing;
    std::string failureText = "failure";
    std::string loginReply = R"({"token":"T0K"})";
    int loginStatus = 200;
    std::string outdated = "[]";
    bool down = false;
    std::optional<std::size_t> cancelAt; ///< The request, counted from 1, whose wait the user cancels.
    std::function<void()> whileWaiting;  ///< What the window events do while the first request waits.
};

class Tracker : public testing::Test {
protected:
    // The tracker member is already built when this body runs, so it has to read these settings
    // when it is used, not when it is made.
    Tracker() {
        station.shop.settings.jobTrackerInUse = true;
        station.shop.settings.jobTrackerUrl = base;
    }

    std::string folder() const { return tracker.trackerFolder(); }
    void put(const std::string& path, std::string_view bytes = "%PDF-1.4") { station.disk.put(path, bytes); }
    bool has(const std::string& path) const { return fileExists(path, station.disk); }
    // The tracker learns the job of a release from this file's header; a PDF whose release has no
    // bar list cannot be sent.
    void storeBarList(std::string_view release, std::string_view job) {
        BarListHeader header = headerOfRelease(release);
        header.job.jobNumber = job;
        station.store.saveBarList(barListFilePath(std::string(release) + ".DAT", station.shop.settings), header,
                                  std::vector{tenFootBars(1)});
    }

    TestWorkstation station;
    ScriptedPrompter& prompter = station.prompter;
    FakeService service;
    bool quit = false;
    // Last of the members, since it is built on station and service and its second callback sets
    // quit. The 240 are minutes: they come back as the 4 at the end of the address for the
    // outdated releases.
    JobTracker tracker{station, service, {"ann", "secret"}, {[] { return 240; }, [this] { quit = true; }}};
};

TEST_F(Tracker, LogsInOnceAndSendsWithPostThenPut) {
    JobRecord job;
    // A # would start a fragment in an address, so it has to go out as %23. The GET finds out
    // whether the record is there: the first putJob gets 404 and sends POST, the second gets 200
    // and sends PUT.
    job.jobNumber = "12#3";
    EXPECT_TRUE(tracker.putJob(job));
    EXPECT_TRUE(tracker.putJob(job));
    EXPECT_TRUE(tracker.deleteRecord("", "12#3", true));
    EXPECT_EQ(service.log, (std::vector<std::string>{"POST users/login", "GET jobs/12%233", "POST jobs/12%233",
                                                     "GET jobs/12%233", "PUT jobs/12%233", "DELETE jobs/12%233"}));

    service.log.clear();
    EXPECT_FALSE(tracker.deleteRecord("..", "12", false)); // never an address that leads elsewhere
    // The failed GET does not keep the POST from being tried. The service's failure is returned as
    // false without a message here; jobChanged and releaseChanged are the calls that tell of it.
    service.failing["releases/"] = 500;
    ReleaseRecord release;
    release.releaseNumber = "12-1";
    EXPECT_FALSE(tracker.putRelease(release, "12"));
    EXPECT_EQ(service.log, (std::vector<std::string>{"GET releases/12/12-1", "POST releases/12/12-1"}));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Tracker, RefusesWithoutTheNumbersThatARequestNeeds) {
    JobRecord blank;
    EXPECT_FALSE(tracker.putJob(blank));
    EXPECT_FALSE(tracker.deleteRecord(" ", "12", false));
    EXPECT_FALSE(tracker.deleteRecord("", "12", true)); // the service has no such job, but is asked
    EXPECT_EQ(service.log.back(), "DELETE jobs/12");
    // Two messages for three calls that return false: the blank numbers are told, while the 404
    // for job 12 is just returned.
    ASSERT_EQ(prompter.messages.size(), 2U);
    EXPECT_EQ(prompter.messages[0].text, "Job number empty");
    EXPECT_EQ(prompter.messages[1].text, "Release number empty");
    EXPECT_EQ(prompter.errorSounds(), 2);
}

TEST_F(Tracker, GoesOnWithoutTheTrackerWhenTheLoginIsRefused) {
    // The service's failure is told as no reply is, and a refusal with its status and first line.
    struct Case {
        std::string reply;
        int status;
        bool down;
        const char* told;
    };
    // A 200 whose text is not a token is a refused login too. Its text is shown when it reads as a
    // reason, but not for False or a page of HTML.
    const Case cases[] = {
        {"wrong username or password", 200, false, "wrong username or password"},
        {"False", 200, false, nullptr},
        {"<html>Bad Gateway</html>", 200, false, nullptr},
        {"", 0, true, "Connection refused"},
        {"<html>Bad Gateway</html>\r\n<p>proxy</p>", 502, false, "502  <html>Bad Gateway</html>"},
        {"Service Unavailable", 503, false, "503  Service Unavailable"},
        {"Account locked", 403, false, "403  Account locked"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, since a refused login switches the tracker off for the whole
        // session in the station's settings.
        TestWorkstation fresh;
        fresh.shop.settings.jobTrackerInUse = true;
        fresh.shop.settings.jobTrackerUrl = base;
        FakeService refusing;
        refusing.loginReply = c.reply;
        refusing.loginStatus = c.status;
        refusing.down = c.down;
        JobTracker client{fresh, refusing, {"ann", "secret"}, {}};
        fresh.prompter.answer("Quit Quenra?", Answer::No);
        JobRecord job;
        job.jobNumber = "12";
        EXPECT_FALSE(client.putJob(job));
        if (c.told) {
            EXPECT_TRUE(fresh.prompter.told(c.told)) << c.reply;
        }
        EXPECT_TRUE(fresh.prompter.told("WILL NOT BE UPDATED"));
        EXPECT_TRUE(fresh.prompter.told("Login Token not available"));
        EXPECT_FALSE(fresh.shop.settings.jobTrackerInUse);
        EXPECT_TRUE(fresh.shop.settings.jobTrackerSessionOff);
        // With the tracker off, this change sends nothing: the log still holds just the one login.
        client.jobChanged(job);
        EXPECT_EQ(refusing.log, std::vector<std::string>{"POST users/login"}) << c.reply;
        for (const Message& message : fresh.prompter.messages) EXPECT_FALSE(contains(message.text, "secret"));
    }

    service.loginReply = "false";
    prompter.answer("Quit Quenra?", Answer::Yes);
    tracker.login();
    EXPECT_TRUE(quit);
}

// A change that did not reach the service, or that the service failed, waits in the pending-jobs file; a refusal would
// come again, and keeps nothing. Either is told once, with the service's status and the first line of its text.
TEST_F(Tracker, KeepsTheChangesThatTheServiceDidNotTakeAndTellsWhyOnce) {
    struct Case {
        const char* name;
        bool down;
        int status;
        std::optional<std::string> pending;
        Texts told;
    };
    const Case cases[] = {
        {"no reply",
         true,
         0,
         "12\r\n12\r\n",
         {"The job tracker did not answer:\n1  Connection refused\n\n"
          "Job 12 is kept, and sent when the job tracker answers again."}},
        {"server error",
         false,
         500,
         "12\r\n12\r\n",
         {"The job tracker failed the request:\n500  <html>boom</html>   end\n\n"
          "Job 12 is kept, and sent when the job tracker answers again."}},
        {"refusal",
         false,
         422,
         std::nullopt,
         {"The job tracker refused job 12:\n422  <html>boom</html>   end",
          "The job tracker refused release 12-1 of job 12:\n422  <html>boom</html>   end"}},
    };
    for (const Case& c : cases) {
        TestWorkstation fresh;
        fresh.shop.settings.jobTrackerInUse = true;
        fresh.shop.settings.jobTrackerUrl = base;
        FakeService failing;
        JobTracker client{fresh, failing, {"ann", "secret"}, {}};
        client.login();
        // With down set, the status is never looked at, which is why the first case can have 0.
        failing.down = c.down;
        failing.failing = {{"jobs/", c.status}, {"releases/", c.status}};
        // One message line has to come of this: the leading blanks go, the tab, the control
        // character and the blank become three blanks, and the text ends at the line break.
        failing.failureText = "  <html>boom</html>\t\x01 end\r\nthe second line";
        JobRecord job;
        job.jobNumber = "12";
        ReleaseRecord release;
        release.releaseNumber = "12-1";
        client.jobChanged(job);
        client.releaseChanged(release, "12");
        // The file takes the job's number for a changed release too, so two changes give 12 twice.
        // Writing does not weed out the double; sending does.
        EXPECT_EQ(readFileBytes(client.trackerFolder() + "WPZjobspending.txt", fresh.disk), c.pending) << c.name;
        Texts told;
        for (const Message& message : fresh.prompter.messages) told.push_back(message.text);
        // An outage is told at the first change and not at the second; a refusal is told for each
        // record it hits.
        EXPECT_EQ(told, Texts(c.told)) << c.name;
    }
}

// The user who leaves a wait leaves the rest of that work too: no further request follows the one cancelled, the change
// waits in the pending-jobs file as one that found no service, and the login asks nothing. The next change tries again.
TEST_F(Tracker, KeepsWhatACancelledWaitLeftForTheNextPass) {
    const auto job = [](std::string_view number) {
        JobRecord record;
        record.jobNumber = number;
        return record;
    };
    ReleaseRecord release;
    release.releaseNumber = "12-1";
    service.cancelAt = 1; // the login
    tracker.releaseChanged(release, "12");
    // The cancelled login was request 1, so the new login and the GET are 2 and 3. No POST follows
    // the GET.
    service.cancelAt = 3; // the GET of the job, after a login that goes through
    tracker.jobChanged(job("12"));
    EXPECT_EQ(service.log, (Texts{"POST users/login", "POST users/login", "GET jobs/12"}));
    EXPECT_EQ(readFileBytes(folder() + "WPZjobspending.txt", station.disk), "12\r\n12\r\n");
    // Told each time, since the service took the login in between.
    ASSERT_EQ(prompter.messages.size(), 2U);
    for (const Message& told : prompter.messages)
        EXPECT_EQ(told.text, "The job tracker did not answer:\nThe wait was cancelled\n\n"
                             "Job 12 is kept, and sent when the job tracker answers again.");
    EXPECT_FALSE(quit);
    EXPECT_TRUE(station.shop.settings.jobTrackerInUse);

    // The bulk upload stops at the cancelled wait; the jobs after it stay for the next run as well.
    station.store.saveJobs(std::vector{job("12"), job("34")});
    put(folder() + "WPZjobspending.txt", "12\r\n34\r\n");
    service.log.clear();
    // Counted from the cleared log: the delivery dates are request 1, and the GET of job 12 is
    // cancelled as request 2. Job 34 is not asked for at all, yet stays in the file.
    service.cancelAt = 2; // after the delivery dates
    tracker.syncAndSendPending();
    ASSERT_EQ(service.log.size(), 2U);
    EXPECT_EQ(service.log[1], "GET jobs/12");
    EXPECT_EQ(readFileBytes(folder() + "WPZjobspending.txt", station.disk), "12\r\n34\r\n");
    EXPECT_TRUE(prompter.told("Jobs Kept for the Next Run =2 (12, 34)"));
    service.cancelAt.reset();
    tracker.syncAndSendPending();
    EXPECT_FALSE(has(folder() + "WPZjobspending.txt"));
    EXPECT_TRUE(service.stored.contains("jobs/34"));
}

TEST_F(Tracker, TellsAnOutageAgainOnceTheServiceHasTakenARecordInBetween) {
    JobRecord job;
    job.jobNumber = "12";
    tracker.login();
    service.down = true;
    tracker.jobChanged(job);
    tracker.releaseDeleted("12-1", "12");
    ASSERT_EQ(prompter.messages.size(), 1U);

    // A blank GET is no sign that the service takes records again.
    service.down = false;
    service.failing["jobs/"] = 503;
    tracker.jobChanged(job);
    EXPECT_EQ(prompter.messages.size(), 1U);
    service.failing.clear();
    // Taken by the service this time, which ends the outage; the next failure is then told anew.
    tracker.jobChanged(job);
    service.down = true;
    tracker.jobDeleted("12");
    ASSERT_EQ(prompter.messages.size(), 2U);
    EXPECT_TRUE(prompter.told("Job 12 was not deleted from the job tracker"));
    // The two entries are from the two failed job changes. Failed deletions add none, and the job
    // sent in between took none away.
    EXPECT_EQ(readFileBytes(folder() + "WPZjobspending.txt", station.disk), "12\r\n12\r\n");

    // Deleting what the service does not hold is no refusal.
    service.down = false;
    tracker.releaseDeleted("12-9", "12");
    service.failing["jobs/"] = 403;
    tracker.jobDeleted("12");
    ASSERT_EQ(prompter.messages.size(), 3U);
    EXPECT_EQ(prompter.messages[2].text, "The job tracker refused the deletion of job 12:\n403  failure");
}

TEST_F(Tracker, WithNoAddressAsksNoService) {
    station.shop.settings.jobTrackerUrl = "";
    prompter.answer("Quit Quenra?", Answer::No);
    tracker.login();
    EXPECT_TRUE(service.log.empty());
    EXPECT_TRUE(prompter.told("no address"));
}

TEST_F(Tracker, UploadsTheInboxesAndKeepsWhatDidNotGo) {
    storeBarList("2471-03", "2471");
    storeBarList("2471-04", "2471");
    put(folder() + "PDFTAGS\\2471-03.pdf");
    put(folder() + "PDFTAGS\\NOJOB.PDF");        // no bar list: refused for good
    put(folder() + "PDFLOADLISTS\\2471-03.PDF"); // with its tag numbers
    put(folder() + "PDFLOADLISTS\\2471-04.PDF"); // without: waits
    put(folder() + "PDFLOADLISTS\\TAGNUMBERSLISTPERRELEASE\\2471-03.txt", "1,2\r\n");
    put(folder() + "PDFMILLCERTS\\--X.PDF"); // misnamed: stays, the others go on
    put(folder() + "PDFMILLCERTS\\abc--h123.pdf");
    // A PDF that was sent or refused for good leaves its inbox; one that may still go stays. A
    // load list goes only with the list of its tag numbers, and both leave together.
    tracker.uploadPending();

    EXPECT_FALSE(has(folder() + "PDFTAGS\\2471-03.PDF"));
    EXPECT_TRUE(has(folder() + "PDFTAGSARCHIVE\\2471-03.PDF"));
    EXPECT_FALSE(has(folder() + "PDFTAGS\\NOJOB.PDF"));
    EXPECT_TRUE(has(folder() + "PDFTAGSARCHIVE\\NOJOB.PDF"));
    EXPECT_TRUE(prompter.told("Job number and/or Release number empty"));
    EXPECT_FALSE(has(folder() + "PDFLOADLISTS\\2471-03.PDF"));
    EXPECT_TRUE(has(folder() + "PDFLOADLISTSARCHIVE\\2471-03.TXT"));
    EXPECT_FALSE(has(folder() + "PDFLOADLISTS\\TAGNUMBERSLISTPERRELEASE\\2471-03.txt"));
    EXPECT_TRUE(has(folder() + "PDFLOADLISTS\\2471-04.PDF"));
    EXPECT_TRUE(has(folder() + "PDFMILLCERTS\\--X.PDF"));
    EXPECT_FALSE(has(folder() + "PDFMILLCERTS\\ABC--H123.PDF"));
    EXPECT_TRUE(service.stored.contains("taglists/2471/2471-03"));
    EXPECT_TRUE(service.stored.contains("loadlists/2471/2471-03"));
    // The name splits at the double hyphen: abc--h123 goes to millcerts/ABC/H123, in capitals,
    // while --X has nothing before the hyphens and is not sent. The document names no job or
    // release, so both stay empty.
    EXPECT_EQ(service.stored["millcerts/ABC/H123"],
              R"({"jobNo": "","releaseNo": "","documentData": ")" + base64Text("%PDF-1.4") + "\"}");
    EXPECT_EQ(std::ranges::count(service.log, std::string("POST loadlists/2471/2471-04")), 0);

    // A load list that the service holds goes again with PUT, and without tracking.
    put(folder() + "PDFLOADLISTS\\2471-03.PDF");
    put(folder() + "PDFLOADLISTS\\TAGNUMBERSLISTPERRELEASE\\2471-03.txt", "1,2\r\n");
    service.log.clear();
    tracker.uploadPending();
    EXPECT_EQ(std::ranges::count(service.log, std::string("PUT loadlists/2471/2471-03?tracking=false")), 1);
}

TEST_F(Tracker, KeepsAPdfWhoseUploadFailedForTheNextPassAndArchivesOneThatWasRefused) {
    storeBarList("2471-03", "2471");
    storeBarList("2471-04", "2471");
    put(folder() + "PDFTAGS\\2471-03.PDF");
    put(folder() + "PDFTAGS\\2471-04.PDF");
    // A 500 may pass, so both files stay, with one message for the two. A 413, as below, would
    // come again, so that file is archived unsent; left in place, it would be refused at each
    // pass.
    service.failing["taglists/"] = 500;
    tracker.uploadPending();
    EXPECT_TRUE(has(folder() + "PDFTAGS\\2471-03.PDF"));
    EXPECT_TRUE(has(folder() + "PDFTAGS\\2471-04.PDF"));
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].text, "The job tracker failed the request:\n500  failure\n\n"
                                         "The documents that wait in the job tracker's folders go with a later pass.");

    service.failing = {{"taglists/2471/2471-04", 413}};
    tracker.uploadPending();
    EXPECT_FALSE(has(folder() + "PDFTAGS\\2471-03.PDF"));
    EXPECT_TRUE(service.stored.contains("taglists/2471/2471-03"));
    EXPECT_FALSE(has(folder() + "PDFTAGS\\2471-04.PDF"));
    EXPECT_TRUE(has(folder() + "PDFTAGSARCHIVE\\2471-04.PDF"));
    ASSERT_EQ(prompter.messages.size(), 2U);
    EXPECT_EQ(prompter.messages[1].text, "The job tracker refused the tag list 2471-04.PDF:\n413  failure");
}

TEST_F(Tracker, SplitsARunPdfIntoTheTagListsOfItsReleases) {
    storeBarList("2471-03", "2471");
    storeBarList("2471-04", "2471");
    RunRecord run;
    run.releaseNumbers[0] = "2471-03";
    run.releaseNumbers[1] = "..\\X";
    run.releaseNumbers[2] = "2471-04";
    // The run file has a fixed layout: release numbers of 12 bytes follow each other from offset
    // 62, so the next ones are at 62 + 12 = 74 and 74 + 12 = 86. raw() has to give all 12 bytes,
    // blanks included, or what follows shifts.
    std::string bytes(1952, ' ');
    bytes.replace(62, 12, run.releaseNumbers[0].raw());
    bytes.replace(74, 12, run.releaseNumbers[1].raw());
    bytes.replace(86, 12, run.releaseNumbers[2].raw());
    put(runFileName("77", station.shop.settings), bytes);
    put(folder() + "PDFTAGS\\RID77.PDF");
    put(folder() + "PDFTAGS\\RID78.PDF"); // no run file: it stays
    tracker.uploadPending();
    EXPECT_FALSE(has(folder() + "PDFTAGS\\RID77.PDF"));
    EXPECT_TRUE(has(folder() + "PDFTAGS\\RID78.PDF"));
    EXPECT_TRUE(service.stored.contains("taglists/2471/2471-03"));
    EXPECT_TRUE(service.stored.contains("taglists/2471/2471-04"));
    // The second number would lead from PDFTAGS up into folder(); it must be passed over without
    // holding up the third.
    EXPECT_FALSE(has(folder() + "X.PDF"));
}

TEST_F(Tracker, BringsDeliveryDatesBackAndStampsTheCheckOnlyWhenAllAreSaved) {
    ReleaseRecord release;
    release.releaseNumber = "2471-03";
    station.store.saveReleases("2471", std::vector{release});
    tracker.login();
    // Only the first entry can be saved: job 5000 is not in the store, and .. is no job number.
    // Neither of these keeps the check from being stamped.
    service.outdated = R"([{"jobNo":"2471","releaseNo":"2471-03","deliveryDate":"2026-04-02"},)"
                       R"({"jobNo":"5000","releaseNo":"5000-1","deliveryDate":"2026-04-03"},)"
                       R"({"jobNo":"..","releaseNo":"x","deliveryDate":"2026-04-03"}])";
    station.disk.today = {2026, 3, 17, 10, 30, 0};
    tracker.syncDeliveryDates();
    // 1 August 2020 at midnight, local time counted as it stands, and the hour bias.
    EXPECT_EQ(service.log.back(), "GET releases/outdated/1596240000000:4");
    EXPECT_EQ(station.store.loadReleases("2471").at(0).dateToDeliver.trimmed(), "04/02/26");
    EXPECT_TRUE(station.store.loadReleases("5000").empty());
    EXPECT_EQ(station.disk.info(folder() + "relupdlastchecked.txt")->modified, station.disk.today);

    // A reply that fails, or a file that cannot be written, leaves the time of the last check.
    station.clock.date = {2026, 3, 18, 9, 0, 0};
    station.disk.today = {2026, 3, 18, 9, 0, 0};
    // First the reply fails, then the saving of the releases. Either way the stamp must stay at 17
    // March, or the dates missed would not be asked for again.
    service.failing["releases/outdated"] = 500;
    tracker.syncDeliveryDates();
    service.failing.clear();
    station.disk.failWritesTo("REL");
    tracker.syncDeliveryDates();
    EXPECT_EQ(station.disk.info(folder() + "relupdlastchecked.txt")->modified, (DateTime{2026, 3, 17, 10, 30, 0}));
    // 1773743400000 is 17 March 2026, 10:30, in milliseconds: the question starts from the old
    // stamp.
    EXPECT_EQ(service.log.back(), "GET releases/outdated/1773743400000:4");
}

// One Esc leaves the whole sync: the second job with new dates brings no second wait, the user is told once, and the
// check is not stamped, so the next sync asks for the same dates again.
TEST_F(Tracker, ALeftWaitEndsTheDeliveryDateSync) {
    for (const char* release : {"2471-03", "2472-01"}) {
        ReleaseRecord record;
        record.releaseNumber = release;
        station.store.saveReleases(std::string_view(release).substr(0, 4), std::vector{record});
    }
    service.outdated = R"([{"jobNo":"2471","releaseNo":"2471-03","deliveryDate":"2026-04-02"},)"
                       R"({"jobNo":"2472","releaseNo":"2472-01","deliveryDate":"2026-04-03"}])";
    station.disk.today = {2026, 3, 16, 9, 0, 0};
    // Created while the disk's date is 16 March, which becomes its stamp. The date then moves on,
    // so a new stamp would show.
    put(folder() + "relupdlastchecked.txt", "");
    station.disk.today = station.clock.date;
    LeavingWorkstation leaving(station);
    JobTracker left{leaving, service, {"ann", "secret"}, {}};
    left.login();
    leaving.store.leaving = true;
    left.releasesScreenActivated();

    EXPECT_EQ(leaving.store.waitsLeft, 1);
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].text, "The database did not answer: the wait was cancelled after 3 seconds");
    EXPECT_EQ(station.disk.info(folder() + "relupdlastchecked.txt")->modified, (DateTime{2026, 3, 16, 9, 0, 0}));
}

TEST_F(Tracker, SendsThePendingJobsAndKeepsThoseThatFailed) {
    JobRecord first;
    first.jobNumber = "AB12";
    JobRecord second;
    second.jobNumber = "CD34";
    station.store.saveJobs(std::vector{first, second});
    ReleaseRecord release;
    release.releaseNumber = "CD34-1";
    station.store.saveReleases("CD34", std::vector{release});
    // Blank lines, blanks, case and doubles in this list must not matter, and ZZ99 is a job the
    // store does not have. AB12 leaves the file because it was sent, EF56 because it was refused,
    // ZZ99 because it is unknown; CD34 stays because its release failed, though the job itself was
    // taken.
    put(folder() + "WPZjobspending.txt", "\r\nab12 \r\nCD34\r\nZZ99\r\nEF56\r\nAB12\r\ncd34\r\n");
    JobRecord third;
    third.jobNumber = "EF56";
    station.store.saveJobs(std::vector{first, second, third});
    service.failing = {{"releases/CD34", 500}, {"jobs/EF56", 400}};
    tracker.login();
    tracker.sendPendingJobs();
    EXPECT_TRUE(service.stored.contains("jobs/AB12"));
    EXPECT_TRUE(service.stored.contains("jobs/CD34"));
    EXPECT_EQ(readFileBytes(folder() + "WPZjobspending.txt", station.disk), "CD34\r\n");
    ASSERT_EQ(prompter.messages.size(), 3U);
    EXPECT_EQ(prompter.messages[0].text,
              "The job tracker failed the request:\n500  failure\n\n"
              "The jobs that did not reach it stay in the pending-jobs file for the next run.");
    EXPECT_EQ(prompter.messages[1].text, "The job tracker refused job EF56:\n400  failure");
    // What reached the service is told apart from what waits, and a job listed twice goes once.
    EXPECT_TRUE(prompter.told("Total Database Barlines Created =0"));
    EXPECT_TRUE(prompter.told("Jobs Sent =1 (AB12)"));
    EXPECT_TRUE(prompter.told("Jobs Kept for the Next Run =1 (CD34)"));
    // Two requests make one sending, the GET and the POST. The blank before jobs/ ties the match
    // to the start of the path.
    EXPECT_EQ(
        std::ranges::count_if(service.log, [](const std::string& request) { return request.ends_with(" jobs/AB12"); }),
        2);

    service.failing.clear();
    tracker.sendPendingJobs();
    EXPECT_FALSE(has(folder() + "WPZjobspending.txt"));
    EXPECT_TRUE(service.stored.contains("releases/CD34/CD34-1"));
    EXPECT_TRUE(prompter.told("Total Database Barlines Created =1"));
    EXPECT_TRUE(prompter.told("Jobs Sent =1 (CD34)"));
}

TEST_F(Tracker, StartsNoSyncWhileAReplyIsAwaited) {
    tracker.login();
    service.log.clear();
    // Called from within send while the first reply is awaited. A second sync would log an
    // outdated request of its own, and the count would be 2.
    service.whileWaiting = [this] { tracker.releasesScreenActivated(); };
    tracker.releasesScreenActivated();
    EXPECT_EQ(std::ranges::count_if(service.log, [](const std::string& line) { return contains(line, "outdated"); }),
              1);
}

TEST_F(Tracker, StartsNoSecondPassWhileANoticeOfTheFirstStands) {
    // A tag list whose job cannot be found is told of; the window behind the notice is activated meanwhile.
    put(folder() + "PDFTAGS\\NOJOB.PDF");
    tracker.login();
    int passes = 0;
    // Stands for the window being activated behind an open notice. A pass begun here could meet
    // NOJOB.PDF while the first is still busy with it and tell of it again; passes would then go
    // over 1.
    prompter.whileTelling = [&] {
        ++passes;
        tracker.releasesScreenActivated();
        tracker.syncAndSendPending();
    };
    tracker.releasesScreenActivated();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(has(folder() + "PDFTAGS\\NOJOB.PDF"));

    // Once the pass is over, the next one runs.
    put(folder() + "PDFTAGS\\NOJOB.PDF");
    prompter.whileTelling = nullptr;
    tracker.releasesScreenActivated();
    EXPECT_EQ(prompter.messages.size(), 2U);
}

TEST_F(Tracker, WritesOneTagNumberLinePerTag) {
    // 12-15 is a run of tags and gives a line for each, 12 to 15. The E of #5E and the L of T1 (L)
    // go to the last two columns, and the underscore after the length is dropped.
    PrintedTagRow row{"12-15", "4", "#5E", "20-06_", "M1", "T1 (L)", "120", "60", "2"};
    // A tag without an end is a single one. The comma in A,B is taken out because it separates the
    // columns, and STR leaves the bend type empty.
    PrintedTagRow straight{"7-", "1", "#5", "10-00", "A,B", "STR", "10", "60", "1"};
    // A run that ends before it starts gives no line.
    PrintedTagRow none{"15-12", "1", "#5"};
    tracker.writeTagNumbers(" 2471-03", {row, straight, none}, imperialUnits);
    // These 12 commas and the one before E leave 12 empty columns between the last figure and E.
    const std::string empty(12, ',');
    EXPECT_EQ(readFileBytes(folder() + "PDFLOADLISTS\\TAGNUMBERSLISTPERRELEASE\\2471-03.txt", station.disk),
              "12,4,5,20-06,M1,T1,120,60,2" + empty + ",E,L\r\n13,4,5,20-06,M1,T1,120,60,2" + empty +
                  ",E,L\r\n14,4,5,20-06,M1,T1,120,60,2" + empty + ",E,L\r\n15,4,5,20-06,M1,T1,120,60,2" + empty +
                  ",E,L\r\n7,1,#5,10-00,AB,,10,60,1" + empty + ",,\r\n");
}

} // namespace
} // namespace torvik
