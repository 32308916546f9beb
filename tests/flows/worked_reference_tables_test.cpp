#include "core/files/data_paths.h"
#include "core/files/shop_tables.h"
#include "core/files/stock_lap_files.h"
#include "core/records/record_codec.h"
#include "program_for_cases.h"
#include "screens/reference/reference_screens.h"
#include "screens/releases/releases_screen.h"
#include "support/job_lines.h"
#include "support/qt/running_program.h"

#include <QRect>

namespace torvik {
namespace {

/// What is typed into one lap cell of the stock and lap screen, and what its row's lap of set 1 becomes.
struct LapCase {
    const char* name;
    int row; ///< 1 to 13 are #2 to #12, #14 and #18 in quarter-inches; 14 to 21 metric 10 to 55 in millimetres.
    const char* typed;
    Length lap;
    const char* warning = nullptr; ///< The message that the lap asks, if any.
};

// Worked by hand from the lap rules: "nD" is n bar diameters, an imperial fraction of an inch rounded up to the
// next whole inch, metric in whole millimetres; a lap of more than 100 diameters (the size over 8 inches for #2 to
// #11) is told but kept.
const LapCase lapCases[] = {
    // 30 x 3/8 in = 11.25 in, rounded up to 12 in: 48 quarter-inches.
    {"ThirtyDiametersOfANumber3AreRoundedUpToAWholeInch", 2, "30d", 12 * quartersPerInch},
    // 48 x 1 in = 48 in: 192 quarter-inches.
    {"FortyEightDiametersOfANumber8", 7, "48D", 48 * quartersPerInch},
    // Metric 10 is 10 mm: 30 x 10 = 300 mm.
    {"ThirtyDiametersOfAMetric10InMillimetres", 14, "30D", 300},
    // 8-05 on #8 is 101 in, 101 diameters of 1 in: told, and kept. The message quotes the cell as the grid shows a
    // length, its feet right-aligned in two characters: " 8-05".
    {"ALapOfMoreThan100DiametersIsToldAndKept", 7, "8-05", 101 * quartersPerInch,
     "Length =  8-05 is more then 100 bar diameters!"},
    // 8-04 on #8 is exactly 100 diameters: nothing is told.
    {"ALapOf100DiametersIsNotTold", 7, "8-04", 100 * quartersPerInch},
};

void PrintTo(const LapCase& lap, std::ostream* out) {
    *out << lap.name;
}

class LapsTyped : public ProgramForCases<LapCase> {};

TEST_P(LapsTyped, AreStoredInTheirRowsUnit) {
    const LapCase& lap = GetParam();
    Workstation& workstation = station();
    dialogs.expect("frmStocklap", [&](QDialog& screen) {
        if (lap.warning) dialogs.type(lap.warning, "{Enter}");
        std::string keys;
        for (int row = 1; row < lap.row; ++row) keys += "{Down}";
        typeKeys(keys + "{Right}" + lap.typed + "{Enter}");
        screen.close();
    });
    editStockAndLap("", workstation, nullptr);
    const StockLapSets sets = loadStockLap3(workstation.shop, workstation.disk);
    EXPECT_EQ(sets[0].row(lap.row).lap, lap.lap);
    EXPECT_EQ(workstation.shop.stockLap.row(lap.row).lap, lap.lap) << "set 1 is the active table";
}

INSTANTIATE_TEST_SUITE_P(Worked, LapsTyped, testing::ValuesIn(lapCases),
                         [](const auto& info) { return std::string(info.param.name); });

using StockAndLap = RunningProgram;

// Set Laps x Bar Diameter, lap column 2, multiple 40: every row of set 2 gets 40D, set 1 keeps its laps.
// #2: 40 x 1/4 in = 10 in; #4: 40 x 1/2 in = 20 in; #5: 40 x 5/8 in = 25 in; metric 25: 40 x 25 = 1000 mm.
TEST_F(StockAndLap, LapsOfOneSetAreSetToAMultipleOfTheBarDiameter) {
    start();
    Workstation& workstation = application->workstation();
    const StockLapSets before = loadStockLap3(workstation.shop, workstation.disk);
    dialogs.expect("frmStocklap", [&](QDialog& screen) {
        dialogs.type("Enter which Lap column to set", "2{Enter}").type("Enter multiple of bar diameter", "40{Enter}");
        clickButton(screen, "cmdSetlapsbymultipleofbardiameter");
        screen.close();
    });
    editStockAndLap("", workstation, nullptr);
    const StockLapSets sets = loadStockLap3(workstation.shop, workstation.disk);
    EXPECT_EQ(sets[1].row(1).lap, 10 * quartersPerInch);
    EXPECT_EQ(sets[1].row(3).lap, 20 * quartersPerInch);
    EXPECT_EQ(sets[1].row(4).lap, 25 * quartersPerInch);
    EXPECT_EQ(sets[1].row(17).lap, 1000);
    EXPECT_EQ(sets[1].row(3).stock, before[1].row(3).stock);
    EXPECT_EQ(sets[0], before[0]);
    EXPECT_EQ(sets[2], before[2]);
}

using JobTotals = RunningProgram;

// Deleting a release sums the releases that are left into the job's weights, cell by cell, leaving the estimate
// out, and writes them into the job's record of the job master. 1234-1 (#6 row 5 and the total row 20, 1,000 lb
// unshipped straight) is left, with 1234-EST (700 lb); 1234-2 (500 lb shipped bent) is deleted. The job's old
// figures (9,999 lb shipped straight) go: every other cell is 0.
TEST_F(JobTotals, DeletingAReleaseLeavesTheJobTheWeightsOfTheOthers) {
    start();
    Workstation& workstation = application->workstation();
    JobRecord job = jobNumbered("1234", "HARBOR");
    job.weightTotals.at(20, WeightColumn::ShippedStraight) = 9999;
    workstation.store.saveJobs(std::vector{job, jobNumbered("5678", "OTHER")});
    std::vector<ReleaseRecord> releases(3);
    releases[0].releaseNumber = releases[0].oldReleaseNumber = "1234-2";
    releases[0].weightTotals.at(20, WeightColumn::ShippedBent) = 500;
    releases[1].releaseNumber = releases[1].oldReleaseNumber = "1234-1";
    releases[1].weightTotals.at(5, WeightColumn::UnshippedStraight) = 1000;
    releases[1].weightTotals.at(20, WeightColumn::UnshippedStraight) = 1000;
    releases[2].releaseNumber = releases[2].oldReleaseNumber = "1234-EST";
    releases[2].weightTotals.at(20, WeightColumn::UnshippedStraight) = 700;
    workstation.store.saveReleases("1234", releases);
    for (const ReleaseRecord& release : releases)
        workstation.store.saveBarList(
            barListFilePath(release.releaseNumber.trimmed() + ".DET", workstation.shop.settings), {job, release}, {});

    dialogs.expect("frmRelmaster", [&](QDialog&) {
        dialogs.type("Delete Release 1234-2", "y");
        typeKeys(" {Ctrl+A}{Backspace}{Enter}{Esc}");
    });
    QRect geometry;
    showReleasesScreen(job, 1, geometry, workstation, nullptr);

    WeightTotals expected;
    expected.at(5, WeightColumn::UnshippedStraight) = 1000;
    expected.at(20, WeightColumn::UnshippedStraight) = 1000;
    const std::vector<JobRecord> jobs = workstation.store.loadJobs();
    ASSERT_EQ(numbersOf(jobs), "1234,5678");
    EXPECT_EQ(jobs[0].weightTotals, expected);
    EXPECT_EQ(jobs[1].weightTotals, WeightTotals{});
}

struct MacroCase {
    const char* name;
    const char* keys;    ///< Typed from the first cell, the instructions' column, of the grid.
    int entry;           ///< The line of the file that shows it, from 1.
    const char* note;    ///< Columns 1-40 of the line, right-trimmed.
    const char* formula; ///< Columns 41-80.
    const char* id;      ///< Columns 81-83.
};

// Worked by hand from the macro screen's rules. An entry's line holds the usage note in columns 1-40, the formula
// in 41-80 and the ID in 81-83. Every cell is upper-cased; an ID takes 3 characters at most; an entry without an ID
// is shown with its entry number as the ID, and so saved. The DEFAULT file starts empty.
const MacroCase macroCases[] = {
    {"WhatIsTypedInSmallLettersIsStoredInCapitals", "{Right}x1{Enter}l1+48d{Enter}dowel{Enter}", 1, "DOWEL", "L1+48D",
     "X1"},
    {"AnIdTakesThreeCharacters", "{Right}abcd{Enter}l1{Enter}", 1, "", "L1", "ABC"},
    {"AnEntryWithoutAnIdIsSavedWithItsNumber", "{Down}{Down}{Right}{Right}l2*2{Enter}", 3, "", "L2*2", "3"},
};

void PrintTo(const MacroCase& macro, std::ostream* out) {
    *out << macro.name;
}

class MacrosTyped : public ProgramForCases<MacroCase> {};

TEST_P(MacrosTyped, AreStoredInTheirColumns) {
    const MacroCase& macro = GetParam();
    Workstation& workstation = station();
    workstation.disk.replace(macroFilePath("DEFAULT", workstation.shop.settings), "");
    dialogs.expect("frmGetmacros", [&](QDialog& screen) {
        typeKeys(macro.keys);
        screen.close();
    });
    editMacroFiles("", workstation, nullptr);
    const std::vector<std::string> lines = split(
        replaceAll(workstation.disk.read(macroFilePath("DEFAULT", workstation.shop.settings)), "\r\n", "\n"), '\n');
    ASSERT_GE(lines.size(), static_cast<std::size_t>(macro.entry));
    const std::string line = fitWidth(lines[macro.entry - 1], 100);
    EXPECT_EQ(trimNulls(line.substr(0, 40)), macro.note);
    EXPECT_EQ(trimNulls(line.substr(40, 40)), macro.formula);
    EXPECT_EQ(trimNulls(line.substr(80, 3)), macro.id);
}

INSTANTIATE_TEST_SUITE_P(Worked, MacrosTyped, testing::ValuesIn(macroCases),
                         [](const auto& info) { return std::string(info.param.name); });

using MacroFiles = RunningProgram;

// A job's file is named as typed, upper-cased and cut to 8 characters; the default source answer copies DEFAULT.
// DEFAULT itself is never deleted, in any case of its name.
TEST_F(MacroFiles, AreNamedInCapitalsOfEightAndDefaultStays) {
    start();
    Workstation& workstation = application->workstation();
    const std::string defaultPath = macroFilePath("DEFAULT", workstation.shop.settings);
    dialogs.expect("frmGetmacros", [&](QDialog& screen) {
        typeKeys("{Right}x1{Enter}l1+12{Enter}");
        dialogs.type("Enter the Job Number", "ab123456789{Enter}")
            .type("Copy from existing Macros file", "{Enter}")
            .type("AB123456 -- Macro Formulas file created", "{Enter}");
        clickButton(screen, "cmdCreateandeditnewmacroformulasfile");
        EXPECT_EQ(screen.windowTitle(), "Currently Editing Macro Formulas File: AB123456");
        dialogs.type("Enter the Macro Formulas File Number to Delete", "Default{Enter}")
            .type("The Default Macro Formulas file Cannot be Deleted!", "{Enter}");
        clickButton(screen, "cmdDeleteafile");
        screen.close();
    });
    editMacroFiles("", workstation, nullptr);
    ASSERT_TRUE(workstation.disk.info(defaultPath).has_value());
    const std::string copied = workstation.disk.read(macroFilePath("AB123456", workstation.shop.settings));
    EXPECT_EQ(copied, workstation.disk.read(defaultPath));
    EXPECT_EQ(trimNulls(fitWidth(split(copied, '\n').front(), 100).substr(40, 40)), "L1+12");
}

MaterialRecord materialOf(const char* category, const char* sizeMode, const char* shortName,
                          const char* longName = nullptr) {
    MaterialRecord material;
    material.category = category;
    material.ish = sizeMode;
    material.mat6 = shortName;
    material.mat12 = longName ? longName : shortName;
    return material;
}

std::string shortNamesOf(const MaterialTable& materials) {
    std::vector<std::string> names;
    for (const MaterialRecord& material : materials.lines())
        if (!material.mat6.blank()) names.push_back(material.mat6.trimmed());
    return join(names, ",");
}

using MaterialsImport = RunningProgram;

// Worked by hand from the merge rules. The table: #3 #4 #6 #7 (rebar, size mode I), W2.9 (mesh), CHAIR (accessory).
// The import file: #5, #8, #4 (a duplicate, long name IMPORTED), SPACER (accessory), LAB1 (labour, a kind the table
// lacks). One duplicate is found, and choice 2 lets the import overwrite it. Each new line goes before the first
// line of its kind's run whose size is not below its own, or after the run: #5 before #6; #8 after #7, before W2.9;
// SPACER, whose name is no size (0), before CHAIR at the head of its run; LAB1, of no kind in the table, to line 1
// without a word. Saving a changed table adds the accessory line ACC, which it lacks, after its last accessory.
TEST_F(MaterialsImport, PlacesNewLinesAmongTheirKindBySize) {
    start();
    Workstation& workstation = application->workstation();
    std::vector<MaterialRecord> table(1500);
    table[0] = materialOf("R", "I", "#3");
    table[1] = materialOf("R", "I", "#4");
    table[2] = materialOf("R", "I", "#6");
    table[3] = materialOf("R", "I", "#7");
    table[4] = materialOf("M", "", "W2.9");
    table[5] = materialOf("A", "", "CHAIR");
    workstation.store.saveMaterials(table);
    loadMaterials(workstation);
    const std::vector<MaterialRecord> imported{materialOf("R", "I", "#5"), materialOf("R", "I", "#8"),
                                               materialOf("R", "I", "#4", "IMPORTED"), materialOf("A", "", "SPACER"),
                                               materialOf("L", "", "LAB1")};
    const std::string importPath = barListFolder(workstation.shop.settings) + "IMPORT.TXT";
    workstation.disk.replace(importPath, encodeRecords(std::span(imported)));

    dialogs.expect("frmMaterial", [&](QDialog& screen) {
        dialogs.type("This will import and merge", importPath + "{Enter}")
            .type("Insert USB Flash Drive", "{Enter}")
            .type("Are you SURE", "y")
            .type("Total Duplicated Lines = 1. These are a FEW OF duplicates:", "y")
            .type("Enter your choice below for handling duplicates", "2{Enter}")
            .type("Short Name = #5", "y")
            .type("Import ALL new items without asking?", "n")
            .type("New import item was just added: Category = R  Size Mode = I  Short Name = #5", "{Enter}")
            .type("Short Name = #8", "y")
            .type("Short Name = #8", "{Enter}")
            .type("Short Name = SPACER", "y")
            .type("Short Name = SPACER", "{Enter}")
            .type("Short Name = LAB1", "y")
            .type("have been Saved", "{Enter}")
            .type("Material File has been Successfully Imported/Merged", "{Enter}");
        clickButton(screen, "cmdImportandmergematerialfile");
        dialogs.type("have been Saved", "{Enter}");
        typeKeys("{Esc}");
    });
    editMaterials(workstation, nullptr);

    EXPECT_EQ(shortNamesOf(workstation.shop.materials), "LAB1,#3,#4,#5,#6,#7,#8,W2.9,SPACER,CHAIR,ACC");
    EXPECT_EQ(workstation.shop.materials.lines()[2].mat12.trimmed(), "IMPORTED");
    loadMaterials(workstation);
    EXPECT_EQ(shortNamesOf(workstation.shop.materials), "LAB1,#3,#4,#5,#6,#7,#8,W2.9,SPACER,CHAIR,ACC") << "as saved";
}

} // namespace
} // namespace torvik
