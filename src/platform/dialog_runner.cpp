#include "platform/dialog_runner.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Qt's own way in for a key of the window system, through the shortcuts, delivered before it returns; the test library
// declares it so.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorepeat, ushort count);
// And a click's.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers modifiers, int timestamp);

namespace torvik {

/// A wait for something outside the program, and the box that shows how long it lasts, once there is one.
struct OutsideWaitSpan {
    double startedAt = 0;
    std::optional<double> endedAt;
    QPointer<QWindow> box;
    std::optional<double> boxSeenAt;
};

namespace {

/// How long a person takes to see that a window has come up and to act on it. A key pressed sooner after the window
/// first showed was on its way before the window could be seen, and so was one pressed sooner after a step ended.
constexpr double reactionMs = 250;

/// What the user answers, one window at a time: a dialog, or a pick in the drawing. The window in which everything
/// else is typed, the first step, never ends.
struct Step {
    int number = 0;
    QPointer<QWidget> widget;
    QPointer<QWindow> window;
    /// On the monotonic clock of the keys' typing, in milliseconds.
    std::optional<double> seenAt;
    /// When the first key was pressed after the typing had stopped for a reaction's time since it showed: a person
    /// who sees a window come up stops typing, and the keys of a run that goes on through its showing were meant for
    /// what stood before it.
    std::optional<double> heededAt;
    std::optional<double> endedAt;
    /// Brought up by a key: the keys typed after that key, before it could be seen, wait for it and then go on.
    bool openedByKey = false;
    /// That key's number. A key pressed before it, such as one typed ahead of the step that it answered, is older than
    /// this step and never waits for it.
    int openerKey = 0;
    /// A pick's keys are for it alone: ended by a key, it hands none of those typed after it on.
    bool handsOn = true;
    /// Ended by a key that it took: the keys typed after it go on to what stood in front next.
    bool endedByKey = false;
    std::shared_ptr<Step> handedTo;
    /// What stood in front once it had ended.
    std::shared_ptr<Step> behind;
    /// Ended, and the typing has gone on since with no pause of a reaction's time: what is typed in that run was
    /// meant for it, not for what came up after it unseen.
    bool typedOnThrough = true;

    bool seenBy(double moment) const {
        return seenAt && *seenAt + reactionMs <= moment && heededAt && *heededAt <= moment;
    }
    /// As the user saw it: in front once it could be seen, and until its end could be seen.
    /// A pick, whose keys are its own, keeps the run of typing that goes on through its end.
    bool inFrontAt(double moment) const {
        return seenBy(moment) &&
               (!endedAt || moment < *endedAt + reactionMs || (!handsOn && typedOnThrough && moment >= *endedAt));
    }
};

struct TypedKey {
    int number = 0;
    std::unique_ptr<QKeyEvent> event;
    double typedAt = 0;
    std::shared_ptr<Step> step;
    /// Typed while the program waited for something outside it: the user could not see what came after.
    bool duringWait = false;
};

/// A click that came while keys typed before it were still on their way in: it follows them.
struct HeldClick {
    /// The newest key typed before it.
    int after = 0;
    std::unique_ptr<QMouseEvent> event;
    QPointer<QWindow> window;
};

/// What the program is working on at one level of its event loops: what a box opened there was raised by.
struct Cause {
    /// A key, or the answer by a key to the step that the work at this level waited for last.
    bool byKey = false;
    /// A key is being handled at this level, and not yet done with: the step that it went to.
    std::shared_ptr<Step> handling;
    /// The number of that key or answer; for a key that the program sent, past the newest.
    int key = 0;
};

/// Writes what became of every key, when TORVIK_KEY_TRACE names a file: see dialog_runner.h for its lines.
class KeyTrace {
public:
    KeyTrace() {
        const QString path = qEnvironmentVariable("TORVIK_KEY_TRACE");
        if (path.isEmpty()) return;
        file_.setFileName(path);
        if (file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) stream_.setDevice(&file_);
    }

    bool on() const { return stream_.device() != nullptr; }

