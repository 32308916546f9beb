/*
 * Takes a session through whole openings of releases held on a scripted disk, then checks the list
 * it ends with, the messages told, the files left behind and whether the job is locked. A test
 * stores its releases and job master first, then queues what the picker returns and how the
 * questions are answered, and only then calls newRelease, which asks while it runs. One call can
 * go through several picks, because a refused or cancelled one brings the picker back. Messages,
 * captions and proposals pile up over the calls of a test, so a loop that looks at messages clears
 * them before each case.
 */
#include "release_fixture.h"

#include "support/junk_bytes.h"
#include "support/scripted_processes.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

TEST_F(ReleaseLife, OpensWithItsDrawingLockAndBackups) {
    auto lines = countingLines(4);
    // Two empty lines follow the four counted ones in the stored file. The opened list must have
    // dropped them, so its quantities end at 4 and not in two zeros.
    lines.resize(6);
    storeRelease("1234-1", lines, station);
    picks = {" "};
    willOpen(" 1234 -1");
    session.newRelease();

    EXPECT_EQ(quantities(), (Quantities{1, 2, 3, 4}));
    EXPECT_EQ(session.jobRelInfoLine(), "1234-1.DET - HARBOR SCHOOL - ACME - FOOTINGS");
    EXPECT_NE(cad.session.drawing(), nullptr);
    EXPECT_TRUE(jobLocked("1234", station.store));
    EXPECT_TRUE(disk.has(detBack + ".DET1") && disk.has(detBack + ".DET3"));
    EXPECT_EQ(prompter.errorSounds(), 1);

    // Nothing more is queued for the picker, so this call closes the open release, proposes its
    // number again and ends the program. The lock has to be gone by the time the picker shows, not
    // merely at the end.
    session.newRelease();
    EXPECT_EQ(proposals.back(), "1234-1");
    EXPECT_TRUE(ended);
    EXPECT_FALSE(lockedWhilePicking);
    EXPECT_EQ(cad.session.drawing(), nullptr);
}

// Release 1234-7 is in the release master but has no .DET yet, so picking it makes one. 1234-8 is
// not in the master, and the pick with a path in front is not found either, although the number in
// it is listed.
TEST_F(ReleaseLife, CreatesTheFileOfAListedReleaseOnly) {
    const BarListHeader header = headerOfRelease("1234-7", "WALLS");
    station.store.saveJobs(std::vector{header.job});
    station.store.saveReleases("1234", std::vector{header.release});
    picks = {"1234-8", "..\\1234-7"};
    prompter.answer("1234-8: Release not found.", Answer::Yes).answer("Release not found.", Answer::No);
    willOpen("1234-7");
    session.newRelease();

    EXPECT_TRUE(prompter.told("Quenra is not installed"));
    EXPECT_FALSE(prompter.told("If this job (1234) is a NEW job"));
    // A newly created list is the header of 3,000 bytes and one line of 500, 3,500 in all.
    EXPECT_EQ(disk.read(lists + "1234-7.DET").size(), 3500u);
    EXPECT_EQ(contents.release.materialUsage.trimmed(), "WALLS");
    EXPECT_FALSE(disk.has(lists + "1234-8.DET"));
}

TEST_F(ReleaseLife, TakesTheUnionRuleThatTheJobsScreenChoseSinceTheHeaderWasWritten) {
    constexpr auto rule = "UNION #3-#6  03 06 10-00 60-00";
    storeRelease("1234-1", countingLines(2), station);
    storeRelease("77-1", countingLines(1), station);
    // This rule goes into the job master alone. The .DET of 1234-1 was stored before with the rule
    // of its own header, so finding the new one after opening shows that the master wins.
    BarListHeader listed = headerOfRelease("1234-1");
    listed.job.fabRule = rule;
    BarListHeader unlisted = headerOfRelease("77-1");
    unlisted.job.jobNumber = "77";
    unlisted.job.fabRule = "OWN RULE";
    // Written over the header that storeRelease gave the file, so that 77-1 belongs to job 77 with
    // a rule of its own. The job master saved next lists only job 1234.
    station.store.writeBarListHeader(lists + "77-1.DET", unlisted);
    station.store.saveJobs(std::vector{listed.job});

    willOpen("1234-1");
    session.newRelease();
    EXPECT_EQ(contents.job.fabRule.trimmed(), rule);
    EXPECT_EQ(contents.job.jobName.trimmed(), "HARBOR SCHOOL");
    // The rule taken from the master must also reach the list's own header on saving; it is read
    // back from the disk here, not from the open contents.
    session.saveFile();
    EXPECT_EQ(station.store.loadBarListHeader(det)->job.fabRule.trimmed(), rule);

    // A job that the job master does not list keeps the rule of its header.
    willOpen("77-1");
    session.newRelease();
    EXPECT_EQ(contents.job.fabRule.trimmed(), "OWN RULE");
}

