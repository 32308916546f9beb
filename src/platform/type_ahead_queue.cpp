#include "platform/type_ahead.h"

#include "platform/dialog_runner.h"
#include "platform/keyboard_focus.h"
#include "platform/x_display.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <xcb/xcb.h>

#include <algorithm>

// Qt's own way in for a key of the window system, through the shortcuts, delivered before it returns; the test library
// declares it so.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorepeat, ushort count);
// And a click's.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers modifiers, int timestamp);

namespace torvik::typing {
namespace {

bool mayBeShortcut(const QKeyEvent& key) {
    const bool functionKey = key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
    const bool chord = (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    return key.type() == QEvent::KeyPress && (functionKey || chord);
}

/// Whether Qt keeps the window system's keys from `window`, for a modal window in front of it.
bool isBlocked(const QWindow& window) {
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == &window || modal->isAncestorOf(&window)) return false;
    if (modal->modality() == Qt::ApplicationModal) return true;
    for (const QWindow* owner = modal->transientParent(); owner; owner = owner->transientParent())
        if (owner == &window) return true;
    return false;
}

/// The widget that a key goes in to, with the step in front: the open popup's, a progress bar's, or the window's of
/// that step.
QWidget* target(const Shown& front) {
    if (QWidget* popup = activePopUp()) return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* window = front.widget ? front.widget.data() : frontWindow();
    if (QWidget* busy = QApplication::activeModalWidget(); busy && busy->inherits("QProgressDialog")) window = busy;
    if (!window) return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}

/// A repeat of a key held down, whether Qt marked it so or not, by the window system's moment of each key's last
/// release. The window system calls a key pressed again within the same moment that it came up a repeat too, but no
/// keyboard repeats a key that soon after it went down.
bool isRepeat(const QKeyEvent& key, const std::map<int, quint64>& upAt) {
    if (key.isAutoRepeat()) return true;
    // X repeats a key held down as a release and a press of one moment, and Qt marks the two as a repeat only when it
    // reads them together: a program slow to read its events gets the press as one of its own.
    const auto up = upAt.find(key.key());
    return key.type() == QEvent::KeyPress && key.timestamp() != 0 && up != upAt.end() && up->second == key.timestamp();
}

/// The button of the question on data in front that Alt and its underlined letter answer with.
QAbstractButton* answeredByAlt(const Shown& inFront, const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress || key.modifiers() != Qt::AltModifier) return nullptr;
    if (inFront.number == 0 || inFront.asked != Asked::OnData || !inFront.widget) return nullptr;
    for (QAbstractButton* button : inFront.widget->findChildren<QAbstractButton*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        if (button->isVisibleTo(inFront.widget) && button->isEnabled() && !letter.isEmpty() &&
            letter[0].key() == key.key())
            return button;
    }
    return nullptr;
}

QString nameOf(const QKeyEvent& key) {
    return QKeySequence(key.keyCombination()).toString(QKeySequence::PortableText);
}

} // namespace

bool TypeAhead::arrived(QKeyEvent& event, QWindow& window) {
    const double at = typedAt(event);
    const Act act = event.key() == Qt::Key_Escape ? Act::Escape : Act::Key;
    TypedKey key{{.number = ++keys_, .act = act, .at = at, .step = steps_.at(at)},
                 std::unique_ptr<QKeyEvent>(event.clone())};
    const bool press = event.type() == QEvent::KeyPress;
    if (press)
        pressedAs_[event.key()] = key.number;
    else
        key.pressedAs = pressedAs_[event.key()];
    if (press && !isRepeat(event, upAt_)) downAt_[event.key()] = key.at;
    if (!press && !event.isAutoRepeat()) upAt_[event.key()] = event.timestamp();
    // Typed with a button down that no press has come for: the click that it follows comes after it.
    constexpr quint32 buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3 |
                                XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
    if (onX() && (event.nativeModifiers() & buttons) != 0 && QGuiApplication::mouseButtons() == Qt::NoButton &&
        !pressAwaited_) {
        pressAwaited_ = key.number;
        pressAwaitedAt_ = now();
    }
    trace("key id=%1 key=%2 %3 typed=%4 arrived=%5 step=%6%7", key.number, keyName(event), press ? "press" : "release",
          key.at, describe(&window), key.step->number, steps_.duringWait(at) ? " during-wait" : "");
    event.accept();
    // With nothing waiting, Alt+Backspace is a key as any other.
    if (press && event.key() == Qt::Key_Backspace && event.modifiers() == Qt::AltModifier && !waiting().empty()) {
        trace("drop id=%1 step=%2 taken-back", key.number, key.step->number);
        takeBack();
        return true;
    }
    // Not past a window that has come up in front of the one that it came to, which may not yet have the keyboard,
    // nor into a pop-up.
    const QWidget* to = target(Shown::of(*steps_.front()));
    const bool servedNow = to && to->window()->windowHandle() == &window && !activePopUp() && !pressAwaited_ &&
                           std::ranges::all_of(waiting_, [this](TypedKey& earlier) {
                               return earlier.click || fate(earlier) == Fate::Wait;
                           });
    const auto down = downAt_.find(event.key());
    const bool heldDown = isRepeat(event, upAt_) && (down == downAt_.end() || key.at >= down->second + repeatAfterMs);
    const int number = key.number;
    const int step = key.step->number;
    waiting_.push_back(std::move(key));
    if (servedNow) serveTurn();
    // A key held down would otherwise carry the cursor on by every repeat that came while it waited, once it had been
    // down for longer than any keyboard waits before repeating it: a repeat goes in only as it comes.
    if (heldDown && std::erase_if(waiting_, [&](const TypedKey& held) { return !held.click && held.number == number; }))
        trace("drop id=%1 step=%2 repeat", number, step);
    serveSoon();
    return true;
}

