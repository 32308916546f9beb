#pragma once

#include "core/settings/settings.h"
#include "storage/database_store.h"
#include "storage/sql_session.h"
#include "storage/sql_store.h"
#include "storage/windows_thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace torvik {

class OutsideWait;

namespace databaseCalls {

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
    /// What the store told during a call of the windows' thread, shown there once the call's wait is over: a box shown
    /// inside the wait would get none of its keys, which the wait holds until it ends.
    std::vector<std::function<void()>> told;
    /// What comes to the windows' thread after that, as in a race with the user's Esc, is shown at once.
    bool waitOver = false;
};

} // namespace databaseCalls

/// The thread on which the store's calls run, and the store that they run on, which only it touches.
struct DatabaseStore::Worker {
    Worker(const Disk& disk, Prompter& prompter, const Clock& clock);

    /// Until told to stop: each call in turn.
    void run();
    void carryOut(const std::shared_ptr<databaseCalls::Call>& call);

    /// The calls from other threads than the windows' that wait now, which a wait that the user leaves leaves too.
    void leaveOthers();

    /// What the store reads and tells with, which the worker alone touches: each call brings the settings that its
    /// caller had.
    Settings settings;
    databaseCalls::Mailbox mailbox;
    databaseCalls::ForwardedPrompter forwarded;
    SqlStore store;

    std::mutex mutex;
    std::condition_variable queued;
    std::deque<std::shared_ptr<databaseCalls::Call>> calls;
    std::shared_ptr<databaseCalls::Call> running;
    bool stopping = false;
    std::thread thread;
};

} // namespace torvik
