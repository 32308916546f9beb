/*
 * Enters release numbers into a job's list and follows the consequences on disk. A new number on
 * an existing line renames the release's files and its drawing, an empty one deletes the release,
 * and the outcome says whether the entry was stored, refused or carried out as a deletion. Most
 * checks therefore compare three places: the list in memory, the stored list and the files. A
 * refusal or a failure must leave the files as they were.
 */
#include "jobs/releases/release_number.h"

#include "core/error.h"
#include "core/files/last_used.h"
#include "core/files/text_file.h"
#include "core/settings/cad_settings.h"
#include "core/settings/preferences.h"
#include "jobs/releases/release_list.h"
#include "support/job_with_releases.h"

namespace torvik {
namespace {

using enum ReleaseNumberOutcome;

constexpr auto oldDrawing = R"(C:\QUENRA\DATA\CADDWGS\1234-1.DXF)";
constexpr auto newDrawing = R"(C:\QUENRA\DATA\CADDWGS\1234-7.DXF)";

struct ReleaseNumbers : JobWithReleases {
    ReleaseNumbers() {
        changePreference(test, &CadSettings::drawingFolder, R"(C:\QUENRA\DATA\CADDWGS\)");
        // 1234-1 is also the beginning of 1234-10, so a rename or delete that matched files by
        // their first characters would take the other release's files along and be noticed.
        putReleases({release("1234-1"), release("1234-10")});
        test.disk.put(barListPath("1234-1.DEE"), "links");
    }
    ReleaseNumberOutcome enter(ReleaseList& list, int line, std::string_view typed) {
        return enterReleaseNumber(list, line, typed, ".DXF", test);
    }
};

TEST_F(ReleaseNumbers, RenameTakesEveryFileAndTheDrawingAlong) {
    test.disk.put(oldDrawing, "drawing");
    ReleaseList list(job, 1, test);
    prompter.answer("will ALSO rename", Answer::Yes);

    // The blank typed inside the number is dropped, so the release becomes 1234-7.
    EXPECT_EQ(enter(list, 1, "1234 -7"), Stored);
    list.updateRelInfo();

    EXPECT_TRUE(prompter.told("Release 1234-1.DET has just been RENAMED TO: 1234-7.DET"));
    EXPECT_EQ(headerOf("1234-7").releaseNumber.trimmed(), "1234-7");
    EXPECT_EQ(test.disk.read(barListPath("1234-7.DEE")), "links");
    EXPECT_EQ(test.disk.read(newDrawing), "drawing");
    EXPECT_FALSE(test.disk.has(barListPath("1234-1")));
    EXPECT_TRUE(test.disk.has(barListPath("1234-10")));
}

TEST_F(ReleaseNumbers, RenameWithoutADrawingSparesOneOfTheNewName) {
    // The release has no drawing of its own to move, so the one already lying under the new number
    // must neither be replaced nor removed.
    test.disk.put(newDrawing, "somebody's work");
    ReleaseList list(job, 1, test);
    prompter.answer("Rename Release 1234-1 to 1234-7", Answer::Yes);

    EXPECT_EQ(enter(list, 1, "1234-7"), Stored);
    EXPECT_EQ(test.disk.read(newDrawing), "somebody's work");
}

TEST_F(ReleaseNumbers, FailedRenameIsUndoneAndNotAnnounced) {
    ReleaseList list(job, 1, test);
    // The whole disk is compared afterwards, since a rename that fails halfway must also put back
    // the files it had already moved, such as the .DEE file.
    const auto before = test.disk.files();
    test.disk.failWritesTo("1234-7.DET");
    prompter.answer("Are you SURE?", Answer::Yes);

    EXPECT_THROW(enter(list, 1, "1234-7"), Error);
    EXPECT_EQ(test.disk.files(), before);
    EXPECT_EQ(list.at(1).releaseNumber.trimmed(), "1234-1");
    EXPECT_FALSE(prompter.told("RENAMED"));
}

TEST_F(ReleaseNumbers, RefusedNumbersTouchNothing) {
    test.store.saveReleases("1234", std::vector{release("1234-1"), release("1234-LISTED")});
    putBarList(release("1234-SHOP"), ".DAT");
    ReleaseList list(job, 1, test);
    const auto before = test.disk.files();

    // Each number is refused for a different reason: the first is in the list in another case, the
    // second has just a .DAT file, the third has files but no line in the list, CON is a device
    // name in Windows, and the last is a wildcard.
    for (const char* typed : {"1234-listed", "1234-SHOP", "1234-10", "CON", "*.*"})
        EXPECT_EQ(enter(list, 1, typed), Refused) << typed;
    EXPECT_EQ(test.disk.files(), before);
    EXPECT_FALSE(list.changed());
}

TEST_F(ReleaseNumbers, TaggedReleaseYieldsOnlyToATrailingUnderscore) {
    BarlineRecord tagged;
    // The mark on this one bar line is what makes the release count as tagged.
    tagged.fab = "T";
    test.store.saveBarList(barListPath("1234-1.DAT"), {job, release("1234-1")}, std::vector{tagged});
    settings.tagReleaseRenameLock = true;
    ReleaseList list(job, 1, test);

    // An empty entry asks for deletion, which the lock refuses just as it does a rename.
    EXPECT_EQ(enter(list, 1, ""), Refused);
    EXPECT_EQ(enter(list, 1, "1234-7"), Refused);
    prompter.answer("Are you SURE?", Answer::Yes);
    EXPECT_EQ(enter(list, 1, "1234-7_"), Stored);
}

TEST_F(ReleaseNumbers, DeletionRemovesTheFilesAndUpdatesTheJobsWeights) {
    test.disk.put(oldDrawing, "drawing");
    test.disk.put(R"(C:\QUENRA\DATA\CADDWGS\1234-10.DXF)", "another drawing");
    // A release named * must be deleted as a name, not as a pattern, or the files of the whole job
    // would go with it.
    std::vector releases{release("1234-1"), release("1234-10"), release("*")};
    releases[0].weightTotals.at(20, WeightColumn::ShippedBent) = 500;
    releases[1].weightTotals.at(20, WeightColumn::ShippedBent) = 70;
    putReleases(releases);
    ReleaseList list(job, 1, test);
    prompter.answer("Delete Release *", Answer::Yes).answer("Delete Release 1234-1", Answer::Yes);

    EXPECT_EQ(enter(list, 3, ""), Deleted);
    EXPECT_EQ(enter(list, 1, ""), Deleted);

    EXPECT_EQ(storedNumbers(), Texts{"1234-10"});
    EXPECT_FALSE(test.disk.has(barListPath("1234-1.DEE")));
    EXPECT_TRUE(test.disk.has(barListPath("1234-10")));
    // Of the 500 and 70 stored before, the job keeps the 70 of the release that is left.
    EXPECT_EQ(test.store.loadJobs().front().weightTotals.total(), 70);
    // A new release 1234-1 starts a drawing of its own; the deleted one's is kept among the deleted files.
    EXPECT_FALSE(test.disk.has(oldDrawing));
    EXPECT_EQ(test.disk.read(R"(C:\QUENRA\DATA\DELETED\CADDWGS\1234-1.DXF)"), "drawing");
    EXPECT_EQ(test.disk.read(R"(C:\QUENRA\DATA\CADDWGS\1234-10.DXF)"), "another drawing");
}

TEST_F(ReleaseNumbers, ADrawingThatCannotBeRemovedIsToldTheReleaseBeingDeleted) {
    test.disk.put(oldDrawing, "drawing");
    // The failure concerns the drawing alone, so the deletion still goes through and the user
    // learns which file remains.
    test.disk.failWritesTo("1234-1.DXF");
    ReleaseList list(job, 1, test);
    prompter.answer("Delete Release 1234-1", Answer::Yes);

    EXPECT_EQ(enter(list, 1, ""), Deleted);
    EXPECT_EQ(storedNumbers(), Texts{"1234-10"});
    EXPECT_FALSE(test.disk.has(barListPath("1234-1.DEE")));
    EXPECT_EQ(test.disk.read(oldDrawing), "drawing");
    EXPECT_TRUE(prompter.told("Release 1234-1 is deleted, but a drawing is left that a new release of its number "
                              "would open:\nC:\\QUENRA\\DATA\\CADDWGS\\1234-1.DXF"));
}

// The picker never offers a release that is gone: a rename gives the release's line of this computer's recent list
// its new number, keeping the rest of the line, and a delete takes the line away. The release last opened, which the
// picker proposes, follows the same way.
TEST_F(ReleaseNumbers, TheRecentListFollowsARenameAndADelete) {
    constexpr auto recentFile = R"(C:\QUENRA\SYSTEM\MISC\LASTRELZ.TXT)";
    const auto proposal = [&] {
        return readLastUsed(LastUsed::DetailedRelease, test.shop.settings, test.disk, prompter);
    };
    // The number fills a field of 12 characters in the line. The longer or shorter number must be
    // padded to that width, or the text after it would shift.
    const std::string rest = " HARBOR BRIDGE             WALLS";
    writeLines(recentFile, {"1234-1      " + rest, "OTHER-1", "1234-10     " + rest}, test.disk);
    writeLastUsed(LastUsed::DetailedRelease, "1234-1", test.shop.settings, test.disk, prompter);
    ReleaseList list(job, 1, test);
    prompter.answer("Rename Release 1234-1 to 1234-7", Answer::Yes).answer("Delete Release 1234-10", Answer::Yes);

    EXPECT_EQ(enter(list, 1, "1234-7"), Stored);
    EXPECT_EQ(readLines(recentFile, test.disk), (Texts{"1234-7      " + rest, "OTHER-1", "1234-10     " + rest}));
    EXPECT_EQ(proposal(), "1234-7");
    // The last opened release is set to the one about to be deleted, so that the proposal has to
    // become empty.
    writeLastUsed(LastUsed::DetailedRelease, "1234-10", test.shop.settings, test.disk, prompter);
    EXPECT_EQ(enter(list, 2, ""), Deleted);
    EXPECT_EQ(readLines(recentFile, test.disk), (Texts{"1234-7      " + rest, "OTHER-1"}));
    EXPECT_EQ(proposal(), "");
}

TEST_F(ReleaseNumbers, DuplicateOnANewLineDoesNotComeBackWithTheSave) {
    ReleaseList list(job, 1, test);
    list.insertEmptyLine(1);

    EXPECT_EQ(enter(list, 1, "1234-10"), Refused);
    // The save would store whatever the refused entry had left on the new line.
    list.saveRelList();

    EXPECT_TRUE(prompter.told("Duplicate Release Name"));
    EXPECT_EQ(storedNumbers(), (Texts{"1234-1", "1234-10"}));
}

TEST_F(ReleaseNumbers, NumbersOfOtherJobsAreWarnedOfUntilCancel) {
    putReleases({release("77-1"), release("1234-1"), release("88-1"), release("99-1")});
    settings.releaseNumberCheck = true;
    ReleaseList list(job, 1, test);
    prompter.answer("Release Number on 1", Answer::Ok).answer("Release Number on 3", Answer::Cancel);

    EXPECT_EQ(enter(list, 2, "1234-1"), Stored);
}

} // namespace
} // namespace torvik
