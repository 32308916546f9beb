#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

class QTimer;
class QWidget;

namespace torvik {

struct CadSettings;

/// The detailing screen's main layout on a display: its frame, title bar included, and whether it fills the display.
struct MainScreenPlace {
    QRect frame;
    bool fills = false;
};

/// The main layout is worked out in twips, 1440 to the inch, from the screen's design size, 11595 by 8610: on a
/// display on which that width is 0.9 of the display's or more, the screen fills the display; on a wider one it is
/// 1.21 times as wide and stands in the bottom right corner, taller by the grid lines past 25, and as wide as the
/// display less a margin where the full-width preference asks, and never past the display's top or left. `room` is
/// the display less its task bars; `dpi` its dots to the inch.
MainScreenPlace mainScreenPlace(const QRect& room, double dpi, const CadSettings& cad);

/// The drawing window's own place: the room that the detailing screen's `screen` frame leaves at the display's left,
/// the whole height, at most `width` wide. Where that room is narrower than `least`, the window stands at the
/// display's top left, `width` wide, over the screen's left part, and reaches down to `controlsTop`, where the
/// screen's lower rows of buttons begin: those stay in reach whichever of the two is in front, as does the screen's
/// part right of the drawing, and the drawing's part above and left of the screen. Where that would leave the window
/// less than half the display high, it reaches to the display's bottom.
QRect drawingWindowPlace(const QRect& room, const QRect& screen, int width, int least, int controlsTop);

/// What `cover`, a window in front, leaves in sight of `area`: the largest of the strips above, below, left and right
/// of it, or all of `area` where `cover` hides none of it, or leaves no strip `least` big.
QRect uncoveredPart(const QRect& area, const QRect& cover, QSize least);

/// The small layout's strip: across the top of the display, `height` high with its frame.
QRect stripPlace(const QRect& room, int height);

/// Under the strip, to the display's bottom: where the drawing stands while the strip is on.
QRect underStrip(const QRect& room, const QRect& strip);

/// The edges of a window's frame, title bar included, as the desktop shows them now; none before it has framed the
/// window.
std::optional<QMargins> shownEdges(const QWidget& window);
/// The edges as shown, or as they are guessed until then.
QMargins frameEdges(const QWidget& window);
/// A window's frame as the desktop shows it now; the window itself before it has framed it.
QRect shownFrame(const QWidget& window);

/// Sets a window's frame, title bar included. Until the desktop has framed the window, its edges are guessed, and the
/// frame is set again once, as the window is first shown framed.
void setFrame(QWidget& window, const QRect& frame);

/// The frame asked of a window is still to be set again, once the desktop has shown what its edges take: moves and
/// sizes until then are not the user's.
bool frameSettling(const QWidget& window);

/// The frame last asked of a window through setFrame; none before.
std::optional<QRect> frameAsked(const QWidget& window);

/// The window's frame, as the desktop shows it now, stands off `frame` by no more than the frame's edges on any side;
/// false before the desktop has shown the edges.
bool standsNear(const QWidget& window, const QRect& frame);

/// The window stands in the frame last asked of it, or is still being put there: moved or sized since by more than its
/// frame's edges, once the desktop has shown them, or maximized or minimized, it is the user's doing. False before any
/// frame was asked.
bool standsWherePut(const QWidget& window);

/// Which of the detailing screen and the drawing window stands in front. Neither moves on its own: the window in use
/// comes in front of the other, where they overlap. The drawing comes in front while a command picks in it or shows
/// what it did; once the command is over, what it placed stays in front for `pause` seconds where the screen would
/// hide it, and then the screen comes back in front. A key for the screen, or a click on it, brings it back at once;
/// a click on the drawing keeps the drawing in front.
class WindowTurns : public QObject {
public:
    WindowTurns(QWidget& screen, QWidget& drawing);

    /// A command stands the screen aside: the drawing comes in front without the keyboard, which stays with the
    /// screen until a pick takes it.
    void commandStarted();
    /// `picked`: the command asked the user for something in the drawing since it started.
    void commandOver(bool picked, double pauseSeconds);
    void screenInFront();
    void drawingInFront();
    bool pausing() const;

    /// The strip is on: the drawing stands under the screen's `strip` frame; where it stood is kept for stripOff().
    void stripOn(const QRect& strip);
    void stripOff();
    /// Told before the strip moves and sizes the drawing window, either way.
    std::function<void()> drawingToBePlaced;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool overlap() const;

    QPointer<QWidget> screen_;
    QPointer<QWidget> drawing_;
    QTimer* pause_;
    /// The drawing was last brought in front of the screen, by a command or by the user.
    bool drawingRaised_ = false;
    std::optional<QRect> drawingBeforeStrip_;
};

} // namespace torvik
