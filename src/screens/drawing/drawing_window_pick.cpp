#include "screens/drawing/drawing_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/dialog_runner.h"
#include "platform/keyboard_focus.h"
#include "platform/qt_text.h"
#include "screens/common/window_places.h"
#include "screens/drawing/drawing_canvas.h"
#include "screens/drawing/hint_line.h"

// A pick: the wait for the user's answer, and what the other windows take meanwhile.

namespace torvik {
namespace {

/// Where a window manager frames the windows, the user brings the screen in front by its title bar, a click that the
/// program never sees. Without one, as on the offscreen platform, only the program changes the window in front.
bool windowsHaveTitleBars() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

} // namespace

std::optional<Point> DrawingWindow::pickPoint(const PointRequest& request) {
    const bool usersOrtho = ortho_->isChecked();
    if (request.ortho) ortho_->setChecked(true);
    const Pick pick = waitFor({.asking = Asking::Point,
                               .base = request.base,
                               .ghost = request.ghost,
                               .straightened = request.straightened,
                               .ghostStays = request.ghostStays},
                              request.prompt);
    if (request.ortho) ortho_->setChecked(usersOrtho);
    return pick.point;
}

std::optional<PickedEntity> DrawingWindow::pickEntity(std::string_view text, const EntityTest& wanted) {
    const Pick pick = waitFor({.asking = Asking::Entity, .wanted = wanted}, text);
    if (pick.entities.empty() || !pick.point) return std::nullopt;
    // Shown picked until the command goes on: its next pick, or what it draws. What the pick did not ask for, taken
    // where it reached nothing that it asked for, is not shown picked: it is not what the command is after.
    if (!wanted || wanted(pick.entities.front())) canvas_->setHighlighted({pick.entities.front()});
    return PickedEntity{pick.entities.front(), *pick.point};
}

std::vector<Handle> DrawingWindow::select() {
    std::vector<Handle> selected =
        waitFor({Asking::Selection}, "Select objects by click or window, then press Enter.").entities;
    canvas_->setHighlighted({selected.begin(), selected.end()});
    return selected;
}

void DrawingWindow::cancelPick() {
    pick_ = {};
    finishPick();
}

DrawingWindow::Pick DrawingWindow::waitFor(Pick pick, std::string_view text) {
    if (!scene_ || waiting_ || picksGivenUp_) return {};
    const QPointer<QWidget> cameFrom = frontWindow();
    pick_ = std::move(pick);
    pressedBeforePick_ = newestPress_;
    pickHadKeyboard_ = false;
    ++picksAsked_;
    entry_->setEnabled(true);
    // What the command picked stays shown picked through the points that it asks next, until it goes on.
    if (pick_.asking != Asking::Point) canvas_->setHighlighted({});
    canvas_->setPicking(true);
    setModal(true);
    promptLine_->setHint(pickHint(text));
    bringToFront();
    entry_->setFocus();
    beginPickAt(*this);
    // In a drawing with nothing in it yet, a point that runs from no other is picked about the origin, in a view
    // where what the pick places can be seen. A drawing emptied since it was shown, as a callout erases the one that
    // it replaces before its point is picked, and before the screen stands aside, keeps the view on what it held.
    if (pick_.asking == Asking::Point && !pick_.base && !heldSomething_ && scene_->figures().empty()) {
        Box placed;
        if (pick_.ghost)
            for (const Figure& figure : ghostAt(*pick_.ghost, Point{})) placed.add(figure.inked);
        canvas_->showPlaced(placed, Point{});
    }
    // What the pick will place is shown from where the cursor stands, before it moves.
    hoverAtCursor();

    QEventLoop loop;
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
    pickHadKeyboard_ = false;

    setModal(false);
    canvas_->setPicking(false);
    // What the point places stays in sight while the command asks what it needs to draw it, as the view of a bar.
    if (pick_.ghostStays && pick_.ghost && pick_.point)
        canvas_->setMarks({.ghost = ghostAt(*pick_.ghost, *pick_.point)});
    entry_->clear();
    prompt(idlePrompt);
    // A dialog that asked for the pick comes back in front; the screen gets the keyboard back, and the drawing stays
    // in front of it until the command is over.
    if (cameFrom && cameFrom->isVisible() && !userIsInAnotherProgram()) {
        if (cameFrom != (owner_ ? owner_->window() : nullptr)) cameFrom->raise();
        cameFrom->activateWindow();
        if (cameFrom == (owner_ ? owner_->window() : nullptr)) raise();
    }
    return std::exchange(pick_, {});
}

/// Beside the detailing screen alone, a click on the screen gives the pick up as Esc does; in front of a box, which
/// blocks the screen, Esc alone goes back. The way back fits the room that the screen leaves the window on a display
/// 1366 wide; what is asked may not, and is then cut to it.
QString DrawingWindow::pickHint(std::string_view asked) const {
    const QString back = watchingOwner_ ? QStringLiteral("Back to the screen: Esc, or a click on it.")
                                        : QStringLiteral("Esc goes back.");
    return asked.empty() ? back : toQString(asked) + '\n' + back;
}

/// While the user picks, no other window takes input, and a dialog that asked for the pick does not block this one.
/// Beside the detailing screen alone, the window counts as the one in front yet blocks nothing: the screen's clicks
/// are looked at instead, see eventFilter(). Qt changes a window's modality only when it is shown anew.
void DrawingWindow::setModal(bool modal) {
    const QWidget* owner = owner_ ? owner_->window() : nullptr;
    const bool othersShown = std::ranges::any_of(QApplication::topLevelWidgets(), [this, owner](const QWidget* other) {
        return other != this && other != owner && other->isVisible();
    });
    watchingOwner_ = modal && !othersShown && owner && owner->isVisible();
    // Before any other filter of the application's, such as the one that keeps clicks from windows behind a dialog.
    if (watchingOwner_) {
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    }
    modalityWanted_ = Qt::NonModal;
    if (modal && othersShown)
        modalityWanted_ = Qt::ApplicationModal;
    else if (watchingOwner_)
        modalityWanted_ = Qt::WindowModal;
    applyModality();
}

/// The window is hidden and shown again for it. The desktop can lose for good a window that is hidden again before
/// it has shown it since it was last shown, as a pick straight after another does on a busy computer, ending one and
/// beginning the next: until the desktop has shown it, the change waits.
void DrawingWindow::applyModality() {
    if (windowModality() == modalityWanted_ || (awaitingDesktop_ && isVisible())) return;
    const bool shown = isVisible();
    // It comes back where it stood, as a place that the program gives it: the desktop, taking its frame away and
    // framing it again, tells of places on the way that are none of the user's.
    const bool fills = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const std::optional<QRect> stood = shown && !fills ? std::optional(shownFrame(*this)) : std::nullopt;
    // Hidden, the window leaves the keyboard to the screen, which the desktop gives it as it goes: the pick has the
    // keyboard once the window has it again.
    pickHadKeyboard_ = false;
    hideInPlace(*this);
    setWindowModality(modalityWanted_);
    // Window-modal with no window under it, it blocks none.
    if (modalityWanted_ == Qt::WindowModal && windowHandle()) windowHandle()->setTransientParent(nullptr);
    setVisible(shown);
    if (stood) setFrame(*this, *stood);
}

void DrawingWindow::noteDesktopShowing(const QEvent& event) {
    if (!windowsHaveTitleBars() || !windowHandle()) return;
    // Hidden a moment before, the window may still count as on the display: the desktop has not yet said otherwise.
    if (event.type() == QEvent::Show) {
        awaitingDesktop_ = true;
        offDisplaySinceShown_ = !windowHandle()->isExposed();
    } else if (event.type() == QEvent::Expose && awaitingDesktop_) {
        if (!windowHandle()->isExposed()) {
            offDisplaySinceShown_ = true;
        } else if (offDisplaySinceShown_) {
            awaitingDesktop_ = false;
            QMetaObject::invokeMethod(
                this, [this] { applyModality(); }, Qt::QueuedConnection);
        }
    }
}

/// The entry takes nothing more once the pick is made: keys that come before the wait ends would give it a second
/// point in the place of the one picked, and be lost to the next pick.
void DrawingWindow::finishPick() {
    pick_.asking = Asking::Nothing;
    entry_->setEnabled(false);
    endStepOf(*this);
    if (waiting_) waiting_->quit();
}

void DrawingWindow::givePicksUp() {
    picksGivenUp_ = true;
    cancelPick();
}

// While a pick waits beside the detailing screen, as in a CAD program, a click on the screen's buttons or grid gives
// the command up, as Esc would give up each pick that it asks, and the click is taken once the command is over. So
// does a click on the screen's title bar or frame, which the window manager alone sees: the screen becomes the active
// window. The rest of what the user does at the screen meanwhile does nothing, as it would at a screen blocked by the
// pick. So does a press made before the pick began, as the second of the double click that began the command, read
// late.
bool DrawingWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == this && event->type() == QEvent::Show) ||
        (watched == windowHandle() && event->type() == QEvent::Expose))
        noteDesktopShowing(*event);
    if (event->spontaneous() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TabletPress))
        newestPress_ = std::max(newestPress_, static_cast<const QInputEvent&>(*event).timestamp());
    // A click that waited for the keys typed before it, come again: it counts as made now.
    const bool cameBack = pressWaiting_ && event->type() == QEvent::MouseButtonPress && event->spontaneous() &&
                          static_cast<quint32>(static_cast<const QMouseEvent&>(*event).timestamp()) == *pressWaiting_;
    if (cameBack) pressWaiting_.reset();
    if ((!watchingOwner_ && !picksGivenUp_) || !owner_ || !event->spontaneous() || !watched->isWindowType())
        return false;
    // Until the drawing has had the keyboard in this pick, the screen's having it is the window manager's doing: the
    // drawing is shown anew as the pick begins, and the screen takes the keyboard as it goes.
    // Nor is it the user's while the desktop has still to show the window again: the drawing's having the keyboard
    // then was from before the window was hidden.
    if (event->type() == QEvent::FocusIn && watched == windowHandle() && pick_.asking != Asking::Nothing &&
        !awaitingDesktop_)
        pickHadKeyboard_ = true;
    // The screen's own window, or one of a widget in it that has a window of its own.
    auto* window = static_cast<QWindow*>(watched);
    const QWindow* screen = owner_->window()->windowHandle();
    if (!screen || (window != screen && !screen->isAncestorOf(window))) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& press = static_cast<const QMouseEvent&>(*event);
        if (clickGivenUpFor_ || (!cameBack && press.timestamp() <= pressedBeforePick_)) return true;
        // Keys typed before it are still on their way in to the pick: it waits behind them, as a click at any window
        // does, and comes again once they have gone in. Then it gives up the pick that still waits; where they ended
        // the command, it goes where it was aimed, and behind a box that the command asks, nowhere.
        if (!cameBack && !picksGivenUp_ && clickWaitsForTyping()) {
            pressWaiting_ = static_cast<quint32>(press.timestamp());
            return false;
        }
        clickGivenUpFor_ =
            ScreenClick{window, press.position(), press.globalPosition(), press.button(), press.modifiers()};
        if (!picksGivenUp_) givePicksUp();
        return true;
    }
    // The release of a click that waits waits with it.
    case QEvent::MouseButtonRelease: return !pressWaiting_ || !clickWaitsForTyping();
    case QEvent::FocusIn:
        if (window == screen && pickHadKeyboard_ && pick_.asking != Asking::Nothing && !picksGivenUp_ &&
            windowsHaveTitleBars()) {
            // The user left the pick: what is typed from now on is for the screen.
            endStepOf(*this, true);
            givePicksUp();
        }
        return false;
    case QEvent::Close: event->ignore(); return true;
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

void DrawingWindow::commandsOver() {
    if (!picksGivenUp_) return;
    if (aside_ || waiting_ || !clickGivenUpFor_) {
        picksGivenUp_ = false;
        clickGivenUpFor_.reset();
        return;
    }
    // Once the screen has come back in front, and the program is idle: the click begins a command of its own.
    QMetaObject::invokeMethod(
        this,
        [this] {
            picksGivenUp_ = false;
            const std::optional<ScreenClick> click = std::exchange(clickGivenUpFor_, std::nullopt);
            if (!click || !click->window || waiting_ || QApplication::activeModalWidget()) return;
            QMouseEvent press(QEvent::MouseButtonPress, click->at, click->global, click->button, click->button,
                              click->modifiers);
            QCoreApplication::sendEvent(click->window, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, click->at, click->global, click->button, Qt::NoButton,
                                click->modifiers);
            if (click->window) QCoreApplication::sendEvent(click->window, &release);
        },
        Qt::QueuedConnection);
}

} // namespace torvik
