#pragma once

#include "core/files/data_store.h"

#include <memory>

namespace torvik {

class Clock;
class Disk;
class Processes;
class Prompter;
struct Settings;

/// The shop's database as the screens reach it: an `SqlStore` whose every call runs on a thread of this store's own,
/// one call after the other, while the caller waits in an `OutsideWait`. Once a call has lasted a second a box shows
/// for how long.
///
/// A read can be left with the box's Cancel, or Esc: it then fails as a read that could not be made, and what it comes
/// to later is dropped, the list that it read standing as one whose read failed. So can the take of a lock, which is
/// given back if it goes through after all. A write can be left until it sends its commit: it then fails, its
/// statement is interrupted and its commit never sent, so that the server takes back what it wrote. Left once its
/// commit is on its way, it is waited for in a box without Cancel until the server answers, and told as made when
/// it was. While a call that was left still runs, the calls that follow wait behind it, a read in a box of its own,
/// and a write is refused at once, having written nothing.
///
/// What the store tells the user is shown on the thread of the windows, once the call that told it is not one that
/// was left, and, for a call of that thread, once its wait is over, so that its boxes take their keys; its questions
/// are those whose answer changes nothing, since the failure that they tell ends the call either way. A wait that the
/// user leaves fails as a `WaitLeft`. The steps of a bar list's save that go with the rows are carried out on the
/// caller's thread as well. Calls from another thread than the windows' wait without a box, and fail at once when a
/// read that was left runs, or when the user leaves one meanwhile.
class DatabaseStore : public DataStore {
public:
    DatabaseStore(const Settings& settings, const Disk& disk, Prompter& prompter, const Clock& clock);
    /// Waits for the call that runs, but for one that was left, which the end of the program does not wait for.
    ~DatabaseStore() override;
    DatabaseStore(const DatabaseStore&) = delete;
    DatabaseStore& operator=(const DatabaseStore&) = delete;

    std::optional<StoredBarList> loadBarList(std::string_view path) override;
    /// A call from another thread than the windows' waits without a box.
    bool readsOnAnyThread() const override { return false; }
    std::optional<BarListHeader> loadBarListHeader(std::string_view path) override;
    bool barListExists(std::string_view path) override;
    void saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                     ProgramMode mode = ProgramMode::Detailing) override;
    void saveBarListInSteps(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                            BarListSaveSteps& steps) override;
    std::optional<std::string> barListRowsPrint(std::string_view path) override;
    void saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) override;
    void deleteStoredRelease(std::string_view jobNumber, std::string_view release) override;
    void saveRenamedRelease(std::string_view jobNumber, std::span<const ReleaseRecord> releases, std::string_view from,
                            std::string_view to) override;
    StoredRename renameStoredRelease(std::string_view jobNumber, std::string_view from, std::string_view to) override;
    void saveRenumberedJob(const RenumberedJob& job) override;
    StoredRename renumberStoredJob(std::string_view from, std::string_view to) override;
    void deleteStoredJob(std::string_view jobNumber) override;
    void writeBarListHeader(std::string_view path, const BarListHeader& header,
                            ProgramMode mode = ProgramMode::Detailing) override;

    std::vector<JobRecord> loadJobs(ProgramMode mode = ProgramMode::Detailing) override;
    void saveJobs(std::span<const JobRecord> jobs, ProgramMode mode = ProgramMode::Detailing,
                  Surplus surplus = Surplus::Cleared) override;
    bool updateJobWeights(const JobRecord& job, int line, ProgramMode mode = ProgramMode::Detailing) override;

    std::vector<ReleaseRecord> loadReleases(std::string_view jobNumber) override;
    void saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) override;

    std::vector<MaterialRecord> loadMaterialLines() override;
    void saveMaterials(std::span<const MaterialRecord> lines) override;

    std::optional<LockHolder> lockHolder(const LockName& lock) override;
    void clearJobLocks() override;
    /// Behind a read that was left, goes after it without being waited for: a lock row that stays is taken back by
    /// this computer's next run.
    void giveUpEveryLock() override;
    void savePreferencePrompts(std::span<const std::string> lines) override;
    std::optional<std::vector<std::string>> loadPreferenceLines(std::string_view user) override;
    bool savePreferenceValues(std::string_view user, std::span<const std::string> lines) override;

    /// As SqlStore::signLocks().
    void signLocks(const Processes& processes);

    struct Worker;

private:
    bool takeLock(const LockName& lock) override;
    /// As giveUpEveryLock(), behind a read that was left.
    void giveUpLock(const LockName& lock) override;

    const Settings& settings_;
    const Disk& disk_;
    Prompter& prompter_;
    std::shared_ptr<Worker> worker_;
};

} // namespace torvik
