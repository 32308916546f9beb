/*
 * Imports bar-list files from a folder into the shop's own folder, job list and release lists,
 * with queued answers in the user's place. A run first settles what a cut-off run left behind,
 * then asks for the folder, previews the files, asks about releases that already exist, and may
 * offer to empty the folder. The tests judge it by the saved jobs and releases, by whose copy of a
 * file won, and by what remains in the source folder. Some go through the jobs screen, which holds
 * edits of its own and lists copied files that lack a release line.
 */
#include "jobs/job_import.h"

#include "core/files/bar_list_files.h"
#include "core/files/file_access.h"
#include "core/files/last_used.h"
#include "jobs/job_master_editing.h"
#include "support/job_lines.h"
#include "support/junk_bytes.h"
#include "support/leaving_store.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Job 10 starts with releases 10-01 and 10-02, whose files are described as OURS; incoming files
// say THEIRS. The description returned by whose therefore tells which copy is in place.
struct JobImporting : testing::Test, TestWorkstation {
    JobImporting() {
        store.saveJobs(jobsNumbered("10"));
        for (const char* release : {"10-01", "10-02"}) putRelease("10", release, *this);
    }

    void bring(std::initializer_list<const char*> releases) {
        for (const char* release : releases) putDetailingFile("E:\\IN\\", release, "THEIRS", *this);
    }
    // Declines browsing and types the path instead. The prompter is returned so that a test can
    // chain the answers to the questions that follow.
    ScriptedPrompter& from(const char* path) {
        return prompter.answer("Browse", Answer::No).type("Drive letter", path);
    }
    ScriptedPrompter& start(const char* path = "e:\\in") { return from(path).answer("to be Imported", Answer::Ok); }
    std::string whose(const char* release) {
        return barListDescription(barListFilePath(release, shop.settings), store);
    }
    std::string left() const { return join(listFiles("E:\\IN\\*", disk), " "); }
};

TEST_F(JobImporting, PlacesWithNothingToImportAreRefused) {
    // A folder with a .DAT file, one with only a text file and one that does not exist each get
    // their own message.
    disk.put("E:\\DAT\\1-1.DAT", "");
    disk.put("E:\\NONE\\A.TXT", "");
    const std::pair<const char*, const char*> cases[] = {
        {"", "cancelled by user"},        {"c:\\", "C is an Invalid Drive"},  {"\\IN", "\\ is an Invalid Drive"},
        {"e:\\dat", "there are Barlist"}, {"E:\\NONE", "No Files to Import"}, {"E:\\X", "E:\\X: Invalid Import Path"}};
    for (const auto& [path, message] : cases) {
        from(path);
        EXPECT_FALSE(importAndMergeBarLists(workstation).completed);
        EXPECT_TRUE(contains(prompter.messages.back().text, message)) << path;
    }
    // The last path tried was E:\X, yet E:\NONE is remembered: a folder that exists is kept even
    // when it has nothing to import, a missing one is not.
    EXPECT_EQ(readLastUsed(LastUsed::ImportFolder, shop.settings, disk, prompter), "E:\\NONE");
}

TEST_F(JobImporting, RootOfADriveOffersItsBarListFolderAndPreviews51Files) {
    // Of the 60 files the preview names 51, which leaves the 9 in the text. Cancel at the preview
    // ends the run as not completed.
    for (int number = 1; number <= 60; ++number)
        disk.put(R"(E:\QUENRA\DATA\BARLISTS\1-)" + std::to_string(number) + ".DET", "");
    from("E:").answer("Utilize folder", Answer::Yes).answer("\n\nPlus 9 more files", Answer::Cancel);
    EXPECT_FALSE(importAndMergeBarLists(workstation).completed);
}