bool TypeAhead::replay(QWidget& to, QKeyEvent& key, int number) {
    QWindow* window = to.window()->windowHandle();
    if (!window || isBlocked(*window)) {
        key.accept();
        handle(
            number, [&] { QCoreApplication::sendEvent(&to, &key); }, &key);
        return key.isAccepted();
    }
    replayingAt_ = level();
    // Taken by a shortcut, it reaches no widget.
    replayTaken_ = true;
    handle(
        number,
        [&] {
            qt_handleKeyEvent(window, key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                              key.count());
        },
        &key);
    replayingAt_.reset();
    return replayTaken_;
}

void TypeAhead::handle(int key, const std::function<void()>& send, const QKeyEvent* event) {
    const int at = level();
    causes_[at] = {.by = Opened::ByKey, .handling = steps_.front(), .key = key, .handled = key, .handledKey = event};
    send();
    causes_[at] = {};
}

void TypeAhead::serveSoon() {
    if (!waiting_.empty()) turn_.start(0);
}

void TypeAhead::serveTurn() {
    // A dialog answered whose event loop has not yet returned to the code that ran it: nothing that waits goes in
    // before that code has gone on.
    const bool answerPending = !running_.empty() && running_.back().loop == level() &&
                               (!running_.back().dialog || !running_.back().dialog->isVisible());
    if (gathering_ || answerPending) return serveSoon();
    if (pressAwaited_ && now() < pressAwaitedAt_ + clickHeldBackMs) return turn_.start(waitingPollMs);
    pressAwaited_.reset();
    // A window that went without being hidden, such as one deleted, has ended its step too.
    for (const std::shared_ptr<Step>& step : std::vector(steps_.open))
        if (const QWidget* widget = Shown::of(*step).widget; step->number != 0 && (!widget || !widget->isVisible()))
            end(*step);
    std::erase_if(steps_.ended, [this](const std::shared_ptr<Step>& step) {
        return now() > *step->endedAt + 4 * reactionMs && step.use_count() == 1;
    });
    // Keys typed during a wait may come in well after it.
    if (auto& waits = steps_.waits; waits.size() > keptWaits && waits.front()->endedAt) waits.erase(waits.begin());
    // Keys that wait for a step behind the one in front do not hold up those typed for it, nor a click after them; but
    // a click that waits holds up every click after it, and the keys after it typed into its window: those typed
    // after a click on a cell go into that cell.
    std::vector<const QWindow*> clicksWaitIn;
    bool keysBefore = false;
    auto key = waiting_.begin();
    while (key != waiting_.end()) {
        Around in;
        if (key->click) {
            in = clickedIn(*key);
            in.clickWaits = !clicksWaitIn.empty();
            in.keysWait = keysBefore;
        }
        const Fate fate = key->click ? fateOf(*key, steps_, in) : this->fate(*key);
        const bool goes = fate == Fate::Deliver || fate == Fate::Answer;
        if (!key->click && goes) break;
        keysBefore = keysBefore || !key->click;
        if (fate == Fate::Wait) {
            if (key->click) {
                clicksWaitIn.push_back(key->window);
            } else if (key->number > lastWaiting_) {
                trace("wait id=%1 front=%2", key->number, steps_.front()->number);
                lastWaiting_ = key->number;
            }
            // Until a notice, a progress bar or a wait is over, or the wait's box stands, looked at again now and then:
            // nothing else tells.
            if (over() != Over::Nothing) turn_.start(waitingPollMs);
            ++key;
            continue;
        }
        const TypedKey given = std::move(*key);
        key = waiting_.erase(key);
        if (!goes && given.click) trace("drop click after=%1", given.number);
        if (!goes && !given.click)
            trace("drop id=%1 step=%2%3", given.number, given.step->number,
                  fate == Fate::Early        ? " early"
                  : steps_.givenUpFor(given) ? " given-up"
                                             : "");
        // Given sooner than its question could be read, it is named there, and never goes on to the window behind,
        // where letters are shortcuts.
        if (fate == Fate::Early || fate == Fate::Answer)
            answers(given.click ? in.question : steps_.front(), given.act, given.at,
                    given.click ? given.click->timestamp() : given.event->timestamp(),
                    given.click ? "a click" : nameOf(*given.event));
        if (goes && giveBack(given)) return;
        if (goes || fate == Fate::Early) continue;
        // Dropped, as a click where a box in front keeps it from its window, and named.
        if (!given.click || given.act == Act::Click) noteDropped(given);
        if (given.event && given.event->type() == QEvent::KeyPress && dropSound_) dropSound_();
    }
    if (key == waiting_.end()) return;
    QWidget* to = target(Shown::of(*steps_.front()));
    // A shortcut is taken only in the window that has the keyboard, which the desktop may not yet have handed back.
    if (to && mayBeShortcut(*key->event) && !to->window()->isActiveWindow()) {
        if (!activationAwaited_) activationAwaited_ = now();
        if (now() < *activationAwaited_ + activationMs) return turn_.start(waitingPollMs);
    }
    activationAwaited_.reset();
    if (to && std::ranges::find(clicksWaitIn, to->window()->windowHandle()) != clicksWaitIn.end()) return;
    TypedKey delivered = std::move(*key);
    waiting_.erase(key);
    serveSoon();
    if (!to) {
        trace("drop id=%1 step=%2 no-window", delivered.number, delivered.step->number);
        return noteDropped(delivered);
    }
    const std::shared_ptr<Step> at = steps_.front();
    // Alt and a button's letter answer a question on data with that button, in the handling of that key, and give it
    // the keyboard from the key's own moment.
    if (QAbstractButton* answer = answeredByAlt(Shown::of(*at), *delivered.event)) {
        answers(at, Act::AltLetter, delivered.at, delivered.event->timestamp(), nameOf(*delivered.event));
        trace("deliver id=%1 to=%2", delivered.number, describe(answer));
        return handle(delivered.number, [answer] { answer->click(); });
    }
    trace("deliver id=%1 to=%2", delivered.number, describe(to));
    if (!replay(*to, *delivered.event, delivered.number) && heldBack(delivered, *to, at)) {
        const auto later = std::ranges::find_if(waiting_, [&](const TypedKey& other) {
            return other.click ? other.number >= delivered.number : other.number > delivered.number;
        });
        waiting_.insert(later, std::move(delivered));
    }
}

