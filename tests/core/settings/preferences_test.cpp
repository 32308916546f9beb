/*
 * Drives the preference files through their whole life: reading, correcting, applying a queue,
 * changing one setting, saving, backing up and zipping. A test puts files on the fixture's disk,
 * calls a load, change or save function with the workstation, then compares the shop's settings in
 * memory with the file read back from disk. The two are checked apart because a change can reach
 * one and miss the other. The last tests add a scripted folder browser, for the shop that is asked
 * which data drive to use.
 */
#include "core/settings/preferences.h"

#include "core/doors/folder_browser.h"
#include "core/error.h"
#include "core/settings/drawing_folders.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

const std::string folder = R"(C:\QUENRA\SYSTEM\)";
const std::string parms = folder + "PARMS.TXT";

struct Preferences : testing::Test, TestWorkstation {
    // Reads the disk again at each call, so an expectation sees what was really saved and not the
    // lines held in the shop.
    PreferenceFile stored(const std::string& path = parms) const { return PreferenceFile(800, disk.read(path)); }
};

TEST(PreferenceFile, ReadsLenientlyAndWritesBackWhatItDidNotChange) {
    // The prompt takes the first 40 columns and the value the next 60, so this line runs far past
    // the 100 columns that a line is read to.
    const std::string longLine = padRight("Long", 40) + std::string(200'000, 'x');
    PreferenceFile file(3, "short\n" + longLine + "\r\n" + longLine + "\r\nbeyond the last line\r\n");
    EXPECT_EQ(file.lastUsedLine(), 3);
    EXPECT_EQ(file.line(2).size(), 100U);
    // A line end inside a value would split the line in the file, so each of its two characters
    // becomes a blank: "a\r\nb" is written as "a  b".
    file.setValue(1, "a\r\nb");
    file.setValue(3, "y");
    // A changed line takes its full width and keeps what lay beyond it; a line past the last is kept too.
    const std::string changedLong = padRight(padRight("Long", 40) + "y", 100) + std::string(200'000 - 60, 'x');
    EXPECT_EQ(file.text(), textFromLines({padRight(padRight("short", 40) + "a  b", 100), longLine, changedLong,
                                          "beyond the last line"}));
}

TEST_F(Preferences, AQueueRelabelsLinesInUseAndAddsThoseBeyond) {
    std::vector<std::string> queue(650, padRight("New prompt", 40) + "D:");
    disk.put(folder + "PARMS.que", textFromLines(queue));
    loadPreferences(workstation);

    EXPECT_EQ(stored().prompt(2), "New prompt");
    EXPECT_EQ(stored().value(2), "C:");
    EXPECT_EQ(stored().value(650), "D:");
    // The applied queue is kept under another name, so the next load does not find it again.
    EXPECT_FALSE(disk.has(folder + "PARMS.que"));
    EXPECT_EQ(disk.read(folder + "PARMS.quf"), textFromLines(queue));
}

TEST_F(Preferences, AFailedSaveLeavesTheFileAndTheQueue) {
    const std::string before = disk.read(parms);
    disk.put(folder + "PARMS.que", textFromLines(std::vector<std::string>(650, "New prompt")));
    disk.failWritesTo("PARMS.TXT");

    // The queue may go only after the save has succeeded; here it stays, and a later load can
    // still apply it.
    EXPECT_THROW(loadPreferences(workstation), Error);
    EXPECT_EQ(disk.read(parms), before);
    EXPECT_TRUE(disk.has(folder + "PARMS.que"));
}

TEST_F(Preferences, LoadingSavesWhatItCorrectedAndLeavesTheRest) {
    const std::string first = padRight("Drive", 40) + "C:";
    const std::string longLine = padRight("Kept", 40) + std::string(200'000, 'k');
    disk.put(parms, first + "\r\n" + longLine + "\r\n");
    loadPreferences(workstation);
    // Line 34, blank, was corrected; lines 1 and 2 are as they were read, and the 798 lines after them were added.
    const std::vector<std::string> saved = textLines(disk.read(parms));
    ASSERT_EQ(saved.size(), 800U);
    EXPECT_EQ(saved[0], first);
    EXPECT_EQ(saved[1], longLine);
    EXPECT_EQ(stored().value(34), "9.75");
    EXPECT_EQ(saved[99].size(), 100U);
}

TEST_F(Preferences, ANamedSettingIsChangedOnItsLine) {
    changePreference(workstation, &Settings::materialsList, true);
    storePreference(workstation, &Settings::nextOrderNumber, 124);
    changePreference(workstation, &CadSettings::calloutShowReq, true);

    EXPECT_TRUE(shop.settings.materialsList);
    EXPECT_EQ(shop.settings.nextOrderNumber, 124);
    EXPECT_TRUE(shop.cad.calloutShowReq);
    EXPECT_EQ(stored().typedValue(162), "Y");
    EXPECT_EQ(stored().typedValue(540), "124");
    EXPECT_EQ(stored(folder + "PARMSCAD.TXT").typedValue(12), "Y");
}

TEST_F(Preferences, NothingIsSavedWithoutLineOne) {
    const std::string before = disk.read(parms);
    storePreference(workstation, &Settings::systemDrive, "");
    EXPECT_EQ(disk.read(parms), before);
}

// The database keeps values by user, and no user is named: without the file the change would be lost.
TEST_F(Preferences, InDatabaseModeTheyAreStillSavedToTheFile) {
    writePreference(shop, &Settings::edbUsing, "EDBUSING");
    // writePreference is given the shop and no disk; the mode takes effect once the lines are
    // applied again.
    reapplyPreferences(workstation);
    ASSERT_TRUE(shop.settings.edbInUse());
    changePreference(workstation, &Settings::materialsList, true);
    EXPECT_EQ(stored().typedValue(162), "Y");
    EXPECT_EQ(stored().typedValue(468), "EDBUSING");
}

TEST_F(Preferences, TheBackupIsRefreshedAfterThirtyDays) {
    disk.put(folder + "PARMS.BAK", "old", DateTime{2026, 2, 15});
    // From 15 February to 17 March 2026 is 13 + 17 = 30 days, which still keeps the old backup
    // even at 23:59. The 18th makes 31, and the backup is replaced.
    clock.date = {2026, 3, 17, 23, 59};
    savePreferences(workstation);
    EXPECT_EQ(disk.read(folder + "PARMS.BAK"), "old");

    clock.date = {2026, 3, 18};
    savePreferences(workstation);
    EXPECT_EQ(disk.read(folder + "PARMS.BAK"), disk.read(parms));
}

TEST_F(Preferences, TheZipCopyFollowsEverySaveEvenWhenReadOnly) {
    writePreference(shop, &Settings::zipWorkDrive, "C:");
    changePreference(workstation, &Settings::zipSpeedup, true);
    changePreference(workstation, &Settings::readOnlyMode, true);
    EXPECT_TRUE(disk.has(parms + ".zip"));

    changePreference(workstation, &Settings::readOnlyMode, false);
    EXPECT_FALSE(shop.settings.readOnlyMode);
    EXPECT_EQ(stored().value(133), "N");
}

TEST_F(Preferences, AnArchiveLeftFromEarlierDoesNotUndoLaterChanges) {
    writePreference(shop, &Settings::zipWorkDrive, "C:");
    changePreference(workstation, &Settings::zipSpeedup, true);
    // With the zip off, the name on the next line goes to the text file alone and the archive
    // falls behind. Turning the zip on again has to renew the archive before a load reads it, or
    // the name would be lost.
    changePreference(workstation, &Settings::zipSpeedup, false);
    changePreference(workstation, &Settings::detailerName, "Ada");
    changePreference(workstation, &Settings::zipSpeedup, true);
    loadPreferences(workstation);
    EXPECT_EQ(shop.settings.detailerName, "Ada");
}

TEST_F(Preferences, RecutRulesAreReadOnlyInRecutMode) {
    disk.put(folder + R"(misc\recut.TXT)", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n");
    loadPreferences(workstation);
    EXPECT_EQ(shop.recutRules.texts[1], "");

    changePreference(workstation, &Settings::recutMode, true);
    EXPECT_EQ(shop.recutRules.texts.front(), "NONE");
    EXPECT_EQ(shop.recutRules.texts.back(), "10");
}

TEST_F(Preferences, BupsIsKeptInItsFixedForm) {
    EXPECT_EQ(disk.read(folder + "bupS.TXT").size(), 200U * 2);
    disk.put(folder + "bupS.TXT", std::string(50, 'x'));
    normaliseBupsFile(disk);
    // 200 lines of 40 characters, each with a two-character line end, make 8,400 bytes, whatever
    // the file held before.
    EXPECT_EQ(disk.read(folder + "bupS.TXT").size(), 200U * 42);
}

TEST_F(Preferences, TheDrawingQueueStaysAndFillsAMissingFile) {
    disk.remove(folder + "PARMSCAD.TXT");
    loadCadPreferences(workstation);
    // With neither file nor queue, nothing is made up.
    EXPECT_FALSE(disk.has(folder + "PARMSCAD.TXT"));

    disk.put(folder + "PARMSCAD.que", "\r\n" + padRight("Notices", 40) + "Y\r\n");
    loadCadPreferences(workstation);
    EXPECT_TRUE(shop.cad.cadStatusNotices);
    // 400 lines of 100 characters and a line end: 400 x 102 = 40,800. Unlike PARMS.que, this queue
    // keeps its name after use.
    EXPECT_EQ(disk.read(folder + "PARMSCAD.TXT").size(), 40'800U);
    EXPECT_TRUE(disk.has(folder + "PARMSCAD.que"));
}

TEST_F(Preferences, ADriveThatDropsOutDoesNotBlankTheDrawingLines) {
    const PreferenceFile before = shop.cadPreferences;
    disk.put(folder + "PARMSDRV.TXT", "N:\r\n");
    EXPECT_THROW(loadCadPreferences(workstation), Error);
    // The load fails before it touches the lines in memory, so a later save cannot write blanks
    // over the user's values.
    EXPECT_EQ(shop.cadPreferences, before);
}

TEST_F(Preferences, DrawingsGoIntoJobFoldersWhenAsked) {
    const std::string drawings = R"(C:\QUENRA\DATA\CADDWGS\)";
    changePreference(workstation, &CadSettings::jobSubfolders, "yes");
    // The two readers differ on "yes": the applied setting leaves the job folders off, while
    // readCadFolderPreferences takes it as on.
    EXPECT_EQ(drawingFolderFor("1234-05.dwg", shop, disk), drawings);
    EXPECT_TRUE(readCadFolderPreferences(disk).jobSubfolders);

    changePreference(workstation, &CadSettings::jobSubfolders, true);
    // The text before the dash names the job folder, which is made when it is first asked for.
    EXPECT_EQ(drawingFolderFor("1234-05.dwg", shop, disk), drawings + "1234\\");
    EXPECT_TRUE(disk.info(drawings + "1234"));
    EXPECT_EQ(drawingFolderFor("PLAN", shop, disk), drawings);
    // The part before this dash is "..", which as a folder would lead up out of the drawings, so
    // the plain folder is used.
    EXPECT_EQ(drawingFolderFor("..-05", shop, disk), drawings);
}

// The fixture is its own folder browser: it hands itself to the workstation and answers each
// browse with the next of `picks`. F: holds a JOBMAS.TXT and counts as a data drive; G: has the
// folder but not that file.
struct AlternateDataDrive : Preferences, FolderBrowser {
    std::deque<std::string> picks;

    AlternateDataDrive() {
        workstation.folderBrowser = this;
        disk.put(R"(F:\QUENRA\DATA\JOBMAS.TXT)", "");
        disk.put(R"(G:\QUENRA\README)", "");
        prompter.answer("Browse for DATA DRIVE?", Answer::Yes);
    }

    std::string chooseFile(const FolderSearch&) override { return {}; }

    std::string browse(const FolderSearch&) override {
        // at() throws once the picks run out, so a question asked more often than the test expects
        // fails it.
        std::string pick = picks.at(0);
        picks.pop_front();
        return pick;
    }
};

TEST_F(AlternateDataDrive, IsAskedOnceAndTakesTheDrawingsAlong) {
    // Both picks are used by the one change: C: is questioned as the usual drive, then f:\quenra
    // gives F:. The loads that follow must ask nothing, as no pick is left.
    picks = {R"(C:\QUENRA)", R"(f:\quenra)"};
    prompter.answer("C: is your usual DATA DRIVE", Answer::Yes);
    changePreference(workstation, &Settings::askAlternateDataDrive, true);
    EXPECT_TRUE(shop.settings.localCopyMode);

    loadPreferences(workstation);
    loadCadPreferences(workstation);
    // The second load finds the drawing folder already moved, so the message about it does not
    // come again.
    loadCadPreferences(workstation);
    EXPECT_EQ(shop.settings.dataDrive, "F:");
    EXPECT_EQ(shop.cad.drawingFolder, R"(F:\QUENRA\DATA\CADDWGS\)");
    ASSERT_EQ(prompter.messages.size(), 2U);
    EXPECT_EQ(prompter.messages[1].title, "CAD DRAWING PATH DRIVE CHANGED TO F:");
}

TEST_F(AlternateDataDrive, RevertsWhenTheDriveHoldsNoData) {
    picks = {R"(G:\QUENRA)"};
    prompter.answer("G: is an INVALID DATA DRIVE", Answer::No);
    changePreference(workstation, &Settings::askAlternateDataDrive, true);
    EXPECT_TRUE(prompter.told("reverts to the usual drive, namely C:"));
    EXPECT_EQ(shop.settings.dataDrive, "C:");
}

} // namespace
} // namespace torvik
