#pragma once

#include "core/files/data_store.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace torvik {

class Disk;
struct Settings;

/// The store that the shop's database switches choose, call by call: the files, the database, or the database with
/// the files written as well. Readers read the files when the shop says so, together with what only the database
/// holds, and materials when the database has none.
/// The locks are kept where the data is. A job's lock is its lock file as well, which the shop's other programs on
/// the same data folder look for.
/// Where the mode writes the job master or a job's release file, the file's aside takes the time of the write while
/// the file holds nothing that the detailer has not seen (file_aside.h).
class StorageModeStore : public DataStore {
public:
    StorageModeStore(const Settings& settings, DataStore& files, DataStore& database, Disk& disk)
        : settings_(settings), files_(files), database_(database), disk_(disk) {}

    /// With line 471, the rows, with what only the file keeps of the header; the file's lines where the rows hold
    /// none, and the file alone where there are no rows.
    std::optional<StoredBarList> loadBarList(std::string_view path) override;
    /// Not while the files are written but not read: what a read of the job or release lists finds is noted then.
    bool readsOnAnyThread() const override {
        if (writesFilesUnread()) return false;
        return readsBoth() ? files_.readsOnAnyThread() && database_.readsOnAnyThread() : reader().readsOnAnyThread();
    }
    std::optional<BarListHeader> loadBarListHeader(std::string_view path) override;
    bool barListExists(std::string_view path) override;
    void saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                     ProgramMode mode = ProgramMode::Detailing) override;
    /// The file, with the files written too, first goes aside from the lines, and then holds what the rows hold.
    void saveBarListInSteps(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                            BarListSaveSteps& steps) override;
    std::optional<std::string> barListRowsPrint(std::string_view path) override;
    void saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) override;
    /// The rows, in database mode.
    int storedLineCount(std::string_view path) override;
    /// The rows, in database mode.
    int storedLinesOfRelease(std::string_view path) override;
    void deleteStoredRelease(std::string_view jobNumber, std::string_view release) override;
    void renameFiledRelease(std::string_view jobNumber, std::string_view from, std::string_view to) override;
    StoredRename renameStoredRelease(std::string_view jobNumber, std::string_view from, std::string_view to) override;
    StoredRename renumberStoredJob(std::string_view from, std::string_view to) override;
    /// The rows, in database mode.
    StoredRowsOfJob storedRowsOfJob(std::string_view jobNumber) override;
    void deleteStoredJob(std::string_view jobNumber) override;
    /// In database mode. Where the files are not read, a file that cannot be read is none that stands apart.
    std::optional<ListApartFromFile> listApartFromFile(std::string_view path, const StoredBarList& read) override;
    /// In database mode.
    std::optional<RecordsApartFromFile<JobRecord>> jobsApartFromFile(ProgramMode mode) override;
    /// In database mode.
    std::optional<RecordsApartFromFile<ReleaseRecord>> releasesApartFromFile(std::string_view jobNumber) override;
    void writeBarListHeader(std::string_view path, const BarListHeader& header,
                            ProgramMode mode = ProgramMode::Detailing) override;

    std::vector<JobRecord> loadJobs(ProgramMode mode = ProgramMode::Detailing) override;
    void saveJobs(std::span<const JobRecord> jobs, ProgramMode mode = ProgramMode::Detailing,
                  Surplus surplus = Surplus::Cleared) override;
    bool updateJobWeights(const JobRecord& job, int line, ProgramMode mode = ProgramMode::Detailing) override;

    std::vector<ReleaseRecord> loadReleases(std::string_view jobNumber) override;
    /// In database mode a release removed here goes from the job's release file too, where one lists it, also while
    /// the files are not written: it is not listed again when they are read.
    void saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) override;
    void saveRenamedRelease(std::string_view jobNumber, std::span<const ReleaseRecord> releases, std::string_view from,
                            std::string_view to) override;
    /// The files as the mode writes them, and then the rows in their one step; where the rows refuse, the files written
    /// are the caller's to put back.
    void saveRenumberedJob(const RenumberedJob& job) override;

    std::vector<MaterialRecord> loadMaterialLines() override;
    void saveMaterials(std::span<const MaterialRecord> lines) override;

    std::optional<LockHolder> lockHolder(const LockName& lock) override;
    void clearJobLocks() override;
    void giveUpEveryLock() override;
    void savePreferencePrompts(std::span<const std::string> lines) override;
    std::optional<std::vector<std::string>> loadPreferenceLines(std::string_view user) override;
    /// The file is written as well when the shop asks for both.
    bool savePreferenceValues(std::string_view user, std::span<const std::string> lines) override;

