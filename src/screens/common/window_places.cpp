#include "screens/common/window_places.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/settings/cad_settings.h"
#include "platform/keyboard_focus.h"

namespace torvik {
namespace {

constexpr double twipsPerInch = 1440;
constexpr double designWidth = 11595;
constexpr double designHeight = 8610;
constexpr double designGridHeight = 7455;
constexpr int usualGridLines = 25;

/// The desktop frames its windows alike: the edges of another window of the program that it has framed.
std::optional<QMargins> edgesOfOthers() {
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (!other->isVisible() || other->windowType() != Qt::Window) continue;
        if (const std::optional<QMargins> shown = shownEdges(*other)) return shown;
    }
    return std::nullopt;
}

/// The desktop tells a frame's edges by a property of the window, or by framing it, neither of which Qt turns into an
/// event of the window's: where a window stands exactly where it was put, nothing else tells that its edges are known.
/// So each such notice of the window system has the windows whose edges were guessed look again, once it is handled.
class FrameNews : public QObject, public QAbstractNativeEventFilter {
public:
    static void installed() {
        constexpr auto name = "frameNews";
        if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
        (new FrameNews)->setObjectName(name);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t" || lookingSoon_) return false;
        // The event's kind is its first byte, less the bit that marks one sent by another client.
        constexpr unsigned char reparented = 21, configured = 22, propertyChanged = 28;
        const unsigned char kind = *static_cast<const unsigned char*>(message) & 0x7fU;
        if (kind != reparented && kind != configured && kind != propertyChanged) return false;
        lookingSoon_ = true;
        QMetaObject::invokeMethod(
            this, [this] { lookAgain(); }, Qt::QueuedConnection);
        return false;
    }

private:
    FrameNews() : QObject(qApp) { qApp->installNativeEventFilter(this); }
    // Deleted with the application's children, once the application itself is gone and its filters with it.
    ~FrameNews() override {
        if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
    }

    void lookAgain();

    bool lookingSoon_ = false;
};

/// Until the desktop has framed a window: as it framed another of the program's, or a title bar above and below.
QMargins guessedEdges(const QWidget& window) {
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return edgesOfOthers().value_or(QMargins(0, titleBar, 0, titleBar));
}

/// Keeps the frame last asked of a window, and sets it again once, as the desktop first shows what the edges take.
class AskedFrame : public QObject {
public:
    explicit AskedFrame(QWidget& window) : QObject(&window), window_(window) {}

    static AskedFrame* of(const QWidget& window) {
        for (QObject* child : window.children()) {
            if (auto* asked = dynamic_cast<AskedFrame*>(child)) return asked;
        }
        return nullptr;
    }

    void set(const QRect& frame) {
        pending_ = false;
        if (const std::optional<QMargins> shown = shownEdges(window_)) edges_ = *shown;
        guessed_ = !edges_;
        const QMargins edges = edges_.value_or(guessedEdges(window_));
        if (guessed_) watch();
        // A window that cannot be made as small as asked keeps the frame's right and bottom edges, which stand against
        // the display's or the other window's.
        QRect inside = frame - edges;
        const QSize least = window_.minimumSize().expandedTo(window_.minimumSizeHint());
        if (inside.width() < least.width()) inside.setLeft(inside.right() + 1 - least.width());
        if (inside.height() < least.height()) inside.setTop(inside.bottom() + 1 - least.height());
        frame_ = inside + edges;
        window_.setGeometry(inside);
    }

    const QRect& frame() const { return frame_; }
    bool settling() const { return guessed_ || pending_; }

    /// The desktop may have told the frame's edges by now.
    void lookAgain() {
        if (guessed_) setAgainOnceFramed();
    }

protected:
    // The desktop may tell the frame's edges only after the window is first seen, and may frame the window where it
    // stands, which moves and sizes nothing: so this is looked at as the window is seen, moved or sized.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool seen = watched == window_.windowHandle() && event->type() == QEvent::Expose;
        const bool placed = watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize);
        if ((seen || placed) && guessed_) setAgainOnceFramed();
        return false;
    }

private:
    void watch() {
        FrameNews::installed();
        window_.winId();
        if (QWindow* handle = window_.windowHandle()) {
            handle->removeEventFilter(this);
            handle->installEventFilter(this);
        }
        window_.removeEventFilter(this);
        window_.installEventFilter(this);
    }

    void setAgainOnceFramed() {
        const std::optional<QMargins> shown = shownEdges(window_);
        if (!shown) return;
        guessed_ = false;
        edges_ = *shown;
        if (shownFrame(window_) == frame_ || (window_.windowState() & Qt::WindowMaximized)) return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, frame = frame_] {
                if (pending_ && frame_ == frame) set(frame);
            },
            Qt::QueuedConnection);
    }

    QWidget& window_;
    QRect frame_;
    std::optional<QMargins> edges_;
    bool guessed_ = false;
    /// To be set again, now that the edges are known.
    bool pending_ = false;
};

