#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_store.h"
#include "core/files/last_used.h"
#include "core/records/record_rules.h"
#include "core/settings/preferences.h"
#include "jobs/job_fields.h"
#include "screens/common/record_grid.h"
#include "screens/jobs/jobs_screen.h"
#include "storage/record_columns.h"
#include "storage/sql_store.h"
#include "support/bent_line.h"
#include "support/fixed_clock.h"
#include "support/job_lines.h"
#include "support/postgres_server.h"
#include "support/qt/running_program.h"
#include "support/qt/user.h"
#include "support/scripted_prompter.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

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

// Release 1234-1 was deleted on a workstation while the database was not in use, which left its rows and noted it
// beside its job's release file. The program's next start in the mode asks, with their count, whether they go too.
TEST_F(DatabaseMode, TheStartAsksOfTheRowsOfAReleaseDeletedWithoutTheDatabase) {
    storeInDatabase(countingLines(3));
    const std::string note = dataFolder(shop().settings, "REL") + "1234.DRL";
    application->workstation().disk.replace(note, "1234-1\r\n");
    dialogs.expect("Deleted Release 1234-1", [](QDialog& question) {
        EXPECT_TRUE(contains(shownText(question), "its row of Releases and 3 lines of its bar list"));
        typeKeys("y");
    });
    start();
    EXPECT_EQ(storedQuantities(), "\n");
    EXPECT_EQ(server->sql("SELECT count(*) FROM Releases;"), "0\n");
    EXPECT_FALSE(fileIsThere(note, application->workstation().disk));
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
    shop().cad.jobLocking = true;
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    const BarList opened = list();
    // The job's lock is a row that every workstation of the database sees, given back as the program closes.
    EXPECT_EQ(server->sql("SELECT locktablename || ' ' || locktablenamerelno FROM Filelocks;"), "Releases 1234\n");
    EXPECT_TRUE(window().close());
    EXPECT_EQ(server->sql("SELECT count(*) FROM Barlines;"), "4\n");
    EXPECT_EQ(server->sql("SELECT count(*) FROM Filelocks;"), "0\n");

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

/// Presses Esc in the box of each wait once it is in front, and counts the boxes.
class LeavesEveryWait : public QObject {
public:
    LeavesEveryWait() { qApp->installEventFilter(this); }
    int boxes = 0;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QProgressDialog*>(watched);
        if (event->type() != QEvent::Show || !box || box->objectName() != "waitBox") return false;
        ++boxes;
        QTimer::singleShot(0, box, [box] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            // Long enough for the seconds of the whole wait to be told apart from those of a box after it.
            QTest::qWait(2000);
            press(*box->windowHandle(), Qt::Key_Escape);
        });
        return false;
    }

    static void press(QWindow& window, Qt::Key key) {
        qt_handleKeyEvent(&window, QEvent::KeyPress, key, {}, {});
        qt_handleKeyEvent(&window, QEvent::KeyRelease, key, {}, {});
    }
};

// A server that stands still takes the connection and never answers. Picked, a release that has its file beside its
// rows is first put among the recent ones, with its job's name from its rows: that read waits, and one Esc in its box
// leaves the opening, told once with the seconds of the whole wait. The picker then comes back.
TEST_F(DatabaseMode, OneEscLeavesTheOpeningOfAReleaseWhileTheServerStandsStill) {
    const std::string path = storeInDatabase(countingLines(3));
    Workstation& station = application->workstation();
    FixedClock clock;
    FileStore(shop(), station.disk, station.prompter, clock)
        .saveBarList(path, headerOfRelease("1234-1"), countingLines(3));
    start();

    server->standStill();
    LeavesEveryWait waits;
    std::string told;
    qint64 toldAfter = 0;
    QElapsedTimer waited;
    picks("1234-1")
        .expect("Release NOT Opened",
                [&](QDialog& box) {
                    toldAfter = waited.elapsed();
                    told = shownText(box);
                    server->goOn();
                    typeKeys("{Enter}");
                })
        .expect("Enter Release Number", [](QDialog& picker) { clickButton(picker, "cmdExittorvik"); });
    waited.start();
    window().chooseFirstRelease();
    server->goOn();
    EXPECT_EQ(waits.boxes, 1);
    const std::string cancelled = "The database did not answer: the wait was cancelled after ";
    const std::size_t at = told.find(cancelled);
    ASSERT_NE(at, std::string::npos) << told;
    const int seconds = std::stoi(told.substr(at + cancelled.size()));
    EXPECT_GE(seconds, 3) << told;
    EXPECT_GE(seconds, toldAfter / 1000 - 1) << told << "\ntold after " << toldAfter << " ms";
}

