/*
 * Carries out the store's operations on one worker thread, so that the windows' thread can keep a
 * wait cancellable while the database is slow. Each public operation packs its arguments into a
 * function and hands it to callOn, which queues it, waits by the rule of its Waiting value, and
 * returns the result or rethrows the failure in the caller's thread. A call that was left may
 * still be running on the worker, so what it uses must not depend on the caller's stack. While
 * such a call runs, later calls are queued, refused or deferred according to their kind.
 */
#include "storage/database_store.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/settings/connect_string.h"
#include "core/settings/settings.h"
#include "platform/outside_wait.h"
#include "storage/database_worker.h"
#include "storage/sql_session.h"
#include "storage/sql_store.h"
#include "storage/windows_thread.h"

#include <QCursor>
#include <QGuiApplication>

#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace torvik {
using namespace databaseCalls;
namespace {

/// How a call may be waited for.
enum class Waiting : std::uint8_t {
    /// A read, which the user may leave.
    Leavable,
    /// A write, whose outcome would not be known if it were left.
    ToTheEnd,
    /// A giving back, which behind a read that was left goes after it unwaited.
    ToTheEndOrLater,
};

// Copies the records behind a span, which owns nothing, so that a queued function can outlive the
// caller's data.
template <class Record>
std::vector<Record> owned(std::span<const Record> records) {
    return {records.begin(), records.end()};
}

WaitLeft leftWait(int seconds) {
    return WaitLeft("The database did not answer",
                    "the wait was cancelled after " + OutsideWait::durationText(seconds));
}

// To be used only when the leave came before the commit was sent; otherwise its promise that
// nothing is written would not hold.
WaitLeft leftWrite(int seconds) {
    return WaitLeft("The database did not answer", "the wait was cancelled after " +
                                                       OutsideWait::durationText(seconds) +
                                                       ", before the save was committed: nothing of it is written");
}

/// Of a call from another thread than the windows', left with one of the windows' thread.
WaitLeft leftWithAnother() {
    return WaitLeft("The database did not answer", "the wait for it was cancelled");
}

/// The busy pointer while a call is waited for.
struct BusyWhileWaiting {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. That is why
    // copying is ruled out, and why the destructor restores the pointer also when the wait ends in
    // an exception.
    BusyWhileWaiting() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyWhileWaiting() { QGuiApplication::restoreOverrideCursor(); }
    BusyWhileWaiting(const BusyWhileWaiting&) = delete;
    BusyWhileWaiting& operator=(const BusyWhileWaiting&) = delete;
};

/// Runs `work` on the worker and gives its result. `ifLeft` is what the worker does once a call that was left ends.
/// A write from the windows' thread can be left until it sends its commit, so `work` owns what it writes.
template <class Work>
auto callOn(DatabaseStore::Worker& worker, const Settings& settings, const Disk& disk, Prompter& prompter,
            Waiting waiting, Work work, std::function<void(SqlStore&)> ifLeft = {})
    -> decltype(work(std::declval<SqlStore&>())) {
    using Result = decltype(work(std::declval<SqlStore&>()));
    // The caller and the worker share the call, because a caller who leaves returns while the
    // worker may still be using it.
    auto call = std::make_shared<Call>();
    call->fromWindows = onWindowsThread();
    call->leavable = waiting == Waiting::Leavable;
    // Only a write from the windows' thread gets this object. It settles whether a cancelled wait
    // came before the commit or too late.
    if (call->fromWindows && waiting == Waiting::ToTheEnd) call->leave = std::make_unique<WriteLeave>();
    call->settings = settings;
    call->connectionText = edbConnectString(settings, disk);
    call->ifLeft = std::move(ifLeft);
    // The result is shared for the same reason as the call. A function returning void stores a
    // bool instead, since an optional cannot hold void.
    auto result = std::make_shared<std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>>>();
    if constexpr (std::is_void_v<Result>) {
        call->work = [work = std::move(work), result](SqlStore& store) {
            work(store);
            result->emplace(true);
        };
    } else {
        call->work = [work = std::move(work), result](SqlStore& store) { result->emplace(work(store)); };
    }
    {
        std::lock_guard lock(worker.mutex);
        // The worker is still busy with a call nobody waits for. A giving back is queued and its
        // caller returns at once, without a result or news of a failure. A write is refused. A
        // read is queued and waited for on the windows' thread, but fails at once on another
        // thread, which has no window to cancel from. The test and the queueing share one lock, so
        // the state cannot change between them.
        if (worker.running && worker.running->left) {
            if (waiting == Waiting::ToTheEndOrLater) {
                worker.calls.push_back(call);
                worker.queued.notify_one();
                if constexpr (std::is_void_v<Result>)
                    return;
                else
                    return Result{};
            }
            if (waiting == Waiting::ToTheEnd)
                throw Error("The database", "it has not yet answered a call that was left, so nothing is written "
                                            "until it has; try again in a moment");
            if (!call->fromWindows) throw leftWithAnother();
        }
        worker.calls.push_back(call);
        worker.queued.notify_one();
    }

    if (call->fromWindows) {
        const BusyWhileWaiting busy;
        OutsideWait wait("Database", "the database to answer", waiting != Waiting::ToTheEndOrLater);
        // `wait` is a local of this block, so the pointer to it is cleared again as soon as the
        // wait returns.
        call->waiting = &wait;
        const bool ended = wait.run();
        call->waiting = nullptr;
        bool sent = false;
        if (!ended) {
            {
                // The end of the wait and the end of the work can cross, so the outcome is settled
                // under the call's lock. If the work is done, the cancellation is ignored and the
                // result is used. A read, or a write whose leave() succeeds, counts as left. If
                // leave() refuses, the commit is already on its way and `sent` leads to the second
                // wait.
                std::lock_guard lock(call->mutex);
                if (!call->done) {
                    if (!call->leave || call->leave->leave())
                        call->left = true;
                    else
                        sent = true;
                }
            }
            if (call->left) {
                worker.leaveOthers();
                // A write that was left has its own message, because here it is certain that the
                // commit was not sent.
                throw call->leave ? leftWrite(wait.secondsWaited()) : leftWait(wait.secondsWaited());
            }
        }
        if (sent) {
            // The commit was on its way: only the server's answer tells whether the save was made.
            OutsideWait answer("Database", "the database to say whether it took the save", false);
            call->waiting = &answer;
            answer.run();
            call->waiting = nullptr;
        }
        call->waitOver = true;
        // The list is emptied before its functions run, so each runs once, even if one of them
        // adds to call->told. They run before a failure is rethrown, but not for a call that was
        // left, which has thrown above.
        for (const std::function<void()>& told : std::exchange(call->told, {})) told();
        // A failure is not announced here, because it is rethrown below and reaches the caller
        // that way.
        if (sent && !call->failure)
            prompter.tell({"Database", "The save had been sent to the database when its wait was cancelled, "
                                       "and the database has taken it: it is saved."});
    } else {
        std::unique_lock lock(call->mutex);
        // Another thread's call ends when the work is done or when the call is marked as left. If
        // both are true, the finished result counts.
        call->changed.wait(lock, [&] { return call->done || call->left; });
        if (!call->done) throw leftWithAnother();
    }
    // The worker's exception comes out in the caller's thread, as if the operation had run there.
    // Without a failure the work has filled the optional, so it can be dereferenced.
    if (call->failure) std::rethrow_exception(call->failure);
    if constexpr (!std::is_void_v<Result>) return std::move(**result);
}

} // namespace

