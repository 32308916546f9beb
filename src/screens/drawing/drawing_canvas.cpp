#include "screens/drawing/drawing_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "screens/common/theme.h"
#include "screens/drawing/figure_painter.h"

namespace torvik {
namespace {

constexpr int restMilliseconds = 90;
constexpr double deltaPerWheelStep = 120;
constexpr double zoomPerWheelStep = 1.25;
constexpr double snapMarkPixels = 6;
/// Above this many figures in view, smooth edges cost more than they give.
constexpr int mostFiguresSmoothed = 5000;
/// How far the strokes of a figure, the highlight's and smoothing's included, can reach beyond its box.
constexpr double strokeReachPixels = 4;

bool showsNothing(const PickMarks& marks) {
    return !marks.rubberBand && !marks.window && !marks.snappedEnd && marks.ghost.empty();
}

} // namespace

DrawingCanvas::DrawingCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("drawingCanvas");
    setMinimumSize(240, 160);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    restTimer_.setSingleShot(true);
    restTimer_.setInterval(restMilliseconds);
    connect(&restTimer_, &QTimer::timeout, this, &DrawingCanvas::comeToRest);
    showCursor();
}

void DrawingCanvas::setScene(const Scene* scene) {
    scene_ = scene;
    if (scene_) scene_->takeChangedArea();
    unpainted_ = Box{};
    changedSinceLook_ = {};
    gathered_.reset();
    // As the drawing opens, beside the screen.
    showInSight(extentsWindow());
}

void DrawingCanvas::takeChanges() {
    if (!scene_) return;
    const std::optional<ChangedArea> changed = scene_->takeChangedArea();
    if (!changed) {
        unpainted_.reset();
        changedSinceLook_ = extentsOf(*scene_);
        if (gathered_) gathered_ = changedSinceLook_;
        return;
    }
    if (unpainted_) unpainted_->add(changed->painted);
    // What is seen is fitted by its ink, as Show All fits it.
    changedSinceLook_.add(changed->inked);
    if (gathered_) gathered_->add(changed->inked);
    drawnSinceGathering_.add(changed->drawn);
}

void DrawingCanvas::gatherChanges() {
    takeChanges();
    gathered_ = Box{};
    drawnSinceGathering_ = {};
    changedSinceLook_ = {};
}

void DrawingCanvas::forgetChanges() {
    takeChanges();
    changedSinceLook_ = {};
    gathered_.reset();
}

void DrawingCanvas::keepScale() {
    fitted_.reset();
}

void DrawingCanvas::holdView() {
    if (viewport_.size.isEmpty()) return;
    if (!held_) held_ = viewport_;
    fitted_.reset();
}

bool DrawingCanvas::showGathered(bool stopGathering, const std::optional<Box>& seen) {
    takeChanges();
    const Box changed = std::exchange(changedSinceLook_, {});
    if (gathered_) gathered_->add(changed);
    const Box shown = gathered_.value_or(changed);
    if (stopGathering) gathered_.reset();
    if (!scene_ || shown.empty() || viewport_.size.isEmpty()) return false;
    showInSight(viewport_.framing(shown, seen));
    return true;
}

void DrawingCanvas::bringIntoSight(Point point, std::optional<Point> from, const Box& placed) {
    if (viewport_.size.isEmpty() || viewport_.visibleBox().contains(Box::around(point, point))) return;
    Box wanted = Box::around(point, point);
    if (from) wanted.add(*from);
    wanted.add(placed);
    takeChanges();
    if (gathered_) wanted.add(drawnSinceGathering_);
    viewport_.takeIn(wanted);
    ++movesIntoSight_;
    viewMoved();
}

void DrawingCanvas::showPlaced(const Box& placed, Point about) {
    if (!viewport_.size.isEmpty()) zoomWindow(viewport_.seeing(placed, about));
}

void DrawingCanvas::sceneChanged() {
    sceneMayHaveChanged_ = true;
    // Where the scene changed is known only once the change is made, as the work at hand ends.
    if (std::exchange(changesPosted_, true)) return;
    QMetaObject::invokeMethod(this, &DrawingCanvas::showChanges, Qt::QueuedConnection);
}

// Only the part of the window that changed is shown again: in a window as large as the display, showing the whole
// picture for each callout drawn again costs more than painting the callout.
void DrawingCanvas::showChanges() {
    changesPosted_ = false;
    if (!sceneMayHaveChanged_) return; // a paint has taken the changes already
    if (pictureIsStale_ || !scene_ || !isVisible()) return update();
    sceneMayHaveChanged_ = false;
    takeChanges();
    const std::optional<QRect> repainted = unpainted_ ? repaintArea(*unpainted_) : std::nullopt;
    unpainted_ = Box{};
    if (!repainted) return repaintAll();
    if (!repainted->isEmpty()) update(*repainted);
}

