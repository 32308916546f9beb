/*
 * Runs job deletion, renumbering, release import, list gathering and job list upkeep against the
 * fixture's disk, and checks the files, records and prompts they leave. A test lays down its data
 * through store or straight onto disk, sets the settings, scripted answers or failing writes that
 * matter, and then calls the operation under test. Results are read back through store where the
 * contents count and from disk where only a file's presence does. Settings, answers and failures
 * must be set before the call they are meant for, and they stay in force for later calls in the
 * same test.
 */
#include "core/files/bar_list_files.h"
#include "core/files/job_deletion.h"
#include "core/files/job_master.h"
#include "core/files/job_renumbering.h"
#include "core/files/release_rebuild.h"
#include "data_files_fixture.h"
#include "support/job_lines.h"

namespace torvik {
namespace {

struct JobFiles : DataFiles {
    static std::string listOf(const std::string& release) { return dataRoot + "BARLISTS\\" + release + ".DET"; }

    // Saves the job's releases and one bar list per release, each without bar lines. A second call
    // for the same job replaces its release records.
    void layDownJob(const std::string& job, const Texts& numbers) {
        store.saveReleases(job, releases(numbers));
        for (const std::string& release : numbers) {
            BarListHeader header = headerOf(job, release);
            // The marker travels with the list's contents, so a test can tell after a renaming
            // which list a file came from: after 12 becomes 112, the file 112 must still say WAS
            // 12.
            header.release.materialUsage = "WAS " + release;
            store.saveBarList(listOf(release), header, {});
        }
    }

