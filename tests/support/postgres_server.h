#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    void start();
    /// At once, as when the server's computer goes down: open transactions are lost.
    void stopAtOnce();

    /// Where the server keeps its files, and may read those that it is given.
    const std::filesystem::path& folder() const { return folder_; }

    /// Runs the statements with psql, and gives what they printed, unaligned; throws when one fails.
    std::string sql(std::string_view statements) const;

private:
    std::string asServer(const std::string& command) const;
    std::string stopCommand() const;

    std::filesystem::path programs_;
    std::filesystem::path folder_;
    /// A shell that waits for this program to end, however it ends, and then takes the server down with its folder:
    /// a test that is killed leaves nothing running.
    FILE* watchdog_ = nullptr;
};

/// True when the tests must not be skipped for want of a server.
bool databaseRequired();

} // namespace torvik
