#pragma once

#include "platform/key_trace.h"
#include "platform/keyboard_focus.h"
#include "typing/typing_rule.h"
#include "typing/waiting_text.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QDialog;

namespace torvik {

struct OutsideWaitSpan;

namespace typing {

/// The property that tells which kind of step a dialog is, as an `Asked`. A window without it, such as the desktop's
/// own file box, was not asked on data: it is taken as one that a command always asks.
constexpr auto askedProperty = "asked";
inline Asked kindOf(const QWidget& window) {
    const QVariant kind = window.property(askedProperty);
    return kind.isValid() ? static_cast<Asked>(kind.toInt()) : Asked::Always;
}
/// Set on a window made modal without blocking the windows behind it: the window manager is told, each time it has
/// shown, the window that it came up over as its owner.
constexpr auto ownerToldProperty = "torvikOwnerTold";
/// Set on a question whose answer decides what becomes of what waits: what each answer does with it, in words.
constexpr auto typedOnProperty = "typedOn";
/// Set on a box that has no title of its own: what the words of the keys typed ahead of it call it.
constexpr auto typingNameProperty = "typingName";

/// A step, and the window that shows it.
struct Shown : Step {
    QPointer<QWidget> widget;
    QPointer<QWindow> window;
    /// What the screen calls it when it tells of the keys typed ahead of it.
    QString title;
    /// Of a question on data: the answers given before it could be read, which it names.
    QStringList early;
    /// The key being handled where it opened, whatever brought it up there: a notice after a pick that the key asked
    /// for and a click made came up in that key's handling too.
    int openedInHandlingOf = 0;

    static const Shown& of(const Step& step) { return static_cast<const Shown&>(step); }
    static Shown& of(Step& step) { return static_cast<Shown&>(step); }
};

/// A key in the queue, or a click that came while keys typed before it were still on their way in, or behind a
/// question: it follows them, in its place among the keys. Of a click, `number` is that of the newest key before it.
struct TypedKey : Typed {
    std::unique_ptr<QKeyEvent> event;
    std::unique_ptr<QMouseEvent> click;
    QPointer<QWindow> window;
};

/// What a box opened at one level of the event loops was raised by, as a step's `openedBy`, `afterQuestion`,
/// `afterPrompt` and `openerKey` have it: the step that the work there waited for last, once answered, or a click.
struct Cause {
    Opened by = Opened::Otherwise;
    bool afterQuestion = false;
    bool afterPrompt = false;
    /// Where that click was.
    QPointer<QWindow> clickedIn;
    /// A key is being handled at this level, and not yet done with: the step that it went to.
    std::shared_ptr<Step> handling;
    /// Of a key that the program sent, past the newest.
    int key = 0;
    /// The key being handled at this level, whatever the questions that it raised were answered by.
    int handled = 0;
    /// That key, where it came from the window system.
    const QKeyEvent* handledKey = nullptr;
};

/// Feeds each key and click that the window system sends to the rule (typing/typing_rule.h), and does what it returns.
/// The steps are kept in type_ahead_steps.cpp, the keys' queue in type_ahead_queue.cpp, what the screen tells of them
/// in type_ahead_told.cpp, what the window system sends in type_ahead_events.cpp and the waits in
/// keys_held_for_wait.cpp. The doors to it are those of platform/dialog_runner.h.
class TypeAhead : public QObject, public QAbstractNativeEventFilter {
public:
    static TypeAhead& installed();

    /// A window shown as a step of that kind, or a pick in a window shown already.
    void open(QWidget& widget, Asked asked);

    bool clickWaits() {
        return keysToGo() || std::ranges::any_of(waiting_, [](const TypedKey& key) { return key.click != nullptr; });
    }

    void stepEnded(QWindow& window, bool left = false);

    void setDropSound(std::function<void()> sound) { dropSound_ = std::move(sound); }

    void setNotices(std::function<void(const QString&)> waiting, std::function<void(const QString&)> dropped,
                    const QWidget* shownIn) {
        tellWaiting_ = std::move(waiting);
        tellDropped_ = std::move(dropped);
        noticesShownIn_ = shownIn;
        waitingTold_.clear();
    }

    /// Around the event loop of a dialog that runs modally: the code that ran it goes on once that loop has returned,
    /// and asks then what the answer asks next, such as another question. `returnTo` is given the keyboard back as the
    /// dialog closes.
    void runs(QWidget& dialog, QWidget* returnTo) {
        running_.push_back({.loop = level() + 1, .dialog = &dialog, .returnTo = returnTo});
    }
    void ran() {
        running_.pop_back();
        serveSoon();
    }

