/*
 * Checks how names and paths are taken apart, cleaned and built, and how a release name yields its
 * job and release part. Most cases are tables or lists of input with the expected text, run
 * against settings made on the spot. The name cleaning tests also look at the prompter, since a
 * refusal shows both as an empty result and as a message. The last test needs the fixture's disk,
 * to compare quiet existence tests with a reader that throws.
 */
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "data_files_fixture.h"

namespace torvik {
namespace {

TEST(FileNames, APathComesApart) {
    // The base name ends at the first dot, so b.c.dat gives b, but a leading dot does not count. A
    // path ending in a backslash has no folder part and is its own name. Drive paths get an
    // upper-case folder, while a path with forward slashes keeps its case.
    const struct {
        const char *path, *folder, *name, *base;
    } cases[] = {
        {"c:\\a\\b.c.dat", "C:\\A\\", "b.c.dat", "b"},
        {"C:\\X\\X", "C:\\X\\", "X", "X"},
        {"C:\\A\\", "", "C:\\A\\", "C:\\A\\"},
        {"B.DAT", "", "B.DAT", "B"},
        {"C:.x", "C:", ".x", ".x"},
        {"/mnt/Usb/1.det", "/mnt/Usb/", "1.det", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((Texts{folderPart(c.path), fileNamePart(c.path), baseFileName(c.path)}),
                  (Texts{c.folder, c.name, c.base}));
    // The dot in the folder A.DET must be left alone; a name without an extension gets one added.
    EXPECT_EQ(withExtension("C:\\A.DET\\B.DET", ".DEE"), "C:\\A.DET\\B.DEE");
    EXPECT_EQ(withExtension("C:\\A.DET\\B", ".DEE"), "C:\\A.DET\\B.DEE");
    // Keeps the last six of the ten characters and adds two dots, eight in all.
    EXPECT_EQ(shortenName("ABCDEFGHIJ"), "EFGHIJ..");
}

TEST(FileNames, ReservedNamesAreRefusedBeforeAndAfterCleaning) {
    ScriptedPrompter prompter;
    EXPECT_EQ(validFileName("job 12.5/a", prompter), "JOB 125A");
    EXPECT_EQ(cleanFileName("con.txt 5", prompter), "CONTXT5");
    EXPECT_TRUE(prompter.messages.empty());
    // C ON becomes a reserved name only once its space is removed, so checking the raw name alone
    // would let it through.
    for (const char* name : {" nul ", "CON.", "C ON", "nt domain"})
        EXPECT_EQ(cleanFileName(name, prompter), "") << name;
    EXPECT_EQ(prompter.errorSounds(), 4);
    EXPECT_TRUE(prompter.told("Invalid Name: CON."));
}

TEST(DataPaths, OnlyAPlainNameNamesAFile) {
    const Settings settings;
    EXPECT_EQ(barListFilePath(" 1234-01 ", settings), dataRoot + "BARLISTS\\1234-01.DET");
    // An extension already given is kept instead of being replaced by the default.
    EXPECT_EQ(barListFilePath("e1.dat", settings, ProgramMode::Estimating), dataRoot + "ESTIMATE\\E1.DAT");
    EXPECT_EQ(typedBarListPath("d:\\x\\abc", settings), "D:\\X\\ABC");
    EXPECT_EQ(jobLockPath(" 12a ", settings), dataRoot + "REL\\12A.LOC");
    // The three results are joined, so the comparison holds only if each function returns an empty
    // path.
    for (const char* name : {"..", "A\\B", "A/B", "C:X", "1*", "1?", " "})
        EXPECT_EQ(barListFilePath(name, settings) + releaseFilePath(name, settings) + runFileName(name, settings), "")
            << name;
}

TEST(ReleaseNames, JobAndReleasePartFollowTheShopsNaming) {
    const struct {
        // Points to the one naming switch to turn on; null leaves the settings at their defaults.
        bool Settings::*naming;
        const char *release, *job, *rest;
    } cases[] = {
        {nullptr, "1234-A-1", "1234", "A-1"},
        {nullptr, "9999-A-1", "9999", "1"},
        {nullptr, "1234-05", "1234", "05"},
        {nullptr, "-01", "", "01"},
        {nullptr, "A1", "A1", "A1"},
        {&Settings::releaseNumberNoDash, "1234-0005", "1234", "05"},
        {&Settings::releaseNumberNoDash, "1234-0", "1234", "0"},
        {&Settings::releaseNumberNoDash, "1234", "1234", "1234"},
        {&Settings::fiveCharJobNumber, "1234507", "12345", "7"},
        {&Settings::threeCharJobNumber, "123-07", "123", "07"},
    };
    for (const auto& c : cases) {
        Settings settings;
        if (c.naming) settings.*c.naming = true;
        EXPECT_EQ(jobNumberFromReleaseName(c.release, settings), c.job) << c.release;
        // The job passed is 1234 in every row. That is why 1234-A-1 gives A-1 while 9999-A-1, from
        // another job, gives just the part after its last dash.
        EXPECT_EQ(shortReleaseNumber(c.release, "1234", settings), c.rest) << c.release;
    }
}

TEST_F(DataFiles, ExistenceTestsAreQuietButReadersAreNot) {
    disk.put("C:\\A\\B\\X.TXT", "x");
    EXPECT_TRUE(fileExists("C:\\A\\B", disk));
    EXPECT_TRUE(folderExists("C:\\A\\B\\", disk));
    EXPECT_TRUE(fileExists("C:\\A\\B\\*", disk));
    // A holds a folder but no file, and the pattern counts files only.
    EXPECT_FALSE(fileExists("C:\\A\\*", disk));
    // Every disk operation fails from here on: the existence test answers false, while the reader
    // throws and names the file.
    disk.fails = [](auto...) { return true; };
    EXPECT_FALSE(fileExists("C:\\A\\B\\X.TXT", disk));
    EXPECT_THAT([&] { readFileBytes("C:\\A\\B\\X.TXT", disk); }, failsNaming("X.TXT"));
}

} // namespace
} // namespace torvik
