/*
 * Carries steps from other threads to the application's thread, either blocking until they have
 * run or queued through the mailbox.
 */
#include "storage/windows_thread.h"

#include "storage/database_worker.h"

#include <QCoreApplication>
#include <QThread>

namespace torvik::databaseCalls {

bool onWindowsThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Must not be called on the windows' thread itself: the blocking connection would deadlock.
// Blocking also keeps the captured references alive.
void onWindows(const std::function<void()>& step) {
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            try {
                step();
            } catch (...) {
                // Carried back to the store's thread, which rethrows it.
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}

void ForwardedPrompter::post(std::function<void(Prompter&)> step) {
    // `call_` is copied now, on the worker, so a later `callIs` cannot change which call this step
    // belongs to.
    mailbox_.post([call = call_, step = std::move(step), &shown = shown_] {
        if (call && call->left) return;
        if (call && call->fromWindows && !call->waitOver)
            call->told.emplace_back([step, &shown] { step(shown); });
        else
            step(shown);
    });
}

} // namespace torvik::databaseCalls
