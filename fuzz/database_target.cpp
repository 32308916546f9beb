// The database's rows of a lock and of a bar list's header, as one workstation writes them and another reads them, on
// a PostgreSQL server of the fuzzer's own (nothing is done where none is installed). The first line picks:
//   0, 1  the lock of the job master or of job 1234, taken by a user whose name is the next line, at the moment that
//         the line after gives as six numbers. The other workstation reads who holds it: that user, as far as a text
//         goes to the server, since then.
//   2     a detailing file, the rest of the input, that loads; its header and lines are saved to the database as those
//         of release 1234-1, whose job and release rows are there. What is read back has each line that has a size,
//         and a header that, saved and read again, comes back the same.
// Each input starts from empty tables.
#include "core/files/data_paths.h"
#include "core/files/file_lock.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/record_rules.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"
#include "storage/record_columns.h"
#include "storage/sql_store.h"
#include "support/postgres_server.h"
#include "support/stored_release.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace torvik {
namespace {

constexpr const char* listPath = R"(C:\QUENRA\DATA\BARLISTS\1234-1.DET)";

/// The fuzzer's one server, made at its first input; none when PostgreSQL is not installed.
PostgresServer* server() {
    static const std::unique_ptr<PostgresServer> running = []() -> std::unique_ptr<PostgresServer> {
        if (!PostgresServer::programs()) return nullptr;
        auto made = std::make_unique<PostgresServer>();
        made->sql(schemaScript(SqlDialect::PostgreSql));
        return made;
    }();
    return running.get();
}

/// A workstation of the shop in database mode.
struct Station {
    explicit Station(const std::string& connectionText) {
        settings.edbUsing = true;
        disk.put(settings.miscFolder + "EDBconnectstring.txt", connectionText + "\r\n");
    }

    Settings settings;
    MemoryDisk disk;
    FuzzScript prompter{""};
    FixedClock clock;
    SqlStore store{settings, disk, prompter, clock};
};

void holdLock(bool ofJob, std::string_view input, const std::string& connection) {
    Station first(connection);
    Station second(connection);
    first.settings.edbUserName = takeUpTo('\n', input);
    first.clock.date = momentOf(takeUpTo('\n', input));
    std::optional<FileLock> held;
    if (!unlessRefused(
            [&] { held = ofJob ? FileLock::onJob("1234", first.store) : FileLock::onJobMaster(first.store); }))
        return;
    requireInvariant(held.has_value(), "a lock that nobody holds is taken");
    const LockName name = ofJob ? LockName{"1234"} : LockName{};
    const std::optional<LockHolder> holder = second.store.lockHolder(name);
    // A text parameter ends at a NUL.
    const std::string sent = storedText(first.settings.edbUserName);
    requireInvariant(holder && holder->name == storedText(sent.substr(0, sent.find('\0'))) && !holder->since.empty(),
                     "the other workstation reads who holds the lock, and since when");
}

void saveHeader(std::string_view input, const TestWorkstation& starter, const std::string& connection) {
    FuzzedWorkstation files("", starter);
    files.disk.put(listPath, input);
    std::optional<StoredBarList> list;
    if (!unlessRefused([&] { list = files.store.loadBarList(listPath); }) || !list) return;
    Station station(connection);
    std::optional<StoredBarList> read;
    std::optional<BarListHeader> again;
    if (!unlessRefused([&] {
            // The job and the release have their rows, as the screens make them, and the workstation reads the
            // release before it saves over it.
            list->header.release.releaseNumber = "1234-1";
            station.store.saveJobs({&list->header.job, 1});
            station.store.saveReleases(list->header.job.jobNumber.trimmed(), {&list->header.release, 1});
            station.store.loadBarList(listPath);
            station.store.saveBarList(listPath, list->header, list->lines);
            read = station.store.loadBarList(listPath);
            if (read) station.store.writeBarListHeader(listPath, read->header);
            again = station.store.loadBarListHeader(listPath);
        }))
        return;
    requireInvariant(read.has_value(), "a release that has its row is read back");
    requireInvariant(std::ranges::count_if(read->lines, keepsItsSize) ==
                         std::ranges::count_if(list->lines, keepsItsSize),
                     "a list is read back with all its lines that have a size");
    requireInvariant(again && again->job == read->header.job && again->release == read->header.release,
                     "a header that was read comes back the same once saved again");
}

void run(std::string_view input, const TestWorkstation& starter) {
    const PostgresServer* const running = server();
    if (!running) return;
    // Each input starts from empty tables, so that what one leaves does not decide what another does.
    running->sql("TRUNCATE Jobs, Releases, Barlines, Filelocks;");
    const std::string connection = running->connectionText();
    const std::string_view kind = takeUpTo('\n', input);
    switch (kind.empty() ? '0' : kind.front()) {
    case '1': return holdLock(true, input, connection);
    case '2': return saveHeader(input, starter, connection);
    default: return holdLock(false, input, connection);
    }
}

std::vector<std::string> seeds(const TestWorkstation& starter) {
    FuzzedWorkstation files("", starter);
    files.store.saveBarList(listPath, headerOfRelease("1234-1"), mixedSampleLines());
    return {
        "0\nANN\n2026 3 17 10 30 0\n",
        "1\n \"Ann\" O'Ore\xE9\t\n1999 12 31 23 59 59\n",
        "0\n\n1970 1 1 0 0 0\n",
        "2\n" + files.disk.read(listPath),
    };
}

} // namespace

FuzzTarget databaseTarget() {
    return {"database", run, seeds};
}

} // namespace torvik