    void line(double moment, const QString& what) {
        if (!on()) return;
        stream_ << QString::number(moment, 'f', 1) << ' ' << what << '\n';
        stream_.flush();
    }

private:
    QFile file_;
    QTextStream stream_;
};

QString quoted(QString text) {
    return '"' + text.replace('"', '\'') + '"';
}

QString keyName(const QKeyEvent& key) {
    QString name = QKeySequence(key.key()).toString();
    if (name.isEmpty()) name = QString("0x%1").arg(key.key(), 0, 16);
    return name.replace(' ', '_');
}

QString describe(const QObject* target) {
    if (!target) return "none";
    QString name = target->metaObject()->className();
    if (!target->objectName().isEmpty()) name += '#' + target->objectName();
    if (const auto* widget = qobject_cast<const QWidget*>(target))
        name += '@' + quoted(widget->window()->windowTitle());
    else if (const auto* window = qobject_cast<const QWindow*>(target))
        name += '@' + quoted(window->title());
    return name;
}

/// Decides, in one place, where each key that the window system sends goes: see the rule in dialog_runner.h.
class TypeAhead : public QObject {
public:
    static TypeAhead& installed() {
        constexpr auto name = "typeAhead";
        QObject* found = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!found) (found = new TypeAhead)->setObjectName(name);
        return *static_cast<TypeAhead*>(found);
    }

    /// Under X, nobody has the keyboard from the closing of a dialog until the window manager has passed it on, and
    /// the keys that were sent meanwhile are lost at the display: the window behind takes the keyboard for that time.
    /// The keys that the display sent to the dialog before then die with its window, unless they are read while it
    /// still exists: they are taken in here, and wait for their turn like any other.
    void takeKeyboardBack(QWindow& window) {
        if (QGuiApplication::platformName() != "xcb") return;
        if (window.setKeyboardGrabEnabled(true)) {
            grabbing_ = &window;
            handOver_.start(handOverMs);
        }
        const QScopedValueRollback gathering(gathering_, true);
        QGuiApplication::sync();
    }

    void pickAt(QWidget& window) { open(window, false); }

    void stepEnded(QWindow& window) {
        for (const std::shared_ptr<Step>& step : open_)
            if (step->window == &window) return end(*step);
    }

    void setDropSound(std::function<void()> sound) { dropSound_ = std::move(sound); }

    std::shared_ptr<OutsideWaitSpan> beginWait() {
        auto wait = std::make_shared<OutsideWaitSpan>(OutsideWaitSpan{.startedAt = now()});
        waits_.push_back(wait);
        trace_.line(now(), "wait-begin");
        return wait;
    }

    void waitShows(OutsideWaitSpan& wait, QWidget& box) {
        box.winId();
        wait.box = box.windowHandle();
        if (wait.box && wait.box->isExposed()) wait.boxSeenAt = now();
    }

    void endWait(OutsideWaitSpan& wait) {
        wait.endedAt = now();
        trace_.line(now(), "wait-end");
        serveSoon();
    }

    /// A window that went without being hidden, such as one deleted, has ended its step too.
    void prune() {
        std::vector<std::shared_ptr<Step>> gone;
        for (const std::shared_ptr<Step>& step : open_)
            if (step->number != 0 && (!step->widget || !step->widget->isVisible())) gone.push_back(step);
        for (const std::shared_ptr<Step>& step : gone) end(*step);
    }

private:
    TypeAhead() : QObject(qApp) {
        clock_.start();
        open_.push_back(std::make_shared<Step>(Step{.number = 0, .seenAt = -1e12, .heededAt = -1e12}));
        turn_.setSingleShot(true);
        connect(&turn_, &QTimer::timeout, this, &TypeAhead::serve);
        handOver_.setSingleShot(true);
        connect(&handOver_, &QTimer::timeout, this, [this] {
            if (grabbing_ && !QApplication::activePopupWidget()) grabbing_->setKeyboardGrabEnabled(false);
        });
        qApp->installEventFilter(this);
    }

    double now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

    /// The moment at which the user pressed it, on this program's clock: the window system's timestamps keep their
    /// spacing however late the program reads them, and the least lag seen between the two clocks joins them.
    double typedAt(const QInputEvent& event) {
        const double arrived = now();
        if (event.timestamp() == 0) return arrived;
        const double stamp = static_cast<double>(event.timestamp());
        lag_ = std::min(lag_.value_or(arrived - stamp), arrived - stamp);
        return stamp + *lag_;
    }

    const std::shared_ptr<Step>& front() const { return open_.back(); }

    static bool isStep(const QWidget& window) {
        return window.isWindow() && window.windowModality() != Qt::NonModal && window.windowType() != Qt::ToolTip &&
               !window.inherits("QProgressDialog");
    }

