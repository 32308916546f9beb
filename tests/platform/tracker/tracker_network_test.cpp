/*
 * Runs the job tracker over HTTPS against a test service on this machine and judges it from both
 * sides: by the requests that the service logged and stored, and by the files, records and
 * messages left at the workstation. Most tests build a transport, then a tracker on it, set a
 * fault at the service with control(), and see what is kept for later. The calls under test block
 * until they are answered or given up, so what must happen meanwhile, such as killing the service
 * or pressing Esc, is set up beforehand as a timer or an event filter. Messages pile up through a
 * test unless it clears them.
 */
#include "platform/tracker_network.h"

#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "platform/qt_text.h"
#include "support/qt/user.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"
#include "support/tracker_service.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

/// The TLS library's allocations for a handshake that a killed service cut off are, now and then, still held by the
/// network's own connection threads as the process ends, when the service went down while a wait's box stood in front.
/// The leak checker reads this of this program alone.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    // The pattern is matched against the frames of a leak's stack: leaks that run through this
    // library go unreported, others are still told.
    return "leak:libcrypto.so\n";
}

namespace torvik {
namespace {

class TrackerOverTls : public testing::Test {
protected:
    // May be called again within a test: it replaces the transport and the tracker, while the
    // station keeps its disk, records and messages. With `trusted` false the transport is given no
    // authority, so the service's certificate has nothing to be checked against.
    void connect(TrackerTestService& to, int timeoutSeconds = 10, bool trusted = true) {
        station.shop.settings.jobTrackerInUse = true;
        station.shop.settings.jobTrackerUrl = to.url();
        transport = std::make_unique<NetworkTrackerTransport>(timeoutSeconds, trusted ? to.authority() : QString());
        tracker = std::make_unique<JobTracker>(station, *transport, TrackerLogin{"ann", "s3cret"},
                                               JobTracker::Hooks{[] { return 300; }, [] {}});
    }
    std::string folder() const { return dataFolder(station.shop.settings, "JOBTRACKER"); }
    bool has(const std::string& path) const { return fileExists(path, station.disk); }
    // Stores a bar list whose header carries the job number, then puts a PDF named after the
    // release into PDFTAGS, the inbox that uploadPending() empties.
    void tagListOf(std::string_view release, std::string_view job) {
        BarListHeader header = headerOfRelease(release);
        header.job.jobNumber = job;
        station.store.saveBarList(barListFilePath(std::string(release) + ".DAT", station.shop.settings), header,
                                  std::vector{tenFootBars(1)});
        station.disk.put(folder() + "PDFTAGS\\" + std::string(release) + ".PDF", "%PDF-1.4 tags");
    }

