/*
 * Keeps one PostgreSQL server for the whole test program, loads the schema into it once, and gives
 * each database test emptied tables and stations that connect to it.
 */
#include "database.h"

#include "core/settings/preferences.h"
#include "storage/record_columns.h"

namespace torvik {
namespace {

std::unique_ptr<PostgresServer>& running() {
    // The test program's one server; the tests themselves own nothing of it.
    static std::unique_ptr<PostgresServer> server;
    return server;
}

} // namespace

void DatabaseEnvironment::SetUp() {
    // Returning here leaves the pointer null, which DatabaseTest::SetUp takes as the sign to skip.
    // A required database is started even if programs() finds nothing.
    if (!PostgresServer::programs() && !databaseRequired()) return;
    running() = std::make_unique<PostgresServer>();
    running()->sql(schemaScript(SqlDialect::PostgreSql));
}

void DatabaseEnvironment::TearDown() {
    running().reset();
}

PostgresServer* DatabaseEnvironment::server() {
    return running().get();
}

// The store member is already constructed when this body runs, so the connection file has to be
// there by its first use.
Station::Station(const std::string& connectionText) {
    settings.edbUsing = true;
    disk.put(settings.miscFolder + "EDBconnectstring.txt", connectionText + "\r\n");
}

DatabaseShop::DatabaseShop(const std::string& connectionText) {
    computer.disk.put(computer.shop.settings.miscFolder + "EDBconnectstring.txt", connectionText);
    changePreference(workstation, &Settings::edbUsing, "EDBUSING");
}

void DatabaseTest::SetUp() {
    // GTEST_SKIP returns from SetUp, so the null server is not dereferenced below.
    if (!DatabaseEnvironment::server()) GTEST_SKIP() << "no PostgreSQL server is installed";
    server().sql("TRUNCATE Jobs, Releases, Barlines, Materials, SetupPrompts, UsersSetupPref, Filelocks;");
}

std::unique_ptr<Station> DatabaseTest::station() {
    return std::make_unique<Station>(server().connectionText());
}

std::string DatabaseTest::value(std::string_view query) const {
    // The output's closing line ends are stripped so that tests can compare with plain text such
    // as "5".
    std::string printed = DatabaseEnvironment::server()->sql(query);
    while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r')) printed.pop_back();
    return printed;
}

} // namespace torvik
