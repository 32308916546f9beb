#pragma once

#include "core/error.h"
#include "core/records/barline_record.h"
#include "core/records/job_record.h"
#include "core/records/material_record.h"
#include "core/records/release_record.h"

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace torvik {

/// The copy of its job and its release that every bar list carries.
struct BarListHeader {
    JobRecord job;
    ReleaseRecord release;
};

struct StoredBarList {
    BarListHeader header;
    std::vector<BarlineRecord> lines; ///< At least one.
    /// The bytes of a line that the file's end cut off, which were not read; 0 for a whole file.
    std::size_t cutOffBytes = 0;
    /// Where the file was cut off, the whole lines before the cut: 0 where it was cut inside its first line.
    std::size_t wholeLines = 0;
};

/// A list kept both in rows and in its file, where the file holds other lines than the rows.
struct ListApartFromFile {
    StoredBarList rows;
    StoredBarList file;
    int rowLines = 0;  ///< The rows of its lines.
    int fileLines = 0; ///< The file's lines that hold anything, comment lines among them.
};

/// A job or release whose line in its file holds other values than its row, in what rows keep.
struct LineApartFromFile {
    std::string number;
    std::vector<std::string> columns; ///< Those that differ, in the record's order.
};

/// The job master or a job's releases, kept both in rows and in a file, where the file's line of a job or release
/// that both list holds other values than its row.
template <class Record>
struct RecordsApartFromFile {
    std::vector<Record> rows;  ///< As the rows hold them, without the files.
    std::vector<Record> filed; ///< As the file holds them.
    std::vector<LineApartFromFile> apart;
    /// The rows as the file would hold them: its lines, each that a row stands for with the row's values, byte for
    /// byte as the line where the two agree, and those that only the rows hold in its first free lines.
    std::vector<Record> rowsFiled;
    /// Where the file cannot be read in a mode that does not read the files, what stopped it, and nothing else.
    std::string unreadable;
};

/// What a store keeps of a job apart from the files.
struct StoredRowsOfJob {
    int releases = 0;
    int lines = 0; ///< Of their detailing files and their production lists.
};

/// What became of the rows of a release given another number.
enum class StoredRename : std::uint8_t {
    Moved,
    NoneStored, ///< The store kept nothing of it apart from its files.
    NumberTaken ///< Rows stand under the new number already: nothing was changed.
};

/// A job given a new number, as a store is to keep it from then on.
struct RenumberedJob {
    std::string from;
    std::string to;
    ProgramMode mode = ProgramMode::Detailing;
    std::vector<JobRecord> jobs;         ///< The job master, the job under its new number.
    std::vector<ReleaseRecord> releases; ///< The job's releases, under their new numbers.
    /// Each release's number before and after, those that the job's release file alone lists among them.
    std::vector<std::pair<std::string, std::string>> renamed;
};

/// What a save does with the places that a shortened job list no longer fills.
enum class Surplus : std::uint8_t { Cleared, Dropped };

/// The job master's lock, or with a job number that job's.
struct LockName {
    std::optional<std::string> jobNumber;
    ProgramMode mode = ProgramMode::Detailing;
};

/// Who holds a lock and since when. A lock file tells neither.
struct LockHolder {
    std::string name;
    std::string since;
    /// The run of this computer that took it has ended without giving it back.
    bool leftBehind = false;
};

/// A save refused because another workstation has changed the rows that it would replace since this one read them:
/// nothing of it is written, and the rows are to be read again before they can be saved over.
class ChangedElsewhere : public Error {
public:
    using Error::Error;
};

/// A bar list's save that other files go with (see FileCommit): its file, where the store writes one, goes aside, and
/// the caller hears of the rows before they are committed, so that the files and the rows change as one.
struct BarListSaveSteps {
    /// Where the list's file is written, when the store writes one; empty when none is to be.
    std::string fileAt;
    /// Called once the rows are written and before they are committed, with a print of them as they will then
    /// stand; after a crash, the rows were committed when barListRowsPrint() gives the same. Not called when the
    /// save writes no rows.
    std::function<void(const std::string& rowsPrint)> beforeCommit;
    /// Set when the save wrote no rows, as this workstation has changed none, and another has changed them since:
    /// the lines that they hold, which the file at `fileAt` holds as well.
    std::optional<std::vector<BarlineRecord>> rowsStanding;
};

/// Jobs, releases, bar lists and materials, wherever they are kept.
///
/// A reader gives nothing for what is missing and throws for what cannot be read. A writer replaces in one step or
/// throws, leaving what was there; in read-only mode it does nothing. Bar lists go by their whole path
/// (barListFilePath), and release records come and go normalised.
class DataStore {
public:
    virtual ~DataStore() = default;

    /// Reports call this from several threads at once, with nothing written meanwhile, where readsOnAnyThread().
    virtual std::optional<StoredBarList> loadBarList(std::string_view path) = 0;
    /// False where reads run one after the other and their caller waits for each in a way that only the windows'
    /// thread shows: reports then read their lists on the thread that asks for them.
    virtual bool readsOnAnyThread() const { return true; }
    virtual std::optional<BarListHeader> loadBarListHeader(std::string_view path) = 0;
    /// Whether there is a bar list to be overwritten there. In a database, whether its release has a row.
    virtual bool barListExists(std::string_view path) = 0;
    /// Leaves exactly these lines (one cleared line for none), and the rest of an existing header as it was.
    virtual void saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                             ProgramMode mode = ProgramMode::Detailing) = 0;
    /// As saveBarList, in the steps of a save that other files go with.
    virtual void saveBarListInSteps(std::string_view path, const BarListHeader& header,
                                    std::span<const BarlineRecord> lines, BarListSaveSteps& steps) {
        saveBarList(steps.fileAt.empty() ? path : steps.fileAt, header, lines);
    }
    /// A print of the list's rows as they stand, where the store keeps it in rows.
    virtual std::optional<std::string> barListRowsPrint(std::string_view /*path*/) { return std::nullopt; }
    /// Leaves exactly these lines under the header that is there.
    virtual void saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) = 0;
    /// How many lines of the list a store keeps apart from its file; 0 where it keeps only files.
    virtual int storedLineCount(std::string_view /*path*/) { return 0; }
    /// How many lines of the release's detailing file at `path`, and of its production list, a store keeps apart
    /// from its files, read so that deleteStoredRelease() may take them with the release; 0 where it keeps only files.
    virtual int storedLinesOfRelease(std::string_view /*path*/) { return 0; }
    /// Takes, in one step, what a store keeps of a release of the job apart from its files: its row among the job's
    /// releases as loadReleases() read it, and the lines of both lists that storedLinesOfRelease() read. Refused,
    /// with nothing written, where another workstation has changed any of them since.
    virtual void deleteStoredRelease(std::string_view /*jobNumber*/, std::string_view /*release*/) {}
    /// Saves the job's releases as saveReleases() does, one of them renamed from `from` to `to`: the lines that the
    /// store keeps apart from the release's files, those of its detailing file and of its production list, take its
    /// new number in the same step, all or nothing. Refused, with nothing written, where the other number holds lines.
    virtual void saveRenamedRelease(std::string_view jobNumber, std::span<const ReleaseRecord> releases,
                                    std::string_view /*from*/, std::string_view /*to*/) {
        saveReleases(jobNumber, releases);
    }
    /// Gives the release's line in the job's release file, and the headers of its bar-list files under the new
    /// number, its new number where the store's saves do not write those files, as the release's files take the new
    /// number in every mode: left as they stood, the files would be listed by no number, and open under the old one,
    /// once the files are read.
    virtual void renameFiledRelease(std::string_view /*jobNumber*/, std::string_view /*from*/,
                                    std::string_view /*to*/) {}
    /// Gives a release of the job that was renamed in its files alone its new number in what the store keeps apart
    /// from them, its row among the job's releases with the lines of both its lists, all or none.
    virtual StoredRename renameStoredRelease(std::string_view /*jobNumber*/, std::string_view /*from*/,
                                             std::string_view /*to*/) {
        return StoredRename::NoneStored;
    }
    /// Saves the job master and the job's releases under its new number, as saveJobs() and saveReleases() do, and
    /// gives what the store keeps apart from the files of the job's releases, the lines of their detailing files and
    /// production lists, their new numbers: all in one step, or nothing. Refused, with nothing written, where rows
    /// stand under the new numbers already, or another workstation has changed the job master or the job's releases
    /// since this one read them. The files that it writes, the job master and the job's release file, are written
    /// before what it keeps apart from them, and are the caller's to put back where a later step throws.
    virtual void saveRenumberedJob(const RenumberedJob& job) {
        if (job.mode != ProgramMode::Estimating) saveReleases(job.to, job.releases);
        saveJobs(job.jobs, job.mode);
    }
    /// Gives what the store keeps apart from the files of a job renumbered in them alone, its job master's row, its
    /// releases' rows and the lines of their detailing files and production lists, the new number, all in one step.
    /// Nothing is changed where rows stand under the new numbers already.
    virtual StoredRename renumberStoredJob(std::string_view /*from*/, std::string_view /*to*/) {
        return StoredRename::NoneStored;
    }
    /// The releases of a job, and the lines of their detailing files and production lists, that a store keeps apart
    /// from the files, read so that deleteStoredJob() may take them with the job; none where it keeps only files.
    virtual StoredRowsOfJob storedRowsOfJob(std::string_view /*jobNumber*/) { return {}; }
    /// Takes, all in one step, what storedRowsOfJob() read. Refused, with nothing written, where another workstation
    /// has changed any of it since.
    virtual void deleteStoredJob(std::string_view /*jobNumber*/) {}
    /// Of a list as loadBarList() read it: where the store keeps the list in rows and its file holds other lines than
    /// they do (leaving aside what rows never keep: comment lines and double quotes), both. Nothing where they agree,
    /// where there is no file, and where the rows hold no lines and the file's are those read.
    virtual std::optional<ListApartFromFile> listApartFromFile(std::string_view /*path*/,
                                                               const StoredBarList& /*read*/) {
        return std::nullopt;
    }
    /// Where the store keeps the job master in rows and its file as well, both, where the file's line of a job that
    /// both list holds other values than its row (leaving aside what rows never keep: the weights, double quotes).
    /// Nothing where they agree and where there is no file. A file that cannot be read is a failure where the store
    /// reads it with the rows, and is otherwise given as `unreadable`.
    virtual std::optional<RecordsApartFromFile<JobRecord>> jobsApartFromFile(ProgramMode /*mode*/) {
        return std::nullopt;
    }
    /// The same of the job's releases and its release file.
    virtual std::optional<RecordsApartFromFile<ReleaseRecord>> releasesApartFromFile(std::string_view /*jobNumber*/) {
        return std::nullopt;
    }
    /// Also notes the release's weight in the header. A missing list is left missing.
    virtual void writeBarListHeader(std::string_view path, const BarListHeader& header,
                                    ProgramMode mode = ProgramMode::Detailing) = 0;

    /// At least one job, a cleared one when there are none. A missing job master is a failure.
    virtual std::vector<JobRecord> loadJobs(ProgramMode mode = ProgramMode::Detailing) = 0;
    /// The jobs of a job master that is there, and none, with no question, where there is none yet.
    virtual std::vector<JobRecord> loadJobsIfKept(ProgramMode mode = ProgramMode::Detailing) { return loadJobs(mode); }
    /// An empty vector writes nothing: to empty the job master, save one cleared job. After a failed loadJobs() a
    /// save over existing jobs is refused until a load has succeeded.
    virtual void saveJobs(std::span<const JobRecord> jobs, ProgramMode mode = ProgramMode::Detailing,
                          Surplus surplus = Surplus::Cleared) = 0;
    /// Changes only the weights of job line `line` (from 1), and only if that line has the job's number and name.
    virtual bool updateJobWeights(const JobRecord& job, int line, ProgramMode mode = ProgramMode::Detailing) = 0;

    /// Empty when the job has no release file. Cleared records, which a shortened list leaves, are among them.
    virtual std::vector<ReleaseRecord> loadReleases(std::string_view jobNumber) = 0;
    virtual void saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) = 0;

    /// The lines as they are stored; loadMaterials() in materials_file.h makes the shop's table of them.
    virtual std::vector<MaterialRecord> loadMaterialLines() = 0;
    /// A table without a used line is refused.
    virtual void saveMaterials(std::span<const MaterialRecord> lines) = 0;

    /// Nothing while the lock is free. This run's own lock counts as held.
    virtual std::optional<LockHolder> lockHolder(const LockName& lock) = 0;
    /// Removes the jobs' locks that a crash may have left where they are not files. The lock files are removed by
    /// clearAllLocks().
    virtual void clearJobLocks() {}
    /// Gives back every lock that this run holds, however many takes each has, as a run that ends at once must.
    /// Tells the user of a lock that stays behind, and does not throw.
    virtual void giveUpEveryLock() {}

    /// Keeps the prompts of the preference lines where the shop's other programs look for them. The files need
    /// nothing: the prompts are in the preference file itself.
    virtual void savePreferencePrompts(std::span<const std::string> /*lines*/) {}
    /// The whole preference lines kept for that user: nothing where the preference file is where they are read.
    virtual std::optional<std::vector<std::string>> loadPreferenceLines(std::string_view /*user*/) {
        return std::nullopt;
    }
    /// Keeps the values of the preference lines for that user. False when the preference file must still be written.
    virtual bool savePreferenceValues(std::string_view /*user*/, std::span<const std::string> /*lines*/) {
        return false;
    }

protected:
    friend class FileLock;
    friend class StorageModeStore;
    /// False when another run holds it. Each take by this run needs its own giving up.
    virtual bool takeLock(const LockName& lock) = 0;
    /// Tells the user of a lock that stays behind, and does not throw.
    virtual void giveUpLock(const LockName& lock) = 0;
    /// Removes the lock when a run of this computer that has ended left it behind; false when it is none such.
    virtual bool takeBackLeftBehind(const LockName& /*lock*/) { return false; }
};

} // namespace torvik
