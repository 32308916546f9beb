#include "platform/type_ahead.h"

#include "platform/keyboard_focus.h"
#include "platform/keys_held_for_wait.h"
#include "platform/x_display.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QVariant>

#include <xcb/xcb.h>

#include <algorithm>
#include <utility>

namespace torvik::typing {
namespace {

/// The desktop knows a dialog's owner only as the window that it came up over, and raises over the dialog any other
/// window of the program's that is clicked or given the keyboard, as the drawing: the modal box, a step's or a wait's
/// or a progress bar's, comes in front again, with the keyboard, unless the user is in another program.
void keepDialogInFront() {
    if (!QApplication::activeModalWidget() || !QGuiApplication::modalWindow() || userIsInAnotherProgram()) return;
    QGuiApplication::modalWindow()->raise();
    QGuiApplication::modalWindow()->requestActivate();
}

/// Once the show that has begun is over, the window is shown, and the window manager learns what it stands in front of.
void tellOwnerOnceShown(QWidget& window) {
    QMetaObject::invokeMethod(
        &window,
        [&window] {
            const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
            if (window.isVisible() && window.windowHandle() && owner && owner->isVisible() && owner->windowHandle())
                standInFrontOnX(*window.windowHandle(), *owner->windowHandle());
        },
        Qt::QueuedConnection);
}

bool isClick(const QEvent& event) {
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonRelease ||
           event.type() == QEvent::MouseButtonDblClick;
}

/// Work that the event loop starts on its own, and what it was raised by: a click of the user's, after key number
/// `newestKey`, or nothing that counts (a timer, a reply).
std::optional<Cause> workStartedBy(QObject& receiver, const QEvent& event, int newestKey) {
    const QEvent::Type type = event.type();
    if (type == QEvent::Timer || type == QEvent::MetaCall || type == QEvent::SockAct || type == QEvent::SockClose)
        return Cause{};
    if (!isClick(event) || !event.spontaneous()) return std::nullopt;
    QWindow* window = nullptr;
    if (const auto* widget = qobject_cast<QWidget*>(&receiver))
        window = widget->window()->windowHandle();
    else if (receiver.isWindowType())
        window = static_cast<QWindow*>(&receiver);
    return Cause{.by = Opened::ByClick, .clickedIn = window, .key = newestKey};
}

} // namespace

Over TypeAhead::over() const {
    const QWidget* modal = QApplication::activeModalWidget();
    const auto* wait = static_cast<const OutsideWaitSpan*>(steps_.openWait());
    if (wait && !wait->box) return Over::WaitComing;
    if (!modal) return Over::Nothing;
    if (wait && modal->windowHandle() == wait->box) return Over::WaitBox;
    if (isStep(*modal)) return Over::Nothing;
    return modal->inherits("QProgressDialog") ? Over::Progress : Over::Notice;
}

void TypeAhead::seen(QWindow& window) {
    for (const std::shared_ptr<OutsideWait>& wait : steps_.waits) {
        if (static_cast<OutsideWaitSpan&>(*wait).box != &window || wait->boxSeenAt) continue;
        wait->boxSeenAt = now();
        trace_.line(now(), "wait-shown");
    }
    xcb_connection_t* connection = QGuiApplication::platformName() == "xcb" ? connectionToX() : nullptr;
    for (const std::shared_ptr<Step>& step : steps_.open) {
        if (Shown::of(*step).window != &window || step->seenAt) continue;
        step->seenAt = now();
        trace("seen step=%1", step->number);
        if (step->asked != Asked::OnData) continue;
        if (!connection) {
            steps_.mapped(*step, *step->seenAt);
            continue;
        }
        // Appending nothing changes nothing but is told, with the moment at which the window system did it.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                            atomOnX("_TORVIK_MAPPED"), XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection);
    }
}

void TypeAhead::becameActive(bool active, double moment) {
    steps_.activeAt(moment, active);
    trace("%1 at=%2", active ? "active" : "inactive", moment);
}

bool TypeAhead::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
    // The window manager tells which window it made active, and when, on the clock of the keys.
    if (changed->atom == atomOnX("_NET_ACTIVE_WINDOW")) {
        const std::optional<bool> ours = activeWindowIsOurs();
        activeByServer_ = activeByServer_ || ours.has_value();
        if (ours && *ours != steps_.activeSince.has_value()) becameActive(*ours, onOurClock(changed->time));
        return false;
    }
    if (changed->atom != atomOnX("_TORVIK_MAPPED")) return false;
    for (const std::shared_ptr<Step>& step : steps_.open) {
        const QWindow* window = Shown::of(*step).window;
        if (step->mappedAt || !window || window->winId() != changed->window) continue;
        steps_.mapped(*step, onOurClock(changed->time));
        trace("mapped step=%1 at=%2", step->number, *step->mappedAt);
    }
    return false;
}

