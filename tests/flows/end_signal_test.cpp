#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_lock.h"
#include "core/settings/preferences.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "platform/local_processes.h"
#include "storage/record_columns.h"
#include "support/postgres_server.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <functional>
#include <iostream>

namespace torvik {
namespace {

constexpr const char* homeVariable = "TORVIK_SIGNALLED_HOME";
/// The connection text of a database, when the run below keeps its lists there (suite line 468 alone).
constexpr const char* databaseVariable = "TORVIK_SIGNALLED_DATABASE";

/// Run by the tests below, in a process of its own: the real program in release 1234-1, its job locked, with a
/// quantity typed and not yet saved (in a database, none: the grid takes no typing there). It goes on until a signal
/// ends it.
class SignalledProgram : public RunningProgram {};

TEST_F(SignalledProgram, DISABLED_WorksUntilASignalEndsIt) {
    if (!qEnvironmentVariableIsSet(homeVariable)) GTEST_SKIP() << "started by EndSignal only";
    application.emplace(qEnvironmentVariable(homeVariable));
    ASSERT_TRUE(application->start());
    shop().cad.weightCheckOnLeave = false;
    shop().cad.jobLocking = true;
    if (qEnvironmentVariableIsSet(databaseVariable)) {
        Workstation& station = application->workstation();
        station.disk.replace(shop().settings.miscFolder + "EDBconnectstring.txt",
                             qEnvironmentVariable(databaseVariable).toStdString());
        changePreference(station, &Settings::edbUsing, "EDBUSING");
        const BarListHeader header = headerOfRelease("1234-1");
        station.store.saveJobs(std::vector{header.job});
        station.store.saveReleases("1234", std::vector{header.release});
    }
    showWindow(window());
    const std::string path = storeRelease("1234-1", countingLines(4), application->workstation());
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();

    // The grid takes no typing in database mode.
    if (!qEnvironmentVariableIsSet(databaseVariable)) {
        auto& grid = widgetNamed<QTableView>(window(), "zgrid");
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 1, "Qty"));
        typeKeys("77{Enter}");
        ASSERT_EQ(list()[1].qty, 77);
    }
    Workstation& station = application->workstation();
    if (!qEnvironmentVariableIsSet(databaseVariable)) {
        ASSERT_EQ(station.store.loadBarList(path)->lines.at(0).qty, 1) << "saved before the signal";
    }
    ASSERT_TRUE(fileExists(jobLockPath("1234", shop().settings), station.disk));
    std::cout << "ready" << std::endl;
    QEventLoop().exec();
}

class EndSignal : public RunningProgram {
protected:
    /// Starts the run above on `folder`, waits until it is ready, does `whenReady` and ends the run with `signal`.
    static void endsWith(int signal, const QTemporaryDir& folder, const std::string& database = {},
                         const std::function<void()>& whenReady = {}) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(homeVariable, folder.path());
        if (!database.empty()) environment.insert(databaseVariable, QString::fromStdString(database));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=SignalledProgram.*"});
        ASSERT_TRUE(program.waitForStarted()) << signal;
        QByteArray shown;
        while (!shown.contains("ready\n") && program.state() == QProcess::Running) {
            program.waitForReadyRead(1000);
            shown += program.readAllStandardOutput();
        }
        ASSERT_TRUE(shown.contains("ready\n")) << shown.toStdString();

        if (whenReady) whenReady();
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(30000)) << signal;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(program.exitCode(), 0) << signal;
    }
};

// A log-out or a shut-down ends the program with its list saved and its job's lock given back, so that another
// workstation can go on with the job; a lock left behind would keep it out.
TEST_F(EndSignal, SavesTheListAndGivesBackTheLock) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        QTemporaryDir folder;
        endsWith(signal, folder);
        application.emplace(folder.path());
        ASSERT_TRUE(application->start());
        Workstation& station = application->workstation();
        const auto saved = station.store.loadBarList(barListFilePath("1234-1", shop().settings));
        ASSERT_TRUE(saved) << signal;
        EXPECT_EQ(saved->lines.at(0).qty, 77) << signal;
        EXPECT_FALSE(fileExists(jobLockPath("1234", shop().settings), station.disk)) << signal;
        application.reset();
    }
}