DatabaseStore::DatabaseStore(const Settings& settings, const Disk& disk, Prompter& prompter, const Clock& clock)
    : settings_(settings), disk_(disk), prompter_(prompter), worker_(std::make_shared<Worker>(disk, prompter, clock)) {
    // The thread keeps the worker while it runs, also when it outlasts this store.
    worker_->thread = std::thread([worker = worker_] { worker->run(); });
}

DatabaseStore::~DatabaseStore() {
    bool stuck = false;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
        // A call that was left may hold the worker for as long as the database stays silent, and a
        // join would hold up the program's exit just as long. Such a thread is detached; its own
        // share of the worker keeps that alive. Otherwise the join waits for the thread to end.
        // `stopping` is set under the lock that guards the queue, before the thread is woken.
        stuck = worker_->running && worker_->running->left;
        worker_->queued.notify_one();
    }
    worker_->mailbox.close();
    if (stuck)
        worker_->thread.detach();
    else
        worker_->thread.join();
}

// The second function runs on the worker if the user leaves the read, and tells the store that the
// list it loaded reached nobody. Each function keeps its own copy of the path, since the view may
// be gone by then.
std::optional<StoredBarList> DatabaseStore::loadBarList(std::string_view path) {
    return callOn(
        *worker_, settings_, disk_, prompter_, Waiting::Leavable,
        [path = std::string(path)](SqlStore& store) { return store.loadBarList(path); },
        [path = std::string(path)](SqlStore& store) { store.barListLeftUnread(path); });
}

std::optional<BarListHeader> DatabaseStore::loadBarListHeader(std::string_view path) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::Leavable,
                  [path = std::string(path)](SqlStore& store) { return store.loadBarListHeader(path); });
}

bool DatabaseStore::barListExists(std::string_view path) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::Leavable,
                  [path = std::string(path)](SqlStore& store) { return store.barListExists(path); });
}