bool TypeAhead::holdsClick(QWindow& window, QEvent& event) {
    if (!isClick(event) || replayingClick()) return false;
    auto& mouse = static_cast<QMouseEvent&>(event);
    const Act act = event.type() == QEvent::MouseButtonPress     ? Act::Click
                    : event.type() == QEvent::MouseButtonRelease ? Act::Release
                                                                 : Act::DoubleClick;
    const double at = typedAt(mouse);
    // Before the keys that came first but were typed after it.
    TypedKey click{{.number = typedBeforeClick(), .act = act, .at = at, .step = steps_.at(at)},
                   nullptr,
                   std::unique_ptr<QMouseEvent>(mouse.clone()),
                   &window};
    Around in = clickedIn(click);
    in.keysGoFirst = keysToGo();
    in.clickWaits = std::ranges::any_of(waiting_, [](const TypedKey& key) { return key.click != nullptr; });
    const std::optional<LastPress> before = lastPress_;
    if (act == Act::Click && before && before->window && before->window != &window &&
        at - before->at < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        in.firstPressAt = before->at;
    if (act != Act::Click && before && in.question) {
        click.behind = before->aimedAt != nullptr;
        click.pressDropped = before->dropped;
    }
    const Fate fate = fateOf(click, steps_, in);
    QWindow* aimedAt = !in.question || !click.behind ? nullptr : act == Act::Click ? before->window : before->aimedAt;
    if (act == Act::Click) lastPress_ = {&window, at, aimedAt, fate == Fate::Drop || fate == Fate::Early};
    if (fate == Fate::Early || fate == Fate::Answer) answers(in.question, Act::Click, at, mouse.timestamp(), "a click");
    // Behind a box, one that goes in is kept from its window below, as one given back from the queue is.
    if (fate == Fate::Deliver || fate == Fate::Answer) return false;
    // Some windows, such as the drawing, are raised by the click without taking the keyboard.
    if (act == Act::Click && in.behindBox) keepDialogInFront();
    if (fate == Fate::Drop && in.behindBox) event.ignore();
    if (fate != Fate::Wait) return true;
    if (aimedAt) {
        const QPointF global = mouse.globalPosition();
        click.click = std::make_unique<QMouseEvent>(mouse.type(), aimedAt->mapFromGlobal(global), global,
                                                    mouse.button(), mouse.buttons(), mouse.modifiers());
        click.click->setTimestamp(mouse.timestamp());
        click.window = aimedAt;
    }
    trace("hold click after=%1 at=%2%3", click.number, describe(click.window), aimedAt ? " double" : "");
    const auto later =
        std::ranges::find_if(waiting_, [&](const TypedKey& key) { return !key.click && key.number > click.number; });
    waiting_.insert(later, std::move(click));
    serveSoon();
    return true;
}

bool TypeAhead::isBehindDialog(const QWindow& window) const {
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == &window || window.type() == Qt::Popup || modal->isAncestorOf(&window)) return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto widget =
        std::ranges::find_if(windows, [&](const QWidget* shown) { return shown->windowHandle() == modal; });
    return widget == windows.end() || !isStep(**widget) ||
           std::ranges::any_of(steps_.open,
                               [&](const std::shared_ptr<Step>& step) { return Shown::of(*step).window == modal; });
}