    TestWorkstation station;
    // The same object as station.prompter, so it has to be declared after the station.
    ScriptedPrompter& prompter = station.prompter;
    std::unique_ptr<NetworkTrackerTransport> transport;
    // Declared last, so that it is destroyed before the transport and the station that it was
    // built on.
    std::unique_ptr<JobTracker> tracker;
};

TEST_F(TrackerOverTls, KeepsTheServiceInStepWithJobsReleasesAndDocuments) {
    TrackerTestService service;
    connect(service);
    JobRecord job;
    // In a URL a bare "#" starts the fragment, so "jobs/12#3" sent as it stands would ask for job
    // 12. The "#" has to go out as %23, which makes the number 12%233 in the log below.
    job.jobNumber = "12#3";
    job.jobName = "TOWER \\ \"ANNEX\"";
    EXPECT_TRUE(tracker->putJob(job));
    // The same job again: the lookup now finds it, so the log shows a PUT where the first call
    // made a POST.
    EXPECT_TRUE(tracker->putJob(job));
    ReleaseRecord release;
    release.releaseNumber = "12#3-1";
    EXPECT_TRUE(tracker->putRelease(release, "12#3"));
    tagListOf("2471-03", "2471");
    tracker->uploadPending();
    EXPECT_FALSE(has(folder() + "PDFTAGS\\2471-03.PDF"));

    const std::string stored = service.stored();
    EXPECT_TRUE(contains(stored, R"("jobs/12#3")")) << stored; // one job, not job 12
    // The name holds one backslash; escaped once it is two, and escaped again four, which is what
    // this raw string looks for. The quote before ANNEX is gone.
    EXPECT_TRUE(contains(stored, R"(TOWER \\\\ ANNEX)")) << stored;
    EXPECT_TRUE(contains(stored, R"("taglists/2471/2471-03")"));
    EXPECT_TRUE(tracker->deleteRecord("", "12#3", true));
    // The log is compared whole, so order and number count. A single login, made by the first
    // putJob() on its own, serves the nine requests after it.
    EXPECT_EQ(service.log(), "POST users/login\nGET jobs/12%233\nPOST jobs/12%233\nGET jobs/12%233\n"
                             "PUT jobs/12%233\nGET releases/12%233/12%233-1\nPOST releases/12%233/12%233-1\n"
                             "GET taglists/2471/2471-03\nPOST taglists/2471/2471-03\nDELETE jobs/12%233");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(TrackerOverTls, BringsBackDeliveryDates) {
    TrackerTestService service;
    connect(service);
    ReleaseRecord release;
    release.releaseNumber = "2471-03";
    station.store.saveReleases("2471", std::vector{release});
    // The stored release has no delivery date set here. The service reports one as year-month-day,
    // and the sync has to write it into the release's record as 04/02/26.
    service.control(R"({"outdated": [{"jobNo": "2471", "releaseNo": "2471-03", "deliveryDate": "2026-04-02"}]})");
    tracker->login();
    tracker->startupSync();
    EXPECT_TRUE(contains(service.log(), "GET releases/outdated/1596240000000:5"));
    EXPECT_EQ(station.store.loadReleases("2471").at(0).dateToDeliver.trimmed(), "04/02/26");
}

TEST_F(TrackerOverTls, RefusesAServiceWhoseCertificateItDoesNotTrust) {
    TrackerTestService service("stranger");
    connect(service, 10, false);
    prompter.answer("Quit Quenra?", Answer::No);
    tracker->login();
    EXPECT_FALSE(tracker->hasToken());
    EXPECT_TRUE(prompter.told("SSL")) << (prompter.messages.empty() ? "" : prompter.messages[0].text);
    // An empty log shows that the refusal came before the login request reached the service.
    EXPECT_EQ(service.log(), "");
}

TEST_F(TrackerOverTls, KeepsWhatFailedForALaterPass) {
    TrackerTestService service;
    connect(service, 2);
    tracker->login();
    ASSERT_TRUE(tracker->hasToken());
    // A reply with an error, a connection cut, and silence, each with the setting that ends it.
    // The order matters, since the messages are checked by their place below.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"fail": {"taglists/": 500}})", R"({"fail": {}})"},
        {R"({"cut": "taglists/"})", R"({"cut": "none"})"},
        {R"({"hang": "taglists/"})", R"({"hang": "none"})"},
    };
    for (const auto& [fault, mended] : faults) {
        // The upload that succeeds at the end of a round takes the PDF out of the inbox, so each
        // round has to put it there anew.
        tagListOf("2471-03", "2471");
        service.control(fault);
        QElapsedTimer clock;
        clock.start();
        tracker->uploadPending();
        EXPECT_LT(clock.elapsed(), 8000) << fault; // two requests, each given up after 2 seconds at most
        EXPECT_TRUE(has(folder() + "PDFTAGS\\2471-03.PDF")) << fault;
        service.control(mended);
        tracker->uploadPending();
        EXPECT_FALSE(has(folder() + "PDFTAGS\\2471-03.PDF")) << fault;
    }
    // Each fault once, since the service took the PDF in between.
    ASSERT_EQ(prompter.messages.size(), 3U);
    EXPECT_TRUE(prompter.messages[0].text.starts_with("The job tracker failed the request:\n500  service failure"));
    EXPECT_TRUE(prompter.messages[1].text.starts_with("The job tracker did not answer:\n"))
        << prompter.messages[1].text;
    EXPECT_TRUE(contains(prompter.messages[2].text, "within 2 seconds")) << prompter.messages[2].text;
}

// A job, a release and a tag list through what the screens call. A server's error keeps the changes in the
// pending-jobs file and the PDF in its inbox, and is told once; a refusal keeps nothing but the archived PDF, and each
// is told with its status and the first line of its text.
TEST_F(TrackerOverTls, KeepsWhatTheServiceFailedAndTellsWhatItRefused) {
    TrackerTestService service;
    struct Case {
        const char* fault;
        // No value means that the pending-jobs file does not exist, which is not the same as an
        // empty one.
        std::optional<std::string> pending;
        bool tagListWaits;
        std::vector<std::string> told;
    };
    // In the first case the job's change and the release's change each write the job's number,
    // hence 1234 twice, yet the three failures make one message. In the second, the text is cut at
    // its first line break and loses its control characters: the escape and the bell go, and
    // "[1mTaken" is left. The third answers 401 throughout, which counts as a refusal, so nothing
    // is kept.
    const Case cases[] = {
        {R"({"fail": {"jobs/": [500, "<html>boom</html>"], "releases/": [500, "<html>boom</html>"],
                      "taglists/": [500, "<html>boom</html>"]}})",
         "1234\r\n1234\r\n",
         true,
         {"The job tracker failed the request:\n500  <html>boom</html>\n\n"
          "Job 1234 is kept, and sent when the job tracker answers again."}},
        {R"({"fail": {"jobs/": [403, "Job closed\r\n<p>since May</p>"], "releases/": [409, "\u001b[1mTaken\u0007"],
                      "taglists/": [422, "No such release"]}})",
         std::nullopt,
         false,
         {"The job tracker refused job 1234:\n403  Job closed",
          "The job tracker refused release 1234-1 of job 1234:\n409  [1mTaken",
          "The job tracker refused the tag list 1234-1.PDF:\n422  No such release"}},
        {R"({"fail": {}, "expire": true})",
         std::nullopt,
         false,
         {"The job tracker refused job 1234:\n401  unauthorized",
          "The job tracker refused release 1234-1 of job 1234:\n401  unauthorized",
          "The job tracker refused the tag list 1234-1.PDF:\n401  unauthorized"}},
    };
    JobRecord job;
    job.jobNumber = "1234";
    ReleaseRecord release;
    release.releaseNumber = "1234-1";
    for (const Case& c : cases) {
        // Clears what the case before left behind, at the service and at the station: its pending
        // lines and messages would otherwise be counted in this one.
        service.control(R"({"fail": {}, "expire": false})");
        deleteFiles(folder() + "WPZjobspending.txt", station.disk);
        prompter.messages.clear();
        connect(service);
        tracker->login();
        ASSERT_TRUE(tracker->hasToken());
        // Set after the login, so that the fault meets the changes and the upload and not the
        // login itself.
        service.control(c.fault);
        tracker->jobChanged(job);
        tracker->releaseChanged(release, "1234");
        tagListOf("1234-1", "1234");
        tracker->uploadPending();

        EXPECT_EQ(readFileBytes(folder() + "WPZjobspending.txt", station.disk), c.pending) << c.fault;
        EXPECT_EQ(has(folder() + "PDFTAGS\\1234-1.PDF"), c.tagListWaits) << c.fault;
        EXPECT_TRUE(has(folder() + "PDFTAGSARCHIVE\\1234-1.PDF")) << c.fault;
        std::vector<std::string> told;
        for (const Message& message : prompter.messages) told.push_back(message.text);
        EXPECT_EQ(told, c.told) << c.fault;
    }
    EXPECT_FALSE(contains(service.stored(), "1234"));
}

