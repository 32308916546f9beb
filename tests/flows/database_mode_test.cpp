#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/records/record_rules.h"
#include "core/settings/preferences.h"
#include "storage/record_columns.h"
#include "storage/sql_store.h"
#include "support/fixed_clock.h"
#include "support/postgres_server.h"
#include "support/qt/running_program.h"
#include "support/scripted_prompter.h"

namespace torvik {
namespace {

/// The program of a shop whose data is in its database.
class DatabaseMode : public RunningProgram {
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

TEST_F(DatabaseMode, TheReleaseOpensFromItsRowsAndNoneOfItsFiles) {
    Workstation& station = application->workstation();
    const std::string path = barListFilePath("1234-1", shop().settings);
    {
        // Another workstation of the shop put the job, the release and its lines there.
        Settings settings = shop().settings;
        ScriptedPrompter prompter;
        FixedClock clock;
        SqlStore other(settings, station.disk, prompter, clock);
        const BarListHeader header = headerOfRelease("1234-1");
        other.saveJobs(std::vector{header.job});
        other.saveReleases("1234", std::vector{header.release});
        // The table keeps the lines in the order of their numbers.
        std::vector<BarlineRecord> lines = countingLines(3);
        setLineNumbers(lines);
        other.saveBarLines(path, lines);
    }
    start();
    EXPECT_FALSE(fileIsThere(path, application->workstation().disk));
    EXPECT_EQ(application->workstation().store.loadJobs().front().jobName.trimmed(), "HARBOR SCHOOL");

    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));
    EXPECT_EQ(window().contents().release.materialUsage.trimmed(), "FOOTINGS");
}

TEST_F(DatabaseMode, TheListThatItSavesOnClosingComesBackTheSameAfterARestart) {
    const std::string path = barListFilePath("1234-1", shop().settings);
    {
        Settings settings = shop().settings;
        ScriptedPrompter prompter;
        FixedClock clock;
        SqlStore other(settings, application->workstation().disk, prompter, clock);
        const BarListHeader header = headerOfRelease("1234-1");
        other.saveJobs(std::vector{header.job});
        other.saveReleases("1234", std::vector{header.release});
        std::vector<BarlineRecord> lines = countingLines(4);
        setLineNumbers(lines);
        other.saveBarLines(path, lines);
    }
    start();
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    const BarList opened = list();
    EXPECT_TRUE(window().close());
    EXPECT_EQ(server->sql("SELECT count(*) FROM Barlines;"), "4\n");

    start();
    picks("1234-1");
    keepsTextHeight();
    window().chooseFirstRelease();
    EXPECT_EQ(list(), opened);
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3, 4}));
    EXPECT_FALSE(fileIsThere(path, application->workstation().disk));
}

} // namespace
} // namespace torvik
