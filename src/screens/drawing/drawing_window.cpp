#include "screens/drawing/drawing_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "cad/drawing/point_entry.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/theme.h"
#include "screens/common/window_places.h"
#include "screens/drawing/drawing_canvas.h"

namespace torvik {
namespace {

constexpr double reachPixels = 8;
/// How long the user leaves the window where it was moved or sized before that place is kept.
constexpr int settledMilliseconds = 500;
/// Narrower than this, a window beside the detailing screen shows too little of the drawing.
constexpr int leastWidth = 400;
constexpr std::string_view idlePrompt = "Drag to pan, and turn the wheel to zoom.";

QToolButton* makeTool(const char* objectName, const QString& caption, Qt::Key key, bool isSwitch) {
    auto* tool = new QToolButton;
    tool->setObjectName(objectName);
    tool->setText(caption + " (" + QKeySequence(key).toString() + ")");
    tool->setShortcut(key);
    tool->setCheckable(isSwitch);
    tool->setFocusPolicy(Qt::NoFocus);
    return tool;
}

QString positionText(Point point) {
    return QString("%1, %2").arg(point.x, 0, 'f', 2).arg(point.y, 0, 'f', 2);
}

} // namespace

DrawingWindow::DrawingWindow()
    : canvas_(new DrawingCanvas), promptLine_(makePromptLabel("drawingPrompt")), entry_(new QLineEdit),
      position_(new QLabel), ortho_(makeTool("drawingOrtho", "Ortho", Qt::Key_F8, true)),
      snap_(makeTool("drawingSnap", "Snap to Ends", Qt::Key_F3, true)), usersPlaceSettles_(new QTimer(this)) {
    setObjectName("drawingWindow");
    // A window of its own, as a CAD program's is: the desktop stands it in front of the detailing screen or behind it,
    // as either is used.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    layOut();
    canvas_->onHover = [this](Point at) { hover(at); };
    canvas_->onPress = [this](Point at) { press(at); };
    canvas_->onRelease = [this](Point at) { release(at); };
    canvas_->onRightClick = [this] { cancelPick(); };
    canvas_->sizedByUser = [this] { return !standsWherePut(); };
    usersPlaceSettles_->setSingleShot(true);
    usersPlaceSettles_->setInterval(settledMilliseconds);
    connect(usersPlaceSettles_, &QTimer::timeout, this, [this] { handOnUsersPlace(); });
    DrawingWindow::showScene(nullptr, "");
}

DrawingWindow::~DrawingWindow() {
    if (usersPlaceSettles_->isActive()) handOnUsersPlace();
}

void DrawingWindow::handOnUsersPlace() {
    const QMargins shown = shownFrame();
    if (usersPlace_ && keepUsersPlace_) keepUsersPlace_({*usersPlace_, shown});
}

QMargins DrawingWindow::shownFrame() const {
    return shownEdges(*this).value_or(QMargins());
}

void DrawingWindow::layOut() {
    entry_->setObjectName("drawingEntry");
    entry_->setPlaceholderText("x,y  or  @dx,dy");
    entry_->setEnabled(false);
    position_->setObjectName("drawingPosition");
    position_->setAlignment(Qt::AlignCenter);
    position_->setMinimumWidth(fontMetrics().horizontalAdvance(positionText({-88888, -88888})));
    snap_->setChecked(true);
    QToolButton* extents = makeTool("drawingExtents", "Show All", Qt::Key_F5, false);
    connect(extents, &QToolButton::clicked, canvas_, &DrawingCanvas::zoomExtents);

    tools_ = new QWidget;
    auto* toolRow = new QHBoxLayout(tools_);
    toolRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{ortho_, snap_, extents}) toolRow->addWidget(widget);
    toolRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(canvas_, 1);
    for (QHBoxLayout*& row : rows_) column->addLayout(row = new QHBoxLayout);
    // The window may be as narrow as the room beside the detailing screen, where the lines under the drawing take
    // three rows: as narrow, it is no narrower.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    arrangeLines(true);
    setMinimumSize(column->minimumSize());
    resize(750, 560);
}

