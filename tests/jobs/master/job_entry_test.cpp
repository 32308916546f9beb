/*
 * Drives the job list as a user would: text is committed to a cell, queued answers meet the
 * questions this raises, and the tests read back the job, the cell, the messages and the files on
 * the test disk. Answers have to be queued before the commit that asks for them. The list lives in
 * memory apart from the store, so a change to it reaches the saved jobs only through save. The
 * last tests need no list and check bend counts and the advice shown for a locked job.
 */
#include "jobs/job_entry.h"

#include "core/error.h"
#include "core/files/file_lock.h"
#include "jobs/bend_count.h"
#include "jobs/job_fields.h"
#include "jobs/job_find.h"
#include "support/job_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr const char* oldList = R"(C:\QUENRA\DATA\BARLISTS\1001-1.DET)";

// The constructor gives job 1001 a release with a bar-list file, oldList, so that a rename or a
// deletion has a file to move or remove. Lines count from 1, so jobs[1] is job 1001.
struct JobEntry : testing::Test, TestWorkstation {
    JobEntry() { putRelease("1001", "1001-1", *this); }

    void type(int line, int field, std::string_view text) { commitJobCell(jobs, {line, field}, text, ".DXF", *this); }
    void confirmRename() { prompter.answer("from 1001 to", Answer::Yes).answer("SURE you are sure", Answer::Yes); }

    JobList jobs{jobsNumbered("1001,1002-5,A_2000")};
};

TEST_F(JobEntry, EachFieldShowsWhatWasTypedInItsOwnForm) {
    // The rows share one job, so their order matters: x in field 4 follows s and must show an
    // empty cell, which proves that a refused text also clears the S before it. Bad input is not
    // treated alike: 150000 in field 6 sounds an error, while 40000 in field 33 quietly becomes 0.
    // A product is worked out, so 10x12 shows 120.
    const struct {
        int field;
        const char* typed;
        const char* shown;
        int errorSounds = 0;
    } cases[] = {{2, " Bridge", " Bridge"}, {4, "s", "S"},        {4, "x", "", 1},      {4, "IS", "I"},
                 {5, "H", "", 1},           {6, "10x12", "120"},  {6, "150000", "", 1}, {7, "12", ""},
                 {9, "3/5/97", "03/05/97"}, {9, "soon", ""},      {10, "soon", "soon"}, {10, "3-5-01", "03/05/01"},
                 {20, "LOCAL", ""},         {30, "last", "last"}, {31, " K7", "K7"},    {32, "12.5", "12"},
                 {33, "40000", "0"},        {36, "i", "F"},       {38, "y", "Y"},       {39, "e12", "E12"}};
    for (const auto& c : cases) {
        // Cleared for each row, since the count expected is that of one entry.
        prompter.sounds.clear();
        type(1, c.field, c.typed);
        EXPECT_EQ(jobCellText(jobs[1], c.field, shop), c.shown) << c.field << ": " << c.typed;
        EXPECT_EQ(prompter.errorSounds(), c.errorSounds) << c.field << ": " << c.typed;
    }
}

TEST_F(JobEntry, ADateTypedWithItsYearInFullKeepsThatYear) {
    // Each text is first cut to the column's maxLength. Were that 8, 12-20-2026 would arrive as
    // 12-20-20 and keep the wrong year.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12-20-2026", "12/20/26"}, {"2026-12-20", "12/20/26"}, {"1-5-1997", "01/05/97"}};
    const std::vector<GridColumn> columns = jobColumns({}, shop);
    for (const int field : {9, 10}) {
        const GridColumn& column = *std::ranges::find(columns, field, &GridColumn::field);
        for (const auto& date : cases) {
            // What the cell lets the user type is what reaches the job.
            type(1, field, std::string(date.typed).substr(0, column.maxLength));
            EXPECT_EQ(jobCellText(jobs[1], field, shop), date.kept) << column.title << " " << date.typed;
        }
    }
}

TEST_F(JobEntry, NoTwoFieldsShareTheirStorage) {
    // All fields are filled before the first is read; two fields sharing storage would then both
    // show the later number. Field 20 is expected to stay empty, as it did for LOCAL above.
    for (int field = 11; field <= 31; ++field) type(1, field, std::to_string(field));
    for (int field = 11; field <= 31; ++field)
        EXPECT_EQ(jobCellText(jobs[1], field, shop), field == 20 ? "" : std::to_string(field));
}

TEST_F(JobEntry, ContractorFirstExchangesTheNamesButNotThePrompts) {
    shop.settings.contractorFirst = true;
    // With the contractor first, field 2 writes to the customer and its title changes, but its
    // prompt still speaks of the job name.
    type(1, 2, "Acme");
    EXPECT_EQ(jobs[1].customer.trimmed(), "Acme");
    const GridColumn second = jobColumns({}, shop).at(1);
    EXPECT_EQ(second.title, "Contractor");
    EXPECT_TRUE(second.prompt.starts_with("Job Name"));
}

