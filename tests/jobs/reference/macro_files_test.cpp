/*
 * Checks the editing of macro formula files and their printout. The editing holds one file at a
 * time, and creating, choosing or deleting a file changes which one that is. Saving merges the
 * lines changed here into what others have stored meanwhile. Typed names are matched without
 * regard to case, and a new file name loses its blanks and is cut to eight characters.
 */
#include "jobs/reference/macro_files_editing.h"
#include "jobs/reference/table_listings.h"
#include "support/starter_shop.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using namespace macro_field;

struct MacroFilesTest : testing::Test {
    TestWorkstation station;
    ScriptedPrompter& prompter = station.prompter;
    MacroFilesEditing macros{station};
};

// A file ends with its last formula, so the starter file needs one below the notes. The printout and the pop-up
// macro show 35 characters of a note, as many as a cell takes.
TEST_F(MacroFilesTest, TheStarterFileKeepsTheHelpNotesOfThePopUpMacroWhole) {
    macros.save();
    EXPECT_NE(trimNulls(station.shop.macros.find(28)->usageNote()), "");
    for (const MacroEntry& macro : station.shop.macros.entries) {
        EXPECT_LE(trimNulls(macro.usageNote()).size(), 35U) << macro.usageNote();
        EXPECT_LE(trimNulls(macro.formula()).size(), 35U) << macro.formula();
    }
}

TEST_F(MacroFilesTest, ANewFileStartsFromTheSavedModelAndBecomesTheShops) {
    // Never saved by the test itself. It reaches both the new file and, as the last check shows,
    // DEFAULT, so createFile stores pending edits first.
    macros.editCell({7, formula}, "l1+l2 ");
    prompter.type("Job Number", "job 123456789").type("Copy from existing Macros", "default");
    macros.createFile();
    EXPECT_THAT(macros.fileNames(), testing::ElementsAre("DEFAULT", "JOB12345"));
    EXPECT_EQ(station.shop.macros.macroFileName, "JOB12345");
    EXPECT_EQ(station.shop.macros.lookupCode3("7"), 7);
    EXPECT_EQ(macros.cellText({7, formula}), "L1+L2");

    // An empty answer means no model, and the new file starts out blank.
    prompter.type("Job Number", "77").type("Copy from existing Macros", "");
    macros.createFile();
    EXPECT_EQ(macros.cellText({7, formula}), "");
    macros.chooseFile("DEFAULT");
    EXPECT_EQ(macros.cellText({7, formula}), "L1+L2");
}

TEST_F(MacroFilesTest, AModelOutsideTheFolderIsNotFound) {
    prompter.type("Job Number", "77");
    // Only names within the macro folder are accepted as a model. A relative path and a full one
    // are both reported as not found, and Cancel then ends the creation without leaving a file 77.
    prompter.type("Copy from", "..\\MATERIAL\\MATERIAL.TXT").answer("File Not Found", Answer::Retry);
    prompter.type("Copy from", "C:\\QUENRA\\DATA\\MACROS\\DEFAULT").answer("File Not Found", Answer::Cancel);
    macros.createFile();
    EXPECT_THAT(macros.fileNames(), testing::ElementsAre("DEFAULT"));
}

TEST_F(MacroFilesTest, DeletingTheFileInHandGoesBackToTheDefaultWhichStays) {
    prompter.type("Job Number", "77").type("Copy from", "");
    macros.createFile();
    // Still unsaved when its file is deleted, so it must neither turn up in DEFAULT nor bring file
    // 77 back at the save below.
    macros.editCell({1, formula}, "L9");
    prompter.type("to Delete", "77").answer("Are You Sure??", Answer::Yes).type("to Delete", "Default");
    macros.deleteFile();
    macros.deleteFile();
    EXPECT_TRUE(prompter.told("The Default Macro Formulas file Cannot be Deleted!"));
    EXPECT_EQ(macros.cellText({1, formula}), "L1+L2");
    macros.save();
    EXPECT_THAT(macros.fileNames(), testing::ElementsAre("DEFAULT"));
}

TEST_F(MacroFilesTest, TwoEditorsKeepEachOthersLines) {
    MacroFilesEditing other{station};
    // Opened before the others save and never edited, so its save at the end must not write its
    // old lines back.
    MacroFilesEditing idle{station};
    other.editCell({7, formula}, "L7");
    other.editCell({9, formula}, "L1");
    other.save();
    macros.editCell({8, formula}, "L8");
    macros.editCell({9, formula}, "L9");
    macros.save();
    other.save();
    idle.save();

    const MacroFilesEditing later{station};
    for (const int line : {7, 8, 9}) EXPECT_EQ(later.cellText({line, formula}), "L" + std::to_string(line));
}

TEST(MacrosListing, HasFiftyMacrosToThePage) {
    MacroTable macros;
    // Index 49 is the last line of the first page. That page has 5 heading lines, 50 macros and a
    // closing line of stars, 56 in all.
    macros.entries[49] = MacroEntry("", "L1", "");
    EXPECT_EQ(macrosListing(macros, "77").size(), 56U);

    macros.entries[100] = MacroEntry(std::string(40, 'N'), std::string(40, 'F'), "X1");
    const std::vector<std::string> lines = macrosListing(macros, "77");
    EXPECT_THAT(
        std::vector(lines.begin() + 111, lines.end()),
        testing::ElementsAre("\f", padLeft("MACROS PRINTOUT FILE = 77", 50), padLeft(std::string(25, '*'), 50), "",
                             padRight("Macro Usage Note", 37) + "ID   Macro Formula" + padLeft("Page 3 of 3 ", 23), "",
                             std::string(35, 'N') + "  X1   " + std::string(35, 'F') + " ", std::string(78, '*')));
}

} // namespace
} // namespace torvik