// Suite line 468 alone: release 1234-1 is 4 rows of 1 to 4 bars, and the run holds job 1234's lock as a row of
// Filelocks and as 1234.LOC. After SIGTERM the list's rows are there as they were (1, 2, 3, 4), and neither the lock
// row nor the lock file is left.
TEST_F(EndSignal, InTheDatabaseGivesBackTheLockRowAndItsFile) {
    if (!PostgresServer::programs() && !databaseRequired()) GTEST_SKIP() << "no PostgreSQL server is installed";
    PostgresServer server;
    server.sql(schemaScript(SqlDialect::PostgreSql));
    const char* locks = "SELECT string_agg(locktablename || ' ' || locktablenamerelno, ',') FROM Filelocks;";
    QTemporaryDir folder;
    std::string held;
    endsWith(SIGTERM, folder, server.connectionText(), [&] { held = server.sql(locks); });
    EXPECT_EQ(held, "Releases 1234\n");
    EXPECT_EQ(server.sql("SELECT string_agg(qty::text, ',' ORDER BY line) FROM Barlines WHERE releasenumber = "
                         "'1234-1';"),
              "1,2,3,4\n");
    EXPECT_EQ(server.sql(locks), "\n");
    application.emplace(folder.path());
    ASSERT_TRUE(application->start());
    EXPECT_FALSE(fileExists(jobLockPath("1234", shop().settings), application->workstation().disk));
}

using LeftLock = RunningProgram;

// Job 1234's lock file names this computer and process 4194305, above the highest process number that the system
// gives, so a run that has ended: opening release 1234-1 is refused as a lock left by an ended run, with the way out
// that the refusal names. Followed from release 77-1 of another job: the setup menu has "Quenra Setup Preferences",
// where line 73 and line 74 are set to Y; then the release picker's 'Job and Releases Screens' opens the jobs screen,
// which clears the locks once and sets line 74 back; 1234-1 then opens, under a lock of this run's own.
TEST_F(LeftLock, TheRefusalsWayOutClearsIt) {
    start();
    shop().cad.jobLocking = true;
    Workstation& station = application->workstation();
    storeRelease("1234-1", countingLines(2), station);
    BarListHeader other = headerOfRelease("77-1");
    other.job.jobNumber = "77";
    station.store.saveBarList(barListFilePath("77-1", shop().settings), other, countingLines(1));
    const std::string lock = jobLockPath("1234", shop().settings);
    station.disk.replace(lock, lockSignatureText({LocalProcesses().computerName(), 4194305}));

    std::string refusal;
    picks("1234-1")
        .expect("Is In Use",
                [&](QDialog& told) {
                    refusal = shownText(told);
                    typeKeys("{Enter}");
                })
        .type("Enter Release Number", "{Ctrl+A}77-1{Enter}{Enter}");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_TRUE(contains(refusal, "1234: Job File was left locked by a run of Torvik on this computer that has ended"))
        << refusal;
    EXPECT_TRUE(contains(
        refusal, "open a release of another job; in its Setup Menu > Quenra Setup Preferences, set line 74 "
                 "'Clear all file locks, once' to Y (line 73 must be Y as well), then open the jobs screen with the "
                 "release picker's button 'Job and Releases Screens'."))
        << refusal;
    ASSERT_EQ(window().contents().release.releaseNumber.trimmed(), "77-1");

    dialogs.expect("Torvik Setup Menu", [](QDialog& menu) {
        EXPECT_EQ(widgetNamed<QPushButton>(menu, "cmdQUENRASetup").text(), "Quenra Setup Preferences");
        typeKeys("{Esc}");
    });
    clickButton(window(), "cmdSetup");
    // As the preference screen sets them.
    changePreference(station, &Settings::rivavivirLocking, true);
    changePreference(station, &Settings::clearLocksOnce, true);
    dialogs
        .expect("Enter Release Number",
                [](QDialog& picker) {
                    clickButton(picker, "cmdJobandrelsscreens");
                    typeKeys("{Ctrl+A}1234-1{Enter}{Enter}");
                })
        .type("Job and Releases Screens", "{Enter}")
        .type("frmRivavivir", "{Esc}");
    keepsTextHeight().type("Browse for Prototype", "n");
    clickButton(window(), "cmdNewrelease");
    EXPECT_EQ(window().contents().release.releaseNumber.trimmed(), "1234-1");
    EXPECT_FALSE(shop().settings.clearLocksOnce);
    const std::optional<LockSignature> now = readLockSignature(station.disk.read(lock));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->process, LocalProcesses().ownId());
}

} // namespace
} // namespace torvik