    /// Puts under a box the line of what of the typing waits for it, and under a question on data how to answer it.
    void addTypingLine(QDialog& question);

    /// The newest key that the command beginning now was not typed for.
    int beginCommand();
    void endCommand(int begun, TypingGivenUp givenUp);
    void entryRefused();
    /// The key or click being handled asked for a pop-up that was kept from showing, as the user works in another
    /// program: it is not taken, and is named as a key dropped is.
    void popUpKeptBack();

    std::shared_ptr<OutsideWaitSpan> beginWait(const QString& title);
    void waitShows(OutsideWaitSpan& wait, QWidget& box);
    void endWait(OutsideWaitSpan& wait);

private:
    TypeAhead();

    double now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

    /// The moment at which the user pressed it, on this program's clock: the window system's timestamps keep their
    /// spacing however late the program reads them, and the least lag seen between the two clocks joins them.
    double typedAt(const QInputEvent& event);
    /// A moment of the window system's own clock, in milliseconds, as this program's.
    double onOurClock(quint64 stamp);

    static bool isStep(const QWidget& window);

    void end(const Step& ending, bool left = false);
    /// First shown on the display; a question on data has the window system tell when it mapped it, by its own clock,
    /// which the keys' times are on.
    void seen(QWindow& window);
    void becameActive(bool active, double moment);

    /// Whether Alt and a letter, or a click, given at the question on data then (`stamp` on the window system's clock)
    /// answers it and gives it the keyboard: once it could be read. One given sooner is named in the question's line.
    bool answers(const std::shared_ptr<Step>& question, Act act, double at, quint64 stamp, const QString& named);

    void giveUp(GivenUp keys);

    Fate fate(TypedKey& key) const;
    /// Goes in now, as a key or as the answer of the question in front.
    bool goesIn(TypedKey& key) const { return fate(key) == Fate::Deliver || fate(key) == Fate::Answer; }
    Over over() const;

    /// What waits, as the detailer typed it, clicks among the keys.
    std::vector<Waiting> waiting();

    /// Tells on the screen of the keys dropped, with what was typed, and of those that wait behind a question.
    void noteDropped(const TypedKey& key);
    void tellWaiting();

    /// Says what was not taken and why, under the grid, and in the window in front while it hides that place: no key
    /// is dropped with only a sound. What `gathers` is told with the keys told for the same reason just before.
    void tellDropped(const QString& why, const std::vector<Waiting>& keys, bool gathers = false);

    /// The line under each box that is open, but a prompt.
    void writeTypingLines(const std::vector<Waiting>& waiting);

    /// Alt+Backspace takes back all that waits, keys and clicks, and says what it took.
    void takeBack();

    /// Every key joins the queue; one that nothing is on its way in before is served at once, in the handling of its
    /// own arrival, the others in their turn.
    bool arrived(QKeyEvent& event, QWindow& window);

    /// A key from the queue goes in as the window system's keys do, through the shortcuts, to the window of `to`; or
    /// straight to `to` while a window that is still modal, such as the drawing just after a pick, blocks that one.
    /// Whether a widget took it.
    bool replay(QWidget& to, QKeyEvent& key, int number);

    /// Hands key number `key` on, and knows it as the key being handled at this level of the event loops until it is
    /// done with.
    void handle(int key, const std::function<void()>& send, const QKeyEvent* event = nullptr);

    template <typename... Fields>
    void trace(const char* format, const Fields&... fields) {
        trace_.line(now(), format, fields...);
    }

    static int level() { return QThread::currentThread()->loopLevel(); }
    Cause& causeHere() { return causes_[level()]; }

    /// A press of a key that types or moves: the keys that the screen names.
    static bool isTold(const QKeyEvent& key) { return key.type() == QEvent::KeyPress && !isModifierKey(key.key()); }

    /// A key that the dialog in front of it had no use for, such as a letter at a question that no button answers to,
    /// was not typed at it: the user, typing on, had not yet seen it come. It waits for the step behind, as those
    /// typed before the dialog was seen do, and the dialog counts as seen again from then.
    bool heldBack(TypedKey& key, const QWidget& to, const std::shared_ptr<Step>& at);

    void serveSoon();
    /// One key for each turn of the event loop, since any of them may open or close a window; and then what waits
    /// is told on the screen.
    void serveTurn();

    /// Whether a key typed before the latest click is still on its way in.
    bool keysToGo();
    /// What the rule is told of a click's window: the question that it shows, and the box in front of it.
    Around clickedIn(const TypedKey& click) const;
    /// Gives the window system's click back, as it came. Whether it went in.
    bool giveBack(const TypedKey& click);

