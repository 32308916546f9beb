#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/records/record_rules.h"
#include "core/settings/preferences.h"
#include "core/text/text.h"
#include "jobs/job_fields.h"
#include "platform/local_processes.h"
#include "screens/common/record_grid.h"
#include "screens/jobs/jobs_screen.h"
#include "screens/releases/releases_screen.h"
#include "storage/record_columns.h"
#include "storage/sql_store.h"
#include "support/bent_line.h"
#include "support/fixed_clock.h"
#include "support/job_lines.h"
#include "support/memory_disk.h"
#include "support/postgres_server.h"
#include "support/qt/running_program.h"
#include "support/qt/user.h"
#include "support/scripted_prompter.h"
#include "support/stored_release.h"

#include <QAbstractButton>
#include <QDialog>
#include <QRect>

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

/// Workstation A of the shop, with a data folder of its own and this one's preferences, on the same database.
struct WorkstationA {
    WorkstationA(const Settings& settings, const std::string& connection) : settings(settings) {
        folder.put(settings.miscFolder + "EDBconnectstring.txt", connection);
    }

    MemoryDisk folder;
    Settings settings;
    ScriptedPrompter prompter;
    FixedClock clock;
    SqlStore store{settings, folder, prompter, clock};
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

    /// Another workstation of the shop puts job 1234, release 1234-1 and these lines there.
    void storedByAnotherWorkstation(std::vector<BarlineRecord> lines) {
        Workstation& station = application->workstation();
        Settings settings = shop().settings;
        ScriptedPrompter prompter;
        FixedClock clock;
        SqlStore other(settings, station.disk, prompter, clock);
        const BarListHeader header = headerOfRelease("1234-1");
        other.saveJobs(std::vector{header.job});
        other.saveReleases("1234", std::vector{header.release});
        setLineNumbers(lines);
        other.saveBarLines(barListFilePath("1234-1", shop().settings), lines);
    }

    /// Opens 1234-1, whose rows its load tells of, and gives what the box that told them said.
    std::string openedWithWhatItsLoadTold() {
        std::string told;
        start();
        picks("1234-1").expect("none that a line holds", [&told](QDialog& box) {
            told = shownText(box);
            typeKeys("{Enter}");
        });
        keepsTextHeight().type("Browse for Prototype", "n");
        window().chooseFirstRelease();
        return told;
    }

    std::optional<PostgresServer> server;
};

TEST_F(WorkedDatabaseRows, AReleaseLeftInTheProgramIsStoredAsWorkedOut) {
    BarlineRecord marked = tenFootBars(1, "A\"1");
    marked.comment = "  TOP BARS";
    BarlineRecord sizeless = tenFootBars(2);
    sizeless.szGr = "";
    std::vector<BarlineRecord> lines{marked, sizeless, bentLine("17", dimsOf("B96 C384"))};
    lines[2].qty = 3;
    storedByAnotherWorkstation(lines);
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
    storedByAnotherWorkstation({tenFootBars(1, "A1"), tenFootBars(2, "B2"), tenFootBars(3, "C3")});
    server->sql("ALTER TABLE Barlines ALTER COLUMN callno TYPE INTEGER, ALTER COLUMN qty TYPE BIGINT;"
                "UPDATE Barlines SET mark = chr(1) || 'A1' || chr(27), comment = 'TOP' || chr(7) || chr(127) "
                "WHERE line = 1;"
                "UPDATE Barlines SET callno = 70000, qty = 5000000000 WHERE line = 2;");
    const std::string told = openedWithWhatItsLoadTold();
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

// Another program made the qty column a text and wrote what is no number on lines 1 to 3: the empty text, a quote
// among brackets and a comma, brackets back to back. The release opens with its four lines; the load tells each
// value once, by its line and column, read as 0. Leaving the release saves the list, and the texts stay in their rows.
TEST_F(WorkedDatabaseRows, TextsInANumberColumnAreToldAndTheReleaseOpens) {
    storedByAnotherWorkstation(
        {tenFootBars(1, "A1"), tenFootBars(2, "B2"), tenFootBars(3, "C3"), tenFootBars(4, "D4")});
    server->sql("ALTER TABLE Barlines ALTER COLUMN qty TYPE TEXT; UPDATE Barlines SET qty = '' WHERE line = 1;"
                "UPDATE Barlines SET qty = '(\",1)' WHERE line = 2; UPDATE Barlines SET qty = '1)(2' WHERE line = 3;");
    const char* rows = "SELECT string_agg(line || ' [' || qty || '] ' || mark, ',' ORDER BY line) FROM Barlines;";
    const std::string before = R"(1 [] A1,2 [(",1)] B2,3 [1)(2] C3,4 [4] D4)"
                               "\n";
    ASSERT_EQ(server->sql(rows), before);
    const std::string told = openedWithWhatItsLoadTold();
    EXPECT_EQ(told, "File Conversion\n\nThe bar list 1234-1 (1): these values of its rows are none that a line holds:\n"
                    "\nline 1, qty: '' (no number, read as 0)"
                    "\nline 2, qty: '(\",1)' (no number, read as 0)"
                    "\nline 3, qty: '1)(2' (no number, read as 0)"
                    "\n\nA save leaves each of these values in its row while its line's field keeps what was read.");
    ASSERT_GE(list().size(), 4);
    EXPECT_EQ(list()[2].mark.trimmed(), "B2");
    EXPECT_EQ(list()[2].qty, 0);
    EXPECT_EQ(list()[4].qty, 4);
    EXPECT_TRUE(window().close());
    EXPECT_EQ(server->sql(rows), before);
}