// Import/Merge in a shop in database mode, with lines 468 and 470 set: the detailing files of job 1234 copied to
// C:\IMPORT and brought in. The job master holds jobs 100 and 200; release 1234-1 has 4 #5 bars of 10'-0" (480
// quarters) marked A"1 with the note "  TOP BARS" on line 1, 2 bars without a size on line 2, and 3 #5 bars of type 17
// with B 2'-0" (96) and C 8'-0" (384) on line 3. Its rows in Barlines are those of the release 1234-1 and kind 1,
// backup number 0, one a line with a size and under its own number, texts without their double quotes and outer
// blanks; the summary counts line 2 and names it, and line 1, whose mark loses its quote. The job becomes line 3 of the
// job master, so the cursor waits on line 4, in the first column, for the next.
class DatabaseImport : public DatabaseMode {
protected:
    void importsRelease() {
        Workstation& station = application->workstation();
        changePreference(station, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
        station.store.saveJobs(std::vector{jobNumbered("100"), jobNumbered("200")});

        BarlineRecord marked = tenFootBars(4, "A\"1");
        marked.comment = "  TOP BARS";
        BarlineRecord sizeless = tenFootBars(2);
        sizeless.szGr = "";
        BarlineRecord bent = bentLine("17", dimsOf("B96 C384"));
        bent.qty = 3;
        std::vector<BarlineRecord> lines{marked, sizeless, bent};
        setLineNumbers(lines);
        ensureFolder("C:\\IMPORT", station.disk);
        FixedClock clock;
        FileStore(shop(), station.disk, station.prompter, clock)
            .saveBarList("C:\\IMPORT\\1234-1.DET", headerOfRelease("1234-1"), lines);
        writeLastUsed(LastUsed::ImportFolder, "C:\\IMPORT", shop().settings, station.disk, station.prompter);

        std::optional<GridCell> cursor;
        std::string told;
        dialogs
            .expect("frmRivavivir",
                    [&](QDialog& jobs) {
                        clickButton(jobs, "cmdImportmergedatdetfiles");
                        cursor = widgetNamed<RecordGrid>(jobs, "zgrid").currentCell();
                        typeKeys("{Esc}");
                    })
            .type("Browse for Import", "n")
            .type("Enter Drive letter", "{Enter}")
            .type("Files to be Imported = 1", "{Enter}")
            .type("Importing NEW File 1234-1", "{Enter}")
            .expect("Job Screen: new lines added = 1",
                    [&](QDialog& summary) {
                        told = shownText(summary);
                        typeKeys("{Enter}");
                    })
            .type("EMPTY", "n");
        JobsScreenMemory memory;
        showJobsScreen(station, memory, &window());
        EXPECT_TRUE(contains(told, "Lines Not Stored in the Database = 1 (lines without a size, comment lines among "
                                   "them)\n\nRelease 1234-1:\n\nThe database keeps no line without a size, comment "
                                   "lines among them: line(s) 2 are not stored.\n\nThe database keeps no double "
                                   "quotes: the texts of line(s) 1 are stored without them"))
            << told;

        EXPECT_EQ(server->sql("SELECT releasenumber, bardetest, backupnumber, line, qty, szgr, taglen, mark, typ, "
                              "comment, dim1, dim2, dim3 FROM Barlines ORDER BY line;"),
                  "1234-1|1|0|1|4|5|480|A1||TOP BARS|0|0|0\n"
                  "1234-1|1|0|3|3|5|0||17||0|96|384\n");
        EXPECT_EQ(server->sql("SELECT string_agg(jobnumber, ',' ORDER BY line) FROM Jobs;"), "100,200,1234\n");
        EXPECT_EQ(server->sql("SELECT jobnumber || ' ' || releasenumber || ' ' || materialusage FROM Releases;"),
                  "1234 1234-1 FOOTINGS\n");
        ASSERT_TRUE(cursor);
        EXPECT_EQ(*cursor, (GridCell{4, jobNumberField}));
    }
};

// The road of the handbook, on which the program reads the files while it writes the database.
TEST_F(DatabaseImport, WritesTheBarLinesOfEachFileWhileTheListsAreReadFromTheFiles) {
    changePreference(application->workstation(), &Settings::edbReadFromFlatFiles, "EDBREADFROMFLATFILES");
    importsRelease();
}

// The job and the release come from the file's header, of which the database has no rows yet.
TEST_F(DatabaseImport, TakesTheJobAndReleaseFromTheFileWhileTheListsAreReadFromTheDatabase) {
    importsRelease();
}

} // namespace
} // namespace torvik
