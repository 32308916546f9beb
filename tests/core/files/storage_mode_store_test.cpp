/*
 * Checks which of two stores, files or database, StorageModeStore passes a call to under the
 * database settings. Both stores are NotingStore objects that record the names of the calls
 * reaching them, so a test compares whole call lists, order included. The first test runs one
 * fixed sequence of calls under four combinations of switches. The second follows the material
 * table, where the answer depends on what the database returns and not just on the settings.
 */
#include "core/files/storage_mode_store.h"

#include "core/files/file_lock.h"
#include "core/settings/settings.h"
#include "support/memory_disk.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

/// Notes what is asked of it. Its materials are as many used lines as `usedMaterials`.
class NotingStore : public DataStore {
public:
    std::vector<std::string> calls;
    // Must lie between 0 and 3, since loadMaterialLines fills that many of its three lines.
    int usedMaterials = 1;

    // The comma notes the call first and then yields the return value, which keeps such overrides
    // to one statement.
    std::optional<StoredBarList> loadBarList(std::string_view) override { return note("loadBarList"), std::nullopt; }
    std::optional<BarListHeader> loadBarListHeader(std::string_view) override {
        return note("loadBarListHeader"), std::nullopt;
    }
    bool barListExists(std::string_view) override { return note("barListExists"), false; }
    void saveBarList(std::string_view, const BarListHeader&, std::span<const BarlineRecord>, ProgramMode) override {
        note("saveBarList");
    }
    void saveBarLines(std::string_view, std::span<const BarlineRecord>) override { note("saveBarLines"); }
    void writeBarListHeader(std::string_view, const BarListHeader&, ProgramMode) override {
        note("writeBarListHeader");
    }
    std::vector<JobRecord> loadJobs(ProgramMode) override { return note("loadJobs"), std::vector<JobRecord>(1); }
    void saveJobs(std::span<const JobRecord>, ProgramMode, Surplus) override { note("saveJobs"); }
    bool updateJobWeights(const JobRecord&, int, ProgramMode) override { return note("updateJobWeights"), false; }
    std::vector<ReleaseRecord> loadReleases(std::string_view) override {
        return note("loadReleases"), std::vector<ReleaseRecord>{};
    }
    void saveReleases(std::string_view, std::span<const ReleaseRecord>) override { note("saveReleases"); }
    std::vector<MaterialRecord> loadMaterialLines() override {
        note("loadMaterialLines");
        // There are three lines whatever the number used, so a test may index up to 2, and a table
        // without used lines is still not an empty vector.
        std::vector<MaterialRecord> lines(3);
        for (int i = 0; i < usedMaterials; ++i) lines[static_cast<std::size_t>(i)].mat6 = "#4";
        return lines;
    }
    void saveMaterials(std::span<const MaterialRecord>) override { note("saveMaterials"); }
    std::optional<LockHolder> lockHolder(const LockName&) override { return note("lockHolder"), std::nullopt; }
    void savePreferencePrompts(std::span<const std::string>) override { note("savePreferencePrompts"); }

private:
    // Grants the lock each time, so a FileLock is obtained and later calls giveUpLock.
    bool takeLock(const LockName&) override { return note("takeLock"), true; }
    void giveUpLock(const LockName&) override { note("giveUpLock"); }
    void note(const char* call) { calls.emplace_back(call); }
};

// Stands for the three database settings. All are off by default, so a case names just those it
// turns on.
struct Switches {
    bool inUse = false;
    bool readFiles = false;
    bool dualWrite = false;
};

// The sequence behind the expected lists: a load, a save, two locks and the preference prompts.
// Changing a call or its place here means changing those lists too.
void use(StorageModeStore& store) {
    store.loadJobs();
    store.saveBarLines("X.DET", {});
    {
        // Both locks are held in named variables until the block ends. The lists therefore show
        // two takeLock calls before two giveUpLock calls, and the prompts are saved after both are
        // released.
        const std::optional<FileLock> master = FileLock::onJobMaster(store);
        const std::optional<FileLock> job = FileLock::onJob("1", store);
    }
    store.savePreferencePrompts({});
}

TEST(StorageModeStore, TheSwitchesChooseTheStoreOfEachCall) {
    const std::vector<std::string> none;
    struct Case {
        Switches switches;
        std::vector<std::string> files;
        std::vector<std::string> database;
    };
    // The preference prompts are missing on purpose: with the database off they reach neither
    // store.
    const std::vector<std::string> everything = {"loadJobs", "saveBarLines", "takeLock",
                                                 "takeLock", "giveUpLock",   "giveUpLock"};
    // In the database a job's lock is its row, and its file as well.
    const std::vector<std::string> fromTheDatabase = {
        "loadJobs", "saveBarLines", "takeLock", "takeLock", "giveUpLock", "giveUpLock", "savePreferencePrompts"};
    // With the database in use, the files still see one takeLock and one giveUpLock. These belong
    // to the job's lock; the job master's goes to the database alone. Dual writing adds
    // saveBarLines to the files but no load, and reading from files adds loadJobs but no save.
    const Case cases[] = {
        {{.inUse = false}, everything, none},
        {{.inUse = true}, {"takeLock", "giveUpLock"}, fromTheDatabase},
        // The files are read, and the rows beside them.
        {{.inUse = true, .readFiles = true},
         {"loadJobs", "takeLock", "giveUpLock"},
         {"loadJobs", "saveBarLines", "takeLock", "takeLock", "giveUpLock", "giveUpLock"}},
        {{.inUse = true, .dualWrite = true}, {"saveBarLines", "takeLock", "giveUpLock"}, fromTheDatabase},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.edbUsing = c.switches.inUse;
        settings.edbReadFromFlatFiles = c.switches.readFiles;
        settings.edbDualWrite = c.switches.dualWrite;
        // New stores for each case, so that calls noted in one do not show up in the next.
        NotingStore files;
        NotingStore database;
        MemoryDisk disk;
        StorageModeStore store(settings, files, database, disk);
        use(store);
        EXPECT_EQ(files.calls, c.files) << c.switches.inUse << c.switches.readFiles << c.switches.dualWrite;
        EXPECT_EQ(database.calls, c.database) << c.switches.inUse << c.switches.readFiles << c.switches.dualWrite;
    }
}

// The table is saved whole into the database, and into the file only with line 470: also where the files are read,
// a file's table would go over the rows.
TEST(StorageModeStore, MaterialsComeFromTheFileWhenTheDatabaseHasNone) {
    for (const bool readFiles : {false, true}) {
        Settings settings;
        settings.edbUsing = true;
        settings.edbReadFromFlatFiles = readFiles;
        NotingStore files;
        NotingStore database;
        // The files keep their default of one used line, so a filled third line can only have come
        // from the database.
        database.usedMaterials = 3;
        MemoryDisk disk;
        StorageModeStore store(settings, files, database, disk);
        EXPECT_EQ(store.loadMaterialLines()[2].mat6.trimmed(), "#4") << readFiles;
        EXPECT_TRUE(files.calls.empty()) << readFiles;

        // The database still returns three lines, but none is used, and that is what sends the
        // load on to the files.
        database.usedMaterials = 0;
        files.usedMaterials = 2;
        EXPECT_EQ(store.loadMaterialLines()[1].mat6.trimmed(), "#4") << readFiles;
        // A single call is noted although there were two loads, because the first never reached
        // the files.
        EXPECT_EQ(files.calls, std::vector<std::string>{"loadMaterialLines"}) << readFiles;
    }
}

} // namespace
} // namespace torvik