    void open(QWidget& widget, bool handsOn = true) {
        QWindow* window = widget.windowHandle();
        if (!window) return;
        for (const std::shared_ptr<Step>& step : open_) {
            if (step->window != window) continue;
            step->handsOn = step->handsOn && handsOn;
            return;
        }
        const bool byKey = causeHere().byKey;
        open_.push_back(std::make_shared<Step>(Step{.number = ++steps_,
                                                    .widget = &widget,
                                                    .window = window,
                                                    .seenAt = window->isExposed() ? std::optional(now()) : std::nullopt,
                                                    .openedByKey = byKey,
                                                    .openerKey = causeHere().key,
                                                    .handsOn = handsOn}));
        trace_.line(now(), QString("open step=%1 by=%2 window=%3")
                               .arg(steps_)
                               .arg(byKey ? "key" : "other")
                               .arg(quoted(widget.windowTitle())));
        // A window that is on the display already, such as the drawing at a pick, is seen as the step opens.
        if (const Step& opened = *open_.back(); opened.seenAt)
            trace_.line(*opened.seenAt, QString("seen step=%1").arg(opened.number));
        serveSoon();
    }

    void end(const Step& ending) {
        const auto at =
            std::ranges::find_if(open_, [&](const std::shared_ptr<Step>& step) { return step.get() == &ending; });
        if (at == open_.end() || at == open_.begin()) return;
        std::shared_ptr<Step> step = std::move(*at);
        open_.erase(at);
        ended_.push_back(step);
        step->endedAt = now();
        // Ended in the handling of a key typed at it, however many questions that key asked first.
        step->endedByKey = causeHere().handling == step;
        step->behind = front();
        if (step->endedByKey && step->handsOn) step->handedTo = front();
        // The code that waited for the step goes on a level down: what it brings up next was raised by the answer.
        if (const int below = level() - 1; below >= 0) {
            causes_[below].byKey = step->endedByKey;
            causes_[below].key = step->endedByKey ? causeHere().key : 0;
        }
        trace_.line(now(), QString("end step=%1 by=%2 handed=%3")
                               .arg(step->number)
                               .arg(step->endedByKey ? "key" : "other")
                               .arg(step->handedTo ? QString::number(step->handedTo->number) : "-"));
        serveSoon();
    }

    void seen(QWindow& window) {
        for (const std::shared_ptr<OutsideWaitSpan>& wait : waits_)
            if (wait->box == &window && !wait->boxSeenAt) wait->boxSeenAt = now();
        for (const std::shared_ptr<Step>& step : open_) {
            if (step->window != &window || step->seenAt) continue;
            step->seenAt = now();
            trace_.line(*step->seenAt, QString("seen step=%1").arg(step->number));
        }
    }

    /// A press that comes a reaction's time after the window showed and after the press before it is the first that
    /// can have been typed at it; from then on the user has it in view.
    void heed(double pressedAt) {
        for (const std::shared_ptr<Step>& step : open_) {
            if (step->heededAt || !step->seenAt) continue;
            const double stillSince = std::max(*step->seenAt, lastPressAt_.value_or(*step->seenAt));
            if (pressedAt >= stillSince + reactionMs) step->heededAt = pressedAt;
        }
        for (const std::shared_ptr<Step>& step : ended_) {
            const double stillSince = std::max(*step->endedAt, lastPressAt_.value_or(*step->endedAt));
            if (pressedAt >= stillSince + reactionMs) step->typedOnThrough = false;
        }
        lastPressAt_ = std::max(lastPressAt_.value_or(pressedAt), pressedAt);
    }

    /// The step that the user was typing at when the key was pressed: the last one seen in front by then, or, when
    /// that one had already taken the key that ended it, the one that came in front after it.
    std::shared_ptr<Step> stepAt(double moment) const {
        std::shared_ptr<Step> found = open_.front();
        for (const std::shared_ptr<Step>& step : open_)
            if (step->inFrontAt(moment) && step->number > found->number) found = step;
        for (const std::shared_ptr<Step>& step : ended_)
            if (step->inFrontAt(moment) && step->number > found->number) found = step;
        while (found->endedByKey && found->handedTo) found = found->handedTo;
        return found;
    }

    enum class Fate { Deliver, Wait, Drop };

