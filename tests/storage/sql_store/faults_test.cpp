#include "database.h"

#include "core/files/data_paths.h"
#include "core/files/file_lock.h"
#include "core/settings/preferences.h"
#include "jobs/job_master_editing.h"
#include "storage/record_columns.h"
#include "support/job_lines.h"
#include "support/scripted_processes.h"
#include "support/source_folder.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace torvik {
namespace {

constexpr const char* listFile = R"(C:\QUENRA\DATA\BARLISTS\777-1.DET)";

BarlineRecord line(int number, std::string_view mark = "M") {
    BarlineRecord b;
    b.line = number;
    b.qty = 1;
    b.szGr = "#4";
    b.mark = mark;
    return b;
}

std::vector<BarlineRecord> list(int count, std::string_view mark) {
    std::vector<BarlineRecord> lines;
    for (int number = 1; number <= count; ++number) lines.push_back(line(number, mark));
    return lines;
}

using Faults = DatabaseTest;

TEST_F(Faults, AFailingStatementTakesBackTheWholeSaveAndIsToldOnce) {
    const auto here = station();
    here->store.saveBarLines(listFile, list(100, "OLD"));
    server().sql("ALTER TABLE Barlines ADD CONSTRAINT no_bad_mark CHECK (mark <> 'BAD');");
    std::vector<BarlineRecord> lines = list(100, "NEW");
    lines[60].mark = "BAD";

    for (const Answer answer : {Answer::Yes, Answer::No}) {
        here->prompter.answer("Error during EDBfputahbarlst. Continue anyway? ", answer);
        EXPECT_THROW(here->store.saveBarLines(listFile, lines), Error);
        EXPECT_EQ(here->prompter.questions.back().title, "File Conversion Error");
    }
    server().sql("ALTER TABLE Barlines DROP CONSTRAINT no_bad_mark;");
    EXPECT_EQ(value("SELECT count(*) || ' ' || min(mark) || ' ' || max(mark) FROM Barlines"), "100 OLD OLD");
}

TEST_F(Faults, AServerThatGoesDownDuringASaveKeepsTheOldRows) {
    const auto here = station();
    here->store.saveBarLines(listFile, list(maxBarLines, "OLD"));

    // Stops the server as soon as the rows of the new list are on their way.
    std::thread stopper([this] {
        while (value("SELECT count(*) FROM pg_stat_activity WHERE query ILIKE 'INSERT INTO Barlines%'") == "0") {
        }
        server().stopAtOnce();
    });
    here->prompter.answer("Error during EDBfputahbarlst", Answer::No);
    EXPECT_THROW(here->store.saveBarLines(listFile, list(maxBarLines, "NEW")), Error);
    stopper.join();
    server().start();

    EXPECT_EQ(value("SELECT count(*) || ' ' || min(mark) || ' ' || max(mark) FROM Barlines"), "32767 OLD OLD");
}

TEST_F(Faults, AListWhoseLoadFailedIsNotSavedOverUntilItHasBeenLoaded) {
    const auto here = station();
    here->store.saveBarLines(listFile, list(5, "OLD"));
    server().stopAtOnce();
    here->prompter.answer("Error during EDBfgetahbarlst", Answer::Yes);
    EXPECT_THROW(here->store.loadBarList(listFile), Error);
    here->prompter.answer("Error during EDBfgetahjoblst", Answer::No);
    EXPECT_THROW(here->store.loadJobs(), Error);
    server().start();

    EXPECT_THROW(here->store.saveBarLines(listFile, list(1, "NEW")), Error);
    EXPECT_THROW(here->store.saveJobs(std::vector{JobRecord{}}), Error);
    EXPECT_EQ(value("SELECT count(*) FROM Barlines"), "5");

    EXPECT_EQ(here->store.loadBarList(listFile)->lines.size(), 5U);
    here->store.saveBarLines(listFile, list(1, "NEW"));
    EXPECT_EQ(value("SELECT count(*) FROM Barlines"), "1");
}

TEST_F(Faults, AConnectionThatFailsNamesItsDataSourceButNoPassword) {
    Station here(R"(ODBC;Data Source='.\SQLExpress'; Initial Catalog=; Password=secret; Integrated Security=true;)");
    here.prompter.answer("Error during EDBfgetahrellst", Answer::No);
    try {
        here.store.loadReleases("1");
        ADD_FAILURE() << "the connection opened";
    } catch (const Error& failure) {
        const std::string shown = here.prompter.questions.at(0).text;
        EXPECT_NE(shown.find(R"(Data Source='.\SQLExpress')"), std::string::npos) << shown;
        EXPECT_NE(std::string(failure.what()).find("SQLExpress"), std::string::npos);
        EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
        EXPECT_EQ(std::string(failure.what()).find("secret"), std::string::npos);
    }
}

using Lock = DatabaseTest;

TEST_F(Lock, OnlyOneWorkstationHoldsTheJobMaster) {
    const auto first = station();
    const auto second = station();
    EXPECT_FALSE(second->store.lockHolder({}));

    std::optional<FileLock> held = FileLock::onJobMaster(first->store);
    ASSERT_TRUE(held);
    std::optional<FileLock> again = FileLock::onJobMaster(first->store, ProgramMode::Estimating);
    EXPECT_TRUE(again);
    EXPECT_FALSE(FileLock::onJobMaster(second->store));
    const std::optional<LockHolder> holder = second->store.lockHolder({});
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->name, "");
    EXPECT_EQ(holder->since, "10:30 AM Tuesday, Mar 17 2026");
    EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "1");

    held.reset();
    EXPECT_TRUE(second->store.lockHolder({}));
    again.reset();
    EXPECT_FALSE(second->store.lockHolder({}));
    EXPECT_TRUE(FileLock::onJobMaster(second->store));
}