TEST_F(JobEntry, UnionRuleIsOneOfTheShopsOrNone) {
    shop.settings.recutMode = true;
    // Only one rule has a text here, and the choices are NONE and that rule, without blank entries
    // for the others. The job stores the choice in capitals; the cell shows the shop's own
    // spelling again.
    shop.recutRules.texts[2] = "Local 7";
    EXPECT_EQ(jobColumns({}, shop).at(19).choices, (std::vector<std::string>{"NONE", "Local 7"}));
    EXPECT_EQ(jobCellText(jobs[1], 20, shop), "NONE");
    type(1, 20, "Local 7");
    EXPECT_EQ(jobs[1].fabRule.trimmed(), "LOCAL 7");
    EXPECT_EQ(jobCellText(jobs[1], 20, shop), "Local 7");
}

TEST_F(JobEntry, ContractIsExceededByTheRoundedTons) {
    JobRecord& job = jobs[1];
    // The weights add up to 200,999, which at 2000 to the ton is 100.4995 and rounds to 100, no
    // more than the contract. One more makes 201,000, or 100.5, which rounds to 101 and exceeds
    // it. Before contractTons is set, nothing counts as exceeded.
    job.weightTotals.at(20, WeightColumn::ShippedBent) = 120'000;
    job.weightTotals.at(20, WeightColumn::UnshippedStraight) = 80'999;
    EXPECT_FALSE(exceedsContractTons(job, shop));
    job.contractTons = 100;
    EXPECT_FALSE(exceedsContractTons(job, shop));
    job.weightTotals.at(20, WeightColumn::UnshippedBent) = 1;
    EXPECT_TRUE(exceedsContractTons(job, shop));
    shop.cutOptions.cutOptionMode = true;
    EXPECT_EQ(jobCellText(job, 7, shop), "54");
}

TEST_F(JobEntry, NewNumbersAreCleanedCountedOnAndUnique) {
    // The number goes into a freshly inserted line, so it is a new job and not a rename of 1001.
    const auto newLine = [&](std::string_view typed) {
        jobs.insertLine(1);
        type(1, jobNumberField, typed);
        return jobs[1].jobNumber.trimmed();
    };
    // The 2000 in A_2000 counts, so the next number is 2001. With a limit of 2000 both of those
    // are passed over, and 1002-5 leads to 1003.
    EXPECT_EQ(newLine("next"), "2001");
    shop.settings.jobNumberLimit = 2000;
    EXPECT_EQ(newLine("NEXT"), "1003");
    EXPECT_EQ(newLine("ab 5/6"), "AB56");
    // Duplicates are found regardless of case, and the new line is left without a number.
    EXPECT_EQ(newLine("a_2000"), "");
    EXPECT_TRUE(prompter.told("Duplicate Job Name"));
}

TEST_F(JobEntry, RenameTakesTheFilesAlong) {
    confirmRename();
    // The blank is dropped and the letter capitalised before the number is used, for the job and
    // for its files alike.
    type(1, jobNumberField, "10 01a");
    EXPECT_EQ(numbersOf(jobs.jobs()), "1001A,1002-5,A_2000");
    EXPECT_TRUE(disk.has(R"(C:\QUENRA\DATA\BARLISTS\1001A-1.DET)"));
    EXPECT_FALSE(disk.has(oldList));
}

TEST_F(JobEntry, RefusedOrFailedChangesLeaveJobAndFiles) {
    // CON is a device name on Windows, and ** holds no letter or digit; no answer is queued for
    // either.
    type(1, jobNumberField, "CON");
    type(1, jobNumberField, "**");
    prompter.answer("from 1001 to 7", Answer::Yes).answer("SURE you are sure", Answer::No);
    type(1, jobNumberField, "7");
    prompter.answer("Delete Job 1001 and ALL", Answer::No);
    type(1, jobNumberField, "");
    confirmRename();
    type(1, jobNumberField, "a_2000");
    EXPECT_TRUE(prompter.told("Duplicate Job Name: A_2000"));

    // From here on the disk refuses writes to the bar-list folder, so the confirmed rename and the
    // confirmed deletion both end in an Error. The checks at the end cover all the attempts
    // together.
    disk.failWritesTo("BARLISTS");
    confirmRename();
    EXPECT_THROW(type(1, jobNumberField, "7"), Error);
    prompter.answer("Delete Job", Answer::Yes);
    EXPECT_THROW(type(1, jobNumberField, ""), Error);

    EXPECT_EQ(numbersOf(jobs.jobs()), "1001,1002-5,A_2000");
    EXPECT_TRUE(disk.has(oldList));
}

