#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/settings/preferences.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "support/qt/running_program.h"
#include "support/stored_release.h"
#include "support/tracker_service.h"
#include "tracker_in_use.h"

#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QProgressDialog>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace torvik {
namespace {

/// The program with the job tracker in use, against the tests' service on this computer.
class WorkedJobTracker : public RunningProgram {
protected:
    void SetUp() override {
        start();
        useTracker(application->workstation(), service);
    }
    void TearDown() override { forgetTrackerLogin(); }

    std::vector<std::string> requests() {
        std::vector<std::string> lines;
        for (const std::string& line : split(service.log(), '\n'))
            if (!isBlank(line)) lines.push_back(trimNulls(line));
        return lines;
    }
    static std::ptrdiff_t firstAt(const std::vector<std::string>& log, const std::string& request) {
        const auto found = std::ranges::find(log, request);
        return found == log.end() ? -1 : found - log.begin();
    }

    /// The hours that the computer's clock stands behind UTC, as the service is told them.
    static std::string hourBias() {
        const int minutes = -QDateTime::currentDateTime().offsetFromUtc() / 60;
        return std::to_string(static_cast<int>(std::nearbyint(minutes / 60.0)));
    }

    TrackerTestService service;
};

// From 1 January 1970 to 1 August 2020 at midnight are 18,475 days: 18,475 x 86,400 = 1,596,240,000 seconds, asked
// for as milliseconds, with no last-check file on the data drive.
const std::string firstSync = "GET releases/outdated/1596240000000:";

// A new job and its first release through the screens. Every exchange of the session shares the one login; the
// start-up sync waits for it. A job or release that the service does not know (its GET answered blank) is sent with
// POST to the same address; the job document opens with the job's number and name, then customer, size and length
// letters.
TEST_F(WorkedJobTracker, SendsANewJobAndReleaseWithOneLoginAndAsksForTheDeliveryDatesSinceTheFirstCheck) {
    start();
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}")
        .type("one or more jobs", "{Enter}")
        .type("frmRivavivir", "1234{Enter}Harbor Bridge{Enter}{Enter}{Enter}{F1}{Esc}")
        .type("Size Mode: Use I", "y")
        .type("Length Mode: Use I", "y")
        .type("Job 1234 RELEASES", "1{Esc}")
        .type("Add New Release 1234-", "y")
        .type("Create Detailing (.det) file for: 1234-1?", "y");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    ASSERT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-1");

    const std::vector<std::string> log = requests();
    const std::string all = join(log, "\n");
    EXPECT_EQ(std::ranges::count(log, "POST users/login"), 1) << all;
    EXPECT_EQ(firstAt(log, "POST users/login"), 0) << all;
    const auto getJob = firstAt(log, "GET jobs/1234"), postJob = firstAt(log, "POST jobs/1234");
    EXPECT_GE(getJob, 0) << all;
    EXPECT_GT(postJob, getJob) << all;
    const auto getRelease = firstAt(log, "GET releases/1234/1234-1");
    const auto postRelease = firstAt(log, "POST releases/1234/1234-1");
    EXPECT_GE(getRelease, 0) << all;
    EXPECT_GT(postRelease, getRelease) << all;
    EXPECT_GE(firstAt(log, firstSync + hourBias()), 0) << all;
    EXPECT_TRUE(contains(service.stored(), R"({\"jobNo\": \"1234\",\"jobName\": \"Harbor Bridge\",)"))
        << service.stored();
}