// A run that must end at once gives back every row it holds, however often it took it.
TEST_F(Lock, AnEndingRunGivesBackEveryLockRow) {
    const auto first = station();
    const auto second = station();
    std::optional<FileLock> master = FileLock::onJobMaster(first->store);
    std::optional<FileLock> job = FileLock::onJob("501", first->store);
    std::optional<FileLock> again = FileLock::onJob("501", first->store);
    ASSERT_TRUE(master && job && again);
    EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "2");

    first->store.giveUpEveryLock();
    EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "0");
    EXPECT_TRUE(FileLock::onJob("501", second->store));
    EXPECT_TRUE(FileLock::onJobMaster(second->store));
    master.reset();
    job.reset();
    again.reset();
    EXPECT_TRUE(first->prompter.messages.empty());
}

/// A workstation of its own data folder that writes the files too, and locks, on the jobs screen.
struct JobsScreenAt : DatabaseShop {
    explicit JobsScreenAt(const std::string& connectionText) : DatabaseShop(connectionText) {
        computer.shop.settings.edbDualWrite = true;
        computer.shop.settings.rivavivirLocking = true;
        editing.open();
    }

    /// What the releases screen does with the job's releases while they are open.
    void addRelease(std::string_view number) {
        std::vector<ReleaseRecord> releases = store.loadReleases("501");
        releases.emplace_back().releaseNumber = number;
        store.saveReleases("501", releases);
    }

    JobSortOrder order = JobSortOrder::None;
    JobMasterEditing editing{order, workstation};
};

TEST_F(Lock, TwoWorkstationsOfOneDatabaseShareAJobsLockAndKeepEachOthersReleases) {
    JobsScreenAt a(server().connectionText());
    a.store.saveJobs(jobsNumbered("501"));
    std::vector<ReleaseRecord> first(1);
    first[0].releaseNumber = "501-1";
    a.store.saveReleases("501", first);
    a.editing.open();
    JobsScreenAt b(server().connectionText());

    a.editing.openReleases(1, [&](const JobRecord&, int) {
        a.addRelease("501-5");
        b.editing.openReleases(1, [](const JobRecord&, int) { ADD_FAILURE() << "B came into the job that A is in"; });
        EXPECT_TRUE(b.computer.prompter.told("Job 501 Is In Use"));
        EXPECT_TRUE(jobLocked("501", b.store));
    });
    EXPECT_FALSE(jobLocked("501", b.store));
    b.editing.openReleases(1, [&](const JobRecord&, int) { b.addRelease("501-6"); });

    EXPECT_EQ(value("SELECT string_agg(Releasenumber, ',' ORDER BY line) FROM Releases"), "501-1,501-5,501-6");
    EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "0");
    // The suite's other programs on a data folder still find the job's lock file there.
    const std::string lockFile = jobLockPath("501", b.computer.shop.settings);
    b.computer.disk.put(lockFile, "");
    EXPECT_FALSE(FileLock::onJob("501", b.store));
    EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "0");
    b.computer.disk.remove(lockFile);
    {
        const std::optional<FileLock> held = FileLock::onJob("501", b.store);
        EXPECT_TRUE(b.computer.disk.has(lockFile));
        EXPECT_EQ(value("SELECT locktablename || ' ' || locktablenamerelno FROM Filelocks"), "Releases 501");
    }
    EXPECT_FALSE(b.computer.disk.has(lockFile));
}

/// What a workstation shows of an `Error`.
template <class Save>
std::string refusal(const Save& save) {
    try {
        save();
    } catch (const Error& error) {
        return error.what();
    }
    return "saved";
}