    /// Asks the rule of each click of the window system's, and does what it says: a click that waits joins the queue.
    bool holdsClick(QWindow& window, QEvent& event);

    /// The modal window in front, unless its step is over though it stands modal still, as a window whose modality
    /// waits for the desktop to show it anew: that holds nothing behind it.
    bool isBehindDialog(const QWindow& window) const;

    /// A key sent to a widget by the program or a script, not by way of its window, is handled here as a key too:
    /// it is sent on from here, and Qt's own passing of it to the widget's parents is then over.
    bool handledAsAKey(QObject& receiver, QEvent& event);

    bool eventFilter(QObject* receiver, QEvent* event) override;
    /// Reads when the window system mapped a question, which it tells as the change of a property of its window, and
    /// when it made the program active.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    static constexpr int waitingPollMs = 20;
    /// Sooner after a key went down than any keyboard begins to repeat it.
    static constexpr double repeatAfterMs = 20;
    /// Keys dropped within this of each other are told in one notice.
    static constexpr double droppedTogetherMs = 3000;
    static constexpr std::size_t keptWaits = 16;
    /// How long a shortcut in the queue waits at most for its window to have the keyboard again.
    static constexpr double activationMs = 1000;
    /// How long the keys wait at most for a click that the window manager holds back.
    static constexpr double clickHeldBackMs = 500;
    struct PassedUp {
        QPointer<QObject> receiver;
        const QEvent* event = nullptr;
    };
    QElapsedTimer clock_;
    /// The window manager has told which window it made active, and tells from now on when the program becomes active.
    bool activeByServer_ = false;
    std::optional<double> lag_;
    /// The window system's latest moment, counted on past the wraps of its clock.
    std::optional<std::int64_t> serverTime_;
    KeyTrace trace_;
    Steps steps_;
    std::deque<TypedKey> waiting_;
    /// The user's last press of a button, and where: the second press of a double click is known by it. The rest of
    /// the click, its release and the double click that Qt makes of it, goes as its press did: to the window of the
    /// first press that it was aimed at, or nowhere.
    struct LastPress {
        QPointer<QWindow> window;
        double at = 0;
        QPointer<QWindow> aimedAt;
        bool dropped = false;
    };
    std::optional<LastPress> lastPress_;
    /// A click from the queue on its way in again, at that level of the event loops: one that comes in a loop that it
    /// brought up, as a question's, is the user's own.
    const TypedKey* replayingClick_ = nullptr;
    int replayingClickAt_ = -1;
    const TypedKey* replayingClick() const { return replayingClickAt_ == level() ? replayingClick_ : nullptr; }
    /// By the level of the event loops, from the outermost.
    std::map<int, Cause> causes_;
    /// The level at which a key from the queue is on its way in again.
    std::optional<int> replayingAt_;
    bool replayTaken_ = true;
    PassedUp passedUp_;
    std::optional<double> activationAwaited_;
    /// A key came with a button down in its state that no press had come for: the window manager holds that click back
    /// as it handles it, and the keys typed after it come first. The number of the first of those, and since when;
    /// until the click's release.
    std::optional<int> pressAwaited_;
    double pressAwaitedAt_ = 0;
    /// Of the latest click, the first key that came before it but was typed after it.
    std::optional<int> typedAfterClick_;
    /// The newest key typed before the latest click.
    int typedBeforeClick() const { return typedAfterClick_ ? *typedAfterClick_ - 1 : keys_; }
    /// When each key last went down, not as a repeat.
    std::map<int, double> downAt_;
    /// The window system's moment of each key's last release that was not marked as a repeat.
    std::map<int, quint64> upAt_;
    /// The number of each key's last press.
    std::map<int, int> pressedAs_;
    struct Running {
        int loop = 0;
        QPointer<QWidget> dialog;
        QPointer<QWidget> returnTo;
    };
    /// The dialogs that run modally, the innermost last.
    std::vector<Running> running_;
    int stepsOpened_ = 0;
    int keys_ = 0;
    int lastWaiting_ = 0;
    /// Taking in the keys sent to a dialog that is closing: none goes anywhere meanwhile.
    bool gathering_ = false;
    std::function<void()> dropSound_;
    std::function<void(const QString&)> tellWaiting_;
    std::function<void(const QString&)> tellDropped_;
    QString waitingTold_;
    QPointer<const QWidget> noticesShownIn_;
    /// The keys of the latest notice of dropped ones, and what they were typed for.
    std::vector<Waiting> droppedKeys_;
    QString droppedFor_;
    double droppedAt_ = -1e12;
    QTimer turn_;
};

} // namespace typing
} // namespace torvik