    /// The one rule. A key goes to the step that it was typed at, once that one is in front. A step that came
    /// after the key was typed, and was brought up by a key, stands in its way until it ends, and the key waits. One
    /// that a click, a pick or the program brought up, in its way, or the end of the key's own step other than by a
    /// key typed before it, leaves the key meant for something that is over: it is dropped.
    Fate fateOf(TypedKey& key) const {
        while (key.step->endedByKey && key.step->handedTo) key.step = key.step->handedTo;
        // While the program waits, nothing goes anywhere but an Esc pressed once the wait's box could be seen.
        if (const OutsideWaitSpan* wait = openWait()) {
            const QWidget* box = QApplication::activeModalWidget();
            const bool leaves = key.event->key() == Qt::Key_Escape && wait->boxSeenAt &&
                                *wait->boxSeenAt + reactionMs <= key.typedAt && box && box->windowHandle() == wait->box;
            return leaves ? Fate::Deliver : Fate::Wait;
        }
        // Typed while the program waited, a key goes where it was typed, past the end of its step and past what
        // came up after the wait: the user saw neither coming.
        if (key.duringWait)
            while (key.step->endedAt && key.step->handsOn && key.step->behind) key.step = key.step->behind;
        const auto own = std::ranges::find(open_, key.step);
        if (own == open_.end()) return Fate::Drop;
        if (own + 1 != open_.end()) {
            // Brought up by a key typed after this one, such as the answer to the step that it waited for, the step
            // in the way came where this key was meant to go, and the key is too late for it.
            const Step& inTheWay = **(own + 1);
            if (inTheWay.openedByKey) return inTheWay.openerKey <= key.number ? Fate::Wait : Fate::Drop;
            return key.duringWait ? Fate::Wait : Fate::Drop;
        }
        // A notice or a progress bar is not what keys are meant for; an Enter among them would cancel the work.
        if (const QWidget* other = QApplication::activeModalWidget(); other && !isStep(*other))
            return key.event->key() == Qt::Key_Escape && other->inherits("QProgressDialog") ? Fate::Deliver
                                                                                            : Fate::Wait;
        return Fate::Deliver;
    }

    QWidget* target() const {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        QWidget* window = front()->widget ? front()->widget.data() : frontWindow();
        if (QWidget* busy = QApplication::activeModalWidget(); busy && busy->inherits("QProgressDialog")) window = busy;
        if (!window) return nullptr;
        return window->focusWidget() ? window->focusWidget() : window;
    }

    /// A key that nothing holds up goes at once to the window that it came to; the others wait for their turn.
    bool arrived(QKeyEvent& event, QWindow& window) {
        TypedKey key{.number = ++keys_, .event = std::unique_ptr<QKeyEvent>(event.clone()), .typedAt = typedAt(event)};
        const bool press = event.type() == QEvent::KeyPress;
        if (press) heed(key.typedAt);
        key.step = stepAt(key.typedAt);
        key.duringWait = typedDuringWait(key.typedAt);
        trace_.line(now(), QString("key id=%1 key=%2 %3 typed=%4 arrived=%5 step=%6%7")
                               .arg(key.number)
                               .arg(keyName(event))
                               .arg(press ? "press" : "release")
                               .arg(key.typedAt, 0, 'f', 1)
                               .arg(describe(&window))
                               .arg(key.step->number)
                               .arg(key.duringWait ? " during-wait" : ""));
        const bool noneBefore =
            std::ranges::all_of(waiting_, [this](TypedKey& earlier) { return fateOf(earlier) == Fate::Wait; });
        if (!gathering_ && noneBefore && fateOf(key) == Fate::Deliver) {
            QWidget* to = target();
            if (to && to->window()->windowHandle() == &window && !QApplication::activePopupWidget()) {
                const std::shared_ptr<Step> at = front();
                noteDelivered(key, to, true);
                event.accept();
                handle(key.number, [&] { QCoreApplication::sendEvent(&window, &event); });
                if (!heldBack(key, *to, at, event.isAccepted())) return true;
            }
        }
        waiting_.push_back(std::move(key));
        serveSoon();
        return true;
    }

