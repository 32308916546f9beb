#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/settings/preferences.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "support/junk_bytes.h"
#include "support/qt/running_program.h"
#include "support/stored_release.h"
#include "support/tracker_service.h"
#include "tracker_in_use.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <optional>

// Each kind of reply that the job tracker can give, to a job's Location typed into the jobs screen and to a new
// release added on the releases screen: what the detailer is told, word for word, what waits in the pending-jobs file
// for a later send, and what the service and the data files hold afterwards.
namespace torvik {
namespace {

/// A box that the program shows on the way, and the keys that close it. `text` is what it shows (title, then each
/// label on its line); empty for a box whose words are another's to check.
struct ToldBox {
    const char* part;
    const char* keys;
    std::string text;
};

enum class Typed { JobLocation, NewRelease };

struct ReplyCase {
    const char* name;
    Typed typed;
    const char* control = nullptr; ///< What the service is told before anything is typed.
    bool killedAfterLogin = false; ///< The service goes down once the first change has gone through.
    std::vector<ToldBox> told;
    std::optional<std::string> pending; ///< The pending-jobs file; nothing when there is none.
    const char* stored = nullptr;       ///< A piece of what the service holds afterwards, or nothing for none.
};

void PrintTo(const ReplyCase& worked, std::ostream* out) {
    *out << worked.name;
}

const std::string kept = "\n\nJob 1234 is kept, and sent when the job tracker answers again.";

// The login refused: its reply shown as text and title, the quit question answered No, the session's notice, then
// the guard of the send that logged in.
const ToldBox wrongLogin{"WRONG USERNAME OR PASSWORD", "{Enter}",
                         "WRONG USERNAME OR PASSWORD\n\nWRONG USERNAME OR PASSWORD"};
const ToldBox quitQuestion{"Quit Quenra?", "n", ""};
const ToldBox offForTheSession{
    "WILL NOT BE UPDATED", "{Enter}",
    "The Job Tracker Module TOKEN is NOT AVAILABLE!\n\nNOTE: The Job Tracker Module web data "
    "WILL NOT BE UPDATED\nfor the duration of this Quenra session!"};
const ToldBox noToken{"Login Token not available", "{Enter}",
                      "Torvik\n\nJob Tracker Module: Login Token not available"};

// The job 1234 is stored with release 1234-1 for the Location cases, with no release for the new-release cases. A
// job's change goes as a GET of jobs/1234, then a POST when the service has none; a release's as a GET and a POST of
// releases/1234/1234-1. A server error (5xx) or no reply at all keeps the job, whose bulk send takes its releases
// along, and is told once; a refusal (4xx) keeps nothing and is told with its status and its first line only.
const ReplyCase cases[] = {
    {.name = "AGoodReplyToAJobTellsNothingAndKeepsNothing",
     .typed = Typed::JobLocation,
     .stored = R"(\"location1\": \"PIER 5\")"},
    {.name = "AGoodReplyToANewReleaseTellsNothingAndKeepsNothing",
     .typed = Typed::NewRelease,
     .stored = R"("releases/1234/1234-1": )"},
    // Location 1 is typed twice; the first change logs in and goes through, the second finds no service.
    {.name = "NoReplyToAJobKeepsItAndTellsOnce",
     .typed = Typed::JobLocation,
     .killedAfterLogin = true,
     .told = {{"did not answer", "{Enter}", ""}},
     .pending = "1234\r\n"},
    {.name = "NoReplyToANewReleaseKeepsItsJobAndTellsOnce",
     .typed = Typed::NewRelease,
     .killedAfterLogin = true,
     .told = {{"did not answer", "{Enter}", ""}},
     .pending = "1234\r\n"},
    // Both typed Locations fail; only the first is told, both are kept.
    {.name = "AServerErrorToAJobKeepsItAndTellsOnceWithTheFirstLine",
     .typed = Typed::JobLocation,
     .control = R"({"fail": {"jobs/": [502, "Bad Gateway\r\nupstream at 10.0.0.7"]}})",
     .told = {{"failed the request", "{Enter}",
               "Job Tracker\n\nThe job tracker failed the request:\n502  Bad Gateway" + kept}},
     .pending = "1234\r\n1234\r\n"},
    {.name = "AServerErrorToANewReleaseKeepsItsJob",
     .typed = Typed::NewRelease,
     .control = R"({"fail": {"releases/1234/": [503, "<h1>Service Unavailable</h1>"]}})",
     .told = {{"failed the request", "{Enter}",
               "Job Tracker\n\nThe job tracker failed the request:\n503  <h1>Service Unavailable</h1>" + kept}},
     .pending = "1234\r\n"},
    // Each refused Location is told, since a refusal is not kept to be told later.
    {.name = "ARefusedJobIsToldEachTimeAndNotKept",
     .typed = Typed::JobLocation,
     .control = R"({"fail": {"jobs/": [422, "Location too long\nmax 30"]}})",
     .told = {{"refused job 1234", "{Enter}",
               "Job Tracker\n\nThe job tracker refused job 1234:\n422  Location too long"},
              {"refused job 1234", "{Enter}",
               "Job Tracker\n\nThe job tracker refused job 1234:\n422  Location too long"}}},
    // A refusal with no text of its own shows its status alone.
    {.name = "ARefusedReleaseWithoutTextShowsItsStatus",
     .typed = Typed::NewRelease,
     .control = R"({"fail": {"releases/1234/": [403, ""]}})",
     .told = {{"refused release", "{Enter}",
               "Job Tracker\n\nThe job tracker refused release 1234-1 of job 1234:\n403"}}},
    // A reply cut off before its length is in, as a service that dies while it answers: the GET reads as no record,
    // and the POST as no reply; the job is kept.
    {.name = "AJobWhoseReplyIsCutOffIsKept",
     .typed = Typed::JobLocation,
     .control = R"({"cut": "jobs/"})",
     .told = {{"did not answer", "{Enter}", ""}},
     .pending = "1234\r\n1234\r\n"},
    // A login answered with a page of junk holds no token: it is no login.
    {.name = "ALoginAnsweredWithJunkHoldsNoToken",
     .typed = Typed::NewRelease,
     .control = R"({"fail": {"users/login": [200, "<html><body>Gateway portal</body></html>"]}})",
     .told = {quitQuestion, offForTheSession, noToken}},
    {.name = "ARefusedLoginGoesOnWithoutTheTrackerAndKeepsTheLocation",
     .typed = Typed::JobLocation,
     .control = "wrong password",
     .told = {wrongLogin, quitQuestion, offForTheSession, noToken}},
    {.name = "ALoginAnsweredFalseGoesOnWithoutTheTrackerAndKeepsTheRelease",
     .typed = Typed::NewRelease,
     .control = R"({"fail": {"users/login": [200, "False"]}})",
     .told = {quitQuestion, offForTheSession, noToken}},
};

class WorkedTrackerReplies : public RunningProgram, public testing::WithParamInterface<ReplyCase> {
protected:
    void SetUp() override {
        start();
        useTracker(application->workstation(), service, "1");
    }
    void TearDown() override { forgetTrackerLogin(); }