TEST_F(ReleaseLife, AListWithTheForbiddenSuffixIsOpenedButNeverCreated) {
    station.shop.settings.barListForbiddenSuffix = "X";
    station.store.saveJobs(std::vector{headerOfRelease("").job});
    // The release is listed, so what stops it is its suffix and not a number that cannot be found.
    // The picks have a small x, which has to match the X of the setting.
    station.store.saveReleases("1234", std::vector{headerOfRelease("1234-2X").release});
    storeRelease("1234-1X", countingLines(2), station);
    picks = {"1234-2x", "1234-2x,COPY 1234-1x"};
    prompter.answer("line 554", Answer::Ok).answer("line 554", Answer::Cancel);
    willOpen("1234-1x");
    session.newRelease();

    EXPECT_EQ(quantities(), (Quantities{1, 2}));
    EXPECT_FALSE(disk.has(lists + "1234-2X.DET"));
}

TEST_F(ReleaseLife, QuittingOverAMissingJobMasterEndsTheProgram) {
    disk.remove(jobMasterPath("C:", ProgramMode::Detailing));
    picks = {"1234-1", "1234-1"};
    prompter.answer("Quit Quenra?", Answer::Yes);
    session.newRelease();
    EXPECT_TRUE(ended);
}

TEST_F(ReleaseLife, AnAbandonedOpeningKeepsNoLock) {
    openWithLines(2);
    picks = {"1234-1"};
    prompter.type("Text Height", std::nullopt);
    session.newRelease();
    // The picker came up once for the first opening, once for the second, and once more after the
    // text height was cancelled.
    EXPECT_EQ(proposals.size(), 3u);
    EXPECT_FALSE(lockedWhilePicking);
}

// A job locked by another is refused with the way to clear a lock that nobody holds any more; one that a run of this
// computer left as it ended is told as such.
TEST_F(ReleaseLife, ALockedJobIsRefusedWithTheWayToClearItsLock) {
    storeRelease("1234-1", countingLines(3), station);
    ScriptedProcesses processes("BENCH", 977);
    processes.running.insert(4120);
    station.store.signLocks(processes);
    const std::string lock = jobLockPath("1234", station.shop.settings);
    // A lock file holds a process id and a computer name, one to a line. Only a lock of this
    // computer, BENCH, whose process no longer runs can be called left over; an empty one names no
    // holder, so it counts as in use.
    const struct {
        const char* lockText;
        bool running;
        const char* told;
    } cases[] = {
        {"", false, "Job File is Being Used by Someone Else"},
        {"4120\r\nBENCH\r\n", true, "Job File is Being Used by Someone Else"},
        {"4120\r\nBENCH\r\n", false, "Job File was left locked by a run of Torvik on this computer that has ended"},
    };
    for (const auto& c : cases) {
        disk.put(lock, c.lockText);
        // The same lock text gives a different message depending on whether process 4120 still
        // runs.
        processes.running = c.running ? std::set<std::int64_t>{4120} : std::set<std::int64_t>{};
        prompter.messages.clear();
        picks = {"1234-1"};
        session.newRelease();
        EXPECT_EQ(session.release(), nullptr) << c.told;
        EXPECT_TRUE(prompter.told(c.told)) << c.told;
        EXPECT_TRUE(prompter.told("set line 74 'Clear all file locks, once' to Y")) << c.told;
        EXPECT_FALSE(prompter.told("Master Menu")) << c.told;
    }
}

// The caption names the release as soon as its header is read, while its text height is asked, and goes back to the
// hint when that question is cancelled and the picker is shown again.
TEST_F(ReleaseLife, NamesTheReleaseWhileItsOpeningAsksAndNoneOnceThatIsCancelled) {
    openWithLines(2);
    const std::string named = "1234-1.DET - HARBOR SCHOOL - ACME - FOOTINGS";
    EXPECT_EQ(captions, std::vector<std::string>{named});

    picks = {"1234-1"};
    prompter.type("Text Height", std::nullopt);
    session.newRelease();
    const std::string none =
        "Click in the list above to choose a Release, or Enter Release >>> at the top right of this screen.";
    // The first caption is from openWithLines, the second from the opening that then asks for the
    // text height, and the hint follows its cancelling.
    EXPECT_EQ(captions, (std::vector<std::string>{named, named, none}));
}

