/*
 * Checks what saving, closing, reverting and copying leave on the disk and in memory. Each test
 * opens 1234-1 with openWithLines and then works on `contents` directly, so the list in memory and
 * its file differ until something saves. The disk's `fails` hook has two uses: to make chosen
 * writes fail, or, by returning false, to note the operations in their order. Answers to prompts
 * are queued ahead of the call that asks.
 */
#include "core/error.h"
#include "release_fixture.h"

namespace torvik {
namespace {

TEST_F(ReleaseLife, EverySaveLeavesTheExactLengthAndTheLongestBackup) {
    openWithLines(10);
    session.saveFile();
    contents.list.resetTotalLines(5);
    session.saveFile();
    // The file is 3000 bytes and 500 for each line, so going from 10 lines to 5 must also shorten
    // it, to 5500.
    EXPECT_EQ(disk.read(det).size(), 3000u + 5 * 500);
    EXPECT_EQ(quantitiesIn(lists + "1234-1.DEK").size(), 10u);

    contents.list.resetTotalLines(3);
    session.saveFile();
    // The last save wrote 3 lines over a list of 5, and it is that earlier list which .DET2 holds.
    EXPECT_EQ(quantitiesIn(detBack + ".DET2").size(), 5u);
}

TEST_F(ReleaseLife, AFinalSaveDropsTheEmptyLinesAtTheEnd) {
    openWithLines(2);
    contents.list.resetTotalLines(5);
    contents.list[3].times = contents.list[4].times = 2;
    session.release()->saveBarList(TrailingLines::DropUnlessBegun);
    EXPECT_EQ(contents.list.size(), 3);
    session.release()->saveBarList(TrailingLines::Drop);
    EXPECT_EQ(quantitiesIn(det), (Quantities{1, 2}));

    contents.list = BarList(std::vector<BarlineRecord>(4));
    EXPECT_TRUE(session.closeRelease());
    // Four blank lines do not shrink to none: one stays, 3000 + 500 bytes.
    EXPECT_EQ(disk.read(det).size(), 3500u);
}

// In database mode (its rows here a file, the store being the files) a list that came from the files may hold a
// comment line and a note with an inch mark: the first save says which lines the database leaves out and which it
// keeps without their double quotes; the next one says nothing.
TEST_F(ReleaseLife, TheFirstSaveInTheDatabaseTellsTheLinesThatItDoesNotKeep) {
    openWithLines(4);
    contents.list[2] = {};
    contents.list[2].line = 2;
    contents.list[2].comment = "TIES AT 12\" O.C.";
    contents.list[4].comment = "12\" O.C.";
    station.shop.settings.edbUsing = true;
    session.saveFile();
    ASSERT_TRUE(prompter.told("line(s) 2 are not stored")) << prompter.messages.back().text;
    EXPECT_TRUE(prompter.told("the texts of line(s) 4 are stored without them"));
    // Earlier messages stay in the list, so the count is what shows that the second save adds
    // nothing.
    const std::size_t told = prompter.messages.size();
    session.saveFile();
    EXPECT_EQ(prompter.messages.size(), told);
}

TEST_F(ReleaseLife, AFailedSaveLosesNothing) {
    openWithLines(4);
    session.saveFile();
    contents.list[1].qty = 77;
    contents.list.resetTotalLines(6);
    const auto filesBefore = disk.files();
    disk.failWritesTo("1234-1.DET");

    EXPECT_THROW(session.saveFile(), Error);
    // With No the unsaved list stays open: the 77 and both blank lines remain in memory, and the
    // files are those of the first save.
    prompter.answer(det, Answer::No);
    session.newRelease();
    EXPECT_EQ(quantities(), (Quantities{77, 2, 3, 4, 0, 0}));
    EXPECT_EQ(disk.files(), filesBefore);
    EXPECT_NE(cad.session.drawing(), nullptr);

    // Once writes succeed again the same list can be closed, which drops its two empty lines: six
    // become four.
    disk.fails = nullptr;
    EXPECT_TRUE(session.closeRelease());
    EXPECT_EQ(quantitiesIn(det), (Quantities{77, 2, 3, 4}));
}

TEST_F(ReleaseLife, TheLockOutlastsTheLastWrite) {
    openWithLines(4);
    std::vector<std::string> changed;
    // Returning false lets every operation through; the hook merely notes which paths change, in
    // order.
    disk.fails = [&](std::string_view operation, const std::string& path) {
        if (operation == "replace" || operation == "copy" || operation == "remove") changed.push_back(path);
        return false;
    };
    EXPECT_TRUE(session.closeRelease());
    disk.fails = nullptr;
    // The lock file must be the last path touched. Were it removed earlier, another station could
    // open the job while its files were still being written.
    EXPECT_EQ(changed.back(), upperCase(jobLockPath("1234", station.shop.settings)));
}

TEST_F(ReleaseLife, AutosaveKeepsItsIntervalAndSavesTheDrawingEveryOtherTime) {
    openWithLines(1);
    station.shop.cad.saveDrawingWithList = true;
    std::string saves;
    disk.fails = [&](std::string_view operation, const std::string& path) {
        // A save puts each file in place by a rename, the list before the drawing.
        if (operation == "rename") saves += path.ends_with(".DET") ? "L" : path.ends_with(".DXF") ? "d" : "";
        return false;
    };
    // A save is due more than 300 seconds after the last one: 300 is too early, 301 saves list and
    // drawing, 601 is 300 later and too early, 602 saves the list alone, 903 both again. Each call
    // ends with a dot, which gives ".", "Ld.", ".", "L.", "Ld.".
    for (const int seconds : {300, 301, 601, 602, 903}) {
        station.clock.seconds = seconds;
        session.autosaveMaybe();
        saves += '.';
    }
    // A negative interval turns autosave off, so even 9000 seconds add nothing to `saves`.
    station.shop.settings.autosaveMinutes = -1;
    station.clock.seconds = 9000;
    session.autosaveMaybe();
    disk.fails = nullptr;
    EXPECT_EQ(saves, ".Ld..L.Ld.");
}

TEST_F(ReleaseLife, ReadOnlyModeWritesNoFileOfTheRelease) {
    openWithLines(4);
    ASSERT_TRUE(session.closeRelease());
    const auto filesBefore = disk.files();
    station.shop.settings.readOnlyMode = true;
    picks = {"1234-1"};
    session.newRelease();
    contents.list[1].qty = 77;
    EXPECT_TRUE(session.closeRelease());
    // The whole disk is compared, so a lock file left behind would fail the test as well.
    EXPECT_EQ(disk.files(), filesBefore);
}

TEST_F(ReleaseLife, LengthModeSavesNothingAndItsTakeoffChartIsStillRight) {
    openWithLines(1);
    station.store.saveReleases("1234", std::vector{contents.release});
    contents.list[1].qty = 100;
    lengthMode = station.shop.cad.saveDrawingWithList = true;
    // Any write to a file of the release would now fail, so an attempted save could not pass
    // unnoticed.
    disk.failWritesTo("1234-1");

    // Far beyond the interval, so it is length mode alone that holds the autosave back.
    station.clock.seconds = 9000;
    session.autosaveMaybe();
    session.saveFile();
    EXPECT_TRUE(prompter.told("NOT Saved"));
    prompter.answer("Takeoff Chart", Answer::Yes);
    session.offerTakeoffChart();
    // The chart has to count the 100 bars in memory, since the stored list still has a quantity of
    // 1.
    EXPECT_TRUE(contains(disk.read(station.shop.settings.reportFile), "1,043"));
    disk.fails = nullptr;
}

TEST_F(ReleaseLife, RevertsToEachBackupOfTheList) {
    openWithLines(5);
    for (const int lineCount : {7, 4}) {
        contents.list = BarList(countingLines(lineCount));
        session.saveFile();
    }
    // The 7 is refused and asked again; then one Yes is not enough, as the No at the second
    // question leaves the 4 lines in place.
    prompter.type("Revert to", "7")
        .type("A number from 1 to 5, please: 7 is none of them.", "1")
        .answer("SURE", Answer::Yes)
        .answer("SURE", Answer::No);
    session.revertToBackup();
    EXPECT_EQ(contents.list.size(), 4);

    // These reverts follow one another in the same session, each starting from the list that the
    // one before put back.
    for (const auto& [choice, lineCount] : {std::pair{"1", 7}, {"2", 5}, {"3", 4}}) {
        prompter.type("Revert to", choice).answer(std::to_string(lineCount) + " Lines - Careful!", Answer::Yes);
        prompter.answer("SURE you are SURE", Answer::Yes);
        session.revertToBackup();
        EXPECT_EQ(quantities(), quantitiesOf(countingLines(lineCount)));
        EXPECT_EQ(quantitiesIn(det), quantities());
    }
}

TEST_F(ReleaseLife, RevertsWithTheDrawingAndOpensAgain) {
    openWithLines(2);
    // Opening again leaves the release first, so its drawing is stored by now and no prototype is
    // asked for.
    willOpen("1234-1", true);
    session.newRelease();
    cad.session.drawing()->add(CircleShape{{0, 0}, 5});
    contents.list[1].qty = 77;
    session.saveFile();

    prompter.type("Revert to", "4").answer("SURE", Answer::Yes).answer("SURE", Answer::Yes);
    willOpen("1234-1", true);
    session.revertToBackup();
    EXPECT_EQ(quantities(), (Quantities{1, 2}));
    // The circle was added after the second opening, so the drawing put back does not have it.
    EXPECT_TRUE(cad.session.drawing()->entities().empty());
    EXPECT_FALSE(lockedWhilePicking);
}

TEST_F(ReleaseLife, CarriesTheReleaseToADriveAndBack) {
    openWithLines(3);
    cad.session.drawing()->add(CircleShape{{0, 0}, 5});
    contents.companions.call(2).calloutFormat = 6;
    session.saveFile();
    disk.addDrive('F');
    session.copyToOrFromDrive({"f:"});
    EXPECT_TRUE(prompter.told("succesfully copied to"));
    // Copying back must also find the list under a name with an underscore in place of the hyphen.
    disk.rename("F:\\1234-1.DET", "F:\\1234_1.DET");

    cad.session.drawing()->add(CircleShape{{9, 9}, 5});
    contents.list[1].qty = 77;
    // Emptied here, so the call records found afterwards must have come from the drive.
    contents.companions = {};
    contents.job.customer = "OTHER";
    // No at the first question keeps the job's data in memory, hence "OTHER" survives while the
    // list and drawing are replaced.
    prompter.answer("Job & Release Info", Answer::No).answer("SURE", Answer::Yes).answer("SURE", Answer::Yes);
    willOpen("1234-1", true);
    session.copyToOrFromDrive({"F", false});

    EXPECT_EQ(quantities(), (Quantities{1, 2, 3}));
    EXPECT_EQ(contents.job.customer.trimmed(), "OTHER");
    EXPECT_EQ(contents.companions.callRecords.size(), 2u);
    EXPECT_EQ(cad.session.drawing()->entities().size(), 1u);
    EXPECT_FALSE(lockedWhilePicking);
}

TEST_F(ReleaseLife, AFailedCopyIsNoSuccessAndAnUnsavedListCanBeRescued) {
    openWithLines(3);
    session.copyToOrFromDrive({"c"});
    EXPECT_TRUE(prompter.told("C is an Invalid Drive"));
    // Drive G was never added, so the copy fails, fails again on Retry, and Cancel ends it.
    prompter.answer("File Copy Error", Answer::Retry).answer("File Copy Error", Answer::Cancel);
    session.copyToOrFromDrive({"G"});
    EXPECT_FALSE(prompter.told("succesfully"));

    contents.list[1].qty = 77;
    // Blocks the usual folder but not C:\RESCUE, where the copy must hold the 77 from memory, not
    // the stored 1.
    disk.failWritesTo("BARLISTS");
    EXPECT_THROW(session.saveFile(), Error);
    session.copyToOrFromDrive({"C:\\RESCUE"});
    EXPECT_EQ(quantitiesIn("C:\\RESCUE\\1234-1.DET"), (Quantities{77, 2, 3}));
    disk.fails = nullptr;
}

} // namespace
} // namespace torvik
