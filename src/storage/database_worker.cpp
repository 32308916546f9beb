#include "storage/database_worker.h"

#include "platform/outside_wait.h"

namespace torvik {
using namespace databaseCalls;

DatabaseStore::Worker::Worker(const Disk& disk, Prompter& prompter, const Clock& clock)
    : forwarded(prompter, mailbox), store(settings, disk, forwarded, clock) {}

void DatabaseStore::Worker::run() {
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

void DatabaseStore::Worker::carryOut(const std::shared_ptr<Call>& call) {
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
        // Carried to the caller's thread, which rethrows it.
        call->failure = std::current_exception();
    }
    store.leavableBy(nullptr);
    bool left = false;
    {
        std::lock_guard lock(call->mutex);
        call->done = true;
        left = call->left;
    }
    // What follows a call that was left is no longer the call's: what the store tells of it, as of a lock whose row
    // it could not delete, which keeps the other workstations out, is shown though nobody waits for the call.
    forwarded.callIs(nullptr);
    if (left && call->ifLeft) {
        try {
            call->ifLeft(store);
        } catch (...) {
            // Its caller has gone and nobody waits for it. What follows a call that was left gives back a lock that
            // the call took, and tells itself of a row that it could not delete, or marks a list whose read was left
            // as unread: what else stops it, as memory running out, has no one to be told to, and must not end the
            // worker, which the next call needs. That call meets the connection's state afresh.
        }
    }
    call->changed.notify_all();
    if (call->fromWindows) {
        mailbox.post([call] {
            if (call->waiting) call->waiting->end();
        });
    }
}

void DatabaseStore::Worker::leaveOthers() {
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

} // namespace torvik
