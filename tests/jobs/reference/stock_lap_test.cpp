/*
 * Types entries into the grid of stock lengths and laps as a user would, then reads the tables
 * back from the test workstation's disk. The columns go in pairs, a stock length and then a lap,
 * one pair for each of three sets. Activating a set changes nothing in the shop's table until the
 * editor saves, so the checks follow that order.
 */
#include "core/files/stock_lap_files.h"
#include "jobs/reference/stock_lap_editing.h"
#include "support/starter_shop.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

constexpr int size3 = 2;
constexpr int size8 = 7;
constexpr int metric10 = 14;

struct StockLapTest : testing::Test {
    StockLapTable tableOfJob(std::string_view job) const { return loadStockLap(0, job, station.shop, station.disk); }

    TestWorkstation station;
    ScriptedPrompter& prompter = station.prompter;
    StockLapEditing editing{station};
};

TEST_F(StockLapTest, EvaluatesEntriesForTheSizeOfTheRow) {
    // A number with D counts bar diameters, and a lap over 100 of them draws a warning: on size8,
    // whose diameter is one inch, 8-4 is 100 inches and passes, while 8-5 is 101 and warns. A
    // plain 40 means feet on an inch row.
    const struct {
        GridCell cell;
        const char* typed;
        const char* shown;
        bool warns = false;
    } cases[] = {
        {{size3, 2}, "30d", "1-00"},     {{size8, 4}, "48D", "4-00"},
        {{size8, 6}, "8-4", "8-04"},     {{size8, 6}, "8-5", "8-05", true},
        {{size8, 5}, "40", "40-00"},     {{size8, 2}, "S90", "1-04"},
        {{metric10, 2}, "30D", "300"},   {{metric10, 2}, "1001", "1001", true},
        {{metric10, 1}, "12.", "12000"}, {{size3, 2}, "", ""},
    };
    for (const auto& entry : cases) {
        prompter.messages.clear();
        editing.editCell(entry.cell, entry.typed);
        EXPECT_EQ(trimNulls(editing.cellText(entry.cell)), entry.shown) << entry.typed;
        EXPECT_EQ(prompter.told("100 bar diameters"), entry.warns) << entry.typed;
    }
}

TEST_F(StockLapTest, TheActivatedSetBecomesTheDefaultOnSavingAndIsFoundAgain) {
    prompter.type("which Lap column", "2").type("multiple", "9").type("which Lap column", "2").type("multiple", "120");
    editing.setLapsByDiameters();
    EXPECT_EQ(prompter.errorSounds(), 1);
    editing.setLapsByDiameters();
    EXPECT_TRUE(prompter.messages.empty());

    EXPECT_TRUE(editing.activate("2"));
    EXPECT_FALSE(editing.activate("4"));
    EXPECT_EQ(station.shop.stockLap.row(size8).lap, 40 * quartersPerInch);
    editing.save();
    EXPECT_EQ(station.shop.stockLap.row(size8).lap, 120 * quartersPerInch);
    EXPECT_EQ(station.shop.stockLap.row(21).lap, 120 * 55);

    // With the table in memory cleared, set 2 can be known only from what the save left on disk.
    station.shop.stockLap = {};
    EXPECT_EQ(StockLapEditing(station).activatedSet(), 2) << "remembered";
    station.disk.fails = [](std::string_view, const std::string& path) { return contains(path, "LASTSTKLAP"); };
    EXPECT_EQ(StockLapEditing(station).activatedSet(), 1) << "like none";
    station.shop.stockLap = tableOfJob("");
    EXPECT_EQ(StockLapEditing(station).activatedSet(), 2) << "like the table in use";
}

TEST_F(StockLapTest, AJobsTableIsCreatedCopiedAndDeleted) {
    editing.editCell({size3, 1}, "20");
    prompter.type("Job Number", "a1").type("3) Cancel", "1");
    editing.editJobFile("");
    editing.editCell({size3, 1}, "40");
    editing.save();
    // A1 was created with a copy of the table, so the later 40 does not reach it.
    EXPECT_EQ(tableOfJob("A1").row(size3).stock, 20 * quartersPerFoot);

    prompter.type("Job Number", "B2").type("3) Cancel", "2").type("Copy from", "../elsewhere/a1");
    editing.editJobFile("");
    EXPECT_EQ(tableOfJob("B2"), tableOfJob("A1"));

    // A1 has a table by now, which gives the menu one more entry and moves Cancel from 3 to 4.
    for (const char* noChoice : {"4", "2.9"}) {
        prompter.type("Job Number", "A1").type("4) Cancel", noChoice);
        editing.editJobFile("");
    }
    prompter.type("Job Number", "A1").type("4) Cancel", "3").answer("Are you sure?", Answer::Yes);
    editing.editJobFile("");
    EXPECT_EQ(tableOfJob("A1").row(size3).stock, 40 * quartersPerFoot);
}

TEST_F(StockLapTest, TwoEditorsKeepEachOthersLengthsAndTheActivatedSet) {
    StockLapEditing other{station};
    other.editCell({size3, 3}, "21");
    other.activate("2");
    other.save();
    editing.editCell({size3, 4}, "2");
    editing.save();
    // Both editors were opened before either saved, so these repeated saves would bring old
    // lengths back if a save wrote more than its own editor's changes.
    other.save();
    editing.save();

    const StockLap both{21 * quartersPerFoot, 2 * quartersPerFoot};
    EXPECT_EQ(loadStockLap3(station.shop, station.disk)[1].row(size3), both);
    EXPECT_EQ(tableOfJob("").row(size3), both);
}

} // namespace
} // namespace torvik