// A release whose delivery date the service has changed gets it in its record, as month/day/two-digit year, once an
// exchange of the session (here the changed job name, sent as it is typed) has logged in; the sync that read a record
// stamps the last-check file; a second look at the releases within 5 seconds asks for no dates again.
TEST_F(WorkedJobTracker, WritesTheDeliveryDateThatTheServiceChangedIntoTheRelease) {
    start();
    Workstation& station = application->workstation();
    const BarListHeader header = headerOfRelease("1234-1");
    station.store.saveJobs(std::vector{header.job});
    station.store.saveReleases("1234", std::vector{header.release});
    service.control(R"({"outdated": [{"jobNo": "1234", "releaseNo": "1234-1", "deliveryDate": "2027-03-15"}]})");
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}")
        .type("one or more jobs", "{Enter}")
        .type("frmRivavivir", "{Right}HARBOR SCHOOL WEST{Enter}{F1}{F1}{Esc}")
        .type("Job 1234 RELEASES", "{Esc}")
        .type("Create Detailing (.det) file for: 1234-1?", "n")
        .type("Job 1234 RELEASES", "{Esc}")
        .type("Create Detailing (.det) file for: 1234-1?", "y");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_EQ(station.store.loadReleases("1234").at(0).dateToDeliver.trimmed(), "03/15/27");
    EXPECT_TRUE(fileExists(dataFolder(station.shop.settings, "JOBTRACKER") + "relupdlastchecked.txt", station.disk))
        << "a sync that read a record stamps its check";
    EXPECT_TRUE(contains(service.stored(), R"(\"jobName\": \"HARBOR SCHOOL WEST\",)")) << service.stored();
    const std::vector<std::string> log = requests();
    EXPECT_EQ(std::ranges::count_if(
                  log, [](const std::string& request) { return request.starts_with("GET releases/outdated/"); }),
              1)
        << join(log, "\n");
}

// A job typed while the service answers its GET and POST with a server error is kept in the pending-jobs file for a
// later send, as one that found no service, and the detailer is told once, with the status and the reply's first line.
// A refusal keeps nothing; it is told with its status and first line.
TEST_F(WorkedJobTracker, KeepsAJobThatTheServiceFailedAndTellsARefusal) {
    start();
    Workstation& station = application->workstation();
    const BarListHeader header = headerOfRelease("1234-1");
    station.store.saveJobs(std::vector{header.job});
    station.store.saveReleases("1234", std::vector{header.release});
    service.control(R"({"fail": {"jobs/": [500, "<html>boom</html>\n<p>at line 9</p>"]}})");
    // Past the job's name, contractor, size and length letters, contract tons, both weights and the start date.
    const std::string toLocation1 = "{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}";
    std::vector<std::string> told;
    const auto tells = [&told](QDialog& box) {
        told.push_back(shownText(box));
        typeKeys("{Enter}");
    };
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}")
        .type("one or more jobs", "{Enter}")
        .type("frmRivavivir", toLocation1 + "PIER 4{Enter}{Left}PIER 5{Enter}{F1}{Esc}")
        .expect("The job tracker failed the request",
                [&](QDialog& box) {
                    EXPECT_EQ(readFileBytes(dataFolder(station.shop.settings, "JOBTRACKER") + "WPZjobspending.txt",
                                            station.disk),
                              "1234\r\n");
                    service.control(R"({"fail": {"jobs/": [403, "Job 1234 is closed\r\nsince May"]}})");
                    tells(box);
                })
        .expect("The job tracker refused job 1234", tells)
        .type("Job 1234 RELEASES", "{Esc}")
        .type("Create Detailing (.det) file for: 1234-1?", "y");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    ASSERT_EQ(told.size(), 2U);
    EXPECT_TRUE(contains(told[0], "500  <html>boom</html>\n")) << told[0];
    EXPECT_TRUE(contains(told[0], "Job 1234 is kept, and sent when the job tracker answers again.")) << told[0];
    EXPECT_FALSE(contains(told[0], "line 9"));
    EXPECT_TRUE(contains(told[1], "The job tracker refused job 1234:\n403  Job 1234 is closed")) << told[1];
    EXPECT_FALSE(contains(told[1], "since May"));
    EXPECT_EQ(station.store.loadJobs().at(0).location1.trimmed(), "PIER 5");
}