TEST_F(JobImporting, ReplacesSkipsAndAddsThenEmptiesTheFolder) {
    bring({"10-01", "10-02", "20-01", "30_01", "30_02"});
    disk.put("E:\\IN\\NOTE.TXT", "");
    // The ? is no valid answer: it sounds the one error counted below, and the question comes
    // again, where " r" is taken as R. With 10-02 skipped, four of the five files come in; 20-01,
    // 30-01 and 30-02 add three releases and two jobs.
    start().type("Usage: OURS\nImport File Material Usage: THEIRS", "?").type("(1 of 5)", " r").type("10-02", "S");
    prompter.answer("underscore", Answer::Yes).answer("EMPTY", Answer::Yes);
    importAndMergeBarLists(workstation);

    EXPECT_EQ(whose("10-01") + whose("10-02") + whose("30-02"), "THEIRSOURSTHEIRS");
    EXPECT_EQ(numbersOf(store.loadJobs()), "10,20,30");
    EXPECT_TRUE(prompter.told("Imported = 4\n\nFiles Skipped = 1\n\nJob Screen: new lines added = 2\n\n"
                              "Release Screen: new lines added = 3\n\n 10-01.DET 20-01.DET 30-01.DET"));
    EXPECT_EQ(prompter.errorSounds(), 1);
    // The skipped 10-02 is removed along with the imported files, since the user chose to skip it;
    // a file that is not a bar list stays.
    EXPECT_EQ(left(), "NOTE.TXT");
}

TEST_F(JobImporting, AnswersForAllHoldForTheRest) {
    bring({"10-01", "10-02", "10-03"});
    // SALL skips both releases that exist, but 10-03 is new and still comes in. By the second run
    // it exists as well, so RALL replaces all three. The folder is kept so that the same files can
    // be offered twice.
    start().type("10-01", "SALL").answer("EMPTY", Answer::No);
    EXPECT_EQ(importAndMergeBarLists(workstation).imported, 1);
    EXPECT_EQ(whose("10-02") + whose("10-03"), "OURSTHEIRS");
    start().type("10-01", "RALL").answer("EMPTY", Answer::No);
    EXPECT_EQ(importAndMergeBarLists(workstation).imported, 3);
    EXPECT_EQ(whose("10-02"), "THEIRS");
}

TEST_F(JobImporting, NewNameMustBeFreeShortAndPlain) {
    bring({"10-01"});
    // An empty new name leads back to the first question. Then 10-02 is refused as taken and
    // 10-1234567890 as too long, while the dots and backslash are dropped from the last name,
    // which becomes 10-07 and stays inside the bar-list folder.
    start().type("Already", "N").type("Next available Release # is: 10-03", "").type("Already", "N");
    prompter.type("New name", "10-02").type("New name", "10-1234567890").type("New name", "..\\10-07");
    prompter.answer("EMPTY", Answer::No);
    importAndMergeBarLists(workstation);
    EXPECT_EQ(whose("10-01") + whose("10-02") + whose("10-07"), "OURSOURSTHEIRS");
    EXPECT_EQ(store.loadReleases("10").back().releaseNumber.trimmed(), "10-07");
}

TEST_F(JobImporting, FileThatCannotBeCopiedIsReportedAndKept) {
    bring({"20-01", "30-01"});
    // Only this one file fails. The run goes on to 30-01, adds no job 20, and leaves the failed
    // file in the folder although emptying was agreed to.
    disk.failWritesTo("BARLISTS\\20-01");
    start().answer("EMPTY", Answer::Yes);
    EXPECT_EQ(importAndMergeBarLists(workstation).imported, 1);
    EXPECT_TRUE(prompter.told("20-01.DET could not be imported"));
    EXPECT_EQ(numbersOf(store.loadJobs()), "10,30");
    EXPECT_EQ(left(), "20-01.DET");
}

// One Esc leaves the whole import: the next file is not waited for, and the folder is not emptied.
TEST_F(JobImporting, ALeftWaitEndsTheWholeImport) {
    bring({"20-01", "30-01"});
    start();
    LeavingWorkstation leaving(*this);
    leaving.store.leaving = true;
    EXPECT_THROW(importAndMergeBarLists(leaving), WaitLeft);
    // Two files are waiting, so a run that carried on after the first would count 2 here.
    EXPECT_EQ(leaving.store.waitsLeft, 1);
    EXPECT_EQ(left(), "20-01.DET 30-01.DET");
}