/// Wide, the position stands beside the prompt and the typed point beside the tools; narrow, the prompt has a row of
/// its own, the position goes beside the typed point, and the tools go under them.
void DrawingWindow::arrangeLines(bool narrow) {
    if (narrow == narrow_ && rows_[0]->count() > 0) return;
    narrow_ = narrow;
    for (QHBoxLayout* row : rows_) {
        while (row->count() > 0) delete row->takeAt(0);
    }
    rows_[0]->addWidget(promptLine_, 1);
    rows_[1]->addWidget(entry_, 1);
    rows_[narrow ? 1 : 0]->addWidget(position_);
    rows_[narrow ? 2 : 1]->addWidget(tools_);
}

bool DrawingWindow::fitsOneLineOfTools(int width) const {
    const QMargins margins = layout()->contentsMargins();
    const QFontMetrics metrics = entry_->fontMetrics();
    const int entryWanted = metrics.horizontalAdvance(entry_->placeholderText()) + 4 * metrics.averageCharWidth();
    const int wanted = entryWanted + rows_[1]->spacing() + tools_->sizeHint().width();
    return width >= margins.left() + wanted + margins.right();
}

void DrawingWindow::resizeEvent(QResizeEvent* event) {
    arrangeLines(!fitsOneLineOfTools(event->size().width()));
    QWidget::resizeEvent(event);
    noticeUsersPlace();
}

void DrawingWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    noticeUsersPlace();
}

bool DrawingWindow::standsWherePut() const {
    const std::optional<QRect> asked = frameAsked(*this);
    if (!asked) return false;
    if (frameSettling(*this)) return true;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return false;
    // Until the desktop has shown what the window's frame takes, the frame set is a guess.
    if (shownFrame().top() <= 0) return true;
    const QRect frame = torvik::shownFrame(*this);
    constexpr int slack = 2;
    const auto near = [](int a, int b) { return std::abs(a - b) <= slack; };
    return near(frame.left(), asked->left()) && near(frame.top(), asked->top()) &&
           near(frame.right(), asked->right()) && near(frame.bottom(), asked->bottom());
}

void DrawingWindow::noticeUsersPlace() {
    if (!frameAsked(*this) || !isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) ||
        standsWherePut())
        return;
    const QRect frame = torvik::shownFrame(*this);
    if (usersPlace_ == frame) return;
    usersPlace_ = frame;
    usersPlaceSettles_->start();
}

void DrawingWindow::keepUsersPlace(std::optional<DrawingWindowPlace> place,
                                   std::function<void(const DrawingWindowPlace&)> kept) {
    usersPlace_ = place ? std::optional(place->frame) : std::nullopt;
    keepUsersPlace_ = std::move(kept);
}

void DrawingWindow::belongTo(QWidget& owner) {
    owner_ = &owner;
}

// While a pick waits beside the detailing screen, as in a CAD program, a click on the screen's buttons or grid gives
// the command up, as Esc would give up each pick that it asks, and the click is taken once the command is over. The
// rest of what the user does at the screen meanwhile does nothing, as it would at a screen blocked by the pick.
bool DrawingWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((!watchingOwner_ && !clickGivenUpFor_) || !owner_ || !event->spontaneous() || !watched->isWindowType())
        return false;
    // The screen's own window, or one of a widget in it that has a window of its own.
    auto* window = static_cast<QWindow*>(watched);
    const QWindow* screen = owner_->window()->windowHandle();
    if (!screen || (window != screen && !screen->isAncestorOf(window))) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!clickGivenUpFor_) {
            const auto& press = static_cast<const QMouseEvent&>(*event);
            clickGivenUpFor_ =
                ScreenClick{window, press.position(), press.globalPosition(), press.button(), press.modifiers()};
            cancelPick();
        }
        return true;
    case QEvent::Close: event->ignore(); return true;
    case QEvent::MouseButtonRelease:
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
    if (!clickGivenUpFor_) return;
    if (aside_ || waiting_) {
        clickGivenUpFor_.reset();
        return;
    }
    // Once the screen has come back in front, and the program is idle: the click begins a command of its own.
    QMetaObject::invokeMethod(
        this,
        [this] {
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

void DrawingWindow::commandEnded() {
    // While the screen is still aside, the command goes on from a timer.
    if (aside_ || waiting_) return;
    canvas_->setHighlighted({});
    if (std::exchange(drawnAfterPicks_, false)) canvas_->stopGathering();
    if (std::exchange(viewKept_, false)) canvas_->forgetChanges();
}

void DrawingWindow::showScene(const Scene* scene, std::string_view title) {
    cancelPick();
    scene_ = scene;
    canvas_->setScene(scene);
    setWindowTitle(scene ? toQString(title) + " - Torvik Drawing" : "Torvik Drawing");
    prompt(idlePrompt);
}

void DrawingWindow::sceneChanged() {
    // The command has gone on from the entity that it asked for.
    if (!waiting_) canvas_->setHighlighted({});
    canvas_->sceneChanged();
    // What a command draws once its picks are over, after a question such as the view of a bar, is brought into view
    // when the command has drawn all of it.
    if (viewKept_ || !std::exchange(drawnAfterPicks_, false) || waiting_) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible()) canvas_->showGathered(true);
        },
        Qt::QueuedConnection);
}