void DrawingCanvas::repaintAll() {
    pictureIsStale_ = true;
    update();
}

// A picture painted since the view last moved already shows it as it rests: a drawing of tens of thousands of
// entities is not painted twice over when its window is sized as it opens.
void DrawingCanvas::comeToRest() {
    if (pictured_ != viewport_ || picture_.size() != size() * devicePixelRatio()) repaintAll();
}

void DrawingCanvas::zoomWindow(const Box& window) {
    zoomTo(window, false);
}

void DrawingCanvas::showInSight(const Box& window) {
    zoomTo(window, true);
}

void DrawingCanvas::zoomTo(const Box& window, bool inSight) {
    held_.reset();
    fitted_ = window;
    fittedInSight_ = inSight;
    fitView();
    repaintAll();
}

void DrawingCanvas::fitView() {
    if (!fitted_ || viewport_.size.isEmpty()) return;
    const QRectF whole(QPointF(0, 0), viewport_.size);
    const QRectF part = fittedInSight_ && partInSight ? QRectF(partInSight()) & whole : QRectF();
    viewport_.fit(*fitted_, part.isEmpty() ? whole : part);
}

Box DrawingCanvas::extentsWindow() const {
    const Box extents = scene_ ? extentsOf(*scene_) : Box{};
    const Box blankSheet{0, 0, 1200, 900};
    const Box box = extents.empty() ? blankSheet : extents;
    return box.grown(std::max(box.width(), box.height()) / 25);
}

void DrawingCanvas::zoomExtents() {
    zoomWindow(extentsWindow());
}

void DrawingCanvas::setPicking(bool picking) {
    picking_ = picking;
    setMarks({});
    showCursor();
}

// Each change to the scene clears the marks: where none were shown, the window has nothing to show again.
void DrawingCanvas::setMarks(PickMarks marks) {
    const bool unchanged = showsNothing(marks_) && showsNothing(marks);
    marks_ = std::move(marks);
    if (!unchanged) update();
}

void DrawingCanvas::setHighlighted(std::unordered_set<Handle> handles) {
    if (handles == highlighted_) return;
    highlighted_ = std::move(handles);
    repaintAll();
}

void DrawingCanvas::paintEvent(QPaintEvent*) {
    if (std::exchange(sceneMayHaveChanged_, false) && !pictureIsStale_ && scene_) {
        takeChanges();
        pictureIsStale_ = !unpainted_ || !repaintArea(*unpainted_);
        unpainted_ = Box{};
    }
    if (pictureIsStale_) paintPicture();
    QPainter painter(this);
    painter.fillRect(rect(), colors::drawingGround);
    painter.setTransform(pictured_.to(viewport_));
    painter.drawPixmap(0, 0, picture_);
    painter.resetTransform();
    paintMarks(painter);
}

/// What was zoomed to stays in view; otherwise the view keeps its middle and, as far as it can, its scale. A held view
/// is sized afresh each time, so that the steps by which the window reaches its size zoom out no further than the last.
void DrawingCanvas::resizeEvent(QResizeEvent*) {
    if (held_ && sizedByUser && sizedByUser()) held_.reset();
    if (held_) {
        viewport_ = *held_;
        viewport_.resize(size());
    } else {
        viewport_.resize(size());
        fitView();
    }
    restTimer_.start();
}

void DrawingCanvas::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / deltaPerWheelStep;
    viewport_.zoom(std::pow(zoomPerWheelStep, steps), event->position());
    viewMoved();
}

void DrawingCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        onRightClick();
    } else if (event->button() == Qt::LeftButton && picking_) {
        onPress(viewport_.toDrawing(event->position()));
    } else {
        grabbedAt_ = event->position();
        showCursor();
    }
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (grabbedAt_ && event->buttons() != Qt::NoButton) {
        viewport_.pan(event->position() - *grabbedAt_);
        grabbedAt_ = event->position();
        viewMoved();
    }
    onHover(viewport_.toDrawing(event->position()));
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!grabbedAt_ && event->button() == Qt::LeftButton) onRelease(viewport_.toDrawing(event->position()));
    grabbedAt_.reset();
    showCursor();
}

void DrawingCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        zoomExtents();
    else
        mousePressEvent(event);
}

void DrawingCanvas::viewMoved() {
    fitted_.reset();
    held_.reset();
    ++viewMoves_;
    restTimer_.start();
    update();
}

void DrawingCanvas::paintPicture() {
    pictureIsStale_ = false;
    sceneMayHaveChanged_ = false;
    pictured_ = viewport_;
    picture_ = QPixmap(size() * devicePixelRatio());
    picture_.setDevicePixelRatio(devicePixelRatio());
    picture_.fill(colors::drawingGround);
    QPainter painter(&picture_);
    if (!scene_) {
        painter.setPen(colors::disabledText);
        painter.drawText(rect(), Qt::AlignCenter, "No drawing is open");
        return;
    }
    takeChanges();
    unpainted_ = Box{};
    const std::vector<const Figure*> figures = figuresInView(pictureSmoothed_);
    painter.setRenderHint(QPainter::Antialiasing, pictureSmoothed_);
    paintFigures(painter, figures);
}

