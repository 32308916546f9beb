#include "core/files/data_paths.h"
#include "core/records/record_rules.h"
#include "core/settings/preferences.h"
#include "storage/record_columns.h"
#include "storage/sql_store.h"
#include "support/bent_line.h"
#include "support/fixed_clock.h"
#include "support/postgres_server.h"
#include "support/qt/running_program.h"
#include "support/scripted_prompter.h"
#include "support/stored_release.h"

#include <QDialog>

namespace torvik {
namespace {

struct RowCase {
    const char* name;
    const char* query;
    const char* rows; ///< What the server gives, a line a row.
};

// Release 1234-1 of a shop in database mode, its detailing list put there by another workstation: 1 #5 bar marked
// A"1 with the note "  TOP BARS", a line of 2 without a size, and 3 bars of type 17 with B 2'-0" (96 quarters) and
// C 8'-0" (384). The detailer opens the release and leaves it, which stores it again. The rows of a list are those of
// its release's name and its kind, 1 for a detailing list, each with backup number 0; a line without a size has no
// row; a text loses its double quotes and its blanks at both ends; the dimensions A B C stand in dim1 to dim3.
const RowCase rowCases[] = {
    {"TheListIsKeyedByItsReleaseAndItsKind",
     "SELECT DISTINCT releasenumber || ' ' || bardetest || ' ' || backupnumber FROM Barlines;", "1234-1 1 0\n"},
    {"ALineWithoutASizeHasNoRow", "SELECT string_agg(qty::text, ',' ORDER BY line) FROM Barlines;", "1,3\n"},
    {"TextsLoseTheirQuotesAndOuterBlanks", "SELECT mark || '|' || comment FROM Barlines WHERE qty = 1;",
     "A1|TOP BARS\n"},
    {"DimensionsStandInTheirSlots", "SELECT dim1 || ',' || dim2 || ',' || dim3 FROM Barlines WHERE qty = 3;",
     "0,96,384\n"},
};

class WorkedDatabaseRows : public RunningProgram {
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

TEST_F(WorkedDatabaseRows, AReleaseLeftInTheProgramIsStoredAsWorkedOut) {
    {
        Workstation& station = application->workstation();
        Settings settings = shop().settings;
        ScriptedPrompter prompter;
        FixedClock clock;
        SqlStore other(settings, station.disk, prompter, clock);
        const BarListHeader header = headerOfRelease("1234-1");
        other.saveJobs(std::vector{header.job});
        other.saveReleases("1234", std::vector{header.release});
        BarlineRecord marked = tenFootBars(1, "A\"1");
        marked.comment = "  TOP BARS";
        BarlineRecord sizeless = tenFootBars(2);
        sizeless.szGr = "";
        std::vector<BarlineRecord> lines{marked, sizeless, bentLine("17", dimsOf("B96 C384"))};
        lines[2].qty = 3;
        setLineNumbers(lines);
        other.saveBarLines(barListFilePath("1234-1", shop().settings), lines);
    }
    start();
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_TRUE(window().close());

    for (const RowCase& worked : rowCases) EXPECT_EQ(server->sql(worked.query), worked.rows) << worked.name;
}

// Rows that another program wrote into a table whose columns it made wider: line 1's mark and note hold control
// bytes, line 2's call number is 70000 (no call number goes past 32767) and its quantity 5000000000 (past a 32-bit
// number). Opening the release reads every row: the texts as they stand, each value that cannot be held is told
// with its line and column, and the release is opened with all three lines. Leaving it saves the list, and the two
// values stay in their row.
TEST_F(WorkedDatabaseRows, ARowThatAnotherProgramDamagedIsReadAndTold) {
    {
        Workstation& station = application->workstation();
        Settings settings = shop().settings;
        ScriptedPrompter prompter;
        FixedClock clock;
        SqlStore other(settings, station.disk, prompter, clock);
        const BarListHeader header = headerOfRelease("1234-1");
        other.saveJobs(std::vector{header.job});
        other.saveReleases("1234", std::vector{header.release});
        std::vector<BarlineRecord> lines{tenFootBars(1, "A1"), tenFootBars(2, "B2"), tenFootBars(3, "C3")};
        setLineNumbers(lines);
        other.saveBarLines(barListFilePath("1234-1", shop().settings), lines);
    }
    server->sql("ALTER TABLE Barlines ALTER COLUMN callno TYPE INTEGER, ALTER COLUMN qty TYPE BIGINT;"
                "UPDATE Barlines SET mark = chr(1) || 'A1' || chr(27), comment = 'TOP' || chr(7) || chr(127) "
                "WHERE line = 1;"
                "UPDATE Barlines SET callno = 70000, qty = 5000000000 WHERE line = 2;");
    std::string told;
    start();
    picks("1234-1").expect("none that a line holds", [&told](QDialog& box) {
        told = shownText(box);
        typeKeys("{Enter}");
    });
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    EXPECT_EQ(told, "File Conversion\n\nThe bar list 1234-1 (1): these values of its rows are none that a line holds:\n"
                    "\nline 1, mark: ?A1? (control characters, kept as they are)"
                    "\nline 1, comment: TOP?? (control characters, kept as they are)"
                    "\nline 2, qty: 5000000000 (read as 0 or blank)"
                    "\nline 2, callno: 70000 (read as 0 or blank)"
                    "\n\nA save leaves each of these values in its row while its line's field keeps what was read.");
    ASSERT_GE(list().size(), 3);
    EXPECT_EQ(list()[1].mark.trimmed(), "\x01"
                                        "A1\x1b");
    EXPECT_EQ(list()[2].mark.trimmed(), "B2");
    EXPECT_EQ(list()[2].qty, 0);
    EXPECT_EQ(list()[3].qty, 3);
    EXPECT_EQ(list()[3].mark.trimmed(), "C3");
    const char* rows = "SELECT string_agg(line || ' ' || qty || ' ' || callno, ',' ORDER BY line) FROM Barlines;";
    const std::string before = server->sql(rows);
    EXPECT_EQ(before, "1 1 0,2 5000000000 70000,3 3 0\n");
    EXPECT_TRUE(window().close());
    EXPECT_EQ(server->sql(rows), before);
}

} // namespace
} // namespace torvik
