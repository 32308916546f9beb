#include "support/postgres_server.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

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

} // namespace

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
    std::string pattern = (std::filesystem::temp_directory_path() / "torvik-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the database");
    folder_ = pattern;
    if (geteuid() == 0) output("chown postgres " + inQuotes(folder_));
    // Its end of the pipe closes when this program ends; no server or tool started later inherits it.
    watchdog_ =
        popen(("read ignored; " + stopCommand() + " >/dev/null 2>&1; rm -rf " + inQuotes(folder_)).c_str(), "we");
    asServer(inQuotes(programs_ / "initdb") + " -D " + inQuotes(folder_ / "data") + " -A trust -U " + user +
             " -E UTF8 --locale=C --no-sync");
    start();
}

PostgresServer::~PostgresServer() {
    try {
        stopAtOnce();
    } catch (const std::exception&) {
        // It was down already.
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    if (watchdog_) pclose(watchdog_);
}

std::string PostgresServer::asServer(const std::string& command) const {
    return output(geteuid() == 0 ? "runuser -u postgres -- " + command : command);
}

void PostgresServer::start() {
    const std::string options = "-p " + std::to_string(port) + " -k " + folder_.string() +
                                " -c listen_addresses= -c fsync=off -c full_page_writes=off";
    asServer(inQuotes(programs_ / "pg_ctl") + " -D " + inQuotes(folder_ / "data") + " -l " + inQuotes(folder_ / "log") +
             " -o " + inQuotes(options) + " -w start");
}

std::string PostgresServer::stopCommand() const {
    const std::string stop =
        inQuotes(programs_ / "pg_ctl") + " -D " + inQuotes(folder_ / "data") + " -m immediate -w stop";
    return geteuid() == 0 ? "runuser -u postgres -- " + stop : stop;
}

void PostgresServer::stopAtOnce() {
    output(stopCommand());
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