Fate TypeAhead::fate(TypedKey& key) const {
    // Alt and a letter of a button of the question on data in front is one of that question's when its turn comes,
    // whatever stood in front as it was pressed.
    if (key.act != Act::Escape)
        key.act = answeredByAlt(Shown::of(*steps_.front()), *key.event) ? Act::AltLetter : Act::Key;
    return fateOf(key, steps_, {.over = over()});
}

bool TypeAhead::keysToGo() {
    return std::ranges::any_of(
        waiting_, [this](TypedKey& key) { return !key.click && key.number <= typedBeforeClick() && goesIn(key); });
}

Around TypeAhead::clickedIn(const TypedKey& click) const {
    // A click whose window has gone reaches nothing, as one that Qt keeps from its window: it is dropped once the keys
    // ahead of it have gone, and holds up no click after it.
    Around in{.over = over(), .blocked = true};
    if (!click.window) return in;
    in.behindBox = isBehindDialog(*click.window);
    in.blocked = isBlocked(*click.window);
    for (const std::shared_ptr<Step>& step : steps_.open) {
        if (step->number == 0) continue;
        if (Shown::of(*step).window == click.window && step->asked == Asked::OnData) in.question = step;
        if (in.behindBox && Shown::of(*step).window == QGuiApplication::modalWindow()) in.box = step;
    }
    return in;
}

bool TypeAhead::giveBack(const TypedKey& click) {
    // The window system's double click comes again of itself from the second press, at its own time; the release of
    // a click whose window has gone goes nowhere.
    if (!click.window || click.click->type() == QEvent::MouseButtonDblClick) return false;
    trace("deliver click after=%1 to=%2", click.number, describe(click.window));
    // What the click brings up was raised by it, not by the keys before it.
    causeHere() = {.by = Opened::ByClick, .clickedIn = click.window, .key = click.number};
    const QMouseEvent& mouse = *click.click;
    const QScopedValueRollback replaying(replayingClick_, &click);
    const QScopedValueRollback replayingAt(replayingClickAt_, level());
    qt_handleMouseEvent(click.window, mouse.position(), mouse.globalPosition(), mouse.buttons(), mouse.button(),
                        mouse.type(), mouse.modifiers(), static_cast<int>(mouse.timestamp()));
    serveSoon();
    return true;
}

} // namespace torvik::typing
