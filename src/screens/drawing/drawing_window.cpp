#include "screens/drawing/drawing_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "cad/drawing/point_entry.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/theme.h"
#include "screens/drawing/drawing_canvas.h"

namespace torvik {
namespace {

constexpr double reachPixels = 8;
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
      snap_(makeTool("drawingSnap", "Snap to Ends", Qt::Key_F3, true)) {
    setObjectName("drawingWindow");
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    layOut();
    canvas_->onHover = [this](Point at) { hover(at); };
    canvas_->onPress = [this](Point at) { press(at); };
    canvas_->onRelease = [this](Point at) { release(at); };
    canvas_->onRightClick = [this] { cancelPick(); };
    DrawingWindow::showScene(nullptr, "");
}

void DrawingWindow::layOut() {
    promptLine_->setTextFormat(Qt::PlainText);
    entry_->setObjectName("drawingEntry");
    entry_->setPlaceholderText("x,y  or  @dx,dy");
    entry_->setEnabled(false);
    position_->setObjectName("drawingPosition");
    position_->setAlignment(Qt::AlignCenter);
    position_->setMinimumWidth(fontMetrics().horizontalAdvance(positionText({-88888, -88888})));
    snap_->setChecked(true);
    QToolButton* extents = makeTool("drawingExtents", "Show All", Qt::Key_F5, false);
    connect(extents, &QToolButton::clicked, canvas_, &DrawingCanvas::zoomExtents);

    // The position goes beside the prompt rather than among the tools, so that the window fits the room beside the
    // grid's typing columns on a small display.
    auto* status = new QHBoxLayout;
    status->addWidget(promptLine_, 1);
    status->addWidget(position_);
    auto* tools = new QHBoxLayout;
    tools->addWidget(entry_, 1);
    for (QWidget* widget : std::initializer_list<QWidget*>{ortho_, snap_, extents}) tools->addWidget(widget);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(canvas_, 1);
    column->addLayout(status);
    column->addLayout(tools);
    resize(750, 560);
}

void DrawingWindow::showScene(const Scene* scene, std::string_view title) {
    cancelPick();
    scene_ = scene;
    canvas_->setScene(scene);
    setWindowTitle(scene ? toQString(title) + " - Torvik Drawing" : "Torvik Drawing");
    prompt(idlePrompt);
}

void DrawingWindow::sceneChanged() {
    canvas_->sceneChanged();
}

void DrawingWindow::zoomWindow(const Box& window) {
    canvas_->zoomWindow(window);
}

bool DrawingWindow::bringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    return true;
}

QRect drawingWindowPlace(const QRect& room, const QRect& keptClear, int width) {
    const auto wide = [width](const QRect& free) {
        return QRect(free.topLeft(), QSize(std::min(width, free.width()), free.height()));
    };
    const QRect usual = wide(room);
    const QRect clear = keptClear.intersected(room);
    if (clear.isEmpty() || !usual.intersects(clear)) return usual;

    const QRect sides[] = {
        QRect(QPoint(room.left(), room.top()), QPoint(clear.left() - 1, room.bottom())),
        QRect(QPoint(clear.right() + 1, room.top()), room.bottomRight()),
        QRect(room.topLeft(), QPoint(room.right(), clear.top() - 1)),
        QRect(QPoint(room.left(), clear.bottom() + 1), room.bottomRight()),
    };
    // A room too small shows next to nothing of the drawing, which then goes over the columns at the top left.
    constexpr QSize smallest(240, 180);
    QRect best;
    for (const QRect& side : sides) {
        const QRect placed = wide(side);
        if (placed.width() < smallest.width() || placed.height() < smallest.height()) continue;
        if (best.isEmpty() || placed.width() * placed.height() > best.width() * best.height()) best = placed;
    }
    return best.isEmpty() ? usual : best;
}

void DrawingWindow::place(int width) {
    setWindowState(Qt::WindowNoState);
    const QRect room = screen()->availableGeometry();
    QRect frame = drawingWindowPlace(room, typingColumns_ ? typingColumns_() : QRect(), width);
    // Narrower than its tools, the window would reach past the display's edge.
    if (const int least = std::min(minimumSizeHint().width(), room.width()); frame.width() < least)
        frame = {std::min(frame.left(), room.right() + 1 - least), frame.top(), least, frame.height()};
    // A window that has only just been shown has no frame yet, and move() would put its title off the display.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    setGeometry(frame.left(), frame.top() + titleBar, frame.width(), frame.height() - 2 * titleBar);
}

void DrawingWindow::prompt(std::string_view text) {
    promptLine_->setText(toQString(text));
}

std::optional<Point> DrawingWindow::pickPoint(const PointRequest& request) {
    const bool usersOrtho = ortho_->isChecked();
    if (request.ortho) ortho_->setChecked(true);
    const Pick pick = waitFor({Asking::Point, request.base}, request.prompt);
    if (request.ortho) ortho_->setChecked(usersOrtho);
    return pick.point;
}

std::optional<PickedEntity> DrawingWindow::pickEntity(std::string_view text) {
    const Pick pick = waitFor({Asking::Entity}, text);
    if (pick.entities.empty() || !pick.point) return std::nullopt;
    return PickedEntity{pick.entities.front(), *pick.point};
}

std::vector<Handle> DrawingWindow::select() {
    return waitFor({Asking::Selection}, "Select objects by click or window, then press Enter.").entities;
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
    if (!scene_ || waiting_) return {};
    const QPointer<QWidget> cameFrom = frontWindow();
    pick_ = std::move(pick);
    prompt(text);
    entry_->setEnabled(pick_.asking == Asking::Point);
    canvas_->setPicking(true);
    setModal(true);
    bringToFront();
    (entry_->isEnabled() ? static_cast<QWidget*>(entry_) : this)->setFocus();

    QEventLoop loop;
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;

    setModal(false);
    canvas_->setPicking(false);
    canvas_->setHighlighted({});
    entry_->clear();
    entry_->setEnabled(false);
    prompt(idlePrompt);
    if (cameFrom && cameFrom->isVisible()) {
        cameFrom->raise();
        cameFrom->activateWindow();
    }
    return std::exchange(pick_, {});
}

/// While the user picks, no other window takes input, and a dialog that asked for the pick does not block this one.
/// Qt changes a window's modality only when it is shown anew.
void DrawingWindow::setModal(bool modal) {
    const bool othersShown = std::ranges::any_of(
        QApplication::topLevelWidgets(), [this](const QWidget* other) { return other != this && other->isVisible(); });
    if (isModal() == (modal && othersShown)) return;
    const bool shown = isVisible();
    hideInPlace(*this);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    setVisible(shown);
}

void DrawingWindow::finishPick() {
    pick_.asking = Asking::Nothing;
    if (waiting_) waiting_->quit();
}

void DrawingWindow::hover(Point at) {
    PickMarks marks;
    if (pick_.asking == Asking::Point) {
        marks.snappedEnd = snappedEnd(at);
        at = aimedAt(at);
        if (pick_.base) marks.rubberBand = Segment{*pick_.base, at};
    }
    if (pick_.asking == Asking::Selection && pick_.base) marks.window = Box::around(*pick_.base, at);
    if (pick_.asking != Asking::Nothing) canvas_->setMarks(marks);
    position_->setText(positionText(at));
}

void DrawingWindow::press(Point at) {
    if (pick_.asking == Asking::Nothing) return;
    const auto entity = entityNear(*scene_, at, reach());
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
    if (pick_.asking == Asking::Point && !entry_->text().isEmpty()) {
        pick_.point = parseTypedPoint(fromQString(entry_->text()), pick_.base.value_or(Point{}));
        if (!pick_.point) {
            QApplication::beep();
            entry_->selectAll();
            return;
        }
    }
    finishPick();
}

void DrawingWindow::addToSelection(const std::vector<Handle>& handles) {
    std::unordered_set<Handle> selected(pick_.entities.begin(), pick_.entities.end());
    for (const Handle& handle : handles)
        if (selected.insert(handle).second) pick_.entities.push_back(handle);
    canvas_->setHighlighted(std::move(selected));
    prompt(std::to_string(pick_.entities.size()) + " selected. Select more, or press Enter.");
}

void DrawingWindow::closeSelectionWindow(Point corner) {
    addToSelection(entitiesInWindow(*scene_, Box::around(pick_.base.value_or(corner), corner)));
    pick_.base.reset();
    canvas_->setMarks({});
}

double DrawingWindow::reach() const {
    return reachPixels / canvas_->viewport().pixelsPerUnit;
}

std::optional<Point> DrawingWindow::snappedEnd(Point at) const {
    return snap_->isChecked() ? endPointNear(*scene_, at, reach()) : std::nullopt;
}

/// An end point in reach wins over ortho.
Point DrawingWindow::aimedAt(Point at) const {
    return snappedEnd(at).value_or(pick_.base && ortho_->isChecked() ? orthogonalTo(*pick_.base, at) : at);
}

} // namespace torvik