    static bool mayBeShortcut(const QKeyEvent& key) {
        const bool functionKey = key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
        const bool chord = (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
        return key.type() == QEvent::KeyPress && (functionKey || chord);
    }

    /// Whether Qt keeps the window system's keys from `window`, for a modal window in front of it.
    static bool isBlocked(const QWindow& window) {
        const QWindow* modal = QGuiApplication::modalWindow();
        if (!modal || modal == &window || modal->isAncestorOf(&window)) return false;
        if (modal->modality() == Qt::ApplicationModal) return true;
        for (const QWindow* owner = modal->transientParent(); owner; owner = owner->transientParent())
            if (owner == &window) return true;
        return false;
    }

    /// A key held back goes in as the window system's keys do, through the shortcuts, to the window of `to`; or
    /// straight to `to` while a window that is still modal, such as the drawing just after a pick, blocks that one.
    /// Whether a widget took it.
    bool replay(QWidget& to, QKeyEvent& key, int number) {
        QWindow* window = to.window()->windowHandle();
        if (!window || isBlocked(*window)) {
            key.accept();
            handle(number, [&] { QCoreApplication::sendEvent(&to, &key); });
            return key.isAccepted();
        }
        replayingAt_ = level();
        // Taken by a shortcut, it reaches no widget.
        replayTaken_ = true;
        handle(number, [&] {
            qt_handleKeyEvent(window, key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                              key.count());
        });
        replayingAt_.reset();
        return replayTaken_;
    }

    /// Hands key number `key` on, and knows it as the key being handled at this level of the event loops until it is
    /// done with.
    void handle(int key, const std::function<void()>& send) {
        const int at = level();
        causes_[at] = {.byKey = true, .handling = front(), .key = key};
        send();
        causes_[at] = {};
    }

    static int level() { return QThread::currentThread()->loopLevel(); }
    Cause& causeHere() { return causes_[level()]; }

    const OutsideWaitSpan* openWait() const {
        const auto open = std::ranges::find_if(waits_, [](const auto& wait) { return !wait->endedAt; });
        return open == waits_.end() ? nullptr : open->get();
    }

    /// Until a person could see that the wait was over.
    bool typedDuringWait(double moment) const {
        return std::ranges::any_of(waits_, [moment](const std::shared_ptr<OutsideWaitSpan>& wait) {
            return wait->startedAt <= moment && (!wait->endedAt || moment < *wait->endedAt + reactionMs);
        });
    }

    static bool isModifier(const QKeyEvent& key) {
        switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock: return true;
        default: return false;
        }
    }

    /// A key that the dialog in front of it had no use for, such as a letter at a question that no button answers to,
    /// was not typed at it: the user, typing on, had not yet seen it come. It waits, as those typed before it was seen
    /// do, and the dialog is taken as seen again only once the typing has stopped for a reaction's time.
    bool heldBack(TypedKey& key, const QWidget& to, const std::shared_ptr<Step>& at, bool taken) {
        if (taken || key.event->type() != QEvent::KeyPress || isModifier(*key.event)) return false;
        if (at->number == 0 || !at->handsOn || key.step != at || at != front() || to.window() != at->widget)
            return false;
        at->heededAt.reset();
        key.step = stepAt(key.typedAt);
        trace_.line(now(), QString("untaken id=%1 step=%2").arg(key.number).arg(key.step->number));
        return true;
    }

    void noteDelivered(const TypedKey& key, const QObject* to, bool asItCame) {
        trace_.line(now(),
                    QString("deliver id=%1 to=%2%3").arg(key.number).arg(describe(to)).arg(asItCame ? " as-sent" : ""));
    }

    void serveSoon() {
        if (!waiting_.empty() || !clicks_.empty()) turn_.start(0);
    }

    /// One key for each turn of the event loop, since any of them may open or close a window.
    void serve() {
        if (gathering_) return serveSoon();
        prune();
        std::erase_if(ended_, [this](const std::shared_ptr<Step>& step) {
            const bool keepsItsRun = !step->handsOn && step->typedOnThrough;
            return now() > *step->endedAt + 4 * reactionMs && step.use_count() == 1 && !keepsItsRun;
        });
        // Keys typed during a wait may come in well after it.
        if (waits_.size() > keptWaits && waits_.front()->endedAt) waits_.erase(waits_.begin());
        if (!giveBackClicks()) return;
        // Keys that wait for a step behind the one in front do not hold up those typed for it.
        for (auto key = waiting_.begin(); key != waiting_.end();) {
            switch (fateOf(*key)) {
            case Fate::Wait:
                if (key->number > lastWaiting_)
                    trace_.line(now(), QString("wait id=%1 front=%2").arg(key->number).arg(front()->number));
                lastWaiting_ = std::max(lastWaiting_, key->number);
                if (QApplication::activeModalWidget() && !isStep(*QApplication::activeModalWidget()))
                    turn_.start(waitingPollMs);
                ++key;
                continue;
            case Fate::Drop: {
                const bool press = key->event->type() == QEvent::KeyPress;
                trace_.line(now(), QString("drop id=%1 step=%2").arg(key->number).arg(key->step->number));
                key = waiting_.erase(key);
                if (press && dropSound_) dropSound_();
                continue;
            }
            case Fate::Deliver: {
                QWidget* to = target();
                // A shortcut is taken only in the window that has the keyboard, which the desktop may not yet have
                // handed back.
                if (to && mayBeShortcut(*key->event) && !to->window()->isActiveWindow()) {
                    if (!activationAwaited_) activationAwaited_ = now();
                    if (now() < *activationAwaited_ + activationMs) {
                        turn_.start(waitingPollMs);
                        return;
                    }
                }
                activationAwaited_.reset();
                TypedKey delivered = std::move(*key);
                waiting_.erase(key);
                if (!to) {
                    trace_.line(
                        now(),
                        QString("drop id=%1 step=%2 no-window").arg(delivered.number).arg(delivered.step->number));
                    serveSoon();
                    return;
                }
                const std::shared_ptr<Step> at = front();
                noteDelivered(delivered, to, false);
                serveSoon();
                if (!replay(*to, *delivered.event, delivered.number) && heldBack(delivered, *to, at, false)) {
                    const auto later = std::ranges::find_if(
                        waiting_, [&](const TypedKey& other) { return other.number > delivered.number; });
                    waiting_.insert(later, std::move(delivered));
                }
                return;
            }
            }
        }
    }

