/*
 * Checks how the store reads and writes bar lists, the job master, releases, archives and locks,
 * mostly by comparing exact bytes on a disk in memory. Failures come from that disk: failWritesTo
 * spoils writes to matching paths, and the fails hook sees each operation first and may change a
 * file at that moment, as another user would. Several rules span calls, so the order within a test
 * matters: a failed load blocks the next save, the first read of a day makes the backups, and a
 * lock lasts until its last holder lets go.
 */
#include "core/files/bar_list_files.h"
#include "core/files/file_lock.h"
#include "core/files/job_master.h"
#include "core/files/shared_file.h"
#include "core/files/zip_archive.h"
#include "core/settings/preferences.h"
#include "data_files_fixture.h"
#include "support/record_offsets.h"
#include "support/scripted_processes.h"

namespace torvik {
namespace {

const std::string listPath = dataRoot + "BARLISTS\\12-1.DET";
const std::string updatePath = dataRoot + "JOBMAS.UPD";

TEST_F(DataFiles, ASavedListHasItsExactLengthAndKeepsTheGapsOfItsHeader) {
    // The old file is longer, with five lines, and filled with # so that each byte the save leaves
    // alone can be told from one it writes.
    disk.put(listPath, std::string(3000 + 5 * 500, '#'));
    std::vector<BarlineRecord> lines(2);
    lines[1].mark = "501";
    store.saveBarList(listPath, headerOf("12", "12-1"), lines);

    const std::string file = disk.read(listPath);
    ASSERT_EQ(file.size(), 4000U);
    // The mark takes 7 bytes and the job record starts at 200, which leaves 193 untouched bytes
    // between them.
    EXPECT_EQ(file.substr(0, 203), "QUENRAX" + std::string(193, '#') + "12 ");
    // The other gaps are the 800 bytes between the job record and the release at 2000, and the 307
    // after the release up to the first line at 3000.
    EXPECT_EQ(file.substr(1200, 800) + file.substr(2693, 307), std::string(1107, '#'));
    constexpr std::size_t releaseAt = 2000;
    constexpr std::size_t linesAt = 3000;
    EXPECT_EQ(file.substr(releaseAt + offsetOf(&ReleaseRecord::releaseNumber), 5), "12-1 ");
    EXPECT_EQ(file.substr(linesAt + recordSize<BarlineRecord> + offsetOf(&BarlineRecord::mark), 4), "501 ");
    EXPECT_EQ(loadBarLines(listPath, store), lines);

    store.saveBarLines(listPath, {});
    // A list without lines still gets one blank line of 500 zero bytes, and its header is kept as
    // it was.
    EXPECT_EQ(disk.read(listPath), file.substr(0, 3000) + std::string(500, '\0'));
}

TEST_F(DataFiles, AHeaderRewriteNotesTheWeightAndCreatesNothing) {
    BarListHeader header = headerOf("12", "12-1");
    header.release.weightTotals.at(20, WeightColumn::ShippedBent) = 12000;
    header.release.weightTotals.at(20, WeightColumn::UnshippedStraight) = 345;
    disk.put(listPath, std::string(3500, '#'));
    writeReleaseHeaders(header, workstation);
    // The weight is the sum of the two cells, 12000 + 345. The note is padded to 30 bytes, so a
    // longer old one leaves no digits behind, and byte 31 is not touched.
    EXPECT_EQ(disk.read(listPath).substr(0, 31), "QUENRAX   WT = 12345          #");
    EXPECT_EQ(disk.read(listPath).substr(3000), std::string(500, '#'));
    EXPECT_EQ(barListJobNumber(listPath, store), "12");
    EXPECT_FALSE(disk.has(dataRoot + "BARLISTS\\12-1.DAT"));
}

TEST_F(DataFiles, AListOfAnyLengthIsReadOrRefusedByName) {
    EXPECT_FALSE(store.loadBarList(listPath));
    // A list has at least one line in memory, even from an empty file. Of 3999 bytes, 999 follow
    // the header: one whole line, and 499 bytes that are not counted.
    for (const auto& [bytes, lines] :
         {std::pair{0, 1U}, {3000, 1U}, {3999, 1U}, {4000, 2U}, {3000 + 500 * 32767, 32767U}}) {
        disk.put(listPath, std::string(bytes, '\xFF'));
        EXPECT_EQ(loadBarLines(listPath, store).size(), lines) << bytes;
    }
    // A list cut short inside its header is not taken for one with no lines.
    for (const int bytes : {1, 2100, 2999}) {
        disk.put(listPath, std::string(bytes, '\xFF'));
        EXPECT_THAT([&] { store.loadBarList(listPath); }, failsNaming("12-1.DET")) << bytes;
    }
    EXPECT_THAT([&] { store.saveBarLines(listPath, std::vector<BarlineRecord>(32768)); }, failsNaming("32,767"));
    disk.put(listPath, std::string(3000 + 500 * 32768, 'x'));
    EXPECT_THAT([&] { store.loadBarList(listPath); }, failsNaming("12-1.DET"));
    // Saving over a file that is too long to read is refused as well, so its lines are not lost.
    EXPECT_THAT([&] { store.saveBarList(listPath, {}, {}); }, failsNaming("12-1.DET"));
}

TEST_F(DataFiles, NoWriterTouchesAFileInReadOnlyModeOrHidesAFailure) {
    disk.put(listPath, std::string(3500, '#'));
    // Without waiting updates the merge would have nothing to write and could not fail in the
    // second round.
    disk.put(updatePath, encodeRecords<JobRecord>(jobs({"1"})));
    const std::function<void()> writers[] = {
        [&] { store.saveBarList(listPath, {}, {}); },        [&] { store.saveBarLines(listPath, {}); },
        [&] { store.writeBarListHeader(listPath, {}); },     [&] { store.saveJobs(jobs({"1"})); },
        [&] { store.saveReleases("1", releases({"1-1"})); }, [&] { store.saveMaterials(shop.materials.lines()); },
        [&] { saveJobUpdates(jobs({"2"}), workstation); },   [&] { mergeRivavivirUpdates(workstation); },
    };
    const auto before = disk.files();
    settings.readOnlyMode = true;
    // In read-only mode a writer returns quietly, while a failing disk must make each of them
    // throw. The files are compared after both rounds.
    for (const auto& write : writers) write();
    settings.readOnlyMode = false;
    disk.failWritesTo("QUENRA");
    for (const auto& write : writers) EXPECT_THAT(write, failsNaming(dataRoot));
    EXPECT_TRUE(disk.files() == before);
}

TEST_F(DataFiles, AShorterJobListIsStampedAndPadded) {
    EXPECT_EQ(storedJobs(), Texts{""});
    store.saveJobs(jobs({"1", "2", "3", "4"}));
    store.saveJobs(jobs({"1", "2", "3"}));
    const std::string file = disk.read(jobMaster);
    // The length is given because the text ends in a zero byte, where a plain C string would stop.
    // The third byte is the number of jobs, 3.
    const std::string stamp("\xA4\x09\3\0", 4);
    const std::size_t stampAt = offsetOf(&JobRecord::saveMark);
    EXPECT_EQ(file.substr(stampAt, 4), stamp);
    // The stamp stands in the last job as well as in the first. The fourth job's place is filled
    // with zeros instead of being cut off, so the file stays at 4,000 bytes.
    EXPECT_EQ(file.substr(2 * recordSize<JobRecord> + stampAt, 4), stamp);
    EXPECT_EQ(file.substr(3000), std::string(1000, '\0'));
    // The stamp belongs to the file: loading takes it off again.
    EXPECT_EQ(store.loadJobs().front().saveMark, 0);

    store.saveJobs(jobs({"1"}), ProgramMode::Detailing, Surplus::Dropped);
    EXPECT_EQ(disk.read(jobMaster).size(), 1000U);
}

TEST_F(DataFiles, AHalfWrittenJobMasterIsReadAgain) {
    store.saveJobs(jobs({"1", "2", "3"}));
    const std::string whole = disk.read(jobMaster);
    // Cut inside job 2, and after it: the stamp says three.
    for (const std::size_t bytes : {1500U, 2000U}) {
        disk.put(jobMaster, whole.substr(0, bytes));
        int reads = 0;
        disk.fails = [&](std::string_view operation, const std::string&) {
            // The hook makes nothing fail; it puts the whole file back at the second read, as if
            // another user had just finished saving.
            if (operation == "read" && ++reads == 2) disk.put(jobMaster, whole);
            return false;
        };
        EXPECT_EQ(storedJobs(), (Texts{"1", "2", "3"})) << bytes;
        // The hook refers to reads, which ends with this round of the loop, so it must be taken
        // off here.
        disk.fails = nullptr;
    }
}

TEST_F(DataFiles, AJobMasterCutInsideAnyJobIsNeitherReadNorSavedOver) {
    store.saveJobs(jobs({"1", "2", "3", "4"}));
    const std::string whole = disk.read(jobMaster);
    // Cut after job 3 as well: the stamp says four, and the file is read again before it is refused.
    for (const auto& [bytes, where] : {std::pair{600U, "inside job 1"},
                                       {2600U, "inside job 3"},
                                       {3000U, "after job 3, while it was saved with 4"}}) {
        const std::string cut = whole.substr(0, bytes);
        disk.put(jobMaster, cut);
        EXPECT_THAT([&] { store.loadJobs(); }, failsNaming("JOBMAS.TXT")) << where;
        EXPECT_THAT([&] { store.loadJobs(); }, failsNaming(where));
        // The save is refused too, as it would replace the jobs that can still be rescued from the
        // cut file.
        EXPECT_THAT([&] { store.saveJobs(jobs({"9"})); }, failsNaming("JOBMAS.TXT")) << where;
        EXPECT_TRUE(disk.read(jobMaster) == cut) << where;
    }
    EXPECT_FALSE(disk.has(dataRoot + "JOBMAS.BAC")) << "a file that is refused is no backup";
    // An empty one holds no job yet.
    disk.put(jobMaster, "");
    EXPECT_EQ(storedJobs(), Texts{""});
}

TEST_F(DataFiles, JobsThatCouldNotBeReadAreNotSavedOver) {
    store.saveJobs(jobs({"1", "2"}));
    disk.fails = [](std::string_view operation, const std::string&) { return operation == "read"; };
    EXPECT_THAT([&] { store.loadJobs(); }, failsNaming("JOBMAS.TXT"));
    disk.fails = nullptr;
    // The disk works again, but the last load failed, so a save would write over jobs the caller
    // has never seen. The successful load on the next line lifts the block.
    EXPECT_THAT([&] { store.saveJobs(jobs({"9"})); }, failsNaming("JOBMAS.TXT"));
    EXPECT_EQ(storedJobs(), (Texts{"1", "2"}));
    EXPECT_NO_THROW(store.saveJobs(jobs({"9"})));
}

TEST_F(DataFiles, AMissingJobMasterOffersToQuit) {
    disk.remove(jobMaster);
    prompter.answer("Your RivAvivir File is not available", Answer::No).answer("Quit Quenra?", Answer::Yes);
    EXPECT_THAT([&] { store.loadJobs(); }, failsNaming("JOBMAS.TXT"));
    EXPECT_THROW(store.loadJobs(), QuitRequested);
    // Loading from a named place gives an empty list where the loads above throw.
    EXPECT_TRUE(store.loadJobsFrom("E", ProgramMode::Detailing).empty());
}

TEST_F(DataFiles, AJobMasterThatIsAwayForAMomentIsWaitedFor) {
    store.saveJobs(jobs({"1"}));
    const std::string whole = disk.read(jobMaster);
    disk.remove(jobMaster);
    int looks = 0;
    disk.fails = [&](std::string_view operation, const std::string& path) {
        // The tenth look is the last before the question is asked, so the file returns just in
        // time and no answer is needed.
        if (operation == "info" && path == jobMaster && ++looks == 10) disk.put(jobMaster, whole);
        return false;
    };
    EXPECT_EQ(storedJobs(), Texts{"1"});

    looks = 0;
    disk.remove(jobMaster);
    disk.fails = [&](std::string_view operation, const std::string& path) {
        looks += operation == "info" && path == jobMaster;
        return false;
    };
    prompter.answer("Your RivAvivir File is not available", Answer::No);
    EXPECT_THAT([&] { store.loadJobs(); }, failsNaming("JOBMAS.TXT"));
    EXPECT_EQ(looks, 11) << "ten looks before the question, and one after it";
}

TEST_F(DataFiles, BackupsAreMadeOnTheFirstReadOfADay) {
    const std::string old(1000, 'a');
    disk.put(jobMaster, old, yesterday);
    disk.put(dataRoot + "REL\\12.REL", old, yesterday);
    // In local copy mode a read makes no backup.
    settings.localCopyMode = true;
    store.loadJobs();
    EXPECT_FALSE(disk.has(dataRoot + "JOBMAS.BAK"));

    settings.localCopyMode = false;
    store.loadJobs();
    store.loadReleases("12");
    // The save and the second read fall on the same day, so the copies must still hold the old
    // contents.
    store.saveJobs(jobs({"1"}));
    store.loadJobs();
    for (const char* backup : {"JOBMAS.BAK", "JOBMAS.BAC", "REL\\12.BAK"})
        EXPECT_EQ(disk.read(dataRoot + backup), old) << backup;

    disk.today.day += 1;
    // On the next day the save comes before the first read, so the copy made by that read already
    // holds job 2.
    store.saveJobs(jobs({"2"}));
    store.loadJobs();
    EXPECT_EQ(disk.read(dataRoot + "JOBMAS.BAC"), disk.read(jobMaster));
}

TEST_F(DataFiles, WeightsGoOnlyIntoTheLineOfTheSameJob) {
    store.saveJobs(jobs({"1", "2"}));
    JobRecord job = jobs({"2"}).front();
    job.customer = "NOT SAVED";
    job.weightTotals.cells[0] = 5;
    // Lines count from 1: 0 lies before the list, 1 holds another job and 3 lies past the end. A
    // list that has changed since the caller read it therefore never gets weights in the wrong
    // job.
    for (const int wrongLine : {0, 1, 3}) EXPECT_FALSE(store.updateJobWeights(job, wrongLine));
    EXPECT_TRUE(store.updateJobWeights(job, 2));
    EXPECT_EQ(store.loadJobs()[1].weightTotals, job.weightTotals);
    // Only the weights are taken from the record; the changed customer is left out.
    EXPECT_TRUE(store.loadJobs()[1].customer.blank());
}

TEST_F(DataFiles, UpdatesAreDeletedOnlyWhenAllOfThemWereMerged) {
    store.saveJobs(jobs({"100"}));
    std::vector<JobRecord> updates = jobs({"100", "999"});
    updates[0].jobName = "BRIDGE";
    saveJobUpdates(updates, workstation);
    disk.fails = [&](std::string_view operation, const std::string&) {
        // New updates arrive while the merged job master is being put in place. Deleting the file
        // then would lose them, so it has to stay for the next merge.
        if (operation == "replace") disk.put(updatePath, encodeRecord(updates[0]));
        return false;
    };
    EXPECT_TRUE(mergeRivavivirUpdates(workstation));
    EXPECT_TRUE(disk.has(updatePath));

    disk.fails = nullptr;
    mergeRivavivirUpdates(workstation);
    EXPECT_FALSE(disk.has(updatePath));
    // Job 999 is not in the job master and is dropped, not added.
    EXPECT_EQ(storedJobs(), Texts{"100"});
    EXPECT_EQ(store.loadJobs()[0].jobName.trimmed(), "BRIDGE");
}

TEST_F(DataFiles, ReleaseFilesNeverShrinkAndNeedAPlainJobNumber) {
    EXPECT_TRUE(store.loadReleases("12").empty());
    store.saveReleases("12", releases({"12-1", "12-2", "12-3"}));
    store.saveReleases("12", releases({"12-3"}));
    // The file keeps its three places, and the two that are no longer used come back blank.
    EXPECT_EQ(storedReleases("12"), (Texts{"12-3", "", ""}));
    // Eight bytes are far less than a whole record, yet the number is read and keeps its leading
    // zeros.
    disk.put(dataRoot + "REL\\7.REL", "0012    ");
    EXPECT_EQ(storedReleases("7"), Texts{"0012"});

    // The file exists, so the empty result below comes from refusing the job number and not from
    // finding nothing.
    disk.put(dataRoot + "X.REL", "outside");
    EXPECT_TRUE(store.loadReleases("..\\X").empty());
    EXPECT_THAT([&] { store.saveReleases("..\\X", releases({"1"})); }, failsNaming("..\\X"));
}

TEST_F(DataFiles, UnderTheZipSpeedupTheArchiveIsTheFile) {
    store.saveJobs(jobs({"1", "2"}));
    const std::string plain = disk.read(jobMaster);
    settings.zipSpeedup = true;
    EXPECT_EQ(storedJobs(), (Texts{"1", "2"}));
    // The first read under the speedup made this archive from the plain file.
    EXPECT_EQ(unzipBytes(disk.read(jobMaster + ".zip"), "jobmas.txt"), plain);

    store.saveJobs(jobs({"3"}));
    EXPECT_EQ(storedJobs(), Texts{"3"});
    // Saves now go to the archive alone, so the plain file still holds jobs 1 and 2 and must not
    // be read as current.
    EXPECT_EQ(disk.read(jobMaster), plain);
    EXPECT_EQ(store.loadJobs(ProgramMode::Estimating).size(), 1U) << "an empty file zips too";
    EXPECT_EQ(store.loadJobs(ProgramMode::Estimating).size(), 1U);
}

TEST_F(DataFiles, AnArchiveThatCannotBeMadeDoesNotStopTheReader) {
    store.saveJobs(jobs({"1"}));
    settings.zipSpeedup = true;
    disk.failWritesTo(".ZIP");
    EXPECT_EQ(storedJobs(), Texts{"1"});
    EXPECT_TRUE(prompter.told("JOBMAS.TXT.zip"));
}

TEST_F(DataFiles, AListOnALostDriveIsNotTakenForANewOne) {
    EXPECT_FALSE(store.loadBarList(dataRoot + "BARLISTS\\12-1.DET"));
    EXPECT_FALSE(store.loadBarList("F:\\12-1.DET")) << "no data drive";
    // With F: as the data drive, a missing drive is an error. An empty result would look like a
    // list not made yet, and the caller could start a new one.
    settings.dataDrive = "F:";
    EXPECT_THAT([&] { store.loadBarList("F:\\QUENRA\\DATA\\BARLISTS\\12-1.DET"); }, failsNaming("12-1.DET"));
    EXPECT_THAT([&] { store.loadReleases("12"); }, failsNaming("12.REL"));
}

TEST_F(DataFiles, ADamagedArchiveIsReportedAndLeftAlone) {
    settings.zipSpeedup = true;
    const std::string path = dataRoot + "REL\\12.REL.zip";
    const std::string sound = zipBytes("12.REL", "abcdefghijklmnopqrstuvwxyz");
    std::string flipped = sound;
    flipped[45] ^= 1;
    // The damage differs: an empty file, no archive at all, one cut short, one with a single bit
    // changed, and a sound archive that holds another file. None may be taken for a missing
    // archive and made anew.
    for (const std::string& damaged : Texts{"", "junk", sound.substr(0, 60), flipped, zipBytes("OTHER", "x")}) {
        disk.put(path, damaged);
        prompter.answer("File error", Answer::No);
        EXPECT_THAT([&] { store.loadReleases("12"); }, failsNaming("12.REL.zip"));
        EXPECT_EQ(disk.read(path), damaged);
    }
    EXPECT_TRUE(prompter.told("Unzip Unsuccessful. Error # "));
}

TEST_F(DataFiles, ALockLastsAsLongAsItsLastHolderInThisRun) {
    // A second store on the same disk stands for another user's run.
    FileStore otherUser(shop, disk, prompter, clock);
    // Case and trailing blanks do not count, so both names mean one lock with two holders.
    auto first = FileLock::onJob("12a", store);
    auto again = FileLock::onJob("12A ", store);
    ASSERT_TRUE(first && again);
    first.reset();
    EXPECT_FALSE(FileLock::onJob("12A", otherUser));
    EXPECT_TRUE(jobLocked("12A", otherUser)) << "a refused take must not remove it";
    // The assignment lets go of the last hold on job 12A, which removes its lock, and keeps the
    // one on the job master.
    again = FileLock::onJobMaster(store);
    EXPECT_FALSE(jobLocked("12A", otherUser));
    EXPECT_TRUE(disk.has(dataRoot + "JOBMAS.LOC"));

    disk.failWritesTo(".LOC");
    EXPECT_THAT([&] { FileLock::onJob("13", store); }, failsNaming("13.LOC"));
    // Taking a lock throws when the disk fails, but giving one up only tells the user.
    again.reset();
    EXPECT_TRUE(prompter.told("JOBMAS.LOC"));
}

TEST_F(DataFiles, ALockThatCannotBeClearedKeepsNoOtherInPlace) {
    settings.rivavivirLocking = settings.clearLocksOnce = true;
    for (const char* lock : {"REL\\1.LOC", "REL\\2.LOC"}) disk.put(dataRoot + lock, "");
    disk.failWritesTo("1.LOC");
    clearAllLocks(workstation);
    EXPECT_TRUE(prompter.told("1.LOC"));
    EXPECT_FALSE(disk.has(dataRoot + "REL\\2.LOC"));
}

TEST_F(DataFiles, AllLocksAreClearedOnce) {
    const Texts locks{"JOBMAS.LOC", "EJOBMAS.LOC", "REL\\1.LOC", "ESTIMATE\\2.LOC"};
    changePreference(workstation, &Settings::rivavivirLocking, true);
    changePreference(workstation, &Settings::clearLocksOnce, true);
    // The first round clears the locks and uses up the request, so locks made after it stay in the
    // second round.
    for (const bool staysLocked : {false, true}) {
        for (const std::string& lock : locks) disk.put(dataRoot + lock, "");
        clearAllLocks(workstation);
        for (const std::string& lock : locks) EXPECT_EQ(disk.has(dataRoot + lock), staysLocked) << lock;
    }
}

// A lock names the run that took it, so that one whose run has ended on this computer is told apart from one in use;
// a run that must end at once gives back every lock it holds, however often it took them.
TEST_F(DataFiles, ALockNamesItsRunAndAnEndingRunGivesBackEveryLock) {
    ScriptedProcesses first("BENCH", 4120);
    store.signLocks(first);
    auto job = FileLock::onJob("12", store);
    auto again = FileLock::onJob("12", store);
    auto master = FileLock::onJobMaster(store);
    ASSERT_TRUE(job && again && master);
    EXPECT_EQ(disk.read(dataRoot + "REL\\12.LOC"), "4120\r\nBENCH\r\n");

    // A lock counts as left behind only if it names this computer and a readable run number that
    // is no longer running. A null contents leaves the lock file as it is; the rows that replace
    // it come last, because the replacement stays for the rows after them.
    const struct {
        const char* name;
        const char* computer;
        bool firstRuns;
        const char* contents;
        bool leftBehind;
    } cases[] = {
        {"its run goes on", "BENCH", true, nullptr, false},
        {"its run has ended", "BENCH", false, nullptr, true},
        {"another computer's", "DESK2", false, nullptr, false},
        {"made by another program", "BENCH", false, "", false},
        {"a number cut short", "BENCH", false, "41x0\r\nBENCH\r\n", false},
    };
    for (const auto& c : cases) {
        if (c.contents) disk.put(dataRoot + "REL\\12.LOC", c.contents);
        ScriptedProcesses second(c.computer, 977);
        if (c.firstRuns) second.running.insert(4120);
        FileStore otherRun(shop, disk, prompter, clock);
        otherRun.signLocks(second);
        // Even a lock that was left behind is refused here; noticing that its run has ended is a
        // separate step.
        EXPECT_FALSE(FileLock::onJob("12", otherRun)) << c.name;
        EXPECT_EQ(lockLeftBehind("12", otherRun), c.leftBehind) << c.name;
    }
    EXPECT_FALSE(lockLeftBehind("12", store)) << "its own";

    store.giveUpEveryLock();
    EXPECT_FALSE(disk.has(dataRoot + "REL\\12.LOC"));
    EXPECT_FALSE(disk.has(dataRoot + "JOBMAS.LOC"));
    // The handles outlive their locks, and letting them go now must neither remove anything nor
    // give a message.
    job.reset();
    again.reset();
    master.reset();
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
} // namespace torvik