void DrawingWindow::zoomWindow(const Box& window) {
    canvas_->zoomWindow(window);
    if (aside_) zoomedAside_ = true;
}

void DrawingWindow::setShown(bool shown) {
    setVisible(shown);
}

bool DrawingWindow::bringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    return true;
}

void DrawingWindow::holdView() {
    canvas_->holdView();
}

void DrawingWindow::place(int width) {
    if (std::exchange(placed_, true)) return;
    setFrame(*this, firstPlace(width));
}

QRect DrawingWindow::firstPlace(int width) const {
    const QRect room = screen()->availableGeometry();
    // Where the user can still take it by its title bar.
    const auto reachable = [&room, this](const QRect& place) {
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const QRect shown = QRect(place.topLeft(), QSize(place.width(), titleBar)).intersected(room);
        return shown.height() == titleBar && shown.width() >= std::min(place.width(), 100);
    };
    if (usersPlace_ && reachable(*usersPlace_)) return *usersPlace_;
    if (!owner_) return room;
    const QRect owner = frameAsked(*owner_->window()).value_or(torvik::shownFrame(*owner_->window()));
    return drawingWindowPlace(room, owner, width, std::max(leastWidth, minimumWidth()));
}

// What the command draws or changes meanwhile is gathered, to be shown once its picks are over.
void DrawingWindow::commandStarted() {
    aside_ = true;
    drawnAfterPicks_ = false;
    zoomedAside_ = false;
    canvas_->gatherChanges();
    if (!isVisible()) return;
    besideView_ = BesideView{canvas_->viewport().visibleBox(), canvas_->viewMoves(), canvas_->movesIntoSight()};
}

void DrawingWindow::commandShown() {
    aside_ = false;
    if (!isVisible()) return;
    // The picks are over, and with them the echo of the last one: nothing is asked here now. What was picked stays
    // shown picked while the command asks what to do with it.
    if (!waiting_) prompt(idlePrompt);
    const bool zoomed = std::exchange(zoomedAside_, false);
    showWhatWasDone(zoomed);
    // A command that keeps the view, or zoomed to what it placed, keeps it for what it draws from here on too.
    drawnAfterPicks_ = !std::exchange(viewKept_, false) && !zoomed;
}

/// All that the command drew or changed while the screen was aside. When it changed nothing, or asked to keep the
/// view, the view that stood beside the screen before, unless the user panned or zoomed: bringing the view to a point
/// typed out of sight was the command's doing, not the user's. A command that `zoomed` to what it placed, as a
/// callout is zoomed to for the pause, has shown it: that view stays, and is not fitted again once the pause is over.
void DrawingWindow::showWhatWasDone(bool zoomed) {
    const std::optional<BesideView> before = std::exchange(besideView_, std::nullopt);
    if (zoomed) {
        canvas_->forgetChanges();
        return;
    }
    // What the command drew is a speck or not by the view that the user had.
    if (viewKept_)
        canvas_->forgetChanges();
    else if (canvas_->showGathered(false, before ? std::optional(before->seen) : std::nullopt))
        return;
    if (!before) return;
    const int moves = canvas_->viewMoves() - before->moves;
    const int intoSight = canvas_->movesIntoSight() - before->movesIntoSight;
    if (moves == intoSight) canvas_->zoomWindow(before->seen);
}

