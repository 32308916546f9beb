#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/settings/settings.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <iostream>

namespace torvik {
namespace {

constexpr const char* homeVariable = "TORVIK_SIGNALLED_HOME";

/// Run by the test below, in a process of its own: the real program in release 1234-1, its job locked, with a
/// quantity typed and not yet saved. It goes on until a signal ends it.
class SignalledProgram : public RunningProgram {};

TEST_F(SignalledProgram, DISABLED_WorksUntilASignalEndsIt) {
    if (!qEnvironmentVariableIsSet(homeVariable)) GTEST_SKIP() << "started by EndSignal only";
    application.emplace(qEnvironmentVariable(homeVariable));
    ASSERT_TRUE(application->start());
    shop().cad.weightCheckOnLeave = false;
    shop().cad.jobLocking = true;
    showWindow(window());
    const std::string path = storeRelease("1234-1", countingLines(4), application->workstation());
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();

    auto& grid = widgetNamed<QTableView>(window(), "zgrid");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellOf(grid, 1, "Qty"));
    typeKeys("77{Enter}");
    ASSERT_EQ(list()[1].qty, 77);
    Workstation& station = application->workstation();
    ASSERT_EQ(station.store.loadBarList(path)->lines.at(0).qty, 1) << "saved before the signal";
    ASSERT_TRUE(fileExists(jobLockPath("1234", shop().settings), station.disk));
    std::cout << "ready" << std::endl;
    QEventLoop().exec();
}

class EndSignal : public RunningProgram {};

// A log-out or a shut-down ends the program with its list saved and its job's lock given back, so that another
// workstation can go on with the job; a lock left behind would keep it out.
TEST_F(EndSignal, SavesTheListAndGivesBackTheLock) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        QTemporaryDir folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(homeVariable, folder.path());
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

        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(30000)) << signal;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(program.exitCode(), 0) << signal;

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

} // namespace
} // namespace torvik
