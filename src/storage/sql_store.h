#pragma once

#include "core/files/data_store.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <map>
#include <set>

namespace torvik {

namespace tableRows {
struct Misfit;
} // namespace tableRows

class Clock;
class Disk;
class Processes;
class Prompter;
class SqlSession;
class WriteLeave;
struct SqlReport;
struct Settings;

/// The rows of a list as a store last read or wrote them: a print of what the program reads of each, in their order,
/// what the user knows each by, and which of the table's columns were read. From PostgreSQL a bar list has the prints
/// of its rows' versions as well, which show at little cost that no one has written them since.
struct SeenRows {
    std::vector<std::size_t> prints;
    std::vector<std::string> names;
    std::vector<bool> read;
    std::vector<std::size_t> versions;
};

/// How the user knows the rows of a list: "Release 501-4", "lines 4 and 5", "the releases".
struct RowNaming {
    std::string one;
    std::string many;
    std::string all;
    std::string deleted = "deleted";
    /// Bar lines: a row's name is its stored number, which may leave gaps, and the user knows the line by its place
    /// in the list as read.
    bool byPlace = false;
};

/// The rows that differ, each `(name, how)` ("added", "deleted" or "changed"; an empty name for rows put in another
/// order), in the words of a refusal: "line 3 was changed, lines 4 and 5 were added and line 2 was removed".
std::string differencesText(const std::vector<std::pair<std::string, const char*>>& found, const RowNaming& naming);

/// The store in the tables of the shop's SQL database, reached through ODBC. Each call opens its own connection and
/// closes it before it returns; each save is one transaction, so others see the old rows or the new ones. A save of a
/// list that this store has read first finds its rows as they were read or last written here, or it is refused: it
/// would take away what another workstation wrote in the meantime. The locks are rows of `Filelocks`, which every
/// workstation of the database sees, whatever its data folder.
class SqlStore : public DataStore {
    friend class DatabaseStore;

public:
    SqlStore(const Settings& settings, const Disk& disk, Prompter& prompter, const Clock& clock);

    std::optional<StoredBarList> loadBarList(std::string_view path) override;
    std::optional<BarListHeader> loadBarListHeader(std::string_view path) override;
    /// Whether a release of that name has a row, whatever its job.
    bool barListExists(std::string_view path) override;
    void saveBarList(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                     ProgramMode mode = ProgramMode::Detailing) override;
    /// Reads the rows as they stand for `steps.rowsStanding` only when a file is to hold them.
    void saveBarListInSteps(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                            BarListSaveSteps& steps) override;
    std::optional<std::string> barListRowsPrint(std::string_view path) override;
    void saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) override;
    /// The rows of Releases, and those of the release's detailing file and production list, in one transaction;
    /// refused, with nothing written, where rows of either list stand under the new number.
    void saveRenamedRelease(std::string_view jobNumber, std::span<const ReleaseRecord> releases, std::string_view from,
                            std::string_view to) override;
    /// In one transaction, which finds the rows of the new numbers, and the old job's rows as this store read them,
    /// under the tables' locks.
    void saveRenumberedJob(const RenumberedJob& job) override;
    StoredRename renumberStoredJob(std::string_view from, std::string_view to) override;
    /// In one transaction, which finds the rows of both numbers under the tables' locks.
    StoredRename renameStoredRelease(std::string_view jobNumber, std::string_view from, std::string_view to) override;
    void writeBarListHeader(std::string_view path, const BarListHeader& header,
                            ProgramMode mode = ProgramMode::Detailing) override;

    std::vector<JobRecord> loadJobs(ProgramMode mode = ProgramMode::Detailing) override;
    void saveJobs(std::span<const JobRecord> jobs, ProgramMode mode = ProgramMode::Detailing,
                  Surplus surplus = Surplus::Cleared) override;
    /// The table keeps no weights of a job: there is nothing to change.
    bool updateJobWeights(const JobRecord& job, int line, ProgramMode mode = ProgramMode::Detailing) override;

    /// Empty when the job has no rows.
    std::vector<ReleaseRecord> loadReleases(std::string_view jobNumber) override;
    /// The release's row of Releases and the rows of its detailing file and production list in one transaction, each
    /// compared with the rows as this store read them.
    void deleteStoredRelease(std::string_view jobNumber, std::string_view release) override;
    /// The job's rows of Releases and the rows of their detailing files and production lists in one transaction,
    /// each compared with the rows as this store read them.
    void deleteStoredJob(std::string_view jobNumber) override;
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

