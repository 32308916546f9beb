#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "cad/drawing/drawing_view.h"
#include "screens/common/users_place.h"

class QEventLoop;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace torvik {

class DrawingCanvas;
class HintLine;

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
    /// The first time, the window goes where the user last left it, or else to its own place beside its owner, at
    /// most `width` wide (see drawingWindowPlace). From then on it stays where it is: it moves only when the user
    /// moves it, or for the small layout.
    void place(int width) override;
    /// The program is to move and size the window, as for the small layout: what the drawing shows now stays in view,
    /// about the same middle, zoomed out only as far as a smaller window needs. Sized back before the view is touched,
    /// it shows the view as it was.
    void holdView();
    /// A command of the detailing screen begins: what it draws or changes is gathered, to be shown when it is over.
    void commandStarted();
    /// The command's picks are over: what it drew or changed is brought into view. False when there was nothing to
    /// show: the command drew, changed and zoomed to nothing, or kept the view.
    bool commandShown();
    /// The window draws for `owner`, the detailing screen: its own place is the room that the owner leaves, or where
    /// there is too little, over the owner's left part, clear of its `lowerControls`, the rows of buttons along its
    /// bottom.
    void belongTo(QWidget& owner, std::function<QWidget*()> lowerControls = {});
    /// The detailing screen's command is over: what changes in the drawing from now on leaves the view alone.
    void commandEnded();
    /// The window stands exactly where the user last moved and sized it, `place` to begin with, where it lies whole on
    /// the display. Each new such place is handed to `kept`, once the user has left it there a moment.
    UsersPlace& keepUsersPlace(std::optional<QRect> place, UsersPlace::Kept kept);
    /// Hands on at once a place that the user has not yet left there a moment, for a run that ends without its
    /// windows being destroyed.
    void handOnPendingPlace();
    /// From commandStarted() to commandShown().
    bool aside() const { return aside_; }
    /// How many picks have been asked of the user so far.
    int picksAsked() const { return picksAsked_; }
    /// The user clicked the detailing screen, or brought it in front by its title bar, while a pick waited: the
    /// command is given up, as Esc gives up a pick, and asks for nothing more.
    bool picksGivenUp() const { return picksGivenUp_; }
    /// Every command of the screen is over: the click that gave the last one up is taken now, where it was made.
    void commandsOver();

    void prompt(std::string_view text) override;
    std::optional<Point> pickPoint(const PointRequest& request) override;
    std::optional<PickedEntity> pickEntity(std::string_view text, const EntityTest& wanted) override;
    std::vector<Handle> select() override;
    void cancelPick() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Asking { Nothing, Point, Entity, Selection };

    /// What the prompt line says while nothing is asked.
    static constexpr std::string_view idlePrompt = "Drag to pan, wheel to zoom; Esc brings the screen back.";

    /// The pick in progress, and what the user has given so far.
    struct Pick {
        Asking asking = Asking::Nothing;
        std::optional<Point> base{}; ///< Of the rubber band, or the first corner of a selection window.
        std::optional<Point> point{};
        std::vector<Handle> entities{};
        std::optional<Ghost> ghost{};
        bool straightened = false;
        EntityTest wanted{};
        bool ghostStays = false;
    };

    /// A click of the user's on the detailing screen, as the window system gave it.
    struct ScreenClick {
        QPointer<QWindow> window;
        QPointF at;
        QPointF global;
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers modifiers;
    };

    /// The view as the command began.
    struct BesideView {
        Box seen;
        int moves = 0;
        int movesIntoSight = 0;
    };

    void layOut();
    /// True when it showed what the command did.
    bool showWhatWasDone(bool zoomed);
    /// Where the detailing screen, in front, leaves the canvas in sight; in the canvas's pixels.
    QRect partInSight() const;
    /// Where the window goes the first time. Frames, title bars included.
    QRect firstPlace(int width) const;
    void arrangeLines(bool narrow);
    bool fitsOneLineOfTools(int width) const;
    Pick waitFor(Pick pick, std::string_view text);
    /// What the prompt line says while a pick waits: what it asks, and under it the way back.
    QString pickHint(std::string_view asked) const;
    void setModal(bool modal);
    /// Gives the window the modality that the pick asks, or none, once the desktop lets it be hidden and shown again.
    void applyModality();
    /// The window shown by the program, or the desktop's word that it is on the display or off it.
    void noteDesktopShowing(const QEvent& event);
    void finishPick();
    void givePicksUp();

    static QString positionText(Point point);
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
    HintLine* promptLine_;
    QLineEdit* entry_;
    QLabel* position_;
    QToolButton* ortho_;
    QToolButton* snap_;
    QWidget* tools_ = nullptr;
    std::array<QHBoxLayout*, 3> rows_{};
    bool narrow_ = false;
    /// The window has had its first place.
    bool placed_ = false;
    QPointer<QWidget> owner_;
    std::function<QWidget*()> ownersControls_;
    /// Until the drawing first changes after the command's picks are over.
    bool drawnAfterPicks_ = false;
    /// The command asked that what it draws leave the view alone.
    bool viewKept_ = false;
    /// The command zoomed the view while the screen was aside.
    bool zoomedAside_ = false;
    std::optional<BesideView> besideView_;
    /// From commandStarted() to commandShown().
    bool aside_ = false;
    /// The drawing has held something since it was shown: emptied since, as a callout erases what it replaces before
    /// it is placed, it is not a new drawing to the user.
    bool heldSomething_ = false;
    int picksAsked_ = 0;
    /// A pick waits beside the detailing screen alone: the screen's clicks are looked at, not blocked.
    bool watchingOwner_ = false;
    /// What the pick in progress, or none, asks of the window.
    Qt::WindowModality modalityWanted_ = Qt::NonModal;
    /// Shown by the program, and not yet by the desktop: hidden again now, it could be lost.
    bool awaitingDesktop_ = false;
    /// Since it was shown, the desktop has said that the window is off the display, or it was then: the desktop's next
    /// word that it is on it answers that showing.
    bool offDisplaySinceShown_ = false;
    /// The drawing has had the keyboard while the pick waits: the screen's taking it from then on is the user's doing.
    bool pickHadKeyboard_ = false;
    /// From the click or the title bar that gave the command up until its commands are over: each pick that it asks
    /// gives nothing.
    bool picksGivenUp_ = false;
    /// The first click on the screen since the picks were given up, to be taken once the command is over.
    std::optional<ScreenClick> clickGivenUpFor_;
    /// The window system's time of a click on the screen that waits for the keys typed before it, which were on their
    /// way in to a pick: it is known by it when it comes again.
    std::optional<quint32> pressWaiting_;
    /// The window system's time of the newest press seen, and of the newest before the pick began: what was pressed
    /// before the pick, such as the double click that began the command, arrives late under load and must not end it.
    quint64 newestPress_ = 0;
    quint64 pressedBeforePick_ = 0;
    std::unique_ptr<UsersPlace> usersPlace_;
};

} // namespace torvik
