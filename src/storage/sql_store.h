#pragma once

#include "core/files/data_store.h"

#include <QString>

#include <map>
#include <set>

namespace torvik {

namespace tableRows {
struct Misfit;
} // namespace tableRows

class Clock;
class Disk;
class Prompter;
class SqlSession;
struct SqlReport;
struct Settings;

/// The store in the tables of the shop's SQL database, reached through ODBC. Each call opens its own connection and
/// closes it before it returns; each save is one transaction, so others see the old rows or the new ones. The locks
/// are rows of `Filelocks`, which every workstation of the database sees, whatever its data folder.
class SqlStore : public DataStore {
public:
    SqlStore(const Settings& settings, const Disk& disk, Prompter& prompter, const Clock& clock);

    std::optional<StoredBarList> loadBarList(std::string_view path) override;
    std::optional<BarListHeader> loadBarListHeader(std::string_view path) override;
    /// Whether a release of that name has a row, whatever its job.
    bool barListExists(std::string_view path) override;
    void saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                     ProgramMode mode = ProgramMode::Detailing) override;
    void saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) override;
    void writeBarListHeader(std::string_view path, const BarListHeader& header,
                            ProgramMode mode = ProgramMode::Detailing) override;

    std::vector<JobRecord> loadJobs(ProgramMode mode = ProgramMode::Detailing) override;
    void saveJobs(std::span<const JobRecord> jobs, ProgramMode mode = ProgramMode::Detailing,
                  Surplus surplus = Surplus::Cleared) override;
    /// The table keeps no weights of a job: there is nothing to change.
    bool updateJobWeights(const JobRecord& job, int line, ProgramMode mode = ProgramMode::Detailing) override;

    /// Empty when the job has no rows.
    std::vector<ReleaseRecord> loadReleases(std::string_view jobNumber) override;
    void saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) override;

    /// Always the full table of lines, those after the last row cleared.
    std::vector<MaterialRecord> loadMaterialLines() override;
    void saveMaterials(std::span<const MaterialRecord> lines) override;

    /// The holder of the lock and when it was taken.
    std::optional<LockHolder> lockHolder(const LockName& lock) override;
    /// Every job's lock, whoever holds it; the job master's stays.
    void clearJobLocks() override;
    void giveUpEveryLock() override;
    void savePreferencePrompts(std::span<const std::string> lines) override;
    /// The user's values under the shared prompts; nothing for a blank user, whose values are not kept here.
    std::optional<std::vector<std::string>> loadPreferenceLines(std::string_view user) override;
    /// Replaces the user's rows alone; writes nothing for a blank user.
    bool savePreferenceValues(std::string_view user, std::span<const std::string> lines) override;

    /// The prompts of the preference lines as the database has them, 40 characters each; fewer when it has fewer.
    std::vector<std::string> loadPreferencePrompts();

private:
    bool takeLock(const LockName& lock) override;
    void giveUpLock(const LockName& lock) override;
    void deleteLockRow(const std::string& id);

    SqlSession open(SqlReport report);
    std::optional<BarListHeader> readHeader(std::string_view path);
    void writeHeader(SqlSession& session, std::string_view path, const BarListHeader& header, ProgramMode mode);
    void replaceLines(SqlSession& session, std::string_view path, std::span<const BarlineRecord> lines,
                      ProgramMode mode);
    /// A list whose load failed is not saved over until it has been loaded.
    void requireLoaded(const std::string& list) const;
    /// Tells once of the values of a list's rows that its lines could not take as they stood.
    void tellMisfits(const std::string& list, const std::vector<tableRows::Misfit>& misfits);

    const Settings& settings_;
    const Disk& disk_;
    Prompter& prompter_;
    const Clock& clock_;
    QString connectionName_; ///< Of this store alone, so that two can work side by side.
    std::set<std::string> unread_;
    std::map<std::string, int> lockTakes_; ///< Of the locks that this run holds, by their rows.
};

} // namespace torvik