// A write that its caller leaves runs on without it, so it keeps what it writes.
void DatabaseStore::saveBarList(std::string_view path, const BarListHeader& header,
                                std::span<const BarlineRecord> lines, ProgramMode mode) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [path = std::string(path), header, lines = owned(lines), mode](SqlStore& store) {
               store.saveBarList(path, header, lines, mode);
           });
}

void DatabaseStore::saveBarListInSteps(std::string_view path, const BarListHeader& header,
                                       std::span<const BarlineRecord> lines, BarListSaveSteps& steps) {
    // The steps that the worker takes for the caller, whose own stay in its hands only while it waits.
    struct Carried {
        BarListSaveSteps steps;
        BarListSaveSteps* callers = nullptr;
    };
    // Shared with the queued function, so the worker's copy of the steps outlasts a caller who has
    // left. `callers` points to the caller's own steps and is valid only while this method runs.
    auto carried = std::make_shared<Carried>();
    carried->callers = &steps;
    carried->steps.fileAt = steps.fileAt;
    // The worker's step is set only when the caller has one, so the store can still see that there
    // is none.
    if (steps.beforeCommit) {
        // The step before the commit writes the save's record beside the files, on the caller's thread like the
        // rest; once the caller has left the save, whose files it has then undone, the save goes no further.
        const bool fromWindows = onWindowsThread();
        // The function is stored inside the object it points to, so it takes a plain pointer: a
        // shared one would keep the object alive for ever. Calls on the worker hold their own
        // share, which covers the time the step runs.
        carried->steps.beforeCommit = [self = carried.get(), fromWindows](const std::string& rowsPrint) {
            const auto step = [self, &rowsPrint] {
                // For a save from the windows' thread, this test and the clearing by Forget both
                // happen on that thread, so the caller cannot vanish between the test and the
                // step. Throwing here keeps the store from going on to the commit.
                if (!self->callers) throw Error("The database", "the wait for the save was cancelled");
                self->callers->beforeCommit(rowsPrint);
            };
            if (fromWindows)
                onWindows(step);
            else
                step();
        };
    }
    // A destructor clears the pointer on every way out, also when callOn throws because the save
    // was left. It is the signal by which a late step learns that the caller is gone.
    struct Forget {
        explicit Forget(Carried& forgotten) : carried(forgotten) {}
        ~Forget() { carried.callers = nullptr; }
        Forget(const Forget&) = delete;
        Forget& operator=(const Forget&) = delete;
        Carried& carried;
    } const forget(*carried);
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [carried, path = std::string(path), header, lines = owned(lines)](SqlStore& store) {
               store.saveBarListInSteps(path, header, lines, carried->steps);
           });
    // Reached only after a save that went through; after an exception the caller's rowsStanding
    // keeps its old value. fileAt travels in to the worker, and rowsStanding is what comes back.
    steps.rowsStanding = std::move(carried->steps.rowsStanding);
}

std::optional<std::string> DatabaseStore::barListRowsPrint(std::string_view path) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::Leavable,
                  [path = std::string(path)](SqlStore& store) { return store.barListRowsPrint(path); });
}

void DatabaseStore::saveBarLines(std::string_view path, std::span<const BarlineRecord> lines) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [path = std::string(path), lines = owned(lines)](SqlStore& store) { store.saveBarLines(path, lines); });
}

void DatabaseStore::deleteStoredRelease(std::string_view jobNumber, std::string_view release) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [jobNumber = std::string(jobNumber), release = std::string(release)](SqlStore& store) {
               store.deleteStoredRelease(jobNumber, release);
           });
}

void DatabaseStore::saveRenamedRelease(std::string_view jobNumber, std::span<const ReleaseRecord> releases,
                                       std::string_view from, std::string_view to) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [job = std::string(jobNumber), releases = owned(releases), from = std::string(from),
            to = std::string(to)](SqlStore& store) { store.saveRenamedRelease(job, releases, from, to); });
}

// Though it returns a result, this changes stored data and so waits as a write: it is refused
// while a call that was left is still running.
StoredRename DatabaseStore::renameStoredRelease(std::string_view jobNumber, std::string_view from,
                                                std::string_view to) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
                  [jobNumber = std::string(jobNumber), from = std::string(from),
                   to = std::string(to)](SqlStore& store) { return store.renameStoredRelease(jobNumber, from, to); });
}

// The whole job is copied into the function, because the caller's object may be gone if the wait
// is cancelled before the commit.
void DatabaseStore::saveRenumberedJob(const RenumberedJob& job) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [job](SqlStore& store) { store.saveRenumberedJob(job); });
}

StoredRename DatabaseStore::renumberStoredJob(std::string_view from, std::string_view to) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
                  [from = std::string(from), to = std::string(to)](SqlStore& store) {
                      return store.renumberStoredJob(from, to);
                  });
}

