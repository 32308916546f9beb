#include "database.h"

#include "barlist/commands/selective_takeoff.h"
#include "barlist/grid/asa_offer.h"
#include "barlist/list/release_contents.h"
#include "cad/release/release_backups.h"
#include "cad/release/release_session.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_aside.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/files/job_renumbering.h"
#include "core/records/record_rules.h"
#include "core/settings/cad_settings.h"
#include "core/settings/preferences.h"
#include "exchange/asa/asa_export.h"
#include "exchange/tracker/job_tracker.h"
#include "exchange/tracker/tracker_transport.h"
#include "jobs/job_entry.h"
#include "jobs/job_fields.h"
#include "jobs/job_import.h"
#include "jobs/lines_apart_from_file.h"
#include "jobs/releases/deletes_without_rows.h"
#include "jobs/releases/release_list.h"
#include "jobs/releases/release_number.h"
#include "support/job_lines.h"
#include "support/picked_releases.h"
#include "support/record_offsets.h"
#include "support/scripted_picker.h"
#include "support/stored_release.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <map>

namespace torvik {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Modes {
    bool bothWritten = false; ///< Line 470.
    bool filesRead = false;   ///< Line 471.
    bool database = true;     ///< Line 468.
    bool heldOff = false;     ///< Line 469.

    bool inUse() const { return database && !heldOff; }
};

void PrintTo(const Modes& modes, std::ostream* out) {
    *out << "468 " << modes.database << " 469 " << modes.heldOff << " 470 " << modes.bothWritten << " 471 "
         << modes.filesRead;
}

/// The eight states of lines 468, 470 and 471, and 468 held off by 469.
std::vector<Modes> everyMode() {
    std::vector<Modes> modes;
    for (const bool database : {false, true})
        for (const bool bothWritten : {false, true})
            for (const bool filesRead : {false, true})
                modes.push_back({.bothWritten = bothWritten, .filesRead = filesRead, .database = database});
    modes.push_back({.bothWritten = true, .filesRead = true, .heldOff = true});
    return modes;
}

/// The mode, and each that one switch makes of it: 468, 470 or 471 turned over, or 469 where it holds 468 off.
std::vector<Modes> withEachSwitch(const Modes& from) {
    if (from.heldOff) return {from, {.bothWritten = from.bothWritten, .filesRead = from.filesRead}};
    std::vector<Modes> modes{from, from, from, from};
    modes[1].database = !from.database;
    modes[2].bothWritten = !from.bothWritten;
    modes[3].filesRead = !from.filesRead;
    return modes;
}

/// One computer of a shop in database mode (line 468), whose program is started again, with lines 470 and 471 as
/// given, each time that the shop switches them. The files of E:\IN are the releases of job 501, PIER: 501-1
/// FOOTINGS with 1 and 2 bars, 501-2 WALLS with 1, 2 and 3, 501-3 SLABS with 1.
class ModeSwitches : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        newComputer();
    }

    /// Empty tables, and a computer with a data folder of its own.
    void newComputer() {
        server().sql("TRUNCATE Jobs, Releases, Barlines;");
        run_.reset();
        computer_ = std::make_unique<TestWorkstation>();
        computer_->disk.put(computer_->shop.settings.miscFolder + "EDBconnectstring.txt", server().connectionText());
        computer_->disk.addDrive('E');
        computer_->disk.makeFolder("E:\\IN\\");
    }

    /// A run of the program on the computer, with a store of the database that has read nothing yet.
    struct Run {
        explicit Run(TestWorkstation& computer) : computer(computer) {}

        TestWorkstation& computer;
        SqlStore database{computer.shop.settings, computer.disk, computer.prompter, computer.clock};
        StorageModeStore store{computer.shop.settings, computer.store, database, computer.disk};
        Workstation workstation{computer.shop, computer.disk, store, computer.prompter, computer.clock};
    };

    Run& start(Modes modes) {
        run_.reset();
        run_ = std::make_unique<Run>(*computer_);
        Workstation& station = run_->workstation;
        changePreference(station, &Settings::edbUsing, "EDBUSING");
        changePreference(station, &Settings::edbDualWrite, modes.bothWritten ? "EDBDUALWRITEMODE" : "");
        changePreference(station, &Settings::edbReadFromFlatFiles, modes.filesRead ? "EDBREADFROMFLATFILES" : "");
        changePreference(station, &Settings::edbOneTimeCreate, modes.heldOff ? "XEDBONETIMECREATE" : "");
        if (!modes.database) {
            // A program started anew reads line 468 afresh; applied again, the line never turns the mode off.
            changePreference(station, &Settings::edbUsing, "");
            computer_->shop.settings.edbUsing = false;
        }
        return *run_;
    }

    /// A file of E:\IN: the release, with its own usage and count of lines unless they are given.
    struct Filed {
        Filed(const char* release, std::string usage = {}, int count = 0)
            : release(release), usage(usage.empty() ? usageOf(release) : std::move(usage)),
              count(count > 0                  ? count
                    : this->release == "501-1" ? 2
                    : this->release == "501-2" ? 3
                                               : 1) {}

        std::string release;
        std::string usage;
        int count;
    };

    /// Import/Merge of E:\IN holding the releases; one that has a row or a file in the bar-list folder is met with
    /// `answer` (replace, unless told). Where the job's release file differs from its rows, the import of one release
    /// is asked of that, and `differs` answers.
    JobImportOutcome import(const std::vector<Filed>& releases, const std::string& answer = "R",
                            std::optional<Answer> differs = std::nullopt) {
        int met = 0;
        for (const Filed& each : releases) {
            const std::string& release = each.release;
            BarListHeader header = headerOfRelease(release, each.usage);
            header.job = jobNumbered("501", "PIER");
            computer_->store.saveBarList("E:\\IN\\" + release + ".DET", header, numbered(countingLines(each.count)));
            if (value(fmt::format("SELECT count(*) FROM Releases WHERE releasenumber = '{}'", release)) != "0" ||
                fileIsThere(barListFilePath(release, computer_->shop.settings), computer_->disk))
                ++met;
        }
        computer_->prompter.answer("Browse", Answer::No).type("Drive letter", "e:\\in");
        computer_->prompter.answer("to be Imported", Answer::Ok);
        for (int each = 0; each < met; ++each) computer_->prompter.type("Already Exists", answer);
        if (differs) computer_->prompter.answer("Releases of Job 501: Their File Differs", *differs);
        computer_->prompter.answer("EMPTY", Answer::Yes);
        return importAndMergeBarLists(run_->workstation);
    }

    /// The release as the shop's files held it before the database: its line in its job's list of releases, and its
    /// list of two lines in the bar-list folder, whose path this gives.
    std::string filedBeforeTheDatabase(const JobRecord& job, const std::string& release, const std::string& usage) {
        std::vector<ReleaseRecord> filed(1);
        filed[0].releaseNumber = release;
        filed[0].materialUsage = usage;
        computer_->store.saveReleases(job.jobNumber.trimmed(), filed);
        const std::string path = barListFilePath(release, computer_->shop.settings);
        BarListHeader header = headerOfRelease(release, usage);
        header.job = job;
        computer_->store.saveBarList(path, header, numbered(countingLines(2)));
        return path;
    }

    /// Job 501 with 501-1 FOOTINGS of 2 lines and 501-2 WALLS of 3, both in the files and in the rows.
    void filedAndStored() {
        start({.bothWritten = true, .filesRead = true});
        run_->store.saveJobs(std::vector{jobNumbered("501", "PIER")});
        std::vector<ReleaseRecord> releases(2);
        for (int at = 0; at < 2; ++at) {
            const std::string release = at == 0 ? "501-1" : "501-2";
            releases[at].releaseNumber = release;
            releases[at].materialUsage = usageOf(release);
        }
        run_->store.saveReleases("501", releases);
        for (const char* release : {"501-1", "501-2"}) {
            BarListHeader header = headerOfRelease(release, usageOf(release));
            header.job = jobNumbered("501", "PIER");
            run_->store.saveBarList(barListFilePath(release, computer_->shop.settings), header,
                                    numbered(countingLines(release == std::string("501-1") ? 2 : 3)));
        }
    }

    /// A line of 501-2's production list, as another program of the shop writes one: its row, beside those of the
    /// detailing file, is in lineRows() as 501-2:1=9.
    void productionLineStored() {
        server().sql("INSERT INTO Barlines (bardetest, backupnumber, releasenumber, line, qty) VALUES "
                     "(0, 0, '501-2', 1, 9);");
    }

    /// A new computer, and on it job 501 as filedAndStored() leaves it, with the line of 501-2's production list
    /// where it is asked for.
    void job501OnANewComputer(bool productionLine = false) {
        newComputer();
        filedAndStored();
        if (productionLine) productionLineStored();
    }

    /// Job 501 given the number 601 on the jobs screen; a question after the two "Are you sure", where one is given,
    /// is answered so.
    void renumber(const char* then = nullptr, Answer answer = Answer::No) {
        JobList jobs(run_->store.loadJobs());
        computer_->prompter.answer("from 501 to 601", Answer::Yes).answer("SURE you are sure", Answer::Yes);
        if (then) computer_->prompter.answer(then, answer);
        commitJobCell(jobs, {1, jobNumberField}, "601", ".DXF", run_->workstation);
    }

    /// Job 501's releases screen, as it reads the releases.
    ReleaseList releasesScreen() { return ReleaseList(jobNumbered("501", "PIER"), 1, run_->workstation); }

    /// The number typed into the line of the releases screen; an empty one deletes the release.
    ReleaseNumberOutcome typeNumber(ReleaseList& list, int line, const std::string& number) {
        return enterReleaseNumber(list, line, number, ".DXF", run_->workstation);
    }

    /// The SQL of a trigger `name` by which the server refuses, with "refused", each row that `when` names, as
    /// "BEFORE DELETE ON Releases FOR EACH ROW"; and the SQL that takes it and its function away from `table`.
    static std::string refusing(std::string_view name, std::string_view when) {
        return fmt::format("CREATE FUNCTION {0}() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                           "LANGUAGE plpgsql; CREATE TRIGGER {0} {1} EXECUTE FUNCTION {0}();",
                           name, when);
    }
    static std::string refusingNoMore(std::string_view name, std::string_view table) {
        return fmt::format("DROP TRIGGER {0} ON {1}; DROP FUNCTION {0}();", name, table);
    }

    /// The releases that a list of them holds, by number.
    static std::string releaseNumbersOf(std::span<const ReleaseRecord> releases) {
        std::vector<std::string> numbers;
        for (const ReleaseRecord& release : releases)
            if (!release.releaseNumber.blank()) numbers.push_back(release.releaseNumber.trimmed());
        return join(numbers, ",");
    }

    static std::string usageOf(const std::string& release) {
        return release == "501-1" ? "FOOTINGS" : release == "501-2" ? "WALLS" : "SLABS";
    }

    static std::vector<BarlineRecord> numbered(std::vector<BarlineRecord> lines) {
        setLineNumbers(lines);
        return lines;
    }

    /// The rows of Releases and Barlines, as psql gives them.
    std::string releaseRows() const {
        return value("SELECT string_agg(jobnumber || ' ' || line || ' ' || releasenumber || ' ' || materialusage, ',' "
                     "ORDER BY jobnumber, line) FROM Releases");
    }
    std::string lineRows() const {
        return value("SELECT string_agg(releasenumber || ':' || line || '=' || qty, ',' ORDER BY releasenumber, "
                     "line, qty) FROM Barlines");
    }
    std::string jobRows() const {
        return value("SELECT string_agg(jobnumber || ' ' || jobname, ',' ORDER BY line) FROM Jobs WHERE barest = 0");
    }

    /// What the jobs screen lists, and each release of job 501 as the picker opens it: "501-1 FOOTINGS 1,2".
    std::string seen() {
        DataStore& store = run_->store;
        std::string text = "jobs " + numbersOf(store.loadJobs());
        for (const ReleaseRecord& release : store.loadReleases("501")) {
            const std::string path = barListFilePath(release.releaseNumber.trimmed(), computer_->shop.settings);
            const std::optional<BarListHeader> header = store.loadBarListHeader(path);
            const std::optional<StoredBarList> list = store.loadBarList(path);
            if (!header || !list) {
                text += fmt::format(", {} not found", release.releaseNumber.trimmed());
                continue;
            }
            std::vector<std::string> quantities;
            for (const int qty : quantitiesOf(list->lines)) quantities.push_back(std::to_string(qty));
            text += fmt::format(", {} {} {}", header->release.releaseNumber.trimmed(),
                                header->release.materialUsage.trimmed(), join(quantities, ","));
        }
        return text;
    }

    std::unique_ptr<TestWorkstation> computer_;
    std::unique_ptr<Run> run_;
};

const char* const twoReleases = "501 1 501-1 FOOTINGS,501 2 501-2 WALLS";
const char* const threeReleases = "501 1 501-1 FOOTINGS,501 2 501-2 WALLS,501 3 501-3 SLABS";
const char* const linesOfTwo = "501-1:1=1,501-1:2=2,501-2:1=1,501-2:2=2,501-2:3=3";
const char* const linesOfThree = "501-1:1=1,501-1:2=2,501-2:1=1,501-2:2=2,501-2:3=3,501-3:1=1";
const char* const seenThree = "jobs 501, 501-1 FOOTINGS 1,2, 501-2 WALLS 1,2,3, 501-3 SLABS 1";

// Imported with line 468 alone, the rows are all that holds job 501: no job master, release file or bar-list file.
// With 471 the program reads the files and the rows beside them, and a further import keeps every row.
TEST_F(ModeSwitches, RowsOfTheDatabaseAloneStayWhenTheFilesAreReadAsWell) {
    start({});
    ASSERT_EQ(import({"501-1", "501-2"}).imported, 2);
    ASSERT_EQ(releaseRows(), twoReleases);
    ASSERT_EQ(lineRows(), linesOfTwo);

    start({.filesRead = true});
    EXPECT_EQ(seen(), "jobs 501, 501-1 FOOTINGS 1,2, 501-2 WALLS 1,2,3");
    EXPECT_EQ(import({"501-3"}).imported, 1);
    EXPECT_EQ(jobRows(), "501 PIER");
    EXPECT_EQ(releaseRows(), threeReleases);
    EXPECT_EQ(lineRows(), linesOfThree);
    EXPECT_EQ(seen(), seenThree);

    start({});
    EXPECT_EQ(seen(), seenThree);
}