// Within the part painted again, the figures that reach into it are painted in the same order, and smoothed or not,
// as when the whole is painted: so the picture is the same as one painted whole.
std::optional<QRect> DrawingCanvas::repaintArea(const Box& area) {
    if (area.empty()) return QRect();
    if (pictured_ != viewport_ || picture_.size() != size() * devicePixelRatio()) return std::nullopt;
    const double grow = strokeReachPixels;

    const double ratio = picture_.devicePixelRatio();
    const QRectF pixels =
        QRectF(viewport_.toScreen({area.left, area.top}), viewport_.toScreen({area.right, area.bottom}))
            .adjusted(-grow, -grow, grow, grow);
    // Whole pixels of the picture, so that nothing is painted half over the old.
    const QRect devicePixels =
        QRectF(pixels.topLeft() * ratio, pixels.bottomRight() * ratio).toAlignedRect() & picture_.rect();
    const QRectF repainted(QPointF(devicePixels.topLeft()) / ratio, QSizeF(devicePixels.size()) / ratio);
    const Box reach =
        Box::around(viewport_.toDrawing(repainted.topLeft()), viewport_.toDrawing(repainted.bottomRight()))
            .grown(grow / viewport_.pixelsPerUnit);

    // One look at each figure, since a drawing holds tens of thousands: all those in view are counted, as
    // figuresInView counts them, and of them those that reach into the part are kept in the same order.
    const Box visible = viewport_.visibleBox();
    std::vector<const Figure*> figures;
    std::vector<const Figure*> above;
    std::ptrdiff_t inView = 0;
    for (const Figure* figure : scene_->figures()) {
        if (!visible.touches(figure->inked)) continue;
        ++inView;
        if (reach.touches(inkedBox(*figure))) (figure->backdrop ? figures : above).push_back(figure);
    }
    const bool smoothed = inView <= mostFiguresSmoothed;
    if (smoothed != pictureSmoothed_) return std::nullopt;
    if (devicePixels.isEmpty()) return QRect();
    figures.insert(figures.end(), above.begin(), above.end());

    QPainter painter(&picture_);
    painter.setClipRect(repainted);
    painter.fillRect(repainted, colors::drawingGround);
    painter.setRenderHint(QPainter::Antialiasing, smoothed);
    paintFigures(painter, figures);
    // The picture stands where the window is, since it shows the view.
    return repainted.toAlignedRect();
}

std::vector<const Figure*> DrawingCanvas::figuresInView(bool& smoothed) const {
    std::vector<const Figure*> figures = scene_->figures();
    std::erase_if(figures,
                  [visible = viewport_.visibleBox()](const Figure* figure) { return !visible.touches(figure->inked); });
    std::stable_partition(figures.begin(), figures.end(), std::mem_fn(&Figure::backdrop));
    smoothed = std::ssize(figures) <= mostFiguresSmoothed;
    return figures;
}

void DrawingCanvas::paintFigures(QPainter& painter, std::span<const Figure* const> figures) const {
    FigurePainter plain(painter, viewport_);
    for (const Figure* figure : figures) plain.paint(*figure);
    FigurePainter highlighting(painter, viewport_, colors::rust);
    for (const Figure* figure : figures)
        if (highlighted_.contains(figure->handle)) highlighting.paint(*figure);
}

void DrawingCanvas::paintMarks(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    if (!marks_.ghost.empty()) {
        FigurePainter ghost(painter, viewport_, QColor(colors::ghost));
        for (const Figure& figure : marks_.ghost) ghost.paint(figure);
    }
    painter.setPen(QPen(QColor(colors::rust), 0));
    if (marks_.rubberBand)
        painter.drawLine(viewport_.toScreen(marks_.rubberBand->start), viewport_.toScreen(marks_.rubberBand->end));
    if (const auto& window = marks_.window)
        painter.drawRect(QRectF(viewport_.toScreen({window->left, window->top}),
                                viewport_.toScreen({window->right, window->bottom})));
    if (marks_.snappedEnd) {
        const QPointF end = viewport_.toScreen(*marks_.snappedEnd);
        const QPointF half(snapMarkPixels, snapMarkPixels);
        painter.setPen(QPen(QColor(colors::rust), 2));
        painter.drawRect(QRectF(end - half, end + half));
    }
}

void DrawingCanvas::showCursor() {
    setCursor(grabbedAt_ ? Qt::ClosedHandCursor : picking_ ? Qt::CrossCursor : Qt::OpenHandCursor);
}

} // namespace torvik
