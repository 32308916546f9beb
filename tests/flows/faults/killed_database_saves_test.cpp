#include "cad/release/open_release.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_store.h"
#include "core/files/storage_mode_store.h"
#include "core/records/record_rules.h"
#include "platform/local_disk.h"
#include "storage/record_columns.h"
#include "storage/sql_store.h"
#include "support/fixed_clock.h"
#include "support/memory_disk.h"
#include "support/postgres_server.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <QTemporaryDir>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

// Saves of an open release in database mode, with the bar-list files written too: the files and the rows change as
// one, and a save killed at any step is told for what it left.
namespace torvik {
namespace {

/// A disk that kills its own program just before its nth change since `changes` was last set to 0.
class KillingDisk : public LocalDisk {
public:
    using LocalDisk::LocalDisk;

    int killAt = 0; ///< 0: never.
    int changes = 0;

    void replace(std::string_view path, std::string_view bytes) override {
        step();
        LocalDisk::replace(path, bytes);
    }
    bool createExclusively(std::string_view path, std::string_view bytes) override {
        step();
        return LocalDisk::createExclusively(path, bytes);
    }
    void copy(std::string_view from, std::string_view to) override {
        step();
        LocalDisk::copy(from, to);
    }
    void rename(std::string_view from, std::string_view to) override {
        step();
        LocalDisk::rename(from, to);
    }
    void remove(std::string_view path) override {
        step();
        LocalDisk::remove(path);
    }
    void makeFolder(std::string_view path) override {
        step();
        LocalDisk::makeFolder(path);
    }

private:
    void step() {
        if (++changes == killAt) raise(SIGKILL);
    }
};

/// One workstation of a shop in database mode, with the files behind it on `Drive`.
template <class Drive>
struct DatabaseRun {
    template <class... DriveArgs>
    explicit DatabaseRun(const Shop& loaded, DriveArgs&&... driveArgs)
        : disk(std::forward<DriveArgs>(driveArgs)...), shop(loaded) {}

    OpenRelease open() { return {"1234-1", headerOfRelease("1234-1"), std::nullopt, contents, workstation}; }
    std::vector<BarlineRecord> fileLines() { return loadBarLines(barListFilePath("1234-1", shop.settings), files); }

    Drive disk;
    Shop shop;
    FixedClock clock;
    ScriptedPrompter prompter;
    FileStore files{shop, disk, prompter, clock};
    SqlStore database{shop.settings, disk, prompter, clock};
    StorageModeStore store{shop.settings, files, database, disk};
    Workstation workstation{shop, disk, store, prompter, clock};
    ReleaseContents contents;
};

/// Line 468, line 470, and line 471 as given.
Shop databaseShop(bool readsFiles) {
    Shop shop = starterShop();
    shop.settings.edbUsing = true;
    shop.settings.edbDualWrite = true;
    shop.settings.edbReadFromFlatFiles = readsFiles;
    shop.cad.jobLocking = false; // a killed run would hold it
    return shop;
}

/// The list of the nth save: every line tells its n, and the length goes up and down.
std::vector<BarlineRecord> listOfSave(int save) {
    std::vector<BarlineRecord> lines(static_cast<std::size_t>(4 + save * 7 % 11), tenFootBars(save));
    setLineNumbers(lines);
    return lines;
}

/// "lines|quantity" of a list that is one save's, as psql prints the rows.
std::string summary(std::span<const BarlineRecord> lines) {
    return fmt::format("{}|{}", lines.size(), lines.empty() ? 0 : lines.front().qty);
}

class DatabaseSaves : public testing::Test {
protected:
    void SetUp() override {
        if (!PostgresServer::programs() && !databaseRequired()) GTEST_SKIP() << "no PostgreSQL server is installed";
        server.emplace();
        server->sql(schemaScript(SqlDialect::PostgreSql));
    }

    /// The shop's database and the files of a workstation on `disk`.
    template <class Run>
    void reach(Run& run) {
        ensureFolder(run.shop.settings.miscFolder, run.disk);
        run.disk.replace(run.shop.settings.miscFolder + "EDBconnectstring.txt", server->connectionText());
        ensureFolder(barListFolder(run.shop.settings), run.disk);
    }

    /// The job, its release and the list of save 1, in rows and in the file.
    template <class Run>
    void storeFirstList(Run& run) {
        const BarListHeader header = headerOfRelease("1234-1");
        run.store.saveJobs(std::vector{header.job});
        run.store.saveReleases("1234", std::vector{header.release});
        run.store.saveBarList(barListFilePath("1234-1", run.shop.settings), header, listOfSave(1));
    }

    std::string storedRows() const {
        std::string rows = server->sql("SELECT count(*) || '|' || coalesce(min(qty), 0) FROM Barlines;");
        if (!rows.empty() && rows.back() == '\n') rows.pop_back();
        return rows;
    }