void FrameNews::lookAgain() {
    lookingSoon_ = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (AskedFrame* asked = AskedFrame::of(*window)) asked->lookAgain();
}

int pixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / twipsPerInch));
}

} // namespace

// The widget's own frame geometry keeps the edges that it last saw at a move or a resize of its own, so a window that
// the desktop frames where it stands keeps no edges, or the edges of its frame before: the window system's are asked.
std::optional<QMargins> shownEdges(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle) return std::nullopt;
    const QMargins edges = handle->frameMargins();
    if (edges.top() <= 0) return std::nullopt;
    return edges;
}

QMargins frameEdges(const QWidget& window) {
    return shownEdges(window).value_or(guessedEdges(window));
}

QRect shownFrame(const QWidget& window) {
    return window.geometry() + shownEdges(window).value_or(QMargins());
}

MainScreenPlace mainScreenPlace(const QRect& room, double dpi, const CadSettings& cad) {
    const double screenWidth = room.width() * twipsPerInch / dpi;
    const double screenHeight = room.height() * twipsPerInch / dpi;
    if (designWidth / screenWidth >= 0.9) return {room, true};

    double width = designWidth * 1.21;
    double height = designHeight;
    const int lines = cad.gridLines;
    if (lines > usualGridLines) height += designGridHeight * 0.994 * (lines - usualGridLines) / 26 - 8;
    height *= 1.01;
    if (cad.smallScreenMargin)
        width = screenWidth - (0.125 - std::min(cad.smallScreenMarginInches, 0.0)) * twipsPerInch;
    const double left = screenWidth - width * 1.005;
    const double top = screenHeight - height * 1.005;
    QRect frame(room.left() + pixels(left, dpi), room.top() + pixels(top, dpi), pixels(width, dpi),
                pixels(height, dpi));
    // Taller than the display with many grid lines, the screen keeps its title bar on it.
    if (frame.top() < room.top()) frame = QRect(frame.left(), room.top(), frame.width(), room.height());
    // Wider than what the corner leaves, on a display a little narrower than it, or widened on a very wide one, it
    // stands at the display's left, no wider than the display.
    if (frame.left() < room.left())
        frame = QRect(room.left(), frame.top(), std::min(frame.width(), room.width()), frame.height());
    return {frame, false};
}

QRect drawingWindowPlace(const QRect& room, const QRect& screen, int width, int least, int controlsTop) {
    if (width <= 0) return room;
    const int beside = screen.left() - room.left();
    if (beside >= least) return {room.topLeft(), QSize(std::min(width, beside), room.height())};
    const int high = controlsTop - room.top();
    return {room.topLeft(), QSize(std::min(width, room.width()),
                                  high >= room.height() / 2 ? std::min(high, room.height()) : room.height())};
}

QRect uncoveredPart(const QRect& area, const QRect& cover, QSize least) {
    const QRect covered = area & cover;
    if (covered.isEmpty()) return area;
    const QRect strips[] = {
        {area.left(), area.top(), area.width(), covered.top() - area.top()},
        {area.left(), covered.bottom() + 1, area.width(), area.bottom() - covered.bottom()},
        {area.left(), area.top(), covered.left() - area.left(), area.height()},
        {covered.right() + 1, area.top(), area.right() - covered.right(), area.height()},
    };
    std::optional<QRect> largest;
    for (const QRect& strip : strips) {
        if (strip.width() < least.width() || strip.height() < least.height()) continue;
        const auto size = [](const QRect& rect) { return qint64(rect.width()) * rect.height(); };
        if (!largest || size(strip) > size(*largest)) largest = strip;
    }
    return largest.value_or(area);
}

QRect stripPlace(const QRect& room, int height) {
    return {room.topLeft(), QSize(room.width(), std::min(height, room.height()))};
}

QRect underStrip(const QRect& room, const QRect& strip) {
    return {QPoint(room.left(), strip.bottom() + 1), room.bottomRight()};
}

void setFrame(QWidget& window, const QRect& frame) {
    AskedFrame* asked = AskedFrame::of(window);
    if (!asked) asked = new AskedFrame(window);
    asked->set(frame);
}

bool frameSettling(const QWidget& window) {
    const AskedFrame* asked = AskedFrame::of(window);
    return asked && asked->settling();
}

std::optional<QRect> frameAsked(const QWidget& window) {
    if (const AskedFrame* asked = AskedFrame::of(window)) return asked->frame();
    return std::nullopt;
}

// While the desktop frames a window, or takes the frame away as the window is hidden and shown again, it can tell the
// window's own place for the frame's, or the frame's for the window's: a frame that stands off another by no more than
// its edges is not one that the user gave.
bool standsNear(const QWidget& window, const QRect& frame) {
    const std::optional<QMargins> edges = shownEdges(window);
    if (!edges) return false;
    constexpr int slack = 2;
    const int across = std::max({edges->left(), edges->right(), slack});
    const int upDown = std::max({edges->top(), edges->bottom(), slack});
    const QRect shown = shownFrame(window);
    const auto near = [](int a, int b, int by) { return std::abs(a - b) <= by; };
    return near(shown.left(), frame.left(), across) && near(shown.top(), frame.top(), upDown) &&
           near(shown.right(), frame.right(), across) && near(shown.bottom(), frame.bottom(), upDown);
}