    /// Lock rows then say which run of which computer took them, so that a row that a run of this computer left
    /// behind is taken back.
    void signLocks(const Processes& processes) { processes_ = &processes; }

    /// The prompts of the preference lines as the database has them, 40 characters each; fewer when it has fewer.
    std::vector<std::string> loadPreferencePrompts();

    /// Connects with this text from now on, in place of the one that the shop's connection file holds.
    void connectWith(std::string connectionText) { connectionText_ = std::move(connectionText); }
    /// The sessions opened from now on can be left through `leave`; null for none.
    void leavableBy(WriteLeave* leave) { leave_ = leave; }

    /// A read whose caller has stopped waiting for it leaves its list as a failed read does: not saved over until it
    /// has been read again.
    void barListLeftUnread(std::string_view path);
    void jobsLeftUnread(ProgramMode mode);
    void releasesLeftUnread(std::string_view jobNumber);
    void materialsLeftUnread();

private:
    bool takeLock(const LockName& lock) override;
    void giveUpLock(const LockName& lock) override;
    void deleteLockRow(const std::string& id);
    /// What a lock row says of this run, cut to fit its column; empty while the locks are not signed.
    std::string lockSignature() const;
    /// Whether a lock row's `locksetbyprocess` names a run of this computer that does not hold it any more.
    bool leftBehindHere(const QString& signature) const;

    SqlSession open(SqlReport report);
    std::optional<BarListHeader> readHeader(std::string_view path);
    std::optional<BarListHeader> readHeader(SqlSession& session, std::string_view path);
    /// The rows that this store's own write of a header changed, to be taken as seen once the write is committed.
    struct SeenChange {
        std::string list;
        std::string name;
        std::string nameAfter;
        std::size_t before = 0;
        std::size_t after = 0;
    };
    /// `asRead` is the header as this store read it with the list: a row whose record is still as read is left as it
    /// stands.
    std::vector<SeenChange> writeHeader(SqlSession& session, std::string_view path, const BarListHeader& header,
                                        ProgramMode mode, const BarListHeader* asRead = nullptr);
    /// The rows of the list as written, which its next save compares with; nothing when it wrote nothing. `replacing`
    /// is a command's, which puts its lines in place of any there; a list's own save of lines that this store has not
    /// read writes over no rows that stand otherwise. When `byContent` is off, rows of versions other than those seen
    /// are not read: the save sets `again`, and is to be made again, in a transaction of its own, by content. With
    /// `steps`, `rowsPrint` is the print of the rows as they will stand once committed, when the save writes them.
    std::optional<SeenRows> replaceLines(SqlSession& session, std::string_view path,
                                         std::span<const BarlineRecord> lines, ProgramMode mode, bool replacing,
                                         bool byContent, bool& again, BarListSaveSteps* steps,
                                         std::optional<std::size_t>& rowsPrint);
    /// The rows of a release's detailing file and of its production list, deleted in the transaction of `session`
    /// where they are as this store read them; each list's rows as written, for emptied() once it is committed.
    using EmptiedLists = std::vector<std::pair<std::string, std::optional<SeenRows>>>;
    /// Whether lines of either list of the release stand under `key`, in the transaction of `session`; in estimating
    /// mode, lines of the estimate `key`.
    static bool holdsLines(SqlSession& session, const std::string& key, ProgramMode mode = ProgramMode::Detailing);
    /// Gives the lines of both lists of the release `key` (or of the estimate) the number `newKey`, in the
    /// transaction of `session`; what this store knew of them follows once it is committed, by carryLines().
    static void moveLines(SqlSession& session, const std::string& key, const std::string& newKey,
                          ProgramMode mode = ProgramMode::Detailing);
    void carryLines(const std::string& key, const std::string& newKey, ProgramMode mode = ProgramMode::Detailing);
    EmptiedLists emptyRelease(SqlSession& session, const std::string& release);
    void emptied(EmptiedLists& lists);
    /// The job's rows of Releases, or only the row of `release` where it is given, with the lines of their lists, in
    /// one transaction: refused, with nothing written, where another workstation has changed any of them since this
    /// store read them.
    void deleteReleaseRows(const std::string& job, const std::string& release);
    /// A release renamed in a save of the job's releases: its number before and after.
    struct RenamedRelease {
        std::string from;
        std::string to;
    };
    /// The save of the job's releases, where `renamed` is given with the lines of that release in its transaction.
    void saveReleaseRows(std::string_view jobNumber, std::span<const ReleaseRecord> releases,
                         const RenamedRelease* renamed);
    /// A list's rows as a save in a transaction leaves them, for `seen_` once it is committed, and whether it wrote
    /// them: it writes nothing where they stand so already.
    struct ReplacedRows {
        SeenRows rows;
        bool written = false;
    };
    /// The job master's rows of the kind, or the job's rows of Releases, replaced in the transaction of `session` by
    /// those that a save stores: compared with the rows as this store read them, or where it has not read them with
    /// those that stand. `written` is what the save writes as this store read the table, where it has.
    ReplacedRows replaceJobRows(SqlSession& session, std::int32_t kind, const std::vector<JobRecord>& stored,
                                std::optional<SeenRows> written);
    ReplacedRows replaceReleaseRows(SqlSession& session, const std::string& key,
                                    const std::vector<ReleaseRecord>& normalized, std::optional<SeenRows> written);
    /// Of a save's records, those that are stored: the numbered ones, releases as a load gives them.
    static std::vector<JobRecord> jobsStored(std::span<const JobRecord> jobs);
    static std::vector<ReleaseRecord> releasesStored(std::span<const ReleaseRecord> releases);
    /// With line 3's DEBUGEDB, a box for each row stored.
    void tellStoredJobs(std::span<const JobRecord> stored);
    void tellStoredReleases(std::span<const ReleaseRecord> stored);
    /// What stands under a job's new number already, by what the user knows it: releases of that job, or a row of
    /// Releases or lines under a new number of its releases that is none of their old ones; for an estimate, lines.
    static std::optional<std::string> rowsUnderNewNumbers(SqlSession& session, const RenumberedJob& job);
    /// Saves the header, when there is one, and the lines in one transaction.
    void saveList(std::string_view path, const BarListHeader* header, std::span<const BarlineRecord> lines,
                  ProgramMode mode, const SqlReport& report, BarListSaveSteps* steps = nullptr);
    /// Refuses the save of a list whose rows are not those that this store last read or wrote of it, naming each row
    /// that differs. Tells whether it compared: a list that this store has not read is not.
    bool requireAsSeen(const std::string& list, const SeenRows& now, const RowNaming& naming) const;
    /// The same for some of a list's rows, `before` as this store read them.
    static void requireRowsAsSeen(const std::string& list, const SeenRows& before, const SeenRows& now,
                                  const RowNaming& naming);
    /// Refuses the save of a list that this store has not read when it would write over rows that stand, naming
    /// each: the list was read elsewhere, from the files, and what the rows alone hold would be lost.
    static void requireNoneUnread(const std::string& list, const SeenRows& now, const SeenRows& written,
                                  const RowNaming& naming);
    /// Whether the rows that a save would write are those that this store last read or wrote of the list: then this
    /// workstation has changed nothing, and the save writes nothing.
    bool unchangedHere(const std::string& list, const SeenRows& written) const;
    void keepMisfits(const std::string& list, const std::vector<BarlineRecord>& lines,
                     const std::vector<tableRows::Misfit>& misfits);
    void takeAsSeen(const std::vector<SeenChange>& changes);
    /// A list whose load failed is not saved over until it has been loaded.
    void requireLoaded(const std::string& list) const;
    /// Tells once of the values of a list's rows that its lines could not take as they stood.
    void tellMisfits(const std::string& list, const std::vector<BarlineRecord>& lines,
                     const std::vector<tableRows::Misfit>& misfits);