    std::optional<PostgresServer> server;
};

// Workstations A and B, each with a data folder of its own, both have release 1234-1 open with qty 6 on line 3. A
// stores qty 12 there, as an import does; B leaves the release without a change, which writes no row, and its file
// holds what the rows hold. The rows keep the numbers of the lines that they were written from: after an import of a
// file whose line 1 is a comment they are numbered from 2, and B's list, numbered from 1, is still unchanged.
TEST_F(DatabaseSaves, AReleaseLeftUnchangedWritesTheRowsAsTheyStandIntoItsFile) {
    for (const int firstRow : {1, 2}) {
        SCOPED_TRACE(fmt::format("rows numbered from {}", firstRow));
        server->sql("DELETE FROM Barlines; DELETE FROM Releases; DELETE FROM Jobs;");
        const Shop shop = databaseShop(false);
        DatabaseRun<MemoryDisk> a(shop);
        DatabaseRun<MemoryDisk> b(shop);
        reach(a);
        reach(b);
        std::vector<BarlineRecord> lines = countingLines(4);
        lines[2].qty = 6;
        for (std::size_t at = 0; at < lines.size(); ++at) lines[at].line = firstRow + static_cast<LineNo>(at);
        const BarListHeader header = headerOfRelease("1234-1");
        a.store.saveJobs(std::vector{header.job});
        a.store.saveReleases("1234", std::vector{header.release});
        const std::string path = barListFilePath("1234-1", shop.settings);
        a.store.saveBarList(path, header, lines);
        b.files.saveBarList(path, header, lines);

        OpenRelease atB = b.open();
        lines[2].qty = 12;
        a.store.saveBarList(path, header, lines);
        atB.saveBarList(TrailingLines::Drop);

        EXPECT_EQ(server->sql("SELECT string_agg(qty::text, ',' ORDER BY line) FROM Barlines;"), "1,2,12,4\n");
        EXPECT_EQ(quantitiesOf(b.fileLines()), (std::vector{1, 2, 12, 4}));
        EXPECT_TRUE(b.prompter.messages.empty());

        // A change of B's own is refused by the rows that A wrote, and leaves the file as it was.
        atB.contents().list.linesToChange()[0].qty = 9;
        EXPECT_THROW(atB.saveBarList(TrailingLines::Drop), Error);
        EXPECT_EQ(quantitiesOf(b.fileLines()), (std::vector{1, 2, 12, 4}));
    }
}

/// Opens the release in a run of its own, saves the next list, and kills itself before the nth change of its disk;
/// the status tells how many changes a save that is not killed makes.
int saveAndKillAt(const QString& home, const Shop& shop, int killAt) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        try {
            DatabaseRun<KillingDisk> run(shop, home);
            OpenRelease release = run.open();
            run.contents.list = BarList(listOfSave(run.contents.list[1].qty + 1));
            run.disk.changes = 0;
            run.disk.killAt = killAt;
            release.saveBarList();
            _exit(run.disk.changes);
        } catch (...) {
            _exit(255);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? 0 : -1;
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// A save killed before each change that it makes to the disk: while the files are written aside, while the rows are
// being written, just after they are committed and before the record says so, and between the renames. The next
// opening tells of what it found as it is: finished, and the rows, the file and the list opened are all of the new
// save; or undone, and all are of the one before.
class KilledDatabaseSaves : public DatabaseSaves, public testing::WithParamInterface<bool> {};

TEST_P(KilledDatabaseSaves, AreToldAsWhatTheyLeftAndTheFileAgreesWithTheRows) {
    const QTemporaryDir home;
    const Shop shop = databaseShop(GetParam());
    {
        DatabaseRun<LocalDisk> first(shop, home.path());
        reach(first);
        storeFirstList(first);
    }
    const int changes = saveAndKillAt(home.path(), shop, 0);
    ASSERT_GE(changes, 10) << "a save makes fewer changes than thought";
    RecordProperty("changesOfASave", changes);

    // The saves differ in their backups, so each is killed one change later than the last, until one ends first.
    int finished = 0;
    int undone = 0;
    int kills = 0;
    for (int killAt = 1, ended = 0; ended == 0; ++killAt) {
        SCOPED_TRACE(fmt::format("killed before change {}", killAt));
        ASSERT_LT(killAt, 100);
        DatabaseRun<LocalDisk> before(shop, home.path());
        const int saved = before.fileLines().front().qty;
        ended = saveAndKillAt(home.path(), shop, killAt);
        ASSERT_GE(ended, 0) << "the save failed";
        if (ended == 0) ++kills;

        DatabaseRun<LocalDisk> next(shop, home.path());
        const bool cutOff = next.disk.info(barListFilePath("1234-1", shop.settings) + ".SAVING").has_value();
        const OpenRelease reopened = next.open();
        const std::span<const BarlineRecord> opened = next.contents.list.lines();
        const int found = opened.front().qty;
        ASSERT_TRUE(found == saved + 1 || (ended == 0 && found == saved)) << found << " after " << saved;
        EXPECT_EQ(summary(opened), summary(listOfSave(found)));
        EXPECT_EQ(storedRows(), summary(listOfSave(found))) << "the rows are of another save than the list opened";
        EXPECT_EQ(summary(next.fileLines()), summary(listOfSave(found))) << "the file disagrees with the rows";
        ASSERT_EQ(next.prompter.messages.size(), cutOff ? 1U : 0U);
        if (cutOff) {
            const bool saysFinished = next.prompter.told("Last Save Finished");
            EXPECT_TRUE(saysFinished || next.prompter.told("Last Save NOT Finished"));
            EXPECT_EQ(found, saysFinished ? saved + 1 : saved) << next.prompter.messages.front().text;
            ++(saysFinished ? finished : undone);
        }
    }
    EXPECT_GE(kills, 10);
    EXPECT_GT(finished, 0);
    EXPECT_GT(undone, 0);
    RecordProperty("kills", kills);
    RecordProperty("cutOffSavesFinished", finished);
    RecordProperty("cutOffSavesUndone", undone);
}

INSTANTIATE_TEST_SUITE_P(, KilledDatabaseSaves, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "ReadingTheFiles" : "ReadingTheRows";
});

} // namespace
} // namespace torvik