// CAD line 139 Y: job 1234's lock row was left by a run of this computer that has ended (process 4194305, above the
// highest number that the system gives). Picking release 1234-1 takes the row back: the release opens under a row
// that names this run, and leaving gives it back.
TEST_F(WorkedDatabaseRows, ALockRowLeftByAnEndedRunOfThisComputerIsTakenBack) {
    storedByAnotherWorkstation({tenFootBars(1, "A1")});
    const LocalProcesses here;
    ASSERT_LT(here.computerName().size(), 30U);
    server->sql("INSERT INTO Filelocks (name, locktablename, locktablenamerelno, locksetbyprocess) VALUES ('', "
                "'Releases', '1234', E'4194305\\r\\n" +
                here.computerName() + "\\r\\n');");
    const char* signatures = "SELECT string_agg(replace(locksetbyprocess, E'\\r\\n', '|'), ',') FROM Filelocks;";
    start();
    shop().cad.jobLocking = true;
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    ASSERT_GE(list().size(), 1);
    EXPECT_EQ(server->sql(signatures), std::to_string(here.ownId()) + "|" + here.computerName() + "|\n");
    EXPECT_TRUE(window().close());
    EXPECT_EQ(server->sql("SELECT count(*) FROM Filelocks;"), "0\n");
}