// The header is 3,000 bytes and each line 500. The list opens with the whole lines, or with one cleared line where
// there is none, and the file stays as it was until a save.
class CutOffList : public ReleaseLife, public ::testing::WithParamInterface<int> {};

TEST_P(CutOffList, SaysSoBeforeItIsSaved) {
    const int wholeLines = GetParam();
    storeRelease("1234-1", countingLines(5), station);
    const std::string cut = disk.read(det).substr(0, 3000 + wholeLines * 500 + 120);
    disk.put(det, cut);
    picks = {"1234-1"};
    willOpen("1234-1");
    session.newRelease();

    EXPECT_TRUE(prompter.told(fmt::format("the file was cut off.\n\n{} whole lines were read.", wholeLines)));
    EXPECT_EQ(quantities(), (wholeLines == 0 ? Quantities{0} : Quantities{1, 2, 3}));
    EXPECT_EQ(disk.read(det), cut);
}

INSTANTIATE_TEST_SUITE_P(ReleaseLife, CutOffList, ::testing::Values(3, 0),
                         [](const auto& info) { return info.param == 0 ? "InItsFirstLine" : "InALaterLine"; });

TEST_F(ReleaseLife, AListThatCannotBeReadIsNotOpenedAsAnEmptyOne) {
    storeRelease("1234-1", countingLines(5), station);
    // Only reads of a .DET fail, so the file is there and its other files can be read. An error in
    // reading must not be taken for a list without lines.
    disk.fails = [](std::string_view operation, const std::string& path) {
        return operation == "read" && path.ends_with(".DET");
    };
    picks = {"1234-1"};
    session.newRelease();
    // Has to be cleared before quantitiesIn below, which reads the same .DET.
    disk.fails = nullptr;

    EXPECT_TRUE(prompter.told("Release NOT Opened"));
    EXPECT_FALSE(lockedWhilePicking);
    EXPECT_EQ(quantitiesIn(det).size(), 5u);
}

// A save record of junk undoes the save with the release's own files, is removed, and is told of once by name.
TEST_F(ReleaseLife, ASaveRecordOfJunkIsUndoneAndTheReleaseOpens) {
    storeRelease("1234-1", countingLines(3), station);
    const std::string record = det + ".SAVING";
    std::string junk = junkBytes(300, 11);
    // In the midst of the junk stands text that looks like a finished record naming the job file.
    // Acting on it would put the .NEW file below in the place of JOBS.TXT, so the record must be
    // judged as a whole.
    junk.insert(100, "\nCOMMITTED\r\nC:\\QUENRA\\DATA\\JOBS.TXT\r\n");
    disk.put(record, junk);
    disk.put(det + ".NEW", "half a list");
    disk.put("C:\\QUENRA\\DATA\\JOBS.TXT.NEW", "not the release's");

    willOpen("1234-1");
    session.newRelease();
    ASSERT_NE(session.release(), nullptr);
    EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));
    EXPECT_EQ(
        std::ranges::count_if(prompter.messages, [&](const Message& m) { return m.text.starts_with(record + "\n\n"); }),
        1);
    EXPECT_FALSE(prompter.told("Release NOT Opened"));
    EXPECT_FALSE(disk.has(record) || disk.has(det + ".NEW"));
    // Undoing removes the release's own .NEW but leaves that of a file which only the junk names.
    EXPECT_EQ(disk.read("C:\\QUENRA\\DATA\\JOBS.TXT.NEW"), "not the release's");

    ASSERT_TRUE(session.closeRelease());
    willOpen("1234-1", true);
    session.newRelease();
    // The messages were not cleared, so a total of 1 means that the second opening said nothing
    // more about the record.
    EXPECT_EQ(std::ranges::count_if(prompter.messages, [&](const Message& m) { return contains(m.text, record); }), 1);
}

