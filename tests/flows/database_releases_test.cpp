#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/records/record_rules.h"
#include "core/settings/preferences.h"
#include "screens/releases/releases_screen.h"
#include "storage/record_columns.h"
#include "support/job_lines.h"
#include "support/postgres_server.h"
#include "support/qt/running_program.h"
#include "support/stored_release.h"

namespace torvik {
namespace {

// Line 468 alone: job 501's releases 501-3, with the 3 lines of 1, 2 and 3 bars, and 501-4, with none, are rows of the
// database and no file of this workstation. Leaving the releases screen, once and again, offers no first detailing
// file for either, and the rows stay as they were.
class DatabaseReleases : public RunningProgram {
protected:
    void SetUp() override {
        if (!PostgresServer::programs() && !databaseRequired()) GTEST_SKIP() << "no PostgreSQL server is installed";
        server.emplace();
        server->sql(schemaScript(SqlDialect::PostgreSql));
        start();
        Workstation& station = application->workstation();
        station.disk.replace(shop().settings.miscFolder + "EDBconnectstring.txt", server->connectionText());
        changePreference(station, &Settings::edbUsing, "EDBUSING");
    }

    std::optional<PostgresServer> server;
};

TEST_F(DatabaseReleases, LeavingTheScreenOffersNoFileForAReleaseInTheDatabase) {
    Workstation& station = application->workstation();
    const JobRecord job = jobNumbered("501", "PIER");
    station.store.saveJobs(std::vector{job});
    std::vector<ReleaseRecord> releases(2);
    releases[0].releaseNumber = "501-3";
    releases[0].materialUsage = "OURS";
    releases[1].releaseNumber = "501-4";
    station.store.saveReleases("501", releases);
    std::vector<BarlineRecord> lines = countingLines(3);
    setLineNumbers(lines);
    station.store.saveBarLines(barListFilePath("501-3", shop().settings), lines);
    const std::string query = "SELECT string_agg(releasenumber || ' ' || line || ' ' || qty, ',' ORDER BY line) "
                              "FROM Barlines;";
    ASSERT_EQ(server->sql(query), "501-3 1 1,501-3 2 2,501-3 3 3\n");
    const std::string releaseRows = server->sql("SELECT * FROM Releases ORDER BY releasenumber;");
    EXPECT_FALSE(fileIsThere(barListFilePath("501-3", shop().settings), station.disk));

    QRect geometry;
    for (int time = 1; time <= 2; ++time) {
        dialogs.type("frmRelmaster", "{Esc}");
        showReleasesScreen(job, 1, geometry, station, &window());
    }
    EXPECT_EQ(server->sql(query), "501-3 1 1,501-3 2 2,501-3 3 3\n");
    EXPECT_EQ(server->sql("SELECT * FROM Releases ORDER BY releasenumber;"), releaseRows);
}

} // namespace
} // namespace torvik