// Lines 468 and 470, suite line 73 blank as a new installation has it, so nothing locks the job. Job 501 holds
// releases 501-3 (rows of 1, 2 and 3 bars) and 501-4. Workstation A, a data folder of its own, reads the job's
// releases; so does this one, B, as its releases screen opens. A adds 501-5 and stores the three; B adds 501-6 and
// leaves. B read two releases and finds three: its save is refused with a word that names 501-5, and writes nothing;
// B chooses to leave without saving rather than to open the releases again, and is offered no detailing file for
// 501-6, which is stored nowhere. The rows hold 501-3, 501-4 and 501-5, and the bar lines
// of 501-3 are as they were.
TEST_F(WorkedDatabaseRows, TwoWorkstationsWithoutLocksLoseNoReleaseWithoutAWord) {
    Workstation& station = application->workstation();
    changePreference(station, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
    ASSERT_FALSE(shop().settings.rivavivirLocking);
    const JobRecord job = jobNumbered("501", "PIER");
    WorkstationA a(shop().settings, server->connectionText());
    {
        a.store.saveJobs(std::vector{job});
        std::vector<ReleaseRecord> releases(2);
        releases[0].releaseNumber = "501-3";
        releases[1].releaseNumber = "501-4";
        a.store.saveReleases("501", releases);
        std::vector<BarlineRecord> lines = countingLines(3);
        setLineNumbers(lines);
        a.store.saveBarLines(barListFilePath("501-3", shop().settings), lines);
    }
    const char* releaseRows = "SELECT string_agg(releasenumber || ' ' || line, ',' ORDER BY line) FROM Releases;";
    const char* lineRows = "SELECT string_agg(releasenumber || ' ' || line || ' ' || qty, ',' ORDER BY line) FROM "
                           "Barlines;";
    ASSERT_EQ(server->sql(releaseRows), "501-3 1,501-4 2\n");
    const std::string linesBefore = server->sql(lineRows);
    ASSERT_EQ(linesBefore, "501-3 1 1,501-3 2 2,501-3 3 3\n");
    std::vector<ReleaseRecord> readByA = a.store.loadReleases("501");
    ASSERT_EQ(readByA.size(), 2U);

    std::string refusal;
    dialogs.expect("frmRelmaster", [&](QDialog&) {
        readByA.emplace_back().releaseNumber = "501-5";
        a.store.saveReleases("501", readByA);
        EXPECT_TRUE(a.prompter.messages.empty());
        dialogs.type("Add New Release", "y");
        typeKeys("{Down}+6{Enter}");
        dialogs.expect("open the releases again", [&](QDialog& asked) {
            refusal = shownText(asked);
            typeKeys("n");
        });
        typeKeys("{Esc}");
    });
    QRect geometry;
    showReleasesScreen(job, 1, geometry, station, &window());
    EXPECT_TRUE(contains(refusal, "Release 501-5 was added by another workstation")) << refusal;
    EXPECT_EQ(server->sql(releaseRows), "501-3 1,501-4 2,501-5 3\n");
    EXPECT_EQ(server->sql(lineRows), linesBefore);
}

// Line 468 alone: job 501's releases 501-3, with the 3 lines of 1, 2 and 3 bars, and 501-4, with none, are rows of the
// database and no file of this workstation. Leaving the releases screen, once and again, offers no first detailing
// file for either, and the rows stay as they were.
TEST_F(WorkedDatabaseRows, LeavingTheScreenOffersNoFileForAReleaseInTheDatabase) {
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

// Lines 468 and 470, line 73 blank. Job 501 has release 501-1, whose material usage B's screen changes to FOOTINGS A
// while A, another workstation, adds 501-2, then 501-3, then 501-4. Each time B leaves, by Esc, by "ESC to Exit" and
// by the window's close box, the save is refused, naming the release that A added and no other; nothing of B's is
// written, neither the row nor the header of 501-1's bar list; and B is offered the same two ways. The first two
// times B opens the releases again and finds A's rows, its change dropped; the third time B leaves without saving,
// and is offered no detailing file for the release that A added meanwhile, which B's list does not hold either.
TEST_F(WorkedDatabaseRows, EveryWayOutOfARefusedReleasesScreenOffersTheSameChoice) {
    Workstation& station = application->workstation();
    changePreference(station, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
    const JobRecord job = jobNumbered("501", "PIER");
    WorkstationA a(shop().settings, server->connectionText());
    a.store.saveJobs(std::vector{job});
    std::vector<ReleaseRecord> releases(1);
    releases[0].releaseNumber = "501-1";
    releases[0].materialUsage = "FOOTINGS";
    a.store.saveReleases("501", releases);
    const char* releaseRows =
        "SELECT string_agg(releasenumber || ' ' || materialusage, ',' ORDER BY line) FROM Releases;";

    std::vector<std::string> questions;
    std::vector<std::string> shownAfterReopening;
    const auto change = [&](int time) {
        std::vector<ReleaseRecord> readByA = a.store.loadReleases("501");
        readByA.emplace_back().releaseNumber = "501-" + std::to_string(time + 1);
        a.store.saveReleases("501", readByA);
        // The material usage of 501-1 is its fourth column.
        typeKeys("{Right}{Right}{Right}FOOTINGS A{Enter}");
        dialogs.expect("open the releases again", [&, time](QDialog& asked) {
            questions.push_back(shownText(asked));
            typeKeys(time < 3 ? "y" : "n");
        });
    };
    dialogs.expect("frmRelmaster", [&](QDialog& screen) {
        const std::vector<std::function<void(QDialog&)>> ways = {
            [](QDialog&) { typeKeys("{Esc}"); },
            [](QDialog& window) { widgetNamed<QAbstractButton>(window, "cmdExit").click(); },
            [](QDialog& window) { window.close(); }};
        for (int time = 1; time <= 3; ++time) {
            change(time);
            ways[static_cast<std::size_t>(time - 1)](screen);
            if (time < 3) shownAfterReopening.push_back(shownText(screen));
        }
    });
    QRect geometry;
    showReleasesScreen(job, 1, geometry, station, &window());

    ASSERT_EQ(questions.size(), 3U);
    for (std::size_t at = 0; at < questions.size(); ++at) {
        const std::string added = "Release 501-" + std::to_string(at + 2) + " was added by another workstation";
        EXPECT_TRUE(contains(questions[at], added)) << questions[at];
        EXPECT_FALSE(contains(questions[at], "501-1")) << questions[at];
        // Opened again, the releases that A had added before are B's as well.
        if (at > 0) {
            EXPECT_FALSE(contains(questions[at], "501-" + std::to_string(at + 1))) << questions[at];
        }
        EXPECT_TRUE(contains(questions[at], "Nothing that was changed on this screen since the releases were last "
                                            "stored has been saved."))
            << questions[at];
    }
    // What the screen shows once the releases are opened again: A's rows, without B's change.
    ASSERT_EQ(shownAfterReopening.size(), 2U);
    EXPECT_TRUE(contains(shownAfterReopening[1], " 3 Releases")) << shownAfterReopening[1];
    EXPECT_EQ(server->sql(releaseRows), "501-1 FOOTINGS,501-2 ,501-3 ,501-4 \n");
    EXPECT_FALSE(fileIsThere(barListFilePath("501-4", shop().settings), station.disk));
    EXPECT_FALSE(fileIsThere(barListFilePath("501-1", shop().settings), station.disk));
}

// Lines 468 and 470, line 73 blank: jobs 501 PIER and 503 are rows, stored by A. B opens the jobs screen and leaves
// with Esc having changed nothing: nothing is written (the rows keep their versions) and nothing is asked. B opens it
// again and renames 501 PIER B while A adds 502, then 504, then 505. Each way out, Esc, "ESC to Exit" and the close
// box, offers the same choice, naming the job that A added; twice B opens the jobs again, the third time it leaves, and
// the rows are A's.
TEST_F(WorkedDatabaseRows, TheJobsScreenWritesNothingUnchangedAndOffersTheSameChoiceOnEveryWayOut) {
    Workstation& station = application->workstation();
    changePreference(station, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
    ASSERT_FALSE(shop().settings.rivavivirLocking);
    WorkstationA a(shop().settings, server->connectionText());
    a.store.saveJobs(std::vector{jobNumbered("501", "PIER"), jobNumbered("503", "")});
    const char* jobRows = "SELECT string_agg(jobnumber || ' ' || jobname, ',' ORDER BY line) FROM Jobs;";
    const char* versions = "SELECT string_agg(xmin::text, ',' ORDER BY line) FROM Jobs;";
    const std::string unwritten = server->sql(versions);

    JobsScreenMemory memory;
    dialogs.type("frmRivavivir", "{Esc}");
    showJobsScreen(station, memory, &window());
    EXPECT_EQ(server->sql(versions), unwritten);

    std::vector<std::string> questions;
    std::vector<std::string> rowsAfterReopening;
    const char* added[] = {"502", "504", "505"};
    dialogs.expect("frmRivavivir", [&](QDialog& screen) {
        const std::vector<std::function<void(QDialog&)>> ways = {
            [](QDialog&) { typeKeys("{Esc}"); },
            [](QDialog& window) { widgetNamed<QAbstractButton>(window, "cmdExit").click(); },
            [](QDialog& window) { window.close(); }};
        for (int time = 1; time <= 3; ++time) {
            std::vector<JobRecord> readByA = a.store.loadJobs();
            readByA.push_back(jobNumbered(added[time - 1], ""));
            a.store.saveJobs(readByA);
            // The job's name is its second field.
            widgetNamed<RecordGrid>(screen, "zgrid").moveTo({1, jobNumberField + 1});
            typeKeys("PIER B{Enter}");
            dialogs.expect("open the jobs again", [&, time](QDialog& asked) {
                questions.push_back(shownText(asked));
                typeKeys(time < 3 ? "y" : "n");
            });
            ways[static_cast<std::size_t>(time - 1)](screen);
            if (time < 3) rowsAfterReopening.push_back(server->sql(jobRows));
        }
    });
    showJobsScreen(station, memory, &window());

    ASSERT_EQ(questions.size(), 3U);
    for (std::size_t at = 0; at < questions.size(); ++at) {
        EXPECT_TRUE(contains(questions[at], "Job " + std::string(added[at]) + " was added by another workstation"))
            << questions[at];
        EXPECT_FALSE(contains(questions[at], "Job 501")) << questions[at];
        if (at > 0) {
            EXPECT_FALSE(contains(questions[at], "Job " + std::string(added[at - 1]))) << questions[at];
        }
    }
    ASSERT_EQ(rowsAfterReopening.size(), 2U);
    EXPECT_EQ(rowsAfterReopening[0], "501 PIER,503 ,502 \n");
    EXPECT_EQ(server->sql(jobRows), "501 PIER,503 ,502 ,504 ,505 \n");
}

} // namespace
} // namespace torvik