TEST_F(JobEntry, JobInUseIsNeitherRenamedNorDeleted) {
    shop.settings.rivavivirLocking = true;
    SecondCopy other(*this);
    // The second copy holds job 1001 through both attempts. A number made only of blanks asks for
    // deletion, as an empty one does.
    const auto lock = FileLock::onJob("1001", other.store);
    confirmRename();
    type(1, jobNumberField, "7");
    prompter.answer("Delete Job", Answer::Yes);
    type(1, jobNumberField, " ");
    EXPECT_TRUE(prompter.told("Renaming Failed: Job 1001 Is In Use"));
    EXPECT_TRUE(prompter.told("Deleting Failed: Job 1001 Is In Use"));
    EXPECT_TRUE(disk.has(oldList));
}

TEST_F(JobEntry, OnlyAListEmptiedByTheUserIsSavedEmpty) {
    store.saveJobs(jobsNumbered("1001"));
    // A list that was never loaded is empty too, and saving it must not wipe the stored jobs. The
    // second half empties a loaded list by deleting its one job, and that emptiness is saved.
    JobList().save(store);
    jobs = JobList(store.loadJobs());
    EXPECT_EQ(numbersOf(jobs.jobs()), "1001");

    shop.settings.detailerDrive = "C:";
    prompter.answer("Delete Job", Answer::Yes).answer("Archive Too", Answer::No);
    type(1, jobNumberField, "");
    jobs.save(store);
    EXPECT_EQ(numbersOf(store.loadJobs()), "");
    EXPECT_FALSE(disk.has(oldList));
}

TEST_F(JobEntry, MissingModesAreListedAndCancelLeadsToTheFirst) {
    jobs[1].szIsh = "s";
    jobs[2].lenIm = "";
    jobs[3].szIsh = "M";
    // The open line at the end has no job yet and must not be counted as a third one with missing
    // modes.
    jobs.openNextLine();
    prompter.answer("WARNING: 2 Job(s)", Answer::Cancel).answer("Line 2\nLine 3\n\nEnter", Answer::Ok);
    EXPECT_EQ(lineToMendModesOn(jobs, prompter), 2);
    EXPECT_EQ(lineToMendModesOn(jobs, prompter), std::nullopt);
}

TEST_F(JobEntry, FindGoesByWholeNumberOrOffersEachName) {
    jobs[1].jobName = "Old School";
    jobs[3].jobName = "School Annex";
    jobs[2].customer = "Acme";
    // Answers are given one for each occurrence offered, in line order. Lines count from 1, so 0
    // can stand for no line found.
    const auto find = [&](const char* typed, std::vector<Answer> answers = {}) {
        prompter.type("Go Directly", typed);
        for (const Answer answer : answers) prompter.answer("is found on Line", answer);
        return findJob(jobs, prompter).value_or(0);
    };
    EXPECT_EQ(find(" a_2000"), 3);
    EXPECT_EQ(find("n=school", {Answer::No, Answer::Yes}), 3);
    EXPECT_EQ(find("c=cm", {Answer::Cancel}), 0);
    EXPECT_EQ(find("N="), 0);
    EXPECT_TRUE(prompter.messages.empty());
    // A number must match whole: 100 does not find 1001.
    EXPECT_EQ(find("100"), 0);
    // The blank after the equals sign belongs to the search. It matches Old School but not School
    // Annex, so a single No exhausts the search, and the message shows two blanks before SCHOOL.
    EXPECT_EQ(find("N= school", {Answer::No}), 0);
    EXPECT_TRUE(prompter.told("Job Not Found"));
    EXPECT_TRUE(prompter.told("Job Name search: No additional occurrences of  SCHOOL were found."));
}

TEST(BendsInBar, AreOneFewerThanTheDimensions) {
    // No dimensions give 0 bends, not -1.
    EXPECT_EQ(bendsInBar({}), 0);
    EXPECT_EQ(bendsInBar({{Dim::A, 24}, {Dim::B, 96}, {Dim::H, 12}}), 2);
}

// The way out of a lock names what the mode offers: the Setup Menu in file mode; in database mode, where that menu is
// off, the preference file with the program closed, and line 73 only where the mode does not lock already.
TEST(JobLockAdvice, NamesAWayThatTheModeOffers) {
    const struct {
        const char* name;
        bool database;
        bool locking;
        const char* says;
        const char* saysNot;
    } cases[] = {
        {"files", false, true, "in its Setup Menu > Quenra Setup Preferences, set line 74", "PARMS.TXT"},
        {"database, locking", true, true, "close Torvik; in the file SYSTEM\\PARMS.TXT put Y in column 41 of line 74",
         "Setup Menu"},
        {"database, line 73 off", true, false, "of line 74 'Clear all file locks, once' and of line 73, start Torvik",
         "Setup Menu"},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.edbUsing = c.database;
        settings.rivavivirLocking = c.locking;
        // The advice is the same for both values of leftBehind.
        for (const bool leftBehind : {false, true}) {
            const std::string text = jobLockedText("501", leftBehind, settings);
            EXPECT_NE(text.find(c.says), std::string::npos) << c.name << "\n" << text;
            EXPECT_EQ(text.find(c.saysNot), std::string::npos) << c.name << "\n" << text;
        }
    }
}

} // namespace
} // namespace torvik
