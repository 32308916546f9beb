#pragma once

#include "platform/key_trace.h"
#include "platform/typed_steps.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QInputEvent;

namespace torvik {

struct OutsideWaitSpan;

namespace typing {

/// Decides, in one place, where each key that the window system sends goes: see the rule in dialog_runner.h.
/// The steps are kept in type_ahead_steps.cpp, the rule in type_ahead_rule.cpp, the keys' queue in
/// type_ahead_queue.cpp, what the window system sends in type_ahead_events.cpp and the waits in keys_held_for_wait.cpp.
class TypeAhead : public QObject {
public:
    static TypeAhead& installed();

    /// Under X, nobody has the keyboard from the closing of a dialog until the window manager has passed it on, and
    /// the keys that were sent meanwhile are lost at the display: the window behind takes the keyboard for that time.
    /// The keys that the display sent to the dialog before then die with its window, unless they are read while it
    /// still exists: they are taken in here, and wait for their turn like any other.
    void takeKeyboardBack(QWindow& window);

    void pickAt(QWidget& window) { open(window, Asked::ByCommand); }

    void stepEnded(QWindow& window);

    void setDropSound(std::function<void()> sound) { dropSound_ = std::move(sound); }

    void setNotices(std::function<void(const QString&)> waiting, std::function<void(const QString&)> dropped) {
        tellWaiting_ = std::move(waiting);
        tellDropped_ = std::move(dropped);
        waitingTold_.clear();
    }

    std::shared_ptr<OutsideWaitSpan> beginWait();

    void waitShows(OutsideWaitSpan& wait, QWidget& box);

    void endWait(OutsideWaitSpan& wait);

    /// A window that went without being hidden, such as one deleted, has ended its step too.
    void prune();

private:
    TypeAhead();

    double now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

    /// The moment at which the user pressed it, on this program's clock: the window system's timestamps keep their
    /// spacing however late the program reads them, and the least lag seen between the two clocks joins them.
    double typedAt(const QInputEvent& event);

    const std::shared_ptr<Step>& front() const { return open_.back(); }

    static bool isStep(const QWidget& window);

    void open(QWidget& widget, Asked asked);

    void end(const Step& ending);

    void seen(QWindow& window);

    /// A press that comes once the typing has stopped since the window showed, and after the press before it, is the
    /// first that can have been typed at it; from then on the user has it in view.
    void heed(double pressedAt, bool modifier);

    /// How long the typing must stop for a person to have looked up: longer than the gaps between the keys of the
    /// latest run, from a reaction's time to the time a question takes to be read.
    double stillMs() const;

    /// Marks a press that looks like an answer given too soon to the question in front, and takes the marks off the
    /// keys of a run that has gone on past the time it could be read.
    void markEarly(TypedKey& key, std::optional<double> pressedBefore);

    /// The step that the user was typing at when the key was pressed: the last one seen in front by then, or, when
    /// that one had already taken the key that ended it, the one that came in front after it.
    std::shared_ptr<Step> stepAt(double moment) const;

    enum class Fate { Deliver, Wait, Drop };

    /// The one rule, told in dialog_runner.h. A key goes to the step that it was typed at, once that one is in
    /// front, or to a command's own prompt that what it was typed after asked for. A step in its way that a key
    /// brought up stands there until it has been answered, and the key waits; one that a click or the program brought
    /// up, or the end of the key's own step other than by the user, leaves it meant for something that is gone.
    Fate fateOf(TypedKey& key) const;

    /// Tells on the screen of the keys dropped, with what was typed, and of those that wait behind a question.
    void noteDropped(const TypedKey& key);
    void tellWaiting();

    QWidget* target() const;

    /// A key that nothing holds up goes at once to the window that it came to; the others wait for their turn.
    bool arrived(QKeyEvent& event, QWindow& window);

    static bool mayBeShortcut(const QKeyEvent& key);

    /// Whether Qt keeps the window system's keys from `window`, for a modal window in front of it.
    static bool isBlocked(const QWindow& window);

    /// A key held back goes in as the window system's keys do, through the shortcuts, to the window of `to`; or
    /// straight to `to` while a window that is still modal, such as the drawing just after a pick, blocks that one.
    /// Whether a widget took it.
    bool replay(QWidget& to, QKeyEvent& key, int number);

    /// Hands key number `key` on, and knows it as the key being handled at this level of the event loops until it is
    /// done with.
    void handle(int key, const std::function<void()>& send);

    static int level() { return QThread::currentThread()->loopLevel(); }
    Cause& causeHere() { return causes_[level()]; }

    const OutsideWaitSpan* openWait() const;