// Imported with line 471, the job and the releases are rows and no file of the job master or of the releases: the
// program lists them all the same, and goes on with them once it reads the database alone.
TEST_F(ModeSwitches, RowsWrittenWhileTheFilesWereReadAreThoseReadWithoutThem) {
    start({.filesRead = true});
    ASSERT_EQ(import({"501-1", "501-2"}).imported, 2);
    EXPECT_EQ(releaseRows(), twoReleases);
    EXPECT_TRUE(computer_->store.loadReleases("501").empty());
    EXPECT_EQ(seen(), "jobs 501, 501-1 FOOTINGS 1,2, 501-2 WALLS 1,2,3");

    start({});
    EXPECT_EQ(import({"501-3"}).imported, 1);
    EXPECT_EQ(jobRows(), "501 PIER");
    EXPECT_EQ(releaseRows(), threeReleases);
    EXPECT_EQ(lineRows(), linesOfThree);
    EXPECT_EQ(seen(), seenThree);
}

// 501-1 is imported with 468 alone; with 470 and 471 the release file that the shop had, whose 501-1 is older
// (OLD, with 1,043 lbs of #3 shipped straight), comes under the row and keeps its weights by size, and 501-2 comes
// in beside it in both. With 468 alone 501-1 is imported again as FOOTINGS REV, which its file does not know: with
// 471 alone the row stands over the file, and a further import keeps it.
TEST_F(ModeSwitches, LinesFourSeventyAndFourSeventyOneGoOnAndOffAroundAnImport) {
    start({});
    ASSERT_EQ(import({"501-1"}).imported, 1);
    ASSERT_EQ(releaseRows(), "501 1 501-1 FOOTINGS");

    std::vector<ReleaseRecord> filed(1);
    filed[0].releaseNumber = "501-1";
    filed[0].materialUsage = "OLD";
    filed[0].weightTotals.at(1, WeightColumn::ShippedStraight) = 1043;
    computer_->store.saveReleases("501", filed);
    start({.bothWritten = true, .filesRead = true});
    EXPECT_EQ(seen(), "jobs 501, 501-1 FOOTINGS 1,2");
    // The release file, written with the database off, holds another usage of 501-1: the rows are kept.
    ASSERT_EQ(import({"501-2"}, "R", Answer::Yes).imported, 1);
    EXPECT_EQ(releaseRows(), twoReleases);
    EXPECT_EQ(lineRows(), linesOfTwo);
    const std::vector<ReleaseRecord> inTheFile = computer_->store.loadReleases("501");
    ASSERT_EQ(inTheFile.size(), 2u);
    EXPECT_EQ(inTheFile[0].materialUsage.trimmed(), "FOOTINGS");
    EXPECT_EQ(inTheFile[0].weightTotals.at(1, WeightColumn::ShippedStraight), 1043);
    EXPECT_EQ(inTheFile[1].materialUsage.trimmed(), "WALLS");
    EXPECT_EQ(numbersOf(computer_->store.loadJobs()), "501");

    start({});
    ASSERT_EQ(import({{"501-1", "FOOTINGS REV"}}).imported, 1);
    EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS REV,501 2 501-2 WALLS");

    start({.filesRead = true});
    EXPECT_EQ(seen(), "jobs 501, 501-1 FOOTINGS REV 1,2, 501-2 WALLS 1,2,3");
    ASSERT_EQ(import({"501-3"}).imported, 1);
    EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS REV,501 2 501-2 WALLS,501 3 501-3 SLABS");
    EXPECT_EQ(lineRows(), linesOfThree);
    EXPECT_EQ(computer_->store.loadReleases("501").size(), 2u);

    start({});
    EXPECT_EQ(seen(), "jobs 501, 501-1 FOOTINGS REV 1,2, 501-2 WALLS 1,2,3, 501-3 SLABS 1");
}

// 501-1 is imported with 470 and 471, which leaves its file in the bar-list folder, and again with 468 alone, with a
// third line, which changes only the rows. With 471 the release opens as the rows hold it, and leaving it writes
// nothing over them.
TEST_F(ModeSwitches, AListOpensAsItsRowsHoldItWhereItsFileIsOlder) {
    start({.bothWritten = true, .filesRead = true});
    ASSERT_EQ(import({"501-1"}).imported, 1);
    start({});
    ASSERT_EQ(import({{"501-1", "FOOTINGS REV", 3}}).imported, 1);
    const std::string path = barListFilePath("501-1", computer_->shop.settings);
    ASSERT_EQ(quantitiesOf(computer_->store.loadBarList(path)->lines), (std::vector<int>{1, 2}));

    start({.filesRead = true});
    EXPECT_EQ(seen(), "jobs 501, 501-1 FOOTINGS REV 1,2,3");
    const std::optional<StoredBarList> opened = run_->store.loadBarList(path);
    ASSERT_TRUE(opened);
    run_->store.saveBarList(path, opened->header, opened->lines);
    EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS REV");
    EXPECT_EQ(lineRows(), "501-1:1=1,501-1:2=2,501-1:3=3");
}