void DrawingWindow::prompt(std::string_view text) {
    promptLine_->setText(toQString(text));
}

std::optional<Point> DrawingWindow::pickPoint(const PointRequest& request) {
    const bool usersOrtho = ortho_->isChecked();
    if (request.ortho) ortho_->setChecked(true);
    const Pick pick = waitFor(
        {.asking = Asking::Point, .base = request.base, .ghost = request.ghost, .straightened = request.straightened},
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

void DrawingWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        cancelPick();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        enter();
    else
        QWidget::keyPressEvent(event);
}

void DrawingWindow::closeEvent(QCloseEvent*) {
    cancelPick();
}

DrawingWindow::Pick DrawingWindow::waitFor(Pick pick, std::string_view text) {
    if (!scene_ || waiting_ || clickGivenUpFor_) return {};
    const QPointer<QWidget> cameFrom = frontWindow();
    pick_ = std::move(pick);
    ++picksAsked_;
    prompt(text);
    entry_->setEnabled(true);
    // What the command picked stays shown picked through the points that it asks next, until it goes on.
    if (pick_.asking != Asking::Point) canvas_->setHighlighted({});
    canvas_->setPicking(true);
    setModal(true);
    bringToFront();
    entry_->setFocus();
    beginPickAt(*this);
    // In a drawing with nothing in it yet, a point that runs from no other is picked about the origin, in a view
    // where what the pick places can be seen.
    if (pick_.asking == Asking::Point && !pick_.base && scene_->figures().empty()) {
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

    setModal(false);
    canvas_->setPicking(false);
    entry_->clear();
    prompt(idlePrompt);
    // A dialog that asked for the pick comes back in front; the screen gets the keyboard back, and the drawing stays
    // in front of it until the command is over.
    if (cameFrom && cameFrom->isVisible()) {
        if (cameFrom != (owner_ ? owner_->window() : nullptr)) cameFrom->raise();
        cameFrom->activateWindow();
        if (cameFrom == (owner_ ? owner_->window() : nullptr)) raise();
    }
    return std::exchange(pick_, {});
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
    Qt::WindowModality wanted = Qt::NonModal;
    if (modal && othersShown)
        wanted = Qt::ApplicationModal;
    else if (watchingOwner_)
        wanted = Qt::WindowModal;
    if (windowModality() == wanted) return;
    const bool shown = isVisible();
    hideInPlace(*this);
    setWindowModality(wanted);
    // Window-modal with no window under it, it blocks none.
    if (wanted == Qt::WindowModal && windowHandle()) windowHandle()->setTransientParent(nullptr);
    setVisible(shown);
}

/// The entry takes nothing more once the pick is made: keys that come before the wait ends would give it a second
/// point in the place of the one picked, and be lost to the next pick.
void DrawingWindow::finishPick() {
    pick_.asking = Asking::Nothing;
    entry_->setEnabled(false);
    endStepOf(*this);
    if (waiting_) waiting_->quit();
}

void DrawingWindow::hover(Point at) {
    PickMarks marks;
    if (pick_.asking == Asking::Point) {
        marks.snappedEnd = snappedEnd(at);
        at = aimedAt(at, marks.snappedEnd);
        if (pick_.base) marks.rubberBand = Segment{*pick_.base, at};
        if (pick_.ghost) marks.ghost = ghostAt(*pick_.ghost, at);
    }
    if (pick_.asking == Asking::Selection && pick_.base) marks.window = Box::around(*pick_.base, at);
    if (pick_.asking != Asking::Nothing) canvas_->setMarks(marks);
    position_->setText(positionText(at));
}

void DrawingWindow::hoverAtCursor() {
    if (const QPoint cursor = canvas_->mapFromGlobal(QCursor::pos()); canvas_->rect().contains(cursor))
        hover(canvas_->viewport().toDrawing(cursor));
}

void DrawingWindow::press(Point at) {
    if (pick_.asking == Asking::Nothing) return;
    const auto entity = entityNear(*scene_, at, reach(), pick_.wanted);
    if (pick_.asking != Asking::Selection) {
        pick_.point = pick_.asking == Asking::Point ? aimedAt(at) : at;
        if (entity) pick_.entities = {*entity};
        finishPick();
    } else if (pick_.base) {
        closeSelectionWindow(at);
    } else if (entity) {
        addToSelection({*entity});
    } else {
        pick_.base = at;
    }
}

/// A window can be dragged open as well as given by two clicks.
void DrawingWindow::release(Point at) {
    if (pick_.asking == Asking::Selection && pick_.base && distance(*pick_.base, at) > reach())
        closeSelectionWindow(at);
}

void DrawingWindow::enter() {
    if (entry_->isEnabled() && !entry_->text().isEmpty()) {
        if (!takeTypedPoint()) {
            QApplication::beep();
            entry_->selectAll();
            return;
        }
        // A selection goes on until Enter is pressed with nothing typed.
        if (pick_.asking == Asking::Selection) return;
    }
    finishPick();
}

// Ortho and the snap to ends aim the mouse: a typed point is taken as it is typed. What the pick runs from stays in
// view with it, the base of the rubber band, and so does what it places there: its ghost, laid where the point puts
// it.
bool DrawingWindow::takeTypedPoint() {
    const auto typed = parseTypedPoint(fromQString(entry_->text()), pick_.base.value_or(Point{}));
    if (!typed) return false;
    const std::optional<Point> from = pick_.base;
    Box placed;
    if (pick_.ghost)
        for (const Figure& figure : ghostAt(*pick_.ghost, *typed)) placed.add(figure.inked);
    if (pick_.asking == Asking::Selection) {
        // A corner of a window, or an entity there, as a click there would be.
        press(*typed);
        entry_->clear();
        canvas_->bringIntoSight(*typed, from, placed);
        hoverAtCursor();
        return true;
    }
    if (pick_.asking == Asking::Entity) {
        const auto entity = entityNear(*scene_, *typed, reach(), pick_.wanted);
        if (!entity) return false;
        pick_.entities = {*entity};
    }
    pick_.point = typed;
    canvas_->bringIntoSight(*typed, from, placed);
    return true;
}

void DrawingWindow::addToSelection(const std::vector<Handle>& handles) {
    std::unordered_set<Handle> selected(pick_.entities.begin(), pick_.entities.end());
    for (const Handle& handle : handles)
        if (selected.insert(handle).second) pick_.entities.push_back(handle);
    canvas_->setHighlighted(std::move(selected));
    prompt(std::to_string(pick_.entities.size()) + " selected. Select more, or press Enter.");
}

void DrawingWindow::closeSelectionWindow(Point corner) {
    addToSelection(entitiesInWindow(*scene_, Box::around(pick_.base.value_or(corner), corner), WindowMeasure::Ink));
    pick_.base.reset();
    canvas_->setMarks({});
}

double DrawingWindow::reach() const {
    return reachPixels / canvas_->viewport().pixelsPerUnit;
}

std::optional<Point> DrawingWindow::snappedEnd(Point at) const {
    return snap_->isChecked() ? endPointNear(*scene_, at, reach()) : std::nullopt;
}

/// An end point in reach wins over ortho, and ortho over the straightening of a leader.
Point DrawingWindow::aimedAt(Point at) const {
    return aimedAt(at, snappedEnd(at));
}

Point DrawingWindow::aimedAt(Point at, std::optional<Point> snapped) const {
    if (snapped) return *snapped;
    if (!pick_.base) return at;
    if (ortho_->isChecked()) return orthogonalTo(*pick_.base, at);
    return pick_.straightened ? straightenedFrom(*pick_.base, at) : at;
}

} // namespace torvik