    const Settings& settings_;
    const Disk& disk_;
    Prompter& prompter_;
    const Clock& clock_;
    QString connectionName_; ///< Of this store alone, so that two can work side by side.
    std::optional<std::string> connectionText_;
    WriteLeave* leave_ = nullptr;
    std::atomic<std::uint64_t> sessions_ = 0;
    std::set<std::string> unread_;
    std::map<std::string, SeenRows> seen_;
    /// Of each bar list in `seen_`, its lines as read or written: a line that is still the same has the same print.
    std::map<std::string, std::vector<BarlineRecord>> seenLines_;
    /// Of each bar list read, its header as read or last saved: the release's and the job's rows that the list's save
    /// writes are written only where it has been changed here.
    std::map<std::string, BarListHeader> seenHeaders_;
    /// A value that a bar list's row holds and its line could not, with what the load left in the field instead.
    struct KeptValue {
        std::string column;
        QVariant left;
        QVariant stored;
    };
    /// Of each bar list, by line: a save writes them back while the line's field holds what the load left in it.
    std::map<std::string, std::map<std::int32_t, std::vector<KeptValue>>> kept_;
    std::map<std::string, int> lockTakes_; ///< Of the locks that this run holds, by their rows.
    const Processes* processes_ = nullptr;
};

} // namespace torvik