// A login that the service refuses: its reply is shown as the text and title of a box of its own, the detailer is
// asked whether to quit, and after No told that the tracker's data will not be updated this session. The send that
// logged in then stops at its guard for want of a token, and nothing but the one login reaches the service, however
// many changes follow.
TEST_F(WorkedJobTracker, GoesOnWithoutTheTrackerForTheSessionAfterARefusedLogin) {
    qputenv("TORVIK_TRACKER_PASSWORD", "wrong");
    start();
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}")
        .type("one or more jobs", "{Enter}")
        .type("frmRivavivir", "1234{Enter}Harbor Bridge{Enter}{Enter}{Enter}{F1}{Esc}")
        .expect("WRONG USERNAME OR PASSWORD",
                [](QDialog& box) {
                    EXPECT_EQ(box.windowTitle().toStdString(), "WRONG USERNAME OR PASSWORD");
                    typeKeys("{Enter}");
                })
        .type("Quit", "n")
        .type("WILL NOT BE UPDATED", "{Enter}")
        .type("Login Token not available", "{Enter}")
        .type("Size Mode: Use I", "y")
        .type("Length Mode: Use I", "y")
        .type("Job 1234 RELEASES", "1{Esc}")
        .type("Add New Release 1234-", "y")
        .type("Create Detailing (.det) file for: 1234-1?", "y");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_EQ(requests(), std::vector<std::string>{"POST users/login"});
}

/// Presses Esc in the box of each wait, once it is seen, and counts the boxes.
class CancelsEveryWait : public QObject {
public:
    CancelsEveryWait() { qApp->installEventFilter(this); }
    int cancelled = 0;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QProgressDialog*>(watched);
        if (event->type() != QEvent::Show || !box || box->objectName() != "waitBox") return false;
        QTimer::singleShot(0, box, [this, box] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            saveScreenshot(*box, "tracker_wait");
            ++cancelled;
            typeKeys("{Esc}");
        });
        return false;
    }
};

// A service that takes the connection and never answers, with a time-out of 3,000,000 seconds: the wait for the login
// of the new release's send shows its box, whose Esc leaves it. The release stays on the screen and is stored as the
// screen is left, and its job waits in the pending-jobs file for the next bulk upload.
TEST_F(WorkedJobTracker, LeavesTheWaitForASilentServiceAndKeepsTheTypedRelease) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Workstation& station = application->workstation();
    changePreference(station, &Settings::jobTrackerUrl,
                     "https://127.0.0.1:" + std::to_string(silent.serverPort()) + "/");
    const QTemporaryDir home;
    QFile configuration(home.filePath("tracker.conf"));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("user=ann\npassword=s3cret\ntimeout=3000000\n");
    configuration.close();
    configuration.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("TORVIK_TRACKER_CONFIG", configuration.fileName().toUtf8());
    start();
    qunsetenv("TORVIK_TRACKER_CONFIG");
    const BarListHeader header = headerOfRelease("1234-1");
    application->workstation().store.saveJobs(std::vector{header.job});

    CancelsEveryWait waits;
    std::string told;
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}")
        .type("one or more jobs", "{Enter}")
        .type("frmRivavivir", "{F1}{Esc}")
        .type("Job 1234 RELEASES", "1{Esc}")
        .type("Add New Release 1234-", "y")
        .expect("The job tracker did not answer",
                [&told](QDialog& box) {
                    told = shownText(box);
                    typeKeys("{Enter}");
                })
        .type("Create Detailing (.det) file for: 1234-1?", "y");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_EQ(waits.cancelled, 1);
    EXPECT_TRUE(contains(told, "The wait was cancelled after ")) << told;
    EXPECT_TRUE(contains(told, "Job 1234 is kept, and sent when the job tracker answers again.")) << told;
    Workstation& now = application->workstation();
    EXPECT_EQ(now.store.loadReleases("1234").at(0).releaseNumber.trimmed(), "1234-1");
    EXPECT_EQ(readFileBytes(dataFolder(now.shop.settings, "JOBTRACKER") + "WPZjobspending.txt", now.disk), "1234\r\n");
}

} // namespace
} // namespace torvik