// 501-1 is a file of the bar-list folder from before the shop had the database, and no row stands for it. With 471,
// Import/Merge of a 501-1 asks before it replaces the file: skipped, it leaves the file as it was and writes no rows;
// replaced, the rows and the file are the import's.
TEST_F(ModeSwitches, AnImportAsksBeforeItReplacesAListThatOnlyItsFileHolds) {
    const std::string path = barListFilePath("501-1", computer_->shop.settings);
    BarListHeader header = headerOfRelease("501-1", "FOOTINGS");
    header.job = jobNumbered("501", "PIER");
    computer_->store.saveBarList(path, header, numbered(countingLines(2)));

    start({.filesRead = true});
    EXPECT_EQ(import({{"501-1", "FOOTINGS REV", 3}}, "S").imported, 0);
    EXPECT_EQ(quantitiesOf(computer_->store.loadBarList(path)->lines), (std::vector<int>{1, 2}));
    EXPECT_EQ(value("SELECT count(*) FROM Barlines"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM Releases"), "0");

    EXPECT_EQ(import({{"501-1", "FOOTINGS REV", 3}}).imported, 1);
    EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS REV");
    EXPECT_EQ(lineRows(), "501-1:1=1,501-1:2=2,501-1:3=3");
    EXPECT_EQ(quantitiesOf(computer_->store.loadBarList(path)->lines), (std::vector<int>{1, 2, 3}));
}

// The shop had job 777 DOCK and release 501-4 COLUMNS in its files, and turns on lines 468 and 470 but not 471: the
// lists are read from the rows, which know neither, and written into the files as well. The files keep them beside
// what the rows hold, a release added and then removed here goes from the file as well, and an import asks before it
// replaces 501-4's file.
TEST_F(ModeSwitches, WritingTheFilesAsWellKeepsWhatOnlyTheFilesHold) {
    std::vector<JobRecord> jobs{jobNumbered("501", "PIER"), jobNumbered("777", "DOCK")};
    computer_->store.saveJobs(jobs);
    const std::string columns = filedBeforeTheDatabase(jobs[0], "501-4", "COLUMNS");

    start({.bothWritten = true});
    ASSERT_EQ(import({"501-1"}).imported, 1);
    EXPECT_EQ(jobRows(), "501 PIER");
    EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS");
    const auto releasesFiled = [this] {
        std::vector<std::string> names;
        for (const ReleaseRecord& release : computer_->store.loadReleases("501"))
            if (!release.releaseNumber.blank())
                names.push_back(release.releaseNumber.trimmed() + " " + release.materialUsage.trimmed());
        // The file keeps its length: a release removed leaves a blank one at its end.
        return join(names, ",");
    };
    EXPECT_EQ(numbersOf(computer_->store.loadJobs()), "501,777");
    EXPECT_EQ(releasesFiled(), "501-1 FOOTINGS,501-4 COLUMNS");

    std::vector<ReleaseRecord> releases = run_->store.loadReleases("501");
    releases.emplace_back().releaseNumber = "501-2";
    run_->store.saveReleases("501", releases);
    EXPECT_EQ(releasesFiled(), "501-1 FOOTINGS,501-2 ,501-4 COLUMNS");
    releases.pop_back();
    run_->store.saveReleases("501", releases);
    EXPECT_EQ(releasesFiled(), "501-1 FOOTINGS,501-4 COLUMNS");
    EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS");

    EXPECT_EQ(import({{"501-4", "COLUMNS REV", 3}}, "S").imported, 0);
    EXPECT_EQ(quantitiesOf(computer_->store.loadBarList(columns)->lines), (std::vector<int>{1, 2}));
    EXPECT_EQ(value("SELECT count(*) FROM Barlines WHERE releasenumber = '501-4'"), "0");
}

// Job 777 and its release 777-1 are files from before the database. With 471 the release opens from them, and its
// save gives the job and the release their rows with its lines, so that it opens once the files are not read.
TEST_F(ModeSwitches, AReleaseThatOnlyTheFilesListGetsItsRowsWithItsLines) {
    computer_->store.saveJobs(std::vector{jobNumbered("777", "DOCK")});
    const std::string path = filedBeforeTheDatabase(jobNumbered("777", "DOCK"), "777-1", "DOCK DECK");

    start({.filesRead = true});
    const std::optional<StoredBarList> opened = run_->store.loadBarList(path);
    ASSERT_TRUE(opened);
    run_->store.saveBarList(path, opened->header, opened->lines);
    EXPECT_EQ(jobRows(), "777 DOCK");
    EXPECT_EQ(releaseRows(), "777 1 777-1 DOCK DECK");
    EXPECT_EQ(lineRows(), "777-1:1=1,777-1:2=2");

    start({});
    const std::optional<BarListHeader> stored = run_->store.loadBarListHeader(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->job.jobName.trimmed() + " " + stored->release.materialUsage.trimmed(), "DOCK DOCK DECK");
    EXPECT_EQ(numbersOf(run_->store.loadJobs()), "777");
}

// A store that has not read a list's rows writes over none that stands otherwise than it writes them: it names them.
// It adds to rows that it writes as they stand, and a command that replaces a bar list's lines replaces them.
TEST_F(ModeSwitches, ASaveOverRowsThatItNeverReadWritesNothingAndNamesThem) {
    const auto here = station();
    std::vector<ReleaseRecord> releases(2);
    releases[0].releaseNumber = "501-1";
    releases[0].materialUsage = "FOOTINGS";
    releases[1].releaseNumber = "501-2";
    releases[1].materialUsage = "WALLS";
    here->store.saveReleases("501", releases);
    const std::string path = barListFilePath("501-1", here->settings);
    here->store.saveBarLines(path, numbered(countingLines(2)));
    const std::string before = releaseRows() + " " + lineRows();
    ASSERT_EQ(before, "501 1 501-1 FOOTINGS,501 2 501-2 WALLS 501-1:1=1,501-1:2=2");

    const auto refusal = [](const auto& save) -> std::string {
        try {
            save();
        } catch (const ChangedElsewhere& refused) {
            return refused.what();
        }
        return "saved";
    };
    std::vector<ReleaseRecord> other(1);
    other[0].releaseNumber = "501-3";
    EXPECT_EQ(refusal([&] { station()->store.saveReleases("501", other); }),
              "The releases of job 501: the database holds Releases 501-1 and 501-2 as this workstation has not read "
              "them, so they are not saved over");
    std::vector<ReleaseRecord> changed = releases;
    changed[1].materialUsage = "PIERS";
    EXPECT_EQ(refusal([&] { station()->store.saveReleases("501", changed); }),
              "The releases of job 501: the database holds Release 501-2 as this workstation has not read it, so "
              "it is not saved over");
    std::vector<BarlineRecord> lines = numbered(countingLines(2));
    lines[1].qty = 5;
    EXPECT_EQ(refusal([&] { station()->store.saveBarList(path, headerOfRelease("501-1"), lines); }),
              "The bar list 501-1 (1): the database holds line 2 as this workstation has not read it, so it is not "
              "saved over");
    EXPECT_EQ(releaseRows() + " " + lineRows(), before);

    releases.push_back(other[0]);
    EXPECT_EQ(refusal([&] { station()->store.saveReleases("501", releases); }), "saved");
    station()->store.saveBarLines(path, lines);
    EXPECT_EQ(releaseRows() + " " + lineRows(),
              "501 1 501-1 FOOTINGS,501 2 501-2 WALLS,501 3 501-3  501-1:1=1,501-1:2=5");
}

// 501-2 is deleted on the releases screen in each mode, with its files and, in database mode, its rows of Releases
// and Barlines, those of its production list with its detailing file's, which the question counts. The release file
// stops listing it in every mode, also where the files are not written, so that it is listed in no mode that one
// switch makes, whether or not that reads the files. With the database off the rows do not hear of it: its job notes
// it, and the program's next start in database mode asks, with their counts, whether they go too.
TEST_F(ModeSwitches, ADeleteHoldsInEveryModeAndAfterEachSwitch) {
    const std::string drawings = R"(C:\QUENRA\DATA\CADDWGS\)";
    for (const Modes& mode : everyMode()) {
        SCOPED_TRACE(testing::PrintToString(mode));
        job501OnANewComputer(true);
        changePreference(*computer_, &CadSettings::drawingFolder, drawings);
        computer_->disk.put(drawings + "501-2.DXF", "501-2's bars");
        const std::string before = lineRows();
        start(mode);
        const std::string lines = mode.inUse() ? "The database holds 4 lines of its bar list" : "Are you SURE";
        computer_->prompter.answer(lines, Answer::Yes);
        ReleaseList list = releasesScreen();
        ASSERT_EQ(list.at(2).releaseNumber.trimmed(), "501-2");
        ASSERT_EQ(typeNumber(list, 2, ""), ReleaseNumberOutcome::Deleted);
        EXPECT_EQ(mode.inUse(), computer_->prompter.questions.back().text.find("database") != std::string::npos);

        EXPECT_EQ(releaseRows(), mode.inUse() ? "501 1 501-1 FOOTINGS" : twoReleases);
        EXPECT_EQ(lineRows(), mode.inUse() ? "501-1:1=1,501-1:2=2" : before);
        EXPECT_EQ(releaseNumbersOf(computer_->store.loadReleases("501")), "501-1");
        EXPECT_FALSE(fileIsThere(barListFilePath("501-2", computer_->shop.settings), computer_->disk));
        // A new release 501-2 would otherwise open it, with bars and callouts that none of its lines holds.
        EXPECT_FALSE(computer_->disk.has(drawings + "501-2.DXF"));
        EXPECT_EQ(computer_->disk.read(R"(C:\QUENRA\DATA\DELETED\CADDWGS\501-2.DXF)"), "501-2's bars");
        if (!mode.inUse())
            computer_->prompter.answer("Release 501-2 was deleted while the database was not in use, and the database "
                                       "still holds its row of Releases and 4 lines of its bar list.",
                                       Answer::Yes);
        for (const Modes& after : withEachSwitch(mode)) {
            SCOPED_TRACE("then " + testing::PrintToString(after));
            start(after);
            settleEveryDeleteWithoutRows(run_->workstation);
            EXPECT_EQ(releaseNumbersOf(run_->store.loadReleases("501")), "501-1");
        }
        EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS");
        EXPECT_EQ(lineRows(), "501-1:1=1,501-1:2=2");
    }
}

// 501-2 is deleted, and 501-1 renamed 501-7, with the database not in use. Its job notes them only where the shop has
// set up a database, whose rows could stand for them: with a connection file, line 468 held off by 469, or line 471
// left on. A shop that has set up none gets no note, which no start would ever carry out. Where noted, the rows go or
// take the new number once the database is in use.
TEST_F(ModeSwitches, ChangesWithoutTheDatabaseAreNotedOnlyWhereOneIsSetUp) {
    struct Case {
        const char* name;
        Modes modes;
        bool connectionFile;
        bool noted;
        bool startedInDatabaseMode = false; ///< As the program starts, which leaves its mark in the data folder.
    };
    const std::vector<Case> cases{
        {"none set up", {.database = false}, false, false},
        {"a connection file", {.database = false}, true, true},
        {"468 held off by 469", {.heldOff = true}, false, true},
        {"471 left on", {.filesRead = true, .database = false}, false, true},
        {"the built-in connection, 468 emptied", {.database = false}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job501OnANewComputer();
        if (c.startedInDatabaseMode) settleEveryDeleteWithoutRows(run_->workstation);
        const std::string connection = computer_->shop.settings.miscFolder + "EDBconnectstring.txt";
        if (!c.connectionFile) computer_->disk.remove(connection);
        start(c.modes);
        computer_->prompter.answer("Are you SURE", Answer::Yes).answer("Rename Release 501-1 to 501-7", Answer::Yes);
        ReleaseList list = releasesScreen();
        ASSERT_EQ(typeNumber(list, 2, ""), ReleaseNumberOutcome::Deleted);
        ASSERT_EQ(typeNumber(list, 1, "501-7"), ReleaseNumberOutcome::Stored);
        list.saveRelList();
        const std::string note = dataFolder(computer_->shop.settings, "REL") + "501.DRL";
        EXPECT_EQ(fileIsThere(note, computer_->disk) ? computer_->disk.read(note) : "none",
                  c.noted ? "501-2\r\n501-1 501-7\r\n" : "none");
        EXPECT_EQ(releaseRows() + " " + lineRows(), std::string(twoReleases) + " " + linesOfTwo);
        if (!c.noted) continue;

        computer_->disk.put(connection, server().connectionText());
        start({});
        computer_->prompter.answer("Deleted Release 501-2", Answer::Yes);
        settleEveryDeleteWithoutRows(run_->workstation);
        EXPECT_EQ(releaseRows(), "501 1 501-7 FOOTINGS");
        EXPECT_EQ(lineRows(), "501-7:1=1,501-7:2=2");
        EXPECT_FALSE(fileIsThere(note, computer_->disk));
    }
}

// What becomes of the rows of 501-2, deleted with the database off, once the database is in use: Yes deletes them,
// No keeps them and lists the release again, and a 501-2 numbered again in the files since, with a list of its own,
// is asked of not at all. The note goes either way.
TEST_F(ModeSwitches, TheRowsOfAReleaseDeletedWithoutTheDatabaseGoOnlyAfterAYes) {
    struct Case {
        const char* name;
        Answer answer; ///< Ok where nothing is asked.
        bool numberedAgain;
        const char* listed;
        const char* rows;
    };
    const std::vector<Case> cases{
        {"yes", Answer::Yes, false, "501-1", "501-1:1=1,501-1:2=2"},
        {"no", Answer::No, false, "501-1,501-2", linesOfTwo},
        {"numbered again", Answer::Ok, true, "501-1,501-2", linesOfTwo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job501OnANewComputer();
        start({.database = false});
        computer_->prompter.answer("Are you SURE", Answer::Yes);
        ReleaseList list = releasesScreen();
        ASSERT_EQ(typeNumber(list, 2, ""), ReleaseNumberOutcome::Deleted);
        const std::string note = dataFolder(computer_->shop.settings, "REL") + "501.DRL";
        EXPECT_EQ(computer_->disk.read(note), "501-2\r\n");
        if (c.numberedAgain) filedBeforeTheDatabase(jobNumbered("501", "PIER"), "501-2", "WALLS");

        start({});
        if (c.answer != Answer::Ok) computer_->prompter.answer("Deleted Release 501-2", c.answer);
        settleDeletesWithoutRows("501", run_->workstation);
        EXPECT_EQ(computer_->prompter.questions.size(), c.answer == Answer::Ok ? 1u : 2u);
        EXPECT_FALSE(fileIsThere(note, computer_->disk));
        EXPECT_EQ(releaseNumbersOf(run_->store.loadReleases("501")), c.listed);
        EXPECT_EQ(lineRows(), c.rows);
    }
}

// A release's row and the lines of both its lists go in one transaction, and only as the releases screen read them and
// the delete's question counted them: where another workstation has changed a line of either list or the release's
// row since, or where the server refuses to delete the row, every row of the release stays, refused with words. A
// change to another release's row meanwhile is no refusal, and stays as that workstation made it.
TEST_F(ModeSwitches, AReleasesRowsGoInOneStepAndOnlyAsTheyWereRead) {
    const std::string refuse = refusing("refuse_delete", "BEFORE DELETE ON Releases FOR EACH ROW");
    struct Case {
        const char* name;
        const char* sql;     ///< Run once the screen has read the releases and the question counted the lines.
        const char* refused; ///< What the refusal says; empty where the delete goes.
        const char* releases;
        const char* lines;
    };
    // The rows of Barlines by release, kind and line: 501-2:0:1=9 is its production list's line 1, of 9 pieces.
    const auto linesByKind = [this] {
        return value("SELECT string_agg(releasenumber || ':' || bardetest || ':' || line || '=' || qty, ',' ORDER BY "
                     "releasenumber, bardetest, line) FROM Barlines");
    };
    const char* const allLines = "501-1:1:1=1,501-1:1:2=2,501-2:0:1=9,501-2:1:1=1,501-2:1:2=2,501-2:1:3=3";
    const std::vector<Case> cases{
        {"a line of its detailing file changed",
         "UPDATE Barlines SET qty = 7 WHERE releasenumber = '501-2' AND line = 1 AND bardetest = 1;",
         "The bar list 501-2 (1): line 1 was changed by another workstation", twoReleases,
         "501-1:1:1=1,501-1:1:2=2,501-2:0:1=9,501-2:1:1=7,501-2:1:2=2,501-2:1:3=3"},
        {"a line of its production list changed",
         "UPDATE Barlines SET qty = 7 WHERE releasenumber = '501-2' AND line = 1 AND bardetest = 0;",
         "The bar list 501-2 (0): line 1 was changed by another workstation", twoReleases,
         "501-1:1:1=1,501-1:1:2=2,501-2:0:1=7,501-2:1:1=1,501-2:1:2=2,501-2:1:3=3"},
        {"its row changed", "UPDATE Releases SET materialusage = 'CORES' WHERE releasenumber = '501-2';",
         "The releases of job 501: Release 501-2 was changed by another workstation",
         "501 1 501-1 FOOTINGS,501 2 501-2 CORES", allLines},
        {"its row's delete refused by the server", refuse.c_str(), "refused", twoReleases, allLines},
        {"another release's row changed", "UPDATE Releases SET materialusage = 'PILES' WHERE releasenumber = '501-1';",
         "", "501 1 501-1 PILES", "501-1:1:1=1,501-1:1:2=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job501OnANewComputer(true);
        start({});
        ReleaseList list = releasesScreen();
        const std::string path = barListFilePath("501-2", computer_->shop.settings);
        ASSERT_EQ(run_->store.storedLinesOfRelease(path), 4);
        server().sql(c.sql);
        if (c.sql == refuse) computer_->prompter.answer("Continue anyway?", Answer::No);
        if (*c.refused == '\0') {
            run_->store.deleteStoredRelease("501", "501-2");
            // The screen's save after the delete finds the releases as it read them, and writes nothing.
            list.erase(2);
            list.saveRelList();
        } else {
            EXPECT_THAT([&] { run_->store.deleteStoredRelease("501", "501-2"); },
                        ThrowsMessage<Error>(HasSubstr(c.refused)));
        }
        if (c.sql == refuse) server().sql(refusingNoMore("refuse_delete", "Releases"));
        EXPECT_EQ(releaseRows(), c.releases);
        EXPECT_EQ(linesByKind(), c.lines);
    }
}

// Job 501 is deleted on the jobs screen in each mode of the database: its "Are you SURE" counts the rows of its
// releases and of their lines, and after a Yes they go with its files.
TEST_F(ModeSwitches, AJobDeletedInDatabaseModeTakesItsRowsAfterAYesThatCountsThem) {
    for (const Modes& mode : everyMode()) {
        if (!mode.inUse()) continue;
        SCOPED_TRACE(testing::PrintToString(mode));
        job501OnANewComputer(true);
        start(mode);
        computer_->prompter.answer(
            "The database holds 2 releases of this job and 6 lines of their bar lists: they are deleted with it.",
            Answer::Yes);
        JobList jobs(run_->store.loadJobs());
        ASSERT_EQ(commitJobCell(jobs, {1, jobNumberField}, "", ".DXF", run_->workstation), JobLineFate::Deleted);
        EXPECT_EQ(releaseRows() + lineRows(), "");
        for (const char* release : {"501-1", "501-2"})
            EXPECT_FALSE(fileIsThere(barListFilePath(release, computer_->shop.settings), computer_->disk));
    }
}

// Job 501 is deleted on the jobs screen with the database off, which leaves its rows and notes it beside the job
// master. The next start in database mode asks of them with their counts: Yes deletes the job's, its releases' and
// their lines' rows, No keeps them and lists the job again.
TEST_F(ModeSwitches, TheRowsOfAJobDeletedWithoutTheDatabaseGoOnlyAfterAYes) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        job501OnANewComputer();
        const std::string before = jobRows() + " " + releaseRows() + " " + lineRows();
        start({.database = false});
        computer_->prompter.answer("Delete Job 501", Answer::Yes);
        JobList jobs(run_->store.loadJobs());
        ASSERT_EQ(commitJobCell(jobs, {1, jobNumberField}, "", ".DXF", run_->workstation), JobLineFate::Deleted);
        jobs.save(run_->store);
        EXPECT_EQ(computer_->prompter.questions.back().text, "Are you SURE");
        EXPECT_EQ(jobRows() + " " + releaseRows() + " " + lineRows(), before);

        start({});
        computer_->prompter.answer("Job 501 was deleted while the database was not in use, and the database still "
                                   "holds its row of Jobs, 2 releases of this job and 5 lines of their bar lists.",
                                   answer);
        settleEveryDeleteWithoutRows(run_->workstation);
        EXPECT_FALSE(fileIsThere(jobMasterPath("C:", ProgramMode::Detailing, ".DJL"), computer_->disk));
        EXPECT_EQ(jobRows() + " " + releaseRows() + " " + lineRows(), answer == Answer::Yes ? "  " : before);
        EXPECT_EQ(numbersOf(run_->store.loadJobs()), answer == Answer::Yes ? "" : "501");
    }
}

// The rows that a job's delete counted go all together, and only as they were counted: a line of 501-2 changed since
// by another workstation keeps every row of the job, 501-1's lines among them.
TEST_F(ModeSwitches, AJobsRowsChangedSinceItsDeleteCountedThemAllStay) {
    filedAndStored();
    start({});
    const StoredRowsOfJob counted = run_->store.storedRowsOfJob("501");
    ASSERT_EQ(counted.releases, 2);
    ASSERT_EQ(counted.lines, 5);
    const std::string path = barListFilePath("501-2", computer_->shop.settings);
    const auto other = station();
    std::vector<BarlineRecord> lines = other->store.loadBarList(path)->lines;
    lines[1].qty = 7;
    other->store.saveBarLines(path, lines);

    EXPECT_THROW(run_->store.deleteStoredJob("501"), ChangedElsewhere);
    EXPECT_EQ(releaseRows(), twoReleases);
    EXPECT_EQ(lineRows(), "501-1:1=1,501-1:2=2,501-2:1=1,501-2:2=7,501-2:3=3");
}

/// A detailer at the release picker, on a run of the program, who opens one release and leaves it.
class Detailer : public PickedReleases {
public:
    explicit Detailer(Workstation& station) : station_(station) { station.shop.cad.weightCheckOnLeave = false; }

    /// Null where the opening was given up.
    OpenRelease* open(const std::string& release) {
        picks.push_back(release);
        session_.newRelease();
        return session_.release();
    }
    bool leave() { return session_.closeRelease(); }
    std::vector<int> quantities() const { return quantitiesOf(contents_.list.lines()); }

private:
    Workstation& station_;
    TestCad cad_{station_};
    ReleaseContents contents_;
    ReleaseSession session_{contents_, cad_.session, station_, *this};
};

// Line 4 is added to 501-2 in file mode; the rows keep 3. Opened in each mode with the database, the detailer is told
// both counts and the file's time. Yes opens the rows, and the file goes aside into the .DEA; No opens the file's
// lines, and the rows' lines go into the .DEA before the save on leaving writes the file's into them; Cancel opens
// neither and writes nothing. The choice holds after each switch of line 470 or 471. Without the database the file is
// all there is, and nothing is asked.
TEST_F(ModeSwitches, AFileThatDiffersFromItsRowsIsToldAtTheOpeningAndTheSideNotChosenKept) {
    const DateTime filedAt{2026, 12, 30, 17, 20, 0};
    const char* const rowsOfThree = "501-1:1=1,501-1:2=2,501-2:1=1,501-2:2=2,501-2:3=3";
    const char* const rowsOfFour = "501-1:1=1,501-1:2=2,501-2:1=1,501-2:2=2,501-2:3=3,501-2:4=4";
    struct Case {
        Modes mode;
        Answer answer;
        std::vector<int> opened; ///< Nothing where the opening is given up.
        std::vector<int> aside;  ///< Nothing where there is no .DEA.
        std::vector<int> filed;  ///< The .DET after leaving; nothing where there is none.
        const char* rows;        ///< After leaving.
    };
    const std::vector<int> three{1, 2, 3}, four{1, 2, 3, 4}, none;
    const std::vector<Case> cases{
        {{}, Answer::Yes, three, four, none, rowsOfThree},
        {{.filesRead = true}, Answer::Yes, three, four, none, rowsOfThree},
        {{.bothWritten = true}, Answer::Yes, three, four, three, rowsOfThree},
        {{.bothWritten = true, .filesRead = true}, Answer::Yes, three, four, three, rowsOfThree},
        {{}, Answer::No, four, three, four, rowsOfFour},
        {{.filesRead = true}, Answer::No, four, three, four, rowsOfFour},
        {{.bothWritten = true}, Answer::No, four, three, four, rowsOfFour},
        {{.bothWritten = true, .filesRead = true}, Answer::No, four, three, four, rowsOfFour},
        {{}, Answer::Cancel, none, none, four, rowsOfThree},
        {{.bothWritten = true, .filesRead = true}, Answer::Cancel, none, none, four, rowsOfThree},
        {{.database = false}, Answer::Ok, four, none, four, rowsOfThree},
        {{.bothWritten = true, .filesRead = true, .heldOff = true}, Answer::Ok, four, none, four, rowsOfThree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.mode) + " " + testing::PrintToString(static_cast<int>(c.answer)));
        job501OnANewComputer();
        const std::string path = barListFilePath("501-2", computer_->shop.settings);
        const std::string aside = withExtension(path, asideExtension);
        BarListHeader header = computer_->store.loadBarList(path)->header;
        computer_->store.saveBarList(path, header, numbered(countingLines(4)));
        computer_->disk.put(path, computer_->disk.read(path), filedAt);
        const std::string releasesBefore = releaseRows();

        start(c.mode);
        ScriptedPrompter& prompter = computer_->prompter;
        if (c.mode.inUse()) prompter.answer("Its File Differs", c.answer);
        if (!c.opened.empty()) {
            prompter.type("Text Height", "4").type("Width Scale Factor", "1");
            prompter.answer("Browse for Prototype", Answer::No);
        }
        Detailer detailer(run_->workstation);
        const bool opened = detailer.open("501-2") != nullptr;
        EXPECT_EQ(std::ranges::any_of(prompter.questions,
                                      [](const Question& question) {
                                          return question.text.starts_with(
                                              "The database holds 3 lines of Release 501-2, and its file 501-2.DET "
                                              "holds 4 lines, saved Wednesday, Dec 30 2026 05:20 PM.");
                                      }),
                  c.mode.inUse());
        ASSERT_EQ(opened, !c.opened.empty());
        EXPECT_EQ(lineRows(), rowsOfThree);
        const auto linesIn = [&](const std::string& file) {
            return fileIsThere(file, computer_->disk) ? quantitiesOf(computer_->store.loadBarList(file)->lines) : none;
        };
        EXPECT_EQ(linesIn(aside), c.aside);
        if (opened) {
            EXPECT_EQ(detailer.quantities(), c.opened);
            ASSERT_TRUE(detailer.leave());
        }
        EXPECT_EQ(linesIn(path), c.filed);
        EXPECT_EQ(lineRows(), c.rows);
        EXPECT_EQ(releaseRows(), releasesBefore);
        if (!opened || !c.mode.inUse()) continue;
        // The choice holds: the file and the rows agree, or the file is aside, in every mode that one switch makes.
        for (const Modes& after : withEachSwitch(c.mode)) {
            if (!after.inUse()) continue;
            SCOPED_TRACE("then " + testing::PrintToString(after));
            start(after);
            const std::optional<StoredBarList> read = run_->store.loadBarList(path);
            ASSERT_TRUE(read);
            EXPECT_FALSE(run_->store.listApartFromFile(path, *read));
            EXPECT_EQ(quantitiesOf(read->lines), c.answer == Answer::Yes ? three : four);
        }
    }
}

// 501-2, opened once, gets line 4 in file mode. An opening with the database that the detailer gives up after the
// file or the rows are chosen, at the release's text height, writes nothing: the file and its aside stay as they were,
// and the next opening asks again and opens the side then chosen.
TEST_F(ModeSwitches, AnOpeningGivenUpAfterItsChoiceWritesNothingAndAsksAgain) {
    for (const Answer chosen : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(chosen == Answer::Yes ? "Yes" : "No");
        job501OnANewComputer();
        const std::string path = barListFilePath("501-2", computer_->shop.settings);
        const std::string aside = withExtension(path, asideExtension);
        ScriptedPrompter& prompter = computer_->prompter;
        const auto linesIn = [&](const std::string& file) {
            return fileIsThere(file, computer_->disk) ? quantitiesOf(computer_->store.loadBarList(file)->lines)
                                                      : std::vector<int>{};
        };
        computer_->disk.today = {2027, 1, 2, 9, 30, 0};
        start({});
        prompter.type("Text Height", "4").type("Width Scale Factor", "1").answer("Browse for Prototype", Answer::No);
        {
            Detailer detailer(run_->workstation);
            ASSERT_NE(detailer.open("501-2"), nullptr);
            ASSERT_TRUE(detailer.leave());
        }
        computer_->disk.today = {2027, 1, 3, 8, 0, 0};
        start({.database = false});
        computer_->store.saveBarLines(path, numbered(countingLines(4)));
        ASSERT_EQ(linesIn(path), (std::vector<int>{1, 2, 3, 4}));
        // As the first opening found the file agreeing with the rows.
        ASSERT_EQ(linesIn(aside), (std::vector<int>{1, 2, 3}));

        computer_->disk.today = {2027, 1, 4, 8, 0, 0};
        start({});
        prompter.answer("Release 501-2: Its File Differs", chosen).type("Text Height", std::nullopt);
        {
            Detailer detailer(run_->workstation);
            EXPECT_EQ(detailer.open("501-2"), nullptr);
        }
        EXPECT_EQ(linesIn(path), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(linesIn(aside), (std::vector<int>{1, 2, 3}));

        prompter.answer("Release 501-2: Its File Differs", Answer::No).type("Text Height", "4");
        prompter.type("Width Scale Factor", "1");
        Detailer detailer(run_->workstation);
        ASSERT_NE(detailer.open("501-2"), nullptr);
        EXPECT_EQ(detailer.quantities(), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_TRUE(detailer.leave());
    }
}

// A release that only the release file lists, with no file of its own: its lines held by the database without its
// row, as an older delete left 501-2, or none. With the files read, it opens with what the database holds, and writes
// nothing over lines held until it is left, when it gets its row. Refused, as its job is held by another workstation,
// the opening writes nothing, not even the first detailing file of a release without lines.
TEST_F(ModeSwitches, AReleaseThatOnlyItsJobsFileListsOpensWithWhatTheDatabaseHoldsAndARefusalWritesNothing) {
    for (const Modes& mode : {Modes{.filesRead = true}, Modes{.bothWritten = true, .filesRead = true}}) {
        for (const bool linesStored : {true, false}) {
            for (const bool jobHeld : {true, false}) {
                SCOPED_TRACE(testing::PrintToString(mode) + (linesStored ? " lines stored" : " no lines") +
                             (jobHeld ? ", job held" : ""));
                newComputer();
                server().sql("TRUNCATE Filelocks;");
                filedAndStored();
                server().sql("DELETE FROM Releases WHERE releasenumber = '501-2';");
                if (!linesStored) server().sql("DELETE FROM Barlines WHERE releasenumber = '501-2';");
                computer_->disk.remove(barListFilePath("501-2", computer_->shop.settings));
                const std::string linesBefore = lineRows();
                start(mode);
                computer_->shop.cad.jobLocking = true;
                const auto other = station();
                const std::optional<FileLock> held =
                    jobHeld ? FileLock::onJob("501", other->store) : std::optional<FileLock>();
                if (!jobHeld)
                    computer_->prompter.type("Text Height", "4")
                        .type("Width Scale Factor", "1")
                        .answer("Browse for Prototype", Answer::No);
                Detailer detailer(run_->workstation);
                const bool opened = detailer.open("501-2") != nullptr;
                ASSERT_EQ(opened, !jobHeld);
                EXPECT_EQ(computer_->prompter.told("Job 501 Is In Use"), jobHeld);
                // A first detailing file, made where the database holds no lines, gives the release its row.
                EXPECT_EQ(releaseRows(), opened && !linesStored ? twoReleases : "501 1 501-1 FOOTINGS");
                EXPECT_EQ(lineRows(), linesBefore);
                if (!opened) {
                    EXPECT_FALSE(fileIsThere(barListFilePath("501-2", computer_->shop.settings), computer_->disk));
                    continue;
                }
                EXPECT_EQ(detailer.quantities(), linesStored ? (std::vector<int>{1, 2, 3}) : std::vector<int>{0});
                ASSERT_TRUE(detailer.leave());
                EXPECT_EQ(releaseRows(), twoReleases);
                EXPECT_EQ(lineRows(), linesBefore);
            }
        }
    }
}

// With the database off, 501-2's usage and third note are changed in the job's release file, and job 501's name in the
// job master, a day after the rows were written. The next opening of the list in each mode of the database names what
// differs, with the file's time: Yes keeps the rows, sets the file aside as it stood, and puts the rows' values in
// the place of the line in the file; No writes the file's line into the rows and keeps the rows in the file aside;
// Cancel, offered for the releases alone, writes nothing. Since the rows were written with the file, the side of the
// rows is the file as it was before the change, byte for byte: the file after a Yes, the aside after a No. Once
// answered, nothing is asked again until the file changes.
TEST_F(ModeSwitches, AJobsOrReleasesLineChangedInItsFileIsToldAndTheSideNotChosenKept) {
    struct Case {
        bool jobs;
        Answer answer;
    };
    const std::vector<Case> cases{
        {false, Answer::Yes}, {false, Answer::No}, {false, Answer::Cancel}, {true, Answer::Yes}, {true, Answer::No}};
    for (const Modes& mode : everyMode()) {
        if (!mode.inUse()) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::PrintToString(mode) + (c.jobs ? " jobs " : " releases ") +
                         std::to_string(static_cast<int>(c.answer)));
            job501OnANewComputer();
            const std::string file = c.jobs ? jobMasterPath(computer_->shop.settings.dataDrive, ProgramMode::Detailing)
                                            : releaseFilePath("501", computer_->shop.settings);
            // The rows' side: the file as the rows were written with it, but for 501-2's third note, which the rows
            // hold empty, and which the file had never been given: 15 blanks where it had NULs.
            std::string rowsSide = computer_->disk.read(file);
            if (!c.jobs)
                rowsSide.replace(recordSize<ReleaseRecord> + offsetOf(&ReleaseRecord::note) + 2 * 15, 15,
                                 std::string(15, ' '));
            computer_->disk.today = {2027, 1, 2, 9, 30, 0};
            std::vector<ReleaseRecord> filed = computer_->store.loadReleases("501");
            filed[1].materialUsage = "WALLS EAST";
            filed[1].note[2] = "ELEV 2";
            computer_->store.saveReleases("501", filed);
            computer_->store.saveJobs(std::vector{jobNumbered("501", "PIER EAST")});
            const std::string aside = withExtension(file, c.jobs ? ".JBA" : ".REA");
            const std::string before = computer_->disk.read(file);
            // As the writes of lines 470 and 471 left it, a day older than the file.
            const std::string asideBefore = computer_->disk.read(aside);
            computer_->disk.today = {2027, 1, 3, 8, 0, 0};

            start(mode);
            computer_->prompter.answer(
                c.jobs ? "Job Master: Its File Differs" : "Releases of Job 501: Their File Differs", c.answer);
            const auto settle = [&] {
                if (c.jobs) {
                    settleJobsApartFromFile(run_->workstation);
                    return true;
                }
                return settleReleasesApartFromFile("501", run_->workstation);
            };
            EXPECT_EQ(settle(), c.answer != Answer::Cancel);
            ASSERT_EQ(computer_->prompter.questions.size(), 1u);
            const std::string& asked = computer_->prompter.questions.back().text;
            EXPECT_TRUE(contains(asked, c.jobs
                                            ? "The database's rows of 1 job differ from their lines in the job master "
                                              "JOBMAS.TXT, saved Saturday, Jan 2 2027 09:30 AM:\n\nJob 501: Job Name\n"
                                            : "The database's rows of 1 release of job 501 differ from their lines in "
                                              "its release file 501.REL, saved Saturday, Jan 2 2027 09:30 AM:\n\n"
                                              "Release 501-2: Material Usage, Note # 3\n"))
                << asked;

            const bool fileChosen = c.answer == Answer::No;
            EXPECT_EQ(jobRows(), fileChosen && c.jobs ? "501 PIER EAST" : "501 PIER");
            EXPECT_EQ(releaseRows(),
                      fileChosen && !c.jobs ? "501 1 501-1 FOOTINGS,501 2 501-2 WALLS EAST" : twoReleases);
            if (c.answer == Answer::Cancel) {
                EXPECT_EQ(computer_->disk.read(aside), asideBefore);
                EXPECT_LT(computer_->disk.info(aside)->modified, computer_->disk.info(file)->modified);
                continue;
            }
            ASSERT_TRUE(fileIsThere(aside, computer_->disk));
            EXPECT_EQ(computer_->disk.read(aside), fileChosen ? rowsSide : before);
            if (!fileChosen) {
                EXPECT_EQ(computer_->disk.read(file), rowsSide);
            }
            const std::string usage = run_->store.loadReleases("501")[1].materialUsage.trimmed();
            EXPECT_EQ(usage, fileChosen && !c.jobs ? "WALLS EAST" : "WALLS");
            EXPECT_TRUE(settle());
            EXPECT_EQ(computer_->prompter.questions.size(), 1u);
        }
    }
}

// With line 471 the lists hold what only their files list as well: job 502 in the job master, 501-3 in job 501's
// release file. A No at the opening, which takes the file's line of 501-2 (or of job 501) into the rows, keeps them
// listed, in the rows and the files, as a save of the screen would; it took them out of the files.
TEST_F(ModeSwitches, ANoAtTheOpeningKeepsWhatOnlyTheFileLists) {
    for (const Modes& mode : {Modes{.filesRead = true}, Modes{.bothWritten = true, .filesRead = true}}) {
        for (const bool jobs : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(mode) + (jobs ? " jobs" : " releases"));
            job501OnANewComputer();
            computer_->disk.today = {2027, 1, 2, 9, 30, 0};
            if (jobs) {
                computer_->store.saveJobs(std::vector{jobNumbered("501", "PIER EAST"), jobNumbered("502", "DOCK")});
            } else {
                std::vector<ReleaseRecord> filed = computer_->store.loadReleases("501");
                filed[1].materialUsage = "WALLS EAST";
                filed.resize(3);
                filed[2].releaseNumber = "501-3";
                computer_->store.saveReleases("501", filed);
            }
            computer_->disk.today = {2027, 1, 3, 8, 0, 0};
            start(mode);
            if (jobs) {
                computer_->prompter.answer("Job Master: Its File Differs", Answer::No);
                settleJobsApartFromFile(run_->workstation);
            } else {
                computer_->prompter.answer("Releases of Job 501: Their File Differs", Answer::No);
                EXPECT_TRUE(settleReleasesApartFromFile("501", run_->workstation));
            }
            const std::string listed = jobs ? "501,502" : "501-1,501-2,501-3";
            const auto listOf = [&](DataStore& store) {
                return jobs ? numbersOf(store.loadJobs()) : releaseNumbersOf(store.loadReleases("501"));
            };
            EXPECT_EQ(listOf(computer_->store), listed);
            EXPECT_EQ(listOf(run_->store), listed);
            EXPECT_EQ(jobs ? jobRows() : releaseRows(),
                      jobs ? "501 PIER EAST,502 DOCK" : "501 1 501-1 FOOTINGS,501 2 501-2 WALLS EAST,501 3 501-3 ");
        }
    }
}

// In each mode of the database that does not write the files, 501-2's usage and job 501's name are changed in their
// rows alone, after the job master and the release file were written with the rows by lines 470 and 471: with
// the lists opened before the change, which found them agreeing, or not; and where 501-1 is then removed, which takes
// its line from the release file and leaves 501-2's older one as it was. The next opening asks nothing, as neither
// file has changed since the mode wrote or read it; once 501-2's line is changed in the file with the database off,
// the releases are asked of.
TEST_F(ModeSwitches, ARowChangedWhereTheFilesAreNotWrittenAsksNothingUntilTheFileChanges) {
    struct Case {
        bool openedFirst;
        bool oneRemoved;
    };
    for (const Modes& mode : {Modes{}, Modes{.filesRead = true}}) {
        for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
            SCOPED_TRACE(testing::PrintToString(mode) + (c.openedFirst ? " opened first" : "") +
                         (c.oneRemoved ? " 501-1 removed" : ""));
            job501OnANewComputer();
            const auto changed = [&](const char* release, const auto& change) {
                std::vector<ReleaseRecord> releases = run_->store.loadReleases("501");
                for (ReleaseRecord& each : releases)
                    if (each.releaseNumber.trimmed() == release) change(each);
                run_->store.saveReleases("501", releases);
            };
            const auto settled = [&] {
                settleJobsApartFromFile(run_->workstation);
                return settleReleasesApartFromFile("501", run_->workstation);
            };
            computer_->disk.today = {2027, 1, 2, 9, 30, 0};
            start(mode);
            if (c.openedFirst) {
                EXPECT_TRUE(settled());
            }
            changed("501-2", [](ReleaseRecord& release) { release.materialUsage = "WALLS EAST"; });
            static_cast<void>(run_->store.loadJobs());
            run_->store.saveJobs(std::vector{jobNumbered("501", "PIER EAST")});
            if (c.oneRemoved) {
                computer_->prompter.answer("The database holds 2 lines of its bar list", Answer::Yes);
                ReleaseList list = releasesScreen();
                ASSERT_EQ(typeNumber(list, 1, ""), ReleaseNumberOutcome::Deleted);
                computer_->prompter.questions.clear();
            }

            computer_->disk.today = {2027, 1, 3, 8, 0, 0};
            start(mode);
            EXPECT_TRUE(settled());
            EXPECT_TRUE(computer_->prompter.questions.empty());
            EXPECT_EQ(releaseRows(),
                      c.oneRemoved ? "501 2 501-2 WALLS EAST" : "501 1 501-1 FOOTINGS,501 2 501-2 WALLS EAST");
            EXPECT_EQ(jobRows(), "501 PIER EAST");
            const std::string filed = computer_->disk.read(releaseFilePath("501", computer_->shop.settings));
            EXPECT_EQ(contains(filed, "501-1"), !c.oneRemoved);
            EXPECT_FALSE(contains(filed, "WALLS EAST"));

            computer_->disk.today = {2027, 1, 4, 8, 0, 0};
            start({.database = false});
            changed("501-2", [](ReleaseRecord& release) { release.note[0] = "ELEV 3"; });
            start(mode);
            computer_->prompter.answer("Releases of Job 501: Their File Differs", Answer::Yes);
            EXPECT_TRUE(settled());
            ASSERT_EQ(computer_->prompter.questions.size(), 1u);
            EXPECT_TRUE(contains(computer_->prompter.questions[0].text, "Release 501-2: Material Usage, Note"));
        }
    }
}