// A time-out in milliseconds overflowed an int: 3,000,000 s set no deadline at all, 4,294,968 s one of 0.7 s. A timer
// holds 2,147,483,647 ms and the deadline runs a second past the time-out, so 2,147,482 s is the longest.
TEST_F(TrackerOverTls, WaitsAsLongAsTheTimeOutSaysUpToWhatATimerHolds) {
    const QTemporaryDir home;
    const QString file = home.filePath("tracker.conf");
    qputenv("TORVIK_TRACKER_CONFIG", file.toUtf8());
    for (const char* name : {"TORVIK_TRACKER_USER", "TORVIK_TRACKER_PASSWORD", "TORVIK_TRACKER_CA"}) qunsetenv(name);
    // Writes the time-out to the file and to the environment and returns what is read back. The
    // file is closed first, so that its buffered text is on the disk when it is read.
    const auto configured = [&](const char* inFile, const char* inEnvironment) {
        QFile settings(file);
        settings.open(QIODevice::WriteOnly | QIODevice::Truncate);
        settings.write(QByteArray("user=ann\ntimeout=") + inFile + "\n");
        settings.close();
        settings.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        qputenv("TORVIK_TRACKER_TIMEOUT", inEnvironment);
        return readTrackerConfiguration().timeoutSeconds;
    };
    // With the extra second this makes 2,147,483,000 ms, which a timer still holds; one second
    // more would make 2,147,484,000 and pass its limit of 2,147,483,647.
    constexpr int longest = 2'147'482;
    EXPECT_EQ(configured("3000000", ""), longest);
    // The environment goes before the file: had the 20 counted, the result would be 20.
    EXPECT_EQ(configured("20", "4294968"), longest);
    // Too long for any integer type, and still taken as the longest wait rather than as no number.
    EXPECT_EQ(configured("99999999999999999999999", ""), longest);
    EXPECT_EQ(configured("2147482", ""), longest);
    EXPECT_EQ(configured("+45", ""), 45);
    // Neither zero nor a negative number is a time-out, so the default of 30 seconds stands.
    EXPECT_EQ(configured("0", "-5"), 30);
    // The environment belongs to the whole process, so tests run after this one would read these
    // too.
    qunsetenv("TORVIK_TRACKER_TIMEOUT");
    qunsetenv("TORVIK_TRACKER_CONFIG");

    TrackerTestService service;
    // Here the seconds go straight to the transport, past the configuration, so the transport has
    // to apply the limit itself.
    for (const int seconds : {3'000'000, 4'294'968}) {
        prompter.messages.clear();
        connect(service, seconds);
        EXPECT_EQ(transport->timeoutSeconds(), longest) << seconds;
        service.control(R"({"hang": "users/"})");
        // A service that never answers is still waited for when it goes down.
        QTimer::singleShot(1500, [&service] { service.kill(); });
        QElapsedTimer clock;
        clock.start();
        prompter.answer("Quit Quenra?", Answer::No);
        tracker->login();
        // The kill comes 1500 ms after its timer was set, and the clock starts a little later,
        // hence 1400. A deadline of 0.7 s would end the login well before that.
        EXPECT_GE(clock.elapsed(), 1400) << seconds;
        EXPECT_FALSE(tracker->hasToken());
        // The message for a passed deadline says "within" so many seconds; without it, the wait
        // ended because the connection broke.
        for (const Message& message : prompter.messages) EXPECT_FALSE(contains(message.text, "within")) << seconds;
        service.restart();
    }
}