bool TypeAhead::handledAsAKey(QObject& receiver, QEvent& event) {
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

bool TypeAhead::eventFilter(QObject* receiver, QEvent* event) {
    // The keys that came before a click held back by the window manager, but were typed after it, go after it: they
    // wait until it is over.
    if (isClick(*event) && event->spontaneous() && receiver->isWindowType() && !replayingClick() && !gathering_) {
        if (event->type() == QEvent::MouseButtonPress) typedAfterClick_ = pressAwaited_;
        if (event->type() == QEvent::MouseButtonRelease) pressAwaited_.reset();
    }
    if (const std::optional<Cause> work = workStartedBy(*receiver, *event, typedBeforeClick());
        work && !causeHere().handling && !replayingClick())
        causeHere() = *work;
    if (handledAsAKey(*receiver, *event)) return true;
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && receiver->isWidgetType()) {
        auto& widget = *static_cast<QWidget*>(receiver);
        if (event->type() == QEvent::Show && widget.isWindow() && widget.property(ownerToldProperty).toBool())
            tellOwnerOnceShown(widget);
        if (widget.isWindow() && isStep(widget)) {
            if (event->type() == QEvent::Show)
                open(widget, kindOf(widget));
            else if (widget.windowHandle())
                stepEnded(*widget.windowHandle());
        }
        return false;
    }
    // Under X, nobody has the keyboard from the closing of a dialog until the window manager has passed it on, and the
    // keys that were sent meanwhile are lost at the display: the window behind is given the keyboard before the dialog
    // goes, while the user works in the program. The keys that the display sent to the dialog before then die with its
    // window, unless they are read while it still exists: they are taken in here, and wait for their turn like any
    // other.
    if (event->type() == QEvent::Close && receiver->isWindowType() && QGuiApplication::platformName() == "xcb")
        for (const Running& run : running_) {
            if (!run.dialog || run.dialog->windowHandle() != receiver || !run.returnTo || !run.returnTo->isVisible())
                continue;
            handKeyboardTo(*run.returnTo->windowHandle());
            const QScopedValueRollback gathering(gathering_, true);
            // The sync handles what waits, such as a call queued by another window's news, and that is no part of the
            // work that gives the keyboard back: a click on a question's button still ends it, as a key does.
            const Cause handled = causeHere();
            QGuiApplication::sync();
            causeHere() = handled;
        }
    // Qt presses a button by its letter a tenth of a second later, from a timer: at a box, it is pressed in the
    // handling of the key, so that what it brings up was raised by the key, and what is typed after it goes on.
    if (auto* button = qobject_cast<QAbstractButton*>(receiver);
        button && event->type() == QEvent::Shortcut && causeHere().handling && steps_.front()->number != 0 &&
        button->window() == Shown::of(*steps_.front()).widget && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        button->click();
        return true;
    }
    if (!event->spontaneous()) return false;
    // Only at the widget can the close box be told from the program's own closing.
    if (event->type() == QEvent::Close) {
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        if (!widget || !widget->windowHandle() || !isBehindDialog(*widget->windowHandle())) return false;
        event->ignore();
        return true;
    }
    if (!receiver->isWindowType()) return false;
    QWindow& window = *static_cast<QWindow*>(receiver);
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                       event->type() == QEvent::ShortcutOverride;
    // A key from the queue, on its way in again: whether a widget takes it is known once it has been sent on.
    if (isKey && replayingAt_ == level() && !gathering_) {
        if (event->type() != QEvent::KeyPress) return false;
        replayingAt_.reset();
        QCoreApplication::sendEvent(&window, event);
        replayTaken_ = event->isAccepted();
        return true;
    }
    if (holdsClick(window, *event)) return true;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, it comes again as a plain key, which goes into the queue as every key does: its shortcut is taken
        // as it goes in.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return arrived(*static_cast<QKeyEvent*>(event), window);
    // A click given back from the queue, behind a box that has come up since, is named; a turn of the wheel.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
        if (isBehindDialog(window)) {
            event->ignore();
            if (event->type() == QEvent::MouseButtonPress) keepDialogInFront();
            if (replayingClick() && event->type() == QEvent::MouseButtonPress) noteDropped(*replayingClick());
            return true;
        }
        typedAt(*static_cast<QInputEvent*>(event));
        return false;
    case QEvent::Expose:
        if (window.isExposed()) seen(window);
        return false;
    case QEvent::FocusIn:
        if (isBehindDialog(window)) keepDialogInFront();
        return false;
    default: return false;
    }
}

} // namespace torvik::typing
