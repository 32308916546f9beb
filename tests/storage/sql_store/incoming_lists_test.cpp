#include "database.h"

#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/records/record_rules.h"
#include "core/settings/preferences.h"
#include "jobs/job_import.h"
#include "jobs/releases/release_list.h"
#include "jobs/releases/release_offers.h"
#include "support/job_lines.h"
#include "support/junk_bytes.h"
#include "support/stored_release.h"
#include "support/straight_line.h"

namespace torvik {
namespace {

// A shop whose bar lists are in the database (line 468; with `bothWritten` line 470 as well). Job 501 has the
// releases 501-3, with 3 lines of 1, 2 and 3 bars and the usage OURS, and 501-4 with no lines; no list of either is a
// file on this workstation.
class IncomingLists : public DatabaseTest {
protected:
    std::unique_ptr<DatabaseShop> shopWithJob501(bool bothWritten) {
        server().sql("TRUNCATE Jobs, Releases, Barlines, Filelocks;");
        auto shop = std::make_unique<DatabaseShop>(server().connectionText());
        Workstation& station = shop->workstation;
        if (bothWritten) changePreference(station, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
        station.store.saveJobs(std::vector{jobNumbered("501", "PIER")});
        std::vector<ReleaseRecord> releases(2);
        releases[0].releaseNumber = "501-3";
        releases[0].materialUsage = "OURS";
        releases[1].releaseNumber = "501-4";
        station.store.saveReleases("501", releases);
        storeLines("501-3", 3, *shop);
        return shop;
    }

    static void storeLines(const char* release, int count, DatabaseShop& shop) {
        std::vector<BarlineRecord> lines = countingLines(count);
        setLineNumbers(lines);
        shop.database.saveBarLines(path(release, shop), lines);
    }

    static std::string path(const char* release, DatabaseShop& shop) {
        return barListFilePath(release, shop.computer.shop.settings);
    }

    /// Every column of every row of the two tables.
    std::string rows() const {
        return value("SELECT * FROM Releases ORDER BY releasenumber;") + "\n" +
               value("SELECT * FROM Barlines ORDER BY releasenumber, line;");
    }

    /// The folder E:\IN, which the next Import/Merge is told to take its files from.
    static MemoryDisk& incomingFolder(DatabaseShop& shop) {
        MemoryDisk& disk = shop.computer.disk;
        disk.addDrive('E');
        disk.makeFolder("E:\\IN\\");
        shop.computer.prompter.answer("Browse", Answer::No).type("Drive letter", "e:\\in");
        return disk;
    }

    /// The list of a release of job 501 in E:\IN, as a save writes it, for the next Import/Merge.
    static void putIncoming(DatabaseShop& shop, const char* release, const char* usage,
                            const std::vector<BarlineRecord>& lines) {
        incomingFolder(shop);
        BarListHeader header = headerOfRelease(release, usage);
        header.job.jobNumber = "501";
        shop.computer.store.saveBarList(std::string("E:\\IN\\") + release + ".DET", header, lines);
    }

    /// Import/Merge from E:\IN, which holds these files and is emptied afterwards.
    static JobImportOutcome importFrom(DatabaseShop& shop,
                                       const std::vector<std::pair<const char*, std::string>>& files) {
        MemoryDisk& disk = incomingFolder(shop);
        for (const auto& [name, bytes] : files) disk.put(std::string("E:\\IN\\") + name, bytes);
        shop.computer.prompter.answer("to be Imported", Answer::Ok).answer("EMPTY", Answer::Yes);
        return importAndMergeBarLists(shop.workstation);
    }
};

// 501-3.DET of random bytes, with no line after its header or with part of one, goes into neither table and stays in
// the folder: the summary counts it as skipped.
TEST_F(IncomingLists, AJunkFileIsSkippedAndLeavesTheRowsAsTheyWere) {
    for (const bool bothWritten : {false, true}) {
        for (const std::size_t size : {3000U, 3100U}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, line 470 " << bothWritten);
            const std::unique_ptr<DatabaseShop> shop = shopWithJob501(bothWritten);
            const std::string before = rows();
            ASSERT_TRUE(contains(before, "OURS")) << before;
            ASSERT_EQ(value("SELECT count(*) FROM Barlines WHERE releasenumber = '501-3';"), "3");
            const JobImportOutcome outcome = importFrom(*shop, {{"501-3.DET", junkBytes(size, 501)}});

            EXPECT_EQ(outcome.imported, 0);
            EXPECT_EQ(rows(), before);
            EXPECT_TRUE(shop->computer.prompter.told("its header holds what no bar list holds"));
            EXPECT_FALSE(shop->computer.prompter.told("Cut Off"));
            EXPECT_TRUE(shop->computer.prompter.told("Files Imported = 0\n\nFiles Skipped = 1"));
            EXPECT_TRUE(shop->computer.disk.has("E:\\IN\\501-3.DET"));
            EXPECT_FALSE(shop->computer.disk.has(path("501-3", *shop)));
        }
    }
}

// A file of four lines, the second a comment line, the third sized by a quote alone and the fourth with a note of
// 12" O.C.: the rows keep lines 1 and 4, and the summary counts the two that the database does not keep and names them,
// and the line whose note it keeps without its quotes.
TEST_F(IncomingLists, TheSummaryCountsTheLinesThatTheDatabaseDoesNotKeep) {
    const std::unique_ptr<DatabaseShop> shop = shopWithJob501(false);
    std::vector<BarlineRecord> lines = countingLines(4);
    setLineNumbers(lines);
    lines[1] = {};
    lines[1].line = 2;
    lines[1].comment = "TIES AT 12\" O.C.";
    lines[2].szGr = "\"";
    lines[3].comment = "12\" O.C.";
    putIncoming(*shop, "501-5", "FOOTINGS", lines);
    shop->computer.prompter.answer("to be Imported", Answer::Ok).answer("EMPTY", Answer::No);

    const JobImportOutcome outcome = importAndMergeBarLists(shop->workstation);
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.linesNotStored, 2);
    EXPECT_TRUE(shop->computer.prompter.told(
        "Lines Not Stored in the Database = 2 (lines without a size, comment lines among them)\n\nRelease 501-5:\n\n"
        "The database keeps no line without a size, comment lines among them: line(s) 2, 3 are not stored.\n\nThe "
        "database keeps no double quotes: the texts of line(s) 4 are stored without them"));
    EXPECT_EQ(value("SELECT string_agg(CAST(line AS TEXT), ',' ORDER BY line) FROM Barlines WHERE releasenumber = "
                    "'501-5';"),
              "1,4");
}

// 501-5.DET comes in with four lines, 4 #5 of 10'-0" (480) and three comment lines, of which the rows keep the first.
// With line 468 alone the mode writes no bar-list file, and the import leaves none in the bar-list folder; the release
// is listed under the usage of the file where it stood, WALLS. With 470 the file is there as a save writes it, its four
// lines; with 471 as well, since the lists are read from it.
TEST_F(IncomingLists, TheBarListFolderHoldsAFileOnlyWhereTheModeKeepsOne) {
    const struct {
        const char* mode;
        bool bothWritten, readFromFiles, filed;
    } cases[] = {{"468 alone", false, false, false}, {"470", true, false, true}, {"471", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::unique_ptr<DatabaseShop> shop = shopWithJob501(c.bothWritten);
        if (c.readFromFiles)
            changePreference(shop->workstation, &Settings::edbReadFromFlatFiles, "EDBREADFROMFLATFILES");
        std::vector<BarlineRecord> lines(4);
        lines[0] = straightLine(4, "5", 480);
        for (std::size_t at = 1; at < lines.size(); ++at) lines[at].comment = "NOTE " + std::to_string(at);
        setLineNumbers(lines);
        putIncoming(*shop, "501-5", "WALLS", lines);
        shop->computer.prompter.answer("to be Imported", Answer::Ok).answer("EMPTY", Answer::No);

        EXPECT_EQ(importAndMergeBarLists(shop->workstation).imported, 1);
        EXPECT_TRUE(shop->computer.prompter.told("Lines Not Stored in the Database = 3"));
        EXPECT_EQ(value("SELECT string_agg(qty || ' ' || line, ',' ORDER BY line) FROM Barlines WHERE releasenumber = "
                        "'501-5';"),
                  "4 1");
        EXPECT_EQ(value("SELECT materialusage FROM Releases WHERE releasenumber = '501-5';"), "WALLS");
        const std::optional<StoredBarList> filed = shop->computer.store.loadBarList(path("501-5", *shop));
        ASSERT_EQ(filed.has_value(), c.filed);
        if (filed) {
            EXPECT_EQ(filed->lines, lines);
        }
    }
}

// The file's own usage is shown beside the one in the database, which the import would replace.
TEST_F(IncomingLists, TheConflictQuestionShowsTheUsageOfTheFile) {
    const std::unique_ptr<DatabaseShop> shop = shopWithJob501(false);
    const std::string before = rows();
    putIncoming(*shop, "501-3", "THEIRS", countingLines(1));
    shop->computer.prompter.answer("to be Imported", Answer::Ok)
        .type("File server Material Usage: OURS\nImport File Material Usage: THEIRS", "S")
        .answer("EMPTY", Answer::No);
    EXPECT_EQ(importAndMergeBarLists(shop->workstation).imported, 0);
    EXPECT_EQ(rows(), before);
}

// Leaving the releases screen offers a first detailing file only for a release of the job's stored releases that has
// no list: in the database, where its row stands for its list, never; nor for 501-5, typed on the screen and not
// stored, whose lines another workstation stored meanwhile. They stay.
TEST_F(IncomingLists, TheOfferOfADetailingFileNeverEmptiesARelease) {
    const std::unique_ptr<DatabaseShop> shop = shopWithJob501(false);
    storeLines("501-5", 2, *shop);
    const std::string before = rows();
    ASSERT_EQ(value("SELECT count(*) FROM Barlines WHERE releasenumber = '501-5';"), "2");

    ReleaseList list(jobNumbered("501", "PIER"), 1, shop->workstation);
    ASSERT_EQ(list.count(), 2);
    offerDetailingFiles(list, shop->workstation);
    offerDetailingFiles(list, shop->workstation);
    EXPECT_TRUE(shop->computer.prompter.questions.empty());

    list.extendTo(3);
    list.change(3).releaseNumber = "501-5";
    offerDetailingFiles(list, shop->workstation);
    EXPECT_TRUE(shop->computer.prompter.questions.empty());
    EXPECT_EQ(rows(), before);
}

} // namespace
} // namespace torvik
