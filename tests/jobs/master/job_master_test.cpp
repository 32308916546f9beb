/*
 * Checks how the permission to edit the job list passes between workstations that share one disk,
 * and how new weight totals reach that list. The fixture edits through one workstation while
 * SecondCopy plays another on the same files, and a lock file on the disk marks that the
 * permission is taken. Totals go straight into the saved list while the permission is free; while
 * it is held they wait in a queue until the holder saves. Lines in the editing count from 1, but
 * the vector from loadJobs counts from 0.
 */
#include "core/error.h"
#include "core/files/job_master.h"
#include "jobs/job_entry.h"
#include "jobs/job_fields.h"
#include "jobs/job_master_editing.h"
#include "jobs/job_totals.h"
#include "support/job_lines.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr const char* masterLock = R"(C:\QUENRA\DATA\JOBMAS.LOC)";

struct JobMaster : testing::Test, TestWorkstation {
    JobMaster() {
        shop.settings.rivavivirLocking = true;
        store.saveJobs(jobsNumbered("1,2,3"));
        editing.open();
    }

    /// Gives the line on which the cursor ends.
    int pressModify(const char* question, int cursor = 1) {
        if (question) prompter.answer(question, Answer::Yes);
        // The callback overwrites the cursor, so the starting line comes back unless the editing
        // moves it.
        editing.requestOrGiveUpPermission(cursor, [&](int line) { cursor = line; });
        return cursor;
    }

    // Three releases of 700 each give 1400 in the tests below, not 2100, so one of the three does
    // not count towards the totals.
    void weighReleasesOfJob2() {
        std::vector<ReleaseRecord> releases;
        for (const char* number : {"2-1", "2-EST", "2-2RS_"}) {
            releases.emplace_back().releaseNumber = number;
            releases.back().weightTotals.at(20, WeightColumn::UnshippedBent) = 700;
        }
        store.saveReleases("2", releases);
    }

    JobSortOrder sortOrder = JobSortOrder::None;
    JobMasterEditing editing{sortOrder, workstation};
};

TEST_F(JobMaster, GrantTakesInWhatOthersChangedAndKeepsSortAndCursor) {
    editing.sort(JobSortOrder::Number);
    SecondCopy(*this).store.saveJobs(std::vector{jobNumbered("1"), jobNumbered("2", "Theirs")});
    EXPECT_EQ(pressModify("Proceed", 2), 1);
    EXPECT_TRUE(prompter.sounds.empty());
    pressModify("Give Up");
    EXPECT_EQ(numbersOf(store.loadJobs()), "2,1,");
    EXPECT_EQ(store.loadJobs().front().jobName.trimmed(), "Theirs");
    EXPECT_FALSE(disk.has(masterLock));
}

TEST_F(JobMaster, GrantGoesToJobsThatOthersAdded) {
    SecondCopy(*this).store.saveJobs(jobsNumbered("1,2,3,4"));
    EXPECT_EQ(pressModify("Proceed"), 4);
    EXPECT_EQ(prompter.sounds, std::vector{Sound::Notice});
}

TEST_F(JobMaster, UserWhoIsQuickerDuringTheQuestionGetsThePermission) {
    // The hook puts the lock file on the disk just before the editing creates it. Returning false
    // lets the create go ahead, and it then finds the file already there.
    disk.fails = [this](std::string_view operation, const std::string& path) {
        if (operation == "create") disk.put(path, "");
        return false;
    };
    pressModify("Proceed");
    EXPECT_TRUE(prompter.told("Permission Denied"));
    EXPECT_FALSE(editing.isEditable());
}

TEST_F(JobMaster, NoPermissionOverAListThatCannotBeReread) {
    disk.fails = [](std::string_view operation, const std::string&) { return operation == "read"; };
    EXPECT_THROW(pressModify("Proceed"), Error);
    EXPECT_FALSE(editing.isEditable());
    // A lock file left behind would keep everybody from the permission although nobody holds it.
    EXPECT_FALSE(disk.has(masterLock));
}

TEST_F(JobMaster, FailedSaveKeepsEditsAndPermission) {
    pressModify("Proceed");
    editing.list()[1].jobName = "Mine";
    disk.failWritesTo("JOBMAS.TXT");
    EXPECT_THROW(editing.saveAndGiveUp(), Error);
    // Clearing the hook lets writes through again. The second call can only store "Mine" if the
    // failed one left the edit in the list.
    disk.fails = nullptr;
    editing.saveAndGiveUp();
    EXPECT_EQ(store.loadJobs().front().jobName.trimmed(), "Mine");
}

