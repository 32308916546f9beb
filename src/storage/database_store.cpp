#include "storage/database_store.h"

#include "core/doors/prompter.h"
#include "core/settings/connect_string.h"
#include "core/settings/settings.h"
#include "platform/outside_wait.h"
#include "storage/sql_session.h"
#include "storage/sql_store.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace torvik {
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

/// One call of the store, from its caller to the worker and back.
struct Call {
    std::function<void(SqlStore&)> work;
    /// On the worker, once a call that was left has ended.
    std::function<void(SqlStore&)> ifLeft;
    Settings settings;
    std::string connectionText;
    bool fromWindows = false;
    /// A read, or a lock's take, that its caller may leave as it runs.
    bool leavable = false;
    /// A write from the windows' thread, which can be left until its commit is sent.
    std::unique_ptr<WriteLeave> leave;

    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool done = false;
    std::atomic<bool> left = false;
    std::exception_ptr failure;
    /// On the windows' thread alone.
    OutsideWait* waiting = nullptr;
};

bool onWindowsThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

/// On the windows' thread, and waited for there. The call's caller waits in an event loop meanwhile.
void onWindows(const std::function<void()>& step) {
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            try {
                step();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}

/// Where the worker posts what the windows' thread is to do, for as long as the store is there: what a call that the
/// store's end did not wait for posts later is dropped.
class Mailbox {
public:
    /// On the windows' thread.
    Mailbox() : receiver_(std::make_unique<QObject>()) {}

    void post(std::function<void()> step) {
        std::lock_guard lock(mutex_);
        if (receiver_) QMetaObject::invokeMethod(receiver_.get(), std::move(step), Qt::QueuedConnection);
    }
    /// On the windows' thread, as the store ends: what waits to be done there is dropped.
    void close() {
        std::lock_guard lock(mutex_);
        receiver_.reset();
    }

private:
    std::mutex mutex_;
    std::unique_ptr<QObject> receiver_;
};

template <class Record>
std::vector<Record> owned(std::span<const Record> records) {
    return {records.begin(), records.end()};
}

/// A long piece of work that the worker shows through the windows' thread.
class ForwardedProgress : public Progress {
public:
    explicit ForwardedProgress(std::unique_ptr<Progress> shown) : shown_(std::move(shown)) {}
    ~ForwardedProgress() override {
        onWindows([this] { shown_.reset(); });
    }
    ForwardedProgress(const ForwardedProgress&) = delete;
    ForwardedProgress& operator=(const ForwardedProgress&) = delete;

    bool advanceTo(int done) override {
        bool going = false;
        onWindows([&] { going = shown_->advanceTo(done); });
        return going;
    }

private:
    std::unique_ptr<Progress> shown_;
};

/// What the store tells, from the worker to the windows' thread: shown there in turn, unless the call that told it
/// has been left by then.
class ForwardedPrompter : public Prompter {
public:
    ForwardedPrompter(Prompter& shown, Mailbox& mailbox) : shown_(shown), mailbox_(mailbox) {}

    /// The call that runs, on the worker.
    void callIs(std::shared_ptr<Call> call) { call_ = std::move(call); }

    void tell(const Message& message) override {
        post([message](Prompter& shown) { shown.tell(message); });
    }
    Answer ask(const Question& question) override {
        post([question](Prompter& shown) { shown.ask(question); });
        if (question.defaultAnswer) return *question.defaultAnswer;
        switch (question.buttons) {
        case Buttons::OkCancel: return Answer::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Retry;
        }
        return Answer::Ok;
    }
    std::optional<std::string> input(const InputRequest& request) override {
        std::optional<std::string> answer;
        onWindows([&] { answer = shown_.input(request); });
        return answer;
    }
    void showTimedMessage(std::string_view text, double seconds) override {
        post([text = std::string(text), seconds](Prompter& shown) { shown.showTimedMessage(text, seconds); });
    }
    void play(Sound sound) override {
        post([sound](Prompter& shown) { shown.play(sound); });
    }
    std::unique_ptr<Progress> startProgress(std::string_view title, int total) override {
        std::unique_ptr<Progress> shown;
        onWindows([&] { shown = shown_.startProgress(title, total); });
        return std::make_unique<ForwardedProgress>(std::move(shown));
    }

private:
    void post(std::function<void(Prompter&)> step) {
        mailbox_.post([call = call_, step = std::move(step), &shown = shown_] {
            if (!call || !call->left) step(shown);
        });
    }

    Prompter& shown_;
    Mailbox& mailbox_;
    std::shared_ptr<Call> call_;
};

Error leftWait(int seconds) {
    return Error("The database did not answer", "the wait was cancelled after " + OutsideWait::durationText(seconds));
}

Error leftWrite(int seconds) {
    return Error("The database did not answer", "the wait was cancelled after " + OutsideWait::durationText(seconds) +
                                                    ", before the save was committed: nothing of it is written");
}

/// Of a call from another thread than the windows', left with one of the windows' thread.
Error leftWithAnother() {
    return Error("The database did not answer", "the wait for it was cancelled");
}

} // namespace

/// The thread on which the store's calls run, and the store that they run on, which only it touches.
struct DatabaseStore::Worker {
    Worker(const Disk& disk, Prompter& prompter, const Clock& clock)
        : forwarded(prompter, mailbox), store(settings, disk, forwarded, clock) {}