// A save killed after its record said that every file was written aside is finished; one killed before is undone.
// Either way the opening says so once, and what the release now holds.
TEST_F(ReleaseLife, ASaveThatWasCutOffIsToldOnceAsFinishedOrUndone) {
    const struct {
        const char* state;
        Quantities found;
        const char* title;
        const char* says;
    } cases[] = {
        {"COMMITTED", {1, 2, 3, 4, 5}, "Last Save Finished 1234-1", "it has now been finished"},
        {"STAGED", {1, 2, 3}, "Last Save NOT Finished 1234-1", "the edits made after that save are NOT in it"},
    };
    bool drawn = false;
    for (const auto& c : cases) {
        prompter.messages.clear();
        storeRelease("1234-1", countingLines(3), station);
        // Release 1234-2 serves only to get the bytes of a five line list, which become the .NEW
        // of 1234-1. Five lines after opening mean that the save was finished, three that it was
        // undone.
        const std::string newer = storeRelease("1234-2", countingLines(5), station);
        disk.put(det + ".NEW", disk.read(newer));
        // The record is its state, the path of each file of the save, and END.
        disk.put(det + ".SAVING", std::string(c.state) + "\r\n" + det + "\r\nEND\r\n");

        // False for the first case and true for the later ones, since exchange returns the old
        // value.
        willOpen("1234-1", std::exchange(drawn, true));
        session.newRelease();
        ASSERT_NE(session.release(), nullptr) << c.state;
        EXPECT_EQ(quantities(), c.found) << c.state;
        EXPECT_FALSE(disk.has(det + ".SAVING") || disk.has(det + ".NEW")) << c.state;
        const auto told =
            std::ranges::count_if(prompter.messages, [](const Message& m) { return m.title.starts_with("Last Save"); });
        EXPECT_EQ(told, 1) << c.state;
        EXPECT_TRUE(prompter.told(c.title)) << c.state;
        EXPECT_TRUE(prompter.told(c.says)) << c.state;
        ASSERT_TRUE(session.closeRelease());
    }
}

// A save is told by the time of its record, 8:03 PM, whatever the mode: with line 471 (the lists read from the files,
// written to a database) a save writes no .DET, whose own time, 10:00 AM, is that of a save long before. Of a save
// undone, the .DET's time says when the release was last saved only where every save writes it.
TEST_F(ReleaseLife, ACutOffSaveIsToldByTheTimeOfItsRecord) {
    const DateTime morning{2026, 12, 30, 10, 0, 0};
    const DateTime evening{2026, 12, 30, 20, 3, 0};
    const std::string links = det.substr(0, det.size() - 4) + ".DEE";
    const struct {
        bool database;
        const char* state;
        const char* says;
        bool tellsTheListsTime;
    } cases[] = {
        {false, "COMMITTED", "the release holds what that save was given on Wednesday, Dec 30 2026 08:03 PM.", false},
        {true, "COMMITTED", "the release holds what that save was given on Wednesday, Dec 30 2026 08:03 PM.", false},
        {false, "STAGED",
         "so that save, on Wednesday, Dec 30 2026 08:03 PM, has been undone. The release is as it was saved before it "
         "on Wednesday, Dec 30 2026 10:00 AM: the edits",
         true},
        {true, "STAGED",
         "so that save, on Wednesday, Dec 30 2026 08:03 PM, has been undone. The release is as it was saved before "
         "it: the edits",
         false},
    };
    bool drawn = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{}, line 471 {}", c.state, c.database));
        station.shop.settings.edbUsing = c.database;
        station.shop.settings.edbReadFromFlatFiles = c.database;
        prompter.messages.clear();
        storeRelease("1234-1", countingLines(3), station);
        // The same bytes are put back just to give the .DET its morning time; the .NEW and the
        // record get the evening one.
        disk.put(det, disk.read(det), morning);
        // A save of the mode: with line 471 its .DET is not among its files.
        const std::string& written = c.database ? links : det;
        // The .DEE may not exist yet, and then its .NEW is empty.
        disk.put(written + ".NEW", disk.has(written) ? disk.read(written) : "", evening);
        disk.put(det + ".SAVING", std::string(c.state) + "\r\n" + written + "\r\nEND\r\n", evening);

        willOpen("1234-1", std::exchange(drawn, true));
        session.newRelease();
        ASSERT_NE(session.release(), nullptr);
        ASSERT_EQ(
            std::ranges::count_if(prompter.messages, [](const Message& m) { return m.title.starts_with("Last Save"); }),
            1);
        EXPECT_TRUE(prompter.told(c.says));
        EXPECT_FALSE(prompter.told("10:00 AM") && !c.tellsTheListsTime);
        ASSERT_TRUE(session.closeRelease());
    }
}

TEST_F(ReleaseLife, CopiesAReleaseUnderItsOwnHeaderWhereItHasOne) {
    openWithLines(3);
    storeRelease("1234-2", countingLines(9), station, "COLUMNS");
    // 1234-2 has a header of its own and keeps its COLUMNS, while its nine lines give way to the
    // three copied. 1234-3 is not stored here, so it takes FOOTINGS from the source, but under its
    // own number.
    for (const auto& [name, usage] : {std::pair{"1234-2", "COLUMNS"}, {"1234-3", "FOOTINGS"}}) {
        willOpen(std::string(name) + ",copy 1234-1", true);
        session.newRelease();
        EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));
        EXPECT_EQ(contents.release.releaseNumber.trimmed(), name);
        EXPECT_EQ(contents.release.materialUsage.trimmed(), usage);
    }
}