// Lines 468 and 470 on and line 73 blank, as a new installation has them: no lock keeps the two apart, so each save
// finds the rows as its workstation read them, or it is refused and takes nothing away.
TEST_F(Lock, WithoutLocksASaveOverRowsThatAnotherWorkstationWroteIsRefused) {
    DatabaseShop a(server().connectionText());
    DatabaseShop b(server().connectionText());
    for (DatabaseShop* each : {&a, &b}) each->computer.shop.settings.edbDualWrite = true;
    a.store.saveJobs(jobsNumbered("501"));
    std::vector<ReleaseRecord> first(1);
    first[0].releaseNumber = "501-1";
    a.store.saveReleases("501", first);

    // Both have job 501's releases open.
    std::vector<ReleaseRecord> atA = a.store.loadReleases("501");
    std::vector<ReleaseRecord> atB = b.store.loadReleases("501");
    atA.emplace_back().releaseNumber = "501-5";
    a.store.saveReleases("501", atA);
    atB.emplace_back().releaseNumber = "501-6";
    EXPECT_EQ(refusal([&] { b.store.saveReleases("501", atB); }),
              "The releases of job 501: Release 501-5 was added by another workstation after this one read them, so "
              "they are not saved over; open them again first");
    EXPECT_EQ(value("SELECT string_agg(Releasenumber, ',' ORDER BY line) FROM Releases"), "501-1,501-5");
    // Refused until they are read again; A's next save is its own.
    EXPECT_NE(refusal([&] { b.store.saveReleases("501", atB); }), "saved");
    atA[0].materialUsage = "FOOTINGS";
    a.store.saveReleases("501", atA);
    atB = b.store.loadReleases("501");
    atB.emplace_back().releaseNumber = "501-6";
    b.store.saveReleases("501", atB);
    EXPECT_EQ(value("SELECT string_agg(Releasenumber || ' ' || Materialusage, ',' ORDER BY line) FROM Releases"),
              "501-1 FOOTINGS,501-5 ,501-6 ");

    // A change of a row, and a row taken away, are told as well.
    atA = a.store.loadReleases("501");
    atA[0].materialUsage = "SLAB";
    server().sql("UPDATE Releases SET Materialusage = 'WALLS' WHERE Releasenumber = '501-6';");
    EXPECT_NE(refusal([&] { a.store.saveReleases("501", atA); }).find("Release 501-6 was changed"), std::string::npos);
    atA = a.store.loadReleases("501");
    atA[0].materialUsage = "SLAB";
    server().sql("DELETE FROM Releases WHERE Releasenumber = '501-5';");
    EXPECT_NE(refusal([&] { a.store.saveReleases("501", atA); }).find("Release 501-5 was deleted"), std::string::npos);

    // The job master and a release's bar list the same way.
    std::vector<JobRecord> jobsAtA = a.store.loadJobs();
    std::vector<JobRecord> jobsAtB = b.store.loadJobs();
    jobsAtA.emplace_back().jobNumber = "502";
    a.store.saveJobs(jobsAtA);
    jobsAtB.emplace_back().jobNumber = "503";
    EXPECT_EQ(refusal([&] { b.store.saveJobs(jobsAtB); }),
              "The jobs: Job 502 was added by another workstation after this one read them, so they are not saved "
              "over; open them again first");
    EXPECT_EQ(value("SELECT string_agg(Jobnumber, ',' ORDER BY line) FROM Jobs"), "501,502");

    a.database.saveBarLines(listFile, list(3, "OLD"));
    ASSERT_TRUE(a.database.loadBarList(listFile));
    ASSERT_TRUE(b.database.loadBarList(listFile));
    a.database.saveBarLines(listFile, list(4, "BY A"));
    EXPECT_EQ(refusal([&] { b.database.saveBarLines(listFile, list(2, "BY B")); }),
              "The bar list 777-1 (1): lines 1, 2 and 3 were changed and line 4 was added by another workstation "
              "after this one read them, so they are not saved over; open them again first");
    EXPECT_EQ(value("SELECT count(*) || ' ' || min(mark) FROM Barlines"), "4 BY A");
}

// A bar list's refusal names its lines by their numbers, as the releases and the jobs name theirs, each kind of
// change once: A changed line 3, took line 2 away and added lines 4 and 5 after B had read lines 1 to 3.
TEST_F(Lock, ARefusedBarListNamesItsLines) {
    DatabaseShop a(server().connectionText());
    DatabaseShop b(server().connectionText());
    a.database.saveBarLines(listFile, list(3, "OLD"));
    ASSERT_TRUE(a.database.loadBarList(listFile));
    ASSERT_TRUE(b.database.loadBarList(listFile));
    std::vector<BarlineRecord> atA = list(5, "OLD");
    atA[2].qty = 12;
    atA.erase(atA.begin() + 1);
    a.database.saveBarLines(listFile, atA);

    std::vector<BarlineRecord> atB = list(3, "OLD");
    atB[0].qty = 6;
    EXPECT_EQ(refusal([&] { b.database.saveBarLines(listFile, atB); }),
              "The bar list 777-1 (1): line 3 was changed, lines 4 and 5 were added and line 2 was removed by another "
              "workstation after this one read them, so they are not saved over; open them again first");
    EXPECT_EQ(value("SELECT string_agg(line || ':' || qty, ',' ORDER BY line) FROM Barlines"), "1:1,3:12,4:1,5:1");

    // One line alone, and a change that another workstation wrote straight into the table: the row numbered 4 is
    // the third of the rows 1, 3, 4 and 5 that B read.
    ASSERT_TRUE(b.database.loadBarList(listFile));
    server().sql("UPDATE Barlines SET qty = 7 WHERE line = 4;");
    atA[0].qty = 9;
    EXPECT_EQ(refusal([&] { b.database.saveBarLines(listFile, atA); }).substr(0, 48),
              "The bar list 777-1 (1): line 3 was changed by an");
}