    /// Whether a key typed before key number `after` is still to go in.
    bool keysToGoBefore(int after) {
        return std::ranges::any_of(waiting_,
                                   [&](TypedKey& key) { return key.number <= after && fateOf(key) == Fate::Deliver; });
    }

    /// A click waits for the keys typed before it that are on their way in, so that a button pressed after typing
    /// works on what was typed; in front of a box that has come up since, it is dropped as a click behind a box is.
    /// False while a click still waits.
    bool giveBackClicks() {
        while (!clicks_.empty()) {
            HeldClick& click = clicks_.front();
            if (keysToGoBefore(click.after)) return true;
            HeldClick given = std::move(click);
            clicks_.pop_front();
            if (!given.window || isBehindDialog(*given.window)) {
                trace_.line(now(), QString("drop click after=%1").arg(given.after));
                continue;
            }
            // The window system's double click comes again of itself from the second press, at its own time.
            if (given.event->type() == QEvent::MouseButtonDblClick) continue;
            trace_.line(now(), QString("deliver click after=%1 to=%2").arg(given.after).arg(describe(given.window)));
            // What the click brings up was raised by it, not by the keys before it.
            causeHere() = {};
            const QMouseEvent& mouse = *given.event;
            const QScopedValueRollback replaying(replayingClick_, true);
            qt_handleMouseEvent(given.window, mouse.position(), mouse.globalPosition(), mouse.buttons(), mouse.button(),
                                mouse.type(), mouse.modifiers(), static_cast<int>(mouse.timestamp()));
            serveSoon();
            return false;
        }
        return true;
    }

    /// A click of the window system's that keys typed before it are still on their way ahead of.
    bool holdsClick(QWindow& window, QEvent& event) {
        const bool isClick = event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonRelease ||
                             event.type() == QEvent::MouseButtonDblClick;
        if (!isClick || gathering_ || replayingClick_ || (clicks_.empty() && !keysToGoBefore(keys_))) return false;
        auto& mouse = static_cast<QMouseEvent&>(event);
        clicks_.push_back({.after = keys_, .event = std::unique_ptr<QMouseEvent>(mouse.clone()), .window = &window});
        trace_.line(now(), QString("hold click after=%1 at=%2").arg(keys_).arg(describe(&window)));
        serveSoon();
        return true;
    }

    bool isBehindDialog(const QWindow& window) const {
        const QWindow* dialog = QGuiApplication::modalWindow();
        const bool isPopup = window.type() == Qt::Popup;
        return dialog && dialog != &window && !isPopup && !dialog->isAncestorOf(&window);
    }

    /// Only at the widget can the close box be told from the program's own closing.
    bool refusesClose(const QObject& receiver, QEvent& close) const {
        const auto* widget = qobject_cast<const QWidget*>(&receiver);
        if (!widget || !widget->windowHandle() || !isBehindDialog(*widget->windowHandle())) return false;
        close.ignore();
        return true;
    }

    /// Work that the event loop starts on its own: what it brings up was not raised by a key.
    static bool startsOtherWork(const QEvent& event) {
        switch (event.type()) {
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::SockAct:
        case QEvent::SockClose: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return event.spontaneous();
        default: return false;
        }
    }