    /// Until a person could see that the wait was over.
    bool typedDuringWait(double moment) const;

    static bool isModifier(const QKeyEvent& key);

    /// A key that the dialog in front of it had no use for, such as a letter at a question that no button answers to,
    /// was not typed at it: the user, typing on, had not yet seen it come. It waits, as those typed before it was seen
    /// do, and the dialog is taken as seen again only once the typing has stopped for a reaction's time.
    bool heldBack(TypedKey& key, const QWidget& to, const std::shared_ptr<Step>& at, bool taken);

    void noteDelivered(const TypedKey& key, const QObject* to, bool asItCame);

    void serveSoon();

    /// One key for each turn of the event loop, since any of them may open or close a window; and then what waits
    /// is told on the screen.
    void serve();
    void serveTurn();

    /// Whether a key typed before key number `after` is still to go in.
    bool keysToGoBefore(int after);

    /// A click waits for the keys typed before it that are on their way in, so that a button pressed after typing
    /// works on what was typed; in front of a box that has come up since, it is dropped as a click behind a box is.
    /// False while a click still waits.
    bool giveBackClicks();

    /// A click of the window system's that keys typed before it are still on their way ahead of.
    bool holdsClick(QWindow& window, QEvent& event);

    bool isBehindDialog(const QWindow& window) const;

    /// Only at the widget can the close box be told from the program's own closing.
    bool refusesClose(const QObject& receiver, QEvent& close) const;

    /// Work that the event loop starts on its own: what it brings up was not raised by a key.
    static bool startsOtherWork(const QEvent& event);

    /// A key sent to a widget by the program or a script, not by way of its window, is handled here as a key too:
    /// it is sent on from here, and Qt's own passing of it to the widget's parents is then over.
    bool handledAsAKey(QObject& receiver, QEvent& event);

    bool eventFilter(QObject* receiver, QEvent* event) override;

    /// What a work started by the event loop on its own was raised by: a click of the user's, or nothing that counts.
    Cause causeOf(QObject& receiver, const QEvent& event) const;

    static constexpr int waitingPollMs = 20;
    /// The gaps between presses that tell the pace of the typing; a longer one is a pause.
    static constexpr std::size_t paceGaps = 8;
    static constexpr double longestGapMs = 1000;
    /// Keys dropped within this of each other are told in one notice.
    static constexpr double droppedTogetherMs = 3000;
    static constexpr int handOverMs = 250;
    static constexpr std::size_t keptWaits = 16;
    /// How long a shortcut held back waits at most for its window to have the keyboard again.
    static constexpr double activationMs = 1000;
    struct PassedUp {
        QPointer<QObject> receiver;
        const QEvent* event = nullptr;
    };
    QElapsedTimer clock_;
    std::optional<double> lag_;
    /// When the newest key so far was pressed.
    std::optional<double> lastPressAt_;
    /// When the newest key that is not a modifier was pressed.
    std::optional<double> lastTypedAt_;
    /// The gaps between the latest presses, newest last.
    std::deque<double> gaps_;
    /// The question that the run of typing now going on began too soon for.
    std::shared_ptr<Step> earlyRun_;
    KeyTrace trace_;
    /// The steps open, first to last; the first is the screen.
    std::vector<std::shared_ptr<Step>> open_;
    /// Steps that ended lately, which keys pressed before their end could be seen belong to.
    std::vector<std::shared_ptr<Step>> ended_;
    std::deque<TypedKey> waiting_;
    std::deque<HeldClick> clicks_;
    bool replayingClick_ = false;
    /// By the level of the event loops, from the outermost.
    std::map<int, Cause> causes_;
    std::vector<std::shared_ptr<OutsideWaitSpan>> waits_;
    /// The level at which a key held back is on its way in again.
    std::optional<int> replayingAt_;
    bool replayTaken_ = true;
    PassedUp passedUp_;
    std::optional<double> activationAwaited_;
    int steps_ = 0;
    int keys_ = 0;
    int lastWaiting_ = 0;
    /// Taking in the keys sent to a dialog that is closing: none goes anywhere meanwhile.
    bool gathering_ = false;
    std::function<void()> dropSound_;
    std::function<void(const QString&)> tellWaiting_;
    std::function<void(const QString&)> tellDropped_;
    QString waitingTold_;
    /// The keys of the latest notice of dropped ones, and what they were typed for.
    QString droppedKeys_;
    QString droppedFor_;
    double droppedAt_ = -1e12;
    QTimer turn_;
    QTimer handOver_;
    QPointer<QWindow> grabbing_;
};

} // namespace typing
} // namespace torvik