// Rows numbered from 2, as an import leaves them after a comment on line 1, are the list's lines 1 to 4: a refusal
// names them so, and an added row by the place that it takes after the lines read.
TEST_F(Lock, ARefusalNamesTheLinesAsTheListShowsThem) {
    DatabaseShop a(server().connectionText());
    DatabaseShop b(server().connectionText());
    const auto numbered = [](std::initializer_list<int> numbers) {
        std::vector<BarlineRecord> lines;
        for (const int number : numbers) lines.push_back(line(number, "OLD"));
        return lines;
    };
    a.database.saveBarLines(listFile, numbered({2, 3, 4, 5}));
    ASSERT_TRUE(a.database.loadBarList(listFile));
    ASSERT_TRUE(b.database.loadBarList(listFile));
    std::vector<BarlineRecord> atA = numbered({2, 3, 5, 6});
    atA[1].qty = 12;
    a.database.saveBarLines(listFile, atA);

    std::vector<BarlineRecord> atB = list(4, "OLD");
    atB[0].qty = 6;
    EXPECT_EQ(refusal([&] { b.database.saveBarLines(listFile, atB); }),
              "The bar list 777-1 (1): line 2 was changed, line 5 was added and line 3 was removed by another "
              "workstation after this one read them, so they are not saved over; open them again first");
}

// Line 73 blank, two workstations, rows that another program stored with Nulls for its empty texts and numbers. That
// program writes the same records back (the Nulls of some become empty texts, and every row a new version). A
// workstation that changed nothing writes nothing and is asked nothing; one that changed a row finds the rows as it
// read them, by what they hold, and is stored.
TEST_F(Lock, RowsWrittenAgainAsTheyStoodAreNoChange) {
    server().sql("INSERT INTO Jobs (jobnumber, barest, line) VALUES ('501', 0, 1);"
                 "INSERT INTO Releases (releasenumber, jobnumber, line) VALUES ('501-1', '501', 1);"
                 "INSERT INTO Barlines (releasenumber, bardetest, backupnumber, line, qty, szgr) VALUES "
                 "('777-1', 1, 0, 1, 1, '#4'), ('777-1', 1, 0, 2, 2, '#5');");
    const auto a = station();
    const auto b = station();
    std::vector<JobRecord> jobsAtB = b->store.loadJobs();
    std::vector<ReleaseRecord> releasesAtB = b->store.loadReleases("501");
    std::optional<StoredBarList> linesAtB = b->store.loadBarList(listFile);
    ASSERT_TRUE(linesAtB);
    a->store.saveJobs(a->store.loadJobs());
    a->store.saveReleases("501", a->store.loadReleases("501"));
    a->store.saveBarLines(listFile, a->store.loadBarList(listFile)->lines);
    const char* versions =
        "SELECT string_agg(xmin::text, ',' ORDER BY t, line) FROM (SELECT 'J' t, line, xmin FROM Jobs "
        "UNION ALL SELECT 'R', line, xmin FROM Releases UNION ALL SELECT 'B', line, xmin FROM "
        "Barlines) v";
    const std::string unwritten = value(versions);
    server().sql("UPDATE Jobs SET jobname = COALESCE(jobname, ''); UPDATE Releases SET materialusage = "
                 "COALESCE(materialusage, ''); UPDATE Barlines SET comment = COALESCE(comment, '');");
    ASSERT_EQ(value("SELECT count(*) FROM Releases WHERE releasenumber = '501-1' AND materialusage = ''"), "1");
    EXPECT_NE(value(versions), unwritten);

    const std::string rewritten = value(versions);
    b->store.saveJobs(jobsAtB);
    b->store.saveReleases("501", releasesAtB);
    b->store.saveBarLines(listFile, linesAtB->lines);
    EXPECT_EQ(value(versions), rewritten);

    jobsAtB[0].jobName = "PIER";
    releasesAtB[0].materialUsage = "FOOTINGS";
    linesAtB->lines[1].qty = 3;
    EXPECT_EQ(refusal([&] { b->store.saveJobs(jobsAtB); }), "saved");
    EXPECT_EQ(refusal([&] { b->store.saveReleases("501", releasesAtB); }), "saved");
    EXPECT_EQ(refusal([&] { b->store.saveBarLines(listFile, linesAtB->lines); }), "saved");
    EXPECT_EQ(value("SELECT jobname FROM Jobs"), "PIER");
    EXPECT_EQ(value("SELECT materialusage FROM Releases"), "FOOTINGS");
    EXPECT_EQ(value("SELECT string_agg(qty::text, ',' ORDER BY line) FROM Barlines"), "1,3");
}