/// Runs `step` on the box of a wait once it has come up.
class OnWaitBox : public QObject {
public:
    // Filters the events of the whole application, since the box is made inside the call under
    // test and cannot be reached before. It has to outlive the boxes it acts on, as the step is
    // run through `this`.
    explicit OnWaitBox(std::function<void(QProgressDialog&)> step) : step_(std::move(step)) {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QProgressDialog*>(watched);
        // The step is put off to the next turn of the event loop, so that the box has finished
        // showing. With the box as the timer's context, the step is dropped if the box goes first.
        if (event->type() == QEvent::Show && box && box->objectName() == "waitBox")
            QTimer::singleShot(0, box, [this, box] { step_(*box); });
        return false;
    }

    std::function<void(QProgressDialog&)> step_;
};

// A service that takes the connection and never says a word, waited for as long as a timer holds: after a second a
// box says for how long, and Esc leaves the wait. The keys typed meanwhile go to the window behind once the box is
// gone, and the change that waited is kept for the next pass.
TEST_F(TrackerOverTls, LeavesTheWaitForASilentServiceWhenTheUserCancels) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> taken;
    // The server lives in this thread, so connections are taken by the event loop that runs during
    // send(). The sockets belong to the server and are never read or answered, so the TLS
    // handshake gets no reply.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { taken.push_back(silent.nextPendingConnection()); });
    station.shop.settings.jobTrackerInUse = true;
    station.shop.settings.jobTrackerUrl = "https://127.0.0.1:" + std::to_string(silent.serverPort()) + "/";
    transport = std::make_unique<NetworkTrackerTransport>(3'000'000);
    EXPECT_EQ(transport->timeoutSeconds(), 2'147'482);
    QLineEdit behind;
    showWindow(behind);

    std::string shown;
    OnWaitBox cancel([&](QProgressDialog& box) {
        shown = shownText(box);
        // Typed at the box once it is seen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        typeAndLetGoAtWindow(*box.windowHandle(), "ab");
        typeKeys("{Esc}");
    });
    // Blocks until the step above presses Esc from within the wait.
    const TrackerReply reply = transport->send({"GET", station.shop.settings.jobTrackerUrl + "jobs/12", "", ""});
    EXPECT_TRUE(reply.cancelled);
    EXPECT_FALSE(reply.answered());
    EXPECT_TRUE(reply.failure.starts_with("The wait was cancelled after ")) << reply.failure;
    EXPECT_EQ(taken.size(), 1U);
    EXPECT_TRUE(contains(shown, "Job Tracker\nWaiting for the job tracker to answer\n\n")) << shown;
    EXPECT_TRUE(contains(shown, " second")) << shown;
    EXPECT_TRUE(QTest::qWaitFor([&] { return behind.text() == "ab"; })) << behind.text().toStdString();

    // `cancel` still watches the application, so the wait that this change brings about is left by
    // Esc in the same way.
    JobTracker client(station, *transport, {"ann", "s3cret"}, {});
    client.jobChanged([] {
        JobRecord job;
        job.jobNumber = "12";
        return job;
    }());
    EXPECT_EQ(readFileBytes(folder() + "WPZjobspending.txt", station.disk), "12\r\n");
    EXPECT_TRUE(prompter.questions.empty()) << "a cancelled login asks nothing";
    EXPECT_TRUE(prompter.told("The wait was cancelled after ")) << prompter.messages.at(0).text;
    EXPECT_GE(taken.size(), 1U);
}