    std::string pendingPath() { return dataFolder(shop().settings, "JOBTRACKER") + "WPZjobspending.txt"; }

    TrackerTestService service;
};

// Past the job's name, contractor, size and length letters, contract tons, both weights and the start date.
const std::string toLocation1 = "{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}";

TEST_P(WorkedTrackerReplies, TellWhatTheyShouldAndKeepWhatFailedOnTheWay) {
    const ReplyCase& worked = GetParam();
    const bool wrongPassword = worked.control && std::string_view(worked.control) == "wrong password";
    if (wrongPassword) qputenv("TORVIK_TRACKER_PASSWORD", "wrong");
    start();
    Workstation& station = application->workstation();
    const BarListHeader header = headerOfRelease("1234-1");
    station.store.saveJobs(std::vector{header.job});
    if (worked.typed == Typed::JobLocation) station.store.saveReleases("1234", std::vector{header.release});
    if (worked.control && !wrongPassword) service.control(worked.control);

    std::vector<std::string> told;
    const auto typesAndKills = [&](const std::string& before, const std::string& after) {
        return [&, before, after](QDialog&) {
            typeKeys(before);
            if (worked.killedAfterLogin) service.kill();
            typeKeys(after);
        };
    };
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}");
    dialogs.type("one or more jobs", "{Enter}");
    const auto boxes = [&] {
        for (const ToldBox& box : worked.told) {
            dialogs.expect(box.part, [&told, keys = std::string(box.keys)](QDialog& shown) {
                told.push_back(shownText(shown));
                typeKeys(keys);
            });
        }
    };
    if (worked.typed == Typed::JobLocation) {
        dialogs.expect("frmRivavivir", typesAndKills(toLocation1 + "PIER 4{Enter}", "{Left}PIER 5{Enter}{F1}{Esc}"));
        boxes();
        dialogs.type("Job 1234 RELEASES", "{Esc}");
    } else {
        // A job left as it stood sends nothing: the new release is the session's first exchange, unless the service
        // is to go down after one.
        if (worked.killedAfterLogin)
            dialogs.expect("frmRivavivir", typesAndKills(toLocation1 + "PIER 4{Enter}", "{F1}{Esc}"));
        else
            dialogs.type("frmRivavivir", "{F1}{Esc}");
        dialogs.type("Job 1234 RELEASES", "1{Esc}").type("Add New Release 1234-", "y");
        boxes();
    }
    dialogs.type("Create Detailing (.det) file for: 1234-1?", "y");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();