    /// Until told to stop: each call in turn.
    void run() {
        for (;;) {
            std::shared_ptr<Call> call;
            {
                std::unique_lock lock(mutex);
                queued.wait(lock, [this] { return stopping || !calls.empty(); });
                if (calls.empty()) return;
                call = std::move(calls.front());
                calls.pop_front();
                running = call;
            }
            carryOut(call);
            std::lock_guard lock(mutex);
            running.reset();
        }
    }

    void carryOut(const std::shared_ptr<Call>& call) {
        {
            std::lock_guard lock(call->mutex);
            // Left before it began: nothing of it happens.
            if (call->left) return;
            call->started = true;
        }
        settings = call->settings;
        store.connectWith(call->connectionText);
        store.leavableBy(call->leave.get());
        forwarded.callIs(call);
        try {
            call->work(store);
        } catch (...) {
            call->failure = std::current_exception();
        }
        store.leavableBy(nullptr);
        bool left = false;
        {
            std::lock_guard lock(call->mutex);
            call->done = true;
            left = call->left;
        }
        if (left && call->ifLeft) {
            try {
                call->ifLeft(store);
            } catch (...) {
                // Only marks: nothing to tell.
            }
        }
        forwarded.callIs(nullptr);
        call->changed.notify_all();
        if (call->fromWindows) {
            mailbox.post([call] {
                if (call->waiting) call->waiting->end();
            });
        }
    }

    /// The calls from other threads than the windows' that wait now, which a wait that the user leaves leaves too.
    void leaveOthers() {
        std::lock_guard lock(mutex);
        const auto leave = [](const std::shared_ptr<Call>& call) {
            if (!call || call->fromWindows || !call->leavable) return;
            std::lock_guard held(call->mutex);
            if (call->done) return;
            call->left = true;
            call->changed.notify_all();
        };
        leave(running);
        for (const auto& call : calls) leave(call);
    }

    /// What the store reads and tells with, which the worker alone touches: each call brings the settings that its
    /// caller had.
    Settings settings;
    Mailbox mailbox;
    ForwardedPrompter forwarded;
    SqlStore store;

    std::mutex mutex;
    std::condition_variable queued;
    std::deque<std::shared_ptr<Call>> calls;
    std::shared_ptr<Call> running;
    bool stopping = false;
    std::thread thread;
};

namespace {

/// The busy pointer while a call is waited for.
struct BusyWhileWaiting {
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
    auto call = std::make_shared<Call>();
    call->fromWindows = onWindowsThread();
    call->leavable = waiting == Waiting::Leavable;
    if (call->fromWindows && waiting == Waiting::ToTheEnd) call->leave = std::make_unique<WriteLeave>();
    call->settings = settings;
    call->connectionText = edbConnectString(settings, disk);
    call->ifLeft = std::move(ifLeft);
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
        call->waiting = &wait;
        const bool ended = wait.run();
        call->waiting = nullptr;
        bool sent = false;
        if (!ended) {
            {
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
                throw call->leave ? leftWrite(wait.secondsWaited()) : leftWait(wait.secondsWaited());
            }
        }
        if (sent) {
            // The commit was on its way: only the server's answer tells whether the save was made.
            OutsideWait answer("Database", "the database to say whether it took the save", false);
            call->waiting = &answer;
            answer.run();
            call->waiting = nullptr;
            if (!call->failure)
                prompter.tell({"Database", "The save had been sent to the database when its wait was cancelled, "
                                           "and the database has taken it: it is saved."});
        }
    } else {
        std::unique_lock lock(call->mutex);
        call->changed.wait(lock, [&] { return call->done || call->left; });
        if (!call->done) throw leftWithAnother();
    }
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
        stuck = worker_->running && worker_->running->left;
        worker_->queued.notify_one();
    }
    worker_->mailbox.close();
    if (stuck)
        worker_->thread.detach();
    else
        worker_->thread.join();
}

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
    auto carried = std::make_shared<Carried>();
    carried->callers = &steps;
    carried->steps.fileAt = steps.fileAt;
    if (steps.beforeCommit) {
        // The step before the commit writes the save's record beside the files, on the caller's thread like the
        // rest; once the caller has left the save, whose files it has then undone, the save goes no further.
        const bool fromWindows = onWindowsThread();
        carried->steps.beforeCommit = [self = carried.get(), fromWindows](const std::string& rowsPrint) {
            const auto step = [self, &rowsPrint] {
                if (!self->callers) throw Error("The database", "the wait for the save was cancelled");
                self->callers->beforeCommit(rowsPrint);
            };
            if (fromWindows)
                onWindows(step);
            else
                step();
        };
    }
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

void DatabaseStore::writeBarListHeader(std::string_view path, const BarListHeader& header, ProgramMode mode) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd,
           [path = std::string(path), header, mode](SqlStore& store) { store.writeBarListHeader(path, header, mode); });
}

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

void DatabaseStore::clearJobLocks() {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEnd, [](SqlStore& store) { store.clearJobLocks(); });
}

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
    auto taken = std::make_shared<bool>(false);
    return callOn(
        *worker_, settings_, disk_, prompter_, Waiting::Leavable,
        [lock, taken](SqlStore& store) { return *taken = store.takeLock(lock); },
        [lock, taken](SqlStore& store) {
            if (*taken) store.giveUpLock(lock);
        });
}

void DatabaseStore::giveUpLock(const LockName& lock) {
    callOn(*worker_, settings_, disk_, prompter_, Waiting::ToTheEndOrLater,
           [lock](SqlStore& store) { store.giveUpLock(lock); });
}

} // namespace torvik