TEST_F(ReleaseLife, ARefusedCopyLeavesTheTargetAlone) {
    storeRelease("1234-1", countingLines(3), station);
    const std::string target = storeRelease("1234-2", countingLines(9), station);
    // Nine lines left in the target show that the refusal came before anything of it was
    // overwritten; a copy would have left three.
    const auto expectRefusal = [&](const char* message) {
        picks = {"1234-2,COPY1234-1"};
        session.newRelease();
        EXPECT_TRUE(prompter.told(message)) << message;
        EXPECT_FALSE(prompter.told("successfully"));
        EXPECT_EQ(quantitiesIn(target).size(), 9u) << message;
    };
    const std::string lock = jobLockPath("1234", station.shop.settings);
    disk.put(lock, "");
    expectRefusal("Job 1234 Is In Use");
    // Each cause is taken away before the next is set, so that every refusal has its own reason.
    disk.remove(lock);

    station.shop.settings.readOnlyMode = true;
    expectRefusal("Read Only Mode");
    station.shop.settings.readOnlyMode = false;

    disk.failWritesTo("1234-2");
    expectRefusal("1234-2.DET");

    picks = {"1234-2,COPY", "1234-2,COPY1234-9"};
    prompter.answer("Invalid Entry", Answer::Ok).answer("1234-9: Release not found", Answer::Cancel);
    session.newRelease();
}

TEST_F(ReleaseLife, FValuesBecomeReleasesOnce) {
    station.shop.cad.fColumnIsRel = true;
    BarList list({tenFootBars(1, "", "a1"), tenFootBars(2)});
    convertFabToFabLongMaybe(list, station.shop);
    // The two characters become one number by their ASCII codes, the letter as a capital: A is 65
    // and 1 is 49, which gives 65 * 100 + 49 = 6549.
    EXPECT_EQ(list[1].fColumnRelease, 6549);
    EXPECT_TRUE(list[1].fab.blank());

    list[2].fab = "T";
    convertFabToFabLongMaybe(list, station.shop);
    EXPECT_EQ(list[2].fColumnRelease, 0);
}

TEST_F(ReleaseLife, LeavingChecksCanKeepTheReleaseOpen) {
    openWithLines(4); // 104 pounds
    Shop& shop = station.shop;
    shop.cad.weightCheckOnLeave = shop.cad.bendScheduleReminder = true;
    // With the checks on but nothing changed, leaving asks nothing.
    EXPECT_TRUE(session.mayLeave());

    contents.edited = contents.bentMarksChanged = true;
    session.release()->drawingSettings().bendScheduleNote() = "Bend Schedule has been done";
    // The limit is set below the 104 pounds of the list, so the weight question comes first, and
    // Cancel there keeps the release open before the bend schedule is reached.
    shop.settings.truckWeightLimit = 100;
    prompter.answer("Release Too Heavy", Answer::Cancel);
    EXPECT_FALSE(session.mayLeave());

    // Yes here silences the weight warning, so the next attempt to leave gets as far as the bend
    // schedule and is stopped there.
    prompter.answer("Quit showing?", Answer::Yes).answer("Bend Schedule Warning", Answer::Cancel);
    session.refreshWeight();
    EXPECT_FALSE(session.mayLeave());

    // Ok passes the bend schedule, and Yes to the chart starts its report. The release stays open
    // and locked for that, though its edited flag is cleared.
    prompter.answer("Bend Schedule Warning", Answer::Ok).answer("Takeoff Chart for Release 1234-1", Answer::Yes);
    EXPECT_FALSE(session.mayLeave());
    EXPECT_EQ(reports, std::vector<std::string>{"Take Off Chart Job: 1234"});
    EXPECT_FALSE(contents.edited);
    EXPECT_TRUE(jobLocked("1234", station.store));
}

TEST_F(ReleaseLife, AWeightChangedWithoutAnEditIsOfferedAsATakeoffChart) {
    openWithLines(4);
    station.shop.cad.weightCheckOnLeave = true;
    const std::string weightAtOpen = weight;
    contents.list[2].qty *= 2; // as a line-range command does it: no cell was edited
    ASSERT_FALSE(contents.edited);
    prompter.answer("Takeoff Chart for Release 1234-1", Answer::No);
    EXPECT_TRUE(session.mayLeave());
    // Nothing here calls refreshWeight, so mayLeave itself must have brought the shown weight up
    // to date.
    EXPECT_NE(weight, weightAtOpen);
}

} // namespace
} // namespace torvik