    /// A key sent to a widget by the program or a script, not by way of its window, is handled here as a key too:
    /// it is sent on from here, and Qt's own passing of it to the widget's parents is then over.
    bool handledAsAKey(QObject& receiver, QEvent& event) {
        if (passedUp_.event) {
            const auto* below = qobject_cast<QWidget*>(passedUp_.receiver.data());
            if (&event == passedUp_.event && event.type() == QEvent::KeyPress && below &&
                below->parentWidget() == &receiver) {
                passedUp_.receiver = &receiver;
                return true;
            }
            passedUp_ = {};
        }
        if (event.type() != QEvent::KeyPress || !receiver.isWidgetType() || causeHere().handling) return false;
        QPointer<QObject> to = &receiver;
        handle(keys_ + 1, [&] { QCoreApplication::sendEvent(&receiver, &event); });
        if (to) passedUp_ = {.receiver = to, .event = &event};
        return true;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (startsOtherWork(*event) && !causeHere().handling) causeHere() = {};
        if (handledAsAKey(*receiver, *event)) return true;
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && receiver->isWidgetType()) {
            auto& widget = *static_cast<QWidget*>(receiver);
            if (widget.isWindow() && isStep(widget)) {
                if (event->type() == QEvent::Show)
                    open(widget);
                else if (widget.windowHandle())
                    stepEnded(*widget.windowHandle());
            }
            return false;
        }
        if (!event->spontaneous()) return false;
        if (event->type() == QEvent::Close) return refusesClose(*receiver, *event);
        if (!receiver->isWindowType()) return false;
        QWindow& window = *static_cast<QWindow*>(receiver);
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                           event->type() == QEvent::ShortcutOverride;
        // A key held back, on its way in again: whether a widget takes it is known once it has been sent on.
        if (isKey && replayingAt_ == level() && !gathering_) {
            if (event->type() != QEvent::KeyPress) return false;
            replayingAt_.reset();
            QCoreApplication::sendEvent(&window, event);
            replayTaken_ = event->isAccepted();
            return true;
        }
        if (holdsClick(window, *event)) return true;
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Accepted, it comes again as a plain key, which is decided on then.
            const bool noneBefore =
                std::ranges::all_of(waiting_, [this](TypedKey& earlier) { return fateOf(earlier) == Fate::Wait; });
            if (!gathering_ && noneBefore && !QApplication::activePopupWidget()) {
                TypedKey probe{.typedAt = typedAt(*static_cast<QKeyEvent*>(event))};
                // The press itself, which comes again as a plain key only when no shortcut takes it.
                heed(probe.typedAt);
                probe.step = stepAt(probe.typedAt);
                probe.duringWait = typedDuringWait(probe.typedAt);
                probe.event.reset(static_cast<QKeyEvent*>(event)->clone());
                const QWidget* to = target();
                if (fateOf(probe) == Fate::Deliver && to && to->window()->windowHandle() == &window) return false;
            }
            event->accept();
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return arrived(*static_cast<QKeyEvent*>(event), window);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
            if (isBehindDialog(window)) {
                event->ignore();
                return true;
            }
            typedAt(*static_cast<QInputEvent*>(event));
            return false;
        case QEvent::Expose:
            if (window.isExposed()) seen(window);
            return false;
        case QEvent::FocusIn:
            // The desktop does not know which window a dialog belongs to, and may have raised that one over it.
            if (isBehindDialog(window) && QApplication::activeModalWidget() &&
                isStep(*QApplication::activeModalWidget())) {
                QGuiApplication::modalWindow()->raise();
                QGuiApplication::modalWindow()->requestActivate();
            }
            return false;
        default: return false;
        }
    }

    static constexpr int waitingPollMs = 20;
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
    QTimer turn_;
    QTimer handOver_;
    QPointer<QWindow> grabbing_;
};

/// Gives the keyboard back to the window behind a dialog just before the dialog's own window goes.
class KeyboardReturn : public QObject {
public:
    KeyboardReturn(QDialog& dialog, QWidget* behind) : behind_(behind) {
        if (dialog.windowHandle()) dialog.windowHandle()->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && behind_ && behind_->isVisible())
            TypeAhead::installed().takeKeyboardBack(*behind_->windowHandle());
        return false;
    }

    QPointer<QWidget> behind_;
};

/// A window-modal window that has no owner counts as the dialog in front, yet Qt blocks nothing for it.
void makeModalWithoutBlocking(QWidget& window) {
    TypeAhead::installed();
    // These desktops place and stack a dialog by its owner alone.
    if (QGuiApplication::platformName() == "windows" || QGuiApplication::platformName().startsWith("wayland"))
        return window.setWindowModality(Qt::ApplicationModal);
    window.setWindowModality(Qt::WindowModal);
    window.winId();
    window.windowHandle()->setTransientParent(nullptr);
}

} // namespace