TEST_F(JobMaster, ReleasesOpenUnderTheJobsLockAfterTheListIsSaved) {
    pressModify("Proceed");
    editing.list()[1].jobName = "Mine";
    weighReleasesOfJob2();
    SecondCopy other(*this);
    editing.openReleases(2, [&](const JobRecord& job, int line) {
        // While the releases are open the job's own lock is held and the list's lock is already
        // gone, so others may edit the list meanwhile.
        EXPECT_FALSE(FileLock::onJob("2", other.store));
        EXPECT_FALSE(disk.has(masterLock));
        updateJobTotals(job, line, workstation);
    });
    EXPECT_EQ(editing.list()[1].jobName.trimmed(), "Mine");
    EXPECT_EQ(editing.list()[2].weightTotals.total(), 1400);
    EXPECT_EQ(editing.lastJobLine(), 2);

    const auto theirs = FileLock::onJob("2", other.store);
    // With the job locked elsewhere the callback must not run at all.
    editing.openReleases(2, [](const JobRecord&, int) { FAIL(); });
    EXPECT_TRUE(prompter.told("Job 2 Is In Use"));
}

TEST_F(JobMaster, TotalsWaitForTheHolderOfThePermissionAndUndoNoEdit) {
    pressModify("Proceed");
    weighReleasesOfJob2();
    editing.list()[2].jobName = "Mine";
    SecondCopy other(*this);
    updateJobTotals(jobNumbered("2"), 2, other.workstation);
    EXPECT_EQ(store.loadJobs()[1].weightTotals.total(), 0);
    editing.saveAndGiveUp();
    EXPECT_EQ(editing.list()[2].weightTotals.total(), 1400);
    EXPECT_EQ(store.loadJobs()[1].jobName.trimmed(), "Mine");
    EXPECT_TRUE(loadJobUpdates(workstation).empty());
}

TEST_F(JobMaster, WaitingTotalsFollowARenamedJobAndGoWithADeletedOne) {
    pressModify("Proceed");
    weighReleasesOfJob2();
    SecondCopy other(*this);
    for (const char* number : {"2", "3"}) updateJobTotals(jobNumbered(number), 0, other.workstation);
    prompter.answer("Delete Job 3", Answer::Yes).answer("Rename", Answer::Yes).answer("Rename", Answer::Yes);
    // Emptying the number deletes job 3 and frees that number for job 2. The totals waiting for
    // job 2 must then go to the new job 3, and those waiting for the deleted job must be dropped,
    // or they could land on the renamed one.
    commitJobCell(editing.list(), {3, jobNumberField}, "", ".DXF", workstation);
    commitJobCell(editing.list(), {2, jobNumberField}, "3", ".DXF", workstation);
    editing.saveAndGiveUp();
    EXPECT_EQ(numbersOf(store.loadJobs()), "1,3,");
    EXPECT_EQ(store.loadJobs()[1].weightTotals.total(), 1400);
}

TEST_F(JobMaster, TotalsLeftInTheQueueDoNotOutliveNewerOnes) {
    // This entry is queued before the releases are weighed. Applied after the update below, it
    // would put its old totals over the 1400.
    queueJobUpdate(jobNumbered("2"), workstation);
    weighReleasesOfJob2();
    updateJobTotals(jobNumbered("2"), 2, workstation);
    EXPECT_EQ(store.loadJobs()[1].weightTotals.total(), 1400);
}

TEST_F(JobMaster, TotalsFindAJobThatWasMovedAndEditedMeanwhile) {
    weighReleasesOfJob2();
    store.saveJobs(std::vector{jobNumbered("2", "Theirs"), jobNumbered("1")});
    shop.settings.jobTrackerSessionOff = true;
    disk.makeFolder(R"(C:\QUENRA\DATA\JOBTRACKER)");
    updateJobTotals(jobNumbered("2"), 2, workstation);
    // Job 9 is not in the list and is not added to it, yet its number is still noted in the
    // pending file.
    updateJobTotals(jobNumbered("9"), 0, workstation);

    const std::vector<JobRecord> jobs = store.loadJobs();
    EXPECT_EQ(numbersOf(jobs), "2,1,");
    EXPECT_EQ(jobs[0].jobName.trimmed(), "Theirs");
    EXPECT_EQ(jobs[0].weightTotals.total(), 1400);
    EXPECT_EQ(disk.read(R"(C:\QUENRA\DATA\JOBTRACKER\WPZjobspending.txt)"), "2\r\n9\r\n");
    EXPECT_FALSE(disk.has(masterLock));
}

TEST_F(JobMaster, EmptyLinesAreErasedFromTwoOn) {
    pressModify("Proceed");
    editing.list().removeLine(3);
    editing.eraseEmptyLines();
    EXPECT_TRUE(prompter.told("There are no empty Job Lines"));
    editing.list().removeLine(2);
    prompter.answer("Job Lines 2 thru 3 appear", Answer::Yes);
    editing.eraseEmptyLines();
    EXPECT_EQ(numbersOf(store.loadJobs()), "1");
}

TEST_F(JobMaster, DatabaseModeLocksTheGridButNotTheImport) {
    EXPECT_FALSE(editing.commandStates().fileCommandsEnabled);
    shop.settings.edbUsing = true;
    const JobCommandStates states = editing.commandStates();
    EXPECT_FALSE(states.gridEditable || states.modifyEnabled);
    EXPECT_TRUE(states.modifyShown && states.fileCommandsEnabled);
}

} // namespace
} // namespace torvik
