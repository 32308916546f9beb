/*
 * Exercises the commands that move bar lines between lists: inserting lines from another file,
 * taking lines off by value into new or existing lists, and the chart of takeoff weights. Each
 * test stores its source files, scripts the answers, runs the command on the open list 1234-1 and
 * reads the written files back from the store. Lines are told apart by their quantities, so a list
 * of numbers shows which lines arrived, in what order, and which were left blank. Several tests
 * break a file or a save halfway to pin down what must still be intact afterwards.
 */
#include "barlist/commands/insert_file.h"
#include "barlist/commands/selective_takeoff.h"
#include "barlist/commands/takeoff_chart.h"
#include "barlist/list/release_contents.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "support/leaving_store.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvik {
namespace {

using Quantities = std::vector<int>;

class FileCommands : public testing::Test {
protected:
    std::string pathOf(std::string_view name) const { return barListFilePath(name, station.shop.settings); }
    // Loads the file again, so it shows what was written and not what the open list holds.
    Quantities quantitiesIn(std::string_view name) { return quantitiesOf(loadBarLines(pathOf(name), station.store)); }

    // `save` stands for storing the open list. It does nothing by default; a test passes its own
    // to look at the list at that moment or to make the save fail.
    void insert(
        const InsertFileRequest& request, const std::function<void()>& save = [] {}) {
        insertFileAtLine(open.list, request, {pathOf("1234-1"), save}, imperialUnits, station);
    }
    void takeOff(const TakeoffRequest& request) {
        detailingSelectiveTakeoff(open, pathOf("1234-1"), request, settled, station);
    }
    /// The job's releases agree with their file, or the detailer has chosen.
    const SettleReleases settled = [](std::string_view) { return true; };

