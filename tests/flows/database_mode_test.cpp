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

#include <QElapsedTimer>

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

    /// Another workstation of the shop puts the job, release 1234-1 and its lines there; gives the list's path.
    std::string storeInDatabase(std::vector<BarlineRecord> lines) {
        Workstation& station = application->workstation();
        const std::string path = barListFilePath("1234-1", shop().settings);
        Settings settings = shop().settings;
        ScriptedPrompter prompter;
        FixedClock clock;
        SqlStore other(settings, station.disk, prompter, clock);
        const BarListHeader header = headerOfRelease("1234-1");
        other.saveJobs(std::vector{header.job});
        other.saveReleases("1234", std::vector{header.release});
        // The table keeps the lines in the order of their numbers.
        setLineNumbers(lines);
        other.saveBarLines(path, lines);
        return path;
    }

    std::string storedQuantities() const {
        return server->sql("SELECT string_agg(qty::text, ',' ORDER BY line) FROM Barlines;");
    }

    std::optional<PostgresServer> server;
};

TEST_F(DatabaseMode, TheReleaseOpensFromItsRowsAndNoneOfItsFiles) {
    const std::string path = storeInDatabase(countingLines(3));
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

// The server goes down with a release open. Leaving the release saves it, which says so at once and leaves the rows
// as they were; once the server is back, the same step saves and opens the next release. (Typing changes nothing
// here: nothing grants the right to edit.)
TEST_F(DatabaseMode, AServerKilledWithAReleaseOpenIsToldLosesNothingAndIsUsedAgainOnceBack) {
    storeInDatabase(countingLines(3));
    start();
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();

    server->stopAtOnce();
    QElapsedTimer clock;
    qint64 toldAfter = -1;
    dialogs
        .expect("Continue anyway",
                [&](QDialog&) {
                    toldAfter = clock.elapsed();
                    typeKeys("n");
                })
        .type("Leave it anyway", "n");
    clock.start();
    clickButton(window(), "cmdNewrelease");
    EXPECT_GE(toldAfter, 0);
    EXPECT_LT(toldAfter, 5000) << "the program waited for the server";
    RecordProperty("toldAfterMs", static_cast<int>(toldAfter));
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));

    server->start();
    EXPECT_EQ(storedQuantities(), "1,2,3\n");
    picks("1234-1");
    keepsTextHeight();
    clickButton(window(), "cmdNewrelease");
    EXPECT_EQ(storedQuantities(), "1,2,3\n");
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));
    EXPECT_EQ(window().contents().release.materialUsage.trimmed(), "FOOTINGS");
}

} // namespace
} // namespace torvik
