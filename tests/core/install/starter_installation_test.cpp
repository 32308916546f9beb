/*
 * Checks how an empty disk becomes a working installation and when installOnFirstStart must keep
 * its hands off. It returns true when it has installed and false when there is nothing for it to
 * do, and it throws if a write fails. Each test prepares a disk, runs the installation or
 * loadShop, and compares the files before and after.
 */
#include "core/install/starter_installation.h"

#include "core/error.h"
#include "core/install/load_shop.h"
#include "core/settings/preferences.h"
#include "support/starter_shop.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

const std::string folder = R"(C:\QUENRA\SYSTEM\)";

TEST(FirstStart, NeedsNothingByHand) {
    MemoryDisk fresh;
    ASSERT_TRUE(installOnFirstStart(fresh));
    EXPECT_EQ(fresh.read(folder + "PARMS.TXT").size(), 81'600U);
    EXPECT_EQ(fresh.read(folder + "PARMSCAD.TXT").size(), 40'800U);
    EXPECT_EQ(fresh.list(folder + R"(ACAD\mx*)").size(), 15U);
    EXPECT_TRUE(fresh.has(folder + R"(misc\mx6)"));
    // These are looked up as folders, so a plain file of that name would not do.
    for (const char* kept : {R"(C:\QUENRA\DATA\CADDWGS\DWGPROTO)", R"(C:\QUENRA\SYSTEM\misc\bendswmf)"}) {
        const auto shopsOwn = fresh.info(kept);
        EXPECT_TRUE(shopsOwn && shopsOwn->isFolder) << kept;
    }

    const TestWorkstation station;
    EXPECT_TRUE(station.prompter.messages.empty());
    // The ready-made workstation carries the same preferences file as a fresh installation, so
    // tests built on it start from what a new shop gets.
    EXPECT_EQ(station.disk.read(folder + "PARMS.TXT"), fresh.read(folder + "PARMS.TXT"));
    EXPECT_EQ(station.shop.preferences.value(151), "100");
    EXPECT_EQ(station.shop.settings.fractionHalfMark, '\xBD');
    EXPECT_EQ(station.shop.cad.fractionQuarterGlyph, '\xBC');
    EXPECT_EQ(station.shop.companies.companyTable.at(0)[0], "YOUR COMPANY NAME HERE");
}

TEST(FirstStart, OverwritesNothingAndHappensOnce) {
    MemoryDisk disk;
    disk.put(R"(C:\QUENRA\DATA\JOBMAS.TXT)", "jobs");
    disk.put(folder + R"(misc\comp.TXT)", "Ours");
    const auto before = disk.files();
    EXPECT_TRUE(installOnFirstStart(disk));
    // New files may be added, but every entry from before has to be found again.
    EXPECT_THAT(disk.files(), testing::IsSupersetOf(before));

    // A file removed after a finished installation is not put back. The next test is the
    // counterpart: one missing because the installation broke off is still supplied.
    disk.remove(folder + "PARMSCAD.TXT");
    EXPECT_FALSE(installOnFirstStart(disk));
    EXPECT_FALSE(disk.has(folder + "PARMSCAD.TXT"));
}

TEST(FirstStart, IsFinishedByTheNextWhenInterrupted) {
    MemoryDisk disk;
    disk.failWritesTo("PARMSCAD");
    EXPECT_THROW(installOnFirstStart(disk), Error);

    disk.fails = nullptr;
    EXPECT_TRUE(installOnFirstStart(disk));
    EXPECT_TRUE(disk.has(folder + "PARMSCAD.TXT"));
}

TEST(StartUp, SaysWhereAMissingDataDriveIsSet) {
    TestWorkstation station;
    // No drive N is added to the disk, so loading has to fail and say where the drive is set.
    changePreference(station, &Settings::dataDrive, "N:");
    EXPECT_THAT([&] { loadShop(station); }, testing::ThrowsMessage<Error>(testing::HasSubstr("line 2 of C:")));
}

TEST(FirstStart, NeverSeedsAnotherDrive) {
    TestWorkstation station;
    station.disk.remove(folder + "PARMS.TXT");
    station.disk.put(folder + "PARMSDRV.TXT", "N:\r\n");
    // The drive exists but is empty, so the error must name the missing file on N. Nothing may be
    // written on either drive.
    station.disk.addDrive('N');
    const auto before = station.disk.files();

    EXPECT_FALSE(installOnFirstStart(station.disk));
    EXPECT_THAT([&] { loadShop(station); },
                testing::ThrowsMessage<Error>(testing::HasSubstr(R"(N:\QUENRA\SYSTEM\PARMS.TXT)")));
    EXPECT_EQ(station.disk.files(), before);
}

} // namespace
} // namespace torvik