    ASSERT_EQ(told.size(), worked.told.size());
    for (std::size_t at = 0; at < told.size(); ++at) {
        if (!worked.told[at].text.empty()) {
            EXPECT_EQ(told[at], worked.told[at].text) << "box " << at;
        }
    }
    if (worked.killedAfterLogin || (worked.control && contains(worked.control, "cut"))) {
        // The transport's own words for the failure follow the first line.
        EXPECT_TRUE(told.at(0).starts_with("Job Tracker\n\nThe job tracker did not answer:\n")) << told.at(0);
        EXPECT_TRUE(told.at(0).ends_with(kept)) << told.at(0);
    }
    EXPECT_EQ(readFileBytes(pendingPath(), station.disk), worked.pending);
    // The data files keep what was typed, whatever the service made of it.
    if (worked.typed == Typed::JobLocation) {
        EXPECT_EQ(station.store.loadJobs().at(0).location1.trimmed(), "PIER 5");
    } else {
        const std::vector<ReleaseRecord> releases = station.store.loadReleases("1234");
        ASSERT_FALSE(releases.empty());
        EXPECT_EQ(releases.at(0).releaseNumber.trimmed(), "1234-1");
    }
    if (!worked.killedAfterLogin) {
        const std::string stored = service.stored();
        if (worked.stored)
            EXPECT_TRUE(contains(stored, worked.stored)) << stored;
        else if (worked.typed == Typed::NewRelease)
            EXPECT_FALSE(contains(stored, "releases/1234/1234-1")) << stored;
        else
            EXPECT_FALSE(contains(stored, "PIER")) << stored;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, WorkedTrackerReplies, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PendingCase {
    const char* name;
    const char* control = nullptr;           ///< What the service is told once the first change has gone through.
    std::optional<std::string> pendingAfter; ///< The pending-jobs file after the run; nothing when it is gone.
    const char* told = nullptr;              ///< A piece of the box told before the summary, if one is.
    const char* sentOrKept = "Jobs Sent =1 (1234)\n"; ///< What the summary says went, or waits.
};

void PrintTo(const PendingCase& worked, std::ostream* out) {
    *out << worked.name;
}

// A pending-jobs file as another program or a crash leaves it: 64 junk bytes, then job 1234 on a line of its own,
// then "12", a job number cut off before its line's end. It is read once the jobs screen opens with a login held (the
// Location typed first logs in): 1234 matches the job master and is sent with its release 1234-1, which has no
// detailing file and counts one bar line; the junk and "12" match no job, and nothing goes for them. A service that
// fails job 1234 with a server error keeps it, alone, for the next run and says so once.
const PendingCase pendingCases[] = {
    {.name = "JunkAndACutLineSendOnlyTheJobNamedWhole"},
    {.name = "AJobThatFailsStaysWithoutTheJunk",
     .control = R"({"fail": {"jobs/": [503, "Busy"]}})",
     .pendingAfter = "1234\r\n",
     .told = "The job tracker failed the request:\n503  Busy\n\n"
             "The jobs that did not reach it stay in the pending-jobs file for the next run.",
     .sentOrKept = "Jobs Sent =0\n\nJobs Kept for the Next Run =1 (1234)\n"},
};

/// A session of the program with the job tracker in use, on a service that gives every login the same token, so
/// that one started again takes the session's token.
class PendingJobsRun : public RunningProgram {
protected:
    void SetUp() override {
        start();
        useTracker(application->workstation(), service, "1");
    }
    void TearDown() override { forgetTrackerLogin(); }

    /// Starts again with job 1234 and its release 1234-1 in the data files. Returns the path of the pending-jobs file.
    std::string startsWithJob1234() {
        start();
        Workstation& station = application->workstation();
        const BarListHeader header = headerOfRelease("1234-1");
        station.store.saveJobs(std::vector{header.job});
        station.store.saveReleases("1234", std::vector{header.release});
        return dataFolder(shop().settings, "JOBTRACKER") + "WPZjobspending.txt";
    }

    TrackerTestService service{"tracker", "pending-run-token"};
};

class PendingJobsFile : public PendingJobsRun, public testing::WithParamInterface<PendingCase> {};

TEST_P(PendingJobsFile, IsReadForTheJobsItNamesWhole) {
    const PendingCase& worked = GetParam();
    const std::string path = startsWithJob1234();
    Workstation& station = application->workstation();
    std::string junk = junkBytes(64, 5);
    std::erase(junk, '\n');
    std::erase(junk, '\r');
    const std::string pending = junk + "\r\n1234\r\n12";

    bool summed = false;
    std::string told;
    std::string summary;
    // The jobs screen is opened from the release picker twice, then the release is picked.
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}{Shift+Tab}{Enter}1234-1{Enter}{Enter}");
    dialogs.type("one or more jobs", "{Enter}");
    dialogs.expect("frmRivavivir", [&](QDialog&) {
        typeKeys(toLocation1 + "PIER 4{Enter}");
        ensureFolder(folderPart(path), station.disk);
        station.disk.replace(path, pending);
        if (worked.control) service.control(worked.control);
        typeKeys("{Esc}");
    });
    dialogs.type("one or more jobs", "{Enter}");
    dialogs.expect("frmRivavivir", [&](QDialog&) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return summed; }, 10000)) << "the pending jobs were not sent";
        typeKeys("{Esc}");
    });
    if (worked.told) {
        dialogs.expect("failed the request", [&](QDialog& box) {
            told = shownText(box);
            typeKeys("{Enter}");
        });
    }
    dialogs.expect("Pending Jobs Updated", [&](QDialog& box) {
        summary = shownText(box);
        summed = true;
        typeKeys("{Enter}");
    });
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();

    EXPECT_TRUE(contains(summary, "Total Database Barlines Created =1\n")) << summary;
    EXPECT_TRUE(contains(summary, worked.sentOrKept)) << summary;
    if (worked.told) {
        EXPECT_TRUE(contains(told, worked.told)) << told;
    }
    EXPECT_EQ(readFileBytes(path, station.disk), worked.pendingAfter);
    // The service holds job 1234, as its Location sent it, and its release, which the run sent; nothing that the
    // junk or the cut line named.
    const std::string stored = service.stored();
    EXPECT_TRUE(contains(stored, R"("releases/1234/1234-1": )")) << stored;
    std::size_t records = 0;
    for (std::size_t at = stored.find("\": \"{"); at != std::string::npos; at = stored.find("\": \"{", at + 1))
        ++records;
    EXPECT_EQ(records, 2U) << stored;
    EXPECT_FALSE(contains(stored, "jobs/12\"")) << stored;
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, PendingJobsFile, testing::ValuesIn(pendingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Job 1234 stands three times in the pending-jobs file, as three failed sends leave it. The service goes down after the
// Location typed first has logged in; the next opening of the jobs screen runs the pass: the job does not reach the
// service, which is told once, and the summary says that nothing went and that job 1234 waits, once, with no bar
// lines counted for a release that did not go. The file keeps it on one line. With the service up again, the next
// opening sends it once, its one release with it, and the file is gone.
TEST_F(PendingJobsRun, AJobListedThriceWaitsOnceWhileTheServiceIsDownAndGoesOnceWhenItIsBack) {
    const std::string path = startsWithJob1234();
    Workstation& station = application->workstation();

    std::vector<std::string> summaries;
    std::string told;
    std::string logAfterRestart;
    const auto summed = [&](QDialog& box) {
        summaries.push_back(shownText(box));
        typeKeys("{Enter}");
    };
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}{Shift+Tab}{Enter}{Shift+Tab}{Enter}1234-1{Enter}{Enter}");
    dialogs.type("one or more jobs", "{Enter}");
    dialogs.expect("frmRivavivir", [&](QDialog&) {
        typeKeys(toLocation1 + "PIER 4{Enter}");
        ensureFolder(folderPart(path), station.disk);
        station.disk.replace(path, "1234\r\n1234\r\n1234\r\n");
        service.stop();
        typeKeys("{Esc}");
    });
    // Each pass runs once the jobs screen stands, and shows its boxes in front of it.
    const auto waitsForSummary = [&](std::size_t count, const std::function<void()>& then) {
        return [&, count, then](QDialog&) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return summaries.size() == count; }, 10000)) << "pass " << count;
            then();
            typeKeys("{Esc}");
        };
    };
    dialogs.type("one or more jobs", "{Enter}");
    dialogs.expect("frmRivavivir", waitsForSummary(1, [&] {
                       EXPECT_EQ(readFileBytes(path, station.disk), "1234\r\n");
                       service.restart();
                   }));
    dialogs.expect("did not answer", [&](QDialog& box) {
        told = shownText(box);
        typeKeys("{Enter}");
    });
    dialogs.expect("Pending Jobs Updated", summed);
    dialogs.type("one or more jobs", "{Enter}");
    dialogs.expect("frmRivavivir", waitsForSummary(2, [&] { logAfterRestart = service.log(); }));
    dialogs.expect("Pending Jobs Updated", summed);
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();

    ASSERT_EQ(summaries.size(), 2U);
    EXPECT_TRUE(contains(told, "The jobs that did not reach it stay in the pending-jobs file for the next run."))
        << told;
    EXPECT_TRUE(contains(summaries[0], "Total Database Barlines Created =0\n")) << summaries[0];
    EXPECT_TRUE(contains(summaries[0], "Jobs Sent =0\n\nJobs Kept for the Next Run =1 (1234)\n")) << summaries[0];
    EXPECT_TRUE(contains(summaries[1], "Total Database Barlines Created =1\n")) << summaries[1];
    EXPECT_TRUE(contains(summaries[1], "Jobs Sent =1 (1234)\n")) << summaries[1];
    EXPECT_FALSE(contains(summaries[1], "Kept")) << summaries[1];
    EXPECT_EQ(readFileBytes(path, station.disk), std::nullopt);
    // The service started again holds nothing: the job and its release are each asked for and made, once.
    EXPECT_EQ(logAfterRestart, "GET jobs/1234\nPOST jobs/1234\nGET releases/1234/1234-1\nPOST releases/1234/1234-1");
}

} // namespace
} // namespace torvik