// The refusal names each row that differs, and how, in the order in which they stand now, and then those deleted; it
// names none that does not: the rows of A's save, which turned the Nulls of the rows that it did not change into empty
// texts, are no change.
TEST_F(Lock, ARefusalNamesTheRowsThatDiffer) {
    server().sql("INSERT INTO Jobs (jobnumber, barest, line) VALUES ('501', 0, 1), ('503', 0, 2);"
                 "INSERT INTO Releases (releasenumber, jobnumber, line) VALUES ('501-1', '501', 1), "
                 "('501-3', '501', 2), ('501-4', '501', 3);");
    const auto a = station();
    const auto b = station();
    std::vector<JobRecord> jobsAtA = a->store.loadJobs();
    std::vector<JobRecord> jobsAtB = b->store.loadJobs();
    std::vector<ReleaseRecord> releasesAtA = a->store.loadReleases("501");
    std::vector<ReleaseRecord> releasesAtB = b->store.loadReleases("501");
    releasesAtA.emplace_back().releaseNumber = "501-2";
    releasesAtA.erase(releasesAtA.begin() + 1);
    releasesAtA[1].materialUsage = "WALLS";
    a->store.saveReleases("501", releasesAtA);
    jobsAtA.emplace_back().jobNumber = "502";
    a->store.saveJobs(jobsAtA);

    releasesAtB.emplace_back().releaseNumber = "501-5";
    EXPECT_EQ(refusal([&] { b->store.saveReleases("501", releasesAtB); }),
              "The releases of job 501: Release 501-4 was changed, Release 501-2 was added and Release 501-3 was "
              "deleted by another workstation after this one read them, so they are not saved over; open them again "
              "first");
    jobsAtB.emplace_back().jobNumber = "504";
    EXPECT_EQ(refusal([&] { b->store.saveJobs(jobsAtB); }),
              "The jobs: Job 502 was added by another workstation after this one read them, so they are not saved "
              "over; open them again first");
    EXPECT_EQ(value("SELECT string_agg(releasenumber || ' ' || materialusage, ',' ORDER BY line) FROM Releases"),
              "501-1 ,501-4 WALLS,501-2 ");
}

// A save of a release's list writes its header into the release's and the job's rows: the releases and jobs that the
// same workstation has open are not taken for changed by another.
TEST_F(Lock, AWorkstationsOwnHeaderWriteIsNoChangeByAnother) {
    DatabaseShop here(server().connectionText());
    here.store.saveJobs(jobsNumbered("777"));
    std::vector<ReleaseRecord> first(1);
    first[0].releaseNumber = "777-1";
    here.store.saveReleases("777", first);
    std::vector<JobRecord> jobs = here.store.loadJobs();
    std::vector<ReleaseRecord> releases = here.store.loadReleases("777");
    ASSERT_TRUE(here.store.loadBarList(listFile));

    BarListHeader header{jobs.at(0), releases.at(0)};
    header.release.materialUsage = "SLAB";
    header.job.jobName = "DECK";
    here.store.saveBarList(listFile, header, list(2, "M"));
    releases.emplace_back().releaseNumber = "777-2";
    here.store.saveReleases("777", releases);
    jobs.emplace_back().jobNumber = "778";
    here.store.saveJobs(jobs);
    EXPECT_EQ(value("SELECT string_agg(Releasenumber, ',' ORDER BY line) FROM Releases"), "777-1,777-2");
    EXPECT_EQ(value("SELECT string_agg(Jobnumber, ',' ORDER BY line) FROM Jobs"), "777,778");
}

// Line 73 blank. B has release 777-1 open, its rows stored by another program with Nulls; A renames job 777 PIER B and
// makes the release's material usage FOOTINGS Z. B leaves the release having changed nothing: its header, as it read
// it, is not written over A's rows, and its lines are not written either. A header that B has changed is stored.
TEST_F(Lock, AListLeftUnchangedLeavesTheReleaseAndJobRowsOfAnother) {
    server().sql("INSERT INTO Jobs (jobnumber, jobname, barest, line) VALUES ('777', 'PIER', 0, 1);"
                 "INSERT INTO Releases (releasenumber, jobnumber, materialusage, line) VALUES ('777-1', '777', "
                 "'FOOTINGS', 1);"
                 "INSERT INTO Barlines (releasenumber, bardetest, backupnumber, line, qty, szgr) VALUES "
                 "('777-1', 1, 0, 1, 1, '#4'), ('777-1', 1, 0, 2, 2, '#5');");
    const auto a = station();
    const auto b = station();
    std::optional<StoredBarList> atB = b->store.loadBarList(listFile);
    ASSERT_TRUE(atB);
    std::vector<JobRecord> jobs = a->store.loadJobs();
    jobs.at(0).jobName = "PIER B";
    a->store.saveJobs(jobs);
    std::vector<ReleaseRecord> releases = a->store.loadReleases("777");
    releases.at(0).materialUsage = "FOOTINGS Z";
    a->store.saveReleases("777", releases);
    const char* rows = "SELECT (SELECT jobname FROM Jobs) || '|' || (SELECT materialusage FROM Releases)";
    const char* lineVersions = "SELECT string_agg(xmin::text, ',' ORDER BY line) FROM Barlines";
    const std::string unwritten = value(lineVersions);

    b->store.saveBarList(listFile, atB->header, atB->lines);
    EXPECT_EQ(value(rows), "PIER B|FOOTINGS Z");
    EXPECT_EQ(value(lineVersions), unwritten);

    atB->header.release.materialUsage = "SLAB";
    b->store.saveBarList(listFile, atB->header, atB->lines);
    EXPECT_EQ(value(rows), "PIER B|SLAB");
}

