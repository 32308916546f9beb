#pragma once

#include "core/files/data_store.h"

#include <map>
#include <set>

namespace torvik {

class Clock;
class Disk;
class Processes;
class Prompter;
class SharedFile;
struct Settings;
struct Shop;

/// The store in the suite's record files. It follows the shop's settings as they change.
class FileStore : public DataStore {
public:
    FileStore(const Shop& shop, Disk& disk, Prompter& prompter, const Clock& clock);

    std::optional<StoredBarList> loadBarList(std::string_view path) override;
    std::optional<BarListHeader> loadBarListHeader(std::string_view path) override;
    bool barListExists(std::string_view path) override;
    void saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                     ProgramMode mode = ProgramMode::Detailing) override;
    void saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) override;
    void writeBarListHeader(std::string_view path, const BarListHeader& header,
                            ProgramMode mode = ProgramMode::Detailing) override;

    std::vector<JobRecord> loadJobs(ProgramMode mode = ProgramMode::Detailing) override;
    std::vector<JobRecord> loadJobsIfKept(ProgramMode mode = ProgramMode::Detailing) override;
    void saveJobs(std::span<const JobRecord> jobs, ProgramMode mode = ProgramMode::Detailing,
                  Surplus surplus = Surplus::Cleared) override;
    bool updateJobWeights(const JobRecord& job, int line, ProgramMode mode = ProgramMode::Detailing) override;

    std::vector<ReleaseRecord> loadReleases(std::string_view jobNumber) override;
    void saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) override;

    std::vector<MaterialRecord> loadMaterialLines() override;
    void saveMaterials(std::span<const MaterialRecord> lines) override;

    std::optional<LockHolder> lockHolder(const LockName& lock) override;
    void giveUpEveryLock() override;
    /// The locks taken from now on name this run, so that one that it leaves behind can be told from one in use.
    void signLocks(const Processes& processes) { processes_ = &processes; }

    /// The same files on another drive, such as an archive's. There a missing job master gives an empty list.
    std::vector<JobRecord> loadJobsFrom(std::string_view drive, ProgramMode mode);
    void saveJobsTo(std::string_view drive, std::span<const JobRecord> jobs, ProgramMode mode, Surplus surplus);
    std::vector<ReleaseRecord> loadReleasesFrom(std::string_view drive, std::string_view jobNumber);

private:
    bool takeLock(const LockName& lock) override;
    void giveUpLock(const LockName& lock) override;
    bool takeBackLeftBehind(const LockName& lock) override;
    std::string lockPath(const LockName& lock) const;

    SharedFile sharedFile(std::string path) const;
    std::vector<JobRecord> readJobMaster(std::string_view drive, ProgramMode mode);
    void requireDataFolder(std::string_view missingPath) const;
    void backUp(const SharedFile& file, std::string_view secondExtension = {});
    void trace(std::initializer_list<std::string_view> markers);

    const Shop& shop_;
    const Settings& settings_;
    Disk& disk_;
    Prompter& prompter_;
    const Clock& clock_;
    std::set<std::string> unreadJobMasters_;

    struct HeldLock {
        std::string path; ///< Where it was made: the data drive may change while it is held.
        int takes = 0;
    };
    std::map<std::string, HeldLock> heldLocks_; ///< By the lock's path without its drive.
    const Processes* processes_ = nullptr;
};

/// The bytes of a job's release file of these releases, as its save writes them over one of `oldLength` bytes: a file
/// set beside it in this form becomes it by a rename.
std::string releaseFileBytes(std::string_view path, std::span<const ReleaseRecord> releases, std::int64_t oldLength);
/// The same of a job master, whose first and last jobs are stamped as those of a complete file.
std::string jobMasterFileBytes(std::string_view path, std::span<const JobRecord> jobs, std::int64_t oldLength);

} // namespace torvik
