#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "cad/drawing/drawing_view.h"

class QEventLoop;
class QTimer;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace torvik {

class DrawingCanvas;

/// Where the drawing window goes within `room`, the display less its task bars: at the top left, `width` wide (or
/// the room's width) and the whole height. Where that would hide any of `keptClear`, such as the grid columns that the
/// detailer types into and the buttons, it goes into the free part of the room where the most of it shows, at that
/// part's left, instead. Frames, title bars included.
QRect drawingWindowPlace(const QRect& room, const std::vector<QRect>& keptClear, int width);

/// What the drawing window is to leave in sight on the display, in its place beside the detailing screen.
struct KeptInSight {
    /// Such as the grid columns that the detailer types into and the buttons: the usual place keeps clear of them.
    std::vector<QRect> columns;
    /// Such as the cell being typed and the pop-ups beside it: any place gives way to them while they are typed.
    std::vector<QRect> typed;
};

/// A place of the drawing window: its frame, title bar included, and what the desktop's edges of the frame took there.
struct DrawingWindowPlace {
    QRect frame;
    /// All 0 where they were not known.
    QMargins edges;
};

/// The window in which the built-in drawing is seen and picked from. It has no drawing tools.
class DrawingWindow : public QWidget, public DrawingView {
public:
    DrawingWindow();
    ~DrawingWindow() override;
    DrawingWindow(const DrawingWindow&) = delete;
    DrawingWindow& operator=(const DrawingWindow&) = delete;

    void showScene(const Scene* scene, std::string_view title) override;
    void sceneChanged() override;
    void zoomWindow(const Box& window) override;
    void keepView() override { viewKept_ = true; }

    void setShown(bool shown) override;
    bool bringToFront() override;
    void place(int width) override;
    /// While the detailing screen is aside, the window takes the whole display, as the CAD program's would, showing
    /// more about what it showed beside the screen, at the same scale.
    void fillDisplay();
    /// Back in its place beside the detailing screen, in front of it, with all that the command drew or changed in
    /// view.
    void standBeside();
    /// The window belongs to `owner`, the screen it draws for: the desktop keeps it in front of that screen, as a
    /// CAD program's window stands in front of the screen that sends it work.
    /// Its usual place is the room that the owner leaves on the display, where that room is wide enough for it.
    /// Standing beside it again after a pick, the window follows the owner's moves and resizes, keeping clear of it.
    void belongTo(QWidget& owner);
    /// What place() is to leave in sight where the owner leaves it no room of its own.
    void keepClearOf(std::function<KeptInSight()> keptClear) { keptClear_ = std::move(keptClear); }
    /// The detailing screen's command is over: what changes in the drawing from now on leaves the view alone.
    void commandEnded();
    /// What place() keeps clear of has changed: standing beside its owner, the window stands clear of it again.
    void keepClearAgain();
    /// Beside its owner, the window stands exactly where the user last moved and sized it there, `place` to begin
    /// with, as long as its title bar is on the display; while that place hides what is typed, the window stands in
    /// its usual place instead. Each new such place is handed to `kept`, once the user has left it there a moment.
    /// The edges of `place` stand for the frame's until the desktop has shown what they take.
    void keepUsersPlace(std::optional<DrawingWindowPlace> place, std::function<void(const DrawingWindowPlace&)> kept);

    void prompt(std::string_view text) override;
    std::optional<Point> pickPoint(const PointRequest& request) override;
    std::optional<PickedEntity> pickEntity(std::string_view text, const EntityTest& wanted) override;
    std::vector<Handle> select() override;
    void cancelPick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    enum class Asking { Nothing, Point, Entity, Selection };

    /// The pick in progress, and what the user has given so far.
    struct Pick {
        Asking asking = Asking::Nothing;
        std::optional<Point> base{}; ///< Of the rubber band, or the first corner of a selection window.
        std::optional<Point> point{};
        std::vector<Handle> entities{};
        std::optional<Ghost> ghost{};
        bool straightened = false;
        EntityTest wanted{};
    };

    /// The view beside the detailing screen, as the window went to fill the display.
    struct BesideView {
        Box seen;
        int moves = 0;
        int movesIntoSight = 0;
    };

    void layOut();
    void showWhatWasDone();
    /// Where the window goes beside its owner. Frames, title bars included.
    QRect besidePlace() const;
    /// A frame that differs from the one last set is the user's doing.
    void noticeUsersPlace();
    void setFrameAgainOnceFramed();
    void handOnUsersPlace();
    /// The frame's edges as the desktop shows them now; all 0 until it has.
    QMargins shownFrame() const;
    /// Frames, title bars included.
    void setFrame(QRect frame);
    void arrangeLines(bool narrow);
    bool fitsOneLineOfTools(int width) const;
    Pick waitFor(Pick pick, std::string_view text);
    void setModal(bool modal);
    /// Beside the owner and over it, the window steps aside for a pointer that comes to it from the owner, so that
    /// what it stands over can be seen and clicked, and comes back once the pointer has left its place.
    void giveWayToPointer();
    void comeBackFromGivingWay();
    void finishPick();

    void hover(Point at);
    void press(Point at);
    void release(Point at);
    void enter();
    /// What a typed point answers: the point, the entity there, or a corner of a selection window.
    bool takeTypedPoint();
    void hoverAtCursor();
    void addToSelection(const std::vector<Handle>& handles);
    void closeSelectionWindow(Point corner);

    double reach() const;
    std::optional<Point> snappedEnd(Point at) const;
    Point aimedAt(Point at) const;
    /// Where the mouse aims, with the end that it snaps to already found: a search of every figure in the scene.
    Point aimedAt(Point at, std::optional<Point> snapped) const;

    const Scene* scene_ = nullptr;
    Pick pick_;
    QEventLoop* waiting_ = nullptr;
    DrawingCanvas* canvas_;
    QLabel* promptLine_;
    QLineEdit* entry_;
    QLabel* position_;
    QToolButton* ortho_;
    QToolButton* snap_;
    QWidget* tools_ = nullptr;
    std::array<QHBoxLayout*, 3> rows_{};
    bool narrow_ = false;
    /// As last asked of place(); none before.
    std::optional<int> placedWidth_;
    /// The frame's edges, title bar included, as last seen on the display.
    QMargins knownFrame_;
    std::function<KeptInSight()> keptClear_;
    QPointer<QWidget> owner_;
    bool followsOwner_ = false;
    /// Until the drawing first changes after the window has stood beside its owner again.
    bool drawnAfterPicks_ = false;
    /// The command asked that what it draws leave the view alone.
    bool viewKept_ = false;
    std::optional<BesideView> besideView_;
    /// From place() to fillDisplay().
    bool beside_ = false;
    std::optional<QRect> setFrame_;
    bool settingFrame_ = false;
    /// The frame was set before the desktop had shown what its edges take, and is to be set again once it has.
    bool frameGuessed_ = false;
    std::optional<QRect> usersPlace_;
    std::function<void(const DrawingWindowPlace&)> keepUsersPlace_;
    QTimer* usersPlaceSettles_;
    bool placeAgainAsked_ = false;
    bool givenWay_ = false;
    QTimer* pointerWatch_;
    /// Where the pointer stood as the window last took a place: a window that comes to a pointer at rest is not
    /// given way to.
    QPoint pointerWhenPlaced_;
};

} // namespace torvik