// Another program made the columns wider and wrote what no line holds: the load tells it, and a save leaves it in
// its row, while the line's field keeps what the load left in it.
TEST_F(Faults, ValuesThatTheLinesCouldNotHoldStayInTheirRows) {
    const auto here = station();
    here->store.saveBarLines(listFile, list(3, "M"));
    server().sql("ALTER TABLE Barlines ALTER COLUMN callno TYPE INTEGER, ALTER COLUMN qty TYPE BIGINT;"
                 "UPDATE Barlines SET qty = 5000000000, callno = 70000 WHERE line = 2;");
    struct Narrowed {
        PostgresServer& server;
        ~Narrowed() {
            server.sql("DELETE FROM Barlines;"
                       "ALTER TABLE Barlines ALTER COLUMN callno TYPE SMALLINT, ALTER COLUMN qty TYPE INT;");
        }
    } narrowed{server()};
    const char* rows = "SELECT string_agg(line || ' ' || qty || ' ' || callno || ' ' || mark, ',' ORDER BY line) "
                       "FROM Barlines";
    EXPECT_EQ(value(rows), "1 1 0 M,2 5000000000 70000 M,3 1 0 M");

    std::optional<StoredBarList> loaded = here->store.loadBarList(listFile);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(here->prompter.told("line 2, qty: 5000000000 (read as 0 or blank)"));
    EXPECT_EQ(loaded->lines.at(1).qty, 0);
    loaded->lines.at(2).mark = "N";
    here->store.saveBarLines(listFile, loaded->lines);
    here->store.saveBarLines(listFile, loaded->lines);
    EXPECT_EQ(value(rows), "1 1 0 M,2 5000000000 70000 M,3 1 0 N");

    // A value given to the field since is written; a line taken away takes its row.
    loaded->lines.at(1).qty = 7;
    here->store.saveBarLines(listFile, loaded->lines);
    EXPECT_EQ(value(rows), "1 1 0 M,2 7 70000 M,3 1 0 N");
    loaded->lines.erase(loaded->lines.begin() + 1);
    here->store.saveBarLines(listFile, loaded->lines);
    EXPECT_EQ(value(rows), "1 1 0 M,3 1 0 N");

    // Rows numbered from 2, as an import that left out a comment line on line 1 stores them: the list numbers its
    // lines from 1, and the values stay with the line that held them.
    server().sql("DELETE FROM Barlines;");
    ASSERT_FALSE(here->store.loadBarList(listFile));
    here->store.saveBarLines(listFile, list(3, "M"));
    server().sql("UPDATE Barlines SET line = line + 1;"
                 "UPDATE Barlines SET qty = 5000000000, callno = 70000 WHERE line = 3;");
    loaded = here->store.loadBarList(listFile);
    ASSERT_TRUE(loaded);
    setLineNumbers(loaded->lines);
    loaded->lines.at(2).mark = "N";
    here->store.saveBarLines(listFile, loaded->lines);
    EXPECT_EQ(value(rows), "1 1 0 M,2 5000000000 70000 M,3 1 0 N");
}

// Another program made qty a text column and wrote what is no number there. The list opens; the load tells each value,
// once, by its line and column, and so does it what the file written as well holds; a save leaves each in its row.
TEST_F(Faults, TextsInANumberColumnAreToldAndStayInTheirRows) {
    const auto here = station();
    here->settings.edbDualWrite = true;
    here->store.saveBarLines(listFile, list(4, "M"));
    server().sql("ALTER TABLE Barlines ALTER COLUMN qty TYPE TEXT;"
                 "UPDATE Barlines SET qty = '' WHERE line = 1; UPDATE Barlines SET qty = '(\",1)' WHERE line = 2;"
                 "UPDATE Barlines SET qty = '1)(2' WHERE line = 3;");
    struct Narrowed {
        PostgresServer& server;
        ~Narrowed() { server.sql("DELETE FROM Barlines; ALTER TABLE Barlines ALTER COLUMN qty TYPE INT USING 0;"); }
    } narrowed{server()};
    const char* rows = "SELECT string_agg(line || ' [' || qty || '] ' || mark, ',' ORDER BY line) FROM Barlines";
    const std::string stored = R"(1 [] M,2 [(",1)] M,3 [1)(2] M,4 [1] M)";
    ASSERT_EQ(value(rows), stored);

    std::optional<StoredBarList> loaded = here->store.loadBarList(listFile);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(here->prompter.messages.size(), 1U);
    const std::string& told = here->prompter.messages.front().text;
    for (const char* each : {"line 1, qty: '' (no number, read as 0)", R"(line 2, qty: '(",1)' (no number, read as 0))",
                             "line 3, qty: '1)(2' (no number, read as 0)",
                             "The bar-list file, written as well, holds 0 or blank in place of each value"})
        EXPECT_TRUE(contains(told, each)) << each << "\n" << told;
    ASSERT_EQ(loaded->lines.size(), 4U);
    for (std::size_t at = 0; at < 3; ++at) EXPECT_EQ(loaded->lines[at].qty, 0) << at;

    loaded->lines.at(3).mark = "N";
    here->store.saveBarLines(listFile, loaded->lines);
    EXPECT_EQ(value(rows), R"(1 [] M,2 [(",1)] M,3 [1)(2] M,4 [1] N)");
    loaded->lines.at(0).qty = 6;
    here->store.saveBarLines(listFile, loaded->lines);
    EXPECT_EQ(value(rows), R"(1 [6] M,2 [(",1)] M,3 [1)(2] M,4 [1] N)");
}