void DatabaseStore::deleteStoredJob(std::string_view jobNumber) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [jobNumber = std::string(jobNumber)](SqlStore& store) { store.deleteStoredJob(jobNumber); });
}

void DatabaseStore::writeBarListHeader(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [path = std::string(path), header, mode](SqlStore& store) { store.writeBarListHeader(path, header, mode); });
}

// Like the other reads with a second function, this tells the store when the caller left without
// the records, here for the same mode that was asked for.
std::vector<JobRecord> DatabaseStore::loadJobs(ProgramMode mode) {
    return callOn(
        *worker_, settings_, disk_, prompter_, Waiting::Leavable,
        [mode](SqlStore& store) { return store.loadJobs(mode); },
        [mode](SqlStore& store) { store.jobsLeftUnread(mode); });
}

void DatabaseStore::saveJobs(std::span<const JobRecord> jobs, ProgramMode mode, Surplus surplus) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [jobs = owned(jobs), mode, surplus](SqlStore& store) { store.saveJobs(jobs, mode, surplus); });
}

// The bool is the store's own answer. A database failure comes as an exception instead, so false
// does not stand for one.
bool DatabaseStore::updateJobWeights(const JobRecord& job, int line, ProgramMode mode) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
                  [job, line, mode](SqlStore& store) { return store.updateJobWeights(job, line, mode); });
}

std::vector<ReleaseRecord> DatabaseStore::loadReleases(std::string_view jobNumber) {
    return callOn(
        *worker_, settings_, disk_, prompter_, Waiting::Leavable,
        [job = std::string(jobNumber)](SqlStore& store) { return store.loadReleases(job); },
        [job = std::string(jobNumber)](SqlStore& store) { store.releasesLeftUnread(job); });
}

void DatabaseStore::saveReleases(std::string_view jobNumber, std::span<const ReleaseRecord> releases) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [job = std::string(jobNumber), releases = owned(releases)](SqlStore& store) {
               store.saveReleases(job, releases);
           });
}

std::vector<MaterialRecord> DatabaseStore::loadMaterialLines() {
    return callOn(
        *worker_, settings_, disk_, prompter_, Waiting::Leavable,
        [](SqlStore& store) { return store.loadMaterialLines(); },
        [](SqlStore& store) { store.materialsLeftUnread(); });
}

void DatabaseStore::saveMaterials(std::span<const MaterialRecord> lines) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [lines = owned(lines)](SqlStore& store) { store.saveMaterials(lines); });
}

std::optional<LockHolder> DatabaseStore::lockHolder(const LockName& lock) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::Leavable,
                  [lock](SqlStore& store) { return store.lockHolder(lock); });
}

// Waited for as a write, unlike the giving up of locks below: behind a call that was left it
// throws and is not queued for later.
void DatabaseStore::clearJobLocks() {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd, [](SqlStore& store) { store.clearJobLocks(); });
}

// Does not fail because an earlier call was left: it is then queued behind that call, and this
// returns before the locks are given up.
void DatabaseStore::giveUpEveryLock() {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEndOrLater,
           [](SqlStore& store) { store.giveUpEveryLock(); });
}

void DatabaseStore::savePreferencePrompts(std::span<const std::string> lines) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [lines = owned(lines)](SqlStore& store) { store.savePreferencePrompts(lines); });
}

std::optional<std::vector<std::string>> DatabaseStore::loadPreferenceLines(std::string_view user) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::Leavable,
                  [user = std::string(user)](SqlStore& store) { return store.loadPreferenceLines(user); });
}

bool DatabaseStore::savePreferenceValues(std::string_view user, std::span<const std::string> lines) {
    return callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
                  [user = std::string(user), lines = owned(lines)](SqlStore& store) {
                      return store.savePreferenceValues(user, lines);
                  });
}

void DatabaseStore::signLocks(const Processes& processes) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEndOrLater,
           [&processes](SqlStore& store) { store.signLocks(processes); });
}

// A take that was left is given back once it has gone through: its caller was told that it failed.
bool DatabaseStore::takeLock(const LockName& lock) {
    // Shared by the two functions below, so the second knows how the first ended. If the user
    // leaves and the take then returns true, the lock is given up again. If it returns false,
    // nothing is given up, as the lock may be held by someone else.
    auto taken = std::make_shared<bool>(false);
    return callOn(
        *worker_, settings_, disk_, prompter_, Waiting::Leavable,
        [lock, taken](SqlStore& store) { return *taken = store.takeLock(lock); },
        [lock, taken](SqlStore& store) {
            if (*taken) store.giveUpLock(lock);
        });
}

// Calls are queued in order, so a lock given up behind a call that was left goes after it, and the
// caller need not wait.
void DatabaseStore::giveUpLock(const LockName& lock) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEndOrLater,
           [lock](SqlStore& store) { store.giveUpLock(lock); });
}

} // namespace torvik