private:
    bool takeLock(const LockName& lock) override;
    void giveUpLock(const LockName& lock) override;

    DataStore& reader() const;
    /// Line 471 in database mode: the files are read, and the rows beside them, so that a list holds what the
    /// database alone holds as well and nothing of it is saved away.
    bool readsBoth() const;
    /// The database first, then the files when they are written too.
    template <class Write>
    void write(const Write& write);
    /// The lock file of a job in database mode, which is kept with its row.
    bool alsoLocksTheFile(const LockName& lock) const;
    /// The rows of a job and its releases as they stood before a save gave a release its row.
    struct RowsBefore {
        std::string job;
        ProgramMode mode;
        std::vector<ReleaseRecord> releases;
        std::optional<std::vector<JobRecord>> jobs; ///< Where the job got its row as well.
    };
    /// Line 471: a release that only the files list opens from them, and its lines go into rows with its save. Its
    /// job and release get their rows first, as the files list them, so that it opens once the files are not read.
    /// What stood before, where it gave them.
    std::optional<RowsBefore> giveRowsToFiledRelease(std::string_view path, const BarListHeader& header,
                                                     ProgramMode mode);
    /// The save of the list, after its release's rows are given: where it is refused or fails, the rows given are
    /// taken back, so that it writes nothing.
    template <class Save>
    void savedWithRowsOfFiledRelease(std::string_view path, const BarListHeader& header, ProgramMode mode,
                                     const Save& save);
    /// The job master's files, as a save of it writes them after the rows.
    void saveJobFiles(std::span<const JobRecord> jobs, ProgramMode mode, Surplus surplus);
    /// The save of a job's releases, whose rows `saveRows` writes in database mode.
    template <class SaveRows>
    void savedReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases, const SaveRows& saveRows);
    /// What `read` reads of the files, or what `unreadable` makes of the failure where they cannot be read and the
    /// mode does not read them.
    template <class Read, class Unreadable>
    auto filedUnlessUnreadable(const Read& read, const Unreadable& unreadable) -> decltype(unreadable(Error("", "")));
    /// The jobs' or releases' rows apart from the lines of their file: `readFiled` reads the file and `readRows` the
    /// rows, and `number` names a record. A file that cannot be read, where the mode does not read it, says why.
    template <class Record, class ReadFiled, class ReadRows, class Number, class LastUsed>
    std::optional<RecordsApartFromFile<Record>>
    recordsApartFromFile(const ReadFiled& readFiled, const ReadRows& readRows, Number number, LastUsed lastUsed);
    /// A write of the job master's or a job's release file at `path` in database mode, after which the file is known
    /// as it stands: where the write gave it the rows wherever both list a record (`withTheRows`), or left the other
    /// records as they were in a file known before it.
    template <class Write>
    void writtenBesideTheRows(const std::string& path, const std::string& aside, bool withTheRows, const Write& write);
    template <class Write>
    void writtenBesideTheRows(std::string_view jobNumber, bool withTheRows, const Write& write);
    template <class Write>
    void writtenBesideTheRows(ProgramMode mode, bool withTheRows, const Write& write);
    /// Line 470 without 471: the lists are read from the database alone and written into the files as well, which
    /// may hold jobs and releases that the rows know nothing of.
    bool writesFilesUnread() const;

    /// While the files are written but not read, the numbers of each list that the database gave this store or that
    /// it wrote: a number among them that a save leaves out was removed here, and any other that the file holds is
    /// kept in the file.
    std::map<ProgramMode, std::set<std::string>> jobsKnown_;
    /// The same of each job's releases in database mode, as this store read or wrote them: where the files are not
    /// written, a release that a save leaves out still goes from the job's release file.
    std::map<std::string, std::set<std::string>> releasesKnown_;

    const Settings& settings_;
    DataStore& files_;
    DataStore& database_;
    Disk& disk_;
};

} // namespace torvik