// Line 470: the file written as well holds 0 where the row keeps 5000000000, and the load's message says so.
TEST_F(Faults, WithTheFilesWrittenAsWellTheMessageSaysWhatTheFileHolds) {
    DatabaseShop here(server().connectionText());
    changePreference(here.workstation, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
    here.store.saveBarList(listFile, {}, list(2, "M"));
    server().sql(
        "ALTER TABLE Barlines ALTER COLUMN qty TYPE BIGINT; UPDATE Barlines SET qty = 5000000000 WHERE line = 2;");
    struct Narrowed {
        PostgresServer& server;
        ~Narrowed() { server.sql("DELETE FROM Barlines; ALTER TABLE Barlines ALTER COLUMN qty TYPE INT;"); }
    } narrowed{server()};

    std::optional<StoredBarList> loaded = here.store.loadBarList(listFile);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(here.computer.prompter.told("The bar-list file, written as well, holds 0 or blank in place of each "
                                            "value read as 0 or blank."));
    here.store.saveBarList(listFile, loaded->header, loaded->lines);
    EXPECT_EQ(value("SELECT string_agg(CAST(qty AS TEXT), ',' ORDER BY line) FROM Barlines"), "1,5000000000");
    const std::optional<StoredBarList> file = here.computer.store.loadBarList(listFile);
    ASSERT_TRUE(file && file->lines.size() == 2);
    EXPECT_EQ(file->lines[1].qty, 0);
}

// A size that is nothing but double quotes is stored as no size: such a line, like a comment line, is not stored at
// all, rather than stored sizeless and dropped at the next save.
TEST_F(Faults, ALineWhoseSizeIsOnlyQuotesIsNotStoredAndTheOthersKeepTheirs) {
    const auto here = station();
    std::vector<BarlineRecord> lines = list(4, "M");
    lines[1].szGr = "\"";
    lines[2].szGr = "\"#5\"";
    lines[3].szGr = "";
    lines[3].comment = "TIES AT 12\" O.C.";
    here->store.saveBarLines(listFile, lines);
    const char* rows = "SELECT string_agg(line || ' [' || szgr || ']', ',' ORDER BY line) FROM Barlines";
    EXPECT_EQ(value(rows), "1 [#4],3 [#5]");
    std::optional<StoredBarList> loaded = here->store.loadBarList(listFile);
    ASSERT_TRUE(loaded);
    here->store.saveBarLines(listFile, loaded->lines);
    EXPECT_EQ(value(rows), "1 [#4],3 [#5]");
}

// A job's row goes with its file: taken back when the file cannot be made; when the server has gone away by the time
// the job is left, the file still goes, and the row that stays is told and cleared with the other locks.
TEST_F(Lock, AJobsRowIsGivenBackWhenItsFileOrTheServerFails) {
    DatabaseShop here(server().connectionText());
    Settings& settings = here.computer.shop.settings;
    settings.rivavivirLocking = true;
    const std::string lockFile = jobLockPath("501", settings);
    here.computer.disk.failWritesTo("501.LOC");
    EXPECT_THROW(FileLock::onJob("501", here.store), Error);
    EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "0");
    here.computer.disk.fails = nullptr;

    {
        const std::optional<FileLock> held = FileLock::onJob("501", here.store);
        ASSERT_TRUE(held);
        server().stopAtOnce();
        here.computer.prompter.answer("Error during EDBLocjobfilenow", Answer::No);
    }
    server().start();
    EXPECT_FALSE(here.computer.disk.has(lockFile));
    EXPECT_TRUE(here.computer.prompter.told("Others are locked out until this row is deleted"));
    EXPECT_FALSE(FileLock::onJob("501", here.store));

    settings.clearLocksOnce = true;
    clearAllLocks(here.workstation);
    EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "0");
    EXPECT_TRUE(FileLock::onJob("501", here.store));
}