    // The list has to be on disk before the rebuild reads it. Outcome and stored records depend on
    // the file name as well as the header, so a test can make the two disagree.
    RebuildOutcome import(const std::string& name, const BarListHeader& header, const std::string& askingWord = "") {
        store.saveBarList(listOf(name), header, {});
        return rebuildReleasesFromFiles({.name = name + ".det", .path = listOf(name), .askingCompanyWord = askingWord},
                                        workstation);
    }
};

TEST_F(JobFiles, DeletingAJobKeepsCopiesAndSparesOtherJobs) {
    layDownJob("12", {"12-1"});
    // Job 123 and release 12-10 begin with the names being deleted, so a deletion that matched by
    // prefix would take them too.
    layDownJob("123", {"12-10"});
    // Replaces the release records but leaves the list 12-1 on disk. Taken as a pattern, the
    // release named * would match the lists of other jobs; it has to be reported instead.
    store.saveReleases("12", releases({"*", "12-1"}));
    settings.detailerDrive = "E:";
    // The two detailers differ in what follows the code: a name for ANNE, 10 for BOB. Of the two
    // archived copies below, ANNE's is deleted and BOB's stays.
    disk.put("E:\\barlists\\detailer.txt", "ANNE    Anne Example\r\nBOB     10\r\n");
    for (const char* detailer : {"ANNE", "BOB"})
        disk.put(std::string("E:\\BARLISTS\\") + detailer + "\\archived\\12-1.DET", "");

    deleteJobFiles("12", store.loadReleases("12"), Archived::Delete, workstation);
    for (const char* file : {"BARLISTS\\12-1.DET", "REL\\12.REL"}) {
        EXPECT_FALSE(disk.has(dataRoot + file)) << file;
        EXPECT_TRUE(disk.has(dataRoot + "DELETED\\" + file)) << file;
    }
    EXPECT_TRUE(disk.has(listOf("12-10")) && disk.has(dataRoot + "REL\\123.REL"));
    EXPECT_FALSE(disk.has("E:\\BARLISTS\\ANNE\\archived\\12-1.DET"));
    EXPECT_TRUE(disk.has("E:\\BARLISTS\\BOB\\archived\\12-1.DET"));
    EXPECT_TRUE(prompter.told("\"*\""));
}

TEST_F(JobFiles, WhatCannotBeKeptIsNotDeleted) {
    layDownJob("12", {"12-1"});
    // The copy under DELETED comes first, so when it fails the deletion must throw and leave the
    // list where it was.
    disk.failWritesTo("DELETED");
    EXPECT_THAT([&] { deleteReleaseFiles("12-1", workstation); }, failsNaming("12-1.DET"));
    // Read as a pattern, 12-? would match 12-1, so the name itself is refused.
    EXPECT_THAT([&] { deleteReleaseFiles("12-?", workstation); }, failsNaming("12-?"));
    EXPECT_TRUE(disk.has(listOf("12-1")));
    // Writes to DELETED still fail here. The deletion succeeds because no copy is wanted any more.
    settings.keepDeletedFiles = false;
    deleteReleaseFiles("12-1", workstation);
    EXPECT_FALSE(disk.has(listOf("12-1")));
}

TEST_F(JobFiles, ANewJobNumberMustFitEveryRelease) {
    // This name has 12 characters. Under job 34 it keeps that length and fits, while under 123 it
    // would have 13 and is refused. The empty release name raises no complaint.
    store.saveReleases("12", releases({"12-ABCDEFGHI", ""}));
    store.saveReleases("13", releases({"14-1"}));
    EXPECT_EQ(checkReleaseNames("12", "34", workstation), std::nullopt);
    EXPECT_EQ(checkReleaseNames("12", "123456789", workstation), "Too many characters: 123456789");
    EXPECT_EQ(checkReleaseNames("12", "123", workstation), "Release Name would be too long: 123-ABCDEFGHI");
    EXPECT_EQ(checkReleaseNames("13", "15", workstation), "Release Name prefix does not match Job: 14-1 versus 13");
}

TEST_F(JobFiles, RenumberingMovesEveryFileOfTheJob) {
    layDownJob("12", {"12-12", "12-B"});
    std::vector<ReleaseRecord> ordered = store.loadReleases("12");
    // The order number equals the old job number, so it is changed to 345 as well once the
    // question is answered with Yes.
    ordered[1].orderNo = "12";
    store.saveReleases("12", ordered);
    for (const char* file : {"BARLISTS\\12-B.DEC", "MACROS\\12", "CADDWGS\\12-B.DXF", "STOCKLAP\\345"})
        disk.put(dataRoot + file, file);

    prompter.answer("Change Matching Order #", Answer::Yes);
    changeJobNumber("12", "345", ".DXF", {}, workstation);
    // Only the leading job number is replaced: 12-12 becomes 345-12, not 345-345.
    EXPECT_EQ(storedReleases("345"), (Texts{"345-12", "345-B"}));
    EXPECT_EQ(store.loadReleases("345")[1].orderNo.trimmed(), "345");
    // The numbers inside the list's header must change too, not just the file name.
    EXPECT_EQ(barListJobNumber(listOf("345-12"), store), "345");
    EXPECT_EQ(store.loadBarListHeader(listOf("345-B"))->release.releaseNumber.trimmed(), "345-B");
    // The old drawing is kept only among the deleted files: a later release 12-B would otherwise open it.
    for (const char* there : {"BARLISTS\\345-B.DEC", "MACROS\\345", "CADDWGS\\345-B.DXF", "DELETED\\CADDWGS\\12-B.DXF"})
        EXPECT_TRUE(disk.has(dataRoot + there)) << there;
    // STOCKLAP\345 stood under the new number before the change and has to be gone afterwards.
    for (const char* gone : {"REL\\12.REL", "BARLISTS\\12-B.DET", "MACROS\\12", "STOCKLAP\\345", "CADDWGS\\12-B.DXF"})
        EXPECT_FALSE(disk.has(dataRoot + gone)) << gone;
}

TEST_F(JobFiles, RenumberingNeverRunsOverAReleaseOfTheSameJob) {
    // The new number turns 12 into 112, which is the present name of the second release, and 112
    // into 1112. Renaming 12 first would run over the list that is still called 112.
    layDownJob("1", {"12", "112"});
    disk.put(dataRoot + "CADDWGS\\12.DXF", "12");
    const auto before = disk.files();
    // Fails whatever touches a path with JOBMAS in it, in any case. The call then has to throw and
    // leave the whole disk as it was in the snapshot.
    disk.fails = [](std::string_view, const std::string& path) { return contains(upperCase(path), "JOBMAS"); };
    EXPECT_THROW(changeJobNumber("1", "11", ".DXF", std::vector{jobNumbered("11", "")}, workstation), Error);
    EXPECT_EQ(disk.files(), before);

    disk.fails = nullptr;
    changeJobNumber("1", "11", ".DXF", {}, workstation);
    EXPECT_EQ(barListDescription(listOf("112"), store), "WAS 12");
    EXPECT_EQ(barListDescription(listOf("1112"), store), "WAS 112");
}

TEST_F(JobFiles, AFailedRenumberingIsTakenBack) {
    // The second pass runs on the disk as the first one left it, so both ways of working must
    // clean up after themselves.
    for (const bool zipped : {false, true}) {
        settings.zipSpeedup = zipped;
        disk.fails = nullptr;
        layDownJob("12", {"12-1"});
        disk.fails = [](std::string_view operation, const std::string& path) {
            // Only replacing 34.REL fails, so other writes go through and there can be work to
            // take back.
            return operation == "replace" && contains(path, "34.REL");
        };
        EXPECT_THAT([&] { changeJobNumber("12", "34", ".DXF", {}, workstation); }, failsNaming("34.REL"));
        EXPECT_EQ(storedReleases("12"), Texts{"12-1"});
        EXPECT_EQ(storedReleases("34"), Texts{});
        EXPECT_EQ(barListJobNumber(listOf("12-1"), store), "12");
    }
}

TEST_F(JobFiles, AnEstimateIsRenumberedAndDeletedInItsOwnFolder) {
    const std::string folder = dataRoot + "ESTIMATE\\";
    store.saveBarList(folder + "12.DAT", headerOf("12", "12"), {}, ProgramMode::Estimating);
    // REL\12.REL belongs to a job that merely shares the estimate's number. It must still be there
    // after the renumbering.
    for (const char* file : {"ESTIMATE\\12.PRI", "MACROS\\12", "REL\\12.REL"}) disk.put(dataRoot + file, "");

    changeJobNumber("12", "34", ".DXF", {}, workstation, ProgramMode::Estimating);
    const BarListHeader header = store.loadBarListHeader(folder + "34.DAT").value();
    // Joins job and release number to check both at once: 34 and 34 give 3434.
    EXPECT_EQ(header.job.jobNumber.trimmed() + header.release.releaseNumber.trimmed(), "3434");
    for (const char* file : {"ESTIMATE\\34.PRI", "MACROS\\34", "REL\\12.REL"})
        EXPECT_TRUE(disk.has(dataRoot + file)) << file;

    deleteEstimateFiles("34", workstation);
    EXPECT_TRUE(disk.list(folder + "34.*").empty());
    // The two are 34.DAT and 34.PRI, kept under the same subfolder name as before.
    EXPECT_EQ(disk.list(dataRoot + "DELETED\\ESTIMATE\\34.*").size(), 2U);
}

TEST_F(JobFiles, SeveralListsAreGatheredWithoutTheirEmptyLines) {
    // The middle line stays unfilled and must not be gathered.
    std::vector<BarlineRecord> lines(3);
    lines[0].mark = "501";
    lines[2].mark = "502";
    store.saveBarList(listOf("12-1"), {}, lines);
    store.saveBarList(listOf("12-2"), {}, std::span(lines).first(1));
    Texts marks;
    // The blank name and 12-9, which has no file, add nothing. Nothing lies on A:, so the last
    // entry is found by its name among the bar lists, and its one line gives the second 501.
    for (const BarlineRecord& line : gatherLinesFromFiles({"12-1", " ", "12-9", "A:\\12-2.DET"}, workstation))
        marks.push_back(line.mark.trimmed());
    EXPECT_EQ(marks, (Texts{"501", "502", "501"}));
}

TEST_F(JobFiles, AnImportAddsItsJobAndRelease) {
    // The release is entered under the file's name, 1234-A-2, and not under the header's OTHER.
    const RebuildOutcome first = import("1234-A-2", headerOf("1234", "OTHER"));
    EXPECT_TRUE(first.jobAdded && first.releaseAdded);
    // The file name's 1234 wins over the header's 77, so no job is added. A1 has no dash and goes
    // to the header's 77; B_1 has no job in its header and yields B.
    EXPECT_FALSE(import("1234-5", headerOf("77", "")).jobAdded);
    import("A1", headerOf("77", ""));
    import("B_1", headerOf("", ""));
    // From here the header's job number wins: X-7 is entered under 88 and not under X.
    settings.rebuildDatabase = true;
    import("X-7", headerOf("88", ""));
    EXPECT_EQ(storedJobs(), (Texts{"1234", "77", "B", "88"}));
    EXPECT_EQ(storedReleases("1234"), (Texts{"1234-A-2", "1234-5"}));
    EXPECT_EQ(storedReleases("88"), Texts{"X-7"});
}

// A job under which no release file can be kept is not entered either.
TEST_F(JobFiles, AnImportWhoseJobCannotNameAFileEntersNothing) {
    settings.rebuildDatabase = true;
    const Texts before = storedJobs();
    // The length is given because a plain C string would end at the zero character and leave a
    // valid 20.
    EXPECT_THROW(import("20-1", headerOf(std::string("20\0X", 4), "")), Error);
    EXPECT_THROW(import("30-1", headerOf("3..0", "")), Error);
    EXPECT_EQ(storedJobs(), before);
}

TEST_F(JobFiles, AnImportedReleaseKeepsWhatTheShopEntered) {
    BarListHeader header = headerOf("12", "12-1");
    header.release.orderNo = "SHOP";
    import("12-1", header);
    header.release.orderNo = "DETAILER";
    header.release.materialUsage = "FOOTINGS";

    disk.put(settings.miscFolder + "comp.TXT", "Careful Steel\r\n");
    // The question concerns the import that passes a company word, here the word careful against
    // the line Careful Steel. With No, the stored material usage stays blank.
    prompter.answer("Replace Release Line Info?", Answer::No);
    import("12-1", header, "careful");
    EXPECT_TRUE(store.loadReleases("12").at(0).materialUsage.blank());

    // Without a company word the material usage is taken over, but the order number already
    // entered stays SHOP. The release is known by now, so none is added.
    EXPECT_FALSE(import("12-1", header).releaseAdded);
    EXPECT_EQ(store.loadReleases("12").at(0).materialUsage.trimmed(), "FOOTINGS");
    EXPECT_EQ(store.loadReleases("12").at(0).orderNo.trimmed(), "SHOP");
}

TEST_F(JobFiles, MaintenanceDropsDuplicatesAndCopiesTheListedLists) {
    // A1 repeats a1 in another case and is dropped along with the blank number; the first spelling
    // stays.
    std::vector<JobRecord> list = jobs({"a1", "200", "A1", "", "300"});
    eraseDuplicateJobs(list);
    EXPECT_EQ(list, jobs({"a1", "200", "300"}));

    store.saveJobs(list);
    layDownJob("200", {"200-1"});
    // Job 400 is missing from the saved job list, so its list is not copied and the count stays at
    // 1.
    layDownJob("400", {"400-1"});
    prompter.answer("Copy all valid", Answer::Yes);
    copyValidBarLists(workstation);
    EXPECT_TRUE(disk.has(dataRoot + "VALIDFIL\\200-1.DET"));
    EXPECT_TRUE(prompter.told("all done copying0 valid dat files and1 valid det files"));
}

} // namespace
} // namespace torvik
