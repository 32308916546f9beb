#pragma once

#include "core/doors/prompter.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

/// The windows' thread as the database store's worker reaches it: a step waited for there, steps posted there and not
/// waited for, and what the store tells and shows, carried there.
namespace torvik::databaseCalls {

struct Call;

bool onWindowsThread();

/// On the windows' thread, and waited for there. The call's caller waits in an event loop meanwhile.
void onWindows(const std::function<void()>& step);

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
    void post(std::function<void(Prompter&)> step);

    Prompter& shown_;
    Mailbox& mailbox_;
    std::shared_ptr<Call> call_;
};

} // namespace torvik::databaseCalls