// Lock rows say which run of which computer took them. One that a run of this computer left behind is taken back by
// this computer: the row that a give-up could not delete while the server was down, and the row of an ended run. The
// row of a run that goes on, of another computer, or of another program (which signs nothing) still locks.
TEST_F(Lock, ARowLeftByARunOfThisComputerIsTakenBackByIt) {
    DatabaseShop here(server().connectionText());
    ScriptedProcesses processes("BENCH", 4120);
    here.database.signLocks(processes);
    here.computer.shop.settings.rivavivirLocking = true;
    const char* signatures = "SELECT string_agg(replace(locksetbyprocess, E'\\r\\n', '|'), ',') FROM Filelocks";
    {
        const std::optional<FileLock> held = FileLock::onJob("501", here.store);
        ASSERT_TRUE(held);
        EXPECT_EQ(value(signatures), "4120|BENCH|");
        server().stopAtOnce();
        here.computer.prompter.answer("Error during EDBLocjobfilenow", Answer::No);
    }
    server().start();
    EXPECT_TRUE(here.computer.prompter.told("this computer takes it back as it next takes the lock"));
    ASSERT_EQ(value("SELECT count(*) FROM Filelocks"), "1");
    {
        const std::optional<FileLock> again = FileLock::onJob("501", here.store);
        EXPECT_TRUE(again);
        EXPECT_EQ(value(signatures), "4120|BENCH|");
    }
    EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "0");

    const struct {
        const char* name;
        const char* signature;
        bool runs;
        bool takenBack;
    } cases[] = {
        {"an ended run of this computer", "4000\r\nBENCH\r\n", false, true},
        {"a run of this computer that goes on", "4000\r\nBENCH\r\n", true, false},
        {"another computer", "4000\r\nDESK\r\n", false, false},
        {"another program", "", false, false},
    };
    for (const auto& c : cases) {
        server().sql(std::string("TRUNCATE Filelocks; INSERT INTO Filelocks (name, locktablename, locktablenamerelno, "
                                 "locksetbyprocess) VALUES ('', 'Releases', '501', '") +
                     c.signature + "');");
        processes.running = c.runs ? std::set<std::int64_t>{4000} : std::set<std::int64_t>{};
        const std::optional<FileLock> taken = FileLock::onJob("501", here.store);
        EXPECT_EQ(taken.has_value(), c.takenBack) << c.name;
        EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), "1") << c.name;
    }
}

// A run that ended at once (a crash) leaves its job's lock row and, for the suite's programs, its lock file, both
// signed alike. This computer takes back the two of an ended run of its own; a row or a file of a run that goes on, of
// another computer or of another program still locks, and a row taken back goes again with the refusal.
TEST_F(Lock, TheRowAndFileOfAnEndedRunOfThisComputerAreTakenBackTogether) {
    DatabaseShop here(server().connectionText());
    ScriptedProcesses processes("BENCH", 4120);
    here.database.signLocks(processes);
    here.computer.store.signLocks(processes);
    const std::string lockFile = jobLockPath("501", here.computer.shop.settings);
    const char* ended = "4000\r\nBENCH\r\n";
    const struct {
        const char* name;
        const char* row;
        const char* file;
        bool runs;
        bool takenBack;
        const char* rowsAfter;
    } cases[] = {
        {"an ended run of this computer", ended, ended, false, true, "0"},
        {"a run of this computer that goes on", ended, ended, true, false, "1"},
        {"another computer", "4000\r\nDESK\r\n", "4000\r\nDESK\r\n", false, false, "1"},
        {"a file of another program", ended, "", false, false, "0"},
    };
    for (const auto& c : cases) {
        server().sql(std::string("TRUNCATE Filelocks; INSERT INTO Filelocks (name, locktablename, locktablenamerelno, "
                                 "locksetbyprocess) VALUES ('', 'Releases', '501', '") +
                     c.row + "');");
        here.computer.disk.put(lockFile, c.file);
        processes.running = c.runs ? std::set<std::int64_t>{4000} : std::set<std::int64_t>{};
        {
            const std::optional<FileLock> taken = FileLock::onJob("501", here.store);
            ASSERT_EQ(taken.has_value(), c.takenBack) << c.name;
            if (taken) {
                EXPECT_EQ(here.computer.disk.read(lockFile), "4120\r\nBENCH\r\n") << c.name;
            }
        }
        EXPECT_EQ(here.computer.disk.has(lockFile), !c.takenBack) << c.name;
        EXPECT_EQ(value("SELECT count(*) FROM Filelocks"), c.rowsAfter) << c.name;
    }
}

TEST_F(Lock, ClearingAllLocksRemovesTheJobsRowsAndKeepsTheJobMasters) {
    DatabaseShop here(server().connectionText());
    here.computer.shop.settings.rivavivirLocking = here.computer.shop.settings.clearLocksOnce = true;
    server().sql("INSERT INTO Filelocks (name, locktablename, locktablenamerelno, locksetbyprocess) VALUES "
                 "('', 'Releases', '501', ''), ('', 'Releases', '502', ''), ('', 'Jobs', '', '');");
    EXPECT_TRUE(jobLocked("501", here.store));
    clearAllLocks(here.workstation);
    EXPECT_FALSE(jobLocked("501", here.store));
    EXPECT_EQ(value("SELECT string_agg(locktablename, ',') FROM Filelocks"), "Jobs");
}

TEST(Schema, TheAdministratorsScriptsAreMadeFromTheColumnTables) {
    for (const auto& [dialect, name] : {std::pair{SqlDialect::SqlServer, "schema-sqlserver.sql"},
                                        std::pair{SqlDialect::PostgreSql, "schema-postgresql.sql"}}) {
        const std::string path = sourceFolder() + "/docs/" + name;
        std::ifstream file(path);
        std::stringstream script;
        script << file.rdbuf();
        EXPECT_EQ(script.str(), schemaScript(dialect)) << name << ": run the test with TORVIK_WRITE_SCHEMA=1";
        if (std::getenv("TORVIK_WRITE_SCHEMA")) std::ofstream(path) << schemaScript(dialect);
    }
}

} // namespace
} // namespace torvik