bool standsWherePut(const QWidget& window) {
    const std::optional<QRect> asked = frameAsked(window);
    if (!asked) return false;
    if (frameSettling(window)) return true;
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return false;
    // Until the desktop has shown what the window's frame takes, the frame set is a guess.
    return !shownEdges(window) || standsNear(window, *asked);
}

WindowTurns::WindowTurns(QWidget& screen, QWidget& drawing)
    : screen_(&screen), drawing_(&drawing), pause_(new QTimer(this)) {
    pause_->setSingleShot(true);
    connect(pause_, &QTimer::timeout, this, &WindowTurns::screenInFront);
    qApp->installEventFilter(this);
}

bool WindowTurns::overlap() const {
    return drawing_ && screen_ && drawing_->isVisible() && screen_->isVisible() &&
           shownFrame(*drawing_).intersects(shownFrame(*screen_));
}

void WindowTurns::commandStarted() {
    pause_->stop();
    if (!drawing_ || !drawing_->isVisible() || userIsInAnotherProgram()) return;
    drawing_->raise();
    drawingRaised_ = true;
}

void WindowTurns::commandOver(bool picked, double pauseSeconds) {
    if (picked && overlap() && pauseSeconds > 0) {
        // The keyboard goes back to the screen, and the drawing stays in front of it for the pause.
        const bool away = userIsInAnotherProgram();
        if (screen_ && !away) screen_->activateWindow();
        if (!away) drawing_->raise();
        drawingRaised_ = true;
        pause_->start(static_cast<int>(std::lround(pauseSeconds * 1000)));
        return;
    }
    screenInFront();
}

void WindowTurns::screenInFront() {
    pause_->stop();
    drawingRaised_ = false;
    if (!screen_ || !screen_->isVisible() || userIsInAnotherProgram()) return;
    screen_->raise();
    screen_->activateWindow();
}

void WindowTurns::drawingInFront() {
    pause_->stop();
    if (!drawing_) return;
    drawing_->setWindowState(drawing_->windowState() & ~Qt::WindowMinimized);
    showKeepingTheKeyboard(*drawing_);
    if (userIsInAnotherProgram()) return;
    drawing_->raise();
    drawing_->activateWindow();
    drawingRaised_ = true;
}

bool WindowTurns::pausing() const {
    return pause_->isActive();
}

void WindowTurns::stripOn(const QRect& strip) {
    if (!drawing_ || !screen_) return;
    drawingBeforeStrip_ = shownFrame(*drawing_);
    if (drawingToBePlaced) drawingToBePlaced();
    setFrame(*drawing_, underStrip(screen_->screen()->availableGeometry(), strip));
}

void WindowTurns::stripOff() {
    if (!drawing_ || !drawingBeforeStrip_) return;
    if (drawingToBePlaced) drawingToBePlaced();
    setFrame(*drawing_, *std::exchange(drawingBeforeStrip_, std::nullopt));
}

// What the user does in a window makes it the one in use. A click counts only as it comes from the desktop, and a key
// also as the program hands on one that was typed ahead: either may reach the window or the widget in it that takes
// it, so every object's events are looked at.
bool WindowTurns::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
    const auto isIn = [watched](const QWidget* window) {
        if (!window) return false;
        if (watched->isWindowType()) return watched == window->windowHandle();
        const auto* widget = qobject_cast<const QWidget*>(watched);
        return widget && widget->window() == window;
    };
    const bool atDrawing = isIn(drawing_);
    // However the drawing came to have the keyboard, it stands in front.
    if (type == QEvent::FocusIn) {
        if (atDrawing && watched->isWindowType()) drawingRaised_ = true;
        return false;
    }
    if (type == QEvent::MouseButtonPress && !event->spontaneous()) return false;
    if (drawingRaised_ && isIn(screen_)) {
        // Behind a question of its own, the screen has nothing to come in front of. Side by side, a key for it, such
        // as Esc typed in the drawing, still gives it the keyboard: the drawing is no longer the window in use.
        const bool keyFromDrawing = type == QEvent::KeyPress && QApplication::activeWindow() == drawing_;
        if ((overlap() || keyFromDrawing) && !QApplication::activeModalWidget()) screenInFront();
    } else if (atDrawing && type == QEvent::MouseButtonPress) {
        pause_->stop();
        drawingRaised_ = true;
        // Not every desktop raises a window that is clicked into. A click handled late, once the user has gone on to
        // another program, would raise the drawing over that program.
        if (userIsInAnotherProgram()) return false;
        drawing_->raise();
        if (!QApplication::activeModalWidget()) drawing_->activateWindow();
    }
    return false;
}

} // namespace torvik