// Junk named as a release of job 10, which has a list of its own here: random bytes, with or without part of a line
// after the header, and a header of its own with no line after it. Each is skipped before anything is asked of it,
// counted as skipped, and kept when the folder is emptied; the good file among them comes in.
TEST_F(JobImporting, AFileThatNoProgramWroteAsABarListIsSkippedAndKept) {
    bring({"20-01"});
    // A header takes 3000 bytes. This junk is exactly that long, the next has 100 bytes beyond it,
    // and 10-03 keeps its real header but loses all its lines.
    disk.put("E:\\IN\\10-01.DET", junkBytes(3000, 501));
    disk.put("E:\\IN\\10-02.DET", junkBytes(3100, 502));
    putDetailingFile("E:\\IN\\", "10-03", "THEIRS", *this);
    disk.put("E:\\IN\\10-03.DET", disk.read("E:\\IN\\10-03.DET").substr(0, 3000));
    const std::string ours = disk.read(barListFilePath("10-01", shop.settings));
    start().answer("EMPTY", Answer::Yes);
    const JobImportOutcome outcome = importAndMergeBarLists(workstation);

    EXPECT_EQ(outcome.imported, 1);
    EXPECT_TRUE(prompter.told("Files on Import Drive = 4\n\nFiles Imported = 1\n\nFiles Skipped = 3"));
    EXPECT_TRUE(prompter.told("10-01.DET could not be imported"));
    EXPECT_TRUE(prompter.told("its header holds what no bar list holds"));
    EXPECT_TRUE(prompter.told("no whole line after its header"));
    EXPECT_FALSE(prompter.told("Cut Off"));
    // Releases 10-01 and 10-02 exist already, so the skipped junk must leave the shop's file byte
    // for byte as it was and add no release.
    EXPECT_EQ(disk.read(barListFilePath("10-01", shop.settings)), ours);
    EXPECT_FALSE(disk.has(barListFilePath("10-03", shop.settings)));
    std::vector<std::string> releases;
    for (const ReleaseRecord& release : store.loadReleases("10")) releases.push_back(release.releaseNumber.trimmed());
    EXPECT_EQ(join(releases, ","), "10-01,10-02");
    EXPECT_EQ(left(), "10-01.DET 10-02.DET 10-03.DET");
}

TEST_F(JobImporting, NothingGoesIntoAJobThatAnotherUserHasOpen) {
    shop.settings.rivavivirLocking = true;
    SecondCopy other(*this);
    const auto theirs = FileLock::onJob("10", other.store);
    bring({"10-01", "20-01"});
    // Agreeing to replace 10-01 does not help while the other copy holds job 10. That file stays
    // in the folder, job 20 comes in, and its lock is released once the run is over.
    start().type("Already", "R").answer("EMPTY", Answer::Yes);
    EXPECT_EQ(importAndMergeBarLists(workstation).imported, 1);
    EXPECT_TRUE(prompter.told("used by someone else"));
    EXPECT_EQ(whose("10-01"), "OURS");
    EXPECT_EQ(left(), "10-01.DET");
    EXPECT_FALSE(jobLocked("20", store));
}

TEST_F(JobImporting, OwnBarListFolderIsMergedButNeverEmptied) {
    // Any write to a .DET file would fail, so the count of 2 shows that the files are taken in
    // without being copied onto themselves. No answer about emptying is queued either.
    disk.failWritesTo(".DET");
    start(R"(c:\quenra\data\barlists)").type("Already", "RALL");
    EXPECT_EQ(importAndMergeBarLists(workstation).imported, 2);
}

TEST_F(JobImporting, NeitherUnsavedEditsNorJobsOfACancelledRunAreLost) {
    JobSortOrder order{};
    JobMasterEditing editing(order, workstation);
    editing.open();
    // This name exists only in the open list, not in the store, when the import starts.
    editing.list()[1].jobName = "Unsaved";
    bring({"05-01", "10-01"});
    // Release 05-01 is new and is already in when 10-01 raises its question, where C ends the run.
    // Job 05 must survive that, and the later save of the open list must drop neither it nor the
    // edited name.
    start().type("Already", "C");
    EXPECT_FALSE(editing.importBarLists());
    editing.saveAndGiveUp();
    EXPECT_EQ(numbersOf(store.loadJobs()), "10,05");
    EXPECT_EQ(store.loadJobs().front().jobName.trimmed(), "Unsaved");
}