// In each mode of the database that does not write the files, 501-2's detailing file, written with its rows by lines
// 470 and 471, is opened and found agreeing with them; its rows then change, as a save of the mode leaves them. The
// next opening asks nothing and opens the rows, as nobody has changed the file since; once the file is changed with
// the database off, the opening asks again.
TEST_F(ModeSwitches, ABarListFileNobodyChangedIsNotAskedOfOnceItsRowsChange) {
    for (const Modes& mode : {Modes{}, Modes{.filesRead = true}}) {
        SCOPED_TRACE(testing::PrintToString(mode));
        job501OnANewComputer();
        const std::string path = barListFilePath("501-2", computer_->shop.settings);
        bool drawn = false; // The first opening makes the release's drawing.
        const auto opened = [&](std::optional<Answer> asked) {
            ScriptedPrompter& prompter = computer_->prompter;
            if (asked) prompter.answer("Release 501-2: Its File Differs", *asked);
            prompter.type("Text Height", "4").type("Width Scale Factor", "1");
            if (!std::exchange(drawn, true)) prompter.answer("Browse for Prototype", Answer::No);
            Detailer detailer(run_->workstation);
            EXPECT_NE(detailer.open("501-2"), nullptr);
            const std::vector<int> quantities = detailer.quantities();
            EXPECT_TRUE(detailer.leave());
            return quantities;
        };
        computer_->disk.today = {2027, 1, 2, 9, 30, 0};
        start(mode);
        EXPECT_EQ(opened(std::nullopt), (std::vector<int>{1, 2, 3}));
        run_->store.saveBarLines(path, numbered(countingLines(4)));

        computer_->disk.today = {2027, 1, 3, 8, 0, 0};
        start(mode);
        EXPECT_EQ(opened(std::nullopt), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(quantitiesOf(computer_->store.loadBarList(path)->lines), (std::vector<int>{1, 2, 3}));

        computer_->disk.today = {2027, 1, 4, 8, 0, 0};
        start({.database = false});
        computer_->store.saveBarLines(path, numbered(countingLines(5)));
        computer_->disk.today = {2027, 1, 5, 8, 0, 0};
        start(mode);
        EXPECT_EQ(opened(Answer::No), (std::vector<int>{1, 2, 3, 4, 5}));
    }
}

// Job 501's release file, or its job master, cannot be read when its list is opened. In each mode of the database that
// does not read the files the opening says so and opens the rows, and neither that nor a save of the list writes
// anything over the file or beside it; where the mode reads the files, their failure is the list's.
TEST_F(ModeSwitches, AJobsOrReleasesFileThatCannotBeReadIsToldAndNotWrittenOver) {
    for (const Modes& mode : everyMode()) {
        if (!mode.inUse()) continue;
        for (const bool jobs : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(mode) + (jobs ? " jobs" : " releases"));
            job501OnANewComputer();
            const std::string file = jobs ? jobMasterPath(computer_->shop.settings.dataDrive, ProgramMode::Detailing)
                                          : releaseFilePath("501", computer_->shop.settings);
            const std::string before = computer_->disk.read(file);
            const std::string aside = withExtension(file, jobs ? ".JBA" : ".REA");
            const std::optional<FileInfo> asideBefore = computer_->disk.info(aside);
            computer_->disk.today = {2027, 1, 3, 8, 0, 0};
            start(mode);
            const std::string name = fileNamePart(file);
            computer_->disk.fails = [&](std::string_view operation, const std::string& path) {
                return operation == "read" && path.ends_with(name);
            };
            const auto settle = [&] {
                if (!jobs) return settleReleasesApartFromFile("501", run_->workstation);
                settleJobsApartFromFile(run_->workstation);
                return true;
            };
            if (mode.filesRead) {
                EXPECT_THROW(settle(), Error);
                continue;
            }
            EXPECT_TRUE(settle());
            EXPECT_TRUE(computer_->prompter.questions.empty());
            ASSERT_EQ(computer_->prompter.messages.size(), 1u);
            const Message& told = computer_->prompter.messages[0];
            EXPECT_EQ(told.title,
                      jobs ? "Job Master: Its File Cannot Be Read" : "Releases of Job 501: Their File Cannot Be Read");
            EXPECT_EQ(told.text, jobs ? "The database's rows of the jobs cannot be set beside their lines in the job "
                                        "master JOBMAS.TXT, which cannot be read: the disk failed.\n\nThey open as "
                                        "the database holds them, and nothing is written over the file."
                                      : "The database's rows of the releases of job 501 cannot be set beside their "
                                        "lines in its release file 501.REL, which cannot be read: the disk failed."
                                        "\n\nThey open as the database holds them, and nothing is written over the "
                                        "file.");
            // A save that would write the file, as one that removes a release does in every mode, reads it first,
            // and fails.
            try {
                if (jobs) {
                    static_cast<void>(run_->store.loadJobs());
                    run_->store.saveJobs(std::vector{jobNumbered("501", "PIER EAST")});
                } else {
                    std::vector<ReleaseRecord> releases = run_->store.loadReleases("501");
                    releases.pop_back();
                    run_->store.saveReleases("501", releases);
                }
            } catch (const Error&) {
            }
            computer_->disk.fails = nullptr;
            EXPECT_EQ(computer_->disk.read(file), before);
            const std::optional<FileInfo> asideAfter = computer_->disk.info(aside);
            ASSERT_EQ(asideAfter.has_value(), asideBefore.has_value());
            if (asideBefore) {
                EXPECT_EQ(asideAfter->modified, asideBefore->modified);
            }
        }
    }
}