int runDialog(QDialog& dialog) {
    QWidget* behind = frontWindow();
    // An owner that is not shown yet comes up while the dialog is open, and the keyboard then goes back to it.
    if (!behind && dialog.parentWidget()) behind = dialog.parentWidget()->window();
    const QPointer<QWidget> returnTo = behind == &dialog ? nullptr : behind;
    makeModalWithoutBlocking(dialog);
    dialog.winId();
    KeyboardReturn keyboardReturn(dialog, returnTo);
    // Not every desktop hands the keyboard to a new window, or back, by itself.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (QApplication::activeModalWidget() == &dialog) dialog.activateWindow();
    });
    const bool wasBusy = QApplication::overrideCursor() != nullptr;
    if (wasBusy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    if (wasBusy) QApplication::restoreOverrideCursor();
    if (returnTo && returnTo->isVisible()) returnTo->activateWindow();
    return result;
}

void beginPickAt(QWidget& window) {
    TypeAhead::installed().pickAt(window);
}

void endStepOf(QWidget& window) {
    if (window.windowHandle()) TypeAhead::installed().stepEnded(*window.windowHandle());
}

KeysHeldForWait::KeysHeldForWait() : span_(TypeAhead::installed().beginWait()) {}

KeysHeldForWait::~KeysHeldForWait() {
    TypeAhead::installed().endWait(*span_);
}

void KeysHeldForWait::showsIn(QWidget& box) {
    TypeAhead::installed().waitShows(*span_, box);
}

void soundDroppedKeysWith(std::function<void()> sound) {
    if (qApp) TypeAhead::installed().setDropSound(std::move(sound));
}

void showInFront(QWidget& window) {
    makeModalWithoutBlocking(window);
    window.show();
}

namespace {

/// Keeps, for a window that hideInPlace set aside, whether it filled the display, and fills it again with the window
/// when it is shown. A desktop takes that state off a window that it no longer shows, and may say so only once the
/// window is shown again: until the desktop has shown the window again, such a word is answered by filling it again.
class SetAside : public QObject {
public:
    explicit SetAside(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    static SetAside& of(QWidget& window) {
        for (QObject* child : window.children()) {
            if (auto* kept = dynamic_cast<SetAside*>(child)) return *kept;
        }
        return *new SetAside(window);
    }

    void keep(Qt::WindowStates filling) {
        // Set aside again before the desktop had given it back, it may already have been told that it fills nothing.
        filling_ = filling | (awaited_ ? filling_ : Qt::WindowStates());
        awaited_ = false;
        if (QWindow* handle = window_.windowHandle(); handle && handle != watched_) {
            handle->installEventFilter(this);
            watched_ = handle;
        }
    }

    bool fills() const { return filling_ != Qt::WindowStates(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!filling_) return false;
        if (watched == &window_ && event->type() == QEvent::Show) {
            awaited_ = true;
            fillAgain();
        } else if (watched == &window_ && event->type() == QEvent::WindowStateChange && awaited_ &&
                   event->spontaneous() && window_.isVisible()) {
            fillAgain();
        } else if (watched == watched_ && event->type() == QEvent::Expose && awaited_ && watched_->isExposed()) {
            awaited_ = false;
            filling_ = {};
        }
        return false;
    }

private:
    void fillAgain() {
        if (!(window_.windowState() & filling_)) window_.setWindowState(window_.windowState() | filling_);
    }

    QWidget& window_;
    QPointer<QWindow> watched_;
    Qt::WindowStates filling_;
    /// Shown again, and not yet seen on the display.
    bool awaited_ = false;
};

} // namespace

void hideInPlace(QWidget& window) {
    if (!window.isVisible()) return;
    const Qt::WindowStates filling = window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    SetAside& setAside = SetAside::of(window);
    setAside.keep(filling);
    // A window that fills the display comes back filling it; pinned to a place, it would come back smaller.
    if (!setAside.fills()) {
        window.windowHandle()->setPosition(window.windowHandle()->position());
        window.setAttribute(Qt::WA_Moved);
    }
    window.hide();
}

QWidget* frontWindow() {
    if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
    // The drawing's window is still the active one for a moment after a pick, but the typing goes on elsewhere.
    const auto isForTyping = [](const QWidget& window) { return !window.testAttribute(Qt::WA_ShowWithoutActivating); };
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible() && isForTyping(*active))
        return active;
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool takesKeys = window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
        const bool preferred = !window->parentWidget() && isForTyping(*window);
        if (!window->isVisible() || !takesKeys) continue;
        if (!found || preferred) found = window;
    }
    return found;
}

} // namespace torvik