// A run cut off after a file's copy and before its release line (here the release file cannot be written) leaves the
// file unlisted in the bar-list folder; the jobs screen's opening lists it, once, as the run would have.
TEST_F(JobImporting, AFileCopiedButNotListedIsListedWhenTheJobsScreenOpens) {
    bring({"20-01"});
    disk.failWritesTo("REL\\20.REL");
    start().answer("EMPTY", Answer::No);
    // The copy has succeeded but the release line has not, so the file does not count as imported.
    EXPECT_EQ(importAndMergeBarLists(workstation).imported, 0);
    EXPECT_TRUE(disk.has(barListFilePath("20-01", shop.settings)));
    EXPECT_TRUE(store.loadReleases("20").empty());

    // Lifts the write failure, so that the jobs screen can add the missing release line.
    disk.fails = nullptr;
    prompter.messages.clear();
    JobSortOrder order{};
    JobMasterEditing editing(order, workstation);
    editing.open();
    ASSERT_EQ(store.loadReleases("20").size(), 1U);
    EXPECT_EQ(store.loadReleases("20")[0].releaseNumber.trimmed(), "20-01");
    EXPECT_EQ(whose("20-01"), "THEIRS");
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_TRUE(prompter.told("release 20-01 is now listed under job 20."));
    // Opening again finds the release listed and has nothing more to tell.
    editing.open();
    EXPECT_EQ(prompter.messages.size(), 1U);
}

// What a kill leaves, by the moment it came; the next run looks before it asks for a folder.
TEST_F(JobImporting, TheNextRunTellsOrListsWhatACutOffRunLeft) {
    putDetailingFile(barListFolder(shop.settings), "30-01", "THEIRS", *this);
    // The note holds a stage and the path of the copy being made. With COPYING, a missing file was
    // not copied, a release already listed should be imported again, and an unlisted file that is
    // there gets its line. COPIED also lists the file, but not when the path lies outside the
    // bar-list folder.
    const struct {
        const char* note;
        const char* told;
        const char* releasesOf30;
    } cases[] = {
        {"COPYING\r\nC:\\QUENRA\\DATA\\BARLISTS\\40-01.DET\r\n", "was not copied", ""},
        {"COPYING\r\nC:\\QUENRA\\DATA\\BARLISTS\\10-01.DET\r\n", "Import it again", ""},
        {"COPYING\r\nC:\\QUENRA\\DATA\\BARLISTS\\30-01.DET\r\n", "release 30-01 is now listed", "30-01"},
        {"COPIED\r\nC:\\QUENRA\\DATA\\BARLISTS\\30-01.DET\r\n", "release 30-01 is now listed", "30-01"},
        {"COPIED\r\nC:\\QUENRA\\DATA\\30-01.DET\r\n", "not copied into the bar-list folder", ""},
    };
    const std::string note = shop.settings.miscFolder + "IMPORTING.TXT";
    for (const auto& c : cases) {
        prompter.messages.clear();
        // Drops the release line that an earlier row may have added, so that 30-01 starts each row
        // unlisted.
        if (disk.has(releaseFilePath("30", shop.settings))) disk.remove(releaseFilePath("30", shop.settings));
        disk.put(note, c.note);
        // An empty path cancels the import itself. The first message therefore comes from the note
        // and the second from the cancelling.
        from("");
        EXPECT_FALSE(importAndMergeBarLists(workstation).completed);
        ASSERT_EQ(prompter.messages.size(), 2U) << c.note;
        EXPECT_TRUE(contains(prompter.messages[0].text, c.told)) << c.note;
        EXPECT_TRUE(contains(prompter.messages[1].text, "cancelled by user")) << c.note;
        std::vector<std::string> releases;
        for (const ReleaseRecord& release : store.loadReleases("30"))
            releases.push_back(release.releaseNumber.trimmed());
        EXPECT_EQ(join(releases, ","), c.releasesOf30) << c.note;
        // The note is removed once it has been dealt with, or the next run would report it again.
        EXPECT_FALSE(disk.has(note)) << c.note;
    }
    EXPECT_EQ(store.loadReleases("10").size(), 2U);
}

} // namespace
} // namespace torvik
