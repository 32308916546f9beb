#include "support/postgres_server.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace torvik {
namespace {

constexpr const char* user = "torvik";

/// The socket's name only: no other server listens in this folder.
constexpr int port = 5432;

std::string inQuotes(const std::string& text) {
    return "'" + text + "'";
}

std::string inQuotes(const std::filesystem::path& path) {
    return inQuotes(path.string());
}

/// What the command printed; throws when it fails.
std::string output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string printed;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        printed.append(buffer.data(), read);
    const int status = pclose(pipe.release());
    if (status != 0) throw std::runtime_error(command + " failed:\n" + printed);
    return printed;
}

constexpr const char* folderPrefix = "torvik-pg-";

/// Held for as long as the test program that made the folder lives; the system lets go of it when the program
/// ends, however it ends.
constexpr const char* ownerLock = "owner.lock";

/// A folder whose owner has ended. One without a lock is being made, or was made by a test program that does not
/// hold one, which may still be running: it is left behind only once it is older than any test runs.
bool isLeftBehind(const std::filesystem::path& folder) {
    const int lock = open((folder / ownerLock).c_str(), O_RDONLY | O_CLOEXEC);
    if (lock < 0) {
        std::error_code failure;
        const auto changed = std::filesystem::last_write_time(folder, failure);
        return !failure && std::filesystem::file_time_type::clock::now() - changed > std::chrono::hours(2);
    }
    const bool free = flock(lock, LOCK_EX | LOCK_NB) == 0;
    close(lock);
    return free;
}

} // namespace

void PostgresServer::removeLeftBehind() const {
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), failure)) {
        if (!entry.is_directory(failure) || !entry.path().filename().string().starts_with(folderPrefix)) continue;
        if (!isLeftBehind(entry.path())) continue;
        // A server that an older run left going is stopped first, so that it lets go of its files.
        if (std::filesystem::exists(entry.path() / "data" / "postmaster.pid", failure)) {
            try {
                asServer(inQuotes(programs_ / "pg_ctl") + " -D " + inQuotes(entry.path() / "data") +
                         " -m immediate -w stop");
            } catch (const std::exception&) {
                // It had gone already.
            }
        }
        std::filesystem::remove_all(entry.path(), failure);
    }
}

std::optional<std::filesystem::path> PostgresServer::programs() {
    const std::filesystem::path root = "/usr/lib/postgresql";
    std::error_code failure;
    std::optional<std::filesystem::path> newest;
    for (const auto& version : std::filesystem::directory_iterator(root, failure)) {
        if (std::filesystem::exists(version.path() / "bin" / "initdb") && (!newest || version.path() / "bin" > *newest))
            newest = version.path() / "bin";
    }
    return newest;
}

bool databaseRequired() {
    const char* required = std::getenv("TORVIK_REQUIRE_DATABASE");
    return required && *required && std::string_view(required) != "0";
}

PostgresServer::PostgresServer() {
    const auto found = programs();
    if (!found) throw std::runtime_error("no PostgreSQL server is installed");
    programs_ = *found;
    removeLeftBehind();
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(folderPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the database");
    folder_ = pattern;
    // The lock is held before it takes its name: a test program beside this one that looked at a lock not yet
    // held would take the folder for left behind and remove it.
    const std::filesystem::path unnamedLock = folder_ / (std::string(ownerLock) + ".new");
    ownerLock_ = open(unnamedLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (ownerLock_ < 0 || flock(ownerLock_, LOCK_EX | LOCK_NB) != 0 ||
        std::rename(unnamedLock.c_str(), (folder_ / ownerLock).c_str()) != 0)
        throw std::runtime_error("cannot hold the lock of " + folder_.string());
    if (geteuid() == 0) {
        const passwd* account = getpwnam("postgres");
        if (!account) throw std::runtime_error("there is no user postgres to run the server");
        account_ = {account->pw_uid, account->pw_gid};
        output("chown postgres " + inQuotes(folder_));
    }
    asServer(inQuotes(programs_ / "initdb") + " -D " + inQuotes(folder_ / "data") + " -A trust -U " + user +
             " -E UTF8 --locale=C --no-sync");
    start();
}

PostgresServer::~PostgresServer() {
    stopAtOnce();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    if (ownerLock_ >= 0) close(ownerLock_);
}

std::string PostgresServer::asServer(const std::string& command) const {
    return output(geteuid() == 0 ? "runuser -u postgres -- " + command : command);
}

void PostgresServer::start() {
    if (server_ > 0) return;
    const std::string program = (programs_ / "postgres").string();
    std::vector<std::string> words{program,
                                   "-D",
                                   (folder_ / "data").string(),
                                   "-p",
                                   std::to_string(port),
                                   "-k",
                                   folder_.string(),
                                   "-c",
                                   "listen_addresses=",
                                   "-c",
                                   "fsync=off",
                                   "-c",
                                   "full_page_writes=off"};
    // Made before the fork: the child only hands them on.
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int log = open((folder_ / "log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) throw std::runtime_error("cannot open the log of the database server");
    if (account_ && fchown(log, account_->first, account_->second) != 0) {
        close(log);
        throw std::runtime_error("cannot give the server's log to postgres");
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // Only what is safe between fork and exec. The death signal is set after the change of user, which would
        // clear it, and it is sent when the thread that started the server ends: the tests start it from their
        // main thread.
        if (dup2(log, STDOUT_FILENO) < 0 || dup2(log, STDERR_FILENO) < 0) _exit(EXIT_FAILURE);
        if (account_ && (setgroups(0, nullptr) != 0 || setgid(account_->second) != 0 || setuid(account_->first) != 0))
            _exit(EXIT_FAILURE);
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(EXIT_FAILURE);
        execv(program.c_str(), arguments.data());
        _exit(EXIT_FAILURE);
    }
    close(log);
    if (child < 0) throw std::runtime_error("cannot start the database server");
    server_ = child;

    const std::string ready =
        inQuotes(programs_ / "pg_isready") + " -q -h " + inQuotes(folder_) + " -p " + std::to_string(port);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::system(ready.c_str()) != 0) {
        int status = 0;
        if (waitpid(server_, &status, WNOHANG) == server_ || std::chrono::steady_clock::now() > deadline) {
            server_ = 0;
            stopAtOnce();
            std::ifstream file(folder_ / "log");
            const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            throw std::runtime_error("the database server did not start:\n" + written);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void PostgresServer::stopAtOnce() {
    if (server_ <= 0) return;
    goOn();
    // An immediate shutdown, as when the server's computer goes down: its sessions end without a word.
    kill(server_, SIGQUIT);
    int status = 0;
    while (waitpid(server_, &status, 0) < 0 && errno == EINTR) {
    }
    server_ = 0;
}

void PostgresServer::standStill() {
    if (server_ > 0) kill(server_, SIGSTOP);
}

void PostgresServer::goOn() {
    if (server_ > 0) kill(server_, SIGCONT);
}

std::string PostgresServer::connectionText() const {
    return "Driver={PostgreSQL Unicode};Servername=" + folder_.string() + ";Port=" + std::to_string(port) +
           ";Database=postgres;Uid=" + user + ";";
}

std::string PostgresServer::sql(std::string_view statements) const {
    const std::filesystem::path script = folder_ / "script.sql";
    std::ofstream(script) << statements;
    return output(inQuotes(programs_ / "psql") + " -X -q -A -t -v ON_ERROR_STOP=1 -h " + inQuotes(folder_) + " -p " +
                  std::to_string(port) + " -U " + user + " -d postgres -f " + inQuotes(script));
}

} // namespace torvik
