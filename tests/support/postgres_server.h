#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace torvik {

/// A PostgreSQL server of its own, in a temporary folder, reached through a socket there and no network port. The
/// server refuses to run as root, so a root user runs it as "postgres".
class PostgresServer {
public:
    /// The folder of initdb and pg_ctl, when a server is installed.
    static std::optional<std::filesystem::path> programs();

    /// Makes the database cluster and starts the server; throws std::runtime_error when it cannot.
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    /// What a shop writes into EDBconnectstring.txt to reach it through ODBC.
    std::string connectionText() const;

    /// Starts the server again after stopAtOnce(), and waits until it takes connections.
    void start();
    /// At once, as when the server's computer goes down: open transactions are lost.
    void stopAtOnce();
    /// Holds the server where it stands, as a computer that hangs: a new connection is taken and never answered, until
    /// goOn().
    void standStill();
    void goOn();

    /// Where the server keeps its files, and may read those that it is given.
    const std::filesystem::path& folder() const { return folder_; }

    /// Runs the statements with psql, and gives what they printed, unaligned; throws when one fails.
    std::string sql(std::string_view statements) const;

private:
    std::string asServer(const std::string& command) const;
    /// Stops the servers and removes the folders that earlier test programs left when they were killed.
    void removeLeftBehind() const;

    std::filesystem::path programs_;
    std::filesystem::path folder_;
    int ownerLock_ = -1;
    /// The user and group of "postgres", when the tests run as root.
    std::optional<std::pair<uid_t, gid_t>> account_;
    /// The server runs as a child of the test program, and the system kills it when the program ends, however it
    /// ends: a test that is killed leaves nothing running.
    pid_t server_ = 0;
};

/// True when the tests must not be skipped for want of a server.
bool databaseRequired();

} // namespace torvik
