#include "cad/release/open_release.h"
#include "cad/release/release_backups.h"
#include "core/files/bar_list_files.h"
#include "platform/local_disk.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

namespace torvik {
namespace {

constexpr int kills = 200;

/// The list of the nth save: every line tells its n, and the length goes up and down.
std::vector<BarlineRecord> listOfSave(int save) {
    return std::vector(4 + save * 37 % 300, tenFootBars(save));
}

/// One run of the program on the real disk.
struct RealRun {
    RealRun(const QString& home, const Shop& loaded) : disk(home), shop(loaded) {}

    OpenRelease open() { return {"1234-1", headerOfRelease("1234-1"), std::nullopt, contents, workstation}; }

    LocalDisk disk;
    Shop shop;
    FixedClock clock;
    ScriptedPrompter prompter;
    FileStore store{shop, disk, prompter, clock};
    Workstation workstation{shop, disk, store, prompter, clock};
    ReleaseContents contents;
};

/// Saves one list after the other, and writes the number of each into the pipe once it is saved.
[[noreturn]] void saveUntilKilled(RealRun& run, int pipeEnd) {
    try {
        OpenRelease release = run.open();
        for (int save = run.contents.list[1].qty + 1;; ++save) {
            run.contents.list = BarList(listOfSave(save));
            release.saveBarList();
            if (write(pipeEnd, &save, sizeof save) != sizeof save) _exit(EXIT_FAILURE);
        }
    } catch (...) {
        _exit(EXIT_FAILURE);
    }
}

/// The last save that the process reported as done; 0 when it did not live to be killed.
int killWhileSaving(RealRun& run, useconds_t delay) {
    int ends[2] = {};
    const pid_t child = pipe(ends) == 0 ? fork() : -1;
    if (child < 0) return 0;
    if (child == 0) saveUntilKilled(run, ends[1]);
    close(ends[1]);

    int saved = 0;
    const auto nextReport = [&] { return read(ends[0], &saved, sizeof saved) == sizeof saved; };
    if (nextReport()) usleep(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (nextReport()) {
    }
    close(ends[0]);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? saved : 0;
}

bool isOneSavedList(std::span<const BarlineRecord> lines) {
    return quantitiesOf(lines) == quantitiesOf(listOfSave(lines.front().qty));
}

int countFiles(const QString& folder) {
    int count = 0;
    for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext(); ++count)
        files.next();
    return count;
}

TEST(KilledSaves, TheListIsAlwaysOneThatWasSaved) {
    constexpr int filesOfRelease = 9; // The list and its two companions, and two sets of backups.
    const QTemporaryDir home;
    const Shop shop = starterShop();
    RealRun first(home.path(), shop);
    first.disk.makeFolder(barListFolder(shop.settings));
    const std::string path = storeRelease("1234-1", listOfSave(1), first.workstation);

    std::mt19937 random(1);
    int unreported = 0;
    int finished = 0;
    int undone = 0;
    int mostFiles = 0;
    for (int round = 1; round <= kills; ++round) {
        SCOPED_TRACE(round);
        RealRun killed(home.path(), shop);
        const int saved = killWhileSaving(killed, random() % 10'000);
        ASSERT_GT(saved, 0);

        RealRun next(home.path(), shop);
        const std::string record = path + ".SAVING";
        const bool cutOff = next.disk.info(record).has_value();
        const bool committed = cutOff && next.disk.read(record).starts_with("COMMITTED");
        const OpenRelease reopened = next.open();
        const int found = next.contents.list[1].qty;
        ASSERT_TRUE(found == saved || found == saved + 1) << found << " after " << saved;
        // A save that was cut off is told once, as what it left: finished with its list, or undone without.
        ASSERT_EQ(next.prompter.messages.size(), cutOff ? 1U : 0U);
        if (cutOff) {
            ASSERT_TRUE(next.prompter.told(committed ? "Last Save Finished" : "Last Save NOT Finished"));
            ASSERT_EQ(found, committed ? saved + 1 : saved);
            ++(committed ? finished : undone);
        }
        ASSERT_TRUE(isOneSavedList(next.contents.list.lines()));
        for (const BackupSet set : {BackupSet::Longest, BackupSet::Saved})
            ASSERT_TRUE(isOneSavedList(loadBarLines(backupFiles(path, set, shop.settings).lines, next.store)));
        unreported += found - saved;
        mostFiles = std::max(mostFiles, countFiles(home.path()));
    }
    EXPECT_LE(mostFiles, filesOfRelease + 1) << "temporary files pile up";
    EXPECT_GT(undone, 0) << "no kill came in the middle of a save";
    RecordProperty("killedAfterTheListWasReplaced", unreported);
    RecordProperty("cutOffSavesFinished", finished);
    RecordProperty("cutOffSavesUndone", undone);
    RecordProperty("mostFiles", mostFiles);
}

} // namespace
} // namespace torvik