TEST_F(TrackerOverTls, KeepsThePendingJobsWhileTheServiceIsDown) {
    JobRecord job;
    job.jobNumber = "AB12";
    station.store.saveJobs(std::vector{job});
    ReleaseRecord release;
    release.releaseNumber = "AB12-1";
    station.store.saveReleases("AB12", std::vector{release});
    // One job in two spellings: the run that cannot send it writes it back once, as AB12.
    station.disk.put(folder() + "WPZjobspending.txt", "AB12\r\nab12\r\n");
    {
        // The service goes down with this block, after the login, so the tracker is left with a
        // login to a service that is no longer there.
        TrackerTestService first("tracker", "T0K");
        connect(first);
        tracker->login();
    }
    tracker->sendPendingJobs();
    EXPECT_EQ(readFileBytes(folder() + "WPZjobspending.txt", station.disk), "AB12\r\n");
    EXPECT_TRUE(station.prompter.told("Total Database Barlines Created =0"));
    EXPECT_TRUE(station.prompter.told("Jobs Sent =0"));
    EXPECT_TRUE(station.prompter.told("Jobs Kept for the Next Run =1 (AB12)"));

    TrackerTestService second("tracker", "T0K");
    // The second service has an address and an authority of its own, so the setting, the transport
    // and the tracker are made anew. The pending file on the station's disk is what carries over.
    station.shop.settings.jobTrackerUrl = second.url();
    transport = std::make_unique<NetworkTrackerTransport>(10, second.authority());
    JobTracker again(station, *transport, {"ann", "s3cret"}, {});
    again.sendPendingJobs();
    EXPECT_FALSE(has(folder() + "WPZjobspending.txt"));
    EXPECT_TRUE(contains(second.stored(), R"("jobs/AB12")"));
    EXPECT_TRUE(station.prompter.told("Jobs Sent =1 (AB12)"));
    EXPECT_TRUE(station.prompter.told("Total Database Barlines Created =1"));
}

