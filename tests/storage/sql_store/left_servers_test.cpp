/*
 * Checks that the PostgreSQL server of a killed test program ends too, and that the next server
 * start clears the folder left behind. LeftServers runs this same executable again with a filter
 * and an environment variable, so that ServerOwner prints its server's folder and blocks. The
 * parent reads the server's process id from that folder before it kills the child's process tree,
 * then polls Linux's /proc until the server has ended.
 */
#include "database.h"

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

namespace torvik {
namespace {

// Only its presence counts, not its value; without it ServerOwner skips itself in an ordinary run.
constexpr const char* ownerSwitch = "TORVIK_SERVER_OWNER";

/// Gone, or a zombie that nobody has reaped yet.
bool hasEnded(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    // The command name stands in parentheses and may itself hold spaces or a ')', so the last one
    // is sought: in "12 (a) b) Z 1" the state is two characters after it.
    const std::size_t end = text.rfind(')');
    return end == std::string::npos || text.substr(end + 2, 1) == "Z";
}

/// The parent of a process; 0 when it has ended.
pid_t parentOf(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return 0;
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

/// As the test runner kills a test that runs out of time: the program and all that it started and still owns.
void killWithDescendants(pid_t root) {
    std::vector<pid_t> tree{root};
    // The list grows while it is walked, so children of children are found too; an index stays
    // valid when push_back reallocates.
    for (std::size_t next = 0; next < tree.size(); ++next) {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t process = std::stoi(name);
            if (parentOf(process) == tree[next]) tree.push_back(process);
        }
    }
    // Killed only once the list is complete, as the children of a dead process get another parent
    // and could no longer be traced to the root.
    for (const pid_t process : tree) kill(process, SIGKILL);
}

bool endsWithin(pid_t process, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!hasEnded(process)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The test program that is killed: it names the folder of its server, and waits.
TEST(ServerOwner, WaitsUntilItIsKilled) {
    if (!std::getenv(ownerSwitch) || !DatabaseEnvironment::server()) GTEST_SKIP() << "only run by LeftServers";
    // std::endl flushes; otherwise the line could stay in the buffer of the pipe while the program
    // waits below.
    std::cout << "FOLDER " << DatabaseEnvironment::server()->folder().string() << std::endl;
    std::string ignored;
    std::getline(std::cin, ignored);
}

TEST(LeftServers, AKilledTestTakesItsServerWithItAndTheNextStartRemovesItsFolder) {
    if (!DatabaseEnvironment::server()) GTEST_SKIP() << "no PostgreSQL server is installed";
    QProcess owner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ownerSwitch, "1");
    owner.setProcessEnvironment(environment);
    owner.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ServerOwner.*"});
    std::filesystem::path folder;
    while (folder.empty() && owner.waitForReadyRead(60000)) {
        while (owner.canReadLine()) {
            const QString line = QString::fromUtf8(owner.readLine()).trimmed();
            if (line.startsWith("FOLDER ")) folder = line.mid(7).toStdString();
        }
    }
    ASSERT_FALSE(folder.empty()) << "the test program started no server";
    // The first line of postmaster.pid is the server's process id.
    std::ifstream pidFile(folder / "data" / "postmaster.pid");
    pid_t server = 0;
    ASSERT_TRUE(pidFile >> server);

    killWithDescendants(static_cast<pid_t>(owner.processId()));
    ASSERT_TRUE(owner.waitForFinished(10000));
    EXPECT_TRUE(endsWithin(server, std::chrono::seconds(10))) << "the server outlived its test";
    // Still there after the kill, so its absence below is the work of the next start.
    EXPECT_TRUE(std::filesystem::exists(folder));

    const PostgresServer next;
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder of the killed test is still there";
    EXPECT_TRUE(std::filesystem::exists(DatabaseEnvironment::server()->folder())) << "a living test's folder went";
}

} // namespace
} // namespace torvik