// 501-2, which only the job's release file lists, has lines in the database that this workstation has not read. A
// save of its list over them is refused, and writes nothing: not even the row of Releases that the save of a release
// that only the files list gives it first.
TEST_F(ModeSwitches, ASaveRefusedOverLinesNeverReadLeavesTheReleaseWithoutARow) {
    for (const Modes& mode : {Modes{.filesRead = true}, Modes{.bothWritten = true, .filesRead = true}}) {
        SCOPED_TRACE(testing::PrintToString(mode));
        job501OnANewComputer();
        server().sql("DELETE FROM Releases WHERE releasenumber = '501-2';");
        start(mode);
        const std::string path = barListFilePath("501-2", computer_->shop.settings);
        BarListHeader header = headerOfRelease("501-2", "WALLS");
        header.job = jobNumbered("501", "PIER");
        std::vector<BarlineRecord> lines = numbered(countingLines(1));
        lines[0].qty = 9;
        EXPECT_THAT([&] { run_->store.saveBarList(path, header, lines); },
                    ThrowsMessage<ChangedElsewhere>(
                        HasSubstr("the database holds lines 1, 2 and 3 as this workstation has not read them")));
        EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS");
        EXPECT_EQ(lineRows(), linesOfTwo);
    }
}

// 501-2 is renamed 501-5 on the releases screen in each mode, which is then left: in database mode its rows of
// Barlines take the new number with its row of Releases, and its bar-list file's header takes it in every mode, so
// that it opens as 501-5 with its lines whichever of the files and the rows are read, and so it stays after each
// switch.
TEST_F(ModeSwitches, ARenamedReleaseKeepsItsLinesInEveryMode) {
    for (const Modes& mode : everyMode()) {
        SCOPED_TRACE(testing::PrintToString(mode));
        job501OnANewComputer();
        // 501-2's list as an opening set it aside, beside its file. Renamed back to a .DET to take up the side not
        // chosen, it is to open as 501-5. The release record stands at 2000 of its header: the number at 2638, in
        // the field of 12 characters after 638 bytes of other fields, and at 2000, in the older field of 8, left empty
        // here, which a new number fills as well. A header written again says the release's weight after QUENRAX,
        // as "   WT = " and the figure, here 0, padded with 10 blanks.
        const std::string aside = withExtension(barListFilePath("501-2", computer_->shop.settings), ".DEA");
        computer_->disk.copy(barListFilePath("501-2", computer_->shop.settings), aside);
        std::string renamedAside = computer_->disk.read(aside);
        ASSERT_EQ(renamedAside.substr(2000, 8) + "|" + renamedAside.substr(2638, 12),
                  std::string(8, '\0') + "|501-2       ");
        renamedAside.replace(7, 19, "   WT = 0          ");
        renamedAside.replace(2000, 8, "501-5   ");
        renamedAside.replace(2638, 12, "501-5       ");
        start(mode);
        computer_->prompter.answer("Rename Release 501-2 to 501-5", Answer::Yes);
        ReleaseList list = releasesScreen();
        ASSERT_EQ(typeNumber(list, 2, "501-5"), ReleaseNumberOutcome::Stored);
        list.saveRelList();
        list.updateRelInfo();
        EXPECT_FALSE(computer_->disk.has(aside));
        EXPECT_EQ(computer_->disk.read(withExtension(barListFilePath("501-5", computer_->shop.settings), ".DEA")),
                  renamedAside);

        EXPECT_EQ(releaseRows(), mode.inUse() ? "501 1 501-1 FOOTINGS,501 2 501-5 WALLS" : twoReleases);
        EXPECT_EQ(lineRows(), mode.inUse() ? "501-1:1=1,501-1:2=2,501-5:1=1,501-5:2=2,501-5:3=3" : linesOfTwo);
        const std::optional<StoredBarList> renamed =
            run_->store.loadBarList(barListFilePath("501-5", computer_->shop.settings));
        ASSERT_TRUE(renamed);
        EXPECT_EQ(quantitiesOf(renamed->lines), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(releaseNumbersOf(run_->store.loadReleases("501")), "501-1,501-5");
        // The files' older, shorter field of the number, which other readers of them take, follows it.
        FileStore files{computer_->shop, computer_->disk, computer_->prompter, computer_->clock};
        const std::optional<BarListHeader> header =
            files.loadBarListHeader(barListFilePath("501-5", computer_->shop.settings));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->release.oldReleaseNumber.trimmed(), "501-5");
        const std::vector<ReleaseRecord> filed = files.loadReleases("501");
        ASSERT_EQ(filed.size(), 2U);
        EXPECT_EQ(filed[1].oldReleaseNumber.trimmed(), "501-5");
        for (const Modes& after : withEachSwitch(mode)) {
            SCOPED_TRACE("then " + testing::PrintToString(after));
            start(after);
            settleEveryDeleteWithoutRows(run_->workstation);
            const std::vector<ReleaseRecord> releases = run_->store.loadReleases("501");
            EXPECT_EQ(releaseNumbersOf(releases), "501-1,501-5");
            EXPECT_EQ(
                std::ranges::count_if(releases, [](const ReleaseRecord& each) { return each.releaseNumber.blank(); }),
                0);
            const std::optional<StoredBarList> lines =
                run_->store.loadBarList(barListFilePath("501-5", computer_->shop.settings));
            ASSERT_TRUE(lines);
            EXPECT_EQ(quantitiesOf(lines->lines), (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(lines->header.release.releaseNumber.trimmed(), "501-5");
        }
    }
}

// 501-2, whose production list has a line as well, is renamed 501-5 with the database off: its rows keep the old
// number, and its job notes the rename. The next start in each mode of the database gives its row of Releases and
// the lines of both its lists the new number, so that it is listed and opens as 501-5 alone, and the note goes.
TEST_F(ModeSwitches, ARenameMadeWithoutTheDatabaseGivesItsRowsTheNewNumberAtTheNextStart) {
    for (const Modes& mode : everyMode()) {
        if (!mode.inUse()) continue;
        SCOPED_TRACE(testing::PrintToString(mode));
        job501OnANewComputer(true);
        const std::string before = releaseRows() + " " + lineRows();
        start({.database = false});
        computer_->prompter.answer("Rename Release 501-2 to 501-5", Answer::Yes);
        ReleaseList list = releasesScreen();
        ASSERT_EQ(typeNumber(list, 2, "501-5"), ReleaseNumberOutcome::Stored);
        list.saveRelList();
        const std::string note = dataFolder(computer_->shop.settings, "REL") + "501.DRL";
        EXPECT_EQ(computer_->disk.read(note), "501-2 501-5\r\n");
        EXPECT_EQ(releaseRows() + " " + lineRows(), before);

        start(mode);
        settleEveryDeleteWithoutRows(run_->workstation);
        EXPECT_FALSE(fileIsThere(note, computer_->disk));
        EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS,501 2 501-5 WALLS");
        EXPECT_EQ(value("SELECT count(*) FROM Barlines WHERE releasenumber = '501-5' AND bardetest = 1"), "3");
        EXPECT_EQ(value("SELECT count(*) FROM Barlines WHERE releasenumber = '501-5' AND bardetest = 0"), "1");
        EXPECT_EQ(value("SELECT count(*) FROM Barlines WHERE releasenumber = '501-2'"), "0");
        EXPECT_EQ(releaseNumbersOf(run_->store.loadReleases("501")), "501-1,501-5");
        const std::optional<StoredBarList> renamed =
            run_->store.loadBarList(barListFilePath("501-5", computer_->shop.settings));
        ASSERT_TRUE(renamed);
        EXPECT_EQ(quantitiesOf(renamed->lines), (std::vector<int>{1, 2, 3}));
    }
}

// What the opening of job 501's releases makes of renames and deletes noted with the database off, in their order:
// two renames in a row end under the last number; a rename and then a delete of the new number come to the delete's
// question; a delete and then a rename to the deleted number ask of the deleted release's rows, whose number the
// renamed files have, before the rename's rows take it; rows that stand under the new number already keep the old
// one, which is told.
TEST_F(ModeSwitches, RenamesNotedWithoutTheDatabaseAreCarriedOutInTheirOrder) {
    struct Typed {
        int line;
        const char* number; ///< "" deletes.
    };
    struct Case {
        const char* name;
        std::vector<Typed> typed; ///< On the releases screen, one after the other.
        const char* sql;          ///< Run on the server before the opening, in database mode.
        const char* asked;        ///< The delete's question, answered Yes; empty for none.
        const char* releases;     ///< The rows of Releases after the opening.
        const char* lines;        ///< The rows of Barlines after it.
        const char* told;         ///< Empty for nothing.
    };
    const std::string deleted = "Release {} was deleted while the database was not in use, and the database still "
                                "holds its row of Releases and 3 lines of its bar list.";
    const std::string deletedFive = fmt::format(fmt::runtime(deleted), "501-5");
    const std::string deletedTwo = fmt::format(fmt::runtime(deleted), "501-2");
    const std::vector<Case> cases{
        {"two renames",
         {{2, "501-5"}, {2, "501-7"}},
         "",
         "",
         "501 1 501-1 FOOTINGS,501 2 501-7 WALLS",
         "501-1:1=1,501-1:2=2,501-7:1=1,501-7:2=2,501-7:3=3",
         ""},
        {"renamed, then deleted",
         {{2, "501-5"}, {2, ""}},
         "",
         deletedFive.c_str(),
         "501 1 501-1 FOOTINGS",
         "501-1:1=1,501-1:2=2",
         ""},
        {"deleted, then its number given by a rename",
         {{2, ""}, {1, "501-2"}},
         "",
         deletedTwo.c_str(),
         "501 1 501-2 FOOTINGS",
         "501-2:1=1,501-2:2=2",
         ""},
        {"number taken",
         {{2, "501-5"}},
         "INSERT INTO Barlines (bardetest, backupnumber, releasenumber, line, qty) VALUES (1, 0, '501-5', 1, 5);",
         "",
         twoReleases,
         "501-1:1=1,501-1:2=2,501-2:1=1,501-2:2=2,501-2:3=3,501-5:1=5",
         "Release 501-2 was renamed 501-5 while the database was not in use, but the database holds rows of a release "
         "501-5 already. So what it holds of 501-2 keeps that number, and lists 501-2 again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job501OnANewComputer();
        start({.database = false});
        for (const Typed& typed : c.typed) {
            computer_->prompter.answer(*typed.number == '\0' ? "Delete Release" : "Rename Release", Answer::Yes);
            ReleaseList list = releasesScreen();
            ASSERT_NE(typeNumber(list, typed.line, typed.number), ReleaseNumberOutcome::Refused);
            list.saveRelList();
        }
        if (*c.sql != '\0') server().sql(c.sql);
        start({});
        if (*c.asked != '\0') computer_->prompter.answer(c.asked, Answer::Yes);
        const std::size_t askedBefore = computer_->prompter.questions.size();
        settleDeletesWithoutRows("501", run_->workstation);
        EXPECT_EQ(computer_->prompter.questions.size() - askedBefore, *c.asked != '\0' ? 1u : 0u);
        EXPECT_EQ(releaseRows(), c.releases);
        EXPECT_EQ(lineRows(), c.lines);
        EXPECT_EQ(computer_->prompter.told("but the database holds rows of a release"), *c.told != '\0');
        if (*c.told != '\0') {
            EXPECT_TRUE(computer_->prompter.told(c.told));
        }
        EXPECT_FALSE(fileIsThere(dataFolder(computer_->shop.settings, "REL") + "501.DRL", computer_->disk));
    }

    SCOPED_TRACE("refused by the server");
    job501OnANewComputer();
    start({.database = false});
    computer_->prompter.answer("Rename Release 501-2 to 501-5", Answer::Yes);
    ReleaseList list = releasesScreen();
    ASSERT_EQ(typeNumber(list, 2, "501-5"), ReleaseNumberOutcome::Stored);
    list.saveRelList();
    server().sql(refusing("refuse_rename", "BEFORE UPDATE ON Barlines FOR EACH ROW"));
    const std::string before = releaseRows() + " " + lineRows();
    start({});
    computer_->prompter.answer("Continue anyway?", Answer::No);
    EXPECT_THROW(settleDeletesWithoutRows("501", run_->workstation), Error);
    server().sql(refusingNoMore("refuse_rename", "Barlines"));
    EXPECT_EQ(releaseRows() + " " + lineRows(), before);
    const std::string note = dataFolder(computer_->shop.settings, "REL") + "501.DRL";
    EXPECT_EQ(computer_->disk.read(note), "501-2 501-5\r\n");
    settleDeletesWithoutRows("501", run_->workstation);
    EXPECT_EQ(releaseRows(), "501 1 501-1 FOOTINGS,501 2 501-5 WALLS");
    EXPECT_FALSE(fileIsThere(note, computer_->disk));
}

// 501-2's production list has a row as well, which another program of the suite wrote. A rename gives the lines of
// both lists and its row of Releases the new number in one step, or none of them: where the server refuses the
// production list's row, or the row of Releases (and would refuse the lines' way back to the old number as well), or
// another workstation has changed the job's releases since the screen read them, the release keeps its old number in
// its rows, its files and its job's release file, and the refusal is told.
TEST_F(ModeSwitches, ARenameIsOneStepOfItsRowAndTheLinesOfBothLists) {
    struct Case {
        const char* name;
        std::string sql;  ///< Run on the server once the releases screen has read the job's releases.
        std::string undo; ///< What lets the rename through.
        const char* told; ///< What the refusal says, in part.
    };
    const std::vector<Case> cases{
        {"production list refused",
         refusing("refuse", "BEFORE UPDATE ON Barlines FOR EACH ROW WHEN (OLD.bardetest = 0)"),
         refusingNoMore("refuse", "Barlines"), "refused"},
        {"row of Releases refused, and the lines' way back",
         refusing("refuse", "BEFORE INSERT ON Releases FOR EACH ROW") +
             "CREATE TRIGGER refuse_back BEFORE UPDATE ON Barlines FOR EACH ROW WHEN (NEW.releasenumber = '501-2') "
             "EXECUTE FUNCTION refuse();",
         "DROP TRIGGER refuse_back ON Barlines; " + refusingNoMore("refuse", "Releases"), "refused"},
        {"changed by another workstation", "UPDATE Releases SET materialusage = 'PIERS' WHERE releasenumber = '501-1';",
         "", "Release 501-1 was changed by another workstation after this one read them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job501OnANewComputer(true);
        start({});
        const auto rename = [this](const std::string& sql, bool fails) {
            computer_->prompter.answer("Rename Release 501-2 to 501-5", Answer::Yes);
            if (fails) computer_->prompter.answer("Continue anyway?", Answer::No);
            ReleaseList list = releasesScreen();
            if (!sql.empty()) server().sql(sql);
            return typeNumber(list, 2, "501-5");
        };
        EXPECT_THAT([&] { rename(c.sql, !c.undo.empty()); }, ThrowsMessage<Error>(HasSubstr(c.told)));
        if (!c.undo.empty()) server().sql(c.undo);
        EXPECT_EQ(releaseRows(), !c.undo.empty() ? twoReleases : "501 1 501-1 PIERS,501 2 501-2 WALLS");
        EXPECT_EQ(lineRows(), "501-1:1=1,501-1:2=2,501-2:1=1,501-2:1=9,501-2:2=2,501-2:3=3");
        EXPECT_TRUE(fileIsThere(barListFilePath("501-2", computer_->shop.settings), computer_->disk));
        EXPECT_FALSE(fileIsThere(barListFilePath("501-5", computer_->shop.settings), computer_->disk));
        EXPECT_EQ(releaseNumbersOf(computer_->store.loadReleases("501")), "501-1,501-2");

        EXPECT_EQ(rename("", false), ReleaseNumberOutcome::Stored);
        EXPECT_EQ(lineRows(), "501-1:1=1,501-1:2=2,501-5:1=1,501-5:1=9,501-5:2=2,501-5:3=3");
        EXPECT_EQ(value("SELECT count(*) FROM Barlines WHERE releasenumber = '501-5' AND bardetest = 0"), "1");
        EXPECT_EQ(value("SELECT releasenumber FROM Releases WHERE line = 2"), "501-5");
    }
}

/// The job tracker's service as far as its delivery dates: 501-1 is to be delivered on January 5, 2027.
class DeliveryDates : public TrackerTransport {
public:
    TrackerReply send(const TrackerRequest& request) override {
        if (request.url.ends_with("users/login")) return {200, R"({"token":"T0K"})", ""};
        if (contains(request.url, "releases/outdated/"))
            return {200, R"([{"jobNo":"501","releaseNo":"501-1","deliveryDate":"2027-01-05"}])", ""};
        return {404, "", ""};
    }
};

// Five commands write a job's releases besides the releases screen: the tracker's delivery dates, the note of an
// exchange file's control code, the release that a selective takeoff adds, Import/Merge listing the release it
// brought in, and renumbering the job. Where 501-2's line was changed in the release file with the database off, each
// asks as the releases screen's opening does, before it writes: Yes keeps the rows and sets the file aside, No
// takes the file's line into the rows; the command's own change goes in either way. Where nothing differs, nothing is
// asked. With line 470 the release file then holds what the rows hold.
TEST_F(ModeSwitches, EveryCommandThatWritesAJobsReleasesAsksWhereTheirFileDiffers) {
    struct Command {
        const char* name;
        std::string job;    ///< Whose releases it leaves.
        std::string effect; ///< The releases as the rows hold them after it, 501-2's usage as {}.
        /// `asked` where the question comes, which says whether the command goes on.
        std::function<void(const std::function<bool()>& asked)> run;
    };
    // Of the computer that each case starts anew.
    const auto prompter = [&]() -> ScriptedPrompter& { return computer_->prompter; };
    const auto settings = [&]() -> Settings& { return computer_->shop.settings; };
    const std::vector<Command> commands{
        {"delivery dates", "501", "501-1 FOOTINGS 01/05/27,501-2 {}",
         [&](const std::function<bool()>& asked) {
             settings().jobTrackerInUse = true;
             settings().jobTrackerUrl = "https://tracker.test/";
             DeliveryDates service;
             JobTracker tracker{run_->workstation, service, {"ann", "secret"}, {}};
             asked();
             tracker.syncDeliveryDates();
         }},
        {"control code note", "501", "501-1 FOOTINGS L1.A,501-2 {}",
         [&](const std::function<bool()>& asked) {
             ReleaseContents open{.job = jobNumbered("501", "PIER")};
             open.release.releaseNumber = "501-1";
             prompter().type("Comment/Address Record # 1", "").type("3B Reference", "");
             prompter().answer("Store this name", Answer::Yes);
             if (asked()) prompter().type("Release note # 1", "L1.A");
             ASSERT_TRUE(asaFileCreate({"AB", "L1.A", "501", "1"}, barListFilePath("501-1", settings()), open,
                                       run_->workstation));
         }},
        {"selective takeoff", "501", "501-1 FOOTINGS,501-2 {},501-3",
         [&](const std::function<bool()>& asked) {
             ReleaseContents open{.job = jobNumbered("501", "PIER")};
             open.release.releaseNumber = "501-1";
             open.list = BarList({tenFootBars(4, "", "3")});
             prompter().answer("Create It?", Answer::Yes).answer("SURE", Answer::Yes);
             prompter().answer("Add 501-3 to your turqoise", Answer::Yes);
             asked();
             detailingSelectiveTakeoff(
                 open, barListFilePath("501-1", settings()), {.detailingFile = "501-3", .value = "3"},
                 [&](std::string_view job) {
                     return settleReleasesApartFromFile(job, run_->workstation, "the takeoff's new releases");
                 },
                 run_->workstation);
         }},
        {"Import/Merge", "501", "501-1 FOOTINGS,501-2 {},501-3 SLABS",
         [&](const std::function<bool()>& asked) {
             BarListHeader header = headerOfRelease("501-3", "SLABS");
             header.job = jobNumbered("501", "PIER");
             computer_->store.saveBarList("E:\\IN\\501-3.DET", header, numbered(countingLines(1)));
             prompter().answer("Browse", Answer::No).type("Drive letter", "e:\\in");
             prompter().answer("to be Imported", Answer::Ok);
             asked();
             prompter().answer("EMPTY", Answer::Yes);
             importAndMergeBarLists(run_->workstation);
         }},
        {"renumbering", "601", "601-1 FOOTINGS,601-2 {}",
         [&](const std::function<bool()>& asked) {
             JobList jobs(run_->store.loadJobs());
             prompter().answer("from 501 to 601", Answer::Yes).answer("SURE you are sure", Answer::Yes);
             asked();
             commitJobCell(jobs, {1, jobNumberField}, "601", ".DXF", run_->workstation);
         }},
    };
    const auto releasesOf = [](std::span<const ReleaseRecord> releases) {
        std::vector<std::string> texts;
        for (const ReleaseRecord& release : releases) {
            if (release.releaseNumber.blank()) continue;
            std::vector<std::string> fields;
            for (std::string field : {release.releaseNumber.trimmed(), release.materialUsage.trimmed(),
                                      release.dateToDeliver.trimmed(), release.note[0].trimmed()})
                if (!field.empty()) fields.push_back(std::move(field));
            texts.push_back(join(fields, " "));
        }
        return join(texts, ",");
    };
    for (const Modes& mode : everyMode()) {
        if (!mode.inUse()) continue;
        for (const Command& command : commands) {
            for (const std::optional<Answer> answer : {std::optional<Answer>(), std::optional(Answer::Yes),
                                                       std::optional(Answer::No), std::optional(Answer::Cancel)}) {
                SCOPED_TRACE(testing::PrintToString(mode) + " " + command.name + " " +
                             (answer ? std::to_string(static_cast<int>(*answer)) : "nothing differs"));
                job501OnANewComputer();
                computer_->disk.today = {2027, 1, 2, 9, 30, 0};
                if (answer) {
                    std::vector<ReleaseRecord> filed = computer_->store.loadReleases("501");
                    filed[1].materialUsage = "WALLS EAST";
                    computer_->store.saveReleases("501", filed);
                }
                computer_->disk.today = {2027, 1, 3, 8, 0, 0};
                start(mode);
                command.run([&] {
                    if (answer) prompter().answer("Releases of Job 501: Their File Differs", *answer);
                    return answer != Answer::Cancel;
                });
                if (answer) {
                    const auto question = std::ranges::find_if(prompter().questions, [](const Question& each) {
                        return contains(each.title, "Their File Differs");
                    });
                    ASSERT_NE(question, prompter().questions.end());
                    const std::string& asked = question->text;
                    EXPECT_TRUE(asked.starts_with("To store ") &&
                                contains(asked, "the releases of job 501 are written.\n\nThe database's rows of 1 "
                                                "release of job 501 differ from their lines in its release file "
                                                "501.REL, saved Saturday, Jan 2 2027 09:30 AM:\n\nRelease 501-2: "
                                                "Material Usage\n") &&
                                contains(asked, "Yes keeps the database's rows"))
                        << asked;
                }
                start({});
                if (answer == Answer::Cancel) {
                    EXPECT_EQ(releasesOf(run_->store.loadReleases("501")), "501-1 FOOTINGS,501-2 WALLS");
                    EXPECT_EQ(releasesOf(computer_->store.loadReleases("501")), "501-1 FOOTINGS,501-2 WALLS EAST");
                    continue;
                }
                const std::string expected =
                    fmt::format(fmt::runtime(command.effect), answer == Answer::No ? "WALLS EAST" : "WALLS");
                const std::vector<ReleaseRecord> rows = run_->store.loadReleases(command.job);
                const std::vector<ReleaseRecord> filed = computer_->store.loadReleases(command.job);
                EXPECT_EQ(releasesOf(rows), expected);
                if (mode.bothWritten) {
                    EXPECT_EQ(releasesOf(filed), expected);
                } else {
                    // Not written, the file lists no release that the rows do not.
                    for (const std::string& number : split(releaseNumbersOf(filed), ','))
                        EXPECT_TRUE(contains("," + releaseNumbersOf(rows) + ",", "," + number + ",")) << number;
                }
                if (answer == Answer::Yes) {
                    const std::string aside = withExtension(releaseFilePath(command.job, settings()), ".REA");
                    EXPECT_TRUE(contains(computer_->disk.read(aside), "WALLS EAST"));
                }
            }
        }
    }
}

// Job 501, whose 501-2 has a line of its production list as well, and whose release file alone lists 501-3 SLABS
// (a release added with the database off), is given the number 601 in each mode whose jobs screen changes jobs (in
// database mode only with line 470, the rest keeping the job master locked), after nothing, or 501-2's usage
// changed in the file with the database off, with either answer. In database mode the rows of Jobs, Releases and
// Barlines all take the new number in one step, so that nothing stays under 501 for a new job 501 to list; and every
// release that the job has, in the rows or in its file alone, takes the new number with its files. Whatever is
// switched then, job 601 lists its releases, each opening with its lines under its new number, and job 501 none.
TEST_F(ModeSwitches, ARenumberedJobTakesEveryRowAndFileOfItsReleases) {
    const std::map<std::string, std::vector<int>> quantities{{"601-1", {1, 2}}, {"601-2", {1, 2, 3}}, {"601-3", {1}}};
    for (const Modes& mode : everyMode()) {
        if (mode.inUse() && !mode.bothWritten) continue;
        for (const std::optional<Answer> answer :
             {std::optional<Answer>(), std::optional(Answer::Yes), std::optional(Answer::No)}) {
            if (answer && !mode.inUse()) continue;
            SCOPED_TRACE(testing::PrintToString(mode) + (answer == Answer::Yes  ? " Yes"
                                                         : answer == Answer::No ? " No"
                                                                                : ""));
            job501OnANewComputer(true);
            const Settings& settings = computer_->shop.settings;
            const std::string rowsBefore = jobRows() + " " + releaseRows() + " " + lineRows();
            computer_->disk.today = {2027, 1, 2, 9, 30, 0};
            std::vector<ReleaseRecord> filed = computer_->store.loadReleases("501");
            if (answer) filed[1].materialUsage = "WALLS EAST";
            filed.resize(3);
            filed[2].releaseNumber = "501-3";
            filed[2].materialUsage = "SLABS";
            computer_->store.saveReleases("501", filed);
            BarListHeader header = headerOfRelease("501-3", "SLABS");
            header.job = jobNumbered("501", "PIER");
            computer_->store.saveBarList(barListFilePath("501-3", settings), header, numbered(countingLines(1)));
            // 501-2's list as an opening set it aside, beside its file.
            computer_->disk.copy(barListFilePath("501-2", settings),
                                 withExtension(barListFilePath("501-2", settings), ".DEA"));
            computer_->disk.today = {2027, 1, 3, 8, 0, 0};
            start(mode);
            if (answer)
                renumber("Releases of Job 501: Their File Differs", *answer);
            else
                renumber();

            const std::string walls = answer == Answer::No ? "WALLS EAST" : "WALLS";
            if (mode.inUse()) {
                EXPECT_EQ(jobRows(), "601 PIER");
                EXPECT_EQ(releaseRows(),
                          "601 1 601-1 FOOTINGS,601 2 601-2 " + walls + (mode.filesRead ? ",601 3 601-3 SLABS" : ""));
                EXPECT_EQ(lineRows(), "601-1:1=1,601-1:2=2,601-2:1=1,601-2:1=9,601-2:2=2,601-2:3=3");
            } else {
                EXPECT_EQ(jobRows() + " " + releaseRows() + " " + lineRows(), rowsBefore);
            }
            EXPECT_EQ(releaseNumbersOf(computer_->store.loadReleases("601")), "601-1,601-2,601-3");
            EXPECT_EQ(releaseNumbersOf(computer_->store.loadReleases("501")), "");
            for (const auto& [release, counted] : quantities) {
                EXPECT_FALSE(fileIsThere(barListFilePath("501" + release.substr(3), settings), computer_->disk));
                // The file's own header, whether or not the mode writes the file.
                const std::optional<BarListHeader> file =
                    computer_->store.loadBarListHeader(barListFilePath(release, settings));
                ASSERT_TRUE(file) << release;
                EXPECT_EQ(file->job.jobNumber.trimmed() + " " + file->job.jobName.trimmed() + " " +
                              file->release.releaseNumber.trimmed() + " " + file->release.oldReleaseNumber.trimmed(),
                          "601 PIER " + release + " " + release);
            }
            const std::optional<BarListHeader> aside =
                computer_->store.loadBarListHeader(withExtension(barListFilePath("601-2", settings), ".DEA"));
            ASSERT_TRUE(aside);
            EXPECT_EQ(aside->job.jobNumber.trimmed() + " " + aside->release.releaseNumber.trimmed(), "601 601-2");
            if (!mode.inUse()) continue;
            for (const Modes& after : withEachSwitch(mode)) {
                SCOPED_TRACE("then " + testing::PrintToString(after));
                start(after);
                EXPECT_EQ(numbersOf(run_->store.loadJobs()), "601");
                EXPECT_EQ(releaseNumbersOf(run_->store.loadReleases("501")), "");
                const std::vector<ReleaseRecord> listed = run_->store.loadReleases("601");
                const bool slabs = !after.inUse() || after.filesRead || mode.filesRead;
                EXPECT_EQ(releaseNumbersOf(listed), slabs ? "601-1,601-2,601-3" : "601-1,601-2");
                for (const ReleaseRecord& release : listed) {
                    const std::string number = release.releaseNumber.trimmed();
                    if (number.empty()) continue;
                    const std::optional<StoredBarList> list =
                        run_->store.loadBarList(barListFilePath(number, settings));
                    ASSERT_TRUE(list) << number;
                    if (number == "601-3" && after.inUse() && !after.filesRead) {
                        // Its row came with the releases read from the files as well, its lines are in its file
                        // alone: its opening tells of them, as of any file that holds other lines than the rows.
                        const std::optional<ListApartFromFile> apart =
                            run_->store.listApartFromFile(barListFilePath(number, settings), *list);
                        ASSERT_TRUE(apart);
                        EXPECT_EQ(apart->fileLines, 1);
                    } else {
                        EXPECT_EQ(quantitiesOf(list->lines), quantities.at(number)) << number;
                    }
                    EXPECT_EQ(list->header.job.jobNumber.trimmed() + " " + list->header.release.releaseNumber.trimmed(),
                              "601 " + number);
                }
            }
        }
    }
}

// Where the database holds rows under the new number already (releases of a job 601, or lines of a 601-2), the
// server refuses a step, or the job's release file or the job master cannot be written, the renumbering is refused and
// told: no row of the job, nor any of its files, changes, the job master and its aside keeping their times too. Once
// that is out of the way, the job takes its new number.
TEST_F(ModeSwitches, ARenumberingThatTheRowsCannotTakeChangesNothing) {
    struct Case {
        const char* name;
        std::string sql;
        std::string undo;
        const char* told;
        const char* unwritable = nullptr; ///< The end of a file's path that cannot be written.
    };
    const std::vector<Case> cases{
        {"releases of a job 601",
         "INSERT INTO Releases (jobnumber, line, releasenumber, materialusage) VALUES ('601', 1, '601-9', 'OLD');",
         "DELETE FROM Releases WHERE jobnumber = '601';",
         "Job 501: the database holds the row of Release 601-9 of a job 601 already, so the job keeps its number"},
        {"lines of 601-2",
         "INSERT INTO Barlines (bardetest, backupnumber, releasenumber, line, qty) VALUES (1, 0, '601-2', 1, 7);",
         "DELETE FROM Barlines WHERE releasenumber = '601-2';", "the database holds lines of Release 601-2 already"},
        {"the server refuses the lines' new number",
         refusing("refuse", "BEFORE UPDATE ON Barlines FOR EACH ROW WHEN (OLD.bardetest = 0)"),
         refusingNoMore("refuse", "Barlines"), "refused"},
        {"the new release file cannot be written", "", "", "the disk failed", "\\REL\\601.REL"},
        {"the job master cannot be written", "", "", "the disk failed", "\\JOBMAS.TXT"},
    };
    for (const Modes& mode : {Modes{.bothWritten = true}, Modes{.bothWritten = true, .filesRead = true}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::PrintToString(mode) + " " + c.name);
            job501OnANewComputer(true);
            const Settings& settings = computer_->shop.settings;
            if (!c.sql.empty()) server().sql(c.sql);
            const std::string rows = jobRows() + " " + releaseRows() + " " + lineRows();
            start(mode);
            const std::string master = jobMasterPath(settings.dataDrive, ProgramMode::Detailing);
            // The aside says that the job master is known as it stands; the renumbering's write of it is later.
            noteFileAsKnown(master, jobMasterAside(master), computer_->disk);
            const std::map<std::string, std::string> files = computer_->disk.files();
            const DateTime masterTime = computer_->disk.info(master)->modified;
            const DateTime asideTime = computer_->disk.info(jobMasterAside(master))->modified;
            computer_->disk.today = {2027, 1, 4, 10, 0, 0};
            if (c.unwritable)
                computer_->disk.fails = [&](std::string_view operation, const std::string& path) {
                    return operation == "replace" && path.ends_with(c.unwritable);
                };
            const bool fails = std::string_view(c.told) == "refused";
            EXPECT_THAT([&] { renumber(fails ? "Continue anyway?" : nullptr); },
                        ThrowsMessage<Error>(HasSubstr(c.told)));
            computer_->disk.fails = nullptr;
            EXPECT_EQ(jobRows() + " " + releaseRows() + " " + lineRows(), rows);
            EXPECT_EQ(computer_->disk.files(), files);
            EXPECT_EQ(computer_->disk.info(master)->modified, masterTime);
            EXPECT_EQ(computer_->disk.info(jobMasterAside(master))->modified, asideTime);
            EXPECT_EQ(releaseNumbersOf(computer_->store.loadReleases("501")), "501-1,501-2");
            EXPECT_EQ(numbersOf(computer_->store.loadJobs()), "501");
            EXPECT_TRUE(fileIsThere(barListFilePath("501-2", settings), computer_->disk));

            if (!c.undo.empty()) server().sql(c.undo);
            start(mode);
            renumber();
            EXPECT_EQ(jobRows(), "601 PIER");
            EXPECT_EQ(value("SELECT count(*) FROM Barlines WHERE releasenumber LIKE '601-%'"), "6");
            EXPECT_TRUE(fileIsThere(barListFilePath("601-2", settings), computer_->disk));
        }
    }
}

// An estimate given a new number in database mode takes the lines that the database holds of it with its row of Jobs,
// in one step, or none where lines of an estimate stand under the new number; a detailing job of the old number keeps
// its releases and their lines.
TEST_F(ModeSwitches, ARenumberedEstimateTakesItsLines) {
    const auto estimates = [&] {
        return value("SELECT string_agg(jobnumber || ' ' || jobname, ',') FROM Jobs WHERE barest = 2") + " " +
               value("SELECT string_agg(releasenumber || ':' || line || '=' || qty, ',' ORDER BY releasenumber, line) "
                     "FROM Barlines WHERE bardetest = 2");
    };
    const auto detailing = [&] {
        return jobRows() + " " + releaseRows() + " " +
               value("SELECT string_agg(releasenumber || ':' || line, ',' ORDER BY releasenumber, line) FROM Barlines "
                     "WHERE bardetest <> 2");
    };
    for (const Modes& mode : {Modes{}, Modes{.bothWritten = true}, Modes{.bothWritten = true, .filesRead = true}}) {
        for (const bool taken : {true, false}) {
            SCOPED_TRACE(testing::PrintToString(mode) + (taken ? " 601 taken" : ""));
            job501OnANewComputer();
            const std::string job501 = detailing();
            start(mode);
            const std::string folder = barListFolder(computer_->shop.settings, ProgramMode::Estimating);
            run_->store.saveJobs(std::vector{jobNumbered("501", "BID")}, ProgramMode::Estimating);
            BarListHeader header{.job = jobNumbered("501", "BID"), .release = {}};
            header.release.releaseNumber = "501";
            run_->store.saveBarList(pathOfName(folder, "501", ".DAT"), header, numbered(countingLines(2)),
                                    ProgramMode::Estimating);
            if (taken)
                server().sql("INSERT INTO Barlines (bardetest, backupnumber, releasenumber, line, qty) VALUES "
                             "(2, 0, '601', 1, 7);");
            const std::string before = estimates();

            start(mode);
            run_->store.loadJobs(ProgramMode::Estimating);
            const auto renumbered = [&] {
                changeJobNumber("501", "601", ".DXF", std::vector{jobNumbered("601", "BID")}, run_->workstation,
                                ProgramMode::Estimating);
            };
            if (taken) {
                EXPECT_THAT(renumbered, ThrowsMessage<Error>(HasSubstr(
                                            "Job 501: the database holds lines of the estimate 601 already")));
                EXPECT_EQ(estimates(), before);
            } else {
                renumbered();
                EXPECT_EQ(estimates(), "601 BID 601:1=1,601:2=2");
                const std::optional<StoredBarList> list = run_->store.loadBarList(pathOfName(folder, "601", ".DAT"));
                ASSERT_TRUE(list);
                EXPECT_EQ(quantitiesOf(list->lines), (std::vector{1, 2}));
            }
            EXPECT_EQ(detailing(), job501);
        }
    }
}

// A job given a new number with the database off keeps its rows under the old number, and is noted beside the job
// master, after a rename of one of its releases made before, which its releases' note carries over to the new number.
// The next start in each mode of the database gives its row of Jobs, its releases' rows and their lines the new
// numbers, in that order, so that job 601 lists and opens its releases and a job 501 lists none; where rows stand under
// the new number already, they keep the old one, which is told.
TEST_F(ModeSwitches, AJobRenumberedWithoutTheDatabaseGivesItsRowsTheNewNumberAtTheNextStart) {
    for (const Modes& mode : everyMode()) {
        for (const bool taken : {false, true}) {
            if (!mode.inUse() || (taken && mode.filesRead)) continue;
            SCOPED_TRACE(testing::PrintToString(mode) + (taken ? " 601 taken" : ""));
            job501OnANewComputer(true);
            start({.database = false});
            computer_->prompter.answer("Rename Release 501-1 to 501-7", Answer::Yes);
            ReleaseList list = releasesScreen();
            ASSERT_EQ(typeNumber(list, 1, "501-7"), ReleaseNumberOutcome::Stored);
            list.saveRelList();
            // A job whose number merely begins with the old one keeps its rows.
            server().sql("INSERT INTO Releases (jobnumber, line, releasenumber, materialusage) VALUES ('5012', 1, "
                         "'5012-1', 'DOCK'); INSERT INTO Barlines (bardetest, backupnumber, releasenumber, line, qty) "
                         "VALUES (0, 0, '5012-1', 1, 4);");
            const std::string before = jobRows() + " " + releaseRows() + " " + lineRows();
            renumber();
            const std::string notes = dataFolder(computer_->shop.settings, "REL");
            EXPECT_EQ(computer_->disk.read(jobMasterPath("C:", ProgramMode::Detailing, ".DJL")), "501 601\r\n");
            EXPECT_EQ(computer_->disk.read(notes + "501.DRL"), "501-1 501-7\r\n");
            EXPECT_FALSE(fileIsThere(notes + "601.DRL", computer_->disk));
            EXPECT_EQ(jobRows() + " " + releaseRows() + " " + lineRows(), before);
            if (taken)
                server().sql("INSERT INTO Releases (jobnumber, line, releasenumber, materialusage) VALUES ('601', 1, "
                             "'601-9', 'OLD');");

            start(mode);
            settleEveryDeleteWithoutRows(run_->workstation);
            EXPECT_FALSE(fileIsThere(jobMasterPath("C:", ProgramMode::Detailing, ".DJL"), computer_->disk));
            EXPECT_FALSE(fileIsThere(notes + "501.DRL", computer_->disk));
            EXPECT_FALSE(fileIsThere(notes + "601.DRL", computer_->disk));
            EXPECT_EQ(value("SELECT string_agg(r.releasenumber || ' ' || r.materialusage || ' ' || l.line || '=' || "
                            "l.qty, ',') FROM Releases r JOIN Barlines l ON l.releasenumber = r.releasenumber "
                            "WHERE r.jobnumber = '5012'"),
                      "5012-1 DOCK 1=4");
            if (taken) {
                EXPECT_TRUE(computer_->prompter.told("Job 501 was given the number 601 while the database was not in "
                                                     "use, but the database holds rows of a job 601"));
                EXPECT_EQ(jobRows() + " " +
                              value("SELECT string_agg(releasenumber, ',' ORDER BY releasenumber) "
                                    "FROM Releases WHERE jobnumber = '501'"),
                          "501 PIER 501-2,501-7");
                continue;
            }
            EXPECT_EQ(jobRows(), "601 PIER");
            EXPECT_EQ(releaseRows(), "5012 1 5012-1 DOCK,601 1 601-7 FOOTINGS,601 2 601-2 WALLS");
            EXPECT_EQ(lineRows(), "5012-1:1=4,601-2:1=1,601-2:1=9,601-2:2=2,601-2:3=3,601-7:1=1,601-7:2=2");
            EXPECT_EQ(releaseNumbersOf(run_->store.loadReleases("501")), "");
            EXPECT_EQ(releaseNumbersOf(run_->store.loadReleases("601")), "601-7,601-2");
            const std::optional<StoredBarList> walls =
                run_->store.loadBarList(barListFilePath("601-2", computer_->shop.settings));
            ASSERT_TRUE(walls);
            EXPECT_EQ(quantitiesOf(walls->lines), (std::vector<int>{1, 2, 3}));
        }
    }
}

// A renumbering that the rows refuse leaves them under the old number: what was noted of the job's releases before
// it is asked of them, and not of the releases of the other job that holds the new number.
TEST_F(ModeSwitches, AReleaseDeletedBeforeARefusedRenumberingIsAskedOfUnderItsOldNumber) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        job501OnANewComputer(true);
        start({.database = false});
        computer_->prompter.answer("Are you SURE", Answer::Yes);
        ReleaseList list = releasesScreen();
        ASSERT_EQ(typeNumber(list, 2, ""), ReleaseNumberOutcome::Deleted);
        renumber();
        server().sql("INSERT INTO Releases (jobnumber, line, releasenumber, materialusage) VALUES ('601', 1, "
                     "'601-2', 'OTHER'); INSERT INTO Barlines (bardetest, backupnumber, releasenumber, line, qty) "
                     "VALUES (0, 0, '601-2', 1, 8);");

        start({});
        const std::size_t askedBefore = computer_->prompter.questions.size();
        computer_->prompter.answer("Release 501-2 was deleted", answer);
        settleEveryDeleteWithoutRows(run_->workstation);
        EXPECT_TRUE(computer_->prompter.told("Job 501 was given the number 601 while the database was not in use"));
        ASSERT_EQ(computer_->prompter.questions.size(), askedBefore + 1);
        EXPECT_EQ(computer_->prompter.questions.back().title, "Deleted Release 501-2");
        EXPECT_EQ(releaseRows(), answer == Answer::Yes ? "501 1 501-1 FOOTINGS,601 1 601-2 OTHER"
                                                       : "501 1 501-1 FOOTINGS,501 2 501-2 WALLS,601 1 601-2 OTHER");
        EXPECT_EQ(lineRows(), answer == Answer::Yes
                                  ? "501-1:1=1,501-1:2=2,601-2:1=8"
                                  : "501-1:1=1,501-1:2=2,501-2:1=1,501-2:1=9,501-2:2=2,501-2:3=3,601-2:1=8");
        EXPECT_FALSE(fileIsThere(dataFolder(computer_->shop.settings, "REL") + "501.DRL", computer_->disk));
    }
}

} // namespace
} // namespace torvik