    TestWorkstation station;
    // Refers to the prompter inside the station, so it has to be declared after it: members are
    // initialized in the order of their declaration.
    ScriptedPrompter& prompter = station.prompter;
    ReleaseContents open{.job = headerOfRelease("1234-1").job};
};

TEST_F(FileCommands, InsertedLinesLoseTheirLinksAndFollowTheListsGroups) {
    auto source = countingLines(4);
    source[1].functionGroup = 2;
    source[1].callNo = 9;
    source[1].fab = "T";
    storeRelease("1234-2", source, station);
    open.list = BarList({tenFootBars(70), tenFootBars(80)});
    // A BarList counts its lines from one, while the `source` vector counts from zero: source[1]
    // is the line that arrives as open.list[2].
    open.list[1].functionGroup = 5;

    prompter.answer("Copy Lines 2 thru 3 from File 1234-2 at Line 2", Answer::Yes);
    insert({.file = "1234-2", .at = 2, .lines = {2, 3}, .eraseFFields = true});
    EXPECT_EQ(quantitiesOf(open.list.lines()), (Quantities{70, 2, 3, 80}));
    // The list already uses group 5, so the source's group 2 becomes 5 + 2 = 7 and cannot fall in
    // with a group already there.
    EXPECT_EQ(open.list[2].functionGroup, 7);
    EXPECT_EQ(open.list[2].callNo, 0);
    EXPECT_TRUE(open.list[2].fab.blank());

    prompter.answer("SURE", Answer::Yes);
    // The source has 4 lines, so 5 to 9 lie past its end. Neither this nor the missing file may
    // change the list, which stays at 4 lines.
    insert({.file = "1234-2", .lines = {5, 9}});
    insert({.file = "1234-9"});
    EXPECT_TRUE(prompter.told("COPY FAIILED") && prompter.told("1234-9 - File Not Found"));
    EXPECT_EQ(open.list.size(), 4);
}

// a1 and A1 differ only in case and stand for the same bar, so a1 keeps its mark. A2 is 4
// quarters, one inch, longer in the source than in the list and so clashes.
TEST_F(FileCommands, OnlyMarksThatStandForAnotherBarAreRenamed) {
    std::vector source{tenFootBars(9, "a1", "2"), tenFootBars(9, "A2")};
    source[1].tagLen += 4;
    storeRelease("1234-2", source, station);
    open.list = BarList({tenFootBars(1, "A1"), tenFootBars(1, "A2")});

    prompter.answer("Copy All Lines", Answer::Yes).answer("PROCEED ANYWAY?", Answer::Ok);
    prompter.answer("Changeme", Answer::No).answer("If you proceed", Answer::Cancel);
    insert({.file = "1234-2"});
    // Cancel at the last question inserts nothing at all, not even the line whose mark was in
    // order.
    EXPECT_EQ(open.list.size(), 2);

    prompter.answer("SURE", Answer::Yes).answer("WARNING!! Mark A2 at New Line  4    (From Line  2 in", Answer::Ok);
    prompter.answer("Changeme", Answer::Yes);
    // A place past the end appends: the two lines become 3 and 4.
    insert({.file = "1234-2", .at = 99});
    EXPECT_EQ(open.list[2].mark.trimmed() + open.list[3].mark.trimmed() + open.list[4].mark.trimmed(), "A2a1Changeme");
}

TEST_F(FileCommands, TheSourceIsErasedOnlyOnceTheCopiesAreSaved) {
    storeRelease("1234-2", countingLines(4), station);
    const InsertFileRequest move{.file = "1234-2", .lines = {2, 3}, .eraseFromFile = true};
    prompter.answer("ERASED", Answer::Yes).answer("ERASED", Answer::Yes);
    // The copies are in the list when the save throws. Both sides have to come out as before: the
    // source with all its lines and the list without the copies.
    EXPECT_THROW(insert(move, [] { throw Error("the list", "disk full"); }), Error);
    EXPECT_EQ(quantitiesIn("1234-2"), (Quantities{1, 2, 3, 4}));
    EXPECT_EQ(open.list.size(), 1);

    // By the time of the save the list already holds its own line and the two copies.
    insert(move, [&] { EXPECT_EQ(open.list.size(), 3); });
    // The lines after the erased ones move up, and blank ones fill the end, so the file keeps its
    // four lines.
    EXPECT_EQ(quantitiesIn("1234-2"), (Quantities{1, 4, 0, 0}));

    // A source cut inside its fourth line says so before its lines are erased from it.
    storeRelease("1234-2", countingLines(4), station);
    station.disk.put(pathOf("1234-2"), station.disk.read(pathOf("1234-2")).substr(0, 3000 + 3 * 500 + 100));
    prompter.answer("ERASED", Answer::Yes);
    insert(move);
    EXPECT_TRUE(prompter.told("the file was cut off.\n\n3 whole lines were read."));
    EXPECT_EQ(quantitiesIn("1234-2"), (Quantities{1, 0, 0}));
}

TEST_F(FileCommands, ATakeoffKeepsTheTargetsHeader) {
    open.list = BarList({tenFootBars(5, "", "1"), tenFootBars(6, "", "1A"), tenFootBars(0, "", "1")});
    open.list[1].req = 2;
    open.list[1].times = 3;
    const std::string target = storeRelease("9999-1.DAT", countingLines(2), station, "OLD USAGE");

    prompter.answer("Takeoff Lines to Barlist file", Answer::Yes);
    takeOff({.barList = "9999-1", .value = "1", .replace = false});
    // Appended after the two lines already there. The quantity is multiplied out, 5 x 2 x 3 = 30;
    // the line with value 1A does not match "1", and the one with quantity 0 is left out.
    EXPECT_EQ(quantitiesIn("9999-1.DAT"), (Quantities{1, 2, 30}));

    // Both takeoffs meet 3 lines, since value 7 matches nothing and leaves the file alone. The
    // second replaces them, with "1a" matching 1A.
    prompter.answer("All Pre-existing 3 Lines", Answer::Yes).answer("All Pre-existing 3 Lines", Answer::Yes);
    takeOff({.barList = "9999-1", .value = "7"});
    takeOff({.barList = "9999-1", .value = "1a"});
    EXPECT_EQ(quantitiesIn("9999-1.DAT"), Quantities{6});
    EXPECT_EQ(barListDescription(target, station.store), "OLD USAGE");

    // A target cut inside a line says so before the takeoff writes it without that line's part.
    station.disk.put(target, station.disk.read(target).substr(0, 3000 + 200));
    prompter.answer("Are you SURE", Answer::Yes);
    takeOff({.barList = "9999-1", .value = "1a"});
    EXPECT_TRUE(prompter.told("the file was cut off.\n\n0 whole lines were read."));
    EXPECT_EQ(quantitiesIn("9999-1.DAT"), Quantities{6});

    storeRelease("9999-1.DAT", {tenFootBars(8, "", "T")}, station);
    prompter.answer("TAGGED!", Answer::Cancel);
    takeOff({.barList = "9999-1", .value = "1"});
    // Cancel at the question about tagged lines leaves the target as it was.
    EXPECT_EQ(quantitiesIn("9999-1.DAT"), Quantities{8});
}

// Each value has its own questions, for the list and then for the detailing file. Value 6 is
// turned down both times, so only 1234-5 is offered as a release. The two files differ: the list
// drops the line with quantity 0, the detailing file keeps it.
TEST_F(FileCommands, TheAutomaticTakeoffMakesAListForEachValueAndOffersItsRelease) {
    open.list = BarList({tenFootBars(1, "", "5"), tenFootBars(2, "", "6"), tenFootBars(0, "", "5")});
    prompter.type("1234-5 Create Barlist", "1234-5").answer("Create It?", Answer::Yes).answer("SURE", Answer::Yes);
    prompter.type("1234-6 Create Barlist", "s");
    prompter.type("1234-5 Create Det File", "1234-5").answer("Create It?", Answer::Yes).answer("SURE", Answer::Yes);
    prompter.type("1234-6 Create Det File", std::nullopt);
    prompter.answer("Add 1234-5 to your turqoise", Answer::Yes).type("Material Usage", "PIERS");
    takeOff({.detailingFile = "+det", .allValues = true});

    EXPECT_EQ(quantitiesIn("1234-5.DAT"), Quantities{1});
    EXPECT_EQ(quantitiesIn("1234-5"), (Quantities{1, 0}));
    EXPECT_EQ(barListJobName(pathOf("1234-5.DAT"), station.store), "HARBOR SCHOOL");
    EXPECT_EQ(station.store.loadReleases("1234").at(0).materialUsage.trimmed(), "PIERS");
}

TEST_F(FileCommands, AListThatVanishedBeforeTheEndIsNotOfferedAsARelease) {
    open.list = BarList({tenFootBars(1, "", "5"), tenFootBars(2, "", "6")});
    for (const char* value : {"5", "6"}) {
        const std::string name = std::string("1234-") + value;
        prompter.type(name + " Create Barlist", name).answer("Create It?", Answer::Yes).answer("SURE", Answer::Yes);
    }
    const std::string vanishing = upperCase(pathOf("1234-5.DAT"));
    // Used here as a hook and not as a failure: it returns false throughout, so every operation
    // goes through, but the first list is removed just as the second one is being written.
    station.disk.fails = [&](std::string_view operation, const std::string& path) {
        if (operation == "replace" && path == upperCase(pathOf("1234-6.DAT"))) station.disk.remove(vanishing);
        return false;
    };
    prompter.answer("Add 1234-6 to your turqoise", Answer::Yes).type("Material Usage", "");
    takeOff({.allValues = true});

    EXPECT_FALSE(station.disk.has(vanishing));
    // An ASSERT, because front() on an empty vector would be undefined.
    ASSERT_EQ(station.store.loadReleases("1234").size(), 1U);
    EXPECT_EQ(station.store.loadReleases("1234").front().releaseNumber.trimmed(), "1234-6");
}

// One Esc leaves the whole takeoff: the next value's list is not waited for, and no release is offered.
TEST_F(FileCommands, ALeftWaitEndsTheWholeTakeoff) {
    open.list = BarList({tenFootBars(1, "", "5"), tenFootBars(2, "", "6")});
    prompter.type("1234-5 Create Barlist", "1234-5").answer("Create It?", Answer::Yes).answer("SURE", Answer::Yes);
    LeavingWorkstation leaving(station);
    leaving.store.leaving = true;
    EXPECT_THROW(detailingSelectiveTakeoff(open, pathOf("1234-1"), {.allValues = true}, settled, leaving), WaitLeft);
    // One wait left, although two values were due: the exception ended the loop over the values
    // too. Only the prompts for 1234-5 are scripted.
    EXPECT_EQ(leaving.store.waitsLeft, 1);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(FileCommands, TheTakeoffChartWeighsBothListsOfEachRelease) {
    std::vector<ReleaseRecord> releases;
    for (int n = 1; n <= 26; ++n) releases.push_back(headerOfRelease("1234-" + std::to_string(n)).release);
    station.store.saveReleases("1234", releases);
    storeRelease("1234-1", {tenFootBars(200)}, station);
    storeRelease("1234-26.DAT", {tenFootBars(100)}, station);

    const auto chart = takeoffChart(open.job, takeoffWeights(open, station), station.clock.now());
    // With 26 releases the chart runs over several pages, each break being a line of its own.
    EXPECT_EQ(std::ranges::count(chart, "\f"), 2);
    // 200 bars of ten feet are 2000 feet, at 1.043 pounds a foot 2,086. The weight of the .DAT
    // list goes into the second column, ten places further right, and the totals add up each
    // column by itself.
    EXPECT_EQ(chart.at(16), padRight("1234-1       FOOTINGS", 63) + "2,086          ");
    EXPECT_EQ(chart.at(chart.size() - 4), padRight("1234-26      FOOTINGS", 73) + "1,043");
    EXPECT_EQ(chart.at(chart.size() - 2), padLeft("TOTALS      2,086     1,043", 78));
}

// The suffix is set as a capital and typed in lower case, and is refused all the same, for the
// list and for the detailing file. The disk is searched under both names because the two differ
// only in the .DAT.
TEST_F(FileCommands, TakeoffCreatesNoListWithTheForbiddenSuffix) {
    station.shop.settings.barListForbiddenSuffix = "X";
    open.list = BarList({tenFootBars(5, "", "1")});
    prompter.answer("NOT ALLOWED", Answer::Ok).answer("NOT ALLOWED", Answer::Ok);
    takeOff({.barList = "1234-1x", .value = "1"});
    takeOff({.detailingFile = "1234-1x", .value = "1"});
    EXPECT_TRUE(station.disk.list(pathOf("1234-1X.DAT")).empty() && station.disk.list(pathOf("1234-1X")).empty());
}

} // namespace
} // namespace torvik
