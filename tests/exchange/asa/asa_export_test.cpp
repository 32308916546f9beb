/*
 * Runs asaFileCreate on a test workstation, from a stored release to the bytes of the exchange
 * file. Each test queues the answers to the prompts first, since the command asks them while
 * create runs, then calls create and looks at the disk, the release notes and the prompter. The
 * release lives twice, in the store and in the release member, and the command has to keep both in
 * step.
 */
#include "exchange/asa/asa_export.h"

#include "barlist/grid/asa_offer.h"
#include "barlist/list/release_contents.h"
#include "core/files/file_access.h"
#include "support/bent_line.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"
#include "support/straight_line.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

class AsaExportCommand : public testing::Test {
protected:
    AsaExportCommand() {
        release.job.jobNumber = "1234";
        release.release.releaseNumber = "1234-7";
        // Only the stored copy has its first note taken. The file name still goes to note[1] of
        // both copies, so the free note is looked for in the stored release.
        ReleaseRecord stored = release.release;
        stored.note[0] = "FIRST";
        station.store.saveReleases("1234", std::vector{stored});
    }

    bool create(std::string fileName, std::vector<BarlineRecord> lines = {tenFootBars(2, "A1")}) {
        const std::string path = storeRelease("1234-7", lines, station);
        return asaFileCreate({"AB", std::move(fileName), "1234", "7"}, path, release, station);
    }
    /// No comment texts and no reference.
    ScriptedPrompter& plainAnswers() {
        return prompter.type("Comment/Address Record # 1", "").type("3B Reference", "");
    }
    std::string written(std::string_view path) { return readFileBytes(path, station.disk).value_or("missing"); }

    TestWorkstation station;
    ScriptedPrompter& prompter = station.prompter;
    ReleaseContents release;
};

TEST_F(AsaExportCommand, WritesTheFileAndNotesItsNameInTheRelease) {
    prompter.type("Comment/Address Record # 1", "SITE OFFICE").type("Comment/Address Record # 2", "");
    prompter.type("3B Reference", "A REFERENCE LONGER THAN 15");
    // The first text has 18 characters, 3 over the 15 allowed, so it is turned down with that
    // count and the note is asked again.
    prompter.answer("Store this name", Answer::Yes).type("Release note # 2", "lab.007 tagged abc");
    prompter.type("Release note # 2", "lab.007");
    ASSERT_TRUE(create("LAB.007"));

    const std::string file = written("C:\\ASAFILES\\LAB.007");
    EXPECT_TRUE(file.starts_with("1A 1234")) << file;
    EXPECT_TRUE(contains(file, "\r\n0  SITE OFFICE\r\n"));
    EXPECT_TRUE(contains(file, "\r\n3B A REFERENCE LON ")); // 15 characters
    EXPECT_TRUE(file.ends_with("\r\n8 WEIGHT: 21\r\n"));
    EXPECT_TRUE(prompter.told(" 3 Too many characters, 15 characters maximum"));
    EXPECT_EQ(station.store.loadReleases("1234").at(0).note[1].trimmed(), "LAB.007");
    EXPECT_EQ(release.release.note[1].trimmed(), "LAB.007");
}

TEST_F(AsaExportCommand, UsesAnExtensionFolderOnlyWhereItIsThereAndKeepsT3TypesForDotS) {
    station.disk.makeFolder("C:\\ASAFILES\\007");
    BarlineRecord hooked = bentLine("T3A", dimsOf("G7 K9 O100"));
    hooked.tagLen = 480;
    plainAnswers().answer("Store this name", Answer::No);
    // With the folder 007 there, the file lands in it without its .S, and no T3A question is
    // scripted. For L12.S below there is no folder S: the .S stays in the name and the question is
    // answered.
    ASSERT_TRUE(create("L12.007.S", {hooked}));
    EXPECT_NE(written("C:\\ASAFILES\\007\\L12.007"), "missing");

    plainAnswers().answer("translate the Quenra type T3A", Answer::Yes).answer("Store this name", Answer::No);
    ASSERT_TRUE(create("L12.S", {hooked}));
    EXPECT_TRUE(contains(written("C:\\ASAFILES\\L12.S"), "2R 5T 3"));
}

TEST_F(AsaExportCommand, AsksBeforeReplacingAndAboutAccessories) {
    station.disk.makeFolder("C:\\ASAFILES");
    station.disk.replace("C:\\ASAFILES\\L1.A", "old");
    plainAnswers().answer("asafiles\\L1.A: File already exists.", Answer::No);
    EXPECT_FALSE(create("L1.A"));
    EXPECT_EQ(written("C:\\ASAFILES\\L1.A"), "old");

    // Declining the accessories ends the command before a file is made; the ten-foot bars are not
    // written alone.
    plainAnswers().answer("1 Accessories Line(s)", Answer::No);
    EXPECT_FALSE(create("L2.A", {tenFootBars(1), straightLine(1, "ACC", 0)}));
    EXPECT_EQ(written("C:\\ASAFILES\\L2.A"), "missing");
}

TEST_F(AsaExportCommand, SelectsTheLinesOfOneFValue) {
    // The text abc brings the error sound and a second question; x is taken and matches the stored
    // X whatever its case.
    plainAnswers().type("matching an F field value", "abc").type("matching an F field value", "x");
    prompter.answer("Store this name", Answer::No);
    ASSERT_TRUE(create("L3.A", {tenFootBars(1, "M1", "X"), tenFootBars(1, "M2", "Y")}));
    EXPECT_EQ(prompter.errorSounds(), 1);
    const std::string file = written("C:\\ASAFILES\\L3.A");
    EXPECT_TRUE(contains(file, "M1"));
    EXPECT_FALSE(contains(file, "M2"));
}

TEST_F(AsaExportCommand, ReportsAFileThatCannotBeWrittenOrANameThatLeadsOut) {
    station.disk.failWritesTo("ASAFILES");
    plainAnswers();
    EXPECT_FALSE(create("L4.A"));
    EXPECT_TRUE(prompter.told("L4.A"));
    plainAnswers();
    EXPECT_FALSE(create("..\\L5.A"));
    plainAnswers();
    // No backslash is needed to lead out of the folder: what follows "L6." is "..", the parent
    // folder's name.
    EXPECT_FALSE(create("L6..."));
    EXPECT_TRUE(prompter.told("leads out of the folder"));
    EXPECT_EQ(written("C:\\L5.A"), "missing");
}

} // namespace
} // namespace torvik