TEST_F(TrackerOverTls, AServiceKilledAtWorkIsNotWaitedForAndIsUsedAgainOnceItIsBack) {
    TrackerTestService service("tracker", "T0K");
    connect(service, 5);
    tracker->login();
    ASSERT_TRUE(tracker->hasToken());
    tagListOf("2471-03", "2471");
    service.control(R"({"hang": "taglists/"})");
    // It goes down while the upload waits for its reply.
    QTimer::singleShot(300, [&service] { service.kill(); });
    QElapsedTimer clock;
    clock.start();
    tracker->uploadPending();
    const qint64 upload = clock.elapsed();
    // Half the time-out of 5 seconds, so a pass means that the break ended the wait and not the
    // deadline.
    EXPECT_LT(upload, 2500) << "the broken connection was waited for";
    EXPECT_TRUE(has(folder() + "PDFTAGS\\2471-03.PDF"));

    JobRecord job;
    job.jobNumber = "AB12";
    station.store.saveJobs(std::vector{job});
    clock.restart();
    tracker->jobChanged(job);
    tracker->jobChanged(job);
    const qint64 changes = clock.elapsed();
    EXPECT_LT(changes, 2500);
    // The outage is told once, by the upload that met it first.
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_TRUE(prompter.told("did not answer")) << prompter.messages[0].text;
    EXPECT_TRUE(prompter.told("go with a later pass"));
    // A line for each change, repeats included; they are merged when the pending jobs are sent.
    EXPECT_EQ(readFileBytes(folder() + "WPZjobspending.txt", station.disk), "AB12\r\nAB12\r\n");
    RecordProperty("uploadCutOffMs", static_cast<int>(upload));
    RecordProperty("twoChangesUnansweredMs", static_cast<int>(changes));

    // The same tracker goes on without connect(), so the service has to come back at its old
    // address. The hang set above is not lifted by control(); the upload below counts on its being
    // gone after the restart.
    service.restart();
    tracker->uploadPending();
    EXPECT_FALSE(has(folder() + "PDFTAGS\\2471-03.PDF"));
    tracker->sendPendingJobs();
    EXPECT_FALSE(has(folder() + "WPZjobspending.txt"));
    EXPECT_TRUE(contains(service.stored(), R"("jobs/AB12")"));
}

TEST_F(TrackerOverTls, TellsOfALoginThatFindsNoService) {
    int port = 0;
    {
        TrackerTestService gone;
        port = std::stoi(gone.url().substr(std::string("https://127.0.0.1:").size()));
    }
    station.shop.settings.jobTrackerInUse = true;
    station.shop.settings.jobTrackerUrl = "https://127.0.0.1:" + std::to_string(port) + "/";
    transport = std::make_unique<NetworkTrackerTransport>(5);
    JobTracker client(station, *transport, {"ann", "s3cret"}, {});
    prompter.answer("Quit Quenra?", Answer::No);
    std::optional<Qt::CursorShape> pointer;
    // Fires in the event loop that login() runs while it waits, and notes the pointer shown then.
    // If none was set, `pointer` stays empty and the check below fails.
    QTimer::singleShot(0, [&pointer] {
        if (const QCursor* shown = QGuiApplication::overrideCursor()) pointer = shown->shape();
    });
    client.login();
    EXPECT_EQ(pointer, Qt::WaitCursor);
    // The waiting pointer has to be taken off again when the login fails too, or it would stay
    // over the whole program.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(prompter.told("refused")) << prompter.messages.at(0).text;
    EXPECT_TRUE(prompter.told("WILL NOT BE UPDATED"));
    // Enter must not quit.
    ASSERT_FALSE(prompter.questions.empty());
    EXPECT_EQ(prompter.questions.front().defaultAnswer, Answer::No);
}

} // namespace
} // namespace torvik
